// The entry line of the main window: the key, change and focus rules of the
// five entry boxes, the country lookup and bearing shown while a call is
// typed, the "New" marker, Clear, the partial-duplicate switch and the
// state/province grid.
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "log/contact_rules.h"
#include "log/country_lookup.h"
#include "log/dupe_rules.h"
#include "log/form1.h"
#include "log/score.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/dialogs.h"
#include "platform/key_codes.h"
#include "platform/screen.h"
#include "platform/widgets/key_adapter.h"
#include "platform/widgets/vb_textbox.h"
#include "transmit/voice_navigation_window.h"

namespace {

// Wires the entry boxes, buttons and grid labels to their handlers, which turn keystrokes into the
// parts of a contact. A key handler gets the key code by reference, and setting it to 0 drops the
// key. A key meant for another box travels through State().Entry: PendingKey holds its code as
// decimal text and KeyForward names the target, 4 for txtRSTR, 3 for txtSec, 2 for txtCntry; the
// receiving handler writes the character and resets KeyForward to 0. Changes to txtCall drive the
// country lookup, and leaving it drives dupcheck. Enter in any of the five boxes runs Mains.
inline const QString kClickTimeOn = QStringLiteral("Click Log \"Time On\"!");

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
bool IsDigitCode(int code) { return code >= '0' && code <= '9'; }

// Clicks and hovering over the grid labels.
class GridMouse final : public QObject {
public:
    // The form becomes the Qt parent and so deletes this filter. Null entries of Label10 are
    // skipped, so the grid may have gaps.
    explicit GridMouse(class Form1* form) : QObject(form), form_(form) {
        setObjectName(QStringLiteral("GridMouse"));
        for (int i = 1; i < static_cast<int>(form->Label10.size()); ++i) {
            if (QLabel* label = form->Label10[i]) {
                // Without tracking, Qt sends move events only while a button is held down.
                label->setMouseTracking(true);
                label->installEventFilter(this);
            }
        }
    }
    // Returning false on every path lets the label handle the event too. The release of any mouse
    // button counts as a click.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const int i = IndexOf(watched);
        if (i == 0) return false;
        if (event->type() == QEvent::MouseButtonRelease) form_->Label10_Click(i);
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) form_->Label10_MouseMove(i);
        return false;
    }

private:
    // Gives 0 for an object that is not a grid label; 0 is free for this because the search starts
    // at 1.
    int IndexOf(QObject* watched) const {
        for (int i = 1; i < static_cast<int>(form_->Label10.size()); ++i)
            if (form_->Label10[i] == watched) return i;
        return 0;
    }
    class Form1* form_;
};

}  // namespace

// Can run more than once: assigning a callback replaces the earlier one, and Qt::UniqueConnection
// refuses a second identical connection. That flag does not work with lambdas, so these slots have
// to stay named methods.
void Form1::ConnectEntryLine() {
    txtCall->KeyPress = [this](int& k) { txtCall_KeyPress(k); };
    txtRSTR->KeyPress = [this](int& k) { txtRSTR_KeyPress(k); };
    txtSec->KeyPress = [this](int& k) { txtSec_KeyPress(k); };
    txtRSTS->KeyPress = [this](int& k) { txtRSTS_KeyPress(k); };
    txtCntry->KeyPress = [this](int& k) { txtCntry_KeyPress(k); };
    txtPostConTime->KeyPress = [this](int& k) { txtPostConTime_KeyPress(k); };
    txtPostConDate->KeyPress = [this](int& k) { txtPostConDate_KeyPress(k); };

    txtCall->Change = [this] { txtCall_Change(); };
    txtRSTS->Change = [this] { txtRSTS_Change(); };
    txtCntry->Change = [this] { txtCntry_Change(); };

    txtCall->GotFocus = [this] { txtCall_GotFocus(); };
    txtRSTR->GotFocus = [this] { txtRSTR_GotFocus(); };
    txtSec->GotFocus = [this] { txtSec_GotFocus(); };
    txtRSTS->GotFocus = [this] { txtRSTS_GotFocus(); };
    txtCntry->GotFocus = [this] { txtCntry_GotFocus(); };
    txtPostConTime->GotFocus = [this] { txtPostConTime_GotFocus(); };
    txtPostConDate->GotFocus = [this] { txtPostConDate_GotFocus(); };
    txtCall->LostFocus = [this] { txtCall_LostFocus(); };

    connect(cmdClear, &QPushButton::clicked, this, &Form1::cmdClear_Click, Qt::UniqueConnection);
    connect(cmdDup, &QPushButton::clicked, this, &Form1::cmdDup_Click, Qt::UniqueConnection);
    connect(mnuPostContest, &QAction::triggered, this, &Form1::mnuPostContest_Triggered,
            Qt::UniqueConnection);
    // Finds the filter by the object name set in its constructor; a second filter would handle
    // each click twice.
    if (!findChild<GridMouse*>(QStringLiteral("GridMouse"), Qt::FindDirectChildrenOnly))
        eventRelays_.push_back(new GridMouse(this));
}

