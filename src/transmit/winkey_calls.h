#pragma once
// The three WinKey commands the main window's keys give: empty the keyer's
// send buffer, read its status (above 0: busy sending) and drop its last
// unsent character.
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
};

// The link in use (not owned); nullptr: none.
void SetWinKeyLink(WinKeyLink* link);

void wk_clearbuf();
int32_t wk_getstatus();
void wk_backspace();
