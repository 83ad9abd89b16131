// The main window's automatic backup, archive and restore.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTreeWidget>

#include "log/form1_test_support.h"
#include "log/save_report.h"
#include "reports/backup.h"

namespace {

// Adds a view of the backup folder to the shared main window fixture.
class Form1BackupTest : public Form1Fixture {
protected:
    // File names only, sorted by name; the list is also empty when the folder does not exist.
    QStringList Copies() const { return QDir(BackupDir()).entryList(QDir::Files, QDir::Name); }
};

// A second log that is easy to tell from the fixture file: two contacts, one of them outside the
// USA, with W1AW the newer.
const QByteArray kOther = ContactLine("OH2BH", "15", "Finland", "2013/01/26", "23:00:00", 10) +
                          ContactLine("W1AW", "CT", "USA", "2013/01/26", "23:05:00", 2);

}  // namespace

TEST_F(Form1BackupTest, BackupIsSilentAndFollowsTheCountRule) {
    WriteAll(LogPath(), Fixture("windows_log.txt"));
    class Form1& f = LoadWindow();
    f.Backup();
    EXPECT_TRUE(Copies().isEmpty());  // the count the load found

    // Two contacts are added to the 12 of the fixture file, and the log is loaded again so that
    // the window knows the new count.
    WriteAll(LogPath(), Fixture("windows_log.txt") + kOther);
    f.mnuopen2();
    // Removing the folder means that a copy found afterwards can only come from the next call,
    // which also has to create the folder again.
    QDir(BackupDir()).removeRecursively();
    f.Backup();
    // Local 20:20 on 26 January.
    EXPECT_EQ(Copies(), QStringList{"201301262020.log"});
    EXPECT_EQ(ReadAll(BackupDir() + "/201301262020.log"), Fixture("windows_log.txt") + kOther);
    EXPECT_TRUE(dialogs_.Boxes().empty());
}

TEST_F(Form1BackupTest, ArchiveCopiesTheLogToTheChosenFile) {
    WriteAll(LogPath(), Fixture("windows_log.txt"));
    class Form1& f = LoadWindow();
    const QString target = State().Folders.DataDir + "/mine.log";
    // The target already holds other text, so the last check on it shows that the archive replaces
    // a file instead of adding to it.
    WriteAll(target, "old");
    dialogs_.QueueFile(target);
    f.mnuArchive->trigger();

    // Boxes records message boxes and file dialogs together in the order shown: the information
    // first, then the save dialog. MsgTexts leaves the file dialogs out.
    ASSERT_EQ(dialogs_.Boxes().size(), 2u);
    EXPECT_EQ(dialogs_.Boxes()[0].title, "Archive Information");
    EXPECT_EQ(dialogs_.Boxes()[0].text, QString::fromLatin1(kArchiveInfoText));
    const BoxRecord& save = dialogs_.Boxes()[1];
    EXPECT_EQ(save.kind, BoxKind::SaveFile);
    EXPECT_EQ(save.initialFolder, BackupDir());
    // The suggested name joins the own call and the date, here K1ABC and 2013-01-26.
    EXPECT_EQ(save.preset, BackupDir() + "/K1ABC2013-01-26.log");  // the local date
    EXPECT_TRUE(save.promptOverwrite);
    EXPECT_EQ(ReadAll(target), Fixture("windows_log.txt"));

    // Cancel: no message.
    dialogs_.Clear();
    dialogs_.QueueFileCancel();
    f.mnuArchive_Click();
    EXPECT_EQ(dialogs_.MsgTexts(), QStringList{QString::fromLatin1(kArchiveInfoText)});

    // A copy that fails shows one box.
    dialogs_.Clear();
    // The folder does not exist, so the copy cannot be written.
    dialogs_.QueueFile(State().Folders.DataDir + "/no/such/folder/x.log");
    f.mnuArchive_Click();
    // The information text comes first, so two messages mean exactly one for the failure.
    ASSERT_EQ(dialogs_.MsgTexts().size(), 2);
    EXPECT_EQ(dialogs_.Boxes().back().title, "Error Archiving Log");
}

