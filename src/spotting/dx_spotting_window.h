#pragma once
// The DX spotting window: cluster routes and their settings come with DX spotting; unloading it ends an open link.
#include "platform/widgets/design_form.h"

class PacketSpotfrmWindow : public DesignForm {
    Q_OBJECT
public:
    PacketSpotfrmWindow();
};

PacketSpotfrmWindow& PacketSpotfrm();
PacketSpotfrmWindow* PacketSpotfrmIfLoaded();
