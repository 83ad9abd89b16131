/*
 * Sends key presses over one X server connection, opened by the constructor and closed by the
 * destructor. PressAndRelease uses the display unchecked, so Ready must have returned true first.
 */
#include "support/x_keys.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {
Display* Of(void* display) { return static_cast<Display*>(display); }
}  // namespace

XKeySender::XKeySender() : display_(XOpenDisplay(nullptr)) {}

XKeySender::~XKeySender() {
    if (display_) XCloseDisplay(Of(display_));
}

bool XKeySender::Ready() const {
    int event, error, major, minor;
    return display_ && XTestQueryExtension(Of(display_), &event, &error, &major, &minor);
}

void XKeySender::PressAndRelease(uint32_t keysym) {
    Display* d = Of(display_);
    const KeyCode code = XKeysymToKeycode(d, keysym);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    // Xlib buffers requests; unflushed, the key events could wait in this process.
    XFlush(d);
}
