#pragma once
// "WK.txt" in the data folder: the keyer chip's eight settings, one value per
// line in the shared record form: the COM port bare, the speed, weight,
// lead-in, tail and ratio box texts quoted, the pin configuration and the
// keyer mode bare. The last two may be missing.
//
// Reading takes the values in file order and stops at the first one that
// cannot be taken: the file ends before the sixth, or the port, pin
// configuration or mode is not a whole number from 0 to 255. The values
// before it are kept and `damaged` says so.
#include <QByteArray>
#include <QString>

inline constexpr char kWinKeySettingsFileName[] = "WK.txt";

struct WinKeySettings {
    int port = 0;
    QString speed = QStringLiteral("18");
    QString weight = QStringLiteral("50");
    QString leadIn = QStringLiteral("0");
    QString tail = QStringLiteral("0");
    QString ratio = QStringLiteral("50");
    int pinConfig = 6;
    int mode = 0;
};

struct WinKeySettingsRead {
    int itemsRead = 0;     // 0..8, in file order; the others keep their defaults
    bool damaged = false;  // item itemsRead + 1 could not be read
    WinKeySettings settings;
};

WinKeySettingsRead ReadWinKeySettings(const QByteArray& bytes);
QByteArray WriteWinKeySettings(const WinKeySettings& settings);
