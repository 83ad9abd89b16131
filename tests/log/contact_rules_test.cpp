/*
 * Checks the rules a contact goes through on its way into the log: points, the section against the
 * country, required fields, typed dates and times, UTC stamps, and the entry and record made from
 * them. Several rules run as tables of cases that name their input when one fails. BuildLogEntry
 * joins the field cleaning, the stamp and the points. StageContact then places an entry in the
 * next record, and CommitContact, called after it with the number it returned, counts the record
 * and adds its points.
 */
#include "log/contact_rules.h"

#include <gtest/gtest.h>

#include "support/fake_clock.h"

namespace {

OwnStation Station(const char* country, const char* continent) {
    OwnStation own;
    own.OwnCountry = country;
    own.OwnContinent = continent;
    return own;
}

struct PointsCase {
    const char* country;
    const char* continent;
    const char* call;
    float points;
};

void ExpectPoints(const OwnStation& own, std::initializer_list<PointsCase> cases) {
    for (const PointsCase& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.country + " " + c.continent);
        EXPECT_EQ(ContactPoints(c.country, c.continent, c.call, own), c.points);
    }
}

// From the USA the same country gives 2, another country on the same continent 5, and the rest 10,
// without regard to letter case. A call ending in /MM gives 5 wherever its country lies, so
// JA1XX/mm drops from 10 to 5.
TEST(ContactPoints, StationInTheUsa) {
    ExpectPoints(Station("USA", "NA"), {
                                           {"USA", "NA", "K1ABC", 2},
                                           {"usa", "na", "K1ABC", 2},
                                           {"Canada", "NA", "VE3XX", 5},
                                           {"Japan", "AS", "JA1XX", 10},
                                           {"Not Found", "", "ZZ1A", 10},
                                           {"Not Found", "", "K1ABC/MM", 5},
                                           {"Japan", "AS", "JA1XX/mm", 5},
                                       });
}

TEST(ContactPoints, StationInCanada) {
    ExpectPoints(Station("Canada", "NA"), {
                                              {"Canada", "NA", "VE3XX", 2},
                                              {"USA", "NA", "K1ABC", 5},
                                              {"England", "EU", "G3XX", 10},
                                          });
}

// The last line shows the country decided before the continent: with both continents empty, the
// station's own Germany still gives 2, and an unknown country gives 5.
TEST(ContactPoints, StationInEurope) {
    ExpectPoints(Station("Germany", "EU"), {
                                               {"Germany", "EU", "DL1ABC", 2},
                                               {"France", "EU", "F5AA", 5},
                                               {"USA", "NA", "K1ABC", 10},
                                               {"USA", "NA", "W1AW/MM", 5},
                                           });
    // No own continent: an empty continent is then the own one.
    ExpectPoints(Station("Germany", ""), {{"Not Found", "", "ZZ1A", 5}, {"Germany", "", "DL1A", 2}});
}

struct SectionCase {
    const char* section;
    const char* country;
    bool bad;
    bool beep;
};

TEST(SectionCheck, StateProvinceOrZoneAgainstTheCountry) {
    SectionTable sections;
    BuildSectionTable(sections);
    // For USA, XX is refused with a beep and a plain 5 is refused silently as a zone number, while
    // 5A and a section with a leading blank pass because they do not start with a letter. Outside
    // USA and Canada these cases accept a zone number and refuse letters, so ON fails for Germany.
    const SectionCase cases[] = {
        {"5", "USA", true, false},      // a zone number for USA: refused silently
        {"5", "canada", true, false},
        {"EU", "Japan", true, true},    // a DX station gives a zone number
        {"25", "Japan", false, false},
        {"AK", "Alaska", true, true},   // Alaska and Hawaii are not sections
        {"HI", "Hawaii", true, true},
        {"1", "Alaska", false, false},
        {"CT", "USA", false, false},
        {"ct", "usa", false, false},
        {"NWT", "Canada", false, false},
        {"ON", "Canada", false, false},
        {"XX", "USA", true, true},
        {"ON", "Germany", true, true},
        {"", "USA", false, false},      // left to the required-field check
        {"5A", "USA", false, false},    // first character not a letter: accepted
        {" NY", "USA", false, false},
    };
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.country);
        const SectionVerdict v = SectionCheck(c.section, c.country, sections);
        EXPECT_EQ(v.bad, c.bad);
        EXPECT_EQ(v.beep, c.beep);
    }
}

