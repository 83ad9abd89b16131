/*
 * Filters the keys of a seconds box and turns seconds into whole milliseconds, with a tighter
 * limit for the box than for a stored value.
 */
#include "transmit/repeat_seconds_rules.h"

#include "platform/key_codes.h"
#include "platform/vbnum.h"

namespace {
constexpr double kLongestTimerMs = 65535;  // the longest interval a timer counts
}  // namespace

void RepeatSecondsKeyPress(int& k) {
    if (k != kAsciiBackspace && k != '.' && !(k >= '0' && k <= '9')) k = 0;
}

std::optional<int> RepeatIntervalOfBox(QStringView text) {
    const std::optional<double> seconds = ParseNumber(text);
    // Tested before rounding: 59.9996 passes and gives 60000.
    if (!seconds || *seconds < 0 || *seconds >= 60) return std::nullopt;
    return static_cast<int>(RoundHalfEven(*seconds * 1000));
}

std::optional<int> StoredRepeatInterval(QStringView text) {
    const std::optional<double> seconds = ParseNumber(text);
    if (!seconds) return std::nullopt;
    // Rounded before the range test: 65.5354 gives 65535 and passes.
    const double ms = RoundHalfEven(*seconds * 1000);
    if (!(ms >= 0 && ms <= kLongestTimerMs)) return std::nullopt;
    return static_cast<int>(ms);
}
