#include "log/keyer_calls.h"

#include "transmit/cw_keyer_window.h"
#include "transmit/voice_keyer_window.h"

namespace {
KeyerCalls*& Installed() {
    static KeyerCalls* calls = nullptr;
    return calls;
}
}  // namespace

void KeyerCalls::FKeyCW(int& keyCode) { CWFrm().FKeyCW(keyCode); }
void KeyerCalls::FKeyPhone(int& keyCode) { PhoneFrm().FKeyPhone(keyCode); }
void KeyerCalls::LoopThroughCWBuffer() { CWFrm().LoopThroughCWBuffer(); }

KeyerCalls& Keyers() {
    static KeyerCalls windows;
    return Installed() ? *Installed() : windows;
}

void SetKeyers(KeyerCalls* calls) { Installed() = calls; }