// With no country given the first problem asks for a zone; the state or province wording needs USA
// or Canada. All five problems are returned in a fixed order, not just the first.
TEST(RequiredFields, EmptyLineFailsEveryCheckInOrder) {
    const std::vector<FieldProblem> p = RequiredFieldProblems({});
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].message, "Need CQ Zone!");
    EXPECT_EQ(p[0].focus, EntryBox::Section);
    EXPECT_EQ(p[1].message, "Report Received!");
    EXPECT_EQ(p[1].focus, EntryBox::RstRcvd);
    EXPECT_EQ(p[2].message, "Need Call Sign!");
    EXPECT_EQ(p[2].focus, EntryBox::Call);
    EXPECT_EQ(p[3].message, "Need Country!");
    EXPECT_EQ(p[3].focus, EntryBox::Country);
    EXPECT_EQ(p[4].message, "Need Report Sent!");
    EXPECT_EQ(p[4].focus, EntryBox::RstSent);
}

TEST(RequiredFields, SingleProblems) {
    const EntryFields full{"K1ABC", "599", "CT", "599", "USA"};
    EXPECT_TRUE(RequiredFieldProblems(full).empty());

    // A two-character call counts as missing, with the same message as an empty one.
    EntryFields shortCall = full;
    shortCall.call = "K1";
    ASSERT_EQ(RequiredFieldProblems(shortCall).size(), 1u);
    EXPECT_EQ(RequiredFieldProblems(shortCall)[0].message, "Need Call Sign!");

    for (const char* country : {"USA", "canada"}) {
        EntryFields noSection = full;
        noSection.section.clear();
        noSection.country = country;
        ASSERT_EQ(RequiredFieldProblems(noSection).size(), 1u);
        EXPECT_EQ(RequiredFieldProblems(noSection)[0].message, "Need State / Province!");
    }
    EntryFields dx = full;
    dx.section.clear();
    dx.country = "Japan";
    EXPECT_EQ(RequiredFieldProblems(dx)[0].message, "Need CQ Zone!");
}

struct PostCase {
    const char* date;
    const char* time;
    bool ok;
    const char* message;
    const char* dateAfter;
    const char* timeAfter;
};

TEST(PostContest, DateAndTimeBoxes) {
    // Three digits read as one for the hour, so 915 becomes 09:15, and typed seconds are dropped.
    // 1/26/2013 is read month first. 2460 gets its colon before the range check and stays in the
    // box as 24:60.
    const PostCase cases[] = {
        {"2013/01/26", "915", true, "", "2013/01/26", "09:15"},
        {"2013/1/26", "2130", true, "", "2013/01/26", "21:30"},
        {"1/26/2013", "21:30", true, "", "2013/01/26", "21:30"},
        {"1/26/13", "9:5", true, "", "2013/01/26", "09:05"},
        {"26/1/2013", "0000", true, "", "2013/01/26", "00:00"},  // only day-first fits
        {"1/26", "21:30:15", true, "", "2013/01/26", "21:30"},   // the current year
        {"2013-01-26", "2359", true, "", "2013/01/26", "23:59"},
        {"x", "915", false, "Invalid date format!", "x", "915"},
        {"", "915", false, "Invalid date format!", "", "915"},
        {"2013/02/30", "915", false, "Invalid date format!", "2013/02/30", "915"},
        // A bad time: the date box keeps its rewritten text.
        {"2013/1/26", "2460", false, "Invalid time format!", "2013/01/26", "24:60"},
        {"2013/1/26", "12", false, "Invalid time format!", "2013/01/26", "12"},
        {"2013/1/26", "", false, "Invalid time format!", "2013/01/26", ""},
        {"2013/1/26", "9:15:", false, "Invalid time format!", "2013/01/26", "9:15:"},
    };
    for (const PostCase& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.time);
        // The year is passed in, so 1/26 gives 2013/01/26 whenever the test runs. A bad date ends
        // the check before the time is rewritten: 915 stays 915.
        const PostContestCheck r = CheckPostContest(c.date, c.time, 2013);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.dateText, c.dateAfter);
        EXPECT_EQ(r.timeText, c.timeAfter);
    }
}

TEST(UtcStamp, OffsetInWholeMinutesAcrossMidnight) {
    // The offset is added to local time: 19:30 plus 5 hours is 00:30 the next day, and plus 5.5 it
    // is 01:00. With -1, 00:10 on 1 January goes back to 23:10 on 31 December 2012. The 700
    // milliseconds are dropped.
    const QDateTime local(QDate(2013, 1, 26), QTime(19, 30, 0, 700), Qt::LocalTime);
    const UtcStamp five = UtcStampOf(local, 5);
    EXPECT_EQ(five.date, "2013/01/27");
    EXPECT_EQ(five.time, "00:30:00");
    EXPECT_EQ(UtcStampOf(local, 5.5f).time, "01:00:00");
    const QDateTime early(QDate(2013, 1, 1), QTime(0, 10, 0), Qt::LocalTime);
    EXPECT_EQ(UtcStampOf(early, -1).date, "2012/12/31");
    EXPECT_EQ(UtcStampOf(early, -1).time, "23:10:00");
}

