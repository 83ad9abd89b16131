#pragma once
// Where the main window's keys reach the keyers' sending: the CW and voice
// function-key messages and the CW sending loop. The main window's keys call
// the keyer windows themselves; a test installs its own calls to see each one
// and the key code it was given (nothing is keyed or played then).
class KeyerCalls {
public:
    virtual ~KeyerCalls() = default;
    virtual void FKeyCW(int& keyCode) = 0;     // CWFrm.FKeyCW
    virtual void FKeyPhone(int& keyCode) = 0;  // PhoneFrm.FKeyPhone
    virtual void LoopThroughCWBuffer() = 0;    // CWFrm.LoopThroughCWBuffer
};

// The calls a test installed, or nullptr: the keyer windows then.
KeyerCalls* InstalledKeyers();
// Installs calls (not owned); nullptr goes back to the keyer windows.
void SetKeyers(KeyerCalls* calls);
