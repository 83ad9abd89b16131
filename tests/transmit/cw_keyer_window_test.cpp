// The CW keyer window as the operator uses it: its boxes' key and leave
// rules, the keying and timing options, Test, Done with "CW.txt" and the
// per-user settings, and "CW.txt" read back at program start.
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/devices/serial_port.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/vbtimer.h"
#include "platform/widgets/key_clicks.h"
#include "support/pty_pair.h"
#include "support/winkey_chip.h"
#include "transmit/cw_settings_file.h"
#include "transmit/cw_window_support.h"

namespace {

// Drives the window through real focus, key and mouse events, because the rules under test run
// when a box is typed in or left, not when its text is set from code. Files and settings are read
// back to check what was stored.
class CWKeyerWindow : public CWWindowTest {
protected:
    // The keyer window shown and active, as Ctrl+C shows it.
    class CWFrm& Shown() {
        OpenCW();
        // The type and the function that returns the window share a name, so the type needs the
        // word class in front of it wherever the function is visible.
        class CWFrm& k = CWFrm();
        k.show();
        k.activateWindow();
        // Focus and key events reach the boxes reliably only once the window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&k));
        return k;
    }
    // Types into a box as the operator does: click in, type, leave with Tab.
    void TypeInto(VbTextBox* box, const QString& text) {
        // Does not empty the box first. Callers that want only the new text in it call SetText
        // with an empty string before this.
        box->setFocus();
        Type(text);
        Key(Qt::Key_Tab);
    }
    static QByteArray CwTxt() { return ReadAll(JoinPath(State().Folders.StartDir, "CW.txt")); }
};

TEST_F(CWKeyerWindow, OpensWithItsTitleAndDesignValues) {
    class CWFrm& k = Shown();
    EXPECT_EQ(k.windowTitle(), "CW String Selections");
    EXPECT_EQ(k.Text10->Text(), "0");
    EXPECT_EQ(k.Text14->Text(), "&H378");
    EXPECT_EQ(k.Get<QLabel>("Label4")->text(),
              "Wildcards are $ for Call, * for RST  and # for Number (where applicable).");
}

TEST_F(CWKeyerWindow, NumberBoxesTakeOnlyTheirKeysAndMendWhatTheyHoldWhenLeft) {
    class CWFrm& k = Shown();
    // Each row has two stages: what the key filter let through, then what the leave rule made of
    // it. "2x5" loses its x while typing, whereas "60" is accepted as typed and turns to 0 only on
    // leaving, as the loop time must stay under 60.
    const struct {
        VbTextBox* box;
        const char* typed;
        const char* whileTyping;
        const char* afterLeaving;
    } cases[] = {
        {k.Text10, "12:", "12:", "0"},      // ":" passes the filter but is no number
        {k.Text11, "2x5", "25", "25"},
        {k.Text11, "", "", "0"},
        {k.txtSpace, "-12", "-8", "-8"},    // below -8 is -8 at once
        {k.txtSpace, "3a.5", "3.5", "3.5"},
        {k.txtSpace, "-", "-", "0"},
        {k.txtCWLoop, "59.5", "59.5", "59.5"},
        {k.txtCWLoop, "60", "60", "0"},
        {k.txtCWLoop, "1-2", "12", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box->objectName().toStdString()) + " " + c.typed);
        c.box->setFocus();
        // Emptied from code, so that the text left by the row before does not mix with the typed
        // keys.
        c.box->SetText(QString());
        Type(QString::fromLatin1(c.typed));
        // Checked before Tab, while the box still has the focus and its leave rule has not run.
        EXPECT_EQ(c.box->Text(), c.whileTyping);
        Key(Qt::Key_Tab);
        EXPECT_EQ(c.box->Text(), c.afterLeaving);
    }
    // The repeat interval follows the box when it is left.
    TypeInto(k.txtCWLoop, "");
    k.txtCWLoop->SetText(QString());
    TypeInto(k.txtCWLoop, "2.5");
    // The box holds seconds and the timer milliseconds: 2.5 gives 2500. Below, 60 is mended to 0,
    // and the interval follows the mended value.
    EXPECT_EQ(k.tmrRepeat->Interval(), 2500);
    k.txtCWLoop->SetText(QString());
    TypeInto(k.txtCWLoop, "60");
    EXPECT_EQ(k.tmrRepeat->Interval(), 0);
    // The port box was left holding 0, which opens no port.
    EXPECT_FALSE(k.Comm->PortOpen());
}

