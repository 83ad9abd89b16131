/*
 * Plays one spoken prompt at a time through a single player owned by the lazily created window.
 */
#include "transmit/voice_navigation_window.h"

#include "model/state.h"
#include "platform/devices/wave_player.h"
#include "platform/files.h"

namespace {
LazyForm<class BlindFrm>& Slot() {
    static LazyForm<class BlindFrm> slot;
    return slot;
}
}  // namespace

BlindFrm::BlindFrm() {
    setObjectName(QStringLiteral("BlindFrm"));
    SetDesignSize(9600, 7200);
    MMControl1 = new WavePlayer(this);
    AddNonVisual(QStringLiteral("MMControl1"), MMControl1);
}

void BlindFrm::BlindKeyPhone(const QString& name) {
    // Closed before the name changes, so a prompt still running is cut off and the newest one
    // replaces it. For the name "Call" the file is Call.wav in StartDir.
    MMControl1->Command(QStringLiteral("Close"));
    MMControl1->FileName = JoinPath(State().Folders.StartDir, name + QStringLiteral(".wav"));
    MMControl1->Command(QStringLiteral("Open"));
    MMControl1->Command(QStringLiteral("Play"));
}

void BlindFrm::Form_Unload(int&) { MMControl1->Command(QStringLiteral("Close")); }

class BlindFrm& BlindFrm() { return Slot()(); }
class BlindFrm* BlindFrmIfLoaded() { return Slot().IfLoaded(); }
