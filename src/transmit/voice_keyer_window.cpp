/*
 * Plays the wave files of F1 to F9 with the transmitter keyed, and keeps the settings for it.
 * FKeyPhone closes the last message, keys through ptt_ and starts the new one. Timer1 then polls
 * the player; once it has stopped, the keying is released and, while the shared VoiceRepeat flag
 * is 1, tmrRepeat is armed to send F1 again. Opening the serial port here first makes the Winkey
 * and the CW keyer give up theirs.
 */
#include "transmit/voice_keyer_window.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "log/save_report.h"
#include "model/state.h"
#include "platform/blanks.h"
#include "platform/devices/push_to_talk.h"
#include "platform/devices/serial_port.h"
#include "platform/devices/wave_player.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/vbnum.h"
#include "platform/vbtimer.h"
#include "platform/widgets/vb_textbox.h"
#include "platform/widgets/work_area_fit.h"
#include "transmit/cw_keyer_rules.h"
#include "transmit/repeat_seconds_rules.h"
#include "transmit/winkey_window.h"

namespace {

// The static is built at the first call, so it is ready whichever of the two accessors at the end
// of the file runs first, and both work on the same slot.
LazyForm<class PhoneFrm>& Slot() {
    static LazyForm<class PhoneFrm> slot;
    return slot;
}

constexpr int kF1 = 112;
// How often Timer1 looks whether the player has stopped; the transmitter can stay keyed about this
// long after the sound ends.
constexpr int kPollMs = 40;
constexpr char kInvalidPortTitle[] = "Invalid port.";
constexpr char kInvalidPortText[] =
    "The port you have selected for Phone keying is invalid.  Please select another or enter 0 for none.";
constexpr char kSaveErrorTitle[] = "Error Saving Voice Keyer Settings";
// Each filter text shows without its patterns, so the dialog offers "(*.wav)"
// and lists the files of either spelling.
constexpr char kWaveFilter[] = "(*.wav) (*.wav *.WAV)";

const DesignFont kHeadingFont{QStringLiteral("MS Sans Serif"), 8.25, true};

constexpr char kSetupRecording[] =
    "Record each message with your computer's sound recorder and save it as a wave (.wav) file, "
    "one file for each message you want on a function key.";
constexpr char kSetupQuality[] =
    "Choose the microphone as the recording input and a modest quality, such as 11 kHz, 16 bit, "
    "mono: it is plenty for speech and keeps the files small.";
constexpr char kSetupConnection[] =
    "Connect your sound card's line output to your transceiver's audio input (microphone or "
    "accessory jack).  Start at the lowest output level and turn it up until the transmitter is "
    "driven properly.";
constexpr char kMenuPath[] = "From the main form click Settings, Transmit, Select Mode, Phone.";
constexpr char kUsageNote[] =
    "Each wave file corresponds to a function key.  Select the wave file you would like to associate "
    "with the function key. From the main logging page, key your transmitter and press the "
    "appropriate function key each time you wish to play a wave file.";
constexpr char kKeyingNote[] =
    "When playing the wave file, you can key your transmitter manually, use VOX, or an interface "
    "connected to your PC's serial or parallel (printer) port.  To use the serial port, please enter "
    "the valid comm setting (or 0 for none) and select whether you want to use the RTS or DTR line to "
    "key your radio.";
constexpr char kCaution[] = "Caution, RF feedback can damage your PC!";

}  // namespace

