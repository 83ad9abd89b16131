// The main window's load, close, Exit and size commands.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "log/contest_prefs.h"
#include "log/form1.h"
#include "log/form1_load_support.h"
#include "log/log_file.h"
#include "model/state.h"
#include "platform/vbtimer.h"
#include "reports/backup.h"
#include "support/exit_catcher.h"
#include "support/fake_clock.h"
#include "support/qt_printers.h"
#include "support/scoped_screen.h"
#include "support/scripted_dialogs.h"
#include "transmit/cw_keyer_window.h"
#include "transmit/voice_keyer_window.h"

namespace {

// Runs the main window's whole load on real files in the test's current folder, then drives
// closing, Exit, the session end and the size commands. A test writes its preference, log or table
// files first, queues the dialog answers in the order the boxes will come, and only then loads,
// because the load reads and asks as it goes. The fixture supplies the screen, clock, dialogs and
// exit catcher, and a driver that answers the own-station window. Outcomes are read from the
// controls, from the shared State(), from the recorded boxes and exit codes, and from the bytes of
// the files written.
constexpr char kOpenLogTitle[] = "Open existing log?";

class Form1LoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetState();
        // Comes after ResetState because it writes the folders into that same shared state.
        UseTestFolders();
    }
    // Gives the absolute path in the current folder, which UseTestFolders also sets as the start
    // folder, so the load finds what a test writes here.
    QString Start(const char* name) const { return QDir::current().filePath(name); }

    // Builds and loads the main window with the start-up question answered Yes.
    class Form1& LoadWithYes() {
        // This Yes goes behind answers already queued. A test that expects an earlier message box
        // must queue that box's answer before calling this.
        dialogs.QueueMsgResult(MsgResult::Yes);
        // On the right is a call to the function that hands out the window; on the left, class
        // picks the type of the same name. The fixture holds no window of its own.
        class Form1& form = Form1();
        form.Load();
        return form;
    }
    // No event loop runs between the steps of a test, so objects released with deleteLater stay
    // alive until this delivers their deletion.
    void FinishDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The full screen is 19200 by 15360 and the work area 18000 by 14400. Against the 9600 by 7200
    // design size the full screen gives ratios of 2 across and 2.1333 down, which differ so that a
    // mix-up of the two axes shows.
    ScopedFixedScreen screen{19200, 15360, 18000, 14400};
    FakeClock fakeClock;
    // Takes the fake clock, so it must be declared after it and is destroyed before it.
    ScopedClock clockInstall{fakeClock};
    ScopedScriptedDialogs dialogs;
    ExitCatcher exits;
    // Works from a timer, so it can answer while the load is held inside the modal window. Without
    // it a load would wait there for input.
    StationWindowDriver station;
};

// ---- load