// ---- Key filters -------------------------------------------------------------

void Form1::Capital(int& KeyAscii) {
    // 'k' (107) becomes 107 - 32 = 75, 'K'; codes outside a to z pass unchanged.
    if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 'a' - 'A';
}

// Drops Space and Enter along with the letters, so callers must act on those two before calling
// it.
void Form1::number(int& KeyAscii) {
    if (KeyAscii != kAsciiBackspace && !IsDigitCode(KeyAscii)) KeyAscii = 0;
}

// ---- Key rules of the five boxes ---------------------------------------------

void Form1::SetDupeListFont(double eighths) {
    // With a ScreenWidth() of 9600 and a FontScale of 100, eighths of 9 gives 9 points; a
    // FontScale of 200 gives 18.
    const double points = Screen().ScreenWidth() * eighths / 9600 * State().Display.FontScale / 100;
    // The negated test turns away NaN as well as zero and negative sizes.
    if (!(points > 0)) return;  // no size before the preferences give one
    DesignControl& list = Control(QStringLiteral("lblDupe"));
    if (list.Font().size != points) list.SetFontSize(points);
}

// The order of the steps matters: one that uses up the key sets KeyAscii to 0, so that later tests
// no longer match. Text() is still the call without this key.
void Form1::txtCall_KeyPress(int& KeyAscii) {
    ProgramState& s = State();
    // A key after a duplicate waits for the pause before it changes anything,
    // so the duplicate message stays in view while the pause holds.
    if (s.Entry.DupeFlag == 1) DupePause();
    SetDupeListFont(9);
    // A call this short is being started afresh, so the country, continent, bearing and distance
    // of the previous one are removed.
    if (txtCall->Text().size() < 2) {
        txtCntry->SetText(QString());
        Label19->clear();
        Label22->clear();
        Label23->clear();
    }
    // The warning does not drop the key, so typing goes on with the clock off.
    if (s.Clock.ClockOn == 0) {
        lblDialog->setText(kClickTimeOn);
        Beep();
    }
    if (KeyAscii == kAsciiEsc) {
        cmdClear_Click();
        KeyAscii = 0;
    }
    if (KeyAscii == kAsciiQuote) KeyAscii = 0;

    // For '5' (code 53) PendingKey becomes "53" and txtRSTR_KeyPress writes "5" into its box;
    // KeyAscii is then set to 0 so that the digit does not also land in the call.
    if (DigitStartsReport(txtCall->Text(), txtCall->SelStart(), KeyAscii)) {
        s.Entry.PendingKey = QString::number(KeyAscii);
        s.Entry.KeyForward = 4;
        txtRSTR->setFocus();
        txtRSTR_KeyPress(KeyAscii);
        KeyAscii = 0;
    }

    if (txtCall->Text().size() < 3 && s.Clock.ClockOn == 1) lblDialog->setText(QStringLiteral(" "));
    if (KeyAscii == kAsciiEnter) {
        KeyAscii = 0;
        Mains();
    }
    if (KeyAscii == kAsciiSpace && s.Entry.KeyForward != 4) {
        KeyAscii = 0;
        txtRSTR->setFocus();
    }
    // Comes before the listing, which needs the key code as it will enter the box.
    Capital(KeyAscii);

    // The listing is worked out now; after a duplicate found by this key
    // (Enter) it is shown only when the pause ends.
    const PartialDupeResult listing = ListPartialDupes(KeyAscii);
    // ShowPartialDupes recolours lblDialog and may replace its text, so the pause has to end
    // first. DupePause also resets DupeFlag.
    if (s.Entry.DupeFlag == 1) DupePause();
    ShowPartialDupes(listing);
}

