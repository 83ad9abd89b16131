/*
 * Keys a character by setting the line at the start of each element and then holding it for the
 * element's time. Guards set up at the start of KeyElements restore the timer slack and raise the
 * key on every return, also after a refused Set. The loop method needs a limit, which a caller can
 * derive from MeasureLoopsPer60ms.
 */
#include "platform/devices/morse_sender.h"

#include <cmath>

#include <sys/prctl.h>

#include "platform/devices/key_line.h"
#include "platform/vbnum.h"

namespace {

constexpr int64_t kMaxElementNs = int64_t(1) << 60;  // decades: beyond any speed a box can hold

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum;
    // Both callers add values that are not negative, so an overflow can only be upwards.
    return __builtin_add_overflow(a, b, &sum) ? INT64_MAX : sum;
}

// Timer slack 1 ns for the character, the previous slack back afterwards.
class TimerSlack {
public:
    TimerSlack() : previous_(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0)) { prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0); }
    ~TimerSlack() {
        if (previous_ > 0) prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(previous_), 0, 0, 0);
    }

private:
    long previous_;
};

// Sets the key up when the character ends with the key possibly down.
class KeyUpOnExit {
public:
    explicit KeyUpOnExit(KeyLine* line) : line_(line) {}
    ~KeyUpOnExit() {
        if (line_ && mayBeDown_) line_->Set(false);
    }
    void Know(bool down) { mayBeDown_ = down; }

private:
    KeyLine* line_;
    bool mayBeDown_ = false;
};

}  // namespace

int64_t ElementNs(MorseTiming method, double unitMs) {
    // A unit of 52.2 ms is held 53 ms by Timer and 52 ms by Sleep.
    const double ms = method == MorseTiming::Sleep ? RoundHalfEven(unitMs) : std::ceil(unitMs);
    // Written as a negation so that a NaN unit also gives 0.
    if (!(ms > 0)) return 0;
    const double ns = ms * 1e6;
    // Compared before the cast, because converting a double that is out of range is undefined.
    return ns >= double(kMaxElementNs) ? kMaxElementNs : int64_t(ns);
}

Keyed KeyElements(std::string_view elements, int64_t extraUp, const ElementWait& wait, KeyLine* line,
                  KeyClock& clock) noexcept {
    const TimerSlack slack;
    KeyUpOnExit keyUp(line);
    const int64_t count = SaturatingAdd(int64_t(elements.size()), extraUp > 0 ? extraUp : 0);
    const int64_t elementNs = wait.method == MorseTiming::Loop ? 0 : ElementNs(wait.method, wait.unitMs);
    // Read once: later deadlines build on this one and not on the time of waking.
    int64_t deadline = clock.NowNs();
    for (int64_t i = 0; i < count; ++i) {
        const bool down = i < int64_t(elements.size()) && elements[size_t(i)] == '1';
        if (line) {
            keyUp.Know(true);  // unknown until the device said yes
            if (!line->Set(down)) return Keyed::LineFailed;
            keyUp.Know(down);
        }
        switch (wait.method) {
            case MorseTiming::Timer:
                deadline = SaturatingAdd(deadline, elementNs);
                clock.SpinUntil(deadline);
                break;
            case MorseTiming::Sleep:
                deadline = SaturatingAdd(deadline, elementNs);
                clock.SleepUntil(deadline);
                break;
            case MorseTiming::Loop:
                clock.CountLoop(wait.loopLimit);
                break;
        }
    }
    return Keyed::Whole;
}

std::optional<double> MeasureLoopsPer60ms(KeyClock& clock) {
    constexpr double kSteps = 5'000'000;
    const TimerSlack slack;
    const int64_t t0 = clock.NowNs();
    clock.CountLoop(kSteps);
    const double ms = double(clock.NowNs() - t0) / 1e6;
    // Keeps the division away from zero and from counts too short to trust. A count of 20 ms gives
    // 15,000,000 steps.
    if (ms < 1) return std::nullopt;
    return RoundHalfEven(kSteps / ms * 60);
}
