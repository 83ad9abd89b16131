/*
 * Shows one log record in text boxes and writes it back when Done finds nothing to object to.
 * Form_Load picks the record and fills the boxes, the key handlers filter or complete what is
 * typed, and the leave checks test date, time and points as the focus moves on. Done repeats those
 * tests, then has CheckEdit look at call and section, and only a clean result reaches
 * WriteEditedRecord. Both ways out hide the window rather than destroy it.
 */
#include "log/edit_contact_window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "model/state.h"
#include "platform/colours.h"
#include "platform/dialogs.h"
#include "platform/key_codes.h"
#include "platform/vbnum.h"
#include "platform/widgets/form_resize.h"
#include "platform/widgets/vb_textbox.h"

namespace {
// The word "class" is needed throughout because the accessor function of the same name hides the
// type. The static is built on the first call, so both accessors share one slot.
LazyForm<class frmEditCon>& Slot() {
    static LazyForm<class frmEditCon> slot;
    return slot;
}
}  // namespace

class frmEditCon& frmEditCon() { return Slot()(); }
class frmEditCon* frmEditConIfLoaded() { return Slot().IfLoaded(); }

namespace {
const DesignFont kFieldFont{QStringLiteral("Arial"), 9.75, true};
const DesignFont kMarkerFont{QStringLiteral("Arial"), 8.25, false};

DesignProps Caption(const QString& caption, const DesignFont& font = {}) {
    DesignProps p;
    p.caption = caption;
    p.font = font;
    return p;
}

// The two markers: white on dark red.
DesignProps Marker(const QString& caption) {
    DesignProps p = Caption(caption, kMarkerFont);
    p.foreColor = kWhite;
    p.backColor = kMaroon;
    return p;
}
}  // namespace

// Asking for a custom frame with only a title leaves out the close button, in line with
// Form_QueryUnload.
frmEditCon::frmEditCon()
    : DesignForm(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmEditCon"));
    setWindowTitle(QStringLiteral("Edit Contact Entry"));
    SetDesignClientSize(3255, 4410);

    // Created in tab order: the call box is the first that takes the focus.
    QLabel* image = AddImage(QStringLiteral("Image1"), {240, 120, 600, 600});
    image->setScaledContents(true);
    image->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    AddLabel(QStringLiteral("lblEditTitle"), {1080, 240, 1575, 255},
             Caption(QStringLiteral("Edit Contact:"), {QStringLiteral("Arial"), 12, true}));
    const auto field = [this](const char* name, const char* caption, TwipRect r) {
        AddLabel(QString::fromLatin1(name), r, Caption(QString::fromLatin1(caption), kFieldFont));
    };

    field("lblcall", "Callsign", {840, 840, 855, 255});
    txtEditCall = AddTextBox(QStringLiteral("txtEditCall"), {1800, 840, 1095, 285});
    Label1 = AddLabel(QStringLiteral("Label1"), {0, 840, 735, 255}, Marker(QStringLiteral("  Dupe!")));
    field("lblChck", "Rst(R)", {840, 1200, 615, 255});
    txtEditCk = AddTextBox(QStringLiteral("txtEditCk"), {1800, 1200, 615, 285});
    field("lblSec", "Section", {840, 1560, 735, 255});
    txtEditSec = AddTextBox(QStringLiteral("txtEditSec"), {1800, 1560, 615, 285});
    Label2 = AddLabel(QStringLiteral("Label2"), {0, 1560, 735, 255},
                      Marker(QStringLiteral("   Invalid!")));
    field("lblNum", "Rst(S)", {840, 1920, 1095, 255});
    txtEditNum = AddTextBox(QStringLiteral("txtEditNum"), {1800, 1920, 735, 285});
    field("lblPre", "Country", {840, 2280, 975, 255});
    txtEditPre = AddTextBox(QStringLiteral("txtEditPre"), {1800, 2280, 1335, 285});
    field("lblDate", "Date", {840, 2640, 615, 255});
    txtEditDate = AddTextBox(QStringLiteral("txtEditDate"), {1800, 2640, 855, 285});
    field("lblTime", "Time", {840, 3000, 615, 255});
    txtEditTime = AddTextBox(QStringLiteral("txtEditTime"), {1800, 3000, 855, 285});
    field("Label4", "Points", {840, 3360, 615, 255});
    Text1 = AddTextBox(QStringLiteral("Text1"), {1800, 3360, 495, 285});
    // The longest valid value, 10, has two characters.
    Text1->SetMaxLength(2);
    cmdDone = AddButton(QStringLiteral("cmdDone"), {960, 3960, 1335, 375},
                        Caption(QStringLiteral("Done"), {QStringLiteral("Arial"), 9.75, false}));
    cmdDeleteDupe = AddButton(QStringLiteral("cmdDeleteDupe"), {40, 1080, 735, 495},
                              Caption(QStringLiteral("Delete Dupe")));
    // Hidden until Done finds a duplicate or a bad section.
    Label1->setVisible(false);
    Label2->setVisible(false);
    cmdDeleteDupe->setVisible(false);

    // The handlers get the key by reference: what they leave in it is what the box receives, and 0
    // swallows it.
    txtEditCall->KeyPress = [this](int& k) { txtEditCall_KeyPress(k); };
    txtEditCk->KeyPress = [this](int& k) { txtEditCk_KeyPress(k); };
    txtEditSec->KeyPress = [this](int& k) { txtEditSec_KeyPress(k); };
    txtEditNum->KeyPress = [this](int& k) { txtEditNum_KeyPress(k); };
    txtEditPre->KeyPress = [this](int& k) { txtEditPre_KeyPress(k); };
    txtEditDate->KeyPress = [this](int& k) { txtEditDate_KeyPress(k); };
    txtEditTime->KeyPress = [this](int& k) { txtEditTime_KeyPress(k); };
    txtEditDate->LostFocus = [this] { txtEditDate_LostFocus(); };
    txtEditTime->LostFocus = [this] { txtEditTime_LostFocus(); };
    Text1->LostFocus = [this] { Text1_LostFocus(); };
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
    connect(cmdDeleteDupe, &QPushButton::clicked, this, [this] { cmdDeleteDupe_Click(); });
    txtEditCall->setFocus();
}

