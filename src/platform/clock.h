#pragma once
// One clock for the whole program: local and UTC time come from one instant,
// elapsed times from a monotonic clock. Tests install their own.
#include <QDateTime>

struct ClockReading {
    QDateTime local;  // local date and time (Qt::LocalTime)
    QDateTime utc;    // the same instant in UTC
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual ClockReading Read() const = 0;
    virtual qint64 MonotonicMs() const = 0;
};

Clock& TheClock();
void SetClock(Clock* clock);  // not owned; nullptr = the system clock

inline QDateTime LocalNow() { return TheClock().Read().local; }
inline QDateTime UtcNow() { return TheClock().Read().utc; }
inline qint64 MonotonicMs() { return TheClock().MonotonicMs(); }
