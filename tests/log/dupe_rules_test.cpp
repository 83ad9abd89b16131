/*
 * Checks how a typed call is compared with the log: the whole-call duplicate, the partial list
 * with its messages, and the pause after a duplicate. The smaller log tests fill a ContactLog by
 * hand and compare with literal results. The index test instead drives one ProgramState through
 * appends, edits, deletes, a reload and a new log, and takes the plain scans as the reference for
 * the indexed answers. Its steps build on one another, so their order matters.
 */
#include "log/dupe_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <random>

#include "log/contact_rules.h"
#include "log/edit_contact_rules.h"
#include "log/log_file.h"
#include "log/log_test_support.h"
#include "support/scripted_dialogs.h"

namespace {

// Writes the record arrays directly, without StageContact or CommitContact. The count goes up
// before it is used as the index, so records start at 1 and a result of 0 can mean "not found".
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
    // K1ABC stands at records 2 and 4, so the expected 2 shows that the earlier one wins.
    Log(log, {"W1AW", "K1ABC", "N1XX", "K1ABC"});
    EXPECT_EQ(FindDuplicate(log, "k1abc"), 2);
    EXPECT_EQ(FindDuplicate(log, "K1AB"), 0);
    EXPECT_EQ(FindDuplicate(log, "K1ABC "), 0);  // no blanks removed
    EXPECT_EQ(FindDuplicate(log, ""), 0);
    EXPECT_EQ(FindDuplicate(ContactLog(), "K1ABC"), 0);
}

TEST(Duplicate, MessageNamesTheRecord) {
    ContactLog log;
    // Eleven fillers put K1ABC at record 12. The message shows the call as logged, not the small
    // letters that were searched for.
    Log(log, {"A1A", "A1B", "A1C", "A1D", "A1E", "A1F", "A1G", "A1H", "A1I", "A1J", "A1K", "K1ABC"});
    const int i = FindDuplicate(log, "k1abc");
    ASSERT_EQ(i, 12);
    EXPECT_EQ(DuplicateMessage(log, i), "Duplicate K1ABC CT 2013/01/27 00:30:00  Rec# 12");
}

TEST(Duplicate, RecordsBeyondTheCountAreNotLog) {
    ContactLog log;
    Log(log, {"K1ABC"});
    // The text of record 1 stays in the array; the count alone decides what belongs to the log.
    log.ContactCount = 0;
    EXPECT_EQ(FindDuplicate(log, "K1ABC"), 0);
}

TEST(PartialDupes, TypingACallListsMatchesMostRecentFirst) {
    ContactLog log;
    Log(log, {"K1ABC", "K1ABD"});
    // The key is passed apart from the text it will join: "" and 'K' are matched as "K". The two
    // flags switch on the partial list and say whether the clock runs.
    PartialDupeResult r = PartialDupes(log, "", 'K', true, true);
    EXPECT_EQ(r.list, "K1ABD K1ABC ");
    EXPECT_TRUE(r.listShown);
    EXPECT_TRUE(r.setDialog);
    EXPECT_EQ(r.dialog, "");

    r = PartialDupes(log, "K1", 'A', true, true);
    EXPECT_EQ(r.list, "K1ABD K1ABC ");
    EXPECT_EQ(r.dialog, " ");  // third character: a digit among the second and third
    EXPECT_FALSE(r.beep);

    // The fourth character turns the blank message into a warning, because "K1AB" still begins
    // both logged calls.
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
    // The list keeps the spelling of the log, here small letters, although the typed text is in
    // capitals.
    EXPECT_EQ(PartialDupes(log, "K1", 'A', true, true).list, "k1abc ");
}

