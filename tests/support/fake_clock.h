#pragma once
// A clock for tests. Local and UTC always name the same instant: local is
// UTC plus a fixed offset. Readings carry the local time as a date-time with
// that offset (Qt::OffsetFromUTC), so its date() and time() are the wall clock
// whatever the machine's own time zone.
//
//   ScopedFakeClock clock;                                   // installed until scope end
//   clock.SetUtc(QDateTime(QDate(2024, 12, 6), QTime(21, 59, 30), Qt::UTC), -5 * 3600);
//   clock.Advance(30'000);                                   // 22:00:00 UTC, 17:00 local
//   clock.SetLocal(QDate(2024, 12, 7), QTime(0, 30), 3600);  // 23:30 UTC the day before
#include <QDate>
#include <QDateTime>
#include <QTime>

#include "platform/clock.h"

class FakeClock : public Clock {
public:
    // 2024-01-01 00:00:00 UTC, local = UTC, monotonic 0.
    FakeClock() : utc_(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC) {}

    // The UTC instant (its date and time fields are read as UTC) and local offset in seconds.
    void SetUtc(const QDateTime& utc, int offsetSeconds = 0) {
        utc_ = QDateTime(utc.date(), utc.time(), Qt::UTC);
        offset_ = offsetSeconds;
    }
    void SetUtc(QDate date, QTime time, int offsetSeconds = 0) {
        SetUtc(QDateTime(date, time, Qt::UTC), offsetSeconds);
    }
    // The local wall clock and its offset from UTC in seconds.
    void SetLocal(QDate date, QTime time, int offsetSeconds) {
        utc_ = QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
        offset_ = offsetSeconds;
    }
    // Both wall clocks (date and time fields); the offset is their difference.
    void SetBoth(const QDateTime& local, const QDateTime& utc) {
        const QDateTime l(local.date(), local.time(), Qt::UTC);
        utc_ = QDateTime(utc.date(), utc.time(), Qt::UTC);
        offset_ = static_cast<int>(utc_.secsTo(l));
    }
    // Moves both clocks and the monotonic count on.
    void Advance(qint64 ms) {
        utc_ = utc_.addMSecs(ms);
        monotonic_ += ms;
    }
    void SetMonotonic(qint64 ms) { monotonic_ = ms; }
    int OffsetSeconds() const { return offset_; }

    ClockReading Read() const override {
        return {utc_.toOffsetFromUtc(offset_), utc_};
    }
    qint64 MonotonicMs() const override { return monotonic_; }

private:
    QDateTime utc_;
    int offset_ = 0;
    qint64 monotonic_ = 0;
};

// Installs a clock for the length of a scope and puts the previous one back.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock) : previous_(&TheClock()) { SetClock(&clock); }
    ~ScopedClock() { SetClock(previous_); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

// A FakeClock that is installed while it lives.
class ScopedFakeClock : public FakeClock {
public:
    ScopedFakeClock() : install_(*this) {}

private:
    ScopedClock install_;
};