TEST_F(Form1LoadTest, OnA1280By1024ScreenPositionsAndFontsFollowTheRatios) {
    WriteBytes(Start("Kelvrapref.txt"), PrefsWith(100));
    // The window is fetched here instead of through LoadWithYes, because the probe has to be
    // registered before the load scales the controls.
    class Form1& form = Form1();
    // A probe at design left 480, top 360, registered like any label.
    form.AddLabel("Probe", {480, 360, 495, 255});
    dialogs.QueueMsgResult(MsgResult::Yes);
    form.Load();

    const DesignControl& probe = form.Control("Probe");
    // 480 * 19200 / 9600 = 960 across, and below 360 * 15360 / 7200 = 768 down.
    EXPECT_FLOAT_EQ(probe.Left(), 960);
    EXPECT_FLOAT_EQ(probe.Top(), 768);
    EXPECT_FLOAT_EQ(probe.Font().size, 16.5);
    EXPECT_FLOAT_EQ(form.FormFont().size, 16.5);
    EXPECT_FLOAT_EQ(form.Control("txtCall").Font().size, 16.5);
    EXPECT_FLOAT_EQ(form.Control("lblScorStats").Left(), 12960);
    // Taskbar mode is 0 in these preferences, so the window takes the full screen and not the work
    // area.
    EXPECT_EQ(form.FormWidth(), 19200);
    EXPECT_EQ(form.FormHeight(), 15360);
    EXPECT_EQ(form.FormLeft(), 0);
    EXPECT_EQ(form.FormTop(), 0);
    // Line ends by their own ratios.
    EXPECT_FLOAT_EQ(form.Line3->X2(), 18960);
    // This comes to 12885.33, not a whole number, hence the comparison with float tolerance.
    EXPECT_FLOAT_EQ(form.Line3->Y1(), 6040 * 15360.0f / 7200);

    const DesignControl& recent = form.Control("ListView1");
    ASSERT_EQ(recent.ColumnCount(), 9);
    EXPECT_DOUBLE_EQ(recent.ColumnWidth(1), 1100);
    EXPECT_DOUBLE_EQ(recent.ColumnWidth(8), 2400);
    QStringList titles;
    // The Qt header counts its columns from 0, so nine titles are 0 to 8.
    for (int i = 0; i < 9; ++i) titles << form.ListView1->headerItem()->text(i);
    EXPECT_EQ(titles, (QStringList{"Rec#", "Call", "Rec", "Sec", "Snt", "Date", "Time", "Country", "Pts"}));
    const DesignControl& spots = form.Control("txtDX");
    ASSERT_EQ(spots.ColumnCount(), 8);
    EXPECT_DOUBLE_EQ(spots.ColumnWidth(1), 2080);
    // A column of width 0 is out of sight but still counts among the eight.
    EXPECT_DOUBLE_EQ(spots.ColumnWidth(4), 0);
    EXPECT_EQ(form.txtDX->headerItem()->text(1), "Frequency");
    // The alignment is a set of flags, so one bit is tested and a vertical flag beside it does not
    // matter.
    EXPECT_TRUE(form.txtDX->headerItem()->textAlignment(1) & Qt::AlignRight);
    EXPECT_TRUE(form.txtDX->headerItem()->textAlignment(3) & Qt::AlignHCenter);
    // The worked-country list reaches down to its line.
    EXPECT_FLOAT_EQ(form.Control("List1").Top() + form.Control("List1").Height(), form.Line3->Y1());
}

TEST_F(Form1LoadTest, AFirstStartWithoutPreferencesGoesOnToTheLog) {
    // One contact, in section CT, and no preferences file. The section colours further down depend
    // on this row.
    WriteBytes(Start("log.txt"), "\"W1AW\",\"599\",\"CT\",\"599\",\"USA\",\"2024/12/06\",\"22:00:00\",2\r\n");
    class Form1& form = LoadWithYes();

    EXPECT_EQ(station.seen, 1);
    // A missing preferences file brings no warning, unlike a short one, which the next test
    // covers.
    ASSERT_EQ(dialogs.Boxes().size(), 1u);  // only the start-up question
    EXPECT_EQ(dialogs.Boxes()[0].title, kOpenLogTitle);
    EXPECT_EQ(dialogs.Boxes()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.Boxes()[0].icon, MsgIcon::Question);
    const ProgramState& s = State();
    EXPECT_TRUE(s.Log.LogLoaded);
    EXPECT_EQ(s.Log.ContactCount, 1);
    EXPECT_EQ(s.Display.FontScale, 100);
    EXPECT_EQ(s.Own.ContestMode, "CW");
    EXPECT_EQ(s.Entry.ShowPartials, 1);
    // The driver typed "k1abc", so this also shows that the call is stored in capitals.
    EXPECT_EQ(s.Own.OwnCall, "K1ABC");
    // No table was written into the test's folders, so rows here mean that the search went on to
    // the shipped one.
    EXPECT_GT(s.Cty.CtyCount, 0);  // the shipped table
    // The setup saved the preferences: the next start reads them. Mended: both
    // multiplier colours were 0, so worked and needed sections looked alike.
    const QList<QByteArray> saved = ReadBytes(Start("Kelvrapref.txt")).split('\n');
    // Guards the indexes below. The file has 14 lines, and splitting at the line feed leaves the
    // carriage return at the end of each piece, which is why the expected values carry it.
    ASSERT_GE(saved.size(), 14);
    EXPECT_EQ(saved[7], "255\r");       // WorkedColor, red
    EXPECT_EQ(saved[8], "16711680\r");  // NeededColor, blue
    // CT appears in the log row and takes the worked colour, while RI has no contact and takes the
    // needed one.
    EXPECT_EQ(form.Control("Label10_1").ForeColor(), 0xFF);      // CT, worked
    EXPECT_EQ(form.Control("Label10_5").ForeColor(), 0xFF0000);  // RI, needed
    EXPECT_TRUE(form.cmdEdit->isHidden());
    EXPECT_TRUE(form.cmdDelete->isHidden());
    EXPECT_TRUE(form.Label3->isHidden());
    EXPECT_EQ(form.lblDialog->text(), "Click \"Log Time On\" below when ready to begin!");
    for (int i = 1; i <= 63; ++i) {
        // Labels count from 1 and the section list from 0, so label 63 shows entry 62.
        EXPECT_EQ(form.Label10[i]->text(), kSectionList[i - 1].abbreviation);
        EXPECT_EQ(form.Label10[i]->toolTip(), kSectionList[i - 1].name);
    }
    EXPECT_EQ(form.Label10[1]->toolTip(), "Connecticut");
    EXPECT_EQ(form.Label10[63]->text(), "NU");
    // No "wave2.txt" and no "CW.txt": the keyer windows load at their first use.
    EXPECT_EQ(CWFrmIfLoaded(), nullptr);
    // The IfLoaded functions only report an existing window. Calling PhoneFrm() here would create
    // the window whose absence is being checked.
    EXPECT_EQ(PhoneFrmIfLoaded(), nullptr);
    EXPECT_TRUE(form.isVisible());  // shown by the final fit
    EXPECT_EQ(exits.Calls(), 0);
}

