#include "transmit/cw_keyer_window.h"

#include <QCoreApplication>
#include <cmath>

#include "model/state.h"
#include "platform/vbnum.h"
#include "platform/vbtimer.h"
#include "platform/widgets/vb_textbox.h"

namespace {
LazyForm<class CWFrm>& Slot() {
    static LazyForm<class CWFrm> slot;
    return slot;
}
}  // namespace

CWFrm::CWFrm() {
    setObjectName(QStringLiteral("CWFrm"));
    setWindowTitle(QStringLiteral("CW"));
    SetDesignSize(9600, 7200);
    Text11 = AddTextBox(QStringLiteral("Text11"), {120, 120, 615, 285}, {.caption = QStringLiteral("13")});
    tmrRepeat = new VbTimer(this);
    AddNonVisual(QStringLiteral("tmrRepeat"), tmrRepeat);
}

void CWFrm::FKeyCW(int& keyCode) {
    (void)keyCode;
    // Without a keying interface there is nothing to send.
    if (State().CW.CWKeyingMode == 0) return;
}

void CWFrm::StepSpeed(int delta) {
    const std::optional<double> wpm = ParseNumber(Text11->Text());
    if (!wpm) return;
    Text11->SetText(NumberText(*wpm + delta));
}

void CWFrm::UpDown1_UpClick() { StepSpeed(1); }
void CWFrm::UpDown1_DownClick() { StepSpeed(-1); }

void CWFrm::LoopThroughCWBuffer() {
    CWKeyerState& cw = State().CW;
    cw.CWSending = 1;
    while (!cw.CWBuffer.isEmpty()) {
        cw.CWBuffer.remove(0, 1);  // no keying interface: the character is dropped
        QCoreApplication::processEvents();
    }
    cw.CWSending = 0;
}

class CWFrm& CWFrm() { return Slot()(); }
class CWFrm* CWFrmIfLoaded() { return Slot().IfLoaded(); }
