#include "transmit/voice_navigation_window.h"

#include "model/state.h"
#include "platform/files.h"
#include "platform/devices/wave_player.h"

namespace {
LazyForm<BlindFrmWindow>& Slot() {
    static LazyForm<BlindFrmWindow> slot;
    return slot;
}
}  // namespace

BlindFrmWindow::BlindFrmWindow() {
    setObjectName(QStringLiteral("BlindFrm"));
    SetDesignSize(9600, 7200);
    MMControl1 = new WavePlayer(this);
    AddNonVisual(QStringLiteral("MMControl1"), MMControl1);
}

void BlindFrmWindow::BlindKeyPhone(const QString& name) {
    MMControl1->Command(QStringLiteral("Close"));
    MMControl1->FileName = JoinPath(State().Folders.StartDir, name + QStringLiteral(".wav"));
    MMControl1->Command(QStringLiteral("Open"));
    MMControl1->Command(QStringLiteral("Play"));
}

void BlindFrmWindow::Form_Unload(int&) { MMControl1->Command(QStringLiteral("Close")); }

BlindFrmWindow& BlindFrm() { return Slot()(); }
BlindFrmWindow* BlindFrmIfLoaded() { return Slot().IfLoaded(); }