PhoneFrm::PhoneFrm() {
    setObjectName(QStringLiteral("PhoneFrm"));
    setWindowTitle(QStringLiteral("Phone Wave Selections"));
    SetDesignClientSize(9375, 6540);
    // Has to come before the wiring below, which uses the boxes and buttons created here.
    BuildLayout();

    for (int i = 1; i <= 9; ++i) {
        Text[i]->RefuseCharacters(QStringLiteral("\""));  // typed or pasted: the file cannot hold one
        // Browse buttons are numbered one above their box: box 1 belongs to Command[2], box 9 to
        // Command[10].
        connect(Command[i + 1], &QPushButton::clicked, this, [this, i] { Browse_Click(i); });
    }
    Text10->GotFocus = [this] { Text10_GotFocus(); };
    Text10->LostFocus = [this] { Text10_LostFocus(); };
    Text11->KeyPress = [](int& k) { AddressKeyPress(k); };
    txtPHLoop->KeyPress = [](int& k) { RepeatSecondsKeyPress(k); };
    txtPHLoop->LostFocus = [this] { txtPHLoop_LostFocus(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });

    Timer1 = new VbTimer(this);
    Timer1->SetInterval(kPollMs);
    Timer1->onTimer = [this] { Timer1_Timer(); };
    AddNonVisual(QStringLiteral("Timer1"), Timer1);
    // Gets no interval here; that comes from ApplySettings or from leaving the repeat box.
    tmrRepeat = new VbTimer(this);
    tmrRepeat->onTimer = [this] { tmrRepeat_Timer(); };
    AddNonVisual(QStringLiteral("tmrRepeat"), tmrRepeat);
    MMControl1 = new WavePlayer(this);
    AddNonVisual(QStringLiteral("MMControl1"), MMControl1);
    CommPhone = new SerialPort(SerialUser::VoiceKeyer, this);
    AddNonVisual(QStringLiteral("CommPhone"), CommPhone);
    AddNonVisual(QStringLiteral("cdbFile"));
    ptt_ = std::make_unique<PushToTalk>();
}

// Released before the port its serial lines belong to goes.
PhoneFrm::~PhoneFrm() { ptt_.reset(); }

void PhoneFrm::BuildLayout() {
    const auto label = [this](const QString& name, const QString& caption, TwipRect r,
                              const DesignFont& font = DesignFont()) {
        AddLabel(name, r, {.caption = caption, .font = font});
    };
    const auto text = [](const char* caption) { return QString::fromLatin1(caption); };
    // Three columns of keys: F1 to F3, F4 to F6, F7 to F9.
    for (int key = 1; key <= 9; ++key) {
        // The quotient picks the column and the remainder the row: key 5 gives column 1 and row 1,
        // so left is 3210 and top is 660.
        const double left = 120 + 3090 * ((key - 1) / 3);
        const double top = 240 + 420 * ((key - 1) % 3);
        label(QStringLiteral("lblF%1").arg(key), QStringLiteral("F%1").arg(key), {left, top + 30, 300, 255});
        Text[key] = AddTextBox(QStringLiteral("Text%1").arg(key), {left + 330, top, 1965, 285});
        Command[key + 1] = AddButton(QStringLiteral("Command%1").arg(key + 1), {left + 2340, top - 15, 690, 315},
                                     {.caption = QStringLiteral("Browse")});
    }
    Text1 = Text[1], Text2 = Text[2], Text3 = Text[3], Text4 = Text[4], Text5 = Text[5];
    Text6 = Text[6], Text7 = Text[7], Text8 = Text[8], Text9 = Text[9];

    label(QStringLiteral("Label10"), text("Setup:"), {120, 1560, 1500, 255}, kHeadingFont);
    label(QStringLiteral("Label11"), text(kSetupRecording), {120, 1860, 4440, 735});
    label(QStringLiteral("Label12"), text(kSetupQuality), {120, 2640, 4440, 735});
    label(QStringLiteral("Label13"), text(kSetupConnection), {120, 3420, 4440, 980});
    label(QStringLiteral("Label14"), text(kCaution), {120, 4500, 4440, 255}, kHeadingFont);
    Command11 = AddButton(QStringLiteral("Command11"), {120, 4920, 1095, 375}, {.caption = text("Test")});
    label(QStringLiteral("Label15"), text("Plays F1 Command"), {1320, 4980, 1935, 255});
    Command12 = AddButton(QStringLiteral("Command12"), {120, 5400, 1095, 375}, {.caption = text("Stop")});
    Command12->hide();

    label(QStringLiteral("Label16"), text("To Use:"), {4800, 1560, 1500, 255}, kHeadingFont);
    label(QStringLiteral("Label17"), text(kMenuPath), {4800, 1860, 4455, 490});
    label(QStringLiteral("Label18"), text(kUsageNote), {4800, 2400, 4455, 1225});
    label(QStringLiteral("Label19"), text(kKeyingNote), {4800, 3660, 4455, 1470});
    // Stored in the array as well, so ApplySettings and Settings reach the port box in the same
    // loop as the nine wave boxes.
    Text10 = Text[10] = AddTextBox(QStringLiteral("Text10"), {4800, 5220, 495, 285}, {.caption = text("0")});
    Option1 = AddOptionButton(QStringLiteral("Option1"), {5400, 5235, 735, 255}, {.caption = text("RTS")});
    Option2 = AddOptionButton(QStringLiteral("Option2"), {6195, 5235, 735, 255}, {.caption = text("DTR")});
    Option3 = AddOptionButton(QStringLiteral("Option3"), {6990, 5235, 1035, 255}, {.caption = text("Parallel")});
    Option1->setChecked(true);
    Text11 = Text[11] = AddTextBox(QStringLiteral("Text11"), {8070, 5220, 915, 285}, {.caption = text("&H378")});
    label(QStringLiteral("Label20"), text("Loop (Sec)"), {4800, 5700, 1000, 255});
    txtPHLoop = AddTextBox(QStringLiteral("txtPHLoop"), {5880, 5670, 495, 285}, {.caption = text("0")});

    Command1 = AddButton(QStringLiteral("Command1"), {4020, 6000, 1335, 420}, {.caption = text("Done")});
}

