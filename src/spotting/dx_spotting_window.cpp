/*
 * Lets the operator pick a spot source (TNC on a serial port, Telnet or AGW), runs that link and
 * passes incoming spots to the main form's band map. The chosen route lives in Vars.SpotRoute, and
 * whether a link is open is held by the visibility of Label4 alone. Command1_Click opens the link
 * for the route, and a repeating timer then reads the TNC or polls AGW, while Telnet data arrives
 * by signal. Received text goes to a monitor log that is copied to the screen later, from the
 * event loop. A change of route or serial option closes the link before anything else happens, and
 * Done reopens it, so the options are read back before they are saved.
 */
#include "spotting/dx_spotting_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "log/form1.h"
#include "log/save_report.h"
#include "model/state.h"
#include "platform/cp1252.h"
#include "platform/devices/agw_client.h"
#include "platform/devices/serial_port.h"
#include "platform/devices/telnet_socket.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/key_codes.h"
#include "platform/screen.h"
#include "platform/vbtimer.h"
#include "platform/widgets/form_resize.h"
#include "platform/widgets/vb_textbox.h"
#include "spotting/dx_spotting_rules.h"

namespace {

// A function-local static is built on the first call, so no other file's static initialisation can
// reach it too early.
LazyForm<class PacketSpotfrm>& Slot() {
    static LazyForm<class PacketSpotfrm> slot;
    return slot;
}

constexpr char kSaveSpotSettingsTitle[] = "Error Saving DX Spotting Settings";
// At 19200 baud with ten bits on the wire per byte, 1920 bytes arrive a second, about 640 in a 333
// ms tick. 65536 bytes therefore hold about a hundred ticks of input.
constexpr qint64 kTncReadLimit = 64 * 1024;
const DesignFont kMonitorFont{QStringLiteral("Courier New"), 8.25, false};

// The host, port and command-character boxes take no double quote, CR or LF,
// typed or pasted: the settings file's record form has no escape for them.
class NoQuoteOrLineEnd : public QValidator {
public:
    using QValidator::QValidator;
    // Strips the forbidden characters and accepts what remains, so a paste loses just those
    // characters instead of being refused whole.
    State validate(QString& input, int& pos) const override {
        // Runs backwards so that a removal doesn't shift characters still to be tested. With a"b"
        // and the cursor at 4, removing index 3 moves the cursor to 3 and removing index 1 moves
        // it to 2, which leaves ab with the cursor at its end.
        for (qsizetype i = input.size() - 1; i >= 0; --i)
            if (input[i] == u'"' || input[i] == u'\r' || input[i] == u'\n') {
                input.remove(i, 1);
                if (i < pos) --pos;
            }
        return Acceptable;
    }
};

// Covers both ways in: the validator cleans changed text, and the key handler drops a forbidden
// key before it reaches the text. The box is the validator's parent and so deletes it.
void RefuseQuotesAndLineEnds(VbTextBox* box) {
    box->setValidator(new NoQuoteOrLineEnd(box));
    // The old handler is copied before the member is overwritten; calling box->KeyPress from
    // inside the new one would call itself without end.
    const auto keyPress = box->KeyPress;
    box->KeyPress = [keyPress](int& k) {
        if (k == kAsciiQuote || k == '\r' || k == '\n') k = 0;
        // A key set to 0 counts as swallowed, so the earlier handler isn't called for it.
        if (keyPress && k) keyPress(k);
    };
}

// Records which row was selected when a mouse press reached the route list,
// so a click on the row already selected still counts as a click.
class ListPress : public QObject {
public:
    // The filter is a child of the list and dies with it. It writes through rowAtPress, which must
    // stay valid for as long as the list can receive presses.
    ListPress(QListWidget* list, int* rowAtPress) : QObject(list), list_(list), rowAtPress_(rowAtPress) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            // An event filter runs before the watched widget handles the event, so this is still
            // the selection from before the press; -1 means that no row was selected.
            const QList<QListWidgetItem*> selected = list_->selectedItems();
            *rowAtPress_ = selected.isEmpty() ? -1 : list_->row(selected.front());
        }
        // False lets the press go on to the list, which still has to select the row.
        return false;
    }

private:
    QListWidget* list_;
    int* rowAtPress_;
};

QString SpotSettingsPath() {
    return JoinPath(State().Folders.StartDir, QString::fromLatin1(kSpotSettingsFileName));
}

// Check states as the settings file holds them: 0 clear, 1 ticked, 2 grey.
Qt::CheckState CheckStateOf(int value) {
    // Values other than 1 and 2 give a clear box.
    return value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}
int CheckValueOf(Qt::CheckState state) {
    return state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
}

}  // namespace

// ---- The monitor box -------------------------------------------------------------

MonitorBox::MonitorBox(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // Setting the flags after setReadOnly matters, since setReadOnly chooses its own; keyboard
    // selection keeps a text cursor in a box that can't be edited.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Text inserted through a cursor would otherwise pile up in the undo history for as long as
    // the link runs.
    setUndoRedoEnabled(false);
}

// Handing out the log also books one Sync for the next pass of the event loop, so a burst of
// changes costs one screen update. Fetch the log anew for each round of changes: a reference kept
// past that pass would change the text without booking another update.
MonitorLog& MonitorBox::Log() {
    if (!syncPending_) {
        syncPending_ = true;
        // With this box as the context object, Qt drops the pending call if the box is destroyed
        // first.
        QTimer::singleShot(0, this, [this] { Sync(); });
    }
    return log_;
}

