// The main window's log load, delete, edit and new log, driven through the
// real load and the window's own controls.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "log/edit_contact_window.h"
#include "log/form1_test_support.h"
#include "platform/record.h"
#include "platform/widgets/vb_textbox.h"
#include "support/exit_catcher.h"

namespace {

QStringList ListItems(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

// Rows are looked up by the record number in column 0, because the grid puts the newest record on
// top: with 12 records, record 5 sits in row 7. Returns nullptr when no row shows the number.
QTreeWidgetItem* RowOf(QTreeWidget* list, int record) {
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (list->topLevelItem(r)->text(0) == QString::number(record)) return list->topLevelItem(r);
    return nullptr;
}

// visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the tree
// itself. A missing row fails the test, but the ASSERT leaves just this helper; the calling test
// runs on.
void ClickRow(QTreeWidget* list, int record, Qt::MouseButton button = Qt::LeftButton) {
    QTreeWidgetItem* row = RowOf(list, record);
    ASSERT_NE(row, nullptr) << record;
    QTest::mouseClick(list->viewport(), button, {}, list->visualItemRect(row).center());
}

// The fixture's lines without line `k` (1-based).
QByteArray FixtureWithout(int k) {
    QList<QByteArray> lines = LinesOf(Fixture("windows_log.txt"));
    lines.removeAt(k - 1);
    // The lines keep their own CR LF, so they are joined with nothing between them.
    return lines.join();
}

class Form1LogFileTest : public Form1Fixture {};

}  // namespace

TEST_F(Form1LogFileTest, WindowsLogLoadsWithTotalsGridCountriesAndRecentContacts) {
    // The log has to be in place before LoadWindow, which reads it during start-up.
    WriteAll(LogPath(), Fixture("windows_log.txt"));
    class Form1& f = LoadWindow();

    EXPECT_EQ(f.lblTotCon->text(), "12");
    EXPECT_EQ(f.lblTotSec->text(), "68");
    EXPECT_EQ(f.lblsectogo->text(), "7");     // MA, ON, BC, TX + Japan, Réunion Island, England
    EXPECT_EQ(f.lblTotScore->text(), "476");  // 7 x 68
    EXPECT_EQ(f.Label15->text(), "Sections Worked: 4");
    // The last three contacts are 8, 10 and 15 minutes old; the one before is hours old.
    EXPECT_EQ(f.lblAQSO20->text(), "9");
    // The three recent contacts give 3 here and 9 (3 x 3) in the label above, as a 60-minute and a
    // 20-minute count scaled to one hour would.
    EXPECT_EQ(f.lblAQSO60->text(), "3");

    for (int i = 1; i <= 63; ++i) {
        const QString sec = State().Sect.Sections[i];
        const bool worked = sec == "MA" || sec == "ON" || sec == "BC" || sec == "TX";
        const DesignControl& label = f.Control(DesignForm::ItemName("Label10", i));
        EXPECT_EQ(label.ForeColor(), worked ? kTestWorked : kTestNeeded) << sec.toStdString();
        // ForeColor is the value the control keeps; the palette is what Qt paints with. Both are
        // checked, so a colour change that does not reach the widget fails here.
        EXPECT_EQ(f.Label10[i]->palette().color(QPalette::WindowText),
                  worked ? QColor(255, 0, 0) : QColor(0, 0, 255)) << sec.toStdString();
    }

    EXPECT_EQ(ListItems(f.List1), QStringList({"Japan", QString::fromUtf8("Réunion Island"), "England"}));
    EXPECT_EQ(f.lblStation[5]->text(), "DX  3");

    ASSERT_EQ(f.ListView1->topLevelItemCount(), 12);
    QStringList top;
    for (int c = 0; c < 9; ++c) top << f.ListView1->topLevelItem(0)->text(c);
    // Row r holds record 12 - r, so the newest contact comes first and K1ABC, record 1, is in row
    // 11. The date is shown without its year and the time without seconds.
    EXPECT_EQ(top, QStringList({"12", "DL1AA", "599", "14", "599", "01/27", "01:12", "", "10"}));
    EXPECT_EQ(f.ListView1->topLevelItem(2)->text(6), "01:05");  // typed after the contest
    EXPECT_EQ(f.ListView1->topLevelItem(11)->text(1), "K1ABC");
    EXPECT_FALSE(f.cmdEdit->isVisible());
    EXPECT_FALSE(f.cmdDelete->isVisible());
    ASSERT_EQ(loadBoxes_.size(), 1u);  // only the start-up question
    EXPECT_EQ(loadBoxes_[0].title, "Open existing log?");

    // Loading again rebuilds from zero.
    f.mnuopen2();
    EXPECT_EQ(f.lblTotCon->text(), "12");
    EXPECT_EQ(f.lblsectogo->text(), "7");
    EXPECT_EQ(f.List1->count(), 3);
}

TEST_F(Form1LogFileTest, MissingLogLoadsAsAnEmptyLog) {
    class Form1& f = LoadWindow();
    // Loading must not create the file: a missing log stays missing and still counts as loaded,
    // with its totals at 0.
    EXPECT_FALSE(QFileInfo::exists(LogPath()));
    EXPECT_EQ(f.lblTotCon->text(), "0");
    EXPECT_EQ(f.lblTotSec->text(), "0");
    EXPECT_EQ(f.lblsectogo->text(), "0");
    EXPECT_EQ(f.lblTotScore->text(), "0");
    EXPECT_EQ(f.Label15->text(), "Sections Worked: 0");
    EXPECT_EQ(f.lblAQSO20->text(), "0");
    EXPECT_EQ(f.lblAQSO60->text(), "0");
    EXPECT_EQ(f.lblStation[5]->text(), "DX  0");
    EXPECT_EQ(f.List1->count(), 0);
    EXPECT_EQ(f.ListView1->topLevelItemCount(), 0);
    for (int i = 1; i <= 63; ++i)
        EXPECT_EQ(f.Control(DesignForm::ItemName("Label10", i)).ForeColor(), kTestNeeded);
    EXPECT_TRUE(State().Log.LogLoaded);
}

// Mended for the overlong line: a record line of any length was loaded whole,
// and the window then hung re-laying it out at every repaint.
TEST_F(Form1LogFileTest, UnreadableLogShowsFileErrorEndsTheProgramAndKeepsTheFile) {
    const QByteArray record = ContactLine("K1ABC", "MA", "USA", "2013/01/26", "22:15:03", 2);
    // The call grows from 5 characters to kMaxRecordLineBytes + 8 - record.size(), so the whole
    // line becomes kMaxRecordLineBytes + 3 bytes. CR LF take 2 of them, which leaves one byte over
    // the limit.
    const QByteArray overlong =  // one byte more than a line may hold
        ContactLine("K1" + QString(kMaxRecordLineBytes + 6 - record.size(), 'X'), "MA", "USA",
                    "2013/01/26", "22:15:03", 2);
    ASSERT_EQ(overlong.size(), kMaxRecordLineBytes + 3);  // with its CR LF
    const struct {
        const char* what;
        QByteArray damage;
    } cases[] = {
        {"stray quote", "\"K1\"X\",\"599\"\r\n"},
        {"overlong line", overlong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray damaged = Fixture("windows_log.txt") + c.damage;
        WriteAll(LogPath(), damaged);
        // Set up before the load, whose exit would otherwise end the test process. Being local to
        // the loop, it counts this case's exits from zero.
        ExitCatcher exits;
        LoadWindow();
        ASSERT_EQ(loadBoxes_.size(), 2u);  // the start-up question, then the error
        EXPECT_EQ(loadBoxes_[1].title, "File Error");
        EXPECT_EQ(loadBoxes_[1].text, QString::fromLatin1(kFileErrorText));
        EXPECT_EQ(loadBoxes_[1].buttons, MsgButtons::OK);
        EXPECT_EQ(exits.Calls(), 1);
        EXPECT_EQ(ReadAll(LogPath()), damaged);
        // The window is taken down so that the next case goes through a full start-up load again.
        delete Form1IfLoaded();
    }
}

TEST_F(Form1LogFileTest, DeleteAsksThenRewritesTheFileWithoutTheRecord) {
    WriteAll(LogPath(), Fixture("windows_log.txt"));
    class Form1& f = LoadWindow();

    ClickRow(f.ListView1, 5);
    ASSERT_TRUE(f.cmdDelete->isVisible());
    ASSERT_TRUE(f.cmdEdit->isVisible());
    // The answer is queued first, because the box is asked and answered inside the click.
    dialogs_.QueueMsgResult(MsgResult::No);
    QTest::mouseClick(f.cmdDelete, Qt::LeftButton);
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    EXPECT_EQ(dialogs_.Boxes()[0].title, "Are you sure?");
    EXPECT_EQ(dialogs_.Boxes()[0].text, "Are you sure?");
    EXPECT_EQ(dialogs_.Boxes()[0].buttons, MsgButtons::YesNo);
    // Answering No hides the buttons too, so the row has to be clicked again before the second
    // try.
    EXPECT_FALSE(f.cmdDelete->isVisible());
    EXPECT_FALSE(f.cmdEdit->isVisible());
    EXPECT_EQ(ReadAll(LogPath()), Fixture("windows_log.txt"));

    // JH2XYZ (record 5) repeats Japan: the multipliers stay, the points drop by 10.
    ClickRow(f.ListView1, 5);
    dialogs_.QueueMsgResult(MsgResult::Yes);
    QTest::mouseClick(f.cmdDelete, Qt::LeftButton);
    EXPECT_EQ(ReadAll(LogPath()), FixtureWithout(5));
    EXPECT_EQ(f.lblTotCon->text(), "11");
    // 68 - 10 = 58 points, and with the 7 multipliers unchanged the score is 7 x 58 = 406.
    EXPECT_EQ(f.lblTotSec->text(), "58");
    EXPECT_EQ(f.lblTotScore->text(), "406");
    EXPECT_EQ(f.ListView1->topLevelItemCount(), 11);
    // Records are renumbered after a delete: FR5AB was record 6 and is now 5, so the next click on
    // record 5 picks a different contact.
    EXPECT_EQ(RowOf(f.ListView1, 5)->text(1), "FR5AB");
    EXPECT_FALSE(f.cmdDelete->isVisible());

    // The only Réunion Island contact goes: one multiplier less.
    ClickRow(f.ListView1, 5);
    dialogs_.QueueMsgResult(MsgResult::Yes);
    f.cmdDelete_Click();
    EXPECT_EQ(ListItems(f.List1), QStringList({"Japan", "England"}));
    EXPECT_EQ(f.lblStation[5]->text(), "DX  2");
}

TEST_F(Form1LogFileTest, EditAndDeleteWithNoRowSelectedOnlyBeep) {
    WriteAll(LogPath(), Fixture("windows_log.txt"));
    class Form1& f = LoadWindow();
    ASSERT_TRUE(f.ListView1->selectedItems().isEmpty());
    // The handlers are called directly, because their buttons are hidden while no row is selected
    // and a mouse click could not reach them.
    f.cmdEdit_Click();
    f.cmdDelete_Click();
    EXPECT_EQ(dialogs_.Beeps(), 2);
    EXPECT_TRUE(dialogs_.Boxes().empty());
    EXPECT_EQ(frmEditConIfLoaded(), nullptr);
    EXPECT_EQ(ReadAll(LogPath()), Fixture("windows_log.txt"));
}

TEST_F(Form1LogFileTest, RightClickEditsTheRowAndRewritesOnlyThatRecord) {
    WriteAll(LogPath(), Fixture("windows_log.txt"));
    class Form1& f = LoadWindow();
    // The right click does not return until the edit window it opens has closed, so the test
    // cannot act after the click. This timer fires while the click is still being handled, polls
    // every 5 ms until the window is visible, then changes the call and closes it.
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, [&done] {
        class frmEditCon* w = frmEditConIfLoaded();
        if (!w || !w->isVisible()) return;
        done.stop();
        EXPECT_EQ(w->txtEditCall->Text(), "JA1ABC");
        w->txtEditCall->SetText("JA1XYZ");
        w->cmdDone_Click();
    });
    done.start(5);
    ClickRow(f.ListView1, 4, Qt::RightButton);
    // The timer stops itself once it finds the window, so this proves that the edit was made
    // before ClickRow returned.
    EXPECT_FALSE(done.isActive());

    QList<QByteArray> lines = LinesOf(Fixture("windows_log.txt"));
    // Record 4 is index 3. The replacement needs its own CR LF, because the lines are joined
    // without a separator.
    lines[3] = "\"JA1XYZ\",\"599\",\"25\",\"599\",\"Japan\",\"2013/01/26\",\"22:20:45\",10\r\n";
    EXPECT_EQ(ReadAll(LogPath()), lines.join());
    EXPECT_EQ(RowOf(f.ListView1, 4)->text(1), "JA1XYZ");
    EXPECT_EQ(frmEditConIfLoaded(), nullptr);
    EXPECT_FALSE(f.cmdEdit->isVisible());
    EXPECT_FALSE(f.cmdDelete->isVisible());
}

TEST_F(Form1LogFileTest, NewLogNeedsTheTypedYesAndBacksUpTheOldLogFirst) {
    WriteAll(LogPath(), Fixture("windows_log.txt"));
    class Form1& f = LoadWindow();
    // 600 s is 00:10:00. State and label start above zero so that a refused answer can be seen to
    // leave the time alone and the accepted one to clear it.
    State().Clock.PriorOpSeconds = 600;
    f.lblttrack->setText("00:10:00");

    // A trailing blank, a short form and an empty answer are refused, while "yes" in small letters
    // is accepted further down: the comparison ignores case but does not trim.
    for (const QString& typed : {QString("YES "), QString("y"), QString()}) {
        dialogs_.Clear();
        dialogs_.QueueInput(typed);
        f.mnuNew->trigger();
        ASSERT_EQ(dialogs_.BoxesOf(BoxKind::Input).size(), 1u);
        EXPECT_EQ(dialogs_.Boxes()[0].title, "WARNING - Your existing log file will be ERASED!");
        EXPECT_EQ(dialogs_.Boxes()[0].text,
                  "Are you sure that you want to start a new log file?  This function will ERASE the "
                  "existing log file!\r\n\r\nTo verify that you want to start a new log file, please "
                  "type: YES");
        EXPECT_EQ(dialogs_.Boxes()[0].preset, "");
        EXPECT_EQ(ReadAll(LogPath()), Fixture("windows_log.txt")) << typed.toStdString();
        EXPECT_EQ(f.lblTotCon->text(), "12");
        EXPECT_EQ(f.lblttrack->text(), "00:10:00");
    }
    EXPECT_FALSE(QFileInfo::exists(BackupDir()));

    dialogs_.Clear();
    dialogs_.QueueInput("yes");
    f.mnuNew->trigger();
    EXPECT_EQ(ReadAll(LogPath()), QByteArray());
    const QStringList copies = QDir(BackupDir()).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    // The single copy holds the full old log, so it was taken before the erase.
    EXPECT_EQ(ReadAll(BackupDir() + "/" + copies[0]), Fixture("windows_log.txt"));
    EXPECT_EQ(f.lblTotCon->text(), "0");
    EXPECT_EQ(f.lblStation[5]->text(), "DX  0");
    EXPECT_EQ(f.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(f.lblttrack->text(), "00:00:00");
    EXPECT_EQ(State().Clock.PriorOpSeconds, 0.0f);
    // The preferences are read back from disk into a fresh state, so this looks at what was saved
    // and not at the value in memory.
    ProgramState saved;
    ReadContestPrefs(ReadAll(PrefFilePath(State().Folders)), saved);
    EXPECT_EQ(saved.Clock.PriorOpSeconds, 0.0f);
    EXPECT_TRUE(dialogs_.MsgTexts().isEmpty());
}

// No at start-up with a log that no contact has been loaded from yet: the
// typed YES still keeps a copy before the log is erased.
TEST_F(Form1LogFileTest, NewLogAtStartUpKeepsACopyOfTheUnloadedLog) {
    WriteAll(LogPath(), Fixture("windows_log.txt"));
    // LoadWindow gets both answers in advance: No to opening the existing log, then the typed YES.
    // By the time it returns, the erase is done.
    class Form1& f = LoadWindow(MsgResult::No, "YES");
    EXPECT_EQ(ReadAll(LogPath()), QByteArray());
    const QStringList copies = QDir(BackupDir()).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(ReadAll(BackupDir() + "/" + copies[0]), Fixture("windows_log.txt"));
    EXPECT_EQ(f.lblTotCon->text(), "0");
}