TEST_F(Form1LoadTest, AShortPreferencesFileKeepsItsValuesShowsOneBoxAndGoesOn) {
    WriteBytes(Start("Kelvrapref.txt"), "\"N0CALL\"\r\n\"MA\"\r\n0\r\n");
    // Answers the warning about the short file, which comes before the start-up question;
    // LoadWithYes then adds the Yes for the second box.
    dialogs.QueueMsgResult(MsgResult::OK);
    LoadWithYes();
    ASSERT_EQ(dialogs.Boxes().size(), 2u);
    EXPECT_EQ(dialogs.Boxes()[0].title, kPrefLoadTitle);
    EXPECT_TRUE(dialogs.Boxes()[0].text.contains(Start("Kelvrapref.txt")));
    EXPECT_EQ(dialogs.Boxes()[1].title, kOpenLogTitle);
    EXPECT_EQ(station.seen, 1);
    EXPECT_TRUE(State().Log.LogLoaded);
    // The file ends after three lines, before the form size, so the size stays at its default of
    // 100.
    EXPECT_EQ(State().Display.FontScale, 100);
}

TEST_F(Form1LoadTest, TheCountryTableComesFromTheFirstFolderThatHasIt) {
    const QByteArray shared = "\"SH\",\"Shared Land\",\"EU\",1,2,0,0,\"14\"\r\n";
    const QByteArray start = "\"ST\",\"Start Land\",\"EU\",1,2,0,0,\"14\"\r\n";
    WriteBytes(Start("Kelvrapref.txt"), PrefsWith(100));
    // Both folders get a one-row table with different prefixes, so the prefix loaded tells which
    // folder was used.
    WriteBytes(State().Folders.SharedDir + "/arrlpre2.txt", shared);
    WriteBytes(Start("arrlpre2.txt"), start);
    LoadWithYes();
    EXPECT_EQ(State().Cty.CtyCount, 1);
    // Country rows are stored from index 1, so the first row is not at 0.
    EXPECT_EQ(State().Cty.CtyPrefix[1], "SH");
}

TEST_F(Form1LoadTest, TheCountryTableOfTheStartFolderWhenTheOthersHaveNone) {
    WriteBytes(Start("Kelvrapref.txt"), PrefsWith(100));
    WriteBytes(Start("arrlpre2.txt"), "\"ST\",\"Start Land\",\"EU\",1,2,0,0,\"14\"\r\n");
    LoadWithYes();
    EXPECT_EQ(State().Cty.CtyCount, 1);
    EXPECT_EQ(State().Cty.CtyName[1], "Start Land");
    // Falling back to the start folder is normal and must not raise a message.
    EXPECT_EQ(dialogs.BoxesOf(BoxKind::Msg).size(), 1u);  // the start-up question alone
}

