#include "transmit/cw_message_list_window.h"

#include "log/form1.h"

namespace {
LazyForm<class frmCWStrings>& Slot() {
    static LazyForm<class frmCWStrings> slot;
    return slot;
}
}  // namespace

frmCWStrings::frmCWStrings() {
    setObjectName(QStringLiteral("frmCWStrings"));
    SetDesignSize(9600, 7200);
    SetKeyPreview(true);
}

void frmCWStrings::Form_KeyDown(int& KeyCode, int& Shift) { Form1().Form_KeyDown(KeyCode, Shift); }
void frmCWStrings::Form_KeyPress(int& KeyAscii) { Form1().Form_KeyPress(KeyAscii); }

class frmCWStrings& frmCWStrings() { return Slot()(); }
class frmCWStrings* frmCWStringsIfLoaded() { return Slot().IfLoaded(); }
