/*
 * Checks the rules that warn of a call already in the log: the exact search, the list that follows
 * the typing, and the pause after a duplicate. FindDuplicate returns a record number counted from
 * 1, or 0 for none, and DuplicateMessage takes that number. PartialDupes gets the text before the
 * key press and the key itself, then reports the list, the message line and whether to beep. Its
 * two flags switch the list and tell whether the clock is on.
 */
#include "log/dupe_rules.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Appends records from index 1 on; ContactCount is always the index of the last one.
void Log(ContactLog& log, std::initializer_list<const char*> calls) {
    for (const char* call : calls) {
        const int n = ++log.ContactCount;
        log.LogCall[n] = call;
        log.LogSection[n] = "CT";
        log.LogDate[n] = "2013/01/27";
        log.LogTime[n] = "00:30:00";
    }
}

TEST(Duplicate, EarliestRecordIgnoringCase) {
    ContactLog log;
    Log(log, {"W1AW", "K1ABC", "N1XX", "K1ABC"});
    // Records 2 and 4 both hold the call, and the lower number is returned.
    EXPECT_EQ(FindDuplicate(log, "k1abc"), 2);
    EXPECT_EQ(FindDuplicate(log, "K1AB"), 0);
    EXPECT_EQ(FindDuplicate(log, "K1ABC "), 0);  // no blanks removed
    EXPECT_EQ(FindDuplicate(log, ""), 0);
    EXPECT_EQ(FindDuplicate(ContactLog(), "K1ABC"), 0);
}

TEST(Duplicate, MessageNamesTheRecord) {
    ContactLog log;
    Log(log, {"A1A", "A1B", "A1C", "A1D", "A1E", "A1F", "A1G", "A1H", "A1I", "A1J", "A1K", "K1ABC"});
    const int i = FindDuplicate(log, "k1abc");
    // Asserted because the number is used as an index next. The message shows the call as logged,
    // not as typed.
    ASSERT_EQ(i, 12);
    EXPECT_EQ(DuplicateMessage(log, i), "Duplicate K1ABC CT 2013/01/27 00:30:00  Rec# 12");
}

TEST(Duplicate, RecordsBeyondTheCountAreNotLog) {
    ContactLog log;
    Log(log, {"K1ABC"});
    // The call is still stored at index 1, but only the count says which records belong to the
    // log.
    log.ContactCount = 0;
    EXPECT_EQ(FindDuplicate(log, "K1ABC"), 0);
}

TEST(PartialDupes, TypingACallListsMatchesMostRecentFirst) {
    ContactLog log;
    Log(log, {"K1ABC", "K1ABD"});
    PartialDupeResult r = PartialDupes(log, "", 'K', true, true);
    EXPECT_EQ(r.list, "K1ABD K1ABC ");
    EXPECT_TRUE(r.listShown);
    EXPECT_TRUE(r.setDialog);
    EXPECT_EQ(r.dialog, "");

    // The typed text is "K1" plus the key, "K1A". At exactly three characters the digit check sets
    // the message line, even though the list has matches.
    r = PartialDupes(log, "K1", 'A', true, true);
    EXPECT_EQ(r.list, "K1ABD K1ABC ");
    EXPECT_EQ(r.dialog, " ");  // third character: a digit among the second and third
    EXPECT_FALSE(r.beep);

    // From the fourth character on, a match puts the warning in the message line.
    r = PartialDupes(log, "K1A", 'B', true, true);
    EXPECT_EQ(r.dialog, "Possible Duplicate!");

    r = PartialDupes(log, "K1AB", 'C', true, true);
    EXPECT_EQ(r.list, "K1ABC ");  // an exact duplicate is listed too

    r = PartialDupes(log, "K1AB", 'X', true, true);
    EXPECT_EQ(r.list, "");
    EXPECT_FALSE(r.listShown);
    EXPECT_TRUE(r.setDialog);
    EXPECT_EQ(r.dialog, "");
}

TEST(PartialDupes, LoggedCallsMatchIgnoringCase) {
    ContactLog log;
    Log(log, {"k1abc"});
    EXPECT_EQ(PartialDupes(log, "K1", 'A', true, true).list, "k1abc ");
}

