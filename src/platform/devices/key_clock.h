#pragma once
// The clock a Morse character is timed by: the monotonic clock with its two
// ways of waiting for a deadline, and the calibrated counting loop. Tests
// install a clock of their own that only moves when told.
#include <cstdint>

class KeyClock {
public:
    virtual ~KeyClock() = default;
    // CLOCK_MONOTONIC in nanoseconds.
    virtual int64_t NowNs() noexcept = 0;
    // Busy wait, without sleeping, until the deadline.
    virtual void SpinUntil(int64_t deadlineNs) noexcept = 0;
    // Sleep (clock_nanosleep, absolute) until the deadline.
    virtual void SleepUntil(int64_t deadlineNs) noexcept = 0;
    // Counts a floating-point counter from 0 in steps of 1 while it is below
    // limit: the "Loop" timing method and its calibration.
    virtual void CountLoop(double limit) noexcept = 0;
};

// The system's monotonic clock and the real counting loop.
KeyClock& SystemKeyClock();
