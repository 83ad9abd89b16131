#pragma once
// Qt colours of the windows' colour values (platform/colours.h): 32-bit
// &H00BBGGRR values, blue in the high byte. A value with the top bit set names
// a system colour (&H8000000F is the button face), taken from the application
// palette.
#include <QColor>
#include <cstdint>

QColor VbColor(int32_t bgr);
// The &H00BBGGRR value of a colour (alpha dropped).
int32_t ToVbColor(const QColor& color);
