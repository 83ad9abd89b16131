#pragma once
// The voice keyer window ("Phone Wave Selections"): the wave files of F1 to
// F9, the push-to-talk line and the F1 repeat. Its controls are the live
// settings; the main window's load fills them from "wave2.txt". It plays
// nothing yet and keys no push-to-talk line.
#include "platform/widgets/design_form.h"

#include <array>

class WavePlayer;
class QRadioButton;
class VbTextBox;
class VbTimer;

class PhoneFrm : public DesignForm {
    Q_OBJECT
public:
    PhoneFrm();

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
    VbTimer* tmrRepeat = nullptr;
    WavePlayer* MMControl1 = nullptr;

    // 112..120 for F1..F9; never fails outward.
    void FKeyPhone(int& keyCode);

protected:
    void Form_Unload(int& Cancel) override;
};

class PhoneFrm& PhoneFrm();
class PhoneFrm* PhoneFrmIfLoaded();
