/*
 * Pins down the scoring and timing functions of the log: multipliers, totals shown as text,
 * contact rates, operating time and clock texts. Tests that need the shared program state start
 * with FreshLogState and change the returned reference; the others build their own log or clock.
 * Times are passed in as arguments, and a fake clock drives LocalNow and MonotonicMs where they
 * are used, so results do not depend on when the tests run. An operating clock goes through start,
 * tick and stop, with the seconds of earlier runs carried in PriorOpSeconds.
 */
#include <gtest/gtest.h>

#include "log/log_test_support.h"
#include "log/score.h"
#include "reports/report_test_log.h"
#include "support/fake_clock.h"

TEST(MarkSection, CountsANewlyWorkedSectionOnce) {
    ProgramState& s = FreshLogState();
    // The result is the table index of a newly worked section, and 0 means that nothing was
    // counted. The same index is then set in SectionWorked.
    EXPECT_EQ(MarkSection(s.Score, s.Sect, "MA"), 2);
    EXPECT_EQ(MarkSection(s.Score, s.Sect, "ma"), 0);
    EXPECT_EQ(MarkSection(s.Score, s.Sect, "nwt"), 61);
    for (const char* none : {"14", "AK", "HI", ""}) EXPECT_EQ(MarkSection(s.Score, s.Sect, none), 0) << none;
    EXPECT_EQ(s.Score.SectionMults, 2);
    EXPECT_TRUE(s.Score.SectionWorked[2]);
    EXPECT_TRUE(s.Score.SectionWorked[61]);
}

TEST(ScoreDisplay, ShowsTotalsAndThePlainDigitScore) {
    ProgramState& s = FreshLogState();
    EXPECT_EQ(ScoreDisplay(s.Log, s.Score).score, "0");
    EXPECT_EQ(ScoreDisplay(s.Log, s.Score).sectionsWorked, "Sections Worked: 0");

    s.Log.ContactCount = 30;
    s.Score.SectionMults = 10;
    s.Score.CountryMults = 5;
    s.Score.TotalPoints = 60;
    ScoreTexts t = ScoreDisplay(s.Log, s.Score);
    EXPECT_EQ(t.contacts, "30");
    EXPECT_EQ(t.multipliers, "15");
    EXPECT_EQ(t.points, "60");
    // Points times the sum of both multipliers: 60 * (10 + 5) = 900.
    EXPECT_EQ(t.score, "900");
    EXPECT_EQ(t.sectionsWorked, "Sections Worked: 10");

    s.Score.TotalPoints = 70;
    EXPECT_EQ(ScoreDisplay(s.Log, s.Score).score, "1050");
    // 110000 * (63 + 1000) = 116930000 must appear in plain digits; Qt's default number format
    // would switch to an exponent at this size.
    s.Score.SectionMults = 63;
    s.Score.CountryMults = 1000;
    s.Score.TotalPoints = 110000;
    EXPECT_EQ(ScoreDisplay(s.Log, s.Score).score, "116930000");
}

TEST(ProgramUtc, AddsTheOffsetInWholeMinutes) {
    // The 900 milliseconds must be gone from the result, because the expected times hold whole
    // seconds only.
    const QDateTime local(QDate(2013, 1, 26), QTime(20, 15, 3, 900), Qt::UTC);
    EXPECT_EQ(ProgramUtc(local, 5), QDateTime(QDate(2013, 1, 27), QTime(1, 15, 3), Qt::UTC));
    // 5.5 hours are 330 minutes, which carry 20:15:03 past midnight to 01:45:03 on the next day.
    EXPECT_EQ(ProgramUtc(local, 5.5f), QDateTime(QDate(2013, 1, 27), QTime(1, 45, 3), Qt::UTC));
    EXPECT_EQ(ProgramUtc(local, -1), QDateTime(QDate(2013, 1, 26), QTime(19, 15, 3), Qt::UTC));
}