void Form1::txtRSTR_KeyPress(int& KeyAscii) {
    EntryState& e = State().Entry;
    // 'm' (109) is passed on as "109" and txtSec_KeyPress writes "M". The Space put in its place
    // then moves the focus to txtSec, and number() turns that Space into 0, so nothing is added to
    // the report.
    if (KeyAscii > '9') {  // a letter: the start of the section
        e.PendingKey = QString::number(KeyAscii);
        e.KeyForward = 3;
        txtSec_KeyPress(KeyAscii);
        KeyAscii = kAsciiSpace;
    }
    if (e.KeyForward == 4) KeyAscii = e.PendingKey.toInt();
    if (KeyAscii == kAsciiEnter) {
        KeyAscii = 0;
        Mains();
    } else {
        if (KeyAscii == kAsciiSpace) txtSec->setFocus();
        number(KeyAscii);
    }
    // Replaces the whole text, so a default report already in the box gives way to the typed
    // digit; the caret goes after it for the next one.
    if (e.KeyForward == 4) {
        txtRSTR->SetText(QString(QChar(KeyAscii)));
        txtRSTR->SetSelStart(1);
        e.KeyForward = 0;
    }
}

void Form1::txtSec_KeyPress(int& KeyAscii) {
    EntryState& e = State().Entry;
    if (KeyAscii == kAsciiQuote) KeyAscii = 0;
    // A forwarded key arrives while the focus is still in txtRSTR; txtRSTR_KeyPress moves it
    // afterwards.
    if (e.KeyForward == 3) KeyAscii = e.PendingKey.toInt();
    if (KeyAscii == kAsciiEnter) {
        KeyAscii = 0;
        Mains();
    } else {
        if (KeyAscii == kAsciiSpace) {
            KeyAscii = 0;
            txtRSTS->setFocus();
        }
        Capital(KeyAscii);
    }
    if (e.KeyForward == 3) {
        txtSec->SetText(QString(QChar(KeyAscii)));
        txtSec->SetSelStart(1);
        e.KeyForward = 0;
    }
}

void Form1::txtRSTS_KeyPress(int& KeyAscii) {
    EntryState& e = State().Entry;
    // Made a capital here because txtCntry_KeyPress writes a forwarded key as it comes. The Space
    // then moves the focus, as in txtRSTR_KeyPress.
    if (KeyAscii > '9') {  // a letter: the start of the country
        Capital(KeyAscii);
        e.PendingKey = QString::number(KeyAscii);
        e.KeyForward = 2;
        txtCntry_KeyPress(KeyAscii);
        KeyAscii = kAsciiSpace;
    }
    if (KeyAscii == kAsciiEnter) {
        KeyAscii = 0;
        Mains();
    } else {
        if (KeyAscii == kAsciiSpace) txtCntry->setFocus();
        number(KeyAscii);
    }
}