TEST_F(CWKeyerWindow, PortAndSpeedBoxesSelectTheirTextWhenEntered) {
    class CWFrm& k = Shown();
    k.Text11->SetText(QStringLiteral("25"));
    // The focus goes elsewhere first, so that the next line is a real entry into Text11; a box
    // that already has the focus gets no new focus event.
    k.Text10->setFocus();
    k.Text11->setFocus();
    EXPECT_EQ(k.Text11->SelText(), "25");
    // Typing replaces the selected 25; without the selection the old digits would remain beside
    // the new ones.
    Type("30");
    EXPECT_EQ(k.Text11->Text(), "30");
}

TEST_F(CWKeyerWindow, LessAndMoreStepTheWordSpaceNeverBelowMinusEight) {
    class CWFrm& k = Shown();
    // Two steps down from -7 reach -8 and stay there, so one step up gives -7 again and not -8.
    k.txtSpace->SetText(QStringLiteral("-7"));
    QTest::mouseClick(k.Command5, Qt::LeftButton);
    QTest::mouseClick(k.Command5, Qt::LeftButton);
    EXPECT_EQ(k.txtSpace->Text(), "-8");
    QTest::mouseClick(k.Command6, Qt::LeftButton);
    EXPECT_EQ(k.txtSpace->Text(), "-7");
    // Text that is no number is replaced by 0, not stepped to 1.
    k.txtSpace->SetText(QStringLiteral("x"));
    QTest::mouseClick(k.Command6, Qt::LeftButton);
    EXPECT_EQ(k.txtSpace->Text(), "0");
}

TEST_F(CWKeyerWindow, MessageBoxesTakeCapitalsAndNeverAQuote) {
    class CWFrm& k = Shown();
    k.Text1->setFocus();
    // CW.txt holds these texts between quotes, so a quote inside one could not be told from its
    // end.
    Type("cq \"test\" $");
    EXPECT_EQ(k.Text1->Text(), "CQ TEST $");
    // Pasted: the quotes go, the caret stays after the pasted text.
    k.Text5->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("TU \"5NN\""));
    k.Text5->paste();
    EXPECT_EQ(k.Text5->Text(), "TU 5NN");
    // The pasted text has 8 characters; without its two quotes 6 are left, and the caret stands
    // after the last.
    EXPECT_EQ(k.Text5->SelStart(), 6);
    k.Text14->setFocus();
    k.Text14->SetText(QString());
    // The address box drops quotes as well, but keeps small letters as typed.
    Type("&h3\"bc");
    EXPECT_EQ(k.Text14->Text(), "&h3bc");
}

TEST_F(CWKeyerWindow, KeyingOptionsSetTheModeAndWinKeyLoadsItsWindowHidden) {
    class CWFrm& k = Shown();
    // The mode is not always the option's number: Option4 stands for no keying and gives 0.
    const std::pair<QRadioButton*, int> cases[] = {
        {k.Option2, 2}, {k.Option3, 3}, {k.Option4, 0}, {k.Option1, 1}};
    for (const auto& [option, mode] : cases) {
        // Clicked near the left edge, on the button's indicator. The middle of a wide radio button
        // can lie beyond its label, where a click does nothing.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        EXPECT_EQ(State().CW.CWKeyingMode, mode) << option->text().toStdString();
    }
    EXPECT_TRUE(k.cmdConfWinkey->isHidden());
    EXPECT_EQ(frmWinKeyIfLoaded(), nullptr);
    QTest::mouseClick(k.Option5, Qt::LeftButton, {}, QPoint(8, k.Option5->height() / 2));
    EXPECT_EQ(State().CW.CWKeyingMode, 5);
    EXPECT_TRUE(k.cmdConfWinkey->isVisible());
    ASSERT_NE(frmWinKeyIfLoaded(), nullptr);
    // Choosing the option loads the chip's window so that its boxes exist, but does not show it.
    EXPECT_FALSE(frmWinKeyIfLoaded()->isVisible());
    // The button stays once shown.
    QTest::mouseClick(k.Option4, Qt::LeftButton, {}, QPoint(8, k.Option4->height() / 2));
    EXPECT_TRUE(k.cmdConfWinkey->isVisible());
}

TEST_F(CWKeyerWindow, ConfigureWinkeyShowsItsWindowModallyThenDoneHasTheFocus) {
    class CWFrm& k = Shown();
    k.SelectOption(k.Option5);
    // Both timers are set before the click, because the click does not return while the modal
    // window is open. At 10 ms the window is noted, and at 20 ms it is hidden, which ends the
    // modal loop.
    QTimer::singleShot(20, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->hide();
    });
    QWidget* seen = nullptr;
    QTimer::singleShot(10, [&] { seen = QApplication::activeModalWidget(); });
    QTest::mouseClick(k.cmdConfWinkey, Qt::LeftButton);
    EXPECT_EQ(seen, frmWinKeyIfLoaded());
    EXPECT_EQ(k.focusWidget(), k.Command1);
}