void PhoneFrm::Form_Load() { FitToWorkArea(*this); }

void PhoneFrm::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // Only mode 0 is turned into hiding: the window, its port and its timers live on, so a
    // repeating message keeps repeating. Other modes let the unload go ahead.
    if (UnloadMode != 0) return;
    Cancel = 1;
    hide();
}

void PhoneFrm::Form_Unload(int&) {
    // The timers stop first, so neither starts a message or arms a repeat again. The keying is
    // released before the port closes, because a serial key line works through CommPhone.
    Timer1->SetEnabled(false);
    tmrRepeat->SetEnabled(false);
    MMControl1->Command(QStringLiteral("Close"));
    ptt_->Release();
    CommPhone->SetPortOpen(false);
}

// ---- Playing a message ---------------------------------------------------------

void PhoneFrm::FKeyPhone(int& keyCode) {
    // Takes the codes 112 to 120, F1 to F9. Another key returns before the player is touched, so a
    // message being played goes on.
    if (!(keyCode > 111 && keyCode < 121)) return;
    WavePlayer& player = *MMControl1;
    player.Notify = false;
    player.Wait = true;
    player.Shareable = false;
    player.DeviceType = QStringLiteral("WaveAudio");
    player.Command(QStringLiteral("Close"));  // ends a message still playing, even for an empty key
    // A repeat box left holding no number counts as no repeat, as the box itself would make it.
    if (keyCode == kF1 && ParseNumber(txtPHLoop->Text()).value_or(0) > 0) State().Voice.VoiceRepeat = 1;
    // F3 is 114, and 114 - 111 picks Text[3].
    player.FileName = Text[keyCode - 111]->Text();
    // An empty key releases nothing itself. If a message was cut off above, Timer1 is still
    // running and drops the keying when it finds the player stopped.
    if (TrimBlanks(player.FileName).isEmpty()) return;

    const std::optional<double> port = ParseNumber(Text10->Text());
    // Port 0 is a valid choice and plays without serial keying; text that is no number fails the
    // message.
    if (!port || !KeyAndPlay(*port)) {
        // Nothing is left keyed for a message that does not play, nor for
        // one that was playing when this key cut it off.
        ptt_->Release();
        // Also keeps the failed message from arming the repeat, which the next poll would
        // otherwise do while VoiceRepeat is 1.
        Timer1->SetEnabled(false);
        Beep();
        return;
    }
    // Started only once the message plays; from here Timer1_Timer is in charge of releasing the
    // keying.
    Timer1->SetEnabled(true);
}

// Keys first and plays last, so the keying is raised before the sound starts. The serial and
// parallel steps are independent: with a port above 0 and Option3 chosen, Raise is called for RTS
// and then for the parallel address. On false the caller releases whatever was raised.
bool PhoneFrm::KeyAndPlay(double port) {
    if (port > 0) {
        // An open port is used as it stands; a new number in Text10 takes effect when that box
        // loses focus.
        if (!CommPhone->PortOpen()) OpenPhonePort();
        // After "Invalid port." the message plays without serial keying.
        if (CommPhone->PortOpen()) {
            std::unique_ptr<KeyLine> line;
            if (Option2->isChecked())
                line = std::make_unique<SerialDtrKeyLine>(*CommPhone);
            else
                line = std::make_unique<SerialRtsKeyLine>(*CommPhone);
            if (!ptt_->Raise(std::move(line))) return false;
        }
    }
    if (Option3->isChecked()) {
        const std::optional<int> control = ParallelControlAddress(Text11->Text());
        // Unlike an invalid serial port, a parallel address that cannot be used stops the message.
        if (!control || !ptt_->Raise(std::make_unique<ParallelAddressKeyLine>(*control))) return false;
    }
    return MMControl1->Command(QStringLiteral("Open")) && MMControl1->Command(QStringLiteral("play"));
}

