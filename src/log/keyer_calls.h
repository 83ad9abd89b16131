#pragma once
// Where the main window's keys reach the keyers' sending: the CW and voice
// function-key messages and the CW sending loop. The program uses the keyer
// windows themselves; a test installs its own calls to see each one and the
// key code it was given (nothing is keyed or played then).
class KeyerCalls {
public:
    virtual ~KeyerCalls() = default;
    virtual void FKeyCW(int& keyCode);     // CWFrm.FKeyCW
    virtual void FKeyPhone(int& keyCode);  // PhoneFrm.FKeyPhone
    virtual void LoopThroughCWBuffer();    // CWFrm.LoopThroughCWBuffer
};

// The calls in use: the keyer windows unless a test installed others.
KeyerCalls& Keyers();
// Installs calls (not owned); nullptr goes back to the keyer windows.
void SetKeyers(KeyerCalls* calls);
