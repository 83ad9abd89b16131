#pragma once
// How the main window's keys and menus open another window.
#include "platform/widgets/design_form.h"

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