void Form1::txtCntry_KeyPress(int& KeyAscii) {
    EntryState& e = State().Entry;
    if (KeyAscii == kAsciiQuote) KeyAscii = 0;
    if (e.KeyForward == 2) KeyAscii = e.PendingKey.toInt();
    if (KeyAscii == kAsciiEnter) {
        KeyAscii = 0;
        Mains();
    } else if (KeyAscii == kAsciiSpace && e.KeyForward == 0 && txtCntry->SelStart() == 0) {
        // Country names contain blanks: only a Space before any text moves on.
        KeyAscii = 0;
        SendTabKeystroke();
    }
    if (e.KeyForward == 2) {
        txtCntry->SetText(QString(QChar(KeyAscii)));
        txtCntry->SetSelStart(1);
        e.KeyForward = 0;
    }
    // A caret at 0 can also mean that the whole name is selected, as CountryLookup leaves it; the
    // first key then replaces that name.
    if (KeyAscii > 0 && (txtCntry->Text().isEmpty() || txtCntry->SelStart() == 0)) {
        txtCntry->SetText(QString());
        Capital(KeyAscii);  // a new country name starts with a capital
    }
    if (KeyAscii > 0) CompleteCountry(KeyAscii);
}

// Completes the country name typed so far from the table, the last matching
// row first; the completed part is selected so that typing on replaces it.
void Form1::CompleteCountry(int& KeyAscii) {
    const CountryTable& cty = State().Cty;
    // Text after the caret is the tail offered last time and is left out. With "Germany" shown and
    // "ermany" selected, typing "e" looks up "G" + "e" = "Ge".
    const QString t = txtCntry->Text().left(txtCntry->SelStart()) + QChar(KeyAscii);
    // Row 0 is not searched, and the clamp keeps CtyCount from reaching past the end of CtyName.
    const int count = std::clamp<int>(cty.CtyCount, 0, static_cast<int>(cty.CtyName.size()) - 1);
    for (int i = count; i >= 1; --i) {
        const QString& name = cty.CtyName[i];
        if (!name.startsWith(t, Qt::CaseInsensitive)) continue;
        txtCntry->SetText(t + name.right(name.size() - t.size()));
        // The new text already holds the typed key; letting it through would insert it a second
        // time.
        KeyAscii = 0;
        txtCntry->Select(t.size(), name.size() - t.size());
        Label19->setText(cty.CtyContinent[i]);
        HDCalc(cty.CtyLatitude[i], cty.CtyLongitude[i]);
        return;
    }
}

// ---- Change rules --------------------------------------------------------------

void Form1::txtCall_Change() {
    CountryLookup();
    State().CW.CWCall = txtCall->Text();
}

void Form1::txtRSTS_Change() { State().CW.CWRST = txtRSTS->Text(); }

void Form1::txtCntry_Change() { Label3->setVisible(IsNewCountry(txtCntry->Text(), State().Score)); }

// ---- Country lookup and bearing ------------------------------------------------

void Form1::CountryLookup() {
    const ProgramState& s = State();
    const LookupResult found = ::CountryLookup(txtCall->Text(), s.Cty, s.Own);
    // An unchanged result leaves the boxes alone, so what was typed there stays. The section and
    // the bearing are likewise written only when the lookup supplies them.
    if (!found.changed) return;
    txtCntry->SetText(found.country);
    Label19->setText(found.continent);
    if (found.section) txtSec->SetText(*found.section);
    if (!found.bearing.keep) {
        Label22->setText(found.bearing.bearing);
        Label23->setText(found.bearing.miles);
    }
    txtCntry->Select(0, txtCntry->Text().size());
}

// Passes on the country in txtCntry, so that box must be up to date before the call, as it is in
// CompleteCountry.
void Form1::HDCalc(float latitude, float longitude) {
    const BearingResult r = ::HDCalc(latitude, longitude, txtCntry->Text(), State().Own);
    if (r.keep) return;
    Label22->setText(r.bearing);
    Label23->setText(r.miles);
}

// ---- Focus rules -----------------------------------------------------------------

void Form1::SpeakBoxName(const char* prompt, int fromMode) {
    // With VoiceNavMode 1 just the call box is announced; from 2 upward the other four are as
    // well.
    if (State().Voice.VoiceNavMode >= fromMode) BlindFrm().BlindKeyPhone(QString::fromLatin1(prompt));
}