void PhoneFrm::Timer1_Timer() {
    // Nothing happens until the player has stopped. The keying is then released before the repeat
    // pause begins, so the transmitter is not held through it. The flag is tested whichever key
    // was playing: if it is still 1 when an F3 message ends, F1 follows after the pause.
    if (MMControl1->Mode() == WavePlayer::kModePlaying) return;
    Timer1->SetEnabled(false);
    ptt_->Release();
    if (State().Voice.VoiceRepeat == 1) tmrRepeat->SetEnabled(true);
}

void PhoneFrm::tmrRepeat_Timer() {
    // Makes the timer fire once per message. The next pause is armed by Timer1_Timer when this
    // message has ended, so the pause counts from the end of the sound and not from its start.
    tmrRepeat->SetEnabled(false);
    // A variable because FKeyPhone takes the code by reference. Going through FKeyPhone also reads
    // the file name and boxes afresh, so a change made during the pause applies to the next
    // repeat.
    int key = kF1;
    FKeyPhone(key);
}

// ---- The keying port -----------------------------------------------------------

void PhoneFrm::OpenPhonePort() {
    const std::optional<double> port = ParseNumber(Text10->Text());
    if (!port || *port <= 0) return;  // an open port stays open, its lines as they are
    // The Winkey and the CW keyer could be holding the very port wanted here, so both are closed
    // before the attempt, whatever port they use.
    if (State().WinKey.WinKeyOpen > 0) frmWinKey().cmdCloseWinkey_Click();
    CloseSerialPortOf(SerialUser::CwKeyer);
    // Closed before its number changes. A call with the same number therefore closes and reopens
    // the port.
    CommPhone->SetPortOpen(false);
    // A number too large for 16 bits, such as 70000, ends in the same report as a port that will
    // not open.
    const std::optional<int16_t> number = ToInt16(*port);
    if (number && CommPhone->SetCommPort(*number)) {
        // Both lines are switched off before the port opens, so that opening it does not key a
        // transmitter wired to either.
        CommPhone->SetDTREnable(false);
        CommPhone->SetRTSEnable(false);
        if (CommPhone->SetPortOpen(true)) return;
    }
    // The operator may correct the port while the report stands open; a
    // repeat or poll meanwhile raises no second report.
    if (!inPortReport_) ReportInvalidPort();
}

// Blocks until the box is closed and, if the window was hidden, until the window shown modally is
// closed too. KeyAndPlay tests the port again afterwards, so a port corrected meanwhile keys this
// same message. If the window was already visible only the box appears.
void PhoneFrm::ReportInvalidPort() {
    inPortReport_ = true;
    Beep();
    MsgBox(QString::fromLatin1(kInvalidPortText), QString::fromLatin1(kInvalidPortTitle), MsgButtons::OK,
           MsgIcon::Information);
    // The operator corrects the port here; the message goes on afterwards.
    if (!isVisible()) ShowModal();
    inPortReport_ = false;
    // A repeat would ask again at every message while the port stays closed.
    if (!CommPhone->PortOpen()) {
        // Both steps are needed: the cleared flag keeps Timer1_Timer from arming another repeat,
        // and disabling the timer ends a pause already running.
        State().Voice.VoiceRepeat = 0;
        tmrRepeat->SetEnabled(false);
    }
}

// ---- Settings ------------------------------------------------------------------

