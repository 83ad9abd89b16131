#include "bandmaps/spectrum_map_window.h"

namespace {
LazyForm<class SpectrumMap>& Slot() {
    static LazyForm<class SpectrumMap> slot;
    return slot;
}
}  // namespace

SpectrumMap::SpectrumMap() {
    setObjectName(QStringLiteral("SpectrumMap"));
    SetDesignSize(9600, 7200);
}

// The band rows and their spots arrive with the band maps.
void SpectrumMap::BandMapLabelDisplay() {}

class SpectrumMap& SpectrumMap() { return Slot()(); }
class SpectrumMap* SpectrumMapIfLoaded() { return Slot().IfLoaded(); }