TEST_F(CWKeyerWindow, ASpeedChangeGoesToTheKeyerChipsSpeedBoxAndToTheOpenChip) {
    ChipOnCom5 chip;
    class CWFrm& k = Shown();
    k.SelectOption(k.Option5);
    chip.Open();
    // Of these only 25 and 99 are taken: 4, 100 and x leave both the chip and its speed box alone,
    // so the box still shows 99.
    for (const char* speed : {"25", "4", "99", "100", "x"}) k.Text11->SetText(QString::fromLatin1(speed));
    EXPECT_EQ(frmWinKey().txtWKWPM->Text(), "99");
    wk_close();
    State().WinKey.WinKeyOpen = 0;
    k.Text11->SetText(QStringLiteral("30"));  // closed: nothing goes, the box still follows
    EXPECT_EQ(frmWinKey().txtWKWPM->Text(), "30");
    // 25 is hex 19 and 99 is hex 63, each sent after an 02. There is no third 02 pair, so neither
    // the refused speeds nor the 30 set after closing reached the chip.
    EXPECT_EQ(chip.SentAfterOpen(7), "02 19 02 63 0A 00 03");
}

TEST_F(CWKeyerWindow, TimerAndSleepDisableTheLoopControlsLoopCalibratesOnce) {
    keyClock.nsPerStep = 50;  // 5,000,000 counts in 250 ms: 1,200,000 per 60 ms
    class CWFrm& k = Shown();
    EXPECT_FALSE(k.txtLoop->isEnabled());
    QTest::mouseClick(k.optLoop, Qt::LeftButton, {}, QPoint(8, k.optLoop->height() / 2));
    EXPECT_TRUE(k.txtLoop->isEnabled() && k.cmdLoopFaster->isEnabled() && k.cmdLoopSlower->isEnabled());
    // 250 ms at 50 ns a step is 5,000,000 counts, and 60 / 250 of that is 1,200,000.
    EXPECT_EQ(k.txtLoop->Text(), "1200000");
    QTest::mouseClick(k.cmdLoopFaster, Qt::LeftButton);
    // Faster takes off a tenth. Slower then returns exactly to 1,200,000, where adding a tenth of
    // 1,080,000 would give only 1,188,000.
    EXPECT_EQ(k.txtLoop->Text(), "1080000");
    EXPECT_EQ(k.LoopsPer60ms, 1'080'000);
    EXPECT_EQ(QApplication::focusWidget(), k.Command1);
    QTest::mouseClick(k.cmdLoopSlower, Qt::LeftButton);
    EXPECT_EQ(k.txtLoop->Text(), "1200000");
    // Calibrated once: choosing Loop again keeps the tuned count.
    QTest::mouseClick(k.cmdLoopFaster, Qt::LeftButton);
    QTest::mouseClick(k.OptSleep, Qt::LeftButton, {}, QPoint(8, k.OptSleep->height() / 2));
    EXPECT_FALSE(k.txtLoop->isEnabled());
    QTest::mouseClick(k.optLoop, Qt::LeftButton, {}, QPoint(8, k.optLoop->height() / 2));
    EXPECT_EQ(k.txtLoop->Text(), "1080000");
    // Keyed by the loop: 1,080,000 counts per unit at 20 WPM.
    Message(k.Text9, "E");
    // Forgets the limits recorded so far, so that only the loops of the message sent below are
    // counted.
    keyClock.loopLimits.clear();
    QTest::mouseClick(k.Command4, Qt::LeftButton);
    // E is 1000, four units with one loop each. At 20 WPM a unit is 60 ms, so the limit equals the
    // tuned count unscaled.
    ASSERT_EQ(keyClock.loopLimits.size(), 4u);
    EXPECT_EQ(keyClock.loopLimits[0], 1'080'000);
}

