#pragma once
// The main window's keyboard commands as plain rules: which Ctrl letters open
// a window, what the CW keyer is given for a function key, the message line's
// keyboard-CW and speed texts, and when keyboard CW must end.
#include <QString>
#include <cstdint>

#include "model/state.h"
#include "platform/key_codes.h"

inline constexpr char kKeyboardCWNotice[] =
    "Keyboard CW mode is ON!  Press F12 to exit keyboard CW mode.";

// What a Ctrl letter does; None: the key is no shortcut and goes on.
enum class CtrlShortcut {
    None,
    SpectrumMap,  // B: modal, unloaded when it closes
    CWKeyer,      // C and S: modeless, normal window state
    DXSpotting,   // D: modeless, normal window state
    BandPlan,     // F: modal, unloaded when it closes
    VoiceKeyer,   // P: modeless, normal window state
    CancelOnly,   // R: the key is only cancelled
    CWMessages,   // W: modeless, normal window state
};
CtrlShortcut CtrlShortcutOf(int keyCode);

// The log's mode is name, letter case ignored.
bool ModeIs(const QString& contestMode, const char* name);

// The code the CW keyer is given for a function key F1..F11 (F10 becomes
// 124); F12 and every other key give 0 (not the keyer's).
int CwKeyerCode(int keyCode);

// The message line after a speed change: the speed box's text and " WPM".
QString SpeedMessage(const QString& speedBox);

// Keyboard CW is on but can no longer be switched off by F12 (no keying
// interface, or not a CW log): every typed key would be swallowed.
bool KeyboardCWStranded(const ProgramState& s);
