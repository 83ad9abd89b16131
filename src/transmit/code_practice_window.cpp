/*
 * Feeds practice text to the CW keyer one character at a time and shows what has gone out.
 * Command3_Click walks the to-send box, puts a single character into the shared CWBuffer and lets
 * the keyer window's LoopThroughCWBuffer drain it. Keys typed in Text5 take the same path without
 * the to-send box. Between characters events run, so other handlers steer the loop through shared
 * state: emptying TextToSend ends the Send loop, emptying CWBuffer ends the keyer's loop.
 * CWSending tells the handlers here whether a keyer loop is already running further up the stack.
 */
#include "transmit/code_practice_window.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <random>

#include "model/state.h"
#include "platform/devices/winkey_calls.h"
#include "platform/widgets/vb_text_area.h"
#include "platform/widgets/vb_textbox.h"
#include "platform/widgets/work_area_fit.h"
#include "transmit/code_practice_rules.h"
#include "transmit/cw_keyer_window.h"

namespace {

LazyForm<class frmCodePractice>& Slot() {
    static LazyForm<class frmCodePractice> slot;
    return slot;
}

constexpr int kBackspace = 8;

DesignProps Caption(const QString& text, QGroupBox* frame = nullptr) {
    DesignProps p;
    p.caption = text;
    p.frame = frame;
    return p;
}

// 'a' is 97 and 'A' is 65, hence the 32. Codes outside a to z, Backspace among them, pass
// unchanged.
void Capitalise(int& k) {
    if (k >= 'a' && k <= 'z') k -= 32;
}

}  // namespace

frmCodePractice::frmCodePractice() : DesignForm(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmCodePractice"));
    setWindowTitle(QStringLiteral("On the Air Code Practice"));
    SetDesignClientSize(8400, 6300);
    Lay();
}

