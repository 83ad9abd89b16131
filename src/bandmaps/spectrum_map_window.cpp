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

class SpectrumMap& SpectrumMap() { return Slot()(); }
class SpectrumMap* SpectrumMapIfLoaded() { return Slot().IfLoaded(); }
