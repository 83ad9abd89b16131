#pragma once
// The keyer chip's line on a serial device named by its path: 1200 baud,
// 8 data bits, no parity, 2 stop bits, no flow control, DTR on, RTS off.
// Driven synchronously: nothing here needs or runs the event loop.
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/devices/winkey_link.h"

// 0 with `link` set, or the driver's codes: -4 the device is missing, not a
// serial device or refused, -5 its settings cannot be read, -6 not set.
int32_t OpenWinKeySerialLink(const QString& device, std::unique_ptr<WinKeyLink>& link);
