#pragma once
// "PackSpot.txt", the DX spotting window's settings: 14 values, one a line,
// in the shared record form, in the start folder.
//
//   line 1-4  serial speed, parity, data bits, stop bits (text)
//   line 5    COM port (number)        line 6  power line "N", "R", "D" (text)
//   line 7    route (text)             line 8  "Convert to Hex" check state
//   line 9    handshaking 1-4          line 10 "List DX Only" check state
//   line 11   list display #TRUE#/#FALSE#
//   line 12-14 TNC command character, telnet port, telnet host (text)
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

inline constexpr char kSpotSettingsFileName[] = "PackSpot.txt";
inline constexpr int kSpotSettingsValues = 14;

// The window's own variables behind lines 1-7 and 9, starting at the design
// values of the serial options (COM 1, 19200, no parity, 8, 1, no power
// line, no handshaking) and no route.
struct SpotVariables {
    QString BaudText = QStringLiteral("19200");
    QString ParityText = QStringLiteral("N");
    QString DataBitsText = QStringLiteral("8");
    QString StopBitsText = QStringLiteral("1");
    uint8_t CommPortNumber = 1;
    QString PowerLine = QStringLiteral("N");
    QString SpotRoute;
    uint8_t HandshakeOption = 1;
};

// The controls behind lines 8 and 10-14, as Done writes them.
struct SpotControlValues {
    int convToHex = 0;  // check states
    int dxOnly = 0;
    bool listDisplay = false;
    QString hexText, telnetPort, telnetHost;
};

QByteArray WriteSpotSettings(const SpotVariables& variables, const SpotControlValues& controls);

// Lines 8 and 10-14 as the file holds them: they take their meaning where
// the restore applies them.
struct SpotFileValues {
    QString convToHex, dxOnly, listDisplay, hexText, telnetPort, telnetHost;
};

// Reads the values in file order; lines 1-7 and 9 go into variables as they
// are read, so what was read before a failure stays. A line that is missing,
// or a port or handshaking that is no number from 0 to 255, ends the reading.
// An empty text on lines 1-4 or 6, port 0 or handshaking 0 reads as the
// design value, so a file saved before the TNC route was ever opened still
// restores. Returns the count of values read: 14 for the whole file.
int ReadSpotSettings(const QByteArray& bytes, SpotVariables& variables, SpotFileValues& rest);

// A check state as the restore applies it: a number 0, 1 or 2 (an empty value is 0).
std::optional<int> CheckStateValue(QStringView value);
// A truth value: #TRUE#, #FALSE#, True, False or a number (non-zero is true).
std::optional<bool> TruthValue(QStringView value);