TEST(PartialDupes, ListStopsOnceLongerThan100Characters) {
    ContactLog log;
    // Each call is padded to six characters and takes seven with its blank. Fourteen make 98,
    // which is not yet over 100, so a fifteenth is added and the list ends at 105. Calls are taken
    // from record 1 upwards and each is put in front, so record 15 comes first and record 1 last.
    for (int i = 0; i < 20; ++i) {
        const QString call = QStringLiteral("K1A%1").arg(QChar(u'A' + i)) + "X";
        const int n = ++log.ContactCount;
        log.LogCall[n] = call.leftJustified(6, u'Z');
    }
    const PartialDupeResult r = PartialDupes(log, "", 'K', true, true);
    EXPECT_EQ(r.list.size(), 105);
    EXPECT_TRUE(r.list.startsWith(log.LogCall[15] + " "));
    EXPECT_TRUE(r.list.endsWith(log.LogCall[1] + " "));
    EXPECT_FALSE(r.list.contains(log.LogCall[16]));
}

// Beeps only if neither the second nor the third character is a digit; a slash, as in "K/A", also
// passes. The check works with an empty log and with the clock off.
TEST(PartialDupes, ThreeCharacterCheck) {
    const ContactLog log;
    struct {
        const char* before;
        int key;
        bool beep;
        const char* dialog;
    } cases[] = {
        {"VK", 'A', true, "The second or third character is not numeric!"},
        {"4X", '4', false, " "},
        {"K/", 'A', false, " "},
        {"KA", '1', false, " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        const PartialDupeResult r = PartialDupes(log, c.before, c.key, true, false);
        EXPECT_EQ(r.beep, c.beep);
        EXPECT_TRUE(r.setDialog);
        EXPECT_EQ(r.dialog, c.dialog);
    }
}

// "VKA" would match the logged call, so the empty list is due to the switch alone.
TEST(PartialDupes, SwitchedOffListsNothingButStillChecks) {
    ContactLog log;
    Log(log, {"VKA1"});
    const PartialDupeResult r = PartialDupes(log, "VK", 'A', false, true);
    EXPECT_EQ(r.list, "");
    EXPECT_FALSE(r.listShown);
    EXPECT_TRUE(r.beep);
}

// Backspace, Enter and the blank are among these keys. They list nothing although "K1A" has a
// match, and they clear the message line only while the clock is on.
TEST(PartialDupes, KeysOutsideTheCallRange) {
    ContactLog log;
    Log(log, {"K1ABC"});
    for (int key : {0, 8, 13, 32}) {
        SCOPED_TRACE(key);
        PartialDupeResult r = PartialDupes(log, "K1A", key, true, true);
        EXPECT_EQ(r.list, "");
        EXPECT_TRUE(r.setDialog);
        EXPECT_EQ(r.dialog, "");
        EXPECT_FALSE(r.beep);
        r = PartialDupes(log, "K1A", key, true, false);  // clock off: message line untouched
        EXPECT_FALSE(r.setDialog);
    }
}

// Milliseconds are dropped before comparing: 12:00:00.900 counts as 12:00:00, so the pause ends at
// 12:00:03.000, after 2.1 real seconds. An invalid time for the duplicate means there is no pause.
TEST(DupePause, EndsThreeWholeSecondsAfterTheDuplicate) {
    const QDate day(2013, 1, 26);
    const QDateTime dupe(day, QTime(12, 0, 0, 900));
    EXPECT_FALSE(DupePauseOver(QDateTime(day, QTime(12, 0, 2, 999)), dupe));
    EXPECT_TRUE(DupePauseOver(QDateTime(day, QTime(12, 0, 3, 0)), dupe));
    EXPECT_TRUE(DupePauseOver(QDateTime(day, QTime(12, 0, 5, 0)), dupe));
    EXPECT_TRUE(DupePauseOver(QDateTime(day, QTime(12, 0, 1)), QDateTime()));  // no duplicate yet
}

}  // namespace
