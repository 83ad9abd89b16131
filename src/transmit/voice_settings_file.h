#pragma once
// "wave2.txt": the voice keyer's 13 settings, read once at program start.
// Items are applied in file order; a missing item or one that cannot be
// applied ends the reading there, the items before it staying applied.
#include <QByteArray>
#include <QString>
#include <array>

inline constexpr char kVoiceSettingsFileName[] = "wave2.txt";
inline constexpr int kVoiceSettingsCount = 13;

struct VoiceSettingsRead {
    int itemsApplied = 0;                // 0..13, in file order
    std::array<QString, 10> texts{};     // items 1..10: Text1..Text9, Text10
    int pttLine = -1;                    // item 11: 0 RTS, 1 DTR, 2 parallel; -1 leaves the choice
    QString repeatText;                  // item 12: txtPHLoop
    int repeatIntervalMs = 0;            // item 12 x 1000, rounded
    QString parallelAddress;             // item 13: Text11
};

VoiceSettingsRead ReadVoiceSettings(const QByteArray& bytes);
