#include "transmit/cw_keyer_window.h"

#include <QCoreApplication>
#include <cmath>

#include "model/state.h"
#include "platform/widgets/vb_textbox.h"
#include "platform/vbnum.h"
#include "platform/vbtimer.h"

namespace {
LazyForm<CWFrmWindow>& Slot() {
    static LazyForm<CWFrmWindow> slot;
    return slot;
}
}  // namespace

CWFrmWindow::CWFrmWindow() {
    setObjectName(QStringLiteral("CWFrm"));
    setWindowTitle(QStringLiteral("CW"));
    SetDesignSize(9600, 7200);
    Text11 = AddTextBox(QStringLiteral("Text11"), {120, 120, 615, 285}, {.caption = QStringLiteral("13")});
    tmrRepeat = new VbTimer(this);
    AddNonVisual(QStringLiteral("tmrRepeat"), tmrRepeat);
}

void CWFrmWindow::FKeyCW(int& keyCode) {
    (void)keyCode;
    // Without a keying interface there is nothing to send.
    if (State().CW.CWKeyingMode == 0) return;
}

void CWFrmWindow::StepSpeed(int delta) {
    const std::optional<double> wpm = ParseNumber(Text11->Text());
    if (!wpm) return;
    Text11->SetText(NumberText(*wpm + delta));
}

void CWFrmWindow::UpDown1_UpClick() { StepSpeed(1); }
void CWFrmWindow::UpDown1_DownClick() { StepSpeed(-1); }

void CWFrmWindow::LoopThroughCWBuffer() {
    CWKeyerState& cw = State().CW;
    cw.CWSending = 1;
    while (!cw.CWBuffer.isEmpty()) {
        cw.CWBuffer.remove(0, 1);  // the character is keyed here once the keyer exists
        QCoreApplication::processEvents();
    }
    cw.CWSending = 0;
}

CWFrmWindow& CWFrm() { return Slot()(); }
CWFrmWindow* CWFrmIfLoaded() { return Slot().IfLoaded(); }
