// The main window's report menu items: each opens its window or runs its export.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "log/form1.h"
#include "log/log_test_support.h"
#include "platform/widgets/key_clicks.h"
#include "platform/widgets/vb_textbox.h"
#include "reports/adif.h"
#include "reports/rate_graph_window.h"
#include "reports/report_test_log.h"
#include "reports/summary_sheet_window.h"
#include "startup/shared_prefs.h"
#include "support/fake_clock.h"
#include "support/program_folders.h"
#include "support/qt_printers.h"
#include "support/scoped_screen.h"
#include "support/scripted_dialogs.h"

namespace {

// Triggers the report menu items of the main window and checks the windows, dialogs and files that
// result. SetUp puts the shared program state, the folders and the clock at known values, and the
// tests then add contacts to that state directly. Answers to dialogs are queued in dialogs_ before
// the menu item is triggered, and the boxes that appeared are read from it afterwards. Items that
// open a modal window block inside trigger(), so the code that works the window is queued on a
// zero timer beforehand.
class Form1ReportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The state is shared by the whole program, so it is reset before anything is set; a reset
        // further down would wipe the folders and the station data.
        ResetState();
        ProgramState& s = State();
        UseTempProgramFolders(s);
        s.Own.OwnCall = "K1ABC";
        s.Own.OwnSpc = "CT";
        s.Own.ContestMode = "CW";
        // The C locale keeps text made with the default locale the same on every machine.
        QLocale::setDefault(QLocale::c());
        // Local time is five hours behind UTC, so 10:30:15 here is 15:30:15 UTC on the same day.
        clock_.SetLocal(QDate(2005, 12, 4), QTime(10, 30, 15), -5 * 3600);
    }
    QString Data(const char* name) const { return State().Folders.DataDir + "/" + name; }

    ScopedFixedScreen screen_{15360, 11520, 15360, 10920};
    ScopedFakeClock clock_;
    ScopedScriptedDialogs dialogs_;
};

}  // namespace

// No "ADIFCnt.txt" in the shared, data or start folder: the installed table is used.
TEST_F(Form1ReportsTest, AdifMenuAsksTwiceThenWritesTheExport) {
    AddMixedContacts(State().Log);
    AddContact(State().Log, {"KL7AA", "599", "", "599", "Alaska", "2005/12/04", "10:01:02", 10});
    // Answers are used in the order the boxes appear: power, comment, then file name. The blank
    // must be gone before the length is counted, as the expected field is <Tx_Pwr:3>100.
    dialogs_.QueueInput("100 ");   // trailing blank dropped
    dialogs_.QueueInputCancel();   // no comment
    dialogs_.QueueFile(Data("Kelvra.adi"));
    Form1().mnuADIF->trigger();

    const auto inputs = dialogs_.BoxesOf(BoxKind::Input);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].title, "Please enter your transmitter output power.");
    EXPECT_EQ(inputs[0].preset, "100");
    EXPECT_EQ(inputs[1].title, "Please enter a comment.");
    EXPECT_EQ(inputs[1].preset, "Kelvra Contest");
    const auto saves = dialogs_.BoxesOf(BoxKind::SaveFile);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].preset, Data("Kelvra.adi"));
    EXPECT_TRUE(saves[0].promptOverwrite);

    // The number in each tag is the length of the value after it, as in <Call:6>VE3XYZ. Times lose
    // their seconds, so 10:01:02 becomes 1001. The cancelled comment does not stop the export and
    // leaves no field behind. The date line can be computed here because the fake clock still
    // shows the time at which the file was written.
    const QByteArray expected =
        "ADIF Export from Corvane's Kelvra Meter Contest Log 2.6\r\n"
        "Log exported on: " + GeneralDateText(LocalNow()).toLatin1() + "\r\n"
        "\r\n"
        "<EOH>\r\n"
        "\r\n"
        "<Call:4>W1AW <Qso_Date:8:d>20051203 <Band:4>160M <Mode:2>CW\r\n"
        "<Tx_Pwr:3>100 <Time_On:4>0012 <DXCC:3>291 <State:2>MA <RST_Sent:3>579 <RST_Rcvd:3>599 <eor>\r\n"
        "\r\n"
        "<Call:6>VE3XYZ <Qso_Date:8:d>20051203 <Band:4>160M <Mode:2>CW\r\n"
        "<Tx_Pwr:3>100 <Time_On:4>0015 <DXCC:1>1 <RST_Sent:3>599 <RST_Rcvd:3>599 <eor>\r\n"
        "\r\n"
        "<Call:6>DL1ABC <Qso_Date:8:d>20051203 <Band:4>160M <Mode:2>CW\r\n"
        "<Tx_Pwr:3>100 <Time_On:4>0102 <DXCC:3>230 <Cqz:2>14 <RST_Sent:3>599 <RST_Rcvd:3>599 <eor>\r\n"
        "\r\n"
        "<Call:5>JA1XX <Qso_Date:8:d>20051204 <Band:4>160M <Mode:2>CW\r\n"
        "<Tx_Pwr:3>100 <Time_On:4>0905 <DXCC:3>339 <RST_Sent:3>599 <RST_Rcvd:3>559 <eor>\r\n"
        "\r\n"
        "<Call:5>KL7AA <Qso_Date:8:d>20051204 <Band:4>160M <Mode:2>CW\r\n"
        "<Tx_Pwr:3>100 <Time_On:4>1001 <DXCC:1>6 <State:2>AK <RST_Sent:3>599 <RST_Rcvd:3>599 <eor>\r\n"
        "\r\n";
    EXPECT_EQ(FileBytes(Data("Kelvra.adi")), expected);

    const auto msgs = dialogs_.BoxesOf(BoxKind::Msg);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].title, "File Written Successfully.");
    EXPECT_EQ(msgs[0].text, "The file was successfully written to the directory:\r\n\r\n" + Data("Kelvra.adi") + ".");
}

