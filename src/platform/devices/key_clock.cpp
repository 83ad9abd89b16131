#include "platform/devices/key_clock.h"

#include <cerrno>
#include <ctime>

namespace {

timespec ToTimespec(int64_t ns) {
    return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

class SystemClock : public KeyClock {
public:
    int64_t NowNs() noexcept override {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
    }
    void SpinUntil(int64_t deadlineNs) noexcept override {
        while (NowNs() < deadlineNs) {
        }
    }
    void SleepUntil(int64_t deadlineNs) noexcept override {
        const timespec deadline = ToTimespec(deadlineNs);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
        }
    }
    void CountLoop(double limit) noexcept override {
        // volatile: every step is one addition and one comparison the
        // compiler must keep, in the loop as in its calibration.
        volatile double counter = 0;
        while (counter < limit) counter = counter + 1;
    }
};

}  // namespace

KeyClock& SystemKeyClock() {
    static SystemClock clock;
    return clock;
}