void frmEditCon::Form_Load() {
    ResizeForm(*this);
    EditRecord = SelectedLogRecord();
    const ContactLog& log = State().Log;
    // Without a valid selection the boxes are not filled, and WriteEditedRecord refuses such a
    // record number too.
    if (EditRecord < 1 || EditRecord > log.ContactCount) return;
    const int n = EditRecord;
    // Kept apart from the call box, whose text may change before Delete Dupe needs the call the
    // record holds in the log.
    openedCall_ = log.LogCall[n];
    txtEditNum->SetText(log.LogRstSent[n]);
    txtEditPre->SetText(log.LogCountry[n]);
    txtEditCall->SetText(log.LogCall[n]);
    txtEditCk->SetText(log.LogRstRcvd[n]);
    txtEditSec->SetText(log.LogSection[n]);
    txtEditDate->SetText(log.LogDate[n]);
    txtEditTime->SetText(log.LogTime[n]);
    Text1->SetText(PointsBoxText(log.LogPoints[n]));
}

void frmEditCon::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // Only mode 0 is refused; an unload with any other mode goes through.
    if (UnloadMode == 0) Cancel = 1;
}

EditBoxes frmEditCon::Boxes() const {
    // The order must follow the members of EditBoxes: all are strings, so two swapped boxes would
    // compile and end up in each other's fields.
    return {txtEditCall->Text(), txtEditCk->Text(), txtEditSec->Text(), txtEditNum->Text(),
            txtEditPre->Text(), txtEditDate->Text(), txtEditTime->Text(), Text1->Text()};
}

// ---- key filters

void frmEditCon::CapitalBoxKey(int& KeyAscii) {
    if (KeyAscii == kAsciiQuote) {
        KeyAscii = 0;
    } else if (KeyAscii == kAsciiEnter) {
        KeyAscii = 0;
        cmdDone_Click();
    } else {
        KeyAscii = Cap2(KeyAscii);
    }
}

// One range is enough for digits and separator, as "/" (47) comes just before "0" and ":" (58)
// just after "9": the date box passes "/" to "9", the time box "0" to ":".
void frmEditCon::DigitBoxKey(int& KeyAscii, int from, int to) {
    if (KeyAscii == kAsciiEnter) {
        KeyAscii = 0;
        cmdDone_Click();
    } else if (KeyAscii != kAsciiBackspace && (KeyAscii < from || KeyAscii > to)) {
        KeyAscii = 0;
    }
}

void frmEditCon::txtEditCall_KeyPress(int& KeyAscii) { CapitalBoxKey(KeyAscii); }
void frmEditCon::txtEditCk_KeyPress(int& KeyAscii) { CapitalBoxKey(KeyAscii); }
void frmEditCon::txtEditSec_KeyPress(int& KeyAscii) { CapitalBoxKey(KeyAscii); }
void frmEditCon::txtEditNum_KeyPress(int& KeyAscii) { CapitalBoxKey(KeyAscii); }
void frmEditCon::txtEditDate_KeyPress(int& KeyAscii) { DigitBoxKey(KeyAscii, '/', '9'); }
void frmEditCon::txtEditTime_KeyPress(int& KeyAscii) { DigitBoxKey(KeyAscii, '0', ':'); }

