// The main window's keyboard commands: the Ctrl shortcuts, the stop of a
// repeating message, the function keys of the voice and CW keyers, the CW
// speed arrows, keyboard CW (F12 and typing) and Esc.
//
// Both handlers run before the focused control (key preview) and are called
// by the CW message list window with its own arguments. The keyers let events
// run while they send, so these handlers also run inside a sending loop: they
// then only empty, shorten or append to CWBuffer and never start a second loop.
#include <QDir>
#include <QLabel>
#include <QTimer>

#include "bandmaps/privilege_chart_window.h"
#include "bandmaps/spectrum_map_window.h"
#include "log/form1.h"
#include "log/key_commands.h"
#include "log/keyer_calls.h"
#include "log/show_window.h"
#include "model/state.h"
#include "platform/colours.h"
#include "platform/cp1252.h"
#include "platform/devices/wave_player.h"
#include "platform/devices/winkey_calls.h"
#include "platform/vbtimer.h"
#include "platform/widgets/vb_textbox.h"
#include "spotting/dx_spotting_window.h"
#include "transmit/cw_keyer_window.h"
#include "transmit/cw_message_list_window.h"
#include "transmit/voice_keyer_window.h"

namespace {

// The keyer windows themselves, reached unless a test installed other calls.
class KeyerWindows final : public KeyerCalls {
public:
    void FKeyCW(int& keyCode) override { CWFrm().FKeyCW(keyCode); }
    void FKeyPhone(int& keyCode) override { PhoneFrm().FKeyPhone(keyCode); }
    void LoopThroughCWBuffer() override { CWFrm().LoopThroughCWBuffer(); }
};

KeyerCalls& Keyers() {
    static KeyerWindows windows;
    KeyerCalls* installed = InstalledKeyers();
    return installed ? *installed : windows;
}

}  // namespace

void Form1::Form_KeyDown(int& KeyCode, int& Shift) {
    ProgramState& s = State();
    EndStrandedKeyboardCW();

    if (Shift == kShiftCtrlOnly) {
        CtrlHandled = 1;
        // A window opened by a shortcut finds its files in the start folder.
        if (!s.Folders.StartDir.isEmpty()) QDir::setCurrent(s.Folders.StartDir);
        if (RunCtrlShortcut(KeyCode)) return;
    }

    StopRepeats();

    if (ModeIs(s.Own.ContestMode, "SSB")) {
        if (KeyCode == vk::F10) {
            KeyCode = 0;
        } else if (KeyCode >= vk::F1 && KeyCode <= vk::F9) {
            Keyers().FKeyPhone(KeyCode);
        }
        return;
    }

    if (!ModeIs(s.Own.ContestMode, "CW") || s.CW.CWKeyingMode == 0) return;
    if (KeyCode == vk::Down || KeyCode == vk::Up) {
        class CWFrm& keyer = CWFrm();
        if (KeyCode == vk::Down)
            keyer.UpDown1_DownClick();
        else
            keyer.UpDown1_UpClick();
        lblDialog->setText(SpeedMessage(keyer.Text11->Text()));
        KeyCode = 0;
        return;
    }
    if (KeyCode == vk::F12) {
        ShowKeyboardCW(s.CW.KeyboardCWMode == 0);
        return;
    }
    if (const int code = CwKeyerCode(KeyCode)) {
        KeyCode = code;  // F10 goes on as 124
        Keyers().FKeyCW(KeyCode);
    }
}

bool Form1::RunCtrlShortcut(int& KeyCode) {
    const CtrlShortcut shortcut = CtrlShortcutOf(KeyCode);
    if (shortcut == CtrlShortcut::None) return false;
    // The shortcuts save nothing, reload nothing and leave a repeat running.
    KeyCode = 0;
    if (shortcut == CtrlShortcut::CancelOnly) return true;
    // The window opens once this key has been handled: a window (above all a
    // modal one) opened in the middle of a key's delivery would take the
    // focus from the box the rest of that key is delivered to.
    QTimer::singleShot(0, this, [this, shortcut] {
        switch (shortcut) {
        case CtrlShortcut::SpectrumMap: ShowModalOverAndUnload(*this, SpectrumMap, SpectrumMapIfLoaded); break;
        case CtrlShortcut::CWKeyer: ShowNormal(CWFrm()); break;
        case CtrlShortcut::DXSpotting: ShowNormal(PacketSpotfrm()); break;
        case CtrlShortcut::BandPlan: ShowModalOverAndUnload(*this, frmBandPlan, frmBandPlanIfLoaded); break;
        case CtrlShortcut::VoiceKeyer: ShowNormal(PhoneFrm()); break;
        case CtrlShortcut::CWMessages: ShowNormal(frmCWStrings()); break;
        case CtrlShortcut::CancelOnly: case CtrlShortcut::None: break;
        }
    });
    return true;
}