namespace {
// A log whose contacts are `ages` seconds old at 2013/01/26 22:00:00, oldest first.
ContactLog LogOfAges(std::initializer_list<int> ages) {
    ContactLog log;
    const QDateTime now(QDate(2013, 1, 26), QTime(22, 0), Qt::UTC);
    for (int age : ages) {
        const QDateTime t = now.addSecs(-age);
        // The byte arrays need names of their own: constData only points into them, so they must
        // live until AddContact returns.
        const QByteArray date = t.toString("yyyy/MM/dd").toLatin1();
        const QByteArray time = t.toString("HH:mm:ss").toLatin1();
        AddContact(log, {"K1ABC", "599", "MA", "599", "USA", date.constData(), time.constData(), 2});
    }
    return log;
}
// Lies 700 ms after the base time in LogOfAges, so a contact listed as 1200 seconds old is really
// 1200.7 seconds old here.
const QDateTime kNow(QDate(2013, 1, 26), QTime(22, 0, 0, 700), Qt::UTC);
}  // namespace

TEST(Rates, CountTheLastTwentyAndSixtyMinutes) {
    struct Case {
        std::initializer_list<int> ages;
        int perHour20, last60;
    };
    // The 20-minute count is scaled to an hour by 3. In the first case 900, 300 and 10 fall inside
    // 20 minutes, giving 9, and all seven ages fall inside the hour. The walk runs from the newest
    // record back, so in the fourth case it meets 10, stops at 3600 and never reaches 100.
    const Case cases[] = {
        {{3000, 2500, 2000, 1500, 900, 300, 10}, 9, 7},
        {{1200}, 0, 1},                      // exactly 20 minutes: the hour only
        {{3600}, 0, 0},                      // exactly an hour ends the walk
        {{100, 3600, 10}, 3, 1},             // the walk stops at the first old record
        {{-120}, 3, 1},                      // dated in the future: both
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        const auto rates = ComputeRates(LogOfAges(c.ages), kNow);
        // Must be an ASSERT, since the lines below dereference the optional result.
        ASSERT_TRUE(rates);
        EXPECT_EQ(rates->perHour20, c.perHour20);
        EXPECT_EQ(rates->last60, c.last60);
    }
}

TEST(Rates, ReadPostContestTimesAndStopOnAnUnreadableRecord) {
    ContactLog log;
    AddContact(log, {"K1ABC", "599", "MA", "599", "USA", "2013/01/26", "21:50", 2});
    EXPECT_EQ(ComputeRates(log, kNow)->last60, 1);
    // The unreadable record is the newest, so the walk meets it first. The whole result is then
    // empty, and the good record before it yields no partial count.
    AddContact(log, {"K1ABC", "599", "MA", "599", "USA", "2013/01/26", "bad", 2});
    EXPECT_FALSE(ComputeRates(log, kNow));
}

