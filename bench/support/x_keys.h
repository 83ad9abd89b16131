#pragma once
// Key presses sent through the X server (XTest), as a keyboard makes them.
// Xlib stays in x_keys.cpp: its macros clash with the program's names.
#include <cstdint>

class XKeySender {
public:
    XKeySender();  // opens the display named by DISPLAY
    ~XKeySender();
    XKeySender(const XKeySender&) = delete;
    XKeySender& operator=(const XKeySender&) = delete;

    // The display is open and has the XTest extension.
    bool Ready() const;
    // Presses and releases the key of a keysym and flushes the requests.
    void PressAndRelease(uint32_t keysym);

private:
    void* display_;
};

// Keysyms beyond Latin-1 characters, which are their own codes.
namespace keysym {
inline constexpr uint32_t kReturn = 0xff0d;
inline constexpr uint32_t kTab = 0xff09;
inline constexpr uint32_t kEscape = 0xff1b;
}  // namespace keysym