TEST_F(Form1ReportsTest, AdifMenuWithADamagedTableAsksForNoFile) {
    QFile table(State().Folders.SharedDir + "/ADIFCnt.txt");
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    // The first row is well formed; the second, with 99999, is what makes the whole table
    // unusable, so no contact is exported, not even a USA one.
    table.write("\"USA\",291\r\n\"Canada\",99999\r\n");
    // Closing flushes the rows to disk before the export reads the table.
    table.close();
    dialogs_.QueueInput("100");
    dialogs_.QueueInput("Kelvra Contest");
    Form1().mnuADIF->trigger();
    // The table fails before the save dialog is reached, so the user is not asked for a name that
    // would go unused.
    EXPECT_TRUE(dialogs_.BoxesOf(BoxKind::SaveFile).empty());
    const auto msgs = dialogs_.BoxesOf(BoxKind::Msg);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].title, "Unable to write file.");
    EXPECT_EQ(dialogs_.Beeps(), 1);
    EXPECT_FALSE(QFile::exists(Data("Kelvra.adi")));
}

// The menu shows the sheet modally; it is written from and left with Done,
// then unloaded, so the next opening starts afresh.
TEST_F(Form1ReportsTest, WriteSummaryMenuShowsTheSheetAndUnloadsIt) {
    AddMixedContacts(State().Log);
    // The word class is needed because the function Form1() hides the type of the same name.
    class Form1& main = Form1();
    // A failed ASSERT inside the lambda leaves only the lambda. The flag, set on its last line,
    // lets the outer test notice that the sheet was not worked to the end.
    bool driven = false;
    // trigger() does not return while the sheet is open. The timer is therefore started first and
    // fires inside the sheet's own event loop.
    QTimer::singleShot(0, [&] {
        class Form2* sheet = Form2IfLoaded();
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(sheet->isVisible());
        QApplication::setActiveWindow(sheet);
        sheet->Text2->setFocus();
        keys::Type(sheet->Text2, "w1xyz");
        // The file answer has to be waiting before Command4 is pressed, since that press opens the
        // save dialog at once.
        dialogs_.QueueFile(Data("K1ABC.log"));
        keys::Click(sheet->Command4, Qt::Key_Space);
        // Command3 closes the sheet, which ends the modal loop and lets trigger() return.
        keys::Click(sheet->Command3, Qt::Key_Space);
        driven = true;
    });
    main.mnuWriteSumm->trigger();
    EXPECT_TRUE(driven);
    EXPECT_EQ(Form2IfLoaded(), nullptr);
    // The operator was typed as w1xyz, so this also checks that the call is written in capitals.
    EXPECT_TRUE(FileBytes(Data("K1ABC.log")).contains("\r\nOPERATORS: W1XYZ\r\n"));
    EXPECT_EQ(dialogs_.BoxesOf(BoxKind::Msg).size(), 2u);

    // Opened again: the operators box is empty again.
    QTimer::singleShot(0, [&] {
        class Form2* sheet = Form2IfLoaded();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->Text2->Text(), "");
        sheet->close();  // the close box
    });
    main.mnuWriteSumm->trigger();
    EXPECT_EQ(Form2IfLoaded(), nullptr);
}

