#pragma once
// The key numbers the windows' key handlers see, named once for every window.
//
// KeyPress handlers get a character code (KeyAscii); setting it to 0 swallows
// the key. KeyDown handlers get a virtual-key code (KeyCode) and the held
// modifiers (Shift: 1 Shift, 2 Ctrl, 4 Alt).

inline constexpr int kAsciiBackspace = 8;
inline constexpr int kAsciiEnter = 13;
inline constexpr int kAsciiEsc = 27;
inline constexpr int kAsciiSpace = 32;
inline constexpr int kAsciiQuote = 34;  // '"', which no field of a record may hold
inline constexpr int kAsciiColon = 58;

namespace vk {
inline constexpr int F1 = 112, F9 = 120, F10 = 121, F11 = 122, F12 = 123;
inline constexpr int Up = 38, Down = 40;
inline constexpr int Esc = 27, C = 67;
inline constexpr int CwF10 = 124;  // F10 as the CW keyer knows it
}  // namespace vk

inline constexpr int kShiftCtrlOnly = 2;  // Ctrl held, Shift and Alt not
