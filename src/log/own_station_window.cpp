/*
 * Builds the own-station form and carries its values from the stored settings to the shared
 * preferences file. Form_Load fills the boxes, the key handlers filter or complete what is typed,
 * and Done corrects a copy of the boxes, shows it, writes it and hides the window. Hiding does not
 * unload, so the caller can still read Boxes() afterwards. Nothing here changes State().Own; that
 * is left to the caller.
 */
#include "log/own_station_window.h"

#include "platform/vbnum.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "log/save_report.h"
#include "model/state.h"
#include "platform/dialogs.h"
#include "platform/key_codes.h"
#include "platform/settings.h"
#include "platform/widgets/form_resize.h"
#include "platform/widgets/vb_textbox.h"

namespace {
// Created at the first call, not at program start, so no window object comes into being before the
// application is running.
LazyForm<class frmStationID>& Slot() {
    static LazyForm<class frmStationID> slot;
    return slot;
}
}  // namespace

// The function has the same name as the class and hides it, so the type has to be written with the
// word class in front here and wherever else it is named at this scope.
class frmStationID& frmStationID() { return Slot()(); }
class frmStationID* frmStationIDIfLoaded() { return Slot().IfLoaded(); }

namespace {
const DesignFont kLabelFont{QStringLiteral("Arial"), 9.75, true};
const DesignFont kNoteFont{QStringLiteral("Arial"), 8.25, false};
const DesignFont kButtonFont{QStringLiteral("Arial"), 9.75, false};
}  // namespace