void PhoneFrm::ApplySettings(const VoiceSettingsRead& read) {
    // The count, not the values, decides which controls are touched. With itemsApplied 10 the nine
    // paths and the port are set, while the line choice, the repeat and the parallel address keep
    // what they show.
    const VoiceSettings& v = read.values;
    for (int i = 0; i < 10 && i < read.itemsApplied; ++i) Text[i + 1]->SetText(v.texts[i]);
    if (read.itemsApplied >= 11) {
        QRadioButton* options[] = {Option1, Option2, Option3};
        if (v.pttLine >= 0 && v.pttLine <= 2) options[v.pttLine]->setChecked(true);
    }
    if (read.itemsApplied >= 12) {
        txtPHLoop->SetText(v.repeatText);
        // Set directly, because the box's own handler sets the interval only when the box loses
        // focus.
        tmrRepeat->SetInterval(v.repeatIntervalMs);
    }
    if (read.itemsApplied >= 13) Text11->SetText(v.parallelAddress);
}

VoiceSettings PhoneFrm::Settings() const {
    VoiceSettings v;
    for (int i = 0; i < 10; ++i) v.texts[i] = Text[i + 1]->Text();
    v.pttLine = Option2->isChecked() ? 1 : Option3->isChecked() ? 2 : 0;
    v.repeatText = txtPHLoop->Text();
    // Not written to the file: reading derives it again from repeatText.
    v.repeatIntervalMs = tmrRepeat->Interval();
    v.parallelAddress = Text11->Text();
    return v;
}

// ---- Buttons and boxes ---------------------------------------------------------

void PhoneFrm::Command1_Click() {
    // The window goes before the save, so it is hidden whether or not the file can be written; the
    // result is reported afterwards.
    hide();
    const QString path = JoinPath(State().Folders.StartDir, QString::fromLatin1(kVoiceSettingsFileName));
    QString error;
    const bool ok = ReplaceFileAtomic(path, VoiceSettingsBytes(Settings()), &error);
    ReportFileResult(ok, path, error, QString::fromLatin1(kSaveErrorTitle));
}

void PhoneFrm::Command11_Click() {
    int key = kF1;
    FKeyPhone(key);
    Command1->setFocus();
    // Tested after FKeyPhone, which sets the flag when the repeat box holds more than 0, and which
    // can also end with the flag cleared when the serial port does not open.
    if (State().Voice.VoiceRepeat == 1) Command12->show();
}

void PhoneFrm::Command12_Click() {
    // Ends the loop, not the message: a wave being played runs on to its end, and Timer1 then
    // releases the keying.
    State().Voice.VoiceRepeat = 0;
    tmrRepeat->SetEnabled(false);
    Command12->hide();
}

void PhoneFrm::Browse_Click(int box) {
    FileDialogRequest request;
    request.filter = QString::fromLatin1(kWaveFilter);
    request.hidePatterns = true;
    const std::optional<QString> chosen = Dialogs().OpenFile(request);
    // The settings file cannot hold a path with a double quote.
    if (!chosen || !StorableWavePath(*chosen)) {
        Beep();
        return;
    }
    Text[box]->SetText(*chosen);
    Command1->setFocus();
}

void PhoneFrm::Text10_GotFocus() {
    // Selects the whole number, so that typing replaces it.
    Text10->SetSelStart(0);
    Text10->SetSelLength(Text10->Text().size());
}

void PhoneFrm::Text10_LostFocus() {
    // Corrected before the port is opened. With "0" OpenPhonePort returns at once, so clearing the
    // box leaves an open port open; with a number above 0, leaving the box reopens the port even
    // if nothing was changed.
    if (!IsNumeric(Text10->Text())) Text10->SetText(QStringLiteral("0"));
    OpenPhonePort();
}

void PhoneFrm::txtPHLoop_LostFocus() {
    // "2.5" sets 2500 ms, while "75" is put back to "0". The limit is tighter than the one for the
    // settings file: a stored 62 is loaded as 62000 ms but becomes "0" once the box is entered and
    // left.
    if (const std::optional<int> ms = RepeatIntervalOfBox(txtPHLoop->Text())) {
        tmrRepeat->SetInterval(*ms);
        return;
    }
    txtPHLoop->SetText(QStringLiteral("0"));
    tmrRepeat->SetInterval(0);
}

// The function has the same name as the class and hides it, so the type has to be written "class
// PhoneFrm" wherever both are visible.
class PhoneFrm& PhoneFrm() { return Slot()(); }
class PhoneFrm* PhoneFrmIfLoaded() { return Slot().IfLoaded(); }
