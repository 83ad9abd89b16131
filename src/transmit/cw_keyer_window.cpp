// The CW keyer window's layout, its load, its field rules and buttons, and
// "CW.txt" with the two per-user settings. The sending is in
// cw_keyer_sending_window.cpp.
#include "transmit/cw_keyer_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "log/form1.h"
#include "model/state.h"
#include "platform/devices/serial_port.h"
#include "platform/devices/winkey_calls.h"
#include "platform/dialogs.h"
#include "platform/exit.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/vbnum.h"
#include "platform/vbtimer.h"
#include "platform/widgets/vb_textbox.h"
#include "platform/widgets/work_area_fit.h"
#include "transmit/code_practice_window.h"
#include "transmit/cw_keyer_rules.h"
#include "transmit/cw_message_list_window.h"
#include "transmit/cw_settings_file.h"
#include "transmit/repeat_seconds_rules.h"
#include "transmit/winkey_rules.h"
#include "transmit/winkey_window.h"

namespace {

// A function-local static is built on first use, so no window object exists during static
// initialization. CWFrm() and CWFrmIfLoaded() share this one slot.
LazyForm<class CWFrm>& Slot() {
    static LazyForm<class CWFrm> slot;
    return slot;
}

constexpr int kBackspace = 8;
constexpr char kDoneFailureTitle[] = "CW Settings";

DesignProps Caption(const QString& text, bool bold = false) {
    DesignProps p;
    p.caption = text;
    p.font.bold = bold;
    return p;
}

DesignProps Caption(const char* text, bool bold = false) { return Caption(QString::fromLatin1(text), bold); }

DesignProps In(QGroupBox* frame, const char* text = "") {
    DesignProps p = Caption(text);
    p.frame = frame;
    return p;
}

// Only Backspace and the codes from..to pass.
std::function<void(int&)> OnlyCodes(int from, int to) {
    // Setting the code to 0 is how a handler swallows a key. This filters typing and not pasted
    // text, so the fields that use it check their text again in LostFocus or Change.
    return [from, to](int& k) {
        if (k != kBackspace && (k < from || k > to)) k = 0;
    };
}

// A quote would end a message's value in "CW.txt" early: typed or pasted,
// it never reaches the box.
void DropQuotes(VbTextBox* box) {
    const QString text = box->Text();
    // Setting the text below can raise Change again; the second call finds no quote and ends here.
    if (!text.contains(u'"')) return;
    const int caret = box->SelStart();
    // The caret moves back by the number of quotes removed in front of it. With AB"C and the caret
    // at 3, one quote lies before it, so the caret ends at 2, still between B and C.
    const int before = int(text.left(caret).count(u'"'));
    QString clean = text;
    clean.remove(u'"');
    box->SetText(clean);
    box->SetSelStart(caret - before);
}

// Selects the whole text when a number box gets the focus, so that the next typed digit replaces
// the old value.
void SelectAll(VbTextBox* box) {
    box->SetSelStart(0);
    box->SetSelLength(int(box->Text().size()));
}

}  // namespace

// Lay must run first: it creates the controls that ConnectFields dereferences. It also means the
// start values are set while no Change handler is attached yet.
CWFrm::CWFrm() {
    setObjectName(QStringLiteral("CWFrm"));
    setWindowTitle(QStringLiteral("CW String Selections"));
    SetDesignClientSize(9480, 6900);
    Lay();
    ConnectFields();
}

// The hook is registered in Form_Load, so a window that was built but not loaded has none to
// remove.
CWFrm::~CWFrm() {
    if (releaseHook_) RemoveReleaseHook(releaseHook_);
}

