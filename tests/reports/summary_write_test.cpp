/*
 * Checks RunSummaryWrite without a window: it takes the sheet's choices and the details to
 * remember, asks for a file name, writes the log file, shows its messages and only then stores the
 * details. The tests cover a full run, a cancelled dialog, a log that can't be written and details
 * that can't be saved. They expect settings and a current directory with nothing left over from an
 * earlier run.
 */
#include "reports/summary_write.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/settings.h"
#include "reports/report_test_log.h"
#include "startup/shared_prefs.h"
#include "support/scripted_dialogs.h"

namespace {

class SummaryWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetState();
        ProgramState& s = State();
        s.Folders.StartDir = QDir::currentPath();
        s.Folders.DataDir = QDir::currentPath() + "/data";
        QDir().mkpath(s.Folders.DataDir);
        // Sets the path that the details are later saved to; the last test calls it again with
        // another path to make that save fail.
        LoadSharedPrefs(QDir::currentPath() + "/SharedUserPreferences.xml");
        s.Own.OwnCall = " K1ABC ";
        s.Own.OwnSpc = "CT";
        s.Own.ContestMode = "CW";
        s.Score.SectionMults = 2;
        s.Score.TotalPoints = 27;
        AddMixedContacts(s.Log);
        boxes_.section = "CT";
        // In order: name, two address lines, e-mail, section and club. The outer spaces and the
        // pasted line break are there to be cleaned up on saving.
        details_ = {"  Jane Roe ", "12 Main St", "", "k1abc@example.com", "CT", "Pasted\r\nClub"};
    }
    // A file that can't be opened reads as empty, the same as one with no content.
    static QByteArray Get(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString Data(const char* name) const { return State().Folders.DataDir + "/" + name; }
    CabrilloSummary boxes_;
    RememberedDetails details_;
    ScopedScriptedDialogs dialogs_;
};

}  // namespace

TEST_F(SummaryWriteTest, WritesThenThanksThenRemembers) {
    dialogs_.QueueFile(Data("K1ABC.log"));
    EXPECT_EQ(RunSummaryWrite(boxes_, details_), SummaryWriteOutcome::Written);

    EXPECT_EQ(State().Own.OwnCall, "K1ABC");
    const auto saves = dialogs_.BoxesOf(BoxKind::SaveFile);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].preset, Data("K1ABC.log"));
    EXPECT_TRUE(saves[0].promptOverwrite);

    const QByteArray bytes = Get(Data("K1ABC.log"));
    // CountryMults is not set in this fixture, so the claimed score is 27 x 2 = 54.
    EXPECT_TRUE(bytes.startsWith("START-OF-LOG: 2.0\r\nARRL-SECTION: CT\r\nCONTEST: CQ-160-CW\r\n"
                                 "CALLSIGN: K1ABC\r\nCATEGORY: SINGLE-OP 160M LOW\r\nCLAIMED-SCORE: 54\r\n"));
    EXPECT_TRUE(bytes.endsWith("JA1XX         559 DX\r\nEND-OF-LOG:\r\n"));

    EXPECT_EQ(dialogs_.MsgTexts(),
              QStringList({CabrilloWrittenText(Data("K1ABC.log")), kThanksText}));
    const auto msgs = dialogs_.BoxesOf(BoxKind::Msg);
    EXPECT_EQ(msgs[0].title, "File Written Successfully.");
    EXPECT_EQ(msgs[1].title, "  Thanks!");
    EXPECT_EQ(dialogs_.Beeps(), 2);

    EXPECT_EQ(GetSetting("UserAddressName"), "Jane Roe");
    // The pasted line break becomes a single space, which keeps the element on one line.
    EXPECT_EQ(GetSetting("UserClubName"), "Pasted Club");
    EXPECT_EQ(LoadRememberedDetails().email, "k1abc@example.com");
    const QByteArray prefs = Get(State().SharedPrefs.SharedPrefsPath);
    EXPECT_TRUE(prefs.contains("\r\n<OWN_ADDRESS_NAME>Jane Roe</OWN_ADDRESS_NAME>\r\n"));
    EXPECT_TRUE(prefs.contains("\r\n<OWN_ADDRESS_LINE1>12 Main St</OWN_ADDRESS_LINE1>\r\n"));
    EXPECT_TRUE(prefs.contains("\r\n<OWN_CLUB_NAME>Pasted Club</OWN_CLUB_NAME>\r\n"));
}

TEST_F(SummaryWriteTest, CancelDoesNothing) {
    dialogs_.QueueFileCancel();
    EXPECT_EQ(RunSummaryWrite(boxes_, details_), SummaryWriteOutcome::Cancelled);
    EXPECT_TRUE(dialogs_.BoxesOf(BoxKind::Msg).empty());
    EXPECT_EQ(GetSetting("UserAddressName", "unset"), "unset");
    EXPECT_FALSE(QFile::exists(State().SharedPrefs.SharedPrefsPath));
}

TEST_F(SummaryWriteTest, FailedWriteRemembersNothing) {
    QDir().mkpath(Data("K1ABC.log") + "/inside");
    dialogs_.QueueFile(Data("K1ABC.log"));
    EXPECT_EQ(RunSummaryWrite(boxes_, details_), SummaryWriteOutcome::Failed);
    const auto msgs = dialogs_.BoxesOf(BoxKind::Msg);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].title, "Unable to write file.");
    EXPECT_EQ(dialogs_.Beeps(), 1);
    EXPECT_EQ(GetSetting("UserAddressName", "unset"), "unset");
    EXPECT_TRUE(QDir(Data("K1ABC.log") + "/inside").exists());
}

TEST_F(SummaryWriteTest, FailedSaveOfTheDetailsNamesWhatFailed) {
    // The path runs through K1ABC.log, which is a plain file once the log is written, so no folder
    // can be made below it and the preferences save fails.
    LoadSharedPrefs(Data("K1ABC.log") + "/no/such/folder/SharedUserPreferences.xml");
    dialogs_.QueueFile(Data("K1ABC.log"));
    // The outcome stays Written, because the log file itself was written; the failure only adds a
    // third message after the thanks.
    EXPECT_EQ(RunSummaryWrite(boxes_, details_), SummaryWriteOutcome::Written);
    const auto msgs = dialogs_.BoxesOf(BoxKind::Msg);
    ASSERT_EQ(msgs.size(), 3u);
    EXPECT_EQ(msgs[2].title, "Unable to write file.");
    EXPECT_TRUE(msgs[2].text.startsWith("The file was written, but the shared preferences could not be saved"))
        << msgs[2].text.toStdString();
    EXPECT_EQ(dialogs_.Beeps(), 3);
    EXPECT_FALSE(Get(Data("K1ABC.log")).isEmpty());
}
