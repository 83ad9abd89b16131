#pragma once
// The WinKey commands the other windows give: the main window's keys empty
// the keyer's send buffer, read its status (above 0: busy sending) and drop
// its last unsent character; the CW keyer window sets the speed; the WinKey
// window's pump hands characters over one at a time.
//
// They act on the device link the WinKey window registers once it has opened
// the keyer. While no link is registered, and whenever the WinKey is closed
// (WinKeyOpen 0), the commands do nothing and the status reads 0 (idle).
#include <cstdint>

class WinKeyLink {
public:
    virtual ~WinKeyLink() = default;
    virtual void ClearBuffer() = 0;
    virtual int32_t Status() = 0;
    virtual void Backspace() = 0;
    // A link that leaves these out ignores them.
    virtual void Wpm(uint8_t /*wpm*/) {}
    virtual void Char(uint8_t /*character*/) {}
};

// The link in use (not owned); nullptr: none.
void SetWinKeyLink(WinKeyLink* link);

void wk_clearbuf();
int32_t wk_getstatus();
void wk_backspace();
void wk_wpm(uint8_t wpm);
// One Windows-1252 character for the keyer to send.
void wk_char(uint8_t character);