// Mended: a table that stopped part way was used without a word, and calls of
// the countries after the cut were "Not Found".
TEST_F(Form1LoadTest, ACutCountryTableIsNamedWithItsRowAndTheLoadGoesOn) {
    const QByteArray shipped = ReadBytes(KELVRA_DATA_DIR "/arrlpre2.txt");
    qsizetype cut = 0;
    // Each pass moves past one line end, so after 400 passes cut is the offset where row 401
    // starts. The shipped table must have more than 400 rows for this to hold.
    for (int row = 0; row < 400; ++row) cut = shipped.indexOf("\r\n", cut) + 2;
    WriteBytes(Start("Kelvrapref.txt"), PrefsWith(100));
    // Twelve bytes of row 401 remain, too few for a complete row.
    WriteBytes(Start("arrlpre2.txt"), shipped.left(cut + 12));  // row 401 cut short
    WriteBytes(Start("CW.txt"), "\"CQ\"\r\n");
    dialogs.QueueMsgResult(MsgResult::OK);
    LoadWithYes();
    // The complete rows before the cut stay in use; the broken one is not counted.
    EXPECT_EQ(State().Cty.CtyCount, 400);
    const auto boxes = dialogs.BoxesOf(BoxKind::Msg);
    ASSERT_EQ(boxes.size(), 2u);  // this one, then the start-up question
    EXPECT_EQ(boxes[0].title, "Country Table");
    EXPECT_TRUE(boxes[0].text.startsWith(Start("arrlpre2.txt") + "\r\n")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("row 401")) << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[1].title, kOpenLogTitle);
    EXPECT_EQ(station.seen, 1);
    // "CW.txt" is written only so that this window's existence can prove that the steps after the
    // country table ran.
    EXPECT_NE(CWFrmIfLoaded(), nullptr);  // the load went on to its end, reading "CW.txt"
}

TEST_F(Form1LoadTest, TheVoiceKeyerSettingsFillThePhoneWindow) {
    WriteBytes(Start("Kelvrapref.txt"), PrefsWith(100));
    // The first nine lines fill the wave file boxes, so the first and ninth paths show that empty
    // lines in between keep their places. Then come Text10, the option choice, the loop time and
    // Text11.
    WriteBytes(Start("wave2.txt"),
               "\"/w/f1.wav\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"/w/f9.wav\"\r\n"
               "\"2\"\r\n1\r\n\"2.5\"\r\n\"&H278\"\r\n");
    LoadWithYes();
    class PhoneFrm* phone = PhoneFrmIfLoaded();
    ASSERT_NE(phone, nullptr);
    EXPECT_TRUE(phone->isHidden());
    EXPECT_EQ(phone->Text1->Text(), "/w/f1.wav");
    EXPECT_EQ(phone->Text9->Text(), "/w/f9.wav");
    EXPECT_EQ(phone->Text10->Text(), "2");
    // The stored 1 selects the second option; the short-file test below finds the first one
    // selected when the line is missing.
    EXPECT_TRUE(phone->Option2->isChecked());
    EXPECT_EQ(phone->txtPHLoop->Text(), "2.5");
    // The loop time is in seconds and the timer in milliseconds: 2.5 * 1000 = 2500.
    EXPECT_EQ(phone->tmrRepeat->Interval(), 2500);
    EXPECT_EQ(phone->Text11->Text(), "&H278");
}

TEST_F(Form1LoadTest, AShortVoiceKeyerFileKeepsTheRestAndTheLoadGoesOn) {
    // Taskbar mode 1 is set so that the last step of the load leaves a visible trace: a height of
    // 14400 for the work area instead of 15360 for the screen.
    WriteBytes(Start("Kelvrapref.txt"), PrefsWith(100, 1));
    WriteBytes(Start("wave2.txt"), "\"/w/f1.wav\"\r\n\"/w/f2.wav\"\r\n");
    WriteBytes(Start("CW.txt"), "\"CQ\"\r\n");
    class Form1& form = LoadWithYes();
    class PhoneFrm* phone = PhoneFrmIfLoaded();
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->Text2->Text(), "/w/f2.wav");
    // From here on the values come from defaults, because the file stops after its second line.
    EXPECT_EQ(phone->Text10->Text(), "0");
    EXPECT_TRUE(phone->Option1->isChecked());
    EXPECT_EQ(phone->Text11->Text(), "&H378");
    // The last two steps ran: the keyer read "CW.txt" and the window fits the work area.
    EXPECT_NE(CWFrmIfLoaded(), nullptr);
    EXPECT_TRUE(form.mnuTaskbar->isChecked());
    EXPECT_EQ(form.FormHeight(), 14400);
}