void CWFrm::Lay() {
    // Left: the function-key messages and how to use them.
    AddLabel(QStringLiteral("Label1"), {120, 90, 1500, 255}, Caption("To Use:", true));
    AddLabel(QStringLiteral("Label2"), {120, 330, 4560, 435},
             Caption("Each text box belongs to a function key.  A ! in the string enters the contact."));
    // Addresses of the member pointers, so the loop below can fill in the members themselves. The
    // order is that of the function keys F1 to F11.
    VbTextBox** boxes[] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6,
                           &Text7, &Text8, &Text9, &Text12, &Text13};
    for (int i = 0; i < 11; ++i) {
        const double y = 810 + i * 315;
        // Row and box number part ways after F9, because Text10 and Text11 are the port and speed
        // boxes. Row i = 9 is labelled F10, holds Text12 and lies at y = 810 + 9 * 315 = 3645.
        const int box = i < 9 ? i + 1 : i + 3;  // Text12, Text13 after Text9
        AddLabel(QStringLiteral("lblF%1").arg(i + 1), {120, y + 30, 450, 255},
                 Caption(QStringLiteral("F%1").arg(i + 1)));
        *boxes[i] = AddTextBox(QStringLiteral("Text%1").arg(box), {600, y, 4080, 285});
    }
    AddLabel(QStringLiteral("lblF12"), {120, 4305, 450, 255}, Caption("F12"));
    AddLabel(QStringLiteral("Label3"), {600, 4305, 1500, 255}, Caption("Keyboard"));
    AddLabel(QStringLiteral("Label4"), {120, 4620, 4560, 435},
             Caption("Wildcards are $ for Call, * for RST  and # for Number (where applicable)."));
    AddLabel(QStringLiteral("Label5"), {120, 5085, 4560, 255},
             Caption("Up / Down arrows on main form change speed."));
    AddLabel(QStringLiteral("Label6"), {120, 5340, 4560, 255}, Caption("You must be in CW mode."));
    AddLabel(QStringLiteral("Label7"), {120, 5595, 960, 255}, Caption("Prosigns", true));
    const char* prosigns[] = {"[  AR", "]  SK", ";  KN", "\\  CL", "=  BT"};
    for (int i = 0; i < 5; ++i)
        AddLabel(QStringLiteral("lblProsign%1").arg(i + 1), {1140.0 + i * 700, 5595, 660, 255},
                 Caption(prosigns[i]));
    AddLabel(QStringLiteral("Label8"), {120, 5880, 4560, 435},
             Caption("Test sends the text of the F9 box.  The program makes no side tone: "
                     "be on a clear frequency before you test."));
    Command4 = AddButton(QStringLiteral("Command4"), {120, 6390, 1095, 375}, Caption("&Test"));
    Label23 = AddLabel(QStringLiteral("Label23"), {1320, 6450, 960, 255}, Caption("Sending!", true));
    Label23->hide();
    Command7 = AddButton(QStringLiteral("Command7"), {2460, 6390, 2220, 375}, Caption("Send Code Practice"));

    // Right: the keying interface, speed, spacing, repeat and timing.
    AddLabel(QStringLiteral("Label9"), {4920, 90, 1500, 255}, Caption("Setup:", true));
    AddLabel(QStringLiteral("Label10"), {4920, 330, 4440, 660},
             Caption("An interface between your computer's serial or parallel (printer) port and "
                     "your transmitter is needed.  Choose the keying line under Keying Options."));
    QGroupBox* keying = AddFrame(QStringLiteral("Frame1"), {4920, 1050, 4440, 960}, Caption("Keying Options"));
    Option1 = AddOptionButton(QStringLiteral("Option1"), {120, 270, 900, 255}, In(keying, "RTS"));
    Option2 = AddOptionButton(QStringLiteral("Option2"), {1080, 270, 900, 255}, In(keying, "DTR"));
    Option3 = AddOptionButton(QStringLiteral("Option3"), {2040, 270, 1140, 255}, In(keying, "Printer"));
    Option4 = AddOptionButton(QStringLiteral("Option4"), {120, 600, 900, 255}, In(keying, "None"));
    Option5 = AddOptionButton(QStringLiteral("Option5"), {1080, 600, 1080, 255}, In(keying, "WinKey"));
    // Only the look of the button is set here. setChecked emits no clicked signal and nothing is
    // connected yet, so the keying mode in the shared state is untouched.
    Option4->setChecked(true);
    cmdConfWinkey = AddButton(QStringLiteral("cmdConfWinkey"), {2280, 540, 2040, 345},
                              In(keying, "Configure Winkey"));
    // Stays hidden until OptionClick sees the WinKey option chosen.
    cmdConfWinkey->hide();
    AddLabel(QStringLiteral("Label11"), {4920, 2100, 660, 255}, Caption("Serial"));
    Text10 = AddTextBox(QStringLiteral("Text10"), {5580, 2070, 555, 285}, Caption("0"));
    AddLabel(QStringLiteral("Label12"), {6420, 2100, 780, 255}, Caption("Parallel"));
    Text14 = AddTextBox(QStringLiteral("Text14"), {7200, 2070, 975, 285}, Caption("&H378"));
    AddLabel(QStringLiteral("Label13"), {4920, 2430, 4440, 660},
             Caption("Type the number of the serial port, or the hexadecimal address of the "
                     "parallel port (&H378 is the usual first parallel port)."));
    AddLabel(QStringLiteral("Label14"), {4920, 3180, 660, 255}, Caption("WPM"));
    Text11 = AddTextBox(QStringLiteral("Text11"), {5580, 3150, 555, 285}, Caption("13"));
    Command2 = AddButton(QStringLiteral("Command2"), {6420, 3120, 1095, 345}, Caption("Faster"));
    Command3 = AddButton(QStringLiteral("Command3"), {7680, 3120, 1095, 345}, Caption("Slower"));
    AddLabel(QStringLiteral("Label15"), {4920, 3600, 1080, 255}, Caption("Word Space"));
    txtSpace = AddTextBox(QStringLiteral("txtSpace"), {6000, 3570, 555, 285}, Caption("0"));
    Command5 = AddButton(QStringLiteral("Command5"), {6720, 3540, 900, 345}, Caption("Less"));
    Command6 = AddButton(QStringLiteral("Command6"), {7740, 3540, 900, 345}, Caption("More"));
    AddLabel(QStringLiteral("Label16"), {4920, 3990, 4440, 660},
             Caption("Adjust the word spacing around 0 (0 is standard, -8 is no spacing).  The speed "
                     "also changes with the Up and Down arrows on the main form."));
    AddLabel(QStringLiteral("Label17"), {4920, 4740, 1080, 255}, Caption("Loop (Sec)"));
    txtCWLoop = AddTextBox(QStringLiteral("txtCWLoop"), {6000, 4710, 555, 285}, Caption("0"));
    Check1 = AddCheckBox(QStringLiteral("Check1"), {4920, 5070, 4440, 285},
                         Caption("Display CW text on main form (NA for WinKey)."));
    Check1->setChecked(true);
    QGroupBox* timing = AddFrame(QStringLiteral("Frame2"), {4920, 5430, 4440, 900});
    QLabel* timingLabel =
        AddLabel(QStringLiteral("Label18"), {120, 240, 1380, 255}, In(timing, "Timing Options: "));
    timingLabel->setToolTip(QStringLiteral("Timer is the preferred option on most systems. "));
    optTimer = AddOptionButton(QStringLiteral("optTimer"), {1560, 240, 900, 255}, In(timing, "Timer"));
    optLoop = AddOptionButton(QStringLiteral("optLoop"), {2520, 240, 840, 255}, In(timing, "Loop"));
    OptSleep = AddOptionButton(QStringLiteral("OptSleep"), {3420, 240, 900, 255}, In(timing, "Sleep"));
    optTimer->setChecked(true);
    lblLoop = AddLabel(QStringLiteral("lblLoop"), {120, 570, 1080, 255}, In(timing, "Loop Delay"));
    txtLoop = AddTextBox(QStringLiteral("txtLoop"), {1260, 540, 1215, 285}, In(timing, "0"));
    txtLoop->setToolTip(QStringLiteral("Loops per 60 ms"));
    cmdLoopFaster = AddButton(QStringLiteral("cmdLoopFaster"), {2640, 510, 420, 345}, In(timing, "F"));
    cmdLoopFaster->setToolTip(QStringLiteral("Speed up CW"));
    cmdLoopSlower = AddButton(QStringLiteral("cmdLoopSlower"), {3120, 510, 420, 345}, In(timing, "S"));
    cmdLoopSlower->setToolTip(QStringLiteral("Slow Down CW"));
    // The loop controls matter to the Loop method alone; OptionClick enables or disables them with
    // each timing choice.
    for (QWidget* w : std::initializer_list<QWidget*>{txtLoop, lblLoop, cmdLoopFaster, cmdLoopSlower})
        w->setEnabled(false);
    Command1 = AddButton(QStringLiteral("Command1"), {8160, 6390, 1095, 375}, Caption("Done"));

    Comm = new SerialPort(SerialUser::CwKeyer, this);
    AddNonVisual(QStringLiteral("Comm"), Comm);
    tmrRepeat = new VbTimer(this);
    AddNonVisual(QStringLiteral("tmrRepeat"), tmrRepeat);
    AddNonVisual(QStringLiteral("SysInfo1"));
}

