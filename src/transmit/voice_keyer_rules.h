#pragma once
// The voice keyer's rules: "wave2.txt" read and written, and the keys the
// address box lets through.
//
// "wave2.txt" holds 13 lines: the nine wave files (quoted, leading and
// trailing blanks removed), the serial port (quoted), the push-to-talk line
// (bare 0 RTS, 1 DTR, 2 parallel), the repeat seconds and the parallel port
// address (both quoted).
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

inline constexpr char kVoiceSettingsFileName[] = "wave2.txt";
inline constexpr int kVoiceSettingsCount = 13;

struct VoiceSettings {
    std::array<QString, 10> texts{};  // Text1..Text9 (F1..F9), Text10 (the serial port)
    int pttLine = 0;                  // 0 RTS, 1 DTR, 2 parallel
    QString repeatText;               // txtPHLoop
    int repeatIntervalMs = 0;         // the repeat timer's interval
    QString parallelAddress;          // Text11
};

// Items are applied in file order; a missing item, or one that cannot be
// applied, ends the reading there, the items before it staying applied.
// Item 11 other than 0, 1 or 2 leaves the choice as it is (pttLine -1). An
// item 12 that is no number of seconds a timer can count (0 to 65.535) reads
// as "0", no repeat, and the reading goes on to item 13.
struct VoiceSettingsRead {
    int itemsApplied = 0;  // 0..13
    VoiceSettings values;
};
VoiceSettingsRead ReadVoiceSettings(const QByteArray& bytes);
QByteArray VoiceSettingsBytes(const VoiceSettings& settings);

// Text11's key rule: no double quote, letters capitalised (the key code is
// set to 0 to swallow it). The repeat box's rules are the CW keyer's
// (transmit/repeat_seconds_rules.h).
void AddressKeyPress(int& keyAscii);
// A wave file path the settings file can hold (it cannot hold a double quote).
bool StorableWavePath(const QString& path);