TEST(OperatingClock, CountsMonotonicTimeWhateverTheWallClockDoes) {
    ScopedFakeClock clock;
    OperatingClock c;
    c.PriorOpSeconds = 100;
    StartOperating(c, LocalNow(), MonotonicMs());
    EXPECT_EQ(c.ClockOn, 1);
    // 3625.4 seconds on top of the 100 saved ones show as 3725, which is 01:02:05; the fraction is
    // not shown.
    clock.Advance(3625'400);
    clock.SetUtc(QDate(2030, 6, 1), QTime(3, 0));  // the wall clock jumps
    TickOperating(c, MonotonicMs());
    EXPECT_EQ(c.OpSeconds, 3725.0f);
    EXPECT_EQ(OperatingTimeText(c.OpSeconds), "01:02:05");
    // Stopping stores the full total in PriorOpSeconds, so later time while the clock is off adds
    // nothing.
    StopOperating(c, MonotonicMs());
    EXPECT_EQ(c.ClockOn, 0);
    EXPECT_EQ(c.PriorOpSeconds, 3725.0f);
    clock.Advance(5000);
    TickOperating(c, MonotonicMs());  // off: the shown total stays
    EXPECT_EQ(c.OpSeconds, 3725.0f);
    EXPECT_EQ(OperatingTotal(c, MonotonicMs()), 3725.0f);
}

TEST(OperatingClock, StopWithinTheSameSecondKeepsTheSavedTotal) {
    ScopedFakeClock clock;
    // The run goes from 5999 to 6899 ms and crosses a full second although only 900 ms pass.
    // Cutting both readings to seconds before subtracting would give 6 - 5 = 1 and save 43 instead
    // of 42.
    clock.SetMonotonic(5'999);
    OperatingClock c;
    c.PriorOpSeconds = 42;
    StartOperating(c, LocalNow(), MonotonicMs());
    clock.Advance(900);
    StopOperating(c, MonotonicMs());
    EXPECT_EQ(c.PriorOpSeconds, 42.0f);
}

TEST(ClockTexts, FormatOperatingLocalAndUtcTime) {
    EXPECT_EQ(OperatingTimeText(0), "00:00:00");
    EXPECT_EQ(OperatingTimeText(59), "00:00:59");
    EXPECT_EQ(OperatingTimeText(3725), "01:02:05");
    EXPECT_EQ(OperatingTimeText(100 * 3600 + 61), "00:01:01");  // 100 hours show their last two digits

    const auto at = [](int h, int m, int sec) { return QDateTime(QDate(2013, 1, 26), QTime(h, m, sec), Qt::UTC); };
    // The local clock uses 12 hours without a leading zero or an AM/PM mark, so midnight and noon
    // both show as 12.
    EXPECT_EQ(LocalClockText(at(19, 5, 9)), "7:05:09");
    EXPECT_EQ(LocalClockText(at(0, 30, 0)), "12:30:00");
    EXPECT_EQ(LocalClockText(at(12, 0, 1)), "12:00:01");
    EXPECT_EQ(UtcClockText(at(21, 45, 10), 5.5f), "03:15:10");
    // Only the start and the end are compared; the text between them is left open.
    EXPECT_TRUE(LoggedOffText(at(21, 45, 10), 5.5f).startsWith("Logged Off at "));
    EXPECT_TRUE(LoggedOffText(at(21, 45, 10), 5.5f).endsWith(" 03:15:10"));
}

TEST(NewCountry, IsADxCountryNotWorkedYetIgnoringCase) {
    ProgramState& s = FreshLogState();
    s.Score.CountryMults = 1;
    s.Score.WorkedCountries[1] = "Japan";
    s.Score.WorkedCountries[2] = "Spain";  // beyond the count: not worked
    struct Case {
        const char* country;
        bool isNew;
    };
    // USA, Canada, "Not Found" and the empty text are never new, although none of them is in the
    // worked list.
    const Case cases[] = {{"Germany", true}, {"Spain", true},   {"Japan", false}, {"JAPAN", false},
                          {"USA", false},    {"canada", false}, {"Not Found", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(IsNewCountry(c.country, s.Score), c.isNew) << c.country;
}

TEST(ContactsInSection, CountsTheLogsContactsIgnoringCase) {
    ProgramState& s = FreshLogState();
    s.Log.ContactCount = 3;
    s.Log.LogSection[1] = "MA";
    s.Log.LogSection[2] = "ma";
    s.Log.LogSection[3] = "CT";
    s.Log.LogSection[4] = "MA";  // beyond the count
    // "Ma" matches both "MA" and "ma" in slots 1 and 2, while slot 4 must not raise the count to
    // 3.
    EXPECT_EQ(ContactsInSection(s.Log, "Ma"), 2);
    EXPECT_EQ(ContactsInSection(s.Log, "CT"), 1);
    EXPECT_EQ(ContactsInSection(s.Log, "ON"), 0);
}
