#pragma once
// The code practice window: random groups, pasted or typed text, or keys
// typed one by one, sent as Morse through the CW keyer's sending loop, so
// practice works with every keying interface. Shown modally by the CW keyer
// window, which unloads it when it closes.
//
// Its Send loop lets events run after each character, so Stop, the close box,
// the speed buttons, the keyboard box and edits of the to-send box act while
// it sends. The close box is refused while a character is being keyed; the
// window is then never destroyed under a handler of its own (unloads are
// deferred to the event loop).
#include <QString>

#include "platform/widgets/design_form.h"

class QLabel;
class QPushButton;
class QRadioButton;
class VbTextArea;
class VbTextBox;

class frmCodePractice : public DesignForm {
    Q_OBJECT
public:
    frmCodePractice();

    VbTextArea* Text1 = nullptr;  // to send
    VbTextArea* Text2 = nullptr;  // sent
    VbTextBox* Text3 = nullptr;   // groups
    VbTextBox* Text4 = nullptr;   // characters per group
    VbTextBox* Text5 = nullptr;   // keyboard box
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;  // "Letters Only", "All"
    QLabel* Label8 = nullptr;  // speed
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr;

    QString TextToSend;

    void Command1_Click();  // paste
    void Command2_Click();  // generate
    void Command3_Click();  // send
    void Command4_Click();  // stop

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void Lay();
    void Text5_KeyPress(int& KeyAscii);
    void Speed(bool faster);
    // The keyer chip keeps what it was handed; Stop and the close empty it too.
    static void ClearKeyerChip();

    bool sending_ = false;  // a Send loop runs
};

class frmCodePractice& frmCodePractice();
class frmCodePractice* frmCodePracticeIfLoaded();