TEST(PartialDupes, ListStopsOnceLongerThan100Characters) {
    ContactLog log;
    for (int i = 0; i < 20; ++i) {
        const QString call = QStringLiteral("K1A%1").arg(QChar(u'A' + i)) + "X";
        const int n = ++log.ContactCount;
        // Six characters and a blank make 7 per entry. Fourteen entries give 98, not yet over 100,
        // so a fifteenth is added and the list ends at 105. It holds records 15 down to 1: the
        // oldest matches fill it, newest of them first, and records 16 to 20 are left out.
        log.LogCall[n] = call.leftJustified(6, u'Z');
    }
    const PartialDupeResult r = PartialDupes(log, "", 'K', true, true);
    EXPECT_EQ(r.list.size(), 105);
    EXPECT_TRUE(r.list.startsWith(log.LogCall[15] + " "));
    EXPECT_TRUE(r.list.endsWith(log.LogCall[1] + " "));
    EXPECT_FALSE(r.list.contains(log.LogCall[16]));
}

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
        // The clock is off here, yet the third character still sets the message line. "VKA" has
        // neither a digit nor a "/" in second or third place and beeps; "K/A" passes by its slash.
        const PartialDupeResult r = PartialDupes(log, c.before, c.key, true, false);
        EXPECT_EQ(r.beep, c.beep);
        EXPECT_TRUE(r.setDialog);
        EXPECT_EQ(r.dialog, c.dialog);
    }
}

TEST(PartialDupes, SwitchedOffListsNothingButStillChecks) {
    ContactLog log;
    // VKA1 begins with the typed "VKA", so the list is empty because of the switch and not for
    // want of a match.
    Log(log, {"VKA1"});
    const PartialDupeResult r = PartialDupes(log, "VK", 'A', false, true);
    EXPECT_EQ(r.list, "");
    EXPECT_FALSE(r.listShown);
    EXPECT_TRUE(r.beep);
}

