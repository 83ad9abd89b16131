#pragma once
// The spectrum map window; its band rows come with the band maps.
#include "platform/widgets/design_form.h"

class SpectrumMap : public DesignForm {
    Q_OBJECT
public:
    SpectrumMap();
};

class SpectrumMap& SpectrumMap();
class SpectrumMap* SpectrumMapIfLoaded();