TEST_F(CWKeyerWindow, LoadRestoresTheTimingMethodAndCalibratesALoopWithoutACount) {
    keyClock.nsPerStep = 50;
    // Saved before the window is first asked for, since it reads these settings while loading. An
    // offset of 0 means no count yet, so it calibrates.
    SaveSetting("UserCWSelection", "Loop");
    SaveSetting("UserCWLoopOffset", "0");
    class CWFrm& k = CWFrm();
    EXPECT_TRUE(k.optLoop->isChecked());
    EXPECT_EQ(k.txtLoop->Text(), "1200000");
    // The next CWFrm() call then builds a new window, which loads the changed settings.
    delete CWFrmIfLoaded();
    SaveSetting("UserCWSelection", "sleep");  // not exactly a method: Timer stays
    SaveSetting("UserCWLoopOffset", "987654");
    class CWFrm& again = CWFrm();
    EXPECT_TRUE(again.optTimer->isChecked());
    // The saved count is shown even though Timer is in use, and the box stays disabled.
    EXPECT_EQ(again.txtLoop->Text(), "987654");
    EXPECT_FALSE(again.txtLoop->isEnabled());
}

TEST_F(CWKeyerWindow, TestSendsF9ShowingSendingMeanwhile) {
    class CWFrm& k = Shown();
    Message(k.Text9, "VVV DE ");
    // Stands in for the key line and notes at each key change whether the sending label is
    // visible. This has to be seen during the send, as the label is hidden again by the time the
    // click returns.
    struct WatchingLine : KeyLine {
        QLabel* label = nullptr;
        int sets = 0, shown = 0;
        bool Set(bool) noexcept override {
            ++sets;
            shown += label->isVisible() ? 1 : 0;
            return true;
        }
    } watching;
    // Set before the line is handed over, because Set() uses the pointer without a check.
    watching.label = k.Label23;
    SetCWKeyLine(&watching);
    QTest::mouseClick(k.Command4, Qt::LeftButton);
    // Without this the comparison below would also hold for 0 and 0, when nothing was keyed.
    EXPECT_GT(watching.sets, 0);
    EXPECT_EQ(watching.shown, watching.sets);
    EXPECT_TRUE(k.Label23->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), k.Text1);
    // With no keying interface it sends nothing.
    k.SelectOption(k.Option4);
    watching.sets = 0;
    QTest::mouseClick(k.Command4, Qt::LeftButton);
    EXPECT_EQ(watching.sets, 0);
}

