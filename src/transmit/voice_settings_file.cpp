/*
 * Fills a result item by item and returns it as it stands at the first item that fails, so
 * itemsApplied tells how far it got.
 */
#include "transmit/voice_settings_file.h"

#include <climits>

#include "platform/record.h"
#include "platform/vbnum.h"

VoiceSettingsRead ReadVoiceSettings(const QByteArray& bytes) {
    VoiceSettingsRead out;
    RecordReader reader(bytes);
    for (int i = 0; i < 10; ++i) {
        if (!reader.ReadText(&out.texts[i])) return out;
        ++out.itemsApplied;
    }
    double line = 0;
    if (!reader.ReadDouble(&line)) return out;
    // A number such as 1.5 gives -1 yet counts as applied, and reading goes on.
    out.pttLine = (line == 0 || line == 1 || line == 2) ? static_cast<int>(line) : -1;
    ++out.itemsApplied;
    QString repeat;
    if (!reader.ReadText(&repeat)) return out;
    const std::optional<double> seconds = ParseNumber(repeat);
    if (!seconds) return out;  // the interval cannot be set from it
    // "2.5" gives 2500 ms; a refused repeat leaves itemsApplied at 11.
    const double ms = RoundHalfEven(*seconds * 1000);
    if (ms < 0 || ms > INT_MAX) return out;
    out.repeatText = repeat;
    out.repeatIntervalMs = static_cast<int>(ms);
    ++out.itemsApplied;
    if (!reader.ReadText(&out.parallelAddress)) return out;
    ++out.itemsApplied;
    return out;
}