TEST_F(Form1LoadTest, TheUtcCheckOffersTheClocksOffsetAndSavesAnAcceptedOne) {
    WriteBytes(Start("Kelvrapref.txt"), PrefsWith(100));
    // Local time is five hours behind UTC, given in seconds. The program keeps the hours to add to
    // local time, so the offer is 5 and not -5, and it differs from the 0 in the preferences.
    fakeClock.SetUtc(QDate(2024, 12, 6), QTime(14, 5), -5 * 3600);
    dialogs.QueueInput("5");
    LoadWithYes();
    ASSERT_GE(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].title, kUtcCheckTitle);
    EXPECT_EQ(dialogs.Boxes()[0].preset, "5");
    EXPECT_EQ(State().Own.UtcOffset, 5.0f);
    // The offset is the third line of the file, which held 0 before the load.
    EXPECT_TRUE(ReadBytes(Start("Kelvrapref.txt")).startsWith("\"K1ABC\"\r\n\"CT\"\r\n5\r\n"));
}

TEST_F(Form1LoadTest, ActivationAndTheBackgroundMouseMoveClearTheHoverText) {
    WriteBytes(Start("Kelvrapref.txt"), PrefsWith(100));
    class Form1& form = LoadWithYes();
    form.lblDupe->setText(" Connecticut    Total =1");
    QWidget* surface = form.lblDupe->parentWidget();
    // Over a control: the text stays.
    QTest::mouseMove(surface, form.lblDupe->geometry().center());
    // The event goes straight to the surface although its position lies on the label, so the
    // handler has to judge by position and not by which widget received it.
    QMouseEvent overLabel(QEvent::MouseMove, QPointF(form.lblDupe->geometry().center()),
                          QPointF(form.lblDupe->geometry().center()), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &overLabel);
    EXPECT_EQ(form.lblDupe->text(), " Connecticut    Total =1");
    // Over the bare background (between the grid and the worked-country list).
    const QPoint bare(surface->width() - 2, surface->height() - 2);
    // Makes sure the chosen point, two units in from the bottom right corner, really has no
    // control on it. Otherwise the next check would test the wrong case.
    ASSERT_EQ(surface->childAt(bare), nullptr);
    QMouseEvent overBackground(QEvent::MouseMove, QPointF(bare), QPointF(bare), Qt::NoButton,
                               Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &overBackground);
    EXPECT_EQ(form.lblDupe->text(), "");
}

// ---- close, Exit, session end

TEST_F(Form1LoadTest, CloseIsRefusedWhileCWIsSendingThenTheNextOneCloses) {
    WriteBytes(Start("Kelvrapref.txt"), PrefsWith(100));
    // A QPointer becomes null when the window is destroyed, which is how the end of this test sees
    // the deletion without touching a dead object.
    QPointer<class Form1> form = &LoadWithYes();
    // Creates the voice keyer window, so that finding none later shows that closing unloaded it.
    PhoneFrm();
    CWKeyerState& cw = State().CW;
    cw.CWSending = 1;
    cw.CWBuffer = "CQ TEST";
    // The first close only empties the buffer and is refused; the window must stay loaded while
    // sending goes on.
    EXPECT_FALSE(form->close());
    EXPECT_FALSE(form->IsUnloaded());
    EXPECT_EQ(cw.CWBuffer, "");
    cw.CWSending = 0;  // the keyer's loop saw the empty buffer
    EXPECT_TRUE(form->close());
    EXPECT_EQ(CWFrmIfLoaded(), nullptr);
    EXPECT_EQ(PhoneFrmIfLoaded(), nullptr);
    // Closing does not delete the window at once, so the deletion has to be delivered before the
    // pointer is checked.
    FinishDeletes();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(exits.Codes(), std::vector<int>{0});
}

