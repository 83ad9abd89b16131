#pragma once
// The privilege chart window, still without its chart and its "BandPlan.txt".
#include "platform/widgets/design_form.h"

class frmBandPlan : public DesignForm {
    Q_OBJECT
public:
    frmBandPlan();
};

class frmBandPlan& frmBandPlan();
class frmBandPlan* frmBandPlanIfLoaded();
