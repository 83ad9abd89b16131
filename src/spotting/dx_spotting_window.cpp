#include "spotting/dx_spotting_window.h"

namespace {
LazyForm<PacketSpotfrmWindow>& Slot() {
    static LazyForm<PacketSpotfrmWindow> slot;
    return slot;
}
}  // namespace

PacketSpotfrmWindow::PacketSpotfrmWindow() {
    setObjectName(QStringLiteral("PacketSpotfrm"));
    SetDesignSize(9600, 7200);
}

PacketSpotfrmWindow& PacketSpotfrm() { return Slot()(); }
PacketSpotfrmWindow* PacketSpotfrmIfLoaded() { return Slot().IfLoaded(); }
