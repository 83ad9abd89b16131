/*
 * Keeps one pointer for the whole program, null until SetKeyers stores one.
 */
#include "log/keyer_calls.h"

namespace {
KeyerCalls*& Installed() {
    static KeyerCalls* calls = nullptr;
    return calls;
}
}  // namespace

KeyerCalls* InstalledKeyers() { return Installed(); }

void SetKeyers(KeyerCalls* calls) { Installed() = calls; }
