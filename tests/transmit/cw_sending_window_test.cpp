// Morse messages sent from the main window's keys in a CW log, as the
// operator sends them: function keys with wildcards, "!" logging the contact,
// a function key cutting another message, Esc, keyboard CW with Backspace,
// the repeat, a held key and the close request while a message is keyed.
#include <QCloseEvent>
#include <QPushButton>

#include "transmit/cw_window_support.h"
#include "platform/vbtimer.h"
#include "platform/widgets/key_clicks.h"

namespace {

using CWSending = CWWindowTest;

TEST_F(CWSending, F1SendsItsMessageWithTheCallFromTheCallBox) {
    class Form1& f = OpenCW();
    Message(CWFrm().Text1, "CQ TEST $");
    Type("ja1abc");
    Key(Qt::Key_F1);
    EXPECT_EQ(Keyed(), "CQ TEST JA1ABC");
    EXPECT_EQ(State().CW.CWSending, 0);
    EXPECT_EQ(f.lblDialog->text(), "");  // nothing left to send
    EXPECT_EQ(f.txtCall->Text(), "JA1ABC");
}

TEST_F(CWSending, AnExclamationMarkLogsTheContactWhereItStands) {
    OpenCW();
    Message(CWFrm().Text2, "TU!E");
    // Which contact count the log had at every element keyed.
    struct CountingLine : KeyLine {
        std::vector<std::pair<bool, int>> sets;
        bool Set(bool down) noexcept override {
            sets.emplace_back(down, State().Log.ContactCount);
            return true;
        }
    } counting;
    counting.sets.reserve(64);
    SetCWKeyLine(&counting);
    Type("w1aw");
    Key(Qt::Key_Tab);
    Type("ct");
    Key(Qt::Key_F2);
    // T (6 elements) and U (10) before the contact, E (4) after it.
    ASSERT_EQ(counting.sets.size(), 20u);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(counting.sets[i].second, 0) << i;
    for (size_t i = 16; i < 20; ++i) EXPECT_EQ(counting.sets[i].second, 1) << i;
    EXPECT_TRUE(LogBytes().startsWith("\"W1AW\",\"599\",\"CT\",\"599\",\"USA\"")) << LogBytes().toStdString();
    EXPECT_TRUE(Form1().txtCall->Text().isEmpty());
}

TEST_F(CWSending, AnExclamationMarkWithAnEmptyCallBoxLogsNothing) {
    OpenCW();
    Message(CWFrm().Text3, "TU !");
    Key(Qt::Key_F3);
    EXPECT_EQ(Keyed(), "TU");
    EXPECT_EQ(State().Log.ContactCount, 0);
}

TEST_F(CWSending, F2DuringF1CutsF1AfterItsCurrentCharacter) {
    OpenCW();
    class CWFrm& k = CWFrm();
    Message(k.Text1, "CQ TEST");
    Message(k.Text2, "TU");
    k.txtCWLoop->SetText(QStringLiteral("5"));
    Post(Qt::Key_F2);
    Key(Qt::Key_F1);
    EXPECT_EQ(Keyed(), "CTU");
    // The main window's key ended the repeat F1 had armed.
    EXPECT_EQ(State().CW.CWRepeat, 0);
    EXPECT_FALSE(k.tmrRepeat->Enabled());
}

TEST_F(CWSending, EscEmptiesTheMessageAndLeavesTheEntryLineWhileSending) {
    class Form1& f = OpenCW();
    Message(CWFrm().Text1, "CQ TEST");
    Type("k1abc");
    Post(Qt::Key_Escape, QStringLiteral("\x1b"));
    Key(Qt::Key_F1);
    EXPECT_EQ(Keyed(), "C");
    EXPECT_EQ(f.txtCall->Text(), "K1ABC");
    Key(Qt::Key_Escape);  // nothing being sent: the entry line clears
    EXPECT_EQ(f.txtCall->Text(), "");
}

TEST_F(CWSending, KeyboardCwSendsTypedCapitalsAndBackspaceTakesBackTheLastUnsent) {
    class Form1& f = OpenCW();
    Key(Qt::Key_F12);
    ASSERT_EQ(State().CW.KeyboardCWMode, 1);
    // Typed while "A" is being keyed: B, C, then Backspace takes C back.
    Post(Qt::Key_B, QStringLiteral("b"));
    Post(Qt::Key_C, QStringLiteral("c"));
    Post(Qt::Key_Backspace, QStringLiteral("\b"));
    Type("a");
    EXPECT_EQ(Keyed(), "AB");
    EXPECT_EQ(f.txtCall->Text(), "");  // keyboard CW types nothing into the box
    EXPECT_EQ(f.lblDialog->text(), "Keyboard CW Mode is on.  Press F12 to exit.");
    Key(Qt::Key_F12);
    EXPECT_EQ(State().CW.KeyboardCWMode, 0);
    Type("w");
    EXPECT_EQ(f.txtCall->Text(), "W");
}

TEST_F(CWSending, SpaceInKeyboardCwDoesNotPressTheFocusedButton) {
    class Form1& f = OpenCW();
    Type("k1abc");
    Key(Qt::Key_F12);
    f.cmdClear->setFocus();
    QTest::keyClick(f.cmdClear, Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(f.txtCall->Text(), "K1ABC");  // Clear was not pressed
    ASSERT_EQ(line.Entries().size(), 8u);    // a word space keyed instead
    for (const auto& e : line.Entries()) EXPECT_FALSE(e.down);
}

TEST_F(CWSending, F1RepeatsAfterEachEndUntilAKeyIsPressed) {
    OpenCW();
    class CWFrm& k = CWFrm();
    Message(k.Text1, "E");
    k.show();
    k.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&k));
    k.txtCWLoop->setFocus();
    Type("0.05");
    Key(Qt::Key_Tab);  // leaving the box sets the interval
    ASSERT_EQ(k.tmrRepeat->Interval(), 50);
    k.Command1_Click();  // Done: back to the main window
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form1()));
    Form1().txtCall->setFocus();
    Key(Qt::Key_F1);
    EXPECT_EQ(State().CW.CWRepeat, 1);
    EXPECT_TRUE(k.tmrRepeat->Enabled());
    // (The test's clock stands still between sendings: the Es read as one word.)
    ASSERT_TRUE(keys::WaitFor([&] { return Keyed() == "EEE"; })) << Keyed();
    Key(Qt::Key_Home);  // any key stops it
    EXPECT_EQ(State().CW.CWRepeat, 0);
    EXPECT_FALSE(k.tmrRepeat->Enabled());
    const std::string sent = Keyed();
    QTest::qWait(150);
    EXPECT_EQ(Keyed(), sent);
}

