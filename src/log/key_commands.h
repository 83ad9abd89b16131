#pragma once
// The main window's keyboard commands as plain rules: which Ctrl letters open
// a window, what the CW keyer is given for a function key, the message line's
// keyboard-CW and speed texts, and when keyboard CW must end.
#include <QString>
#include <cstdint>

#include "model/state.h"

// Virtual-key codes and character codes the commands use.
namespace vk {
inline constexpr int F1 = 112, F9 = 120, F10 = 121, F11 = 122, F12 = 123;
inline constexpr int Up = 38, Down = 40;
inline constexpr int CwF10 = 124;  // F10 as the CW keyer knows it
}  // namespace vk
inline constexpr int kAsciiBackspace = 8;
inline constexpr int kAsciiEsc = 27;
inline constexpr int kShiftCtrlOnly = 2;  // Ctrl held, Shift and Alt not

inline constexpr char kKeyboardCWNotice[] =
    "Keyboard CW mode is ON!  Press F12 to exit keyboard CW mode.";
inline constexpr int32_t kKeyboardCWBack = 0xC0FFFF;  // message line while keyboard CW is on
inline constexpr int32_t kDialogBack = 0xC0C000;      // its normal colour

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
