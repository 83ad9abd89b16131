/*
 * Forwards each keyer command to the registered device link, looked up anew on every call, so a
 * changed link counts from the next command.
 */
#include "transmit/winkey_calls.h"

#include "model/state.h"

namespace {

// Returned by reference so that SetWinKeyLink can replace the pointer OpenLink reads.
WinKeyLink*& Link() {
    static WinKeyLink* link = nullptr;
    return link;
}

// The link, when the WinKey is open and one is registered.
WinKeyLink* OpenLink() { return State().WinKey.WinKeyOpen != 0 ? Link() : nullptr; }

}  // namespace

void SetWinKeyLink(WinKeyLink* link) { Link() = link; }

void wk_clearbuf() {
    if (WinKeyLink* link = OpenLink()) link->ClearBuffer();
}

int32_t wk_getstatus() {
    WinKeyLink* link = OpenLink();
    return link ? link->Status() : 0;
}

void wk_backspace() {
    if (WinKeyLink* link = OpenLink()) link->Backspace();
}

void wk_wpm(uint8_t wpm) {
    if (WinKeyLink* link = OpenLink()) link->Wpm(wpm);
}

void wk_char(uint8_t character) {
    if (WinKeyLink* link = OpenLink()) link->Char(character);
}
