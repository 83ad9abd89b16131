#pragma once
// "CW.txt": the Morse keyer's 18 settings, one value per line in the shared
// record form, read once at program start and written by the CW window's Done.
//
// Reading applies the values in file order and stops at the first one that
// cannot be taken (the file ends, the keying code is not a number from 0 to
// 255, the display flag is not 0 or 1); the values before it stay applied,
// the rest keep their initial values. Values that the keyer could not use
// are read as the boxes' own rules make them: a speed or word space that is
// not a number reads "0", a word space below -8 reads "-8", a keying code
// other than 0, 1, 2, 3 or 5 reads 0 (none), a repeat that is not a number
// of seconds a timer can hold (0 to 65.535 s) reads "0" and reading goes on.
#include <QByteArray>
#include <QString>
#include <array>

inline constexpr char kCWSettingsFileName[] = "CW.txt";

struct CWSettings {
    std::array<QString, 9> messages{};  // F1..F9: Text1..Text9
    QString port = QStringLiteral("0");          // Text10
    QString speed = QStringLiteral("13");        // Text11
    QString messageF10, messageF11;              // Text12, Text13
    QString wordSpace = QStringLiteral("0");     // txtSpace
    int keyingMode = 0;                          // CWKeyingMode
    QString parallelAddress = QStringLiteral("&H378");  // Text14
    bool display = true;                         // Check1
    QString repeat = QStringLiteral("0");        // txtCWLoop
};

struct CWSettingsRead {
    int itemsApplied = 0;  // 0..18, in file order
    CWSettings settings;   // items not applied keep the initial values
    int repeatIntervalMs = 0;  // item 18 x 1000, rounded
};

CWSettingsRead ReadCWSettings(const QByteArray& bytes);
QByteArray WriteCWSettings(const CWSettings& settings);

// The word-space box's rule on every change: a number below -8 becomes "-8".
QString ClampWordSpace(const QString& text);
