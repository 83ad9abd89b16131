// Duplicate checks of the main window: the whole-call check with its
// message, beep and "Dupe" prompt, the partial-duplicate list shown as a call
// is typed, and the pause after a duplicate.
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <functional>

#include "log/dupe_rules.h"
#include "log/form1.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/devices/wave_player.h"
#include "platform/dialogs.h"
#include "platform/widgets/vb_textbox.h"
#include "transmit/voice_navigation_window.h"

namespace {

QDateTime ToSecond(const QDateTime& t) {
    QDateTime whole = t;
    whole.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return whole;
}

// Waits until done() holds, keeping painting and timers going; keys and
// clicks that arrive meanwhile are handled afterwards, in order.
void HoldInputUntil(const std::function<bool()>& done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(10);
    }
}

}  // namespace

void Form1::dupcheck() {
    ProgramState& s = State();
    s.Entry.DupeFlag = 0;
    const int i = FindDuplicate(s.Log, txtCall->Text());
    if (i == 0) return;

    lblDialog->setText(DuplicateMessage(s.Log, i));
    Control(QStringLiteral("lblDialog")).SetBackColor(kRed);
    Control(QStringLiteral("lblDupe")).SetBackColor(kButtonFace);
    lblDupe->clear();
    Beep();
    class BlindFrm& prompts = BlindFrm();
    prompts.BlindKeyPhone(QStringLiteral("Dupe"));
    if (s.Voice.VoiceNavMode != 0) {
        const QPointer<WavePlayer> player = prompts.MMControl1;
        HoldInputUntil([&player] { return !player || player->Mode() != WavePlayer::kModePlaying; });
    }
    s.Entry.DupeFlag = 1;
    s.Entry.DupeTime = ToSecond(LocalNow());

    txtCall->setFocus();
    ClearEntryBoxes();
    Label19->clear();
    Label22->clear();
    Label23->clear();
}

PartialDupeResult Form1::ListPartialDupes(int KeyAscii) const {
    const ProgramState& s = State();
    return ::PartialDupes(s.Log, txtCall->Text(), KeyAscii, s.Entry.ShowPartials == 1, s.Clock.ClockOn != 0);
}

void Form1::ShowPartialDupes(const PartialDupeResult& listing) {
    Control(QStringLiteral("lblDialog")).SetBackColor(kTeal);
    Control(QStringLiteral("lblDupe")).SetBackColor(listing.listShown ? kTeal : kButtonFace);
    lblDupe->setText(listing.list);
    if (listing.beep) Beep();
    if (listing.setDialog) lblDialog->setText(listing.dialog);
}

void Form1::PartialDupes(int& KeyAscii) { ShowPartialDupes(ListPartialDupes(KeyAscii)); }

void Form1::DupePause() {
    EntryState& e = State().Entry;
    HoldInputUntil([&e] { return DupePauseOver(LocalNow(), e.DupeTime); });
    e.DupeFlag = 0;
}