TEST_F(Form1ReportsTest, GraphMenuShowsTheGraphAndUnloadsItWhenClosed) {
    // Six contacts two minutes apart, from 00:00 to 00:10, are too few to graph: the message
    // appears, yet the window still opens.
    for (int i = 0; i < 6; ++i)
        AddContact(State().Log, {"W1AW", "599", "CT", "599", "USA", "2005/12/03",
                                 QTime(0, 2 * i).toString("HH:mm:ss").toLatin1().constData(), 2});
    bool shown = false;
    QTimer::singleShot(0, [&] {
        class GraphQSO* graph = GraphQSOIfLoaded();
        ASSERT_NE(graph, nullptr);
        // Visibility is noted here because the window is unloaded by the time trigger() returns.
        shown = graph->isVisible();
        graph->close();
    });
    Form1().mnuGraph->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(GraphQSOIfLoaded(), nullptr);
    const auto msgs = dialogs_.BoxesOf(BoxKind::Msg);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].title, "Not Enough Contacts to Graph.");
}

// Mended: the save dialogs propose full paths, and taking the proposal as it
// stands (Enter) writes into the data folder, with the success box naming the
// file written.
TEST_F(Form1ReportsTest, AcceptingEachProposedNameWritesIntoTheDataFolder) {
    ProgramState& s = State();
    // A call other than the one from SetUp shows that the proposed names are built from the
    // current state.
    s.Own.OwnCall = "N0CALL";
    AddMixedContacts(s.Log);
    WriteAll(s.Folders.StartDir + "/log.txt", "\"W1AW\",\"599\",\"MA\",\"579\",\"USA\",\"2005/12/03\",\"00:12:34\",2\r\n");
    QDir().mkpath(Data("BACKUP"));  // made at start-up
    class Form1& main = Form1();
    // Each case gives a label for failure messages, the action to run, the file expected below the
    // data folder, and whether a success box must name that file. The archive date, 2005-12-04,
    // comes from the fake clock.
    const struct {
        const char* command;
        std::function<void()> run;
        const char* written;
        bool successBox;
    } cases[] = {
        {"Cabrillo",
         [&] {
             // The proposed name is accepted as it stands, so the sheet needs no typing: one key
             // press writes the file and the next leaves.
             QTimer::singleShot(0, [] {
                 class Form2* sheet = Form2IfLoaded();
                 ASSERT_NE(sheet, nullptr);
                 keys::Click(sheet->Command4, Qt::Key_Space);
                 keys::Click(sheet->Command3, Qt::Key_Space);
             });
             main.mnuWriteSumm->trigger();
         },
         "N0CALL.log", true},
        {"ADIF",
         [&] {
             dialogs_.QueueInput("100");
             dialogs_.QueueInput("Kelvra Contest");
             main.mnuADIF->trigger();
         },
         "Kelvra.adi", true},
        {"archive", [&] { main.mnuArchive->trigger(); }, "BACKUP/N0CALL2005-12-04.log", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Clearing first makes the counts below belong to this case alone. The acceptance is
        // queued after it, and the case then adds its own input answers.
        dialogs_.Clear();
        dialogs_.QueueFileAccept();
        c.run();
        const auto saves = dialogs_.BoxesOf(BoxKind::SaveFile);
        ASSERT_EQ(saves.size(), 1u);
        // The accepted result has to be a full path; a bare file name would depend on the current
        // folder.
        EXPECT_EQ(saves[0].fileResult, Data(c.written));
        EXPECT_FALSE(FileBytes(Data(c.written)).isEmpty());
        if (c.successBox) {
            const QStringList texts = dialogs_.MsgTexts();
            ASSERT_FALSE(texts.isEmpty());
            EXPECT_TRUE(texts[0].contains("\r\n\r\n" + Data(c.written) + ".")) << texts[0].toStdString();
        }
    }
    // Nothing may land in the start folder. The log.txt written above does not match either
    // pattern, so the expected list is empty.
    EXPECT_EQ(QDir(s.Folders.StartDir).entryList({"*.log", "*.adi"}, QDir::Files), QStringList());
}
