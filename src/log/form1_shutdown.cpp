// Closing the main window, the end of the program, and the end of the
// desktop session.
#include "bandmaps/spectrum_map_window.h"
#include "log/contest_prefs.h"
#include "log/form1.h"
#include "log/score.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/exit.h"
#include "platform/files.h"
#include "platform/signal_release.h"
#include "spotting/dx_spotting_window.h"
#include "transmit/cw_keyer_window.h"
#include "transmit/cw_message_list_window.h"
#include "transmit/voice_keyer_window.h"
#include "transmit/voice_navigation_window.h"
#include "transmit/winkey_window.h"

void Form1::Form_QueryUnload(int& Cancel, int) {
    CWKeyerState& cw = State().CW;
    // An empty buffer ends the sending loop after its current character, so
    // the next request closes the window.
    cw.CWBuffer.clear();
    if (cw.CWSending == 1) Cancel = 1;
}

void Form1::Form_Unload(int&) {
    DesignForm* neighbours[] = {CWFrmIfLoaded(),         PhoneFrmIfLoaded(),    BlindFrmIfLoaded(),
                                PacketSpotfrmIfLoaded(), SpectrumMapIfLoaded(), frmCWStringsIfLoaded(),
                                frmWinKeyIfLoaded()};
    for (DesignForm* w : neighbours)
        if (w) w->Unload();
    Backup();
}

void Form1::Form_Terminate() {
    OperatingClock& clock = State().Clock;
    if (clock.ClockOn == 1) {
        StopOperating(clock, MonotonicMs());
        SavePref();
    }
    EndProgram(0);
}

void Form1::mnuExit_Click() {
    // At once: no close request, no unload, no backup.
    OperatingClock& clock = State().Clock;
    if (clock.ClockOn == 1) {
        StopOperating(clock, MonotonicMs());
        SavePref();
    }
    EndProgram(0);
}

void Form1::SessionEnding() {
    if (sessionEnded_) return;
    sessionEnded_ = true;
    // The keying and push-to-talk lines first: the session may end us any moment.
    ReleaseLinesForSessionEnd();
    ProgramState& s = State();
    // Nobody can answer a box now: the period's total is written quietly.
    if (s.Clock.ClockOn == 1) {
        StopOperating(s.Clock, MonotonicMs());
        QString error;
        ReplaceFileAtomic(PrefFilePath(s.Folders), ContestPrefsBytes(s), &error);
    }
    Backup();
}
