/*
 * Holds the window's single slot as a function-local static, so it is constructed at the first
 * call and both accessors share it.
 */
#include "spotting/packet_spot_frm.h"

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
