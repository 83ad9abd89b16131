#pragma once
// The privilege chart window; its chart and BandPlan.txt come with the band maps.
#include "platform/widgets/design_form.h"

class frmBandPlan : public DesignForm {
    Q_OBJECT
public:
    frmBandPlan();
};

class frmBandPlan& frmBandPlan();
class frmBandPlan* frmBandPlanIfLoaded();
