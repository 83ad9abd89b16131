/*
 * Exercises the rules behind contact editing on plain values, with no window open. Character,
 * point, date and time conversions are called directly and their results compared, while country
 * completion searches a small table built by Table. Duplicate checking and writing back work on a
 * ContactLog that Add fills with calls. Tables and logs are local to each test, so no state is
 * carried over and the order of the tests does not matter.
 */
#include "log/edit_contact_rules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/qt_printers.h"

namespace {

// Rows count from 1, because CtyCount is raised before it is used as the index: the first name
// lands in CtyName[1]. The order of the names matters, since completion takes the first match.
CountryTable Table(std::initializer_list<const char*> names) {
    CountryTable t;
    for (const char* name : names) t.CtyName[++t.CtyCount] = QString::fromLatin1(name);
    return t;
}

// Appends a record with only its call set, numbered from 1 as in the real log.
void Add(ContactLog& log, const char* call) {
    const int n = ++log.ContactCount;
    log.LogCall[n] = QString::fromLatin1(call);
}

TEST(EditRules, Cap2CapitalisesOnlyLowerCaseLetters) {
    EXPECT_EQ(Cap2('a'), 'A');
    EXPECT_EQ(Cap2('z'), 'Z');
    EXPECT_EQ(Cap2('A'), 'A');
    EXPECT_EQ(Cap2('5'), '5');
    EXPECT_EQ(Cap2(8), 8);
    EXPECT_EQ(Cap2(0xE9), 0xE9);  // é stays
}

TEST(EditRules, PointsShowAsShortDecimalText) {
    EXPECT_EQ(PointsBoxText(10), "10");
    EXPECT_EQ(PointsBoxText(2), "2");
    EXPECT_EQ(PointsBoxText(0), "0");
    EXPECT_EQ(PointsBoxText(2.5f), "2.5");
    EXPECT_EQ(PointsBoxText(1.23456789f), "1.234568");  // seven significant digits
}

TEST(EditRules, PointsBoxConversionAndAllowedValues) {
    struct Case {
        const char* box;
        float value;
        bool valid;
    };
    // Text that does not read as a number gives 0, and 0 is an allowed value, so "", "x" and "-"
    // pass. ".5" does read, as 0.5, and is refused by the value check instead.
    const Case cases[] = {
        {"0", 0, true},  {"2", 2, true},  {"5", 5, true},   {"10", 10, true}, {"", 0, true},
        {"x", 0, true},  {"-", 0, true},  {"7", 7, false},  {"1", 1, false},  {"-2", -2, false},
        {".5", 0.5f, false}, {" 5", 5, true}, {"-0", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const float v = PointsBoxValue(QString::fromLatin1(c.box));
        EXPECT_EQ(v, c.value);
        EXPECT_EQ(IsValidPointValue(v), c.valid);
    }
}

TEST(EditRules, DatesAndTimesThatReadAreGivenTheLogsForm) {
    // One-digit months and days are padded, but a two-digit year is refused. "2005/02/30" shows
    // that the day is checked against the month, not just against 31.
    EXPECT_EQ(LogFormDate("2005/1/2"), std::optional<QString>("2005/01/02"));
    EXPECT_EQ(LogFormDate("2013/01/26"), std::optional<QString>("2013/01/26"));
    EXPECT_EQ(LogFormDate("2005/13/01"), std::nullopt);
    EXPECT_EQ(LogFormDate("2005/02/30"), std::nullopt);
    EXPECT_EQ(LogFormDate(""), std::nullopt);
    EXPECT_EQ(LogFormDate("05/1/2"), std::nullopt);

    // Seconds are kept when given and never added: "9:05" gives "09:05", not "09:05:00".
    EXPECT_EQ(LogFormTime("9:05"), std::optional<QString>("09:05"));
    EXPECT_EQ(LogFormTime("9:05:00"), std::optional<QString>("09:05:00"));
    EXPECT_EQ(LogFormTime("22:15:03"), std::optional<QString>("22:15:03"));
    EXPECT_EQ(LogFormTime("01:05"), std::optional<QString>("01:05"));
    EXPECT_EQ(LogFormTime("25:00"), std::nullopt);
    EXPECT_EQ(LogFormTime("12:60"), std::nullopt);
    EXPECT_EQ(LogFormTime("1205"), std::nullopt);
    EXPECT_EQ(LogFormTime(""), std::nullopt);
}

TEST(EditRules, CountryKeyCompletesFromTheFirstRowInTableOrder) {
    const CountryTable t = Table({"Cuba", "Canada", "Chile", "USA"});
    // Empty box: the character becomes a capital and completes to the first C name.
    CountryKey k = CountryKeyPress("", 0, 'c', t);
    // A zero key means the character is used up. It is already the "C" of the completed text, so
    // passing it on as well would enter it twice.
    EXPECT_EQ(k.keyAscii, 0);
    EXPECT_EQ(k.text, std::optional<QString>("Cuba"));
    EXPECT_EQ(k.selStart, 1);
    EXPECT_EQ(k.selLength, 3);

    // The text before the caret leads: "Ca" finds Canada, case-sensitively.
    k = CountryKeyPress("Cuba", 1, 'a', t);
    EXPECT_EQ(k.text, std::optional<QString>("Canada"));
    EXPECT_EQ(k.selStart, 2);
    EXPECT_EQ(k.selLength, 4);
    k = CountryKeyPress("Cuba", 1, 'A', t);
    // No value means the box is left as it is; an empty string, as further down, means it is
    // cleared.
    EXPECT_EQ(k.text, std::nullopt);
    EXPECT_EQ(k.keyAscii, 'A');

    // Typed at the start of a filled box: the whole country is replaced.
    k = CountryKeyPress("Canada", 0, 'u', t);
    EXPECT_EQ(k.text, std::optional<QString>("USA"));

    // No match: the box is emptied only when typed at the start; the key goes in.
    k = CountryKeyPress("Canada", 0, 'x', t);
    EXPECT_EQ(k.text, std::optional<QString>(""));
    EXPECT_EQ(k.keyAscii, 'X');
    // With the caret at the end the lookup is for "Canadax", which no row starts with, and the key
    // keeps its case because the caret is not at the start.
    k = CountryKeyPress("Canada", 6, 'x', t);
    EXPECT_EQ(k.text, std::nullopt);
    EXPECT_EQ(k.keyAscii, 'x');

    // Backspace at the start empties the box.
    k = CountryKeyPress("Canada", 0, 8, t);
    EXPECT_EQ(k.text, std::optional<QString>(""));
    EXPECT_EQ(k.keyAscii, 8);
}

TEST(EditRules, DoneCountsOtherRecordsWithTheStoredCallAndChecksTheSection) {
    ContactLog log;
    SectionTable sections;
    BuildSectionTable(sections);
    // Records 1 and 3 share a call with record 2 between them. Giving record 2 that call therefore
    // finds two others, while record 1 finds only record 3.
    Add(log, "K1ABC");
    Add(log, "W1AW");
    Add(log, "K1ABC");
    EditBoxes boxes;
    boxes.call = "W1AW";
    EXPECT_EQ(CheckEdit(log, sections, 2, boxes).duplicates, 0);  // its own record does not count
    boxes.call = "K1ABC";
    EXPECT_EQ(CheckEdit(log, sections, 2, boxes).duplicates, 2);  // one per match
    EXPECT_EQ(CheckEdit(log, sections, 1, boxes).duplicates, 1);
    boxes.call = "k1abc\"";  // stored as K1ABC, so it is a duplicate
    EXPECT_EQ(CheckEdit(log, sections, 2, boxes).duplicates, 2);

    struct Case {
        const char* section;
        bool bad;
    };
    // Empty text and numbers pass without being section names. Letters must match in capitals, so
    // "MD" passes and "md" does not.
    const Case cases[] = {{"MD", false}, {"NWT", false}, {"", false}, {"3", false},
                          {"14", false}, {"XX", true},   {"md", true}, {"AK", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        boxes.section = QString::fromLatin1(c.section);
        EXPECT_EQ(CheckEdit(log, sections, 2, boxes).badSection, c.bad);
    }
}

TEST(EditRules, WrittenRecordIsCleanedAndInTheLogsForm) {
    ContactLog log;
    Add(log, "K1ABC");
    // The values go in by position: call, report received, section, report sent, country, date,
    // time, points. Quotes and line breaks have to go because a stored contact is one line of
    // quoted fields.
    EditBoxes boxes{"w1\"aw", "5\r\n99", "M\"A", "599", "  Ca\"nada  ", "2005/1/2", "9:05", "10"};
    ASSERT_TRUE(WriteEditedRecord(log, 1, boxes));
    EXPECT_EQ(log.LogCall[1], "W1AW");
    EXPECT_EQ(log.LogRstRcvd[1], "599");
    EXPECT_EQ(log.LogSection[1], "MA");
    EXPECT_EQ(log.LogRstSent[1], "599");
    EXPECT_EQ(log.LogCountry[1], "Canada");
    EXPECT_EQ(log.LogDate[1], "2005/01/02");
    EXPECT_EQ(log.LogTime[1], "09:05");
    EXPECT_EQ(log.LogPoints[1], 10.0f);

    boxes.time = "21:30:07";
    boxes.points = "-0";
    ASSERT_TRUE(WriteEditedRecord(log, 1, boxes));
    EXPECT_EQ(log.LogTime[1], "21:30:07");
    // Negative zero compares equal to 0, so only the sign bit can show that it was stored as plain
    // zero.
    EXPECT_FALSE(std::signbit(log.LogPoints[1]));

    // Record numbers run from 1 to ContactCount; with one contact, 0 and 2 are the nearest numbers
    // outside.
    EXPECT_FALSE(WriteEditedRecord(log, 0, boxes));
    EXPECT_FALSE(WriteEditedRecord(log, 2, boxes));
}

}  // namespace
