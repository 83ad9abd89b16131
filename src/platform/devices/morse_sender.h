#pragma once
// Keying one Morse character on a key line, element by element, with no
// event, allocation, log or signal inside it.
//
// "Timer" busy-waits and "Sleep" sleeps to absolute deadlines from the
// character's start, which advance by the method's own element time:
// ceil(u) ms for "Timer" (what a whole-millisecond clock waited), u rounded
// half to even for "Sleep" (what a whole-millisecond sleep waited), never by
// the fractional u, so a late wake-up never moves the elements after it.
// "Loop" counts the calibrated counter for every element. The timer slack is
// 1 ns while the character lasts. On every way out the key is up.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/devices/key_clock.h"

class KeyLine;

enum class MorseTiming { Timer, Sleep, Loop };

struct ElementWait {
    MorseTiming method = MorseTiming::Timer;
    double unitMs = 0;     // the Morse unit ("Timer", "Sleep")
    double loopLimit = 0;  // the counter's limit per element ("Loop")
};

// The time one element is held by "Timer" or "Sleep", in nanoseconds.
int64_t ElementNs(MorseTiming method, double unitMs);

enum class Keyed { Whole, LineFailed };

// elements: '1' key down, '0' key up, one element each; then extraUp more
// key-up elements. The line is set at the start of every element, also when
// it is already in that state. line nullptr: timed, no line touched. A Set
// the device refuses ends the character there, the key set up.
Keyed KeyElements(std::string_view elements, int64_t extraUp, const ElementWait& wait, KeyLine* line,
                  KeyClock& clock) noexcept;

// Steps of the counting loop that take 60 ms on this computer: 5,000,000
// steps timed on the clock, scaled to 60 ms and rounded half to even.
// nullopt when the count took less than 1 ms.
std::optional<double> MeasureLoopsPer60ms(KeyClock& clock);
