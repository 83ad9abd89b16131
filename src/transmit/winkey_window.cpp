#include "transmit/winkey_window.h"

#include "model/state.h"

namespace {
LazyForm<frmWinKeyWindow>& Slot() {
    static LazyForm<frmWinKeyWindow> slot;
    return slot;
}
}  // namespace

frmWinKeyWindow::frmWinKeyWindow() {
    setObjectName(QStringLiteral("frmWinKey"));
    SetDesignSize(9600, 7200);
}

void frmWinKeyWindow::Form_Unload(int&) { State().WinKey.WinKeyOpen = 0; }

frmWinKeyWindow& frmWinKey() { return Slot()(); }
frmWinKeyWindow* frmWinKeyIfLoaded() { return Slot().IfLoaded(); }
