#pragma once
// The voice keyer window ("Phone Wave Selections"): the wave files of F1 to
// F9, the push-to-talk line and the F1 repeat. Its controls are the live
// settings; the main window's load fills them from "wave2.txt", Done writes
// them back.
//
// FKeyPhone plays a key's message and keys the transmitter while it plays:
// the RTS or DTR line of the serial port Text10 (0 for none), and with
// "Parallel" the parallel port's control register (address Text11 + 2) as
// well. Timer1 notices the end within 40 ms and lowers exactly what was
// raised; with the F1 repeat armed, tmrRepeat plays F1 again after the pause.
// A message that cannot start after a line was raised lowers it at once and
// beeps: the transmitter is never left keyed sending silence.
#include "platform/widgets/design_form.h"
#include "transmit/voice_keyer_rules.h"

#include <array>
#include <memory>

class PushToTalk;
class QPushButton;
class QRadioButton;
class SerialPort;
class VbTextBox;
class VbTimer;
class WavePlayer;

class PhoneFrm : public DesignForm {
    Q_OBJECT
public:
    PhoneFrm();
    ~PhoneFrm() override;

    std::array<VbTextBox*, 12> Text{};  // Text[1]..Text[11]; index 0 unused
    VbTextBox* Text1 = nullptr;
    VbTextBox* Text2 = nullptr;
    VbTextBox* Text3 = nullptr;
    VbTextBox* Text4 = nullptr;
    VbTextBox* Text5 = nullptr;
    VbTextBox* Text6 = nullptr;
    VbTextBox* Text7 = nullptr;
    VbTextBox* Text8 = nullptr;
    VbTextBox* Text9 = nullptr;
    VbTextBox* Text10 = nullptr;  // serial port
    VbTextBox* Text11 = nullptr;  // parallel port address
    QRadioButton* Option1 = nullptr;  // RTS
    QRadioButton* Option2 = nullptr;  // DTR
    QRadioButton* Option3 = nullptr;  // parallel port
    VbTextBox* txtPHLoop = nullptr;   // repeat seconds
    QPushButton* Command1 = nullptr;   // Done
    QPushButton* Command11 = nullptr;  // Test
    QPushButton* Command12 = nullptr;  // Stop
    std::array<QPushButton*, 11> Command{};  // Command[2]..Command[10]: Browse for Text1..Text9
    VbTimer* Timer1 = nullptr;  // the end-of-message poll
    VbTimer* tmrRepeat = nullptr;
    WavePlayer* MMControl1 = nullptr;
    SerialPort* CommPhone = nullptr;

    // 112..120 for F1..F9; never fails outward.
    void FKeyPhone(int& keyCode);

    // The settings "wave2.txt" gave, applied up to the first item that could not be.
    void ApplySettings(const VoiceSettingsRead& read);
    VoiceSettings Settings() const;

    void Command1_Click();
    void Command11_Click();
    void Command12_Click();
    void Browse_Click(int box);  // box 1..9
    void Text10_GotFocus();
    void Text10_LostFocus();
    void txtPHLoop_LostFocus();
    void Timer1_Timer();
    void tmrRepeat_Timer();

protected:
    void Form_Load() override;
    // The close box hides the window: its boxes are the live settings.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    void BuildLayout();
    // Starts the open message with the lines raised; false when it could not.
    bool KeyAndPlay(double port);
    void OpenPhonePort();
    void ReportInvalidPort();

    std::unique_ptr<PushToTalk> ptt_;
    bool inPortReport_ = false;
};

class PhoneFrm& PhoneFrm();
class PhoneFrm* PhoneFrmIfLoaded();
