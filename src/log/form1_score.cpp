// The main window's score block, rates, clocks and operating-time button.
#include <QLabel>
#include <QPushButton>

#include "log/form1.h"
#include "log/score.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/widgets/vb_textbox.h"

// Refreshes the window's readouts from the shared program state. The section marks, totals and
// rates are redrawn after the log changes, while two timer handlers keep the rates and clocks
// moving between contacts. The log time button switches the operating clock, whose ClockOn flag
// decides whether the second timer advances the total.
void Form1::MarkSection() {
    ProgramState& s = State();
    const int i = ::MarkSection(s.Score, s.Sect, txtSec->Text());
    // Index 0 or one past the label array paints nothing; the labels count from 1.
    if (i > 0 && i < int(Label10.size()))
        Control(ItemName(QStringLiteral("Label10"), i)).SetForeColor(s.Display.WorkedColor);
}

void Form1::Labeldisplay() {
    const ProgramState& s = State();
    const ScoreTexts t = ScoreDisplay(s.Log, s.Score);
    lblTotCon->setText(t.contacts);
    lblsectogo->setText(t.multipliers);
    lblTotSec->setText(t.points);
    lblTotScore->setText(t.score);
    Label15->setText(t.sectionsWorked);
}

void Form1::TimeStats() {
    // Rates depend on the present time as well as the log, so they change even when no contact is
    // added.
    const ProgramState& s = State();
    // A record whose date or time cannot be read leaves both rates as they were.
    const auto rates = ComputeRates(s.Log, ProgramUtc(LocalNow(), s.Own.UtcOffset));
    if (!rates) return;
    lblAQSO60->setText(QString::number(rates->last60));
    lblAQSO20->setText(QString::number(rates->perHour20));
}

void Form1::Timer1_Timer() { TimeStats(); }

void Form1::Timer2_Timer() {
    ProgramState& s = State();
    // One reading serves all three texts, so they cannot disagree across a minute or noon.
    const QDateTime local = LocalNow();
    lblCurTime->setText(LocalClockText(local));
    Label16->setText(AmPmText(local));
    lblutctime->setText(UtcClockText(local, s.Own.UtcOffset));
    // While the clock is off, the last total stays on display.
    if (s.Clock.ClockOn == 1) {
        TickOperating(s.Clock, MonotonicMs());
        lblttrack->setText(OperatingTimeText(s.Clock.OpSeconds));
    }
}

void Form1::cmdLogOn_Click() {
    ProgramState& s = State();
    // A toggle: Mains calls it only with ClockOn at 0, since a second call would stop the clock.
    if (s.Clock.ClockOn == 0) {
        StartOperating(s.Clock, LocalNow(), MonotonicMs());
        cmdLogOn->setText(QString::fromLatin1(kTimeOffCaption));
        lblDialog->setText(QStringLiteral(" "));
    } else {
        // Must precede SavePref, so that the stored total includes the period just ended.
        StopOperating(s.Clock, MonotonicMs());
        cmdLogOn->setText(QString::fromLatin1(kTimeOnCaption));
        lblDialog->setText(LoggedOffText(LocalNow(), s.Own.UtcOffset));
        SavePref();  // stores the operating time; reports its own failure
    }
    txtCall->setFocus();
}