// Wires the fields and buttons to their handlers. The pattern for a field is: KeyPress filters
// typed keys, Change reacts to text from whatever source, and LostFocus replaces what is not
// usable with "0". Code that sets a box's text therefore gets the Change rules but not the
// LostFocus ones.
void CWFrm::ConnectFields() {
    for (VbTextBox* box : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text12, Text13}) {
        // Typed letters become capitals by subtracting 32, as from 'a' (97) to 'A' (65). Pasted
        // small letters stay as they are, which does no harm to the keying since MorseElements
        // upper-cases its character.
        box->KeyPress = [](int& k) {
            if (k == '"') k = 0;
            else if (k >= 'a' && k <= 'z') k -= 32;  // UpperCaseKey
        };
        box->Change = [box] { DropQuotes(box); };
    }
    // The address is saved in the same settings file as the messages, so quotes are kept out here
    // as well.
    Text14->KeyPress = [](int& k) {
        if (k == '"') k = 0;
    };
    Text14->Change = [this] { DropQuotes(Text14); };

    Text10->GotFocus = [this] { SelectAll(Text10); };
    // Codes 48 to 58 are the digits and ":", so a text that passes the filter can still be no
    // number.
    Text10->KeyPress = OnlyCodes(48, 58);
    // The text is repaired before CWSetup runs. CWSetup runs whenever the focus leaves the box,
    // whether or not the port number changed.
    Text10->LostFocus = [this] {
        if (!IsNumeric(Text10->Text())) Text10->SetText(QStringLiteral("0"));
        CWSetup();
    };
    Text11->GotFocus = [this] { SelectAll(Text11); };
    Text11->KeyPress = OnlyCodes(48, 58);
    // "0" is a readable number but not a usable speed: PlanCharacter returns no plan for it, so
    // characters planned with it are skipped.
    Text11->LostFocus = [this] {
        if (!IsNumeric(Text11->Text())) Text11->SetText(QStringLiteral("0"));
    };
    Text11->Change = [this] {
        // Runs on each edit, so speeds the chip would not take, such as a half-typed one, are left
        // out here. The check also has to come before ParseNumber's result is dereferenced below.
        const ProgramState& s = State();
        if (s.CW.CWKeyingMode != 5 || !IsChipSpeed(Text11->Text())) return;
        // The chip's own speed box follows, open or not, so the settings it
        // sends at the next open or option click carry this speed.
        frmWinKey().txtWKWPM->SetText(Text11->Text());
        if (s.WinKey.WinKeyOpen != 0) wk_wpm(static_cast<uint8_t>(RoundHalfEven(*ParseNumber(Text11->Text()))));
    };
    // Codes 45 to 58 let "-" and "." through along with the digits, because the adjustment may be
    // negative or fractional.
    txtSpace->KeyPress = OnlyCodes(45, 58);
    txtSpace->Change = [this] {
        const QString clamped = ClampWordSpace(txtSpace->Text());
        // The text is written back just when clamping changed it. Without that test, a write that
        // raises Change would start this handler again without end.
        if (clamped != txtSpace->Text()) txtSpace->SetText(clamped);
    };
    txtSpace->LostFocus = [this] {
        if (!IsNumeric(txtSpace->Text())) txtSpace->SetText(QStringLiteral("0"));
    };
    txtCWLoop->KeyPress = [](int& k) { RepeatSecondsKeyPress(k); };
    // The repeat interval is taken over when the focus leaves the box, not while a number is half
    // typed. An unusable text turns both the box and the timer's interval to 0, so the two agree.
    txtCWLoop->LostFocus = [this] {
        if (const std::optional<int> ms = RepeatIntervalOfBox(txtCWLoop->Text())) {
            tmrRepeat->SetInterval(*ms);
        } else {
            txtCWLoop->SetText(QStringLiteral("0"));
            tmrRepeat->SetInterval(0);
        }
    };
    // This is how the F and S buttons take effect: ScaleLoop changes the text, and the number
    // arrives in LoopsPer60ms here. A text that is not a number leaves the last good count in
    // place.
    txtLoop->Change = [this] {
        if (const std::optional<double> loops = ParseNumber(txtLoop->Text())) LoopsPer60ms = *loops;
    };
    tmrRepeat->onTimer = [this] { tmrRepeat_Timer(); };

    // clicked comes from the user's clicks and not from setChecked, so code that wants the handler
    // to run goes through SelectOption.
    for (QRadioButton* o : {Option1, Option2, Option3, Option4, Option5, optTimer, optLoop, OptSleep})
        connect(o, &QRadioButton::clicked, this, [this, o] { OptionClick(o); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { UpDown1_UpClick(); });
    connect(Command3, &QPushButton::clicked, this, [this] { UpDown1_DownClick(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { StepWordSpace(-1); });
    connect(Command6, &QPushButton::clicked, this, [this] { StepWordSpace(1); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(cmdConfWinkey, &QPushButton::clicked, this, [this] { cmdConfWinkey_Click(); });
    connect(cmdLoopFaster, &QPushButton::clicked, this, [this] { ScaleLoop(0.9); });
    // The factor is close to 1 / 0.9, so one step slower undoes one step faster, apart from
    // rounding: 1000 becomes 900 and then 1000 again.
    connect(cmdLoopSlower, &QPushButton::clicked, this, [this] { ScaleLoop(1.111111111111); });
}

// Restores the two per-user timing settings. The messages and the other boxes are filled by
// ApplySettings, which is not called from here.
void CWFrm::Form_Load() {
    FitToWorkArea(*this);
    // The end of the program, or of the desktop session, stops a message.
    releaseHook_ = AddReleaseHook([] {
        CWKeyerState& cw = State().CW;
        cw.CWBuffer.clear();
        cw.CWRepeat = 0;
    });
    // The count must be in place before the method is selected below: choosing Loop with a count
    // of 0 starts a calibration, while a saved count is used as it is. A missing setting reads as
    // "0".
    if (const std::optional<double> loops = ParseNumber(GetSetting(QStringLiteral("UserCWLoopOffset"), "0")))
        LoopsPer60ms = *loops;
    txtLoop->SetText(NumberText(LoopsPer60ms));
    const QString method = GetSetting(QStringLiteral("UserCWSelection"), QStringLiteral("Timer"));
    // A stored method that matches none of the three names selects nothing, and Lay's Timer button
    // stays checked.
    if (method == u"Timer") SelectOption(optTimer);
    else if (method == u"Sleep") SelectOption(OptSleep);
    else if (method == u"Loop") SelectOption(optLoop);
}

// Stops the repeat timer before closing the port, so that no repeat starts on a closed port.
// Hiding the window does not come through here, so a repeat goes on while it is out of sight.
void CWFrm::Form_Unload(int&) {
    tmrRepeat->SetEnabled(false);
    Comm->SetPortOpen(false);
}

// The close box hides the window as Done does, without saving: its boxes are
// the keyer's live settings and must outlive the window being out of sight.
void CWFrm::closeEvent(QCloseEvent* event) {
    // Once the window is unloaded the base class must handle the close; ignoring the event then
    // would keep the window from closing.
    if (IsUnloaded()) return DesignForm::closeEvent(event);
    event->ignore();
    hide();
}

// Takes the numbers that MessageBoxOfKey returns. Its 0 for other keys ends in the default, as do
// 10, 11 and 14, whose boxes hold port, speed and address, so callers must expect nullptr.
VbTextBox* CWFrm::MessageBox(int box) const {
    switch (box) {
    case 1: return Text1;
    case 2: return Text2;
    case 3: return Text3;
    case 4: return Text4;
    case 5: return Text5;
    case 6: return Text6;
    case 7: return Text7;
    case 8: return Text8;
    case 9: return Text9;
    case 12: return Text12;
    case 13: return Text13;
    default: return nullptr;
    }
}

// Does in code what a click does: checks the button, then runs the handler that setChecked alone
// would not start.
void CWFrm::SelectOption(QRadioButton* option) {
    option->setChecked(true);
    OptionClick(option);
}

// Serves two independent groups of buttons. The five keying options set the keying mode in the
// shared state and leave the timing alone; any other button is a timing option, which sets timing_
// and leaves the keying mode alone.
void CWFrm::OptionClick(QRadioButton* option) {
    CWKeyerState& cw = State().CW;
    if (option == Option1) cw.CWKeyingMode = 1;
    else if (option == Option2) cw.CWKeyingMode = 2;
    else if (option == Option3) cw.CWKeyingMode = 3;
    else if (option == Option4) cw.CWKeyingMode = 0;
    else if (option == Option5) {
        cw.CWKeyingMode = 5;
        cmdConfWinkey->show();
        frmWinKey();  // loaded, not shown: it restores its own settings
    } else {
        const bool loop = option == optLoop;
        timing_ = loop ? MorseTiming::Loop : option == OptSleep ? MorseTiming::Sleep : MorseTiming::Timer;
        for (QWidget* w : std::initializer_list<QWidget*>{txtLoop, lblLoop, cmdLoopFaster, cmdLoopSlower})
            w->setEnabled(loop);
        // From here on the method is Loop, which cannot time anything without a count.
        if (!loop) return;
        // Lets waiting events run first, so the window can show the new choice before the
        // measurement takes the thread. Handlers may run inside this call, which is why the count
        // is tested after it.
        QCoreApplication::processEvents();
        if (LoopsPer60ms == 0) CalibrateLoop();
        txtLoop->SetText(NumberText(LoopsPer60ms));
    }
}

// Measures how many loops pass in 60 ms, once: a count that is already set, whether saved, typed
// or measured, is kept. To measure again, LoopsPer60ms has to be 0 first.
void CWFrm::CalibrateLoop() {
    if (LoopsPer60ms != 0) return;
    const std::optional<double> loops = MeasureLoopsPer60ms(CWKeyClock());
    // A count too fast to time is left at its own length, as counted.
    LoopsPer60ms = loops ? *loops : 5'000'000;
    // The fallback count is not shown here, but OptionClick writes the count into the box after
    // this call in either case.
    if (loops) txtLoop->SetText(NumberText(LoopsPer60ms));
}

// A smaller count makes shorter units and so faster Morse, since LoopLimit is proportional to it.
// 0.9 takes 1000 to 900. A text that is not a number is left as it is.
void CWFrm::ScaleLoop(double factor) {
    if (const std::optional<double> loops = ParseNumber(txtLoop->Text()))
        txtLoop->SetText(NumberText(RoundHalfEven(*loops * factor)));
    Command1->setFocus();
}

// Adds delta without checking the range, because txtSpace's Change handler clamps the result. From
// a text that is not a number the step goes to "0", not to delta.
void CWFrm::StepWordSpace(int delta) {
    const std::optional<double> units = ParseNumber(txtSpace->Text());
    txtSpace->SetText(units ? NumberText(*units + delta) : QStringLiteral("0"));
}

// Fills the window from a settings file that may hold fewer items than expected. itemsApplied
// counts the items from the start of the file order, and boxes beyond it keep their text: with 11,
// the nine messages, the port and the speed are set and the rest stays.
void CWFrm::ApplySettings(const CWSettingsRead& read) {
    const CWSettings& s = read.settings;
    const int n = read.itemsApplied;
    // File order, not key order: port and speed stand between the F9 and F10 messages. Both arrays
    // must list the items in the same order, since they are paired by index.
    VbTextBox* fileOrder[] = {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9,
                              Text10, Text11, Text12, Text13, txtSpace};
    const QString values[] = {s.messages[0], s.messages[1], s.messages[2], s.messages[3], s.messages[4],
                              s.messages[5], s.messages[6], s.messages[7], s.messages[8], s.port,
                              s.speed, s.messageF10, s.messageF11, s.wordSpace};
    for (int i = 0; i < 14 && i < n; ++i) fileOrder[i]->SetText(values[i]);
    CWKeyerState& cw = State().CW;
    if (n >= 15) cw.CWKeyingMode = uint8_t(s.keyingMode);
    if (n >= 16) Text14->SetText(s.parallelAddress);
    if (n >= 17) Check1->setChecked(s.display);
    if (n >= 18) {
        txtCWLoop->SetText(s.repeat);
        // Setting the text does not run the box's LostFocus, which otherwise sets the interval, so
        // it is set here.
        tmrRepeat->SetInterval(read.repeatIntervalMs);
    }
    // The option shown always matches the keying mode (its click runs too).
    switch (cw.CWKeyingMode) {
    case 1: SelectOption(Option1); break;
    case 2: SelectOption(Option2); break;
    case 3: SelectOption(Option3); break;
    case 5: SelectOption(Option5); break;
    default: SelectOption(Option4); break;
    }
}

// Writes the settings file first and the per-user settings after it. If the file cannot be
// written, the user is told and false is returned before the per-user settings are touched.
bool CWFrm::SaveSettings() {
    CWSettings s;
    VbTextBox* messages[] = {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9};
    for (int i = 0; i < 9; ++i) s.messages[i] = messages[i]->Text();
    s.port = Text10->Text();
    s.speed = Text11->Text();
    s.messageF10 = Text12->Text();
    s.messageF11 = Text13->Text();
    s.wordSpace = txtSpace->Text();
    // Taken from the shared state, which OptionClick keeps in step with the buttons, rather than
    // from the buttons themselves.
    s.keyingMode = State().CW.CWKeyingMode;
    s.parallelAddress = Text14->Text();
    s.display = Check1->isChecked();
    s.repeat = txtCWLoop->Text();
    const QString path = JoinPath(State().Folders.StartDir, QString::fromLatin1(kCWSettingsFileName));
    QString error;
    if (!ReplaceFileAtomic(path, WriteCWSettings(s), &error)) {
        MsgBox(QStringLiteral("The CW settings could not be saved to %1: %2\nThe file keeps the "
                              "settings it had.").arg(path, error),
               QString::fromLatin1(kDoneFailureTitle), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    // The three names must stay the ones Form_Load compares with, or the choice is lost at the
    // next load.
    const QString method = timing_ == MorseTiming::Loop    ? QStringLiteral("Loop")
                           : timing_ == MorseTiming::Sleep ? QStringLiteral("Sleep")
                                                           : QStringLiteral("Timer");
    SaveSetting(QStringLiteral("UserCWSelection"), method);
    // A count of 0 is saved too; after the next load, choosing Loop then starts a calibration.
    SaveSetting(QStringLiteral("UserCWLoopOffset"), NumberText(LoopsPer60ms));
    return true;
}

// The window is hidden even when saving failed, and its boxes stay in use. The message list
// appears only after a successful save and with a keying mode other than None.
void CWFrm::Command1_Click() {
    const bool saved = SaveSettings();
    hide();
    if (saved && State().CW.CWKeyingMode != 0) {
        class frmCWStrings& list = frmCWStrings();
        list.showMinimized();
    }
    class Form1& main = Form1();
    // Comes last, so that the main window and not the list just shown ends up with the keyboard
    // focus.
    main.activateWindow();
    main.setFocus();
}

// Sends the F9 message through FKeyCW, the same call a function key code is meant for: 120 is F9,
// which MessageBoxOfKey turns into box 9.
void CWFrm::Command4_Click() {
    Label23->show();
    // Without this the label would not be painted before the sending starts.
    QCoreApplication::processEvents();
    int f9 = 120;
    FKeyCW(f9);
    Label23->hide();
    // The window may have been hidden while the message was being sent; it takes the focus only if
    // it is still showing.
    if (isVisible()) Text1->setFocus();
}

// Returns once the practice window has closed. The buffer is emptied after that, so practice text
// left unsent does not go out with the next message.
void CWFrm::Command7_Click() {
    ShowModalOverAndUnload(*this, frmCodePractice, frmCodePracticeIfLoaded);
    State().CW.CWBuffer.clear();
}

// Shows the same window that OptionClick loads when WinKey is chosen, so the settings restored
// there are the ones edited here.
void CWFrm::cmdConfWinkey_Click() {
    frmWinKey().ShowModal();
    Command1->setFocus();
}

// The functions share the class's name and hide it, so the type has to be written "class CWFrm"
// wherever the function is in scope.
class CWFrm& CWFrm() { return Slot()(); }
class CWFrm* CWFrmIfLoaded() { return Slot().IfLoaded(); }
