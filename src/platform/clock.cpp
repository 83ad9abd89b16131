/*
 * Supplies the system clock unless SetClock has installed another, which must then outlive its use
 * here.
 */
#include "platform/clock.h"

#include <QElapsedTimer>

namespace {

class SystemClock final : public Clock {
public:
    ClockReading Read() const override {
        const QDateTime utc = QDateTime::currentDateTimeUtc();
        return {utc.toLocalTime(), utc};
    }
    qint64 MonotonicMs() const override {
        // Counting starts at the first call, so only differences between readings mean anything.
        static const QElapsedTimer started = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return started.elapsed();
    }
};

Clock* g_installed = nullptr;

}  // namespace

Clock& TheClock() {
    static SystemClock system;
    return g_installed ? *g_installed : system;
}

void SetClock(Clock* clock) { g_installed = clock; }