TEST_F(Form1BackupTest, RestoreAsksWhenTheLogHasContactsAndReloads) {
    WriteAll(LogPath(), Fixture("windows_log.txt"));
    class Form1& f = LoadWindow();
    const QString chosen = State().Folders.DataDir + "/other.log";
    WriteAll(chosen, kOther);

    // No: nothing changes and no file is asked for.
    dialogs_.QueueMsgResult(MsgResult::OK);
    // Queued answers are taken in the order the boxes appear: OK goes to the information, No to
    // the question. Without the OK in front, the No would answer the wrong box.
    dialogs_.QueueMsgResult(MsgResult::No);
    f.mnuRestore->trigger();
    ASSERT_EQ(dialogs_.Boxes().size(), 2u);
    EXPECT_EQ(dialogs_.Boxes()[0].title, "Opening Archived Data Information");
    EXPECT_EQ(dialogs_.Boxes()[1].title, "Are your sure?");
    EXPECT_EQ(dialogs_.Boxes()[1].text, QString::fromLatin1(kRestoreQuestionText));
    EXPECT_EQ(dialogs_.Boxes()[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ReadAll(LogPath()), Fixture("windows_log.txt"));

    // Yes: the current log is kept in BACKUP, the chosen one replaces it and is shown.
    dialogs_.Clear();
    dialogs_.QueueMsgResult(MsgResult::OK);
    dialogs_.QueueMsgResult(MsgResult::Yes);
    dialogs_.QueueFile(chosen);
    f.mnuRestore_Click();
    const auto opens = dialogs_.BoxesOf(BoxKind::OpenFile);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].initialFolder, BackupDir());
    EXPECT_EQ(opens[0].preset, "");
    EXPECT_EQ(ReadAll(LogPath()), kOther);
    // Exactly one copy, and it holds the log as it was before the restore, so the step can be
    // undone from BACKUP.
    ASSERT_EQ(Copies().size(), 1);
    EXPECT_EQ(ReadAll(BackupDir() + "/" + Copies()[0]), Fixture("windows_log.txt"));
    EXPECT_EQ(f.lblTotCon->text(), "2");
    // The newest contact is on top, so the second line of the file is the first row.
    EXPECT_EQ(f.ListView1->topLevelItem(0)->text(1), "W1AW");
    // OH2BH is the only contact outside the USA.
    EXPECT_EQ(f.lblStation[5]->text(), "DX  1");
    EXPECT_EQ(dialogs_.MsgTexts().size(), 2);  // no message after a restore
}

TEST_F(Form1BackupTest, RestoreRefusesAFileThatWouldNotLoad) {
    WriteAll(LogPath(), Fixture("windows_log.txt"));
    class Form1& f = LoadWindow();
    const QString damaged = State().Folders.DataDir + "/damaged.log";
    // The quote inside the first field ends it too early, so the line cannot be read as a contact.
    WriteAll(damaged, "\"K1\"X\",\"599\"\r\n");
    dialogs_.QueueMsgResult(MsgResult::OK);
    dialogs_.QueueMsgResult(MsgResult::Yes);
    dialogs_.QueueFile(damaged);
    f.mnuRestore_Click();
    EXPECT_EQ(dialogs_.Boxes().back().title, "Error Restoring Log");
    EXPECT_TRUE(dialogs_.Boxes().back().text.contains(damaged));
    // The chosen file is checked before anything is replaced: the log keeps its bytes, the window
    // its 12 contacts, and no backup copy is made.
    EXPECT_EQ(ReadAll(LogPath()), Fixture("windows_log.txt"));
    EXPECT_EQ(f.lblTotCon->text(), "12");
    EXPECT_TRUE(Copies().isEmpty());
}

TEST_F(Form1BackupTest, RestoreIntoAnEmptyLogAsksNothingAndCancelChangesNothing) {
    class Form1& f = LoadWindow();
    const QString chosen = State().Folders.DataDir + "/other.log";
    WriteAll(chosen, kOther);
    // No message answer is queued, because an empty log has nothing to lose and the question is
    // skipped.
    dialogs_.QueueFileCancel();
    f.mnuRestore_Click();
    EXPECT_EQ(dialogs_.MsgTexts(), QStringList{QString::fromLatin1(kRestoreInfoText)});
    // Cancelling must not leave an empty log file behind where there was none.
    EXPECT_FALSE(QFileInfo::exists(LogPath()));

    dialogs_.Clear();
    dialogs_.QueueFile(chosen);
    f.mnuRestore_Click();
    // Only the information text again; a successful restore into an empty log adds no message.
    EXPECT_EQ(dialogs_.MsgTexts().size(), 1);
    EXPECT_EQ(ReadAll(LogPath()), kOther);
    EXPECT_TRUE(Copies().isEmpty());  // there was no log to keep
    EXPECT_EQ(f.lblTotCon->text(), "2");
}
