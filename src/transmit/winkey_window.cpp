/*
 * Runs the keyer chip's setup window and feeds it the text waiting in CWBuffer. The boxes hold the
 * speed, weight, lead-in, tail and ratio, while the port, pin configuration, mode and open flag
 * live in State().WinKey, shared with the rest of the program. Opening the chip sends all settings
 * before WinKeyOpen becomes nonzero; WKTransmit then hands over characters until the buffer is
 * empty or the chip is gone. A loss reported by the driver comes back through ChipLost, which
 * resets the flag that the pump and the option buttons test.
 */
#include "transmit/winkey_window.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <chrono>
#include <initializer_list>
#include <thread>

#include "log/save_report.h"
#include "model/state.h"
#include "platform/devices/serial_port.h"
#include "platform/devices/winkey_calls.h"
#include "platform/devices/winkey_driver.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/widgets/form_resize.h"
#include "platform/widgets/vb_textbox.h"
#include "transmit/cw_keyer_window.h"
#include "transmit/winkey_rules.h"
#include "transmit/winkey_settings_file.h"

namespace {

// The word "class" is needed because the accessor function frmWinKey() has the same name and hides
// the type.
LazyForm<class frmWinKey>& Slot() {
    static LazyForm<class frmWinKey> slot;
    return slot;
}

constexpr char kErrorTitle[] = "Error!";
constexpr char kSettingsReadTitle[] = "Error Reading WinKey Settings";
constexpr char kSettingsSaveTitle[] = "Error Saving WinKey Settings";
// Serves both as the gap between characters and as the pause between status reads while the chip
// is full.
constexpr auto kPumpStep = std::chrono::milliseconds(10);

struct OptionCode {
    QRadioButton* button;
    int code;
};

// Selects the button of `code`; a code with no button leaves none selected.
void SelectCode(std::initializer_list<OptionCode> options, int code) {
    // Checking a button unchecks the others in its frame through Qt's auto-exclusive grouping, so
    // the search can stop at the first match.
    for (const OptionCode& o : options) {
        if (o.code == code) {
            o.button->setChecked(true);
            return;
        }
    }
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so the grouping is
    // lifted for each button while it is cleared and then restored.
    for (const OptionCode& o : options) {
        o.button->setAutoExclusive(false);
        o.button->setChecked(false);
        o.button->setAutoExclusive(true);
    }
}

// Speed, weight, ratio: the box's check, and its value to the chip when it passes.
void CheckBox(VbTextBox* box, int low, int high, const char* replacement, int32_t (*send)(uint8_t)) {
    // The corrected text and the value to send are separate results: in the weight box "abc"
    // becomes "50" and sends nothing, "120" stays and sends nothing, and "60" stays and sends 60.
    const SettingCheck check = CheckSettingBox(box->Text(), low, high, QString::fromLatin1(replacement));
    if (check.text != box->Text()) box->SetText(check.text);
    if (check.send) send(*check.send);
}

QString SettingsPath() { return JoinPath(State().Folders.DataDir, QLatin1String(kWinKeySettingsFileName)); }

// The window whose handler the calls run when the chip is lost; a window
// going away takes only its own.
const class frmWinKey* gLostHandlerOwner = nullptr;

}  // namespace

class frmWinKey& frmWinKey() { return Slot()(); }
class frmWinKey* frmWinKeyIfLoaded() { return Slot().IfLoaded(); }