// Brings the shown document level with the log. If nothing was replaced and the text didn't
// shrink, only the new tail is inserted: with 100 characters shown and 130 in the log, the last 30
// are added. Otherwise the whole text is set again.
void MonitorBox::Sync() {
    syncPending_ = false;
    const QString& text = log_.Text();
    // The length alone can't tell an addition from a replacement by a longer text, hence the
    // comparison of the replacement count too.
    if (log_.Replacements() == shownReplacements_ && text.size() >= shownLength_) {
        if (text.size() > shownLength_) {
            QTextCursor end(document());
            end.movePosition(QTextCursor::End);
            // The tail is converted on its own, so the conversion is given the character just
            // before it; a null character stands for the start of the text.
            const QChar before = shownLength_ > 0 ? text[shownLength_ - 1] : QChar();
            end.insertText(MonitorDisplayText(QStringView(text).mid(shownLength_), before));
        }
    } else {
        setPlainText(MonitorDisplayText(text));
        shownReplacements_ = log_.Replacements();
    }
    // This length counts log characters, not displayed ones, since the next tail is cut from the
    // log's text.
    shownLength_ = text.size();
    // The log's caret is translated because the display form may differ in length. The clamp is
    // needed because characterCount includes the final paragraph separator, which makes count
    // minus one the last valid cursor position.
    QTextCursor caret(document());
    caret.setPosition(static_cast<int>(
        std::min<qsizetype>(MonitorDisplayPosition(text, log_.Caret()), document()->characterCount() - 1)));
    setTextCursor(caret);
    ensureCursorVisible();
}

// ---- The window -------------------------------------------------------------------

