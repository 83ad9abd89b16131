#include "transmit/winkey_window.h"

#include "model/state.h"
#include "platform/cp1252.h"
#include "transmit/winkey_calls.h"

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

void frmWinKey::WKTransmit() {
    QString& buffer = State().CW.CWBuffer;
    while (!buffer.isEmpty()) {
        const QByteArray byte = EncodeCp1252(QStringView(buffer).left(1));
        buffer.remove(0, 1);
        wk_char(static_cast<uint8_t>(byte.at(0)));
    }
}

void frmWinKey::Form_Unload(int&) { State().WinKey.WinKeyOpen = 0; }

class frmWinKey& frmWinKey() { return Slot()(); }
class frmWinKey* frmWinKeyIfLoaded() { return Slot().IfLoaded(); }