void Form1::txtCall_GotFocus() {
    cmdEdit->setVisible(false);
    cmdDelete->setVisible(false);
    // FillDefaultReport writes only into an empty box, so old reports must go here for the next
    // contact to get its defaults.
    if (txtCall->Text().isEmpty()) {
        txtRSTS->SetText(QString());
        txtRSTR->SetText(QString());
    }
    SpeakBoxName("Call", 1);
}

void Form1::txtRSTR_GotFocus() { SpeakBoxName("RstRcvd", 2); }

void Form1::txtSec_GotFocus() {
    SpeakBoxName("StProv", 2);
    txtSec->SetSelLength(txtSec->Text().size());
}

void Form1::txtRSTS_GotFocus() { SpeakBoxName("RstSnt", 2); }

void Form1::txtCntry_GotFocus() { SpeakBoxName("Country", 2); }

void Form1::FillDefaultReport(VbTextBox* box) {
    if (!box->Text().isEmpty()) return;
    // "cw" in any case gives 599; any other mode, an empty one included, gives 59.
    const QString report = Same(State().Own.ContestMode, QStringLiteral("CW")) ? QStringLiteral("599")
                                                                                : QStringLiteral("59");
    box->SetText(report);
    box->Select(0, report.size());
}

void Form1::txtCall_LostFocus() {
    if (!txtCall->Text().isEmpty()) {
        dupcheck();
        FillDefaultReport(txtRSTR);
        FillDefaultReport(txtRSTS);
    }
    // The boxes are read again here because dupcheck empties them when the call is a duplicate.
    if (const std::optional<QString> province = ProvinceOfCall(txtCall->Text(), txtCntry->Text())) {
        txtSec->SetText(*province);
        txtSec->Select(0, province->size());
    }
}

// ---- Buttons and grid --------------------------------------------------------------

void Form1::ClearEntryBoxes() {
    // The labels are left to the callers, because dupcheck also uses this and must keep its
    // message in view.
    txtRSTS->SetText(QString());
    txtCntry->SetText(QString());
    txtCall->SetText(QString());
    txtRSTR->SetText(QString());
    txtSec->SetText(QString());
}

void Form1::cmdClear_Click() {
    ClearEntryBoxes();
    Control(QStringLiteral("lblDupe")).SetBackColor(kButtonFace);
    Control(QStringLiteral("lblDialog")).SetBackColor(kTeal);
    lblDupe->clear();
    lblDialog->clear();
    Label19->clear();
    Label22->clear();
    Label23->clear();
    // Comes after the boxes are emptied, so that txtCall_GotFocus finds an empty call.
    txtCall->setFocus();
}

void Form1::cmdDup_Click() {
    EntryState& e = State().Entry;
    Control(QStringLiteral("lblDupe")).SetBackColor(kButtonFace);
    // A value other than 1 counts as off. The switch takes effect at the next key in txtCall, when
    // ListPartialDupes reads it.
    if (e.ShowPartials == 1) {
        e.ShowPartials = 0;
        cmdDup->setText(QStringLiteral("Off"));
    } else {
        e.ShowPartials = 1;
        cmdDup->setText(QStringLiteral("On"));
    }
    txtCall->setFocus();
}

void Form1::Label10_Click(int Index) { txtSec->SetText(Label10[Index]->text()); }

void Form1::Label10_MouseMove(int Index) {
    const ProgramState& s = State();
    if (Index < 1 || Index > s.Sect.SectionCount) return;
    // The count goes by the label's text but the name by its index, so the labels and SectionName
    // have to be in the same order.
    const int count = ContactsInSection(s.Log, Label10[Index]->text());
    // The partial-duplicate list shares this label; the next key in txtCall sets the size back to
    // 9.
    SetDupeListFont(8);
    // Three contacts end the line in "Total =3"; none leaves it at "Total =".
    lblDupe->setText(QStringLiteral(" ") + s.Sect.SectionName[Index] + QStringLiteral("    Total =") +
                     (count > 0 ? QString::number(count) : QString()));
}
