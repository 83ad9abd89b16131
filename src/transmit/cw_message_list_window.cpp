#include "transmit/cw_message_list_window.h"

#include "log/form1.h"

namespace {
LazyForm<frmCWStringsWindow>& Slot() {
    static LazyForm<frmCWStringsWindow> slot;
    return slot;
}
}  // namespace

frmCWStringsWindow::frmCWStringsWindow() {
    setObjectName(QStringLiteral("frmCWStrings"));
    SetDesignSize(9600, 7200);
    SetKeyPreview(true);
}

void frmCWStringsWindow::Form_KeyDown(int& KeyCode, int& Shift) { TheForm1().Form_KeyDown(KeyCode, Shift); }
void frmCWStringsWindow::Form_KeyPress(int& KeyAscii) { TheForm1().Form_KeyPress(KeyAscii); }

frmCWStringsWindow& frmCWStrings() { return Slot()(); }
frmCWStringsWindow* frmCWStringsIfLoaded() { return Slot().IfLoaded(); }
