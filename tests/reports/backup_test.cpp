/*
 * Checks the three ways a log file is copied: the automatic backup, the archive to a chosen place
 * and the restore from an older file. Each test starts from FreshLogState(), writes a log file by
 * hand, sets the contact count where a backup depends on it, and then compares files byte for
 * byte. The scripted dialogs record message boxes, which separates the silent backup from archive
 * and restore, where a failure must be shown. A fake clock fixes the file names where a test
 * depends on them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "log/log_file.h"
#include "log/log_test_support.h"
#include "log/save_report.h"
#include "reports/backup.h"
#include "support/fake_clock.h"
#include "support/scripted_dialogs.h"

namespace {

// These helpers read State() on each call, so they follow a folder changed during a test. Copies()
// sorts by name to give lists a fixed order.
QString LogPath() { return LogFilePath(State().Folders); }
QString BackupDir() { return State().Folders.DataDir + "/BACKUP"; }
QStringList Copies() { return QDir(BackupDir()).entryList(QDir::Files, QDir::Name); }

const QByteArray kOneContact = "\"K1ABC\",\"599\",\"MA\",\"599\",\"USA\",\"2013/01/26\",\"22:15:03\",2\r\n";

}  // namespace

// The seconds are cut, not rounded: 07:04:59 gives 0704. The archive name joins the call and the
// date with nothing between them.
TEST(BackupNames, AreMadeOfTheLocalDateAndTime) {
    EXPECT_EQ(BackupFileName(QDateTime(QDate(2005, 12, 3), QTime(7, 4, 59), Qt::UTC)), "200512030704.log");
    EXPECT_EQ(ArchiveFileName("N0CALL", QDate(2005, 12, 3)), "N0CALL2005-12-03.log");
    EXPECT_EQ(ArchiveFileName("YourCall", QDate(2005, 12, 3)), "YourCall2005-12-03.log");
}

// An empty log is not backed up, even if 12 contacts were loaded. Otherwise any difference counts,
// fewer contacts as well as more.
TEST(Backup, RunsOnlyWhenTheCountDiffersFromTheFirstLoad) {
    struct Case {
        int count;
        float loaded;
        bool due;
    };
    const Case cases[] = {{0, 0, false}, {0, 12, false}, {12, 12, false}, {13, 12, true},
                          {11, 12, true}, {5, 0, true}};
    for (const Case& c : cases) {
        ContactLog log;
        log.ContactCount = c.count;
        log.LoadedContactCount = c.loaded;
        EXPECT_EQ(BackupDue(log), c.due) << c.count << " " << c.loaded;
    }
}

TEST(Backup, CreatesTheFolderAndReplacesACopyOfTheSameMinute) {
    ProgramState& s = FreshLogState();
    ScopedFakeClock clock;
    clock.SetLocal(QDate(2013, 1, 26), QTime(17, 15, 3), -5 * 3600);
    ScopedScriptedDialogs d;
    WriteAll(LogPath(), kOneContact);
    // The log is written straight to disk and not loaded, so the count has to be set by hand or no
    // backup would be due.
    s.Log.ContactCount = 1;
    ASSERT_TRUE(Backup(s));
    EXPECT_EQ(Copies(), QStringList{"201301261715.log"});

    WriteAll(LogPath(), kOneContact + kOneContact);
    s.Log.ContactCount = 2;
    // Moves the clock 40 seconds, from 17:15:03 to 17:15:43. The name has no seconds, so the
    // second backup gets the same name and must replace the first.
    clock.Advance(40'000);
    ASSERT_TRUE(Backup(s));
    EXPECT_EQ(Copies(), QStringList{"201301261715.log"});
    EXPECT_EQ(ReadAll(BackupDir() + "/201301261715.log"), kOneContact + kOneContact);

    s.Log.LoadedContactCount = 2;
    EXPECT_FALSE(Backup(s));  // count as loaded: no copy
    EXPECT_TRUE(d.Boxes().empty());
}

// This needs a file system that tells upper and lower case apart. There, "Backup" and "BACKUP"
// would be two folders, and the last check shows that no second one was made.
TEST(Backup, UsesAnExistingFolderSpelledInAnotherCase) {
    ProgramState& s = FreshLogState();
    QDir().mkpath(s.Folders.DataDir + "/Backup");
    WriteAll(LogPath(), kOneContact);
    s.Log.ContactCount = 1;
    ASSERT_TRUE(Backup(s));
    EXPECT_EQ(QDir(s.Folders.DataDir + "/Backup").entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(BackupDir()));
}

// A backup is due in both calls, so false here means a failed copy, once for a missing log and
// once for a missing folder. Neither may open a box.
TEST(Backup, FailsSilently) {
    ProgramState& s = FreshLogState();
    ScopedScriptedDialogs d;
    s.Log.ContactCount = 1;
    EXPECT_FALSE(Backup(s));  // no log.txt
    s.Folders.DataDir = "/no/such/folder";
    WriteAll(LogPath(), kOneContact);
    EXPECT_FALSE(Backup(s));
    EXPECT_TRUE(d.Boxes().empty());
}

// The old target has different content, so equality with the log shows that it was replaced whole
// and not added to.
TEST(Archive, CopiesOverAnExistingTarget) {
    ProgramState& s = FreshLogState();
    ScopedScriptedDialogs d;
    WriteAll(LogPath(), Fixture("windows_log.txt"));
    const QString target = QDir::currentPath() + "/N0CALL2013-01-26.log";
    WriteAll(target, "older archive, longer than nothing\r\n");
    ASSERT_TRUE(ArchiveLogTo(s, target));
    EXPECT_EQ(ReadAll(target), Fixture("windows_log.txt"));
    EXPECT_TRUE(d.Boxes().empty());
}

TEST(Archive, FailureIsOneBoxNamingTheFile) {
    ProgramState& s = FreshLogState();
    ScopedScriptedDialogs d;
    WriteAll(LogPath(), kOneContact);
    const QString target = "/no/such/folder/x.log";
    EXPECT_FALSE(ArchiveLogTo(s, target));
    ASSERT_EQ(d.Boxes().size(), 1u);
    EXPECT_EQ(d.Boxes()[0].title, "Error Archiving Log");
    EXPECT_TRUE(d.Boxes()[0].text.contains(target));
}

// The archive request carries the full path of the suggested file, while restore suggests none,
// since the user has to pick an existing one.
TEST(ArchiveDialogs, StartInBackupWithTheLogFilter) {
    ProgramState& s = FreshLogState();
    const FileDialogRequest a = ArchiveDialogRequest(s.Folders, "N0CALL", QDate(2005, 12, 3));
    EXPECT_EQ(a.initialFolder, BackupDir());
    EXPECT_EQ(a.fileName, BackupDir() + "/N0CALL2005-12-03.log");
    EXPECT_EQ(a.filter, "Log Files (*.log)");
    EXPECT_TRUE(a.promptOverwrite);
    const FileDialogRequest r = RestoreDialogRequest(s.Folders);
    EXPECT_EQ(r.initialFolder, BackupDir());
    EXPECT_EQ(r.fileName, "");
    EXPECT_EQ(r.filter, "Log Files (*.log)");
}

// The log being replaced is first saved under a name that includes seconds, 20130126171503.log,
// which keeps it distinct from an automatic backup's name.
TEST(Restore, KeepsACopyOfTheCurrentLogThenReplacesIt) {
    ProgramState& s = FreshLogState();
    ScopedFakeClock clock;
    clock.SetLocal(QDate(2013, 1, 26), QTime(17, 15, 3), 0);
    ScopedScriptedDialogs d;
    WriteAll(LogPath(), kOneContact);
    const QString chosen = QDir::currentPath() + "/old.log";
    WriteAll(chosen, Fixture("windows_log.txt"));
    ASSERT_TRUE(RestoreLogFrom(s, chosen));
    EXPECT_EQ(ReadAll(LogPath()), Fixture("windows_log.txt"));
    ASSERT_EQ(Copies(), QStringList{"20130126171503.log"});
    EXPECT_EQ(ReadAll(BackupDir() + "/20130126171503.log"), kOneContact);

    // A second restore in the same second keeps the first copy.
    WriteAll(chosen, kOneContact);
    ASSERT_TRUE(RestoreLogFrom(s, chosen));
    // The "-2" name comes first because "-" sorts before ".". It holds the fixture, which was the
    // current log when the second restore began.
    EXPECT_EQ(Copies(), (QStringList{"20130126171503-2.log", "20130126171503.log"}));
    EXPECT_EQ(ReadAll(BackupDir() + "/20130126171503-2.log"), Fixture("windows_log.txt"));
    // Nor does an automatic backup of the same minute replace them.
    s.Log.ContactCount = 1;
    // The automatic backup is named 201301261715.log, without seconds, so it becomes a third file.
    ASSERT_TRUE(Backup(s));
    EXPECT_EQ(Copies().size(), 3);
    EXPECT_TRUE(d.Boxes().empty());
}

// The chosen file has a stray quote inside its first field. The empty backup folder shows that the
// file is checked before the safety copy is made, so a refusal changes nothing on disk.
TEST(Restore, RefusesAFileThatWouldNotLoad) {
    ProgramState& s = FreshLogState();
    ScopedScriptedDialogs d;
    WriteAll(LogPath(), kOneContact);
    const QString chosen = QDir::currentPath() + "/damaged.log";
    WriteAll(chosen, "\"K1\"ABC\",\"599\"\r\n");
    EXPECT_FALSE(RestoreLogFrom(s, chosen));
    EXPECT_FALSE(RestoreLogFrom(s, QDir::currentPath() + "/missing.log"));
    EXPECT_EQ(ReadAll(LogPath()), kOneContact);
    EXPECT_TRUE(Copies().isEmpty());
    ASSERT_EQ(d.Boxes().size(), 2u);
    EXPECT_EQ(d.Boxes()[0].title, "Error Restoring Log");
    EXPECT_TRUE(d.Boxes()[0].text.contains(chosen));
}

// With no log to lose there is nothing to save first, and that must not count as a failure.
TEST(Restore, WithoutACurrentLogJustCopies) {
    ProgramState& s = FreshLogState();
    const QString chosen = QDir::currentPath() + "/old.log";
    WriteAll(chosen, kOneContact);
    ASSERT_TRUE(RestoreLogFrom(s, chosen));
    EXPECT_EQ(ReadAll(LogPath()), kOneContact);
    EXPECT_TRUE(Copies().isEmpty());
}

// The safety copy comes before the replacement, and its failure must stop the restore. Otherwise
// the only copy of the current log could be lost.
TEST(Restore, CopyFailureLeavesTheLogAsItWas) {
    ProgramState& s = FreshLogState();
    ScopedScriptedDialogs d;
    WriteAll(LogPath(), kOneContact);
    s.Folders.DataDir = "/no/such/folder";  // the safety copy cannot be made
    const QString chosen = QDir::currentPath() + "/old.log";
    WriteAll(chosen, Fixture("windows_log.txt"));
    EXPECT_FALSE(RestoreLogFrom(s, chosen));
    EXPECT_EQ(ReadAll(LogPath()), kOneContact);
    ASSERT_EQ(d.Boxes().size(), 1u);
    EXPECT_EQ(d.Boxes()[0].title, "Error Restoring Log");
}
