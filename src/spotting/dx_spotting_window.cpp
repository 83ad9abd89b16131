#include "spotting/dx_spotting_window.h"

namespace {
LazyForm<class PacketSpotfrm>& Slot() {
    static LazyForm<class PacketSpotfrm> slot;
    return slot;
}
}  // namespace

PacketSpotfrm::PacketSpotfrm() {
    setObjectName(QStringLiteral("PacketSpotfrm"));
    SetDesignSize(9600, 7200);
}

class PacketSpotfrm& PacketSpotfrm() { return Slot()(); }
class PacketSpotfrm* PacketSpotfrmIfLoaded() { return Slot().IfLoaded(); }
