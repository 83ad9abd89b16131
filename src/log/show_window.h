#pragma once
// How the main window's keys and menus open another window.
#include "platform/design_form.h"

// Modeless, in front.
inline void ShowModeless(DesignForm& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

// Modeless, then in the normal window state (neither minimised nor maximised).
inline void ShowNormal(DesignForm& window) {
    ShowModeless(window);
    window.setWindowState(window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

// Modal, then unloaded. Closed by its close box, the window has already
// unloaded itself (and may be gone), so it is looked up again afterwards.
template <class W>
void ShowModalThenUnload(W& (*window)(), W* (*ifLoaded)()) {
    window().ShowModal();
    if (W* still = ifLoaded()) still->Unload();
}
