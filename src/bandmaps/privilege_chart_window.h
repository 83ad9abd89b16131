#pragma once
// The privilege chart window; its chart and BandPlan.txt come with the band maps.
#include "platform/widgets/design_form.h"

class frmBandPlanWindow : public DesignForm {
    Q_OBJECT
public:
    frmBandPlanWindow();
};

frmBandPlanWindow& frmBandPlan();
frmBandPlanWindow* frmBandPlanIfLoaded();