void frmCodePractice::Lay() {
    AddLabel(QStringLiteral("Label1"), {120, 120, 8160, 660},
             Caption(QStringLiteral("You can transmit morse code practice using randomly generated characters, "
                                    "copying and pasting text or typing text into the \"Text to Send\" text box.  "
                                    "Click Send to send the characters. ")));
    DesignFont courier;
    courier.name = QStringLiteral("Courier New");
    courier.size = 9.75;
    AddLabel(QStringLiteral("Label2"), {120, 840, 3960, 255}, Caption(QStringLiteral(" Text to Send")));
    AddLabel(QStringLiteral("Label3"), {4320, 840, 3960, 255}, Caption(QStringLiteral(" Text Sent")));
    Text1 = new VbTextArea;
    AddOther(QStringLiteral("Text1"), Text1, {120, 1110, 3960, 2400}, courier);
    Text2 = new VbTextArea;
    AddOther(QStringLiteral("Text2"), Text2, {4320, 1110, 3960, 2400}, courier);
    Command1 = AddButton(QStringLiteral("Command1"), {120, 3600, 2280, 375},
                         Caption(QStringLiteral("&Paste from Clipboard")));
    Command6 = AddButton(QStringLiteral("Command6"), {2520, 3600, 1095, 375}, Caption(QStringLiteral("&Clear")));
    Command5 = AddButton(QStringLiteral("Command5"), {4320, 3600, 1095, 375}, Caption(QStringLiteral("Cl&ear")));

    Command2 = AddButton(QStringLiteral("Command2"), {120, 4140, 2880, 375},
                         Caption(QStringLiteral("&Generate Random Characters")));
    AddLabel(QStringLiteral("Label4"), {120, 4650, 900, 255}, Caption(QStringLiteral("Generate")));
    Text3 = AddTextBox(QStringLiteral("Text3"), {1020, 4620, 555, 285}, Caption(QStringLiteral("10")));
    AddLabel(QStringLiteral("Label5"), {1680, 4650, 960, 255}, Caption(QStringLiteral("groups of")));
    Text4 = AddTextBox(QStringLiteral("Text4"), {2640, 4620, 555, 285}, Caption(QStringLiteral("5")));
    AddLabel(QStringLiteral("Label6"), {3300, 4650, 1740, 255}, Caption(QStringLiteral("characters each.")));
    QGroupBox* include = AddFrame(QStringLiteral("Frame1"), {5160, 4080, 3120, 840}, Caption(QStringLiteral("Include:")));
    Option1 = AddOptionButton(QStringLiteral("Option1"), {120, 330, 1620, 255},
                              Caption(QStringLiteral("Letters Only"), include));
    Option2 = AddOptionButton(QStringLiteral("Option2"), {1860, 330, 900, 255}, Caption(QStringLiteral("All"), include));
    // "All" is the starting choice, so Option1 is unchecked and Generate draws from the full
    // alphabet.
    Option2->setChecked(true);

    AddLabel(QStringLiteral("Label7"), {120, 5160, 4800, 255},
             Caption(QStringLiteral("Type characters here to send text from keyboard:")));
    Text5 = AddTextBox(QStringLiteral("Text5"), {120, 5430, 4800, 285});
    Command3 = AddButton(QStringLiteral("Command3"), {5160, 5160, 1095, 375}, Caption(QStringLiteral("&Send")));
    Command4 = AddButton(QStringLiteral("Command4"), {6360, 5160, 1095, 375}, Caption(QStringLiteral("S&top")));
    Label8 = AddLabel(QStringLiteral("Label8"), {5160, 5820, 495, 255});
    AddLabel(QStringLiteral("Label9"), {5700, 5820, 600, 255}, Caption(QStringLiteral("WPM")));
    Command7 = AddButton(QStringLiteral("Command7"), {6360, 5760, 900, 375}, Caption(QStringLiteral("&Faster")));
    Command8 = AddButton(QStringLiteral("Command8"), {7320, 5760, 960, 375}, Caption(QStringLiteral("S&lower")));

    // This acts on typed keys. Text set by Paste keeps its lower case, which still keys correctly
    // because MorseElements upper-cases its argument.
    Text1->KeyPress = Capitalise;
    Text5->KeyPress = [this](int& k) { Text5_KeyPress(k); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Text2->SetText(QString()); });
    // Clearing the to-send box during a sending also ends the Send loop, which rereads the box and
    // finds it shorter than its position.
    connect(Command6, &QPushButton::clicked, this, [this] { Text1->SetText(QString()); });
    connect(Command7, &QPushButton::clicked, this, [this] { Speed(true); });
    connect(Command8, &QPushButton::clicked, this, [this] { Speed(false); });
}

void frmCodePractice::Form_Load() {
    FitToWorkArea(*this);
    // The function CWFrm hides the class of the same name, so the type needs the word "class" in
    // front.
    class CWFrm& keyer = CWFrm();
    Label8->setText(keyer.Text11->Text());
    // A message the keyer gave up (its port would not open) ends the practice.
    connect(&keyer, &CWFrm::MessageAbandoned, this, [this] { TextToSend.clear(); });
}

// Outside WinKey mode, or with the chip not open, there is no chip buffer to empty and the call is
// skipped.
void frmCodePractice::ClearKeyerChip() {
    const ProgramState& s = State();
    if (s.CW.CWKeyingMode == 5 && s.WinKey.WinKeyOpen != 0) wk_clearbuf();
}

void frmCodePractice::Command1_Click() { Text1->SetText(QGuiApplication::clipboard()->text()); }