PacketSpotfrm::PacketSpotfrm()
    : DesignForm(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("PacketSpotfrm"));
    setWindowTitle(QStringLiteral(" DX Spotting Setup"));
    SetDesignClientSize(9435, 6705);
    // Form_KeyDown depends on this: it must see Esc and Ctrl+C while the focus is in another
    // control.
    SetKeyPreview(true);

    const auto caption = [](const char* text) { return DesignProps{.caption = QString::fromLatin1(text)}; };
    // A switch within a group toggles two buttons, one off and one on. Reacting to the one going
    // on alone gives one SerialOption_Click for each change.
    const auto option = [this](const QString& name, const QString& text, TwipRect r, QGroupBox* frame) {
        QRadioButton* b = AddOptionButton(name, r, {.caption = text, .frame = frame});
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) SerialOption_Click();
        });
        return b;
    };

    // Route and display
    Label1 = AddLabel(QStringLiteral("Label1"), {120, 120, 2295, 255}, caption("Select Option:"));
    List1 = AddListBox(QStringLiteral("List1"), {120, 375, 2295, 1035});
    Frame2 = AddFrame(QStringLiteral("Frame2"), {120, 1500, 2295, 855}, caption("Main Form Display"));
    // The two display choices bypass the option helper on purpose of effect: switching them must
    // not close an open link.
    OptBand = AddOptionButton(QStringLiteral("OptBand"), {120, 240, 1935, 255},
                              {.caption = QStringLiteral("Band Map"), .frame = Frame2});
    OptList = AddOptionButton(QStringLiteral("OptList"), {120, 525, 1935, 255},
                              {.caption = QStringLiteral("List"), .frame = Frame2});
    chkDX = AddCheckBox(QStringLiteral("chkDX"), {120, 2460, 3060, 255},
                        caption("List DX Only (also controls main form)"));
    chkConvToHex = AddCheckBox(QStringLiteral("chkConvToHex"), {120, 2760, 2295, 255}, caption("Convert to Hex"));
    Label2 = AddLabel(QStringLiteral("Label2"), {120, 3090, 2295, 255}, caption("TNC cmd mode hex character:"));
    txtHex = AddTextBox(QStringLiteral("txtHex"), {2460, 3060, 495, 285});
    txtHex->SetMaxLength(2);
    Label7 = AddLabel(QStringLiteral("Label7"), {120, 3450, 1095, 255}, caption("Telnet Host:"));
    txtTelnetHost = AddTextBox(QStringLiteral("txtTelnetHost"), {1260, 3420, 1935, 285});
    Label3 = AddLabel(QStringLiteral("Label3"), {120, 3810, 1095, 255}, caption("Telnet Port:"));
    txtTelnetPort = AddTextBox(QStringLiteral("txtTelnetPort"), {1260, 3780, 855, 285});
    txtTelnetPort->SetMaxLength(5);
    for (VbTextBox* box : {txtHex, txtTelnetHost, txtTelnetPort}) RefuseQuotesAndLineEnds(box);

    // Serial options of the TNC
    fraPort = AddFrame(QStringLiteral("fraPort"), {3300, 120, 6015, 615}, caption("Comm Port"));
    // Ten buttons 585 apart: the last starts at 120 + 9 * 585 = 5385 and ends at 5940, inside the
    // frame's width of 6015. The index plus one is the port number.
    for (int i = 0; i < 10; ++i)
        optComm[i] = option(ItemName(QStringLiteral("optComm"), i), QString::number(i + 1),
                            {120 + i * 585.0, 270, 555, 255}, fraPort);
    fraBaud = AddFrame(QStringLiteral("fraBaud"), {3300, 810, 6015, 615},
                       caption("Baud Rate of Com Port to TNC (not necessarily transmitted baud rate)"));
    optBaud12 = option(QStringLiteral("optBaud12"), QStringLiteral("1.2k"), {120, 270, 900, 255}, fraBaud);
    optBaud24 = option(QStringLiteral("optBaud24"), QStringLiteral("2.4k"), {1095, 270, 900, 255}, fraBaud);
    optBaud48 = option(QStringLiteral("optBaud48"), QStringLiteral("4.8k"), {2070, 270, 900, 255}, fraBaud);
    optBaud96 = option(QStringLiteral("optBaud96"), QStringLiteral("9.6k"), {3045, 270, 900, 255}, fraBaud);
    optBaud144 = option(QStringLiteral("optBaud144"), QStringLiteral("14.4k"), {4020, 270, 900, 255}, fraBaud);
    optBaud192 = option(QStringLiteral("optBaud192"), QStringLiteral("19.2k"), {4995, 270, 900, 255}, fraBaud);
    fraParity = AddFrame(QStringLiteral("fraParity"), {3300, 1500, 1755, 1095}, caption("Parity"));
    optParityOdd = option(QStringLiteral("optParityOdd"), QStringLiteral("Odd"), {120, 240, 1455, 255}, fraParity);
    optParityNone = option(QStringLiteral("optParityNone"), QStringLiteral("None"), {120, 525, 1455, 255}, fraParity);
    optParityEven = option(QStringLiteral("optParityEven"), QStringLiteral("Even"), {120, 810, 1455, 255}, fraParity);
    fraData = AddFrame(QStringLiteral("fraData"), {5130, 1500, 1335, 1095}, caption("Data Bits"));
    optData7 = option(QStringLiteral("optData7"), QStringLiteral("7"), {120, 240, 1095, 255}, fraData);
    optData8 = option(QStringLiteral("optData8"), QStringLiteral("8"), {120, 525, 1095, 255}, fraData);
    fraStop = AddFrame(QStringLiteral("fraStop"), {6540, 1500, 1335, 1095}, caption("Stop Bits"));
    optStop1 = option(QStringLiteral("optStop1"), QStringLiteral("1"), {120, 240, 1095, 255}, fraStop);
    optStop2 = option(QStringLiteral("optStop2"), QStringLiteral("2"), {120, 525, 1095, 255}, fraStop);
    fraPower = AddFrame(QStringLiteral("fraPower"), {7950, 1500, 1365, 1095}, caption("Connection Power"));
    optPowerNone = option(QStringLiteral("optPowerNone"), QStringLiteral("None"), {120, 240, 1125, 255}, fraPower);
    optPowerRTS = option(QStringLiteral("optPowerRTS"), QStringLiteral("RTS"), {120, 525, 1125, 255}, fraPower);
    optPowerDTR = option(QStringLiteral("optPowerDTR"), QStringLiteral("DTR"), {120, 810, 1125, 255}, fraPower);
    Frame1 = AddFrame(QStringLiteral("Frame1"), {3300, 2670, 6015, 615}, caption("Handshaking"));
    Option1 = option(QStringLiteral("Option1"), QStringLiteral("None"), {120, 270, 1400, 255}, Frame1);
    Option2 = option(QStringLiteral("Option2"), QStringLiteral("Xon Xoff"), {1590, 270, 1400, 255}, Frame1);
    Option3 = option(QStringLiteral("Option3"), QStringLiteral("RTS"), {3060, 270, 1400, 255}, Frame1);
    Option4 = option(QStringLiteral("Option4"), QStringLiteral("RTS OnOff"), {4530, 270, 1400, 255}, Frame1);

    // The link
    Command1 = AddButton(QStringLiteral("Command1"), {3300, 3420, 1215, 375}, caption("Open Port"));
    Command2 = AddButton(QStringLiteral("Command2"), {4605, 3420, 1215, 375}, caption("Close Port"));
    Command3 = AddButton(QStringLiteral("Command3"), {5910, 3420, 1215, 375}, caption("&Spot Last"));
    cmdDone = AddButton(QStringLiteral("cmdDone"), {7215, 3420, 1215, 375}, caption("&Done"));
    Label4 = AddLabel(QStringLiteral("Label4"), {8520, 3480, 795, 255}, caption("Listening"));
    // Must be hidden before the design states below are set. Ticking a serial option can run
    // SerialOption_Click, and Command2_Click returns at once only while this label is hidden.
    Label4->hide();
    Line1 = &AddLine(QStringLiteral("Line1"), 120, 4000, 9315, 4000);
    Label6 = AddLabel(QStringLiteral("Label6"), {120, 4110, 6000, 255},
                      caption("Send text  (Ctrl  C or Esc for TNC Command mode):"));
    txtSent = AddTextBox(QStringLiteral("txtSent"), {120, 4380, 9195, 285});
    txtUnProcessed = new MonitorBox();
    AddOther(QStringLiteral("txtUnProcessed"), txtUnProcessed, {120, 4770, 9195, 1815}, kMonitorFont);

    Timer1 = new VbTimer(this);
    Timer1->SetInterval(333);
    AddNonVisual(QStringLiteral("Timer1"), Timer1);
    comComm1 = new SerialPort(SerialUser::Tnc, this);
    // A tick takes at most this much (a 19200-baud TNC brings about 640
    // bytes a tick): a flood waits in the device, not in memory.
    comComm1->SetReadBufferSize(kTncReadLimit);
    AddNonVisual(QStringLiteral("comComm1"), comComm1);
    Winsock1 = new TelnetSocket(this);
    AddNonVisual(QStringLiteral("Winsock1"), Winsock1);
    Agw = new AgwClient(this);

    // Design states
    OptBand->setChecked(true);
    optComm[0]->setChecked(true);
    optBaud192->setChecked(true);
    optParityNone->setChecked(true);
    optData8->setChecked(true);
    optStop1->setChecked(true);
    optPowerNone->setChecked(true);
    Option1->setChecked(true);

    Timer1->onTimer = [this] { Timer1_Timer(); };
    connect(comComm1, &SerialPort::DeviceVanished, this, [this] { SerialDeviceVanished(); });
    connect(Winsock1, &TelnetSocket::DataArrival, this, [this](qsizetype n) { Winsock1_DataArrival(n); });
    connect(Winsock1, &TelnetSocket::Error, this, [this](int number) { Winsock1_Error(number); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
    txtSent->KeyPress = [this](int& k) { txtSent_KeyPress(k); };
    txtSent->Change = [this] { txtSent_Change(); };

    // The route list's click: a row selected by the operator or by the
    // program, and a click on the row already selected. (A focus entering the
    // list makes a row current without selecting it: no click.)
    List1->viewport()->installEventFilter(new ListPress(List1, &listRowAtPress_));
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!List1->selectedItems().isEmpty()) List1_Click();
    });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Row 1 selected and row 2 clicked: the press stored 1, the selection change has already
        // run List1_Click, and 2 differs from 1, so it doesn't run twice. Another click on row 2
        // changes no selection, but the stored row now matches.
        if (List1->row(item) == listRowAtPress_) List1_Click();
    });
}

