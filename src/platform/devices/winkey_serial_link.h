#pragma once
// The keyer chip's line on the program's serial port COM N (the keyer chip's
// own port of the shared serial layer): 1200 baud, 8 data bits, no parity,
// 2 stop bits, no flow control, DTR on, RTS off. Driven synchronously:
// nothing here needs or runs the event loop. Taken from the chip (by another
// user or on a way out of the program), the port first clears the chip's
// buffer and ends host mode.
#include <cstdint>
#include <memory>

#include "platform/devices/winkey_link.h"

// 0 with `link` set, or the driver's codes: -4 no such device, not a serial
// device, in use or refused; -6 the line settings refused.
int32_t OpenWinKeySerialLink(int commPort, std::unique_ptr<WinKeyLink>& link);