// Builds the controls first and connects their handlers last. Nothing is read from the settings
// file or sent to the chip here; Form_Load does the reading.
frmWinKey::frmWinKey()
    : DesignForm(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmWinKey"));
    setWindowTitle(QStringLiteral(" WinKey Setup"));
    SetDesignSize(6690, 6450);

    Frame1 = AddFrame(QStringLiteral("Frame1"), {120, 120, 2895, 1695},
                      {.caption = QStringLiteral("Pin 5 Configuration")});
    const auto option = [this](const char* name, const char* caption, double top, QGroupBox* frame) {
        return AddOptionButton(QString::fromLatin1(name), {240, top, 2535, 255},
                               {.caption = QString::fromLatin1(caption), .frame = frame});
    };
    optPTT = option("optPTT", "PTT", 300, Frame1);
    optTone = option("optTone", "Tone", 640, Frame1);
    optKey5Off3Out = option("optKey5Off3Out", "P5 Off, P3 Key Out", 980, Frame1);
    optKey5Out3Off = option("optKey5Out3Off", "P5 Key Out, P3 Off", 1320, Frame1);
    Frame2 = AddFrame(QStringLiteral("Frame2"), {3240, 120, 2895, 1695}, {.caption = QStringLiteral("Keyer Mode")});
    optIambicB = option("optIambicB", "Iambic B", 300, Frame2);
    optIambicA = option("optIambicA", "Iambic A", 640, Frame2);
    optUltimatic = option("optUltimatic", "Ultimatic", 980, Frame2);
    optBug = option("optBug", "Bug Keyer", 1320, Frame2);
    // Checked before the toggled handlers are connected, so these starting choices do not write to
    // the shared state.
    optTone->setChecked(true);
    optIambicB->setChecked(true);

    AddLabel(QStringLiteral("Label1"), {120, 1980, 1335, 255}, {.caption = QStringLiteral("Settings:")});
    // Numbering goes on after Label1. A row takes one number for its caption and another for its
    // help text, if it has one: the port row uses Label2, the WPM row Label3 and Label4, and the
    // status caption ends up as Label13. Adding a row or a help text shifts the names after it.
    int labelNumber = 2;
    const auto row = [&](const char* name, const char* caption, const char* text, const char* help, double top) {
        AddLabel(QStringLiteral("Label%1").arg(labelNumber++), {240, top, 1095, 255},
                 {.caption = QString::fromLatin1(caption)});
        // The box is 30 units taller than its caption, so starting 15 higher centres the two on
        // each other.
        VbTextBox* box = AddTextBox(QString::fromLatin1(name), {1440, top - 15, 615, 285},
                                    {.caption = QString::fromLatin1(text)});
        if (help)
            AddLabel(QStringLiteral("Label%1").arg(labelNumber++), {2160, top, 4455, 255},
                     {.caption = QString::fromLatin1(help)});
        return box;
    };
    txtWKComPort = row("txtWKComPort", "Com Port:", "5", nullptr, 2340);
    txtWKWPM = row("txtWKWPM", "WPM:", "18", "Up / down arrows from main form change speeds.", 2740);
    txtWeight = row("txtWeight", "Weight:", "50", "Proportional amount added or subtracted (50 is standard).", 3140);
    txtLeadIn = row("txtLeadIn", "Lead In:", "0", "Lead in time for transmitter (10 ms increments).", 3540);
    txtTail = row("txtTail", "Tail:", "0", "Tail time after keying has stopped (10 ms increments).", 3940);
    txtRatio = row("txtRatio", "Ratio:", "50", "Ratio of dits to dahs (Range: 33 - 66).", 4340);

    AddLabel(QStringLiteral("Label%1").arg(labelNumber++), {240, 4860, 1575, 255},
             {.caption = QStringLiteral("WinKey Status:")});
    lblOpenStatus = AddLabel(QStringLiteral("lblOpenStatus"), {1920, 4860, 2415, 255},
                             {.caption = QStringLiteral("Closed")});
    AddLabel(QStringLiteral("Label%1").arg(labelNumber++), {240, 5220, 1575, 255},
             {.caption = QStringLiteral("WinKey Version:")});
    lblVersion = AddLabel(QStringLiteral("lblVersion"), {1920, 5220, 2415, 255},
                          {.caption = QStringLiteral("Version #")});

    const auto button = [this](const char* name, const char* caption, double left) {
        return AddButton(QString::fromLatin1(name), {left, 5700, 1095, 375}, {.caption = QString::fromLatin1(caption)});
    };
    cmdOpenWinkey = button("cmdOpenWinkey", "Open", 240);
    cmdCloseWinkey = button("cmdCloseWinkey", "Close", 1500);
    Command3 = button("Command3", "Test", 2760);
    cmdStop = button("cmdStop", "Stop", 4020);
    cmdDone = button("cmdDone", "&Done", 5280);

    WinKeyState& wk = State().WinKey;
    // The button that is switched off emits toggled as well; acting on "on" alone stores the new
    // code once per change. The handlers keep a reference to the shared WinKey state, which
    // therefore has to outlive the window.
    for (const OptionCode& o : {OptionCode{optPTT, 5}, {optTone, 6}, {optKey5Off3Out, 4}, {optKey5Out3Off, 8}})
        connect(o.button, &QRadioButton::toggled, this, [this, &wk, code = o.code](bool on) {
            if (on) OptionChosen(wk.WinKeyPinConfig, code);
        });
    for (const OptionCode& o : {OptionCode{optIambicB, 0}, {optIambicA, 16}, {optUltimatic, 32}, {optBug, 48}})
        connect(o.button, &QRadioButton::toggled, this, [this, &wk, code = o.code](bool on) {
            if (on) OptionChosen(wk.WinKeyMode, code);
        });
    for (VbTextBox* box : {txtWKComPort, txtWKWPM, txtWeight, txtLeadIn, txtTail, txtRatio})
        box->KeyPress = [](int& keyAscii) { keyAscii = DigitsOnly(keyAscii); };
    txtWKComPort->LostFocus = [this] { txtWKComPort_LostFocus(); };
    txtWKWPM->LostFocus = [this] { txtWKWPM_LostFocus(); };
    txtWeight->LostFocus = [this] { txtWeight_LostFocus(); };
    txtLeadIn->LostFocus = [this] { txtLeadIn_LostFocus(); };
    txtTail->LostFocus = [this] { txtTail_LostFocus(); };
    txtRatio->LostFocus = [this] { txtRatio_LostFocus(); };
    connect(cmdOpenWinkey, &QPushButton::clicked, this, [this] { cmdOpenWinkey_Click(); });
    connect(cmdCloseWinkey, &QPushButton::clicked, this, [this] { cmdCloseWinkey_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
}

// Covers a window destroyed without an unload. After Form_Unload the owner is already cleared and
// the call does nothing.
frmWinKey::~frmWinKey() { DropLostHandler(); }

void frmWinKey::DropLostHandler() {
    // If another window has installed its handler since, that one must stay in place, so only the
    // recorded owner clears it.
    if (gLostHandlerOwner != this) return;
    SetWinKeyLostHandler(nullptr);
    gLostHandlerOwner = nullptr;
}

// ---- load and unload

void frmWinKey::Form_Load() {
    ResizeFormTo(*this, float(Screen().ScreenWidth()), float(Screen().ScreenHeight()), 9600, 7200, 0, 1.0f,
                 QStringLiteral("Arial"));
    // The handler captures this window, so it must be removed before the window dies; recording
    // the owner is what lets DropLostHandler do that.
    SetWinKeyLostHandler([this] { ChipLost(); });
    gLostHandlerOwner = this;
    WinKeyState& wk = State().WinKey;
    // Set before the file is read, so a missing or short file leaves Tone (6) and Iambic B (0)
    // selected.
    wk.WinKeyPinConfig = 6;
    wk.WinKeyMode = 0;
    LoadSettingsFile();
    // Comes after the file is read on purpose of order: the CW keyer's current speed replaces the
    // speed stored in the file.
    txtWKWPM->SetText(CWFrm().Text11->Text());
    // Taken from the state, so the port box shows the port that Open will use even when no file
    // was read.
    txtWKComPort->SetText(QString::number(wk.WinKeyPort));
    SelectOptions();
}

void frmWinKey::LoadSettingsFile() {
    const QString path = SettingsPath();
    // No file is a normal start and passes silently; a file that exists but cannot be read is
    // reported.
    if (!QFileInfo::exists(path)) return;
    QByteArray bytes;
    QString reason;
    if (!ReadFileBytes(path, &bytes, &reason)) {
        MsgBox(FileProblemText(path, reason), QLatin1String(kSettingsReadTitle));
        return;
    }
    const WinKeySettingsRead read = ReadWinKeySettings(bytes);
    const WinKeySettings& s = read.settings;
    WinKeyState& wk = State().WinKey;
    // Each value is taken over only if the count shows it was read, so the defaults in the result
    // never overwrite what is already in the boxes or the state.
    const int n = read.itemsRead;
    if (n >= 1) wk.WinKeyPort = s.port;
    const std::pair<VbTextBox*, const QString*> boxes[] = {
        {txtWKWPM, &s.speed}, {txtWeight, &s.weight}, {txtLeadIn, &s.leadIn}, {txtTail, &s.tail}, {txtRatio, &s.ratio}};
    // boxes[i] is item i + 2 of the file, since the port is item 1. With n = 4 the speed, weight
    // and lead-in are set, and the tail and ratio stay as they were.
    for (int i = 0; i < 5 && i + 2 <= n; ++i) boxes[i].first->SetText(*boxes[i].second);
    if (n >= 7) wk.WinKeyPinConfig = s.pinConfig;
    if (n >= 8) wk.WinKeyMode = s.mode;
    // The values read stay and the load goes on, so the port box shows the port in use.
    if (read.damaged)
        MsgBox(FileProblemText(path, QStringLiteral("Line %1 cannot be read; the WinKey settings from there on "
                                                    "keep their defaults.")
                                         .arg(n + 1)),
               QLatin1String(kSettingsReadTitle));
}

void frmWinKey::SelectOptions() {
    const WinKeyState& wk = State().WinKey;
    // A button that becomes checked here runs OptionChosen, which stores the same code again. A
    // code without a button, such as 7, checks nothing, so it stays in the state and Done saves it
    // unchanged.
    SelectCode({{optPTT, 5}, {optTone, 6}, {optKey5Off3Out, 4}, {optKey5Out3Off, 8}}, wk.WinKeyPinConfig);
    SelectCode({{optIambicB, 0}, {optIambicA, 16}, {optUltimatic, 32}, {optBug, 48}}, wk.WinKeyMode);
}

void frmWinKey::Form_Unload(int&) {
    // The handler is dropped last, so a loss reported during the close would still reach a live
    // window.
    wk_close();
    State().WinKey.WinKeyOpen = 0;
    DropLostHandler();
}

// ---- open, close and the settings

void frmWinKey::cmdOpenWinkey_Click() {
    // A COM port has one user at a time.
    CloseSerialPortOf(SerialUser::VoiceKeyer);
    CloseSerialPortOf(SerialUser::CwKeyer);
    ProgramState& s = State();
    WinKeyState& wk = s.WinKey;
    // Stays 0 unless the open reports a version, and 0 is what the code below treats as a failed
    // open.
    uint8_t version = 0;
    const int32_t code = wk_open(version, static_cast<uint8_t>(wk.WinKeyPort));
    if (code != WkAlreadyOpen && version == 0)
        MsgBox(OpenFailedText(wk.WinKeyPort), QLatin1String(kOpenFailedTitle));
    if (const std::optional<QString> text = OpenStatusText(code)) lblOpenStatus->setText(*text);
    if (code != WkAlreadyOpen) {
        // The chip keys at the CW keyer's speed from its first character on.
        const QString cwSpeed = CWFrm().Text11->Text();
        // The chip's speed box follows the CW keyer only while the chip is the keying interface
        // and the speed is above 4 and below 100; otherwise the box's own speed is sent.
        if (s.CW.CWKeyingMode == 5 && IsChipSpeed(cwSpeed)) txtWKWPM->SetText(cwSpeed);
        // WinKeyOpen is still 0 while the settings go out, so it cannot show a loss in that time.
        // Comparing the counter before and after does; without it a chip lost here would be marked
        // open below.
        const int lostBefore = lost_;
        ApplyWinKeySettings();
        if (version > 0) {
            if (lost_ != lostBefore) {
                MsgBox(QStringLiteral("The WinKey on com port %1 stopped taking commands while its settings were "
                                      "sent.").arg(wk.WinKeyPort),
                       QLatin1String(kErrorTitle));
                FocusDone();
                return;
            }
            // The version doubles as the open flag, so it is stored only after the settings have
            // gone through.
            wk.WinKeyOpen = version;
            lblVersion->setText(QStringLiteral("Version # %1").arg(version));
        }
    }
    FocusDone();
}

void frmWinKey::cmdCloseWinkey_Click() {
    wk_close();
    lblOpenStatus->setText(QStringLiteral("Closed"));
    lblVersion->setText(QStringLiteral("Version #"));
    State().WinKey.WinKeyOpen = 0;
    FocusDone();
}

// Calls the focus handlers directly, so the boxes are checked and corrected exactly as when the
// operator leaves them. The tail has no call of its own because the lead-in handler sends both as
// a pair.
void frmWinKey::ApplyWinKeySettings() {
    txtWKWPM_LostFocus();
    txtWeight_LostFocus();
    txtLeadIn_LostFocus();
    txtRatio_LostFocus();
    const WinKeyState& wk = State().WinKey;
    wk_pincfg(static_cast<uint8_t>(wk.WinKeyPinConfig));
    wk_setmode(static_cast<uint8_t>(wk.WinKeyMode));
}

void frmWinKey::txtWKComPort_LostFocus() {
    const PortCheck check = CheckPortBox(txtWKComPort->Text());
    if (check.text != txtWKComPort->Text()) txtWKComPort->SetText(check.text);
    // Changes the state alone; an open chip stays on its port, and the new number counts from the
    // next open.
    State().WinKey.WinKeyPort = check.port;
}

void frmWinKey::txtWKWPM_LostFocus() { CheckBox(txtWKWPM, 0, 99, "18", wk_wpm); }
void frmWinKey::txtWeight_LostFocus() { CheckBox(txtWeight, 0, 99, "50", wk_weight); }
void frmWinKey::txtRatio_LostFocus() { CheckBox(txtRatio, 32, 67, "50", wk_ditdah_ratio); }
void frmWinKey::txtLeadIn_LostFocus() { LeadTailLostFocus(txtLeadIn); }
void frmWinKey::txtTail_LostFocus() { LeadTailLostFocus(txtTail); }

// The chip takes both times in one command, so one bad box holds back the other. With lead-in "5"
// and tail "300", leaving the tail box turns the tail into "0" and sends nothing at that moment.
void frmWinKey::LeadTailLostFocus(VbTextBox* left) {
    if (const auto pair = CheckLeadTail(txtLeadIn->Text(), txtTail->Text()))
        wk_ptt_leadtail(pair->first, pair->second);
    else
        left->SetText(QStringLiteral("0"));
}

void frmWinKey::OptionChosen(int& field, int code) {
    // Stored first, because ApplyWinKeySettings reads the code back from the state.
    field = code;
    if (State().WinKey.WinKeyOpen != 0) ApplyWinKeySettings();
}

// Runs inside a driver call, so it only records the loss and updates the labels. The callers find
// out afterwards: Open by the counter, the pump by WinKeyOpen being 0.
void frmWinKey::ChipLost() {
    ++lost_;
    State().WinKey.WinKeyOpen = 0;
    lblOpenStatus->setText(*OpenStatusText(WkNotOpen));
    lblVersion->setText(QStringLiteral("Version #"));
}

// ---- sending

void frmWinKey::WKTransmit() {
    ProgramState& s = State();
    WinKeyState& wk = s.WinKey;
    // A reference to the shared buffer, not a copy: text appended or cleared by event handlers
    // during the wait takes effect in this loop.
    QString& buffer = s.CW.CWBuffer;
    if (wk.WinKeyOpen == 0) cmdOpenWinkey_Click();
    // Still closed means the open failed. The text is dropped, since a buffer left filled would
    // make Command3_Click believe a pump is already running and never start one.
    if (wk.WinKeyOpen == 0) {
        buffer.clear();
        return;
    }
    // Characters go 10 ms apart, paced to absolute times so the system's
    // late wake-ups do not add up over a message.
    auto next = std::chrono::steady_clock::now();
    while (!buffer.isEmpty()) {
        wk.WinKeyStatus = wk_getstatus();
        // The chip takes no more for now: events run between the reads, so
        // Stop, Esc and the other keys work; an emptied buffer or a chip that
        // closed (or failed) ends the wait.
        while (wk.WinKeyStatus > 4 && !buffer.isEmpty() && wk.WinKeyOpen != 0) {
            std::this_thread::sleep_for(kPumpStep);
            // Handlers run inside this call and may stop, close or extend the sending, so the
            // buffer and WinKeyOpen must be tested again after it. A Test click while text is
            // waiting just appends to the buffer.
            QCoreApplication::processEvents();
            wk.WinKeyStatus = wk_getstatus();
        }
        if (buffer.isEmpty()) return;
        if (wk.WinKeyOpen == 0) {
            buffer.clear();
            return;
        }
        // A character beyond one byte is keyed by no keyer; the driver leaves
        // out every other one it does not key.
        const char16_t c = buffer.front().unicode();
        if (c > 0 && c <= 0xFF) wk_char(static_cast<uint8_t>(c));
        // Removed whether it was sent or not; a skipped character left at the front would keep the
        // loop from ending.
        buffer.remove(0, 1);
        // With a start at 0 ms the first slot is 10 ms; waking at 11 ms still gives 20 ms as the
        // next slot, a wait of 9. If it is already 35 ms when the slot would be 30, the next
        // becomes 45.
        next += kPumpStep;
        // Behind by a whole step (a wait on the chip, a stall): no burst to catch up.
        if (const auto now = std::chrono::steady_clock::now(); next <= now) next = now + kPumpStep;
        std::this_thread::sleep_until(next);
    }
}

void frmWinKey::Command3_Click() {
    QString& buffer = State().CW.CWBuffer;
    // Noted before the text is added: a filled buffer means a pump is already at work and will
    // reach the new text, so a second one must not start inside it.
    const bool wasEmpty = buffer.isEmpty();
    buffer += QStringLiteral("VVV TEST DE ") + State().Own.OwnCall;
    if (wasEmpty) WKTransmit();
    FocusDone();
}

void frmWinKey::cmdStop_Click() {
    // Empties both stores: the characters the chip already holds, and those still waiting here.
    // Clearing the second also ends a pump that is waiting on the chip.
    wk_clearbuf();
    State().CW.CWBuffer.clear();
    FocusDone();
}

void frmWinKey::cmdDone_Click() {
    const WinKeyState& wk = State().WinKey;
    WinKeySettings settings;
    // The port and the two option codes come from the state, the other values from the boxes as
    // typed, including a text the checks would not send.
    settings.port = wk.WinKeyPort;
    settings.speed = txtWKWPM->Text();
    settings.weight = txtWeight->Text();
    settings.leadIn = txtLeadIn->Text();
    settings.tail = txtTail->Text();
    settings.ratio = txtRatio->Text();
    settings.pinConfig = wk.WinKeyPinConfig;
    settings.mode = wk.WinKeyMode;
    const QString path = SettingsPath();
    QString reason;
    // Replaced whole or not at all; a failure is told once and the old file stays.
    ReportFileResult(ReplaceFileAtomic(path, WriteWinKeySettings(settings), &reason), path, reason,
                     QLatin1String(kSettingsSaveTitle));
    // Hidden even when the save failed. The window stays loaded and the chip open, so sending goes
    // on with the current settings.
    hide();
}

void frmWinKey::FocusDone() {
    // The chip can be opened by WKTransmit while the window is hidden, and then there is no focus
    // to move.
    if (isVisible()) cmdDone->setFocus();
}
