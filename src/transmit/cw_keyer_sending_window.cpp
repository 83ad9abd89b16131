// The CW keyer window's sending: keying one character, opening the serial
// keying port, the function-key messages, the sending loop, the repeat and
// the speed steps.
#include <QCoreApplication>
#include <QLabel>
#include <QCheckBox>

#include "log/form1.h"
#include "model/state.h"
#include "platform/devices/key_line.h"
#include "platform/devices/parallel_port.h"
#include "platform/devices/serial_port.h"
#include "platform/dialogs.h"
#include "platform/vbnum.h"
#include "platform/vbtimer.h"
#include "platform/widgets/vb_textbox.h"
#include "transmit/cw_keyer_rules.h"
#include "transmit/cw_keyer_window.h"
#include "transmit/winkey_window.h"

namespace {

// A null pointer means that no clock is installed and CWKeyClock falls back to the system's. The
// setters store a bare pointer, so the caller must keep the object alive while it is installed.
KeyClock*& InstalledClock() {
    static KeyClock* clock = nullptr;
    return clock;
}

KeyLine*& InstalledLine() {
    static KeyLine* line = nullptr;
    return line;
}

constexpr char kInvalidPortTitle[] = "Invalid port.";
constexpr char kInvalidPortText[] =
    "The port you have selected for CW keying is invalid.  Please select another or enter 0 for none.";

}  // namespace

void SetCWKeyClock(KeyClock* clock) { InstalledClock() = clock; }
KeyClock& CWKeyClock() { return InstalledClock() ? *InstalledClock() : SystemKeyClock(); }
void SetCWKeyLine(KeyLine* line) { InstalledLine() = line; }

// Keys one character and returns when it has been timed. The mode is copied at the start because
// CWSetup can show a window in which the operator changes it; this character keeps the mode it
// began with. An installed line takes precedence over the real ports, but not over mode 0.
void CWFrm::Transmit(const QString& character) {
    CWKeyerState& cw = State().CW;
    const uint8_t mode = cw.CWKeyingMode;
    if (mode == 0) return;
    if ((mode == 1 || mode == 2) && !Comm->PortOpen()) {
        // With the port number at 0 this returns without an error, and the character is then timed
        // with no line.
        CWSetup();
        // The operator has seen why and had the window to mend it: with the
        // port still closed the message ends here, instead of one box per character.
        if (portFailed_ && !Comm->PortOpen()) {
            cw.CWBuffer.clear();
            emit MessageAbandoned();
        }
    }
    if (character.size() != 1) return;  // a longer text is no table entry
    const QChar c = character.at(0);
    if (c == u'!') {
        class Form1* main = Form1IfLoaded();
        if (main && !main->txtCall->Text().isEmpty()) main->Mains();
        return;
    }
    const std::optional<CharacterPlan> plan = PlanCharacter(c, Text11->Text(), txtSpace->Text());
    // Characters without elements are dropped here, among them a space shortened to nothing by the
    // word-space setting.
    if (!plan || (plan->elements.empty() && plan->extraUp == 0)) return;

    const ElementWait wait{timing_, plan->unitMs, LoopLimit(LoopsPer60ms, plan->wpm)};
    KeyClock& clock = CWKeyClock();
    if (InstalledLine()) {
        KeyElements(plan->elements, plan->extraUp, wait, InstalledLine(), clock);
    } else if (mode == 3) {
        ParallelPort* port = nullptr;
        if (!ParallelPortForCharacter(&port)) return;  // never written: the character ends
        ParallelKeyLine line(*port);
        KeyElements(plan->elements, plan->extraUp, wait, &line, clock);
    } else if (Comm->PortOpen() && mode == 1) {
        SerialRtsKeyLine line(*Comm);
        KeyElements(plan->elements, plan->extraUp, wait, &line, clock);
    } else if (Comm->PortOpen() && mode == 2) {
        SerialDtrKeyLine line(*Comm);
        KeyElements(plan->elements, plan->extraUp, wait, &line, clock);
    } else {
        // No port (0) or none that opened: timed, no line touched.
        KeyElements(plan->elements, plan->extraUp, wait, nullptr, clock);
    }
}

// Gives the port for one character, or false when the address or the opening fails. The flag that
// limits the message box is reset at the start of LoopThroughCWBuffer.
bool CWFrm::ParallelPortForCharacter(ParallelPort** port) {
    QString reason;
    const std::optional<int> address = ParallelControlAddress(Text14->Text());
    if (address) *port = OpenParallelControl(*address, &reason);
    else reason = QStringLiteral("The parallel port address \"%1\" is not a number.").arg(Text14->Text());
    if (address && *port) return true;
    // Once per message: every character of it takes the same way.
    if (!parallelReported_) {
        parallelReported_ = true;
        Beep();
        MsgBox(reason, QString::fromLatin1(kInvalidPortTitle));
    }
    return false;
}

