#pragma once
// The spectrum map window, still without its band rows.
#include "platform/widgets/design_form.h"

class SpectrumMap : public DesignForm {
    Q_OBJECT
public:
    SpectrumMap();
    // Redraws the spots of SpotSlots on the band rows; the spot store calls
    // it for each new spot while the map is visible.
    void BandMapLabelDisplay();
};

class SpectrumMap& SpectrumMap();
class SpectrumMap* SpectrumMapIfLoaded();