TEST_F(CWSending, AHeldFunctionKeySendsItsMessageOnce) {
    OpenCW();
    Message(CWFrm().Text1, "TEST");
    for (int i = 0; i < 3; ++i) Post(Qt::Key_F1, QString(), true);  // the key's repeats
    Key(Qt::Key_F1);
    EXPECT_EQ(Keyed(), "TEST");
}

TEST_F(CWSending, ACloseRequestWhileSendingIsRefusedAndStopsTheMessage) {
    class Form1& f = OpenCW();
    Message(CWFrm().Text1, "CQ TEST");
    QCoreApplication::postEvent(&f, new QCloseEvent);
    Key(Qt::Key_F1);
    EXPECT_EQ(Keyed(), "C");
    EXPECT_FALSE(f.IsUnloaded());
    EXPECT_TRUE(f.isVisible());
}

TEST_F(CWSending, WithoutAKeyingInterfaceTheFunctionKeysSendNothing) {
    class Form1& f = Open();
    Message(CWFrm().Text1, "CQ TEST");
    State().CW.CWBuffer = QStringLiteral("left over");
    int f1 = 112;
    CWFrm().FKeyCW(f1);
    EXPECT_EQ(State().CW.CWBuffer, "");  // emptied all the same
    Key(Qt::Key_F1);
    EXPECT_TRUE(line.Entries().empty());
    EXPECT_EQ(f.lblDialog->text(), "");
}

TEST_F(CWSending, CodesWithoutAMessageEmptyTheBufferAndSendNothing) {
    OpenCW();
    class CWFrm& k = CWFrm();
    for (int code : {121, 123, 111, 125}) {
        State().CW.CWBuffer = QStringLiteral("XYZ");
        k.FKeyCW(code);
        EXPECT_EQ(State().CW.CWBuffer, "") << code;
    }
    EXPECT_TRUE(line.Entries().empty());
    Message(k.Text12, "F TEN");
    Key(Qt::Key_F10);  // arrives as 124
    EXPECT_EQ(Keyed(), "F TEN");
}

TEST_F(CWSending, UpAndDownOnTheMainWindowStepTheSpeed) {
    class Form1& f = OpenCW();
    Key(Qt::Key_Up);
    EXPECT_EQ(CWFrm().Text11->Text(), "21");
    EXPECT_EQ(f.lblDialog->text(), "21 WPM");
    for (int i = 0; i < 22; ++i) Key(Qt::Key_Down);
    EXPECT_EQ(CWFrm().Text11->Text(), "-1");  // no lower limit; nothing is keyed then
    Message(CWFrm().Text1, "E");
    Key(Qt::Key_F1);
    EXPECT_TRUE(line.Entries().empty());
}

}  // namespace