// Reopens the keying port from the port box. The old port is closed first, so a new number takes
// effect and 0 leaves it closed. portFailed_ stays false for "no port" and is true after a
// failure; Transmit needs that difference to tell silent timing from a message to be given up.
void CWFrm::CWSetup() {
    portFailed_ = false;
    if (Comm->PortOpen()) Comm->SetPortOpen(false);
    const std::optional<double> number = ParseNumber(Text10->Text());
    if (number && *number <= 0) return;  // no port: keying changes no line
    QString reason;
    if (!number) {
        reason = QStringLiteral("\"%1\" is not a port number.").arg(Text10->Text());
    } else if (RoundHalfEven(*number) > 32767) {
        reason = QStringLiteral("COM%1 is not a port number.").arg(Text10->Text());
    } else {
        // A COM port can be open only once, so the voice keyer's port is released in case it is
        // the same one.
        CloseSerialPortOf(SerialUser::VoiceKeyer);
        Comm->SetCommPort(int(RoundHalfEven(*number)));
        // These are the keying lines. Both are switched off before opening so that opening the
        // port does not key the transmitter.
        Comm->SetDTREnable(false);
        Comm->SetRTSEnable(false);
        if (Comm->SetPortOpen(true)) return;
        reason = Comm->LastError().description;
    }
    portFailed_ = true;
    Beep();
    MsgBox(QString::fromLatin1(kInvalidPortText) + QStringLiteral("\n\n") + reason,
           QString::fromLatin1(kInvalidPortTitle));
    // When the port box itself led here the window is already on screen and is not shown a second
    // time.
    if (!isVisible()) ShowModal();
}

// Starts the message of a function key. The key may arrive from the events run inside a sending;
// emptying the buffer first drops the rest of the old message, and the outer loop ends when it
// finds nothing left.
void CWFrm::FKeyCW(int& keyCode) {
    CWKeyerState& cw = State().CW;
    cw.CWBuffer.clear();
    if (cw.CWKeyingMode != 0 && ((keyCode >= 112 && keyCode <= 124) || cw.KeyboardCWMode == 1)) {
        // Codes without a message box give a null box and so an empty message, which sends
        // nothing.
        VbTextBox* box = MessageBox(MessageBoxOfKey(keyCode));
        const QString message = box ? box->Text() : QString();
        if (keyCode == 112) {
            const std::optional<double> repeat = ParseNumber(txtCWLoop->Text());
            if (!repeat) return;  // ends quietly, nothing sent
            // This only marks that a repeat is wanted. The timer is started by LoopThroughCWBuffer
            // after the message, so the pause runs from the end of one sending to the start of the
            // next.
            if (*repeat > 0) cw.CWRepeat = 1;
        }
        if (!message.isEmpty()) {
            cw.CWBuffer += ExpandMessage(message, cw.CWCall, cw.CWNumber, cw.CWRST);
            LoopThroughCWBuffer();
        }
    }
    QCoreApplication::processEvents();
}

// Drains CWBuffer. With WinKey the text is handed over as a whole; in the other modes it is keyed
// here character by character, with events run in between. CWSending is 1 for the length of the
// loop, so that handlers run by those events can append text instead of starting a second loop.
void CWFrm::LoopThroughCWBuffer() {
    CWKeyerState& cw = State().CW;
    parallelReported_ = false;
    class Form1* main = Form1IfLoaded();
    if (cw.CWKeyingMode == 5) {
        // There is no moment between characters at which to log here, so a "!" anywhere in the
        // text logs the contact once, before the text is handed over.
        if (main && !main->txtCall->Text().isEmpty() && cw.CWBuffer.contains(u'!')) main->Mains();
        frmWinKey().WKTransmit();
        if (cw.CWRepeat == 1) tmrRepeat->SetEnabled(true);
        return;
    }
    cw.CWSending = 1;
    // The buffer is read afresh for every character: keys and clicks between
    // characters empty it, shorten it or add to it.
    while (!cw.CWBuffer.isEmpty()) {
        const QString c = cw.CWBuffer.left(1);
        // The character is taken out before it is keyed. Transmit can run handlers that empty or
        // extend the buffer, and a removal afterwards would then take the wrong character.
        cw.CWBuffer.remove(0, 1);
        Transmit(c);
        // The main window is looked up again each time, because the events run between characters
        // may have unloaded it.
        if (Check1->isChecked() && (main = Form1IfLoaded())) main->lblDialog->setText(cw.CWBuffer);
        QCoreApplication::processEvents();
    }
    if (cw.CWRepeat == 1) tmrRepeat->SetEnabled(true);
    cw.CWSending = 0;
    if (Check1->isChecked() && (main = Form1IfLoaded()))
        main->lblDialog->setText(cw.KeyboardCWMode != 0 ? QString::fromLatin1(kKeyboardCWSendingEnds)
                                                         : QString());
}

// The timer stops itself and sends F1 again; LoopThroughCWBuffer starts it anew at the end, so
// repeats do not overlap a long message.
void CWFrm::tmrRepeat_Timer() {
    tmrRepeat->SetEnabled(false);
    int f1 = 112;
    FKeyCW(f1);
}

void CWFrm::StepSpeed(int delta) {
    const std::optional<double> wpm = ParseNumber(Text11->Text());
    // A speed that is not a number is left for the operator to correct.
    if (!wpm) return;
    Text11->SetText(NumberText(*wpm + delta));
}

void CWFrm::UpDown1_UpClick() { StepSpeed(1); }
void CWFrm::UpDown1_DownClick() { StepSpeed(-1); }
