// Logging a contact: Mains turns the entry line into a record of the log and
// of "log.txt", with the required-field and state/province/zone checks.
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>

#include "log/contact_rules.h"
#include "log/form1.h"
#include "log/log_file.h"
#include "log/score.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/dialogs.h"
#include "platform/widgets/vb_textbox.h"

namespace {

inline const QString kNotWritten =
    QStringLiteral("Contact not logged: it could not be written to log.txt.");

// Lets timers and painting run; keys and clicks wait until Mains is done, so
// a second Enter or the next call's first letter is never handled inside it.
void LetPendingEventsRun() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void SetIfDifferent(VbTextBox* box, const QString& text) {
    if (box->Text() != text) box->SetText(text);
}

}  // namespace

EntryFields Form1::EntryFieldsNow() const {
    return {txtCall->Text(), txtRSTR->Text(), txtSec->Text(), txtRSTS->Text(), txtCntry->Text()};
}

VbTextBox* Form1::EntryBoxOf(EntryBox box) const {
    switch (box) {
    case EntryBox::Call: return txtCall;
    case EntryBox::RstRcvd: return txtRSTR;
    case EntryBox::Section: return txtSec;
    case EntryBox::RstSent: return txtRSTS;
    case EntryBox::Country: return txtCntry;
    }
    return txtCall;
}

void Form1::frmcmp() {
    EntryState& e = State().Entry;
    e.MissingFlag = 0;
    // One check at a time: moving the focus out of the call box fills the
    // default reports, which the later checks then see.
    for (EntryBox box : {EntryBox::Section, EntryBox::RstRcvd, EntryBox::Call, EntryBox::Country,
                         EntryBox::RstSent}) {
        for (const FieldProblem& problem : RequiredFieldProblems(EntryFieldsNow())) {
            if (problem.focus != box) continue;
            Beep();
            lblDialog->setText(problem.message);
            e.MissingFlag = 1;
            EntryBoxOf(box)->setFocus();
        }
    }
}

void Form1::SectionCheck() {
    ProgramState& s = State();
    s.Entry.BadSectionFlag = 0;
    const SectionVerdict verdict = ::SectionCheck(txtSec->Text(), txtCntry->Text(), s.Sect);
    if (!verdict.bad) return;
    if (verdict.beep) Beep();
    lblDialog->setText(kInvalidSection);
    s.Entry.BadSectionFlag = 1;
}

void Form1::ShowWorkedCountries() {
    const ContestScore& score = State().Score;
    List1->clear();
    const int count = std::min<int>(score.CountryMults, static_cast<int>(score.WorkedCountries.size()) - 1);
    QStringList countries;
    countries.reserve(count);
    for (int i = 1; i <= count; ++i) countries << score.WorkedCountries[i];
    List1->addItems(countries);
    ShowWorkedCountryCount();
}

void Form1::ShowNewWorkedCountry() {
    const ContestScore& score = State().Score;
    // The list holds the countries before the new one: it is added, the rest stays.
    if (List1->count() != score.CountryMults - 1) {
        ShowWorkedCountries();
        return;
    }
    // Nothing stays selected, as after a refill.
    List1->setCurrentItem(nullptr);
    List1->clearSelection();
    List1->addItem(score.WorkedCountries[score.CountryMults]);
    ShowWorkedCountryCount();
}

void Form1::ShowWorkedCountryCount() {
    // "DX", then the count with its leading blank: two blanks in all.
    lblStation[5]->setText(QStringLiteral("DX  ") + QString::number(State().Score.CountryMults));
}

bool Form1::LogEntryLine(const std::optional<UtcStamp>& postContest) {
    ProgramState& s = State();
    if (!LogHasRoom(s.Log)) {
        lblDialog->setText(kLogFull);
        Beep();
        return false;
    }
    const LogEntry entry = BuildLogEntry(EntryFieldsNow(), Label19->text(), s.Own, postContest);
    const int n = StageContact(s.Log, entry);
    if (n == 0 || !AppendContact(s, n) || !CommitContact(s.Log, s.Score, n)) {
        lblDialog->setText(kNotWritten);
        Beep();
        txtCall->setFocus();  // the entry stays; Enter tries again
        return false;
    }

    ListNewContact();
    Control(QStringLiteral("lblDialog")).SetBackColor(kTeal);
    lblDialog->clear();
    if (IsNewCountry(txtCntry->Text(), s.Score) && s.Score.CountryMults < ContestScore::Capacity) {
        s.Score.CountryMults += 1;
        s.Score.WorkedCountries[s.Score.CountryMults] = entry.country;
        ShowNewWorkedCountry();
    }
    if (!IsZoneNumber(entry.section)) MarkSection();
    LetPendingEventsRun();
    Labeldisplay();
    return true;
}

void Form1::Mains() {
    ProgramState& s = State();
    std::optional<UtcStamp> postContest;
    if (!txtPostConTime->isHidden()) {
        const PostContestCheck check =
            CheckPostContest(txtPostConDate->Text(), txtPostConTime->Text(), LocalNow().date().year());
        if (check.message != kInvalidDateFormat) {
            SetIfDifferent(txtPostConDate, check.dateText);
            SetIfDifferent(txtPostConTime, check.timeText);
        }
        if (!check.ok) {
            lblDialog->setText(check.message);
            Beep();
            return;
        }
        postContest = UtcStamp{check.dateText, check.timeText};
    }

    if (s.Clock.ClockOn == 0) cmdLogOn_Click();

    frmcmp();
    SectionCheck();
    dupcheck();

    bool clearLine = s.Entry.BadSectionFlag == 0 && s.Entry.MissingFlag == 0;
    if (s.Entry.MissingFlag == 0 && s.Entry.DupeFlag == 0 && s.Entry.BadSectionFlag == 0)
        clearLine = LogEntryLine(postContest);  // a contact that was not stored stays for another try

    if (clearLine) {
        ClearEntryBoxes();
        Label19->clear();
        Label22->clear();
        Label23->clear();
        txtCall->setFocus();
    }

    LetPendingEventsRun();
    Control(QStringLiteral("lblDupe")).SetBackColor(kButtonFace);
    lblDupe->clear();
    TimeStats();
}