TEST_F(Form1LoadTest, ExitWithTheClockOffWritesNothingAndMakesNoBackup) {
    WriteBytes(Start("Kelvrapref.txt"), PrefsWith(100));
    class Form1& form = LoadWithYes();
    // The log held no contacts when it was loaded, so a higher count stands for contacts added in
    // this run.
    State().Log.ContactCount = 3;  // a backup would be due on close
    WriteBytes(Start("log.txt"), "x");
    const QByteArray prefs = ReadBytes(Start("Kelvrapref.txt"));
    const QString backup = BackupFolderPath(State().Folders);
    // Counted beforehand so that the check compares a difference and does not assume an empty
    // folder.
    const int before = QDir(backup).entryList(QDir::Files).size();
    form.mnuExit->trigger();
    EXPECT_EQ(exits.Codes(), std::vector<int>{0});
    EXPECT_EQ(ReadBytes(Start("Kelvrapref.txt")), prefs);
    EXPECT_EQ(QDir(backup).entryList(QDir::Files).size(), before);
    // Exit ends the program through the exit call, which the catcher records, and does not pass
    // through the window's unload.
    EXPECT_FALSE(form.IsUnloaded());
}

TEST_F(Form1LoadTest, ExitWithTheClockRunningSavesTheTotal) {
    WriteBytes(Start("Kelvrapref.txt"), PrefsWith(100, 0, "100"));
    class Form1& form = LoadWithYes();
    fakeClock.SetMonotonic(1000);
    form.cmdLogOn_Click();
    // 42.7 seconds pass and only whole seconds count: 100 + 42 = 142.
    fakeClock.Advance(42'700);
    form.mnuExit_Click();
    EXPECT_EQ(State().Clock.ClockOn, 0);
    EXPECT_EQ(State().Clock.PriorOpSeconds, 142.0f);
    EXPECT_TRUE(ReadBytes(Start("Kelvrapref.txt")).contains("\r\n142\r\n"));
}

TEST_F(Form1LoadTest, CloseWithTheClockRunningSavesTheTotalAfterTheBackup) {
    WriteBytes(Start("Kelvrapref.txt"), PrefsWith(100, 0, "100"));
    const QByteArray line = "\"W1AW\",\"599\",\"CT\",\"599\",\"USA\",\"2024/12/06\",\"22:00:00\",2\r\n";
    WriteBytes(Start("log.txt"), line);
    QPointer<class Form1> form = &LoadWithYes();
    // A contact logged in this run makes the backup due.
    WriteBytes(Start("log.txt"), line + line);
    // One contact was loaded and the count is now two, matching the second line just written to
    // the log.
    State().Log.ContactCount = 2;
    form->cmdLogOn_Click();
    // 400 milliseconds add no whole second, so the total stays at 100 and the preferences file can
    // be compared byte for byte at the end.
    fakeClock.Advance(400);  // less than a second
    const QString backup = BackupFolderPath(State().Folders);
    bool backupBeforeSave = false;
    EXPECT_TRUE(form->close());
    // Looked at after the close but before the window is destroyed: the backup file must already
    // be there, and the total must still read 100.
    backupBeforeSave = QDir(backup).entryList(QDir::Files).size() == 1 &&
                       ReadBytes(Start("Kelvrapref.txt")).contains("\r\n100\r\n0\r\n0\r\n");
    EXPECT_TRUE(backupBeforeSave);
    FinishDeletes();  // the window is destroyed: the end of the program
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(exits.Codes(), std::vector<int>{0});
    EXPECT_EQ(State().Clock.ClockOn, 0);
    EXPECT_EQ(State().Clock.PriorOpSeconds, 100.0f);
    EXPECT_EQ(ReadBytes(Start("Kelvrapref.txt")), PrefsWith(100, 0, "100"));
    const QStringList copies = QDir(backup).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    // The copy holds both lines, so it was taken from the log as it stood at the close and not as
    // it was loaded.
    EXPECT_EQ(ReadBytes(backup + "/" + copies[0]), line + line);
}

TEST_F(Form1LoadTest, TheSessionEndClosesTheRunningPeriodAndBacksUpSilently) {
    WriteBytes(Start("Kelvrapref.txt"), PrefsWith(100, 0, "10"));
    const QByteArray line = "\"W1AW\",\"599\",\"CT\",\"599\",\"USA\",\"2024/12/06\",\"22:00:00\",2\r\n";
    WriteBytes(Start("log.txt"), line);
    class Form1& form = LoadWithYes();
    WriteBytes(Start("log.txt"), line + line);
    State().Log.ContactCount = 2;
    form.cmdLogOn_Click();
    fakeClock.Advance(5000);
    // Remembers the number of boxes, because the load has already shown some and only new ones
    // matter.
    const size_t boxes = dialogs.Boxes().size();
    // Raises the application's quitting signal without ending the test process. The direct
    // connection runs its handlers before this call returns.
    QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection);
    EXPECT_EQ(State().Clock.ClockOn, 0);
    // 10 seconds from the file plus 5 from the clock.
    EXPECT_TRUE(ReadBytes(Start("Kelvrapref.txt")).contains("\r\n15\r\n"));
    EXPECT_EQ(QDir(BackupFolderPath(State().Folders)).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(dialogs.Boxes().size(), boxes);
}

// ---- size commands

TEST_F(Form1LoadTest, TheFormSizeAnswers) {
    WriteBytes(Start("Kelvrapref.txt"), PrefsWith(100));
    class Form1& form = LoadWithYes();
    struct Case {
        const char* typed;
        int stored;
    };
    // Covers both limits, a number in exponent form and halves that go to the even neighbour: 84.5
    // to 84 but 85.5 to 86. The 80 must stay last, since the checks after the loop expect it as
    // the stored value.
    const Case cases[] = {{"150", 100}, {"10", 30}, {"-5", 30}, {"1e2", 100}, {"84.5", 84}, {"85.5", 86}, {"80", 80}};
    for (const Case& c : cases) {
        // Drops the boxes of the pass before, so that index 0 is the input box and 1 the notice of
        // this pass.
        dialogs.Clear();
        dialogs.QueueInput(c.typed);
        form.mnuFormSize->trigger();
        EXPECT_EQ(State().Display.FontScale, c.stored) << c.typed;
        ASSERT_EQ(dialogs.Boxes().size(), 2u) << c.typed;
        EXPECT_EQ(dialogs.Boxes()[0].title, "Please enter screen percentage.");
        EXPECT_EQ(dialogs.Boxes()[1].text,
                  "This program must be closed and restarted for this setting to take effect.");
        // The 255 of the next line is part of the pattern, which ties the number to the form size
        // line and not to an equal number elsewhere.
        EXPECT_TRUE(ReadBytes(Start("Kelvrapref.txt")).contains("\r\n" + QByteArray::number(c.stored) + "\r\n255\r\n"));
    }
    // The window keeps its size until the next start.
    EXPECT_EQ(form.FormWidth(), 19200);
    // The preset is the stored value.
    dialogs.Clear();
    const QByteArray saved = ReadBytes(Start("Kelvrapref.txt"));
    // A word, an empty answer and a number with letters after it are all refused.
    for (const char* bad : {"big", "", "12abc"}) {
        dialogs.QueueInput(bad);
        form.mnuFormSize_Click();
    }
    EXPECT_EQ(dialogs.Boxes()[0].preset, "80");
    ASSERT_EQ(dialogs.Boxes().size(), 6u);
    // Each refused answer gives an input box and then a message, so the messages stand at the odd
    // places among the six boxes.
    for (int i : {1, 3, 5}) {
        EXPECT_EQ(dialogs.Boxes()[i].title, "Numeric Values Required");
        EXPECT_EQ(dialogs.Boxes()[i].text, "Please enter only numeric values.");
    }
    EXPECT_EQ(State().Display.FontScale, 80);
    // A refused answer must not rewrite the file either.
    EXPECT_EQ(ReadBytes(Start("Kelvrapref.txt")), saved);
}

TEST_F(Form1LoadTest, TheTaskbarCommandAtNinetyPercentOnlyExplains) {
    WriteBytes(Start("Kelvrapref.txt"), PrefsWith(90));
    class Form1& form = LoadWithYes();
    dialogs.Clear();
    const QByteArray saved = ReadBytes(Start("Kelvrapref.txt"));
    form.mnuTaskbar->trigger();
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].title, "Please set your form size to 100% to use this option.");
    EXPECT_EQ(dialogs.Boxes()[0].text, "The form size must be set to 100% to use the taskbar display option.");
    EXPECT_EQ(State().Display.TaskbarMode, 0);
    // Triggering a checkable action flips its mark before the command runs, so the command has to
    // take the mark back when it only explains.
    EXPECT_FALSE(form.mnuTaskbar->isChecked());
    EXPECT_EQ(ReadBytes(Start("Kelvrapref.txt")), saved);
}

