/*
 * Checks the fourteen-value contest preferences file and the comparison of the stored UTC offset
 * with the clocks. The file tests start from fresh state, put bytes at PrefFilePath or save there,
 * then compare the state, the file and the recorded message boxes. A load fills the values in file
 * order and stops at the first one it cannot read, so what came before stays and the rest keep
 * their starting values. The offset tests pass in fixed clock readings and need no file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "log/contest_prefs.h"
#include "log/log_test_support.h"
#include "log/save_report.h"
#include "platform/record.h"
#include "support/scripted_dialogs.h"

namespace {

// The main window's load sets these just before the preferences load.
ProgramState& LoadStartState() {
    // FontScale starts at 0, outside the accepted 30 to 100, so a 100 seen after a load must have
    // been set by the load. ContestMode starts at "CW", so a load that never reaches the tenth
    // value must leave it.
    ProgramState& s = FreshLogState();
    s.Own.ContestMode = "CW";
    s.Display.FontScale = 0;
    return s;
}

// The order of the values is the format: call, OwnSpc, UTC offset, country, longitude, latitude,
// font scale, worked colour, needed colour, mode, continent, PriorOpSeconds, VoiceNavMode,
// TaskbarMode. Texts are quoted, numbers are bare, and each line ends in CR LF.
const QByteArray kFullFile =
    "\"N0CALL\"\r\n\"MA\"\r\n5.5\r\n\"USA\"\r\n71.5\r\n42.25\r\n80\r\n16711680\r\n255\r\n"
    "\"SSB\"\r\n\"NA\"\r\n3725\r\n2\r\n1\r\n";

}  // namespace

TEST(ContestPrefs, WritesAllFourteenValuesOnePerLine) {
    ProgramState& s = FreshLogState();
    s.Own.OwnCall = "N0CALL";
    s.Own.OwnSpc = "MA";
    s.Own.UtcOffset = 5.5f;
    s.Own.OwnCountry = "USA";
    s.Own.OwnLongitude = 71.5f;
    s.Own.OwnLatitude = 42.25f;
    s.Display.FontScale = 80;
    s.Display.WorkedColor = 16711680;
    s.Display.NeededColor = 255;
    s.Own.ContestMode = "SSB";
    s.Own.OwnContinent = "NA";
    s.Clock.PriorOpSeconds = 3725;
    s.Voice.VoiceNavMode = 2;
    s.Display.TaskbarMode = 1;
    ASSERT_TRUE(SaveContestPrefs(s));
    // Compared byte for byte, so a change of order, quoting, number format or line end fails here.
    EXPECT_EQ(ReadAll(PrefFilePath(s.Folders)), kFullFile);
}

TEST(ContestPrefs, ReadsBackWhatItWrote) {
    ProgramState& s = LoadStartState();
    WriteAll(PrefFilePath(s.Folders), kFullFile);
    // Must exist before the load, since it records the boxes the load would show.
    ScopedScriptedDialogs d;
    const PrefLoadResult r = LoadContestPrefs(s);
    EXPECT_TRUE(r.Complete());
    EXPECT_TRUE(d.Boxes().empty());
    EXPECT_EQ(s.Own.OwnCall, "N0CALL");
    EXPECT_EQ(s.Own.UtcOffset, 5.5f);
    EXPECT_EQ(s.Display.WorkedColor, 16711680);
    EXPECT_EQ(s.Display.FontScale, 80);
    EXPECT_EQ(s.Own.ContestMode, "SSB");
    EXPECT_EQ(s.Clock.PriorOpSeconds, 3725.0f);
    EXPECT_EQ(s.Voice.VoiceNavMode, 2);
    EXPECT_EQ(s.Display.TaskbarMode, 1);
    // The fractions 5.5, 71.5 and 42.25 are exact in binary, so writing them out again gives the
    // same text.
    EXPECT_EQ(ContestPrefsBytes(s), kFullFile);
}

TEST(ContestPrefs, ValuesMayShareLinesAndDropTheLeadingZero) {
    ProgramState& s = LoadStartState();
    // All fourteen values stand on one line, separated by commas instead of line breaks.
    ReadContestPrefs("\"K1ABC\",\"CT\",-.5,\"USA\",.25,-0.75,50,1,2,\"CW\",\"NA\",0,0,0\r\n", s);
    EXPECT_EQ(s.Own.UtcOffset, -0.5f);
    EXPECT_EQ(s.Own.OwnLongitude, 0.25f);
    EXPECT_EQ(s.Own.OwnLatitude, -0.75f);
    EXPECT_EQ(s.Display.FontScale, 50);
}

TEST(ContestPrefs, MissingFileIsAFirstStartAtFullSize) {
    ProgramState& s = LoadStartState();
    ScopedScriptedDialogs d;
    const PrefLoadResult r = LoadContestPrefs(s);
    EXPECT_FALSE(r.found);
    EXPECT_TRUE(d.Boxes().empty());
    // With no file the load still replaces the starting 0 by 100, while the mode set beforehand
    // stays.
    EXPECT_EQ(s.Display.FontScale, 100);
    EXPECT_EQ(s.Own.ContestMode, "CW");
    EXPECT_EQ(s.Own.OwnCall, "");
}

TEST(ContestPrefs, ShortOrDamagedFileKeepsTheValuesReadAndSaysSoOnce) {
    struct Case {
        QByteArray bytes;
        // Number of values taken before the first missing or unreadable one; "big" is the seventh
        // value, so six were read.
        int valuesRead;
    };
    const Case cases[] = {
        {"\"N0CALL\"\r\n\"MA\"\r\n5\r\n", 3},                      // ends after three values
        {"\"N0CALL\"\r\n\"MA\"\r\n5\r\n\"USA\"\r\n71\r\n42\r\nbig\r\n", 6},  // FontScale not a number
        {"\"N0CALL\"\r\n\"MA\"\r\n5\r\n\"USA\"\r\n71\r\n42\r\n300\r\n", 6},  // FontScale beyond a byte
        {"\"N0\"CALL\"\r\n", 0},                                   // a stray quote
        {"\"N0CALL\"\r\n\"" + QByteArray(kMaxRecordLineBytes, 'M') + "\"\r\n", 1},  // a line too long
    };
    for (const Case& c : cases) {
        ProgramState& s = LoadStartState();
        WriteAll(PrefFilePath(s.Folders), c.bytes);
        ScopedScriptedDialogs d;
        const PrefLoadResult r = LoadContestPrefs(s);
        EXPECT_EQ(r.valuesRead, c.valuesRead) << c.bytes.toStdString();
        EXPECT_FALSE(r.Complete());
        // One box per load, however many values are missing; the assert guards the index 0 below.
        ASSERT_EQ(d.Boxes().size(), 1u);
        EXPECT_EQ(d.Boxes()[0].title, kPrefLoadTitle);
        EXPECT_TRUE(d.Boxes()[0].text.contains(PrefFilePath(s.Folders)));
        // The call is the first value and the offset the third, so the overlong-line case, with
        // one value read, has the call but an offset of 0.
        EXPECT_EQ(s.Own.OwnCall, c.valuesRead > 0 ? "N0CALL" : "");
        EXPECT_EQ(s.Own.UtcOffset, c.valuesRead >= 3 ? 5.0f : 0.0f);
        // None of the cases gets past the seventh value, so FontScale falls back to 100 in each of
        // them.
        EXPECT_EQ(s.Display.FontScale, 100);
        EXPECT_EQ(s.Own.ContestMode, "CW");
        EXPECT_EQ(ReadAll(PrefFilePath(s.Folders)), c.bytes);  // not rewritten by the load
    }
}

TEST(ContestPrefs, FontScaleOutsideThirtyToHundredIsAppliedAsHundred) {
    // The pairs sit on both sides of each limit, 29/30 and 100/101, and at the ends of a byte, 0
    // and 255.
    const std::pair<int, int> cases[] = {{0, 100}, {29, 100}, {30, 30}, {75, 75}, {100, 100},
                                         {101, 100}, {255, 100}};
    for (const auto& [stored, applied] : cases) {
        ProgramState& s = LoadStartState();
        QByteArray bytes = kFullFile;
        // The leading line break keeps the pattern from matching the end of 16711680, which is
        // also followed by CR LF.
        bytes.replace("\r\n80\r\n", "\r\n" + QByteArray::number(stored) + "\r\n");
        WriteAll(PrefFilePath(s.Folders), bytes);
        LoadContestPrefs(s);
        EXPECT_EQ(s.Display.FontScale, applied) << stored;
    }
}

TEST(ContestPrefs, FailedSaveReportsOnceAndKeepsTheOldFile) {
    ProgramState& s = FreshLogState();
    WriteAll(PrefFilePath(s.Folders), kFullFile);
    s.Own.OwnCall = "A LONGER CALL THAN BEFORE";
    ScopedScriptedDialogs d;
    // Starts as true so that the false expected below can only come from the save.
    bool ok = true;
    {
        // The new text cannot fit in 20 bytes: the call alone takes 27 with its quotes. The inner
        // block confines the limit to the save.
        FileSizeLimit limit(20);
        ok = SaveContestPrefs(s);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadAll(PrefFilePath(s.Folders)), kFullFile);
    ASSERT_EQ(d.Boxes().size(), 1u);
    EXPECT_EQ(d.Boxes()[0].title, kSavePrefsErrorTitle);
    EXPECT_TRUE(d.Boxes()[0].text.contains(PrefFilePath(s.Folders)));
}

// ---- UTC-offset check

namespace {
// Marked as UTC although it stands for local time, so the reading is the same whatever time zone
// the test machine has.
QDateTime Local(int h, int m, int sec = 0) { return QDateTime(QDate(2013, 1, 26), QTime(h, m, sec), Qt::UTC); }
QDateTime Utc(int day, int h, int m, int sec = 0) {
    return QDateTime(QDate(2013, 1, day), QTime(h, m, sec), Qt::UTC);
}
}  // namespace

// The offset is UTC minus local time in hours, rounded to two decimals, so it is positive west of
// Greenwich: 22:00 less 17:00 gives 5, and 20 minutes give 0.33. In the last case 17:00 and 22:01
// remain after cutting the seconds, and 301 / 60 gives 5.02.
TEST(UtcOffsetCheck, RecommendsTheWholeMinutesBetweenTheClocks) {
    struct Case {
        QDateTime local, utc;
        float recommended;
    };
    const Case cases[] = {
        {Local(17, 0), Utc(26, 22, 0), 5.0f},          // five hours behind UTC
        {Local(17, 0), Utc(26, 11, 30), -5.5f},        // 5 h 30 min ahead
        {Local(17, 0), Utc(26, 17, 45), 0.75f},
        {Local(17, 0), Utc(26, 17, 20), 0.33f},
        {Local(20, 0), Utc(27, 1, 0), 5.0f},           // UTC already on the next day
        {Local(17, 0, 59), Utc(26, 22, 1, 1), 5.02f},  // minutes are cut before subtracting
    };
    for (const Case& c : cases) {
        const UtcOffsetCheck check = CheckUtcOffset(99, c.local, c.utc);
        EXPECT_EQ(check.recommended, c.recommended) << c.utc.toString().toStdString();
    }
}

TEST(UtcOffsetCheck, AsksOnlyWhenTheStoredOffsetDiffers) {
    EXPECT_FALSE(CheckUtcOffset(5, Local(17, 5), Utc(26, 22, 5)).ask);
    // 14:05 less 09:05 is 5 hours against a stored 4, so the question is asked, with 5 already
    // filled in as the answer.
    const UtcOffsetCheck check = CheckUtcOffset(4, Local(9, 5), Utc(26, 14, 5));
    EXPECT_TRUE(check.ask);
    EXPECT_EQ(check.preset, "5");
    // The line "Current System Time" carries the UTC reading, and both times are shown without
    // seconds.
    EXPECT_EQ(check.prompt,
              "Would you like to adjust the UTC offset in this program for your local time setting?\r\n\r\n"
              "Current System Time: 14:05\r\n\r\n"
              "Current Local Time: 09:05\r\n\r\n"
              "Recommended Offset Setting: 5\r\n\r\n"
              "Current Offset Setting: 4\r\n\r\n"
              "Please click OK to accept the recommended change or Cancel to keep the current setting.");
    EXPECT_EQ(QString::fromLatin1(kUtcCheckTitle), "Update the Local Time / UTC Offset?");
    EXPECT_EQ(CheckUtcOffset(5, Local(17, 0), Utc(26, 22, 20)).preset, "5.33");
}

// Blanks around a number are accepted; empty text, words and numbers too large for a float give no
// value instead of 0, which would be a valid offset.
TEST(UtcOffsetCheck, AnswerCountsOnlyWhenNumeric) {
    EXPECT_EQ(UtcOffsetAnswer("5"), 5.0f);
    EXPECT_EQ(UtcOffsetAnswer("4.5"), 4.5f);
    EXPECT_EQ(UtcOffsetAnswer(" -.5 "), -0.5f);
    EXPECT_EQ(UtcOffsetAnswer(""), std::nullopt);
    EXPECT_EQ(UtcOffsetAnswer("five"), std::nullopt);
    EXPECT_EQ(UtcOffsetAnswer("1e40"), std::nullopt);  // no float holds it
}
