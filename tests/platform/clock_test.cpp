/*
 * Checks the system clock and the scoped fake that replaces it. A ScopedFakeClock is what
 * TheClock() returns for as long as it lives, so UtcNow(), LocalNow() and MonotonicMs() then
 * answer from the instant and offset the test last set.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "support/fake_clock.h"

TEST(Clock, SystemClockReadsLocalAndUtcFromOneInstant) {
    const ClockReading r = TheClock().Read();
    EXPECT_EQ(r.local.toMSecsSinceEpoch(), r.utc.toMSecsSinceEpoch());
    EXPECT_EQ(r.utc.timeSpec(), Qt::UTC);
    EXPECT_EQ(r.local.timeSpec(), Qt::LocalTime);
    const qint64 a = MonotonicMs();
    const qint64 b = MonotonicMs();
    EXPECT_GE(a, 0);
    EXPECT_GE(b, a);
}

TEST(FakeClock, KeepsLocalAndUtcConsistent) {
    ScopedFakeClock clock;
    clock.SetUtc(QDate(2024, 12, 6), QTime(23, 59, 30), -5 * 3600);
    EXPECT_EQ(UtcNow().date(), QDate(2024, 12, 6));
    EXPECT_EQ(LocalNow().time(), QTime(18, 59, 30));
    EXPECT_EQ(LocalNow().toMSecsSinceEpoch(), UtcNow().toMSecsSinceEpoch());

    // 45 s carries UTC over midnight, from 23:59:30 to 00:00:15, while local time at -5 h stays on
    // the 6th. The monotonic count starts at 0 and moves by the same 45,000 ms.
    clock.Advance(45'000);
    EXPECT_EQ(UtcNow(), QDateTime(QDate(2024, 12, 7), QTime(0, 0, 15), Qt::UTC));
    EXPECT_EQ(LocalNow().date(), QDate(2024, 12, 6));
    EXPECT_EQ(LocalNow().time(), QTime(19, 0, 15));
    EXPECT_EQ(MonotonicMs(), 45'000);

    clock.SetLocal(QDate(2024, 12, 7), QTime(0, 30), 3600);
    EXPECT_EQ(UtcNow(), QDateTime(QDate(2024, 12, 6), QTime(23, 30), Qt::UTC));
    EXPECT_EQ(LocalNow().date(), QDate(2024, 12, 7));

    // The offset is derived from the two wall times: 10:00 minus 01:30 is 8.5 h, or 30,600 s.
    clock.SetBoth(QDateTime(QDate(2024, 12, 7), QTime(10, 0)),
                  QDateTime(QDate(2024, 12, 7), QTime(1, 30)));
    EXPECT_EQ(clock.OffsetSeconds(), 8 * 3600 + 1800);
    EXPECT_EQ(LocalNow().time(), QTime(10, 0));
    EXPECT_EQ(UtcNow().time(), QTime(1, 30));
}

TEST(FakeClock, ScopeRestoresThePreviousClock) {
    const Clock* system = &TheClock();
    {
        ScopedFakeClock clock;
        EXPECT_EQ(&TheClock(), &clock);
    }
    EXPECT_EQ(&TheClock(), system);
}