TEST(BuildLogEntry, CleansFieldsAndStampsFromTheClock) {
    ScopedFakeClock clock;
    // The clock takes seconds east of UTC while UtcOffset is the hours to add to local time, hence
    // the opposite signs.
    clock.SetLocal(QDate(2013, 1, 26), QTime(19, 30, 0), -5 * 3600);
    OwnStation own = Station("USA", "NA");
    own.UtcOffset = 5;
    const EntryFields fields{"k1\"abc", "59\r\n9", " ny", "599", "  Jap\"an  "};
    const LogEntry e = BuildLogEntry(fields, "AS", own);
    EXPECT_EQ(e.call, "K1ABC");
    EXPECT_EQ(e.rstRcvd, "599");
    EXPECT_EQ(e.section, " ny");  // kept as it stands
    EXPECT_EQ(e.rstSent, "599");
    EXPECT_EQ(e.country, "Japan");
    EXPECT_EQ(e.date, "2013/01/27");
    EXPECT_EQ(e.time, "00:30:00");
    EXPECT_EQ(e.points, 10);
}

TEST(BuildLogEntry, PostContestStampReplacesTheClock) {
    const OwnStation own = Station("USA", "NA");
    // A given stamp is used as it stands, so the time has no seconds here, and the clock is not
    // faked because it plays no part.
    const LogEntry e =
        BuildLogEntry({"VE3XX", "599", "ON", "599", "Canada"}, "NA", own, UtcStamp{"2013/01/26", "09:15"});
    EXPECT_EQ(e.date, "2013/01/26");
    EXPECT_EQ(e.time, "09:15");
    EXPECT_EQ(e.points, 5);
}

TEST(Capacity, TheContactAfterTheLastRecordIsRefused) {
    ContactLog log;
    ContestScore score;
    const LogEntry entry{"K1ABC", "599", "CT", "599", "USA", "2013/01/27", "00:30:00", 2};
    log.ContactCount = ContactLog::Capacity - 1;
    ASSERT_TRUE(LogHasRoom(log));
    // Records are numbered from 1: staging returns the count plus one, here Capacity, and 0 when
    // no room is left.
    const int n = StageContact(log, entry);
    EXPECT_EQ(n, ContactLog::Capacity);
    EXPECT_EQ(log.ContactCount, ContactLog::Capacity - 1);  // staged, not yet counted
    ASSERT_TRUE(CommitContact(log, score, n));
    EXPECT_EQ(log.ContactCount, ContactLog::Capacity);
    EXPECT_EQ(log.LogCall[n], "K1ABC");
    EXPECT_EQ(score.TotalPoints, 2);

    EXPECT_FALSE(LogHasRoom(log));
    EXPECT_EQ(StageContact(log, entry), 0);
    EXPECT_FALSE(CommitContact(log, score, ContactLog::Capacity + 1));
    EXPECT_EQ(log.ContactCount, ContactLog::Capacity);
    EXPECT_EQ(score.TotalPoints, 2);
}

TEST(Capacity, CommitOnlyTheNextRecord) {
    ContactLog log;
    ContestScore score;
    // With a count of 3 only record 4 may be committed; 3 would count a record twice and 5 would
    // leave a gap.
    log.ContactCount = 3;
    EXPECT_FALSE(CommitContact(log, score, 3));
    EXPECT_FALSE(CommitContact(log, score, 5));
    EXPECT_EQ(log.ContactCount, 3);
}

TEST(ZoneNumber, NumbersAreZones) {
    EXPECT_TRUE(IsZoneNumber("25"));
    EXPECT_TRUE(IsZoneNumber("5"));
    EXPECT_FALSE(IsZoneNumber("CT"));
    EXPECT_FALSE(IsZoneNumber(""));
}

}  // namespace

// The caret must be at the end, the key a digit, and the call must have letters behind its digit:
// K1ABC passes, while K1 and K12 do not, as another digit could still belong to the call. A digit
// in first place, as in 1ABC, does not count, and neither does a call that ends in a slash, though
// a leading slash does no harm.
TEST(DigitStartsReport, AfterACallWithItsDigitBehindItAndTheCaretAtTheEnd) {
    struct Case {
        const char* call;
        int caret;
        int key;
        bool starts;
    };
    const Case cases[] = {
        {"K1ABC", 5, '5', true},  {"K1ABC", 4, '5', false},  {"K1ABC", 5, 'A', false},
        {"K12", 3, '5', false},   {"K1", 2, '5', false},     {"K1ABC/", 6, '5', false},
        {"KABC", 4, '5', false},  {"1ABC", 4, '5', false},   {"/K1AB", 5, '5', true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DigitStartsReport(c.call, c.caret, c.key), c.starts) << c.call << " caret " << c.caret;
}

