#include "transmit/winkey_window.h"

#include "model/state.h"

namespace {
LazyForm<class frmWinKey>& Slot() {
    static LazyForm<class frmWinKey> slot;
    return slot;
}
}  // namespace

frmWinKey::frmWinKey() {
    setObjectName(QStringLiteral("frmWinKey"));
    SetDesignSize(9600, 7200);
}

void frmWinKey::Form_Unload(int&) { State().WinKey.WinKeyOpen = 0; }

class frmWinKey& frmWinKey() { return Slot()(); }
class frmWinKey* frmWinKeyIfLoaded() { return Slot().IfLoaded(); }
