#pragma once
// The spectrum map window, still without its band rows.
#include "platform/widgets/design_form.h"

class SpectrumMap : public DesignForm {
    Q_OBJECT
public:
    SpectrumMap();
};

class SpectrumMap& SpectrumMap();
class SpectrumMap* SpectrumMapIfLoaded();