// The timer tick makes the same call; this one covers a window destroyed before its next tick.
PacketSpotfrm::~PacketSpotfrm() { ReleaseTelnetRedraws(); }

// Reads the selected row, not the current one, because focus alone can make a row current. The
// text is empty while no row is selected.
QString PacketSpotfrm::RouteListText() const {
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
}

// isHidden tests the label's own state, whereas isVisible would also be false while the whole
// window is hidden. The link keeps running after Done hides the window, so the difference matters.
bool PacketSpotfrm::LinkOpen() const { return !Label4->isHidden(); }

// These pairs are read both ways: LoadSpotSettings finds the button for a stored text, and
// ReadSerialOptions finds the text for the ticked button. The texts must therefore stay the same
// as those in saved settings.
std::vector<PacketSpotfrm::OptionValue> PacketSpotfrm::BaudOptions() const {
    return {{optBaud12, "1200"}, {optBaud24, "2400"},   {optBaud48, "4800"},
            {optBaud96, "9600"}, {optBaud144, "14400"}, {optBaud192, "19200"}};
}
std::vector<PacketSpotfrm::OptionValue> PacketSpotfrm::ParityOptions() const {
    return {{optParityOdd, "O"}, {optParityNone, "N"}, {optParityEven, "E"}};
}
std::vector<PacketSpotfrm::OptionValue> PacketSpotfrm::DataBitOptions() const {
    return {{optData7, "7"}, {optData8, "8"}};
}
std::vector<PacketSpotfrm::OptionValue> PacketSpotfrm::StopBitOptions() const {
    return {{optStop1, "1"}, {optStop2, "2"}};
}
// OpenTncPort compares these letters when it raises the power line, so a change here must be made
// there too.
std::vector<PacketSpotfrm::OptionValue> PacketSpotfrm::PowerOptions() const {
    return {{optPowerNone, "N"}, {optPowerRTS, "R"}, {optPowerDTR, "D"}};
}
// The order carries meaning: position plus one is the value kept in Vars.HandshakeOption, 1 to 4.
std::array<QRadioButton*, 4> PacketSpotfrm::HandshakeOptions() const { return {Option1, Option2, Option3, Option4}; }

