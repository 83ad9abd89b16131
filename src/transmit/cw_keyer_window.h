#pragma once
// The CW keyer window: the keyer's live settings (its boxes are read at
// every character and every key), the Morse keying itself and the sending
// loop every Morse message of the program goes through.
//
// Sending runs on the user-interface thread. A character is keyed whole with
// no event running (cw_keyer_sending_window.cpp); the sending loop lets pending
// events run after each character, so keys, clicks and timers act between
// characters: a function key empties CWBuffer and sends its own message in a
// loop of its own, Esc empties the buffer, typed characters join it. The loop
// reads the buffer afresh for every character and keeps nothing of it.
//
// The keyer chip (CWKeyingMode 5) is reached through frmWinKey: choosing it
// loads that window hidden, "Configure Winkey" shows it, a speed change goes
// to the chip with wk_wpm, and the loop hands the buffer to frmWinKey's pump.
#include <QString>

#include "platform/devices/morse_sender.h"
#include "platform/widgets/design_form.h"

class KeyClock;
class KeyLine;
class ParallelPort;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class SerialPort;
class VbTextBox;
class VbTimer;
struct CWSettingsRead;

class CWFrm : public DesignForm {
    Q_OBJECT
public:
    CWFrm();
    ~CWFrm() override;

    // Messages of F1..F9, F10 and F11.
    VbTextBox *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr, *Text12 = nullptr,
              *Text13 = nullptr;
    VbTextBox* Text10 = nullptr;     // serial port number, 0 none
    VbTextBox* Text11 = nullptr;     // speed, words per minute
    VbTextBox* Text14 = nullptr;     // parallel port base address
    VbTextBox* txtSpace = nullptr;   // word-space adjustment in units
    VbTextBox* txtCWLoop = nullptr;  // F1 repeat, seconds
    VbTextBox* txtLoop = nullptr;    // loops per 60 ms of the "Loop" method
    QLabel* lblLoop = nullptr;
    QLabel* Label23 = nullptr;  // "Sending!"
    QCheckBox* Check1 = nullptr;  // show unsent text on the main window
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr,
                 *Option5 = nullptr;
    QRadioButton *optTimer = nullptr, *optLoop = nullptr, *OptSleep = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr;
    QPushButton *cmdConfWinkey = nullptr, *cmdLoopFaster = nullptr, *cmdLoopSlower = nullptr;
    SerialPort* Comm = nullptr;  // the keying line's serial port
    VbTimer* tmrRepeat = nullptr;  // repeats the F1 message

    double LoopsPer60ms = 0;  // 0: not calibrated

    // The message box of a function-key code (MessageBoxOfKey), nullptr for none.
    VbTextBox* MessageBox(int box) const;

    // Sending (cw_keyer_sending_window.cpp).
    void Transmit(const QString& character);
    void CWSetup();
    void FKeyCW(int& keyCode);
    void LoopThroughCWBuffer();
    void tmrRepeat_Timer();
    void UpDown1_UpClick();
    void UpDown1_DownClick();

    // The settings read from "CW.txt" at program start, into the boxes in
    // file order, then the keying option of the mode.
    void ApplySettings(const CWSettingsRead& read);

    // Buttons and options; selecting an option from code runs its click too.
    void Command1_Click();
    void Command4_Click();
    void Command7_Click();
    void cmdConfWinkey_Click();
    void SelectOption(QRadioButton* option);

signals:
    // A message ended because its serial port could not be opened (the box
    // and the window it opens have closed, and the port is still closed).
    void MessageAbandoned();

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Lay();
    void ConnectFields();
    void OptionClick(QRadioButton* option);
    void CalibrateLoop();
    void ScaleLoop(double factor);
    void StepWordSpace(int delta);
    void StepSpeed(int delta);
    bool SaveSettings();
    // The parallel port of Text14 for this character; false (reported once
    // per message) when it is no parallel control register or cannot be opened.
    bool ParallelPortForCharacter(ParallelPort** port);

    MorseTiming timing_ = MorseTiming::Timer;
    bool parallelReported_ = false;  // the parallel failure was shown for this message
    bool portFailed_ = false;        // CWSetup could not open the port
    int releaseHook_ = 0;
};

class CWFrm& CWFrm();
class CWFrm* CWFrmIfLoaded();

// The clock characters are timed by: the system's unless a test installs
// another (not owned; nullptr goes back).
void SetCWKeyClock(KeyClock* clock);
KeyClock& CWKeyClock();
// For tests: the line every keying mode but the keyer chip keys on, in place
// of its serial port or parallel port (not owned; nullptr goes back).
void SetCWKeyLine(KeyLine* line);
