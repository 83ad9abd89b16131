#pragma once
// The DX spotting window, still without its cluster routes and their
// settings; unloading it ends an open link.
#include "platform/widgets/design_form.h"

class PacketSpotfrm : public DesignForm {
    Q_OBJECT
public:
    PacketSpotfrm();
};

class PacketSpotfrm& PacketSpotfrm();
class PacketSpotfrm* PacketSpotfrmIfLoaded();