void Form1::StopRepeats() {
    ProgramState& s = State();
    if (s.CW.CWRepeat != 0) {
        if (s.WinKey.WinKeyOpen != 0) wk_clearbuf();
        s.CW.CWRepeat = 0;
        s.CW.CWBuffer.clear();
        CWFrm().tmrRepeat->SetEnabled(false);
    }
    if (s.Voice.VoiceRepeat != 0) {
        s.Voice.VoiceRepeat = 0;
        PhoneFrm().tmrRepeat->SetEnabled(false);
    }
}

void Form1::ShowKeyboardCW(bool on) {
    State().CW.KeyboardCWMode = on ? 1 : 0;
    lblDialog->setText(on ? QString::fromLatin1(kKeyboardCWNotice) : QString());
    Control(QStringLiteral("lblDialog")).SetBackColor(on ? kLightYellow : kTeal);  // light yellow while keyboard CW is on
}

void Form1::EndStrandedKeyboardCW() {
    if (!KeyboardCWStranded(State())) return;
    State().CW.KeyboardCWMode = 0;
    // The notice (or the keyer's text written over it) stands on the
    // keyboard-CW colour; a message shown since then is left alone.
    if (Control(QStringLiteral("lblDialog")).BackColor() == kLightYellow) ShowKeyboardCW(false);
}

void Form1::Form_KeyPress(int& KeyAscii) {
    ProgramState& s = State();
    CWKeyerState& cw = s.CW;
    EndStrandedKeyboardCW();

    // The character of a key pressed with Ctrl alone (or of any key after the
    // Ctrl key's own key-down) is swallowed.
    if (CtrlHandled == 1) {
        CtrlHandled = 0;
        KeyAscii = 0;
        return;
    }

    if (KeyAscii == kAsciiEsc) {
        if (ModeIs(s.Own.ContestMode, "SSB") && PhoneFrm().MMControl1->Mode() == WavePlayer::kModePlaying) {
            PhoneFrm().MMControl1->Command(QStringLiteral("Stop"));
            KeyAscii = 0;
            return;
        }
        if (cw.CWKeyingMode == 5 && s.WinKey.WinKeyOpen != 0) {
            s.WinKey.WinKeyStatus = wk_getstatus();
            if (s.WinKey.WinKeyStatus > 0) {
                wk_clearbuf();
                cw.CWBuffer.clear();
                KeyAscii = 0;
                return;
            }
        }
        if (cw.CWSending == 0) {
            cmdClear_Click();
        } else {
            cw.CWBuffer.clear();  // the sending loop stops after the character it is keying
        }
        KeyAscii = 0;
    }

    if (s.WinKey.WinKeyOpen != 0) s.WinKey.WinKeyStatus = wk_getstatus();

    if (cw.KeyboardCWMode == 1 && KeyAscii == kAsciiBackspace && s.WinKey.WinKeyStatus > 0) {
        wk_backspace();
        KeyAscii = 0;
        return;
    }
    if (KeyAscii == kAsciiBackspace && cw.CWSending == 1 && !cw.CWBuffer.isEmpty() &&
        cw.KeyboardCWMode == 1) {
        cw.CWBuffer.chop(1);
        KeyAscii = 0;
        return;
    }
    if (ModeIs(s.Own.ContestMode, "CW") && cw.KeyboardCWMode == 1 && KeyAscii != 0) {
        Capital(KeyAscii);
        const char byte = static_cast<char>(KeyAscii);
        cw.CWBuffer += DecodeCp1252(QByteArrayView(&byte, 1));
        KeyAscii = 0;
        // While a loop sends, it takes the character itself.
        if (cw.CWSending == 0) Keyers().LoopThroughCWBuffer();
    }
}
