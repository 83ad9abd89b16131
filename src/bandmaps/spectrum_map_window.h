#pragma once
// The spectrum map window; its band rows come with the band maps.
#include "platform/widgets/design_form.h"

class SpectrumMapWindow : public DesignForm {
    Q_OBJECT
public:
    SpectrumMapWindow();
};

SpectrumMapWindow& SpectrumMap();
SpectrumMapWindow* SpectrumMapIfLoaded();
