#pragma once
// The voice keyer's rules: "wave2.txt" read and written, the boxes read as
// numbers the way the keyer reads them, and the keys each box lets through.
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

// The repeat seconds box as it is left: a number from 0 up to (not
// including) 60 gives its interval in milliseconds; anything else nullopt.
std::optional<int> RepeatIntervalOfBox(QStringView text);

// Key rules of the boxes (the key code is set to 0 to swallow it).
void RepeatSecondsKeyPress(int& keyAscii);  // txtPHLoop: only Backspace, "." and digits
void AddressKeyPress(int& keyAscii);        // Text11: no double quote, letters capitalised
// A wave file path the settings file can hold (it cannot hold a double quote).
bool StorableWavePath(const QString& path);