TEST(PartialDupes, KeysOutsideTheCallRange) {
    ContactLog log;
    Log(log, {"K1ABC"});
    // "K1A" alone would match K1ABC, so the empty list shows that these keys start no search.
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

// A call of a few shared beginnings, so that partial lists run long; now and
// then in small letters, with "/P", or with letters beyond ASCII.
QString MixedCall(std::mt19937& rng) {
    static const QStringList starts = {"K1", "K1A", "W1", "W2", "N1", "VE3", "AA1", "k1", "w1",
                                       QString::fromUtf8("É1"), QString::fromUtf8("é1"),
                                       QString::fromUtf8("\u212A1")};  // the Kelvin sign folds to k
    std::uniform_int_distribution<int> start(0, int(starts.size()) - 1), letters(1, 3), letter(0, 5), odd(0, 40);
    QString call = starts[start(rng)];
    // Letters run only from A to F, which keeps shared beginnings and repeated calls frequent. The
    // two draws of "odd" are separate, so a call can get "/P" and then be lowered as well.
    for (int n = letters(rng); n > 0; --n) call += QChar(u'A' + letter(rng));
    if (odd(rng) == 0) call += QStringLiteral("/P");
    if (odd(rng) == 1) call = call.toLower();
    return call;
}

// The index answers the whole-call check and the partial list exactly as
// comparing every call does, through appends, edits, deletes, a reload and a
// new log.
TEST(DuplicateIndex, AnswersAsTheScanOfEveryCallThroughEveryChangeOfTheLog) {
    ScopedScriptedDialogs dialogs;  // the new log's safety copy reports nothing here
    ProgramState& s = FreshLogState();
    s.Log.LogLoaded = true;
    // A fixed seed gives the same calls on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 rng(1600);
    std::vector<QString> given;  // calls appended: some logged again later
    const auto append = [&](int count) {
        for (int i = 0; i < count; ++i) {
            LogEntry e{MixedCall(rng), "599", "MA", "599", "USA", "2013/01/26", "22:15:03", 2};
            // Every 17th contact repeats an earlier call, so whole-call duplicates are sure to
            // occur. "given" outlives a single append, so later rounds also draw on calls from
            // before the edits and deletes.
            if (!given.empty() && i % 17 == 0) e.call = given[rng() % given.size()];
            if (i == 5) e.call.clear();  // an empty call is never a partial match
            given.push_back(e.call);
            const int n = StageContact(s.Log, e);
            ASSERT_TRUE(CommitContact(s.Log, s.Score, n));
        }
    };
    const auto edit = [&](int every) {
        for (int r = 3; r <= s.Log.ContactCount; r += every) {
            EditBoxes b{MixedCall(rng), "599", "CT", "599", "USA", "2013/01/26", "22:15:03", "2"};
            // Both step widths used, 7 and 5, are odd, so r alternates between odd and even from 3
            // on: about half the edits copy a neighbour's call, the rest bring a new one.
            if (r % 2) b.call = s.Log.LogCall[r - 1];  // the call of the record before
            ASSERT_TRUE(WriteEditedRecord(s.Log, r, b));
        }
    };
    const auto remove = [&](std::initializer_list<int> records) {
        // A failed ASSERT_TRUE leaves only this lambda, not the test; the checks after the step
        // still run.
        for (int r : records) ASSERT_TRUE(DeleteContact(s, r)) << r;
    };
    const auto reload = [&] {
        QString error;
        ASSERT_TRUE(LoadLog(s, &error)) << error.toStdString();
    };
    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"3000 contacts appended", [&] { append(3000); }},
        {"every 7th contact edited", [&] { edit(7); }},
        {"last, first and middle deleted", [&] { remove({s.Log.ContactCount, 1, 1500, 2, 777}); }},
        {"the file reloaded", [&] {
             // Rewriting comes before loading, so that the reload meets the file as it stands
             // after the edits and deletes.
             ASSERT_TRUE(RewriteLog(s));
             reload();
         }},
        {"more appended, edited, deleted", [&] {
             append(400);
             edit(5);
             // Record 3100 exists by now: 3000 - 5 + 400 = 3395 contacts.
             remove({10, 3100});
         }},
        {"a new log, then a few contacts", [&] {
             ASSERT_TRUE(StartNewLogFiles(s));
             append(60);
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.change();
        ASSERT_EQ(s.Log.Calls.Count(), s.Log.ContactCount);  // the index answers, not the scan

        // Fixed probes cover very short beginnings, both cases, letters beyond ASCII and "ZZZ",
        // which no generated call begins with.
        QStringList probes = {"K", "k", "K1", "W", "VE3A", "ZZZ", "A", QString::fromUtf8("é"),
                              QString::fromUtf8("É1A"), "K1A/", "K1AB/P"};
        for (int r = 1; r <= s.Log.ContactCount; r += 9) {
            const QString& call = s.Log.LogCall[r];
            // Each beginning of a sampled call is tried as logged and in small letters, up to the
            // whole call, which must find a duplicate; one letter more then tests just past its
            // end.
            for (qsizetype n = 1; n <= call.size(); ++n) probes << call.left(n) << call.left(n).toLower();
            probes << call + "A";
        }
        for (const QString& t : probes) {
            ASSERT_EQ(FindDuplicate(s.Log, t), ScanForDuplicate(s.Log, t)) << t.toStdString();
            ASSERT_EQ(PartialDupeList(s.Log, t), ScanPartialDupeList(s.Log, t)) << t.toStdString();
        }
    }
}

TEST(DupePause, EndsThreeWholeSecondsAfterTheDuplicate) {
    const QDate day(2013, 1, 26);
    const QDateTime dupe(day, QTime(12, 0, 0, 900));
    // Fractions of a second are dropped: 12:00:02.999 counts as 2 seconds after 12:00:00.900,
    // while 12:00:03.000 counts as 3, though only 2.1 seconds have passed.
    EXPECT_FALSE(DupePauseOver(QDateTime(day, QTime(12, 0, 2, 999)), dupe));
    EXPECT_TRUE(DupePauseOver(QDateTime(day, QTime(12, 0, 3, 0)), dupe));
    EXPECT_TRUE(DupePauseOver(QDateTime(day, QTime(12, 0, 5, 0)), dupe));
    EXPECT_TRUE(DupePauseOver(QDateTime(day, QTime(12, 0, 1)), QDateTime()));  // no duplicate yet
}

}  // namespace
