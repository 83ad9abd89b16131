#pragma once
// A Morse clock for tests: time moves only when the keyer waits. Every wait
// can be made to wake late, to show that a late wake-up does not move the
// elements after it.
#include <cmath>
#include <vector>

#include <sys/prctl.h>

#include "platform/devices/key_clock.h"

class FakeKeyClock : public KeyClock {
public:
    int64_t now = 1'000'000'000;
    int64_t lateNs = 0;       // every deadline wait wakes this late
    double nsPerStep = 50;    // one step of the counting loop
    int spins = 0, sleeps = 0;
    std::vector<double> loopLimits;
    long slackInWait = -1;    // the timer slack while the last wait ran

    int64_t NowNs() noexcept override { return now; }
    void SpinUntil(int64_t deadline) noexcept override {
        ++spins;
        Wait(deadline);
    }
    void SleepUntil(int64_t deadline) noexcept override {
        ++sleeps;
        Wait(deadline);
    }
    void CountLoop(double limit) noexcept override {
        loopLimits.push_back(limit);
        const double steps = limit > 0 ? std::ceil(limit) : 0;
        now += int64_t(steps * nsPerStep);
    }

private:
    void Wait(int64_t deadline) {
        slackInWait = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
        if (deadline + lateNs > now) now = deadline + lateNs;
    }
};