TEST_F(CWKeyerWindow, DoneWritesTheEighteenLinesAndShowsTheMessageListMinimised) {
    PtyPair pty;  // COM1, so leaving the port box opens a port that exists
    pty.BecomeCom(1);
    class CWFrm& k = Shown();
    const std::pair<VbTextBox*, const char*> typed[] = {
        {k.Text1, "cq test $"}, {k.Text2, "$ *"}, {k.Text3, "tu $ !"}, {k.Text9, "vvv de "},
        {k.Text13, "agn?"},     {k.Text10, "1"},  {k.Text11, "25"},    {k.txtSpace, "-2"},
        {k.txtCWLoop, "5"},
    };
    for (const auto& [box, text] : typed) {
        // TypeInto adds to what the box holds, so the design values have to go first.
        box->SetText(QString());
        TypeInto(box, QString::fromLatin1(text));
    }
    QTest::mouseClick(k.Option2, Qt::LeftButton, {}, QPoint(8, k.Option2->height() / 2));
    QTest::mouseClick(k.OptSleep, Qt::LeftButton, {}, QPoint(8, k.OptSleep->height() / 2));
    QTest::mouseClick(k.Command1, Qt::LeftButton);
    EXPECT_EQ(CwTxt(),
              "\"CQ TEST $\"\r\n\"$ *\"\r\n\"TU $ !\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"VVV DE \"\r\n"
              "\"1\"\r\n\"25\"\r\n\"\"\r\n\"AGN?\"\r\n\"-2\"\r\n2\r\n\"&H378\"\r\n1\r\n\"5\"\r\n");
    // The timing method is kept in the user's settings. Loop was never chosen, so its count is
    // still 0.
    EXPECT_EQ(GetSetting("UserCWSelection"), "Sleep");
    EXPECT_EQ(GetSetting("UserCWLoopOffset"), "0");
    EXPECT_FALSE(k.isVisible());
    ASSERT_NE(frmCWStringsIfLoaded(), nullptr);
    EXPECT_TRUE(frmCWStringsIfLoaded()->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(dialogs_.Boxes().empty());

    // Read back at the next start, into a fresh window.
    const QByteArray file = CwTxt();
    // Both windows and the state are discarded, so the values checked below can only come from the
    // file and the settings.
    delete frmCWStringsIfLoaded();
    delete CWFrmIfLoaded();
    State().CW = CWKeyerState();
    Form1().LoadCWSettings();
    class CWFrm& back = CWFrm();
    EXPECT_TRUE(back.isHidden());
    EXPECT_EQ(back.Text1->Text(), "CQ TEST $");
    EXPECT_EQ(back.Text13->Text(), "AGN?");
    EXPECT_EQ(back.Text11->Text(), "25");
    EXPECT_EQ(back.txtSpace->Text(), "-2");
    EXPECT_TRUE(back.Option2->isChecked());
    EXPECT_EQ(State().CW.CWKeyingMode, 2);
    EXPECT_EQ(back.tmrRepeat->Interval(), 5000);
    EXPECT_TRUE(back.OptSleep->isChecked());
}

TEST_F(CWKeyerWindow, DoneWithNoneChosenShowsNoMessageList) {
    class CWFrm& k = Shown();
    k.SelectOption(k.Option4);
    QTest::mouseClick(k.Command1, Qt::LeftButton);
    // None is written as mode 0, on the line before the address.
    EXPECT_TRUE(CwTxt().contains("\r\n0\r\n\"&H378\"\r\n"));
    EXPECT_EQ(frmCWStringsIfLoaded(), nullptr);
}

TEST_F(CWKeyerWindow, ADoneThatCannotWriteSaysWhyKeepsTheOldFileAndStillHides) {
    class CWFrm& k = Shown();
    const QString path = JoinPath(State().Folders.StartDir, "CW.txt");
    // A folder of that name makes the write fail whatever rights the test runs with.
    QDir().mkpath(path);  // a folder where the file would go
    // Differs from the Sleep chosen next, so a save made in spite of the failure would show below.
    SaveSetting("UserCWSelection", "Loop");
    QTest::mouseClick(k.OptSleep, Qt::LeftButton, {}, QPoint(8, k.OptSleep->height() / 2));
    QTest::mouseClick(k.Command1, Qt::LeftButton);
    // Stops the test here if no box came up, as the next line indexes the first one.
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    EXPECT_TRUE(dialogs_.Boxes()[0].text.contains(path)) << dialogs_.Boxes()[0].text.toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_FALSE(k.isVisible());
    EXPECT_EQ(GetSetting("UserCWSelection"), "Loop");  // not saved either
    EXPECT_EQ(frmCWStringsIfLoaded(), nullptr);
}

TEST_F(CWKeyerWindow, TheCloseBoxHidesAndKeepsTheLiveSettings) {
    class CWFrm& k = Shown();
    Message(k.Text1, "CQ");
    k.close();
    EXPECT_FALSE(k.isVisible());
    // The same object is still loaded, so closing hid the window without destroying it.
    ASSERT_EQ(CWFrmIfLoaded(), &k);
    EXPECT_EQ(k.Text1->Text(), "CQ");
}

TEST_F(CWKeyerWindow, AtStartTheOptionShownAlwaysMatchesTheMode) {
    // The first fourteen lines of the file. The mode follows as the fifteenth and last, so these
    // files also end before the address and the repeat time.
    const QByteArray head = "\"CQ\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
                            "\"0\"\r\n\"fast\"\r\n\"\"\r\n\"\"\r\n\"-12\"\r\n";
    const struct {
        const char* mode;
        // A pointer to member, because each round builds a new window and the button must be
        // looked up in that one.
        QRadioButton* CWFrm::*option;
        int expected;
    } cases[] = {{"5", &CWFrm::Option5, 5}, {"4", &CWFrm::Option4, 0}, {"3", &CWFrm::Option3, 3},
                 {"\"x\"", &CWFrm::Option4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        WriteAll(JoinPath(State().Folders.StartDir, "CW.txt"), head + c.mode + "\r\n");
        State().CW = CWKeyerState();
        Form1().LoadCWSettings();
        class CWFrm& k = CWFrm();
        EXPECT_TRUE((k.*c.option)->isChecked());
        EXPECT_EQ(State().CW.CWKeyingMode, c.expected);
        // Values the file gets wrong are mended on loading: the empty ninth message gets its
        // default text, "fast" becomes 0 and -12 becomes -8.
        EXPECT_EQ(k.Text9->Text(), "VVV DE ");
        EXPECT_EQ(k.Text11->Text(), "0");
        EXPECT_EQ(k.txtSpace->Text(), "-8");
        // The window itself is not shown here, so isVisible() alone would be false in every round;
        // isHidden() tells the button's own state.
        EXPECT_EQ(k.cmdConfWinkey->isVisible() || !k.cmdConfWinkey->isHidden(), c.expected == 5);
        EXPECT_EQ(frmWinKeyIfLoaded() != nullptr, c.expected == 5);
        // Unloaded after each round, or the window loaded for mode 5 would still be found in the
        // rounds that expect none. Deleting null does nothing.
        delete frmWinKeyIfLoaded();
        delete CWFrmIfLoaded();
    }
}

}  // namespace
