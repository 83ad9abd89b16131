#pragma once
// AX.25 station calls, as a packet engine registers and connects them.
#include <QString>
#include <QStringView>

// 1 to 6 letters (A-Z) or digits, optionally followed by an SSID -0 to -15.
bool IsAx25Call(QStringView call);
// The own call as an engine can register it: blanks trimmed, upper case, and
// of a call with slashes ("K1ABC/P", "VE3/K1ABC") the longest part. Empty
// when that is no AX.25 call.
QString Ax25CallOf(QStringView ownCall);
