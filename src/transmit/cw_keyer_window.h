#pragma once
// The CW keyer window: keying settings and the sending loop. The main window
// reaches its speed box, repeat timer, function-key messages, speed buttons
// and sending loop. It has no settings page and keys nothing yet: no keying
// interface can be chosen (CWKeyingMode stays 0).
#include "platform/widgets/design_form.h"

class VbTextBox;
class VbTimer;

class CWFrm : public DesignForm {
    Q_OBJECT
public:
    CWFrm();

    VbTextBox* Text11 = nullptr;  // speed, words per minute
    VbTimer* tmrRepeat = nullptr;  // repeats the F1 message

    // F1..F9 112..120, F10 as 124, F11 as 122; keyCode is not changed.
    void FKeyCW(int& keyCode);
    // Speed box plus or minus one; a box that is not a number is left as it is.
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    // Sends CWBuffer from its front, letting events run after each character;
    // returns when the buffer is empty.
    void LoopThroughCWBuffer();

private:
    void StepSpeed(int delta);
};

class CWFrm& CWFrm();
class CWFrm* CWFrmIfLoaded();