void frmEditCon::txtEditPre_KeyPress(int& KeyAscii) {
    if (KeyAscii == kAsciiQuote) KeyAscii = 0;
    if (KeyAscii == kAsciiEnter) {
        KeyAscii = 0;
        cmdDone_Click();
    }
    // Stops a quote or Enter, both 0 by now, since CountryKeyPress needs a code above 0.
    if (KeyAscii <= 0) return;
    const CountryKey key =
        CountryKeyPress(txtEditPre->Text(), txtEditPre->SelStart(), KeyAscii, State().Cty);
    if (key.text) {
        // The text goes in first because the selection counts positions in the new text.
        txtEditPre->SetText(*key.text);
        txtEditPre->Select(key.selStart, key.selLength);
    }
    // After a match this is 0; otherwise the box would insert the character again over the
    // selected rest.
    KeyAscii = key.keyAscii;
}

// ---- leave checks

void frmEditCon::Refuse(VbTextBox* box, const QString& text, const QString& title) {
    Beep();
    MsgBox(text, title);
    // Comes after the message box, which holds the focus while it is open.
    box->setFocus();
}

bool frmEditCon::DateReads() { return LogFormDate(txtEditDate->Text()).has_value(); }
bool frmEditCon::TimeReads() { return LogFormTime(txtEditTime->Text()).has_value(); }

bool frmEditCon::PointsValid() {
    // This changes the box: "abc" becomes "0" and passes, while a real number such as 7 stays and
    // is refused.
    if (!ParseNumberFloat(Text1->Text())) Text1->SetText(QStringLiteral("0"));
    return IsValidPointValue(PointsBoxValue(Text1->Text()));
}

// The flag stays set while the message box is open and the focus moves back. Leaving a bad date
// for a bad time box thus reports the date only: the time box loses the focus during the date's
// check and its own check is skipped. A hidden window is not checked, so closing through Done or
// Delete Dupe raises no message.
template <class F>
void frmEditCon::LeaveCheck(F&& check) {
    if (leaveCheck_ || !isVisible()) return;
    leaveCheck_ = true;
    check();
    leaveCheck_ = false;
}

void frmEditCon::txtEditDate_LostFocus() {
    LeaveCheck([this] {
        if (!DateReads()) Refuse(txtEditDate, kEditInvalidDateText, kEditInvalidDateTitle);
    });
}

void frmEditCon::txtEditTime_LostFocus() {
    LeaveCheck([this] {
        if (!TimeReads()) Refuse(txtEditTime, kEditInvalidTimeText, kEditInvalidTimeTitle);
    });
}

void frmEditCon::Text1_LostFocus() {
    LeaveCheck([this] {
        if (!PointsValid()) Refuse(Text1, kEditInvalidPointsText, kEditInvalidPointsTitle);
    });
}

// ---- Done and Delete Dupe

void frmEditCon::cmdDone_Click() {
    // Enter runs Done with the focus still in the box, so its leave check may not have run yet;
    // all three are made here. The first failure ends the attempt with nothing written.
    if (!TimeReads()) return Refuse(txtEditTime, kEditInvalidTimeText, kEditInvalidTimeTitle);
    if (!DateReads()) return Refuse(txtEditDate, kEditInvalidDateText, kEditInvalidDateTitle);
    // A points value no contact can carry would be written into the log.
    if (!PointsValid()) return Refuse(Text1, kEditInvalidPointsText, kEditInvalidPointsTitle);

    ProgramState& s = State();
    // Read after PointsValid, which may have put "0" into the points box, and only once, so the
    // text checked is the text written.
    const EditBoxes boxes = Boxes();
    const EditCheck check = CheckEdit(s.Log, s.Sect, EditRecord, boxes);
    // Beeps once for each other record with the call: three duplicates give three beeps.
    for (int i = 0; i < check.duplicates; ++i) {
        Label1->setVisible(true);
        cmdDeleteDupe->setVisible(true);
        Beep();
    }
    if (check.duplicates == 0) Label1->setVisible(false);
    Label2->setVisible(check.badSection);
    if (check.badSection) Beep();
    // Either finding keeps the window open and the log unchanged, so the entry can be corrected
    // and Done pressed again.
    if (check.duplicates > 0 || check.badSection) return;

    WriteEditedRecord(s.Log, EditRecord, boxes);
    hide();
}

void frmEditCon::cmdDeleteDupe_Click() {
    // Done wrote nothing when it found the duplicate, so the record still holds the call it was
    // opened with, not the one now in the box. The window is hidden whatever the answer to the
    // question.
    DeleteEditedRecord(EditRecord, openedCall_);
    hide();
}