// CustomizeWindowHint switches off the default title bar buttons, and only the title is asked for
// again, so the window has no close button.
frmStationID::frmStationID()
    : DesignForm(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmStationID"));
    setWindowTitle(QStringLiteral(" Amateur Station I.D."));
    // Sizes and positions are in twips, 15 to a pixel at 96 dpi: 5370 by 5400 is 358 by 360
    // pixels.
    SetDesignClientSize(5370, 5400);

    QLabel* image = AddImage(QStringLiteral("Image1"), {240, 240, 480, 480});
    image->setScaledContents(true);
    image->setPixmap(QApplication::windowIcon().pixmap(64, 64));

    // Created in tab order: the call box is the first that takes the focus.
    const auto label = [this](const char* name, const char* caption, TwipRect r,
                              const DesignFont& font = kLabelFont) {
        AddLabel(QString::fromLatin1(name), r, {.caption = QString::fromLatin1(caption), .font = font});
    };
    label("Label1", "Please Enter your Call Sign:", {840, 720, 2895, 255});
    Text1 = AddTextBox(QStringLiteral("Text1"), {4080, 720, 1095, 285});
    label("Label4", "State / Province:", {840, 1200, 2175, 255});
    Text5 = AddTextBox(QStringLiteral("Text5"), {3240, 1200, 615, 285});
    Text5->SetMaxLength(3);
    label("Label6", "(MD, SK, etc.)", {4080, 1200, 1455, 255}, kNoteFont);
    label("Label7", "Hours added for UTC:", {840, 1680, 2055, 255});
    Text6 = AddTextBox(QStringLiteral("Text6"), {3240, 1680, 615, 285});
    Text6->SetMaxLength(7);
    label("Label2", "Your Country:", {840, 2160, 2055, 255});
    Text2 = AddTextBox(QStringLiteral("Text2"), {3240, 2160, 1695, 285});
    label("Label3", "Your Longitude:", {840, 2640, 2055, 255});
    Text3 = AddTextBox(QStringLiteral("Text3"), {3240, 2640, 975, 285});
    label("Label5", "Your Latitude:", {840, 3120, 2055, 255});
    Text4 = AddTextBox(QStringLiteral("Text4"), {3240, 3120, 1095, 285});
    label("Label8", "Your Continent:", {840, 3600, 2055, 255});
    Text7 = AddTextBox(QStringLiteral("Text7"), {3240, 3600, 615, 285});
    Text7->SetMaxLength(2);
    Frame1 = AddFrame(QStringLiteral("Frame1"), {1800, 4080, 1695, 615},
                      {.caption = QStringLiteral("Contest:"), .font = kLabelFont});
    // Positions of the two options count from the corner of Frame1, not of the window.
    Option1 = AddOptionButton(QStringLiteral("Option1"), {120, 280, 735, 255},
                              {.caption = QStringLiteral("CW"), .frame = Frame1});
    Option2 = AddOptionButton(QStringLiteral("Option2"), {840, 280, 735, 255},
                              {.caption = QStringLiteral("SSB"), .frame = Frame1});
    Command1 = AddButton(QStringLiteral("Command1"), {2040, 4920, 1215, 375},
                         {.caption = QStringLiteral("Done"), .font = kButtonFont});
    Option1->setChecked(true);
    // What the boxes hold goes into the shared file the maker's other programs read.
    for (VbTextBox* box : {Text1, Text5, Text6, Text2, Text3, Text4, Text7}) box->RefuseControlCharacters();

    // The handlers get the key code by reference, so they can replace it or set it to 0. Text3 and
    // Text4 are given no handler here.
    Text1->KeyPress = [this](int& k) { Text1_KeyPress(k); };
    Text5->KeyPress = [this](int& k) { Text5_KeyPress(k); };
    Text6->KeyPress = [this](int& k) { Text6_KeyPress(k); };
    Text7->KeyPress = [this](int& k) { Text7_KeyPress(k); };
    Text2->KeyPress = [this](int& k) { Text2_KeyPress(k); };
    Text6->LostFocus = [this] { Text6_LostFocus(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Text1->setFocus();
}

void frmStationID::Form_Load() {
    ResizeForm(*this);
    // The call sign setting is read afresh at each load and handed over together with the station
    // values.
    SetBoxes(BoxesFromOwnStation(State().Own, GetSetting(QLatin1String(kUserCallSignKey))));
}

void frmStationID::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // Mode 0 is the user's own close request. Other modes pass, so the program can still unload
    // the window.
    if (UnloadMode == 0) Cancel = 1;
}

StationBoxes frmStationID::Boxes() const {
    // The values are matched by position to the fields of StationBoxes, not by box number: Text5
    // comes second and Text2 fourth. Nearly all are texts, so two of them exchanged would still
    // compile and end up in the wrong fields.
    return {Text1->Text(), Text5->Text(), Text6->Text(), Text2->Text(),
            Text3->Text(), Text4->Text(), Text7->Text(), Option2->isChecked()};
}

void frmStationID::SetBoxes(const StationBoxes& b) {
    const std::pair<VbTextBox*, const QString*> boxes[] = {
        {Text1, &b.call},      {Text2, &b.country},  {Text3, &b.longitude}, {Text4, &b.latitude},
        {Text5, &b.spc},       {Text6, &b.utc},      {Text7, &b.continent},
    };
    // Only boxes whose text differs are written, so values that Done left alone are not set again.
    for (const auto& [box, text] : boxes)
        if (box->Text() != *text) box->SetText(*text);
    (b.ssb ? Option2 : Option1)->setChecked(true);
}

// ---- key filters

void frmStationID::CapitalEnterKey(int& KeyAscii) {
    // Enter is cleared before Done runs, so the key does not also reach the box as a character.
    // Cap3 is still called afterwards, then with code 0.
    if (KeyAscii == kAsciiEnter) {
        KeyAscii = 0;
        Command1_Click();
    }
    Cap3(KeyAscii);
}

void frmStationID::Text1_KeyPress(int& KeyAscii) { CapitalEnterKey(KeyAscii); }
void frmStationID::Text5_KeyPress(int& KeyAscii) { CapitalEnterKey(KeyAscii); }

void frmStationID::Text6_KeyPress(int& KeyAscii) {
    if (KeyAscii == kAsciiEnter) {
        KeyAscii = 0;
        Command1_Click();
    }
    // Same flow as CapitalEnterKey, with the number filter in place of Cap3.
    numberr(KeyAscii);
}

// Has no Enter step, so Enter in the continent box does not run Done.
void frmStationID::Text7_KeyPress(int& KeyAscii) { Cap3(KeyAscii); }

void frmStationID::Text2_KeyPress(int& KeyAscii) {
    // The lookup sees the text as it was before this key, with the cursor position and the key
    // itself, and may change the key code.
    const StationCountryKey k =
        StationCountryKeyPress(Text2->Text(), Text2->SelStart(), KeyAscii, State().Cty);
    KeyAscii = k.keyAscii;
    // Row 0 means no country was found: the key goes on as returned and the other boxes keep their
    // values.
    if (k.row == 0) return;
    const CountryTable& table = State().Cty;
    Text2->SetText(k.text);
    // Must follow SetText, since the selection counts positions in the new text.
    Text2->Select(k.selStart, k.selLength);
    // Position and continent come from the same table row as the country and replace whatever was
    // typed there before.
    Text3->SetText(SingleText(table.CtyLongitude[k.row]));
    Text4->SetText(SingleText(table.CtyLatitude[k.row]));
    Text7->SetText(table.CtyContinent[k.row]);
}

void frmStationID::Text6_LostFocus() {
    // A focus moved back by this check, or lost as the window hides, runs no check.
    if (inLeaveCheck_ || !isVisible()) return;
    // Set before the focus moves, because setFocus below can bring this handler up again while it
    // is still running.
    inLeaveCheck_ = true;
    // A text that is not a number sends the focus back to the box with a beep and no message.
    if (!HoldsNumber(Text6->Text())) {
        Beep();
        Text6->setFocus();
    }
    inLeaveCheck_ = false;
}

// ---- Done

void frmStationID::Command1_Click() {
    StationBoxes b = Boxes();
    // CheckDoneBoxes works on the copy in place. Putting the result back before saving keeps the
    // window, the file and a later Boxes() call in agreement.
    CheckDoneBoxes(b);
    SetBoxes(b);
    QString reason;
    const bool saved = WriteStationSharedPrefs(b, &reason);
    // Reported once; the setup goes on with the values in the boxes.
    ReportFileResult(saved, State().SharedPrefs.SharedPrefsPath, reason, kSavePrefsErrorTitle);
    hide();
}
