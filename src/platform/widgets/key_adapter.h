#pragma once
// Keys as the windows' key handlers see them.
//
// One application-wide filter gives each key, before the focused control sees
// it, to:
//   1. the window's Form_KeyDown(KeyCode, Shift), when the window previews keys;
//   2. the focused control's own key-down rule (text boxes);
//   3. for a key that makes a character, the window's Form_KeyPress(KeyAscii);
//   4. the focused control's own key-press rule.
// Codes are passed by reference: KeyCode 0 cancels the key for the control
// (its character, if any, still goes through steps 3 and 4);
// KeyAscii 0 swallows the character; a changed KeyAscii reaches the control
// as that character. KeyCode is a Windows virtual-key code, Shift is
// 1 Shift + 2 Ctrl + 4 Alt.
//
// Tab and Shift+Tab move the focus and are not previewed. The repeats of a
// held F1-F11 reach nobody: a function key acts once per press. The filter acts on
// the shortcut check of a key too, so a cancelled key fires no shortcut.
//
// A window previews keys by deriving from KeyPreviewTarget (DesignForm does;
// turn it on with SetKeyPreview(true)). Another window forwards its own keys to
// a previewing window by calling that window's handlers with its own
// arguments; whatever they cancel is cancelled for the caller too:
//
//   void frmCWStrings::Form_KeyDown(int& KeyCode, int& Shift) {
//       Form1().Form_KeyDown(KeyCode, Shift);
//   }
#include <QKeyEvent>
#include <memory>
#include <optional>

class KeyPreviewTarget {
public:
    virtual ~KeyPreviewTarget() = default;
    virtual bool KeyPreview() const = 0;
    virtual void Form_KeyDown(int& KeyCode, int& Shift) = 0;
    virtual void Form_KeyPress(int& KeyAscii) = 0;
};

// A control with key rules of its own (VbTextBox).
class ControlKeyRules {
public:
    virtual ~ControlKeyRules() = default;
    virtual void ControlKeyDown(int& keyCode, int& shift) = 0;
    virtual void ControlKeyPress(int& keyAscii) = 0;
};

// Installs the filter once; windows and text boxes call it when they are made.
void InstallKeyAdapter();

// The Windows virtual-key code of a key (F1 = 112, Up = 38, A = 65 ...); 0 for
// a key that has none.
int VirtualKeyCode(const QKeyEvent& event);
// 1 Shift + 2 Ctrl + 4 Alt; the press of a modifier key counts its own bit
// even when the window system did not set it.
int ShiftMask(const QKeyEvent& event);
// The character code a key press makes, in Windows-1252 (Ctrl+letter 1-26,
// Enter 13, Esc 27, Backspace 8); nullopt when the key makes none.
std::optional<int> KeyAsciiOf(const QKeyEvent& event);
// A key press that types the character keyAscii.
std::unique_ptr<QKeyEvent> CharacterKeyEvent(int keyAscii);

// "A Tab keystroke is sent": posts a Tab press and release to the focused
// widget; the focus moves when the events are processed.
void SendTabKeystroke();
// The same for a box of a window under a modal one that is closing: the Tab
// goes to the box once that window has been activated again, so the box is
// left with its window active, as if the operator had pressed Tab there. A
// window not activated again within the time limit gets the Tab then when it
// is active, and none when it is not.
void SendTabKeystrokeAfterActivation(QWidget* box, int timeLimitMs = 1000);