// Qt won't clear the ticked button of an exclusive group, so exclusiveness is lifted around the
// change and then restored. Clearing a button that is already clear does nothing.
void PacketSpotfrm::SetOption(QRadioButton* button, bool selected) {
    if (selected) {
        button->setChecked(true);
    } else if (button->isChecked()) {
        // An option group may be left with none selected, as a restore that
        // matches no speed leaves it.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

void PacketSpotfrm::SetGroup(std::initializer_list<QWidget*> controls, bool enabled) {
    for (QWidget* c : controls) c->setEnabled(enabled);
}

bool PacketSpotfrm::event(QEvent* e) {
    // The event still goes to the base class afterwards, so activation keeps its normal handling.
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return DesignForm::event(e);
}

// ---- Load, restore, save ------------------------------------------------------------

void PacketSpotfrm::FitToScreen() {
    // Sizes are scaled from a design screen of 9600 by 7200. On a screen 19200 wide the width
    // ratio is 2, so the form doubles in width and is then centred horizontally.
    const float sw = static_cast<float>(Screen().ScreenWidth());
    const float sh = static_cast<float>(Screen().ScreenHeight());
    const float width = Mul(Div(static_cast<float>(FormWidth()), 9600), sw);
    const float height = Mul(Div(static_cast<float>(FormHeight()), 7200), sh);
    SetFormWidth(width);
    SetFormHeight(height);
    SetFormLeft((sw - width) / 2);
    SetFormTop(2);
    // The form's font follows its new width over 9600, not the screen ratio used for the controls.
    SetFormFontSize(Mul(static_cast<float>(FormFont().size), Div(width, 9600)));
    ControlScaling s;
    s.widthRatio = Div(sw, 9600);
    s.heightRatio = Div(sh, 7200);
    // Control fonts grow by at most half: a width ratio of 2 still gives a font ratio of 1.5,
    // while 1.2 is used as it is.
    s.fontRatio = std::min(s.widthRatio, 1.5f);
    s.kinds = KindTable::EveryKind;  // the monitor box too; the timer and ports have no geometry
    ScaleControls(*this, s);
}

void PacketSpotfrm::Form_Load() {
    try {
        FitToScreen();
    } catch (const ScaleFailure&) {
        // A failed scaling ends the load here: the route list stays empty and the saved settings
        // aren't read.
        return;
    }
    // The rows must exist before LoadSpotSettings, which looks for the saved route among them.
    for (const char* route : kRouteNames) List1->addItem(QString::fromLatin1(route));
    DisableAllOptions();
    // While this is 1, the handlers fired by restored controls neither close the link nor
    // overwrite the route just read from the file.
    LoadingSettings = 1;
    LoadSpotSettings();
    LoadingSettings = 0;
}

// Restores in file order and stops at the first value it can't use, keeping what was already
// applied. A missing or short file leaves the controls in their design states.
void PacketSpotfrm::LoadSpotSettings() {
    QByteArray bytes;
    QString reason;
    if (!ReadFileBytes(SpotSettingsPath(), &bytes, &reason)) return;
    SpotFileValues file;
    if (ReadSpotSettings(bytes, Vars, file) < kSpotSettingsValues) return;

    const std::optional<int> convToHex = CheckStateValue(file.convToHex);
    if (!convToHex) return;
    chkConvToHex->setCheckState(CheckStateOf(*convToHex));
    const std::optional<bool> list = TruthValue(file.listDisplay);
    if (!list) return;
    if (*list) OptList->setChecked(true);
    else SetOption(OptList, false);
    txtHex->SetText(file.hexText);
    txtTelnetPort->SetText(file.telnetPort);
    txtTelnetHost->SetText(file.telnetHost);

    // Selecting the row runs List1_Click, which in loading mode shows the help and the caption but
    // leaves the stored route and serial options alone.
    for (int row = 0; row < List1->count(); ++row)
        if (List1->item(row)->text().compare(Vars.SpotRoute, Qt::CaseInsensitive) == 0) List1->setCurrentRow(row);

    // Guards the index into the ten port buttons. A number outside 1 to 10 ends the restore here,
    // before a link is opened.
    if (Vars.CommPortNumber < 1 || Vars.CommPortNumber > 10) return;
    optComm[Vars.CommPortNumber - 1]->setChecked(true);

    // Each button is set or cleared by its value; the speed with trailing
    // blanks removed, the other texts as they stand, letter case ignored.
    const auto select = [this](QStringView value, const std::vector<OptionValue>& group) {
        // For "9600  " the blanks are gone by now, so the 9.6k button is set and the other five
        // are cleared. For "300" no button matches and the group ends with none ticked;
        // ReadSerialOptions then leaves the stored 300 in place.
        for (const auto& [button, text] : group)
            SetOption(button, value.compare(QLatin1String(text), Qt::CaseInsensitive) == 0);
    };
    QStringView baud = Vars.BaudText;
    while (baud.endsWith(u' ')) baud.chop(1);
    select(baud, BaudOptions());
    select(Vars.ParityText, ParityOptions());
    select(Vars.DataBitsText, DataBitOptions());
    select(Vars.StopBitsText, StopBitOptions());
    select(Vars.PowerLine, PowerOptions());
    const std::array<QRadioButton*, 4> handshaking = HandshakeOptions();
    if (Vars.HandshakeOption >= 1 && Vars.HandshakeOption <= 4) handshaking[Vars.HandshakeOption - 1]->setChecked(true);
    // Loading mode ends before the link is opened, because a failed TNC port shows this window
    // modally from inside Command1_Click. The operator's clicks there must count as real changes.
    LoadingSettings = 0;

    const Route route = RouteOf(Vars.SpotRoute);
    // List1_Click enables the TNC controls outside loading mode only, so a restored TNC route
    // needs this call.
    if (route == Route::Tnc) EnableTncOptions();
    if (route == Route::Telnet) EnableTelnetOptions();
    if (route == Route::Agw) EnableAgwOptions();
    if (route != Route::None) Command1_Click();
}

// Takes the check boxes and texts from the controls but the route and serial values from Vars.
// Those serial values are current only after ReadSerialOptions has run, which cmdDone_Click brings
// about by opening a closed link first.
void PacketSpotfrm::SaveSpotSettings() {
    SpotControlValues controls;
    controls.convToHex = CheckValueOf(chkConvToHex->checkState());
    controls.dxOnly = CheckValueOf(chkDX->checkState());
    controls.listDisplay = OptList->isChecked();
    controls.hexText = txtHex->Text();
    controls.telnetPort = txtTelnetPort->Text();
    controls.telnetHost = txtTelnetHost->Text();
    const QString path = SpotSettingsPath();
    QString reason;
    const bool saved = ReplaceFileAtomic(path, WriteSpotSettings(Vars, controls), &reason);
    ReportFileResult(saved, path, reason, QString::fromLatin1(kSaveSpotSettingsTitle));
}

// ---- Route list, option groups, help ----------------------------------------------------

void PacketSpotfrm::List1_Click() {
    chkDX->setChecked(false);
    if (LoadingSettings == 0) {
        // Has to come before the route is overwritten: Command2_Click looks at the old route to
        // decide whether an AGW link must be ended.
        Command2_Click();
        DisableAllOptions();
        Vars.SpotRoute = RouteListText();
        if (RouteOf(Vars.SpotRoute) == Route::Tnc) {
            // Ticking the presets runs SerialOption_Click, which does nothing further since the
            // link was closed above.
            for (QRadioButton* preset : {optBaud96, optParityNone, optData8, optStop1, Option3})
                preset->setChecked(true);
            // Hexadecimal 03 is the control character that Ctrl+C stands for.
            txtHex->SetText(QStringLiteral("03"));
            EnableTncOptions();
        }
    }
    // Replaces the monitor text, including the closing message that Command2_Click may have just
    // added.
    ShowRouteHelp();
    const Route route = RouteOf(Vars.SpotRoute);
    if (route == Route::Telnet) EnableTelnetOptions();
    if (route == Route::Agw) EnableAgwOptions();
    if (const std::optional<QString> text = SendCaption(route)) Label6->setText(*text);
}

void PacketSpotfrm::DisableAllOptions() {
    // Disabling a frame disables the buttons inside it, so they aren't listed singly. The route
    // list, Spot Last and Done stay usable, which lets the operator choose a route or leave.
    SetGroup({Frame2, chkDX, txtSent, Label6, Command1, Command2, txtHex, Label2, Frame1, fraBaud, fraParity,
              fraData, fraStop, fraPower, fraPort, txtTelnetHost, Label7, txtTelnetPort, Label3, chkConvToHex},
             false);
}

void PacketSpotfrm::EnableTncOptions() {
    SetGroup({Frame2, chkDX, txtSent, Label6, Command1, Command2, txtHex, Label2, Frame1, fraBaud, fraParity,
              fraData, fraStop, fraPower, fraPort, Label4, Label1},
             true);
}

void PacketSpotfrm::EnableTelnetOptions() {
    SetGroup({Frame2, chkDX, txtSent, Label6, Command1, Command2, txtTelnetHost, Label7, txtTelnetPort, Label3},
             true);
}

void PacketSpotfrm::EnableAgwOptions() { SetGroup({Frame2, chkDX, txtSent, Label6, Command1, Command2}, true); }

void PacketSpotfrm::ShowRouteHelp() {
    MonitorLog& monitor = txtUnProcessed->Log();
    monitor.SetText(RouteHelpText(RouteListText()));
    // Puts the caret near the start so that a long help text is shown from its top.
    monitor.SetCaret(1);
}

void PacketSpotfrm::SerialOption_Click() {
    // The open port still runs with the old settings, so it is closed; the new ones take effect at
    // the next opening.
    if (LoadingSettings == 0) Command2_Click();
}

void PacketSpotfrm::Form_Activate() {
    if (Vars.SpotRoute.compare(u"None", Qt::CaseInsensitive) == 0) return;
    TrimMonitorLog();
    // A disabled box can't take the focus, and the box is disabled until a route's controls are
    // enabled.
    if (txtSent->isEnabled()) txtSent->setFocus();
}

void PacketSpotfrm::cmdDone_Click() {
    // Every serial change has closed the link, so opening it here also copies the ticked options
    // into Vars before they are saved.
    if (RouteOf(Vars.SpotRoute) != Route::None && !LinkOpen()) Command1_Click();
    // If the main form's save reports failure, the window stays up and the spotting settings
    // aren't written.
    if (!Form1().SavePref()) return;
    SaveSpotSettings();
    Form1().PacketResize();
    // Hiding isn't closing: the link, its timer and the monitor log carry on in the background.
    hide();
}

void PacketSpotfrm::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // No close box: the operator leaves with Done; only the program unloads it.
    if (UnloadMode == 0) Cancel = 1;
}

void PacketSpotfrm::Form_Unload(int&) { UnloadRoutes(); }

// ---- Link frame --------------------------------------------------------------------------

void PacketSpotfrm::Command1_Click() {
    // Starts afresh for the route in Vars. A failed TNC opening closes the link again before this
    // method returns, so callers must test the port or the link afterwards instead of assuming
    // success.
    txtUnProcessed->Log().SetText(AttemptingToOpenText());
    if (comComm1->PortOpen()) comComm1->SetPortOpen(false);
    const Route route = RouteOf(Vars.SpotRoute);
    if (route != Route::None) {
        // Marked open before the attempt, because the failure path goes through Command2_Click,
        // which does nothing for a link that isn't marked open.
        Label4->show();
        if (isVisible()) txtSent->setFocus();
    }
    if (route == Route::Tnc) ReadSerialOptions();
    if (route == Route::Agw) AgwConnect();
    if (route == Route::Telnet) TelnetConnect();
}

void PacketSpotfrm::Command2_Click() {
    // Makes repeated calls harmless: option changes, route changes, failures and a vanished device
    // all come here, and the first call clears the mark.
    if (!LinkOpen()) return;
    Label4->hide();
    txtUnProcessed->Log().Append(PortClosedText());
    TrimMonitorLog();
    if (comComm1->PortOpen()) comComm1->SetPortOpen(false);
    // Called for whatever route is set, unlike the AGW ending below, which depends on the route
    // still being the one that was opened.
    CloseTelnetSocket();
    if (RouteOf(Vars.SpotRoute) == Route::Agw) EndAgwLink();
    Timer1->SetEnabled(false);
}

void PacketSpotfrm::Command3_Click() {
    const ContactLog& log = State().Log;
    // ContactCount is itself used as the index of the last contact, not as one past it. An index
    // outside the log gives an empty call.
    const int last = log.ContactCount;
    txtSent->SetText(SpotLastText(last >= 0 && last < static_cast<int>(log.LogCall.size()) ? log.LogCall[last]
                                                                                            : QString()));
    txtSent->setFocus();
    // The selection comes after SetText, since replacing the text drops it. The next key typed
    // then overwrites the placeholder.
    txtSent->SetSelStart(kSpotLastSelectStart);
    txtSent->SetSelLength(kSpotLastSelectLength);
}

void PacketSpotfrm::Timer1_Timer() {
    ReleaseTelnetRedraws();
    const Route route = RouteOf(Vars.SpotRoute);
    if (route == Route::Tnc) ReadTncInput();
    if (route == Route::Agw) AgwPoll();
    LabelUpdateTimeCounter += 1;
    // At 333 ms a tick, the 361st tick comes after about 120 seconds. PostSpotToBandMap resets the
    // counter, so this redraw follows about two minutes without a posted spot.
    if (LabelUpdateTimeCounter > 360) {
        LabelUpdateTimeCounter = 0;
        // The word class is required: the function Form1 hides the type of the same name.
        class Form1& main = Form1();
        if (!main.lblDX->isHidden()) main.DisplayBandMapLabels();
    }
}

// Copies the ticked buttons into Vars and builds the port settings from them, then opens the port
// for the TNC route. A group with nothing ticked keeps its earlier value, so a stored speed
// without a button survives.
void PacketSpotfrm::ReadSerialOptions() {
    if (RouteOf(Vars.SpotRoute) == Route::None) return;
    Label4->show();
    for (int i = 0; i < 10; ++i)
        if (optComm[i]->isChecked()) Vars.CommPortNumber = static_cast<uint8_t>(i + 1);
    // The first selected button of a group gives its value; none leaves it.
    const auto first = [](QString& value, const std::vector<OptionValue>& group) {
        for (const auto& [button, text] : group)
            if (button->isChecked()) {
                value = QString::fromLatin1(text);
                return;
            }
    };
    first(Vars.BaudText, BaudOptions());
    first(Vars.ParityText, ParityOptions());
    first(Vars.DataBitsText, DataBitOptions());
    first(Vars.StopBitsText, StopBitOptions());
    CommSettings = CommSettingsText(Vars.BaudText, Vars.ParityText, Vars.DataBitsText, Vars.StopBitsText);
    first(Vars.PowerLine, PowerOptions());
    // Each is tested in turn: the last selected one wins.
    const std::array<QRadioButton*, 4> handshaking = HandshakeOptions();
    for (int i = 0; i < 4; ++i)
        if (handshaking[i]->isChecked()) Vars.HandshakeOption = static_cast<uint8_t>(i + 1);
    if (RouteOf(Vars.SpotRoute) == Route::Tnc) OpenTncPort();
}

void PacketSpotfrm::OpenTncPort() {
    SerialPort& port = *comComm1;
    if (port.PortOpen()) port.SetPortOpen(false);
    // A refused port number or settings text takes the same failure path as a port that won't
    // open.
    if (!port.SetCommPort(Vars.CommPortNumber) || !port.SetSettings(CommSettings)) return TncOpenFailed();
    // Both lines start low so that the choice made for an earlier opening doesn't carry over; the
    // handshake and power choices below raise them again.
    port.SetDTREnable(false);
    port.SetRTSEnable(false);
    // Options 1 to 4 map to the port's handshaking values 0 to 3, and options 3 and 4 also raise
    // RTS before the port opens. Another value leaves the handshaking as it was.
    switch (Vars.HandshakeOption) {
    case 1: port.SetHandshaking(0); break;
    case 2: port.SetHandshaking(1); break;
    case 3:
        port.SetHandshaking(2);
        port.SetRTSEnable(true);
        break;
    case 4:
        port.SetHandshaking(3);
        port.SetRTSEnable(true);
        break;
    default: break;
    }
    if (!port.SetPortOpen(true)) return TncOpenFailed();
    // Power is switched after opening and adds to the handshake choice: "N" raises no line but
    // doesn't lower an RTS raised above.
    if (Vars.PowerLine.compare(u"R", Qt::CaseInsensitive) == 0) port.SetRTSEnable(true);
    if (Vars.PowerLine.compare(u"D", Qt::CaseInsensitive) == 0) port.SetDTREnable(true);
    // The tick is what reads the port; without it received bytes would wait in the device unseen.
    if (port.PortOpen()) Timer1->SetEnabled(true);
    txtUnProcessed->Log().Append(TncPortOpenText());
}

void PacketSpotfrm::TncOpenFailed() {
    std::fprintf(stderr, "DX spotting TNC: %s\n", qPrintable(comComm1->LastError().description));
    Beep();
    txtUnProcessed->Log().Append(TncOpenFailedText());
    MsgBox(InvalidCommText(), QString::fromLatin1(kInvalidCommTitle));
    // Closed before the window is shown modally: the open state must not
    // stay on while the operator picks another port.
    Command2_Click();
    // At start-up the link is opened while the window is still hidden, so it is shown here to let
    // the operator choose other settings.
    if (!isVisible()) ShowModal();
    Timer1->SetEnabled(false);
}

void PacketSpotfrm::SerialDeviceVanished() {
    Beep();
    // Does nothing more than the beep if the link was already closed.
    Command2_Click();
}

void PacketSpotfrm::ReadTncInput() {
    SerialChunk = comComm1->Input();
    // An idle tick ends here and spares the main form a needless hold and release of its redraws.
    if (SerialChunk.isEmpty()) return;
    ProcessTncBuffer();
    // The chunk is a member that ProcessTncBuffer reads, so it is emptied once it has been
    // handled.
    SerialChunk.clear();
}

void PacketSpotfrm::Form_KeyDown(int& KeyCode, int& Shift) {
    // Esc counts with any modifier, but C only with Ctrl and nothing else held.
    if (KeyCode != vk::Esc && !(KeyCode == vk::C && Shift == kShiftCtrlOnly)) return;
    // The TNC's answers in command mode aren't spots and would be left out of the monitor with
    // this box ticked.
    chkDX->setChecked(false);
    if (!LinkOpen()) Command1_Click();
    if (comComm1->PortOpen() && RouteOf(Vars.SpotRoute) == Route::Tnc) {
        const std::optional<char> command = CommandCharacter(txtHex->Text());
        // Output takes text, so the single byte is decoded first: "03" becomes the byte 3. With an
        // unusable text or a failed send the key keeps its normal meaning.
        if (!command || !comComm1->Output(DecodeCp1252(QByteArray(1, *command)))) return;
        // Swallowed only once sent, so Ctrl+C doesn't also act as Copy. On the AGW route Esc isn't
        // swallowed and goes on to txtSent_KeyPress.
        KeyCode = 0;
        txtSent->setFocus();
    }
    if (txtSent->Text().isEmpty()) txtSent->setFocus();
}

void PacketSpotfrm::txtSent_KeyPress(int& KeyAscii) {
    const Route route = RouteOf(Vars.SpotRoute);
    if (KeyAscii == kAsciiEnter) {
        // Opening may fail, so the sending steps below for TNC and AGW test the port or the timer
        // again.
        if (!LinkOpen()) Command1_Click();
        if (route == Route::Tnc && comComm1->PortOpen()) comComm1->Output(txtSent->Text() + u'\r');
        if (route == Route::Telnet) TelnetSendLine();
        if (Timer1->Enabled() && route == Route::Agw) AgwSendLine();
        txtSent->SetText(QString());
    } else if (KeyAscii == kAsciiEsc && route == Route::Agw) {
        // Esc types a colon on this route. The changed code also passes the test below, which
        // drops Enter and a plain Esc.
        KeyAscii = kAsciiColon;
    }
    if (KeyAscii == kAsciiEnter || KeyAscii == kAsciiEsc) KeyAscii = 0;
}

// ---- Spot intake --------------------------------------------------------------------------

void PacketSpotfrm::ProcessTncBuffer() {
    class Form1& main = Form1();
    // The hold must be matched by the release below on every path, so don't return between them. A
    // batch of spots then needn't redraw the band map line by line.
    main.HoldBandMapRedraws();
    for (const QString& line : ReceiveBuffer.Take(SerialChunk))
        if (const std::optional<ClusterSpotLine> spot = IntakeTncLine(txtUnProcessed->Log(), line, chkDX->isChecked()))
            PostSpotToBandMap(spot->frequency, spot->call, line);
    main.ReleaseBandMapRedraws();
}

void PacketSpotfrm::PostSpotLines(const QStringList& lines) {
    class Form1& main = Form1();
    main.HoldBandMapRedraws();
    for (const QString& line : lines) {
        // Cuts the line without testing that it is a spot, so callers must pass lines already
        // recognised as spots. Nothing is written to the monitor here.
        const ClusterSpotLine spot = ClusterSpotLine::Cut(line);
        PostSpotToBandMap(spot.frequency, spot.call, line);
    }
    main.ReleaseBandMapRedraws();
}

void PacketSpotfrm::PostSpotToBandMap(const QString& frequency, const QString& call, const QString& line) {
    // Reset before the length test, so even a line that is then dropped puts off the timed redraw.
    LabelUpdateTimeCounter = 0;
    if (line.size() < 3) return;
    // BandMapSpots takes the call before the frequency, the reverse of this method's own order;
    // both are strings, so the compiler wouldn't notice a swap.
    Form1().BandMapSpots(call, frequency, ClusterSpotLine::Cut(line).record);
}

void PacketSpotfrm::TrimMonitorLog() { txtUnProcessed->Log().Trim(); }

// ---- Accessors -------------------------------------------------------------------------------

class PacketSpotfrm& PacketSpotfrm() { return Slot()(); }
// Asks the slot for a window that is already loaded instead of going through the accessor above.
class PacketSpotfrm* PacketSpotfrmIfLoaded() { return Slot().IfLoaded(); }