TEST_F(Form1LoadTest, TheTaskbarCommandAtFullSizeSwitchesBetweenWorkAreaAndScreen) {
    WriteBytes(Start("Kelvrapref.txt"), PrefsWith(100));
    class Form1& form = LoadWithYes();
    // Taken before the switch, because the checks below compare ratios to these values.
    const double spotCall = form.Control("txtDX").ColumnWidth(1);
    const double recentCall = form.Control("ListView1").ColumnWidth(2);
    const double font = form.Control("txtCall").Font().size;
    const double callTop = form.Control("txtCall").Top();
    form.mnuTaskbar->trigger();
    EXPECT_EQ(State().Display.TaskbarMode, 1);
    EXPECT_TRUE(form.mnuTaskbar->isChecked());
    EXPECT_EQ(form.FormWidth(), 18000);
    EXPECT_EQ(form.FormHeight(), 14400);
    EXPECT_EQ(form.FormLeft(), 0);
    EXPECT_EQ(form.FormTop(), 0);
    // The top goes from 6293.33 to 5900, which equals the design value 2950 * 14400 / 7200.
    EXPECT_FLOAT_EQ(form.Control("txtCall").Top(), callTop * 14400 / 15360);
    // The spot columns follow the width, 2080 to 1950, while the two checks after this one hold
    // the recent contacts columns and the font unchanged.
    EXPECT_FLOAT_EQ(form.Control("txtDX").ColumnWidth(1), spotCall * 18000 / 19200);
    EXPECT_DOUBLE_EQ(form.Control("ListView1").ColumnWidth(2), recentCall);
    EXPECT_DOUBLE_EQ(form.Control("txtCall").Font().size, font);
    // The taskbar mode is the last line of the preferences file.
    EXPECT_TRUE(ReadBytes(Start("Kelvrapref.txt")).endsWith("\r\n1\r\n"));
    form.mnuTaskbar->trigger();
    EXPECT_EQ(State().Display.TaskbarMode, 0);
    EXPECT_FALSE(form.mnuTaskbar->isChecked());
    EXPECT_EQ(form.FormHeight(), 15360);
    EXPECT_EQ(form.FormWidth(), 19200);
    // Switching back applies the inverse ratio, so float tolerance absorbs the rounding of two
    // scalings.
    EXPECT_FLOAT_EQ(form.Control("txtCall").Top(), callTop);
    EXPECT_FLOAT_EQ(form.Control("txtDX").ColumnWidth(1), spotCall);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(Form1LoadTest, APercentageBelowFullSizeScalesAtTheNextStart) {
    WriteBytes(Start("Kelvrapref.txt"), PrefsWith(80, 1));
    class Form1& form = LoadWithYes();
    // 80 percent of the screen is 15360 by 12288, and the rest is split evenly to centre the
    // window: (19200 - 15360) / 2 = 1920 and (15360 - 12288) / 2 = 1536.
    EXPECT_FLOAT_EQ(form.FormWidth(), 15360);
    EXPECT_FLOAT_EQ(form.FormHeight(), 12288);
    EXPECT_FLOAT_EQ(form.FormLeft(), 1920);
    EXPECT_FLOAT_EQ(form.FormTop(), 1536);
    EXPECT_FLOAT_EQ(form.Control("txtCall").Font().size, 16.5f * 0.8f);
    // Below full size the recent contacts columns do scale, here from 1100 to 880.
    EXPECT_FLOAT_EQ(form.Control("ListView1").ColumnWidth(1), 1100 * 0.8f);
    EXPECT_FLOAT_EQ(form.Control("List1").Top() + form.Control("List1").Height(), form.Line3->Y1());
    // Taskbar mode 1 below full size: the mark, not the work area.
    EXPECT_TRUE(form.mnuTaskbar->isChecked());
    EXPECT_TRUE(form.isVisible());
}

// Needs no window or fixture, since the function works on the number alone.
TEST(FormSizeAnswer, LimitsThenRoundsHalfToEven) {
    EXPECT_EQ(FormSizeAnswer(150), 100);
    EXPECT_EQ(FormSizeAnswer(29.6), 30);
    EXPECT_EQ(FormSizeAnswer(84.5), 84);
    // The pair of halves tells the rule apart from rounding half up, which would turn 84.5 into
    // 85.
    EXPECT_EQ(FormSizeAnswer(85.5), 86);
    EXPECT_EQ(FormSizeAnswer(99.5), 100);
}

}  // namespace
