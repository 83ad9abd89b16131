#include "bandmaps/spectrum_map_window.h"

namespace {
LazyForm<SpectrumMapWindow>& Slot() {
    static LazyForm<SpectrumMapWindow> slot;
    return slot;
}
}  // namespace

SpectrumMapWindow::SpectrumMapWindow() {
    setObjectName(QStringLiteral("SpectrumMap"));
    SetDesignSize(9600, 7200);
}

SpectrumMapWindow& SpectrumMap() { return Slot()(); }
SpectrumMapWindow* SpectrumMapIfLoaded() { return Slot().IfLoaded(); }