// A fresh generator is seeded from the clock in milliseconds at each click, so repeated clicks
// give different texts. The count boxes are written back because GeneratePractice may have
// replaced a text that was not a number; a count above the cap stays in its box as typed.
void frmCodePractice::Command2_Click() {
    std::mt19937 rng(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const PracticeGroups g = GeneratePractice(Text3->Text(), Text4->Text(), Option1->isChecked(),
                                              [&] { return uniform(rng); });
    Text3->SetText(g.groupsText);
    Text4->SetText(g.charactersText);
    Text1->SetText(g.text);
}

// Sends the to-send box from its first character. The position i counts from 1, so it is also the
// caret position just behind the character sent. TextToSend serves as both the working copy and
// the stop signal.
void frmCodePractice::Command3_Click() {
    // One Send loop at a time: a second would send every character twice.
    if (sending_) return;
    const HandlerScope running(*this);  // the close box may unload it between characters
    sending_ = true;
    CWKeyerState& cw = State().CW;
    TextToSend = Text1->Text();
    Text1->setFocus();
    // The condition must see TextToSend before the body rereads the box. Stop and MessageAbandoned
    // empty it during the events of the previous round; a reread placed before the test would
    // bring the text back and the sending would go on.
    for (int i = 1; i <= TextToSend.size(); ++i) {
        TextToSend = Text1->Text();  // edits made while sending count
        // The box may have become shorter than i since the condition was tested, and then nothing
        // is sent in this round.
        QString c = i <= TextToSend.size() ? TextToSend.mid(i - 1, 1) : QString();
        // A "!" becomes an empty string, so it takes up a round of the loop but adds nothing to
        // the buffer or the sent box.
        if (!c.isEmpty() && !MayReachKeyer(c.at(0))) c.clear();
        cw.CWBuffer = c;
        if (cw.CWSending == 0) CWFrm().LoopThroughCWBuffer();
        Text2->SetText(Text2->Text() + c);
        Text2->SetSelStart(int(Text2->Text().size()) - 1);
        Text1->SetSelStart(i);
        QCoreApplication::processEvents();
    }
    sending_ = false;
}

// Three places can hold text still to be keyed: the Send loop's copy, the keyer's buffer and the
// chip. Each is emptied, while the to-send box keeps its text for another Send.
void frmCodePractice::Command4_Click() {
    TextToSend.clear();
    State().CW.CWBuffer.clear();
    ClearKeyerChip();
}

// Handles one key of the keyboard box. The key is appended to the keyer's buffer, and a new
// sending loop starts only when none is running; otherwise the running loop picks the character up
// on its next round.
void frmCodePractice::Text5_KeyPress(int& KeyAscii) {
    const HandlerScope running(*this);
    CWKeyerState& cw = State().CW;
    Capitalise(KeyAscii);
    const int typed = KeyAscii;
    KeyAscii = 0;  // the box itself stays empty
    // The buffer and the sent box are tested separately, because the buffer drains as characters
    // are keyed while the box keeps them.
    if (typed == kBackspace) {
        if (!cw.CWBuffer.isEmpty()) cw.CWBuffer.chop(1);
        const QString sent = Text2->Text();
        if (!sent.isEmpty()) Text2->SetText(sent.left(sent.size() - 1));
        return;
    }
    const QChar c(typed);
    if (!MayReachKeyer(c)) return;
    Text2->SetText(Text2->Text() + c);
    Text2->SetSelStart(int(Text2->Text().size()));
    cw.CWBuffer += c;
    if (cw.CWSending == 0) CWFrm().LoopThroughCWBuffer();
}

// The keyer's speed box is the one source of the speed. The label is read back from it after the
// step, since StepSpeed leaves a text that is not a number as it was.
void frmCodePractice::Speed(bool faster) {
    class CWFrm& keyer = CWFrm();
    if (faster) keyer.UpDown1_UpClick();
    else keyer.UpDown1_DownClick();
    Label8->setText(keyer.Text11->Text());
}

// The texts are emptied before the close is decided, so even a refused close ends the practice.
// CWSending is 1 while LoopThroughCWBuffer is on the stack; the window then stays and has to be
// closed again once that loop has returned.
void frmCodePractice::Form_QueryUnload(int& Cancel, int) {
    State().CW.CWBuffer.clear();
    TextToSend.clear();
    // Modal, this window keeps the main window's Esc from the operator: the
    // close must stop the keyer chip too.
    ClearKeyerChip();
    if (State().CW.CWSending == 1) Cancel = 1;
}

// Both accessors share the one slot. The second can return null and suits callers that must not
// bring the window into being.
class frmCodePractice& frmCodePractice() { return Slot()(); }
class frmCodePractice* frmCodePracticeIfLoaded() { return Slot().IfLoaded(); }
