/*
 * Checks the life of "log.txt": loading it into the state, appending, rewriting and deleting
 * contacts, and starting a new log with a backup copy. A test usually starts from FreshLogState,
 * puts a file in place, calls LoadLog and then compares both the state in memory and the bytes on
 * disk. LoadLog has to succeed before a contact may be written, since it sets the LogLoaded flag
 * that guards the file. Failures are provoked by bad records, by a cap on the file size or by a
 * folder that does not exist, and must leave file and memory as they were.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "log/contest_prefs.h"
#include "log/log_file.h"
#include "log/log_test_support.h"
#include "log/save_report.h"
#include "support/fake_clock.h"
#include "support/scripted_dialogs.h"

namespace {

// The path is worked out from the current state on each call, so FreshLogState has to run first.
QString LogPath() { return LogFilePath(State().Folders); }

void PutFixtureLog() { WriteAll(LogPath(), Fixture("windows_log.txt")); }

// Each line is worth 2 points, so 11000 of them must total 22000.
QByteArray ManyContacts(int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "\"K1ABC\",\"599\",\"MA\",\"599\",\"USA\",\"2013/01/26\",\"22:15:03\",2\r\n";
    return bytes;
}

}  // namespace

TEST(LogLoad, WindowsLogGivesTotalsMultipliersAndCountries) {
    ProgramState& s = FreshLogState();
    PutFixtureLog();
    QString error;
    ASSERT_TRUE(LoadLog(s, &error)) << error.toStdString();

    EXPECT_EQ(s.Log.ContactCount, 12);
    EXPECT_EQ(s.Log.LogCall[1], "K1ABC");
    EXPECT_EQ(s.Log.LogCountry[6], QString::fromUtf8("Réunion Island"));  // a Windows-1252 byte
    EXPECT_EQ(s.Log.LogTime[10], "01:05");
    EXPECT_EQ(s.Log.LogPoints[4], 10.0f);
    EXPECT_DOUBLE_EQ(s.Score.TotalPoints, 68);

    // MA (also as "ma"), ON, BC and TX; zones, AK and an empty section mark nothing.
    EXPECT_EQ(s.Score.SectionMults, 4);
    for (int i = 1; i <= 63; ++i) {
        const bool worked = s.Sect.Sections[i] == "MA" || s.Sect.Sections[i] == "ON" ||
                            s.Sect.Sections[i] == "BC" || s.Sect.Sections[i] == "TX";
        EXPECT_EQ(s.Score.SectionWorked[i], worked) << s.Sect.Sections[i].toStdString();
    }

    // usa, CANADA, Not Found and empty are no multipliers; JAPAN repeats Japan.
    ASSERT_EQ(s.Score.CountryMults, 3);
    EXPECT_EQ(s.Score.WorkedCountries[1], "Japan");
    EXPECT_EQ(s.Score.WorkedCountries[2], QString::fromUtf8("Réunion Island"));
    EXPECT_EQ(s.Score.WorkedCountries[3], "England");

    EXPECT_TRUE(s.Log.LogLoaded);
    EXPECT_EQ(s.Log.LoadedContactCount, 12.0f);
}

TEST(LogLoad, ReloadRebuildsFromZeroAndKeepsTheFirstCount) {
    ProgramState& s = FreshLogState();
    PutFixtureLog();
    QString error;
    ASSERT_TRUE(LoadLog(s, &error));
    // The file now holds only its first record, K1ABC in MA for 2 points. Anything above that in
    // the totals would be left over from the first load.
    WriteAll(LogPath(), LinesOf(Fixture("windows_log.txt")).first());
    ASSERT_TRUE(LoadLog(s, &error));
    EXPECT_EQ(s.Log.ContactCount, 1);
    EXPECT_DOUBLE_EQ(s.Score.TotalPoints, 2);
    EXPECT_EQ(s.Score.SectionMults, 1);
    EXPECT_EQ(s.Score.CountryMults, 0);
    // This count is taken at the first load and stays at 12, although the second load finds one
    // contact.
    EXPECT_EQ(s.Log.LoadedContactCount, 12.0f);
}

TEST(LogLoad, MissingOrEmptyFileIsAnEmptyLog) {
    for (bool present : {false, true}) {
        ProgramState& s = FreshLogState();
        // The second pass runs in the same folder, so the file is removed first and the case
        // depends on `present` alone.
        QFile::remove(LogPath());
        if (present) WriteAll(LogPath(), QByteArray());
        QString error;
        ASSERT_TRUE(LoadLog(s, &error)) << present;
        EXPECT_EQ(s.Log.ContactCount, 0);
        EXPECT_EQ(s.Score.SectionMults, 0);
        EXPECT_EQ(s.Score.CountryMults, 0);
        EXPECT_EQ(s.Score.TotalPoints, 0.0);
        EXPECT_EQ(s.Log.LoadedContactCount, 0.0f);
        EXPECT_TRUE(s.Log.LogLoaded);
        EXPECT_EQ(QFileInfo::exists(LogPath()), present);  // loading creates nothing
    }
}

TEST(LogLoad, UnreadableLogFailsAndLeavesStateAndFileUntouched) {
    // The first record is good and the damage sits in the second, so a loader that stored records
    // while still reading would be caught by the checks on LogCall[1] below.
    const QByteArray strayQuote =
        "\"K1ABC\",\"599\",\"MA\",\"599\",\"USA\",\"2013/01/26\",\"22:15:03\",2\r\n"
        "\"W2\"X\",\"599\",\"NY\",\"599\",\"USA\",\"2013/01/26\",\"22:16:00\",2\r\n";
    // This record ends after four of its eight fields.
    const QByteArray shortRecord = "\"K1ABC\",\"599\",\"MA\",\"599\"\r\n";
    const QByteArray badPoints = "\"K1ABC\",\"599\",\"MA\",\"599\",\"USA\",\"2013/01/26\",\"22:15:03\",x\r\n";
    // The last case is one contact more than the 11000 that fit.
    for (const QByteArray& bytes : {strayQuote, shortRecord, badPoints, ManyContacts(11001)}) {
        ProgramState& s = FreshLogState();
        // A marker contact is put in memory so that a failed load can be seen to leave it alone.
        s.Log.ContactCount = 1;
        s.Log.LogCall[1] = "OLD";
        WriteAll(LogPath(), bytes);
        QString error;
        EXPECT_FALSE(LoadLog(s, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(s.Log.ContactCount, 1);
        EXPECT_EQ(s.Log.LogCall[1], "OLD");
        EXPECT_FALSE(s.Log.LogLoaded);
        EXPECT_EQ(ReadAll(LogPath()), bytes);
    }
    // A folder in its place cannot be read either.
    ProgramState& s = FreshLogState();
    // The last pass of the loop left a regular file under this name, and mkdir would fail while it
    // is there.
    QFile::remove(LogPath());
    QDir().mkdir(LogPath());
    QString error;
    EXPECT_FALSE(LoadLog(s, &error));
}

TEST(LogLoad, ElevenThousandContactsFit) {
    ProgramState& s = FreshLogState();
    WriteAll(LogPath(), ManyContacts(11000));
    QString error;
    ASSERT_TRUE(LoadLog(s, &error)) << error.toStdString();
    EXPECT_EQ(s.Log.ContactCount, 11000);
    EXPECT_DOUBLE_EQ(s.Score.TotalPoints, 22000);
}

TEST(LogLoad, FileErrorTextIsTheDesignedOne) {
    EXPECT_EQ(QString::fromLatin1(kFileErrorTitle), "File Error");
    EXPECT_TRUE(QString::fromLatin1(kFileErrorText).startsWith(
        "Error opening file.  This error is annoying but probably correctable.  In all likelihood"));
    EXPECT_TRUE(QString::fromLatin1(kFileErrorText).endsWith("make sure your date and time entries are valid)."));
}

TEST(LogAppend, WritesTheRecordLineExactly) {
    ProgramState& s = FreshLogState();
    QString error;
    // Loading comes first because AppendContact refuses to write while LogLoaded is false.
    ASSERT_TRUE(LoadLog(s, &error));
    ScopedScriptedDialogs d;
    // The new contact goes into the slot after the last one. ContactCount is not raised here, so
    // both appends below write the same slot, each time as a further line.
    const int n = s.Log.ContactCount + 1;
    s.Log.LogCall[n] = "K1ABC";
    s.Log.LogRstRcvd[n] = "599";
    s.Log.LogSection[n] = "MA";
    s.Log.LogRstSent[n] = "599";
    s.Log.LogCountry[n] = "USA";
    s.Log.LogDate[n] = "2013/01/26";
    s.Log.LogTime[n] = "22:15:03";
    s.Log.LogPoints[n] = 2;
    ASSERT_TRUE(AppendContact(s, n));
    EXPECT_EQ(ReadAll(LogPath()),
              QByteArray("\"K1ABC\",\"599\",\"MA\",\"599\",\"USA\",\"2013/01/26\",\"22:15:03\",2\r\n"));
    // The time is written as it stands, without seconds being added, and whole points appear
    // without a decimal part.
    s.Log.LogTime[n] = "01:05";
    s.Log.LogPoints[n] = 10;
    ASSERT_TRUE(AppendContact(s, n));
    EXPECT_TRUE(ReadAll(LogPath()).endsWith("\"2013/01/26\",\"01:05\",10\r\n"));
    EXPECT_TRUE(d.Boxes().empty());
}

TEST(LogAppend, FailedAppendLeavesTheFileAtItsOldLengthAndReportsOnce) {
    ProgramState& s = FreshLogState();
    PutFixtureLog();
    QString error;
    ASSERT_TRUE(LoadLog(s, &error));
    const QByteArray before = ReadAll(LogPath());
    ScopedScriptedDialogs d;
    bool ok = true;
    {
        // The cap is lifted at the end of this block, before the checks. Ten bytes of the line
        // still fit, so a plain append would leave a torn record behind; the old length has to be
        // restored.
        FileSizeLimit limit(before.size() + 10);  // room for a part of the line only
        ok = AppendContact(s, 1);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadAll(LogPath()), before);
    ASSERT_EQ(d.Boxes().size(), 1u);
    EXPECT_EQ(d.Boxes()[0].title, kSaveLogErrorTitle);
    EXPECT_TRUE(d.Boxes()[0].text.contains(LogPath()));
}

// LoadLog is deliberately not called, so LogLoaded is still false. The single contact in memory
// must not replace the twelve on disk, and each of the three refused calls shows its own box.
TEST(LogGuard, ALogNotLoadedIsNeverAppendedOrRewritten) {
    ProgramState& s = FreshLogState();
    PutFixtureLog();
    const QByteArray before = ReadAll(LogPath());
    s.Log.ContactCount = 1;
    s.Log.LogCall[1] = "NEW";
    ScopedScriptedDialogs d;
    EXPECT_FALSE(AppendContact(s, 1));
    EXPECT_FALSE(RewriteLog(s));
    EXPECT_FALSE(DeleteContact(s, 1));
    EXPECT_EQ(ReadAll(LogPath()), before);
    EXPECT_EQ(s.Log.ContactCount, 1);
    ASSERT_EQ(d.Boxes().size(), 3u);
    for (const BoxRecord& box : d.Boxes()) EXPECT_EQ(box.title, kSaveLogErrorTitle);
}

TEST(LogRewrite, UnchangedLogRoundTripsAndAnEditChangesOnlyItsLine) {
    ProgramState& s = FreshLogState();
    PutFixtureLog();
    const QList<QByteArray> lines = LinesOf(Fixture("windows_log.txt"));
    QString error;
    ASSERT_TRUE(LoadLog(s, &error));
    // Writing the loaded records back gives the same bytes, including the mixed spellings and the
    // Windows-1252 characters, so a rewrite does not disturb records nobody edited.
    EXPECT_EQ(LogBytes(s.Log), Fixture("windows_log.txt"));

    s.Log.LogCall[5] = "JH2XYY";
    s.Log.LogPoints[5] = 0;
    ASSERT_TRUE(RewriteLog(s));
    QList<QByteArray> expected = lines;
    // Contacts count from 1 and this list from 0, so contact 5 is entry 4.
    expected[4] = "\"JH2XYY\",\"579\",\"25\",\"599\",\"JAPAN\",\"2013/01/26\",\"22:21:00\",0\r\n";
    EXPECT_EQ(ReadAll(LogPath()), expected.join());
}

TEST(LogRewrite, FailedRewriteLeavesTheOldFileWholeAndReportsOnce) {
    ProgramState& s = FreshLogState();
    PutFixtureLog();
    QString error;
    ASSERT_TRUE(LoadLog(s, &error));
    const QByteArray before = ReadAll(LogPath());
    // The new call has 18 characters instead of 5, which makes the new log 13 bytes longer than
    // the cap set to the old size. The write therefore fails near its very end, when nearly all of
    // it is done.
    s.Log.LogCall[1] = "K1ABCDEFGHIJKLMNOP";
    ScopedScriptedDialogs d;
    bool ok = true;
    {
        FileSizeLimit limit(before.size());
        ok = RewriteLog(s);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadAll(LogPath()), before);
    ASSERT_EQ(d.Boxes().size(), 1u);
    EXPECT_EQ(d.Boxes()[0].title, kSaveLogErrorTitle);
}

TEST(LogDelete, RemovesExactlyTheChosenLine) {
    const QList<QByteArray> lines = LinesOf(Fixture("windows_log.txt"));
    // The first, a middle and the last contact cover a full shift, a partial shift and no shift of
    // the records behind.
    for (int k : {1, 6, 12}) {
        ProgramState& s = FreshLogState();
        PutFixtureLog();
        QString error;
        ASSERT_TRUE(LoadLog(s, &error));
        ASSERT_TRUE(DeleteContact(s, k));
        QList<QByteArray> expected = lines;
        expected.removeAt(k - 1);
        EXPECT_EQ(ReadAll(LogPath()), expected.join()) << k;
        EXPECT_EQ(s.Log.ContactCount, 11);
        EXPECT_EQ(LogBytes(s.Log), expected.join()) << k;  // memory moved down with the file
    }
}

TEST(LogDelete, BadRecordOrFailedWriteChangesNothing) {
    ProgramState& s = FreshLogState();
    PutFixtureLog();
    QString error;
    ASSERT_TRUE(LoadLog(s, &error));
    const QByteArray before = ReadAll(LogPath());
    // Valid records run from 1 to 12, so 0 and 13 lie just outside. Both calls come before the
    // scripted dialogs are installed, so the one box counted below belongs to the failed write.
    EXPECT_FALSE(DeleteContact(s, 0));
    EXPECT_FALSE(DeleteContact(s, 13));
    ScopedScriptedDialogs d;
    {
        FileSizeLimit limit(100);
        EXPECT_FALSE(DeleteContact(s, 1));
    }
    EXPECT_EQ(d.Boxes().size(), 1u);
    EXPECT_EQ(s.Log.ContactCount, 12);
    EXPECT_EQ(s.Log.LogCall[1], "K1ABC");
    EXPECT_EQ(ReadAll(LogPath()), before);
}

TEST(NewLog, ConfirmationIsYesInAnyCase) {
    // Only the case of the letters is ignored; a blank before or after the word already makes it a
    // refusal.
    for (const char* yes : {"YES", "yes", "Yes", "yEs"}) EXPECT_TRUE(NewLogConfirmed(yes)) << yes;
    for (const char* no : {"YES ", " YES", "y", "", "NO"}) EXPECT_FALSE(NewLogConfirmed(no)) << no;
}

TEST(NewLog, BacksUpALogNeverLoadedThenErasesAndResetsTheTime) {
    ProgramState& s = FreshLogState();
    ScopedFakeClock clock;
    // Local time is 17:15:03, five hours behind 22:15:03 UTC. The backup's name 20130126171503
    // shows that it is built from local time.
    clock.SetLocal(QDate(2013, 1, 26), QTime(17, 15, 3), -5 * 3600);
    PutFixtureLog();
    s.Clock.PriorOpSeconds = 3725;
    s.Clock.OpSeconds = 3725;
    s.Display.FontScale = 100;
    ScopedScriptedDialogs d;
    ASSERT_TRUE(StartNewLogFiles(s));  // at start-up: nothing loaded, counts both 0

    const QStringList copies = QDir(s.Folders.DataDir + "/BACKUP").entryList(QDir::Files);
    ASSERT_EQ(copies, QStringList{"20130126171503.log"});
    EXPECT_EQ(ReadAll(s.Folders.DataDir + "/BACKUP/" + copies[0]), Fixture("windows_log.txt"));
    EXPECT_TRUE(QFileInfo::exists(LogPath()));
    EXPECT_EQ(QFileInfo(LogPath()).size(), 0);
    EXPECT_EQ(s.Log.ContactCount, 0);
    EXPECT_EQ(s.Clock.PriorOpSeconds, 0.0f);
    EXPECT_EQ(s.Clock.OpSeconds, 0.0f);
    // The reset has to reach the preference file as well, or the old operating time would come
    // back at the next start. value() yields an empty array for a missing line, so a short file
    // fails the check without an out-of-range access.
    EXPECT_TRUE(LinesOf(ReadAll(PrefFilePath(s.Folders))).value(11) == "0\r\n");
    EXPECT_TRUE(d.Boxes().empty());
}

TEST(NewLog, EmptyLogNeedsNoCopy) {
    ProgramState& s = FreshLogState();
    WriteAll(LogPath(), QByteArray());
    ASSERT_TRUE(StartNewLogFiles(s));
    // Not even the backup folder is made when there is nothing to copy.
    EXPECT_FALSE(QFileInfo::exists(s.Folders.DataDir + "/BACKUP"));
}

TEST(NewLog, FailedCopyKeepsTheLogAndReportsOnce) {
    ProgramState& s = FreshLogState();
    PutFixtureLog();
    // Only the data folder moves, so the copy has nowhere to go while the log itself stays
    // readable in the start folder.
    s.Folders.DataDir = QDir::currentPath() + "/no/such/folder";
    s.Clock.PriorOpSeconds = 60;
    ScopedScriptedDialogs d;
    EXPECT_FALSE(StartNewLogFiles(s));
    EXPECT_EQ(ReadAll(LogPath()), Fixture("windows_log.txt"));
    // The time is kept because the copy has to succeed before anything is erased or reset.
    EXPECT_EQ(s.Clock.PriorOpSeconds, 60.0f);
    ASSERT_EQ(d.Boxes().size(), 1u);
    EXPECT_EQ(d.Boxes()[0].title, kNewLogErrorTitle);
    EXPECT_TRUE(d.Boxes()[0].text.contains(LogPath()));
}
