// The keyer chip as the operator uses it, end to end on the chip simulator:
// chosen in the CW keyer window and opened from "Configure Winkey", then
// driven from the main window's keys. What the chip got is compared byte
// for byte.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <atomic>

#include "platform/devices/serial_port.h"
#include "platform/widgets/vb_textbox.h"
#include "support/exit_catcher.h"
#include "support/winkey_chip.h"
#include "transmit/cw_window_support.h"

namespace {

using namespace std::chrono_literals;

// Gives the expected text in the same hex form as the chip's log, "TU" becoming "54 55"; strlen
// leaves the closing zero out.
std::string TextHex(const char* text) { return HexBytes(std::vector<uint8_t>(text, text + std::strlen(text))); }

// Puts the chip simulator behind the main window of a CW log. A test opens the chip with
// OpenWithChip, presses keys as the operator would, and reads the result through Sent, which hides
// the bytes that the open itself caused.
class WinKeyKeying : public CWWindowTest {
protected:
    void SetUp() override {
        CWWindowTest::SetUp();
        State().Folders.DataDir = QDir::current().filePath(QStringLiteral("Kelvra"));
        QDir().mkpath(State().Folders.DataDir);
    }

    // The main window in a CW log with the chip chosen and open on COM 5.
    class Form1& OpenWithChip() {
        // Form1, CWFrm and frmWinKey each name both a class and a function that returns the
        // window, so the word "class" is needed wherever the type is meant.
        class Form1& f = OpenCW();
        class CWFrm& k = CWFrm();
        k.SelectOption(k.Option5);
        class frmWinKey& w = frmWinKey();
        w.txtWKComPort->SetText(QStringLiteral("5"));
        // SetText moves no focus, so the handler that stores the port is called by hand before the
        // open uses it.
        w.txtWKComPort_LostFocus();
        w.cmdOpenWinkey_Click();
        // EXPECT and not ASSERT, because a fatal check needs a function that returns void.
        EXPECT_EQ(w.lblOpenStatus->text(), "WK Success!");
        // The keys of a test go to the call box, so the focus has to come back from the keyer
        // windows.
        f.activateWindow();
        f.txtCall->setFocus();
        return f;
    }
    // What the main window's keys sent after the open's handshake and settings.
    std::string Sent(size_t count, std::chrono::milliseconds wait = 1000ms) {
        const std::string all = chip.SentAfterOpen(kSettings + count, wait);
        // A byte takes three characters with its blank, so the settings fill 13 * 3 = 39 and the
        // first later byte starts at index 39. With nothing after them the text has 38 characters
        // and the result is empty.
        return all.size() > kSettings * 3 ? all.substr(kSettings * 3) : std::string();
    }
    // Bytes of the settings sent by an open: two each for speed, weight, ratio, pin configuration
    // and mode, and three for lead-in and tail, 5 * 2 + 3 = 13.
    static constexpr size_t kSettings = 13;

    ChipOnCom5 chip;
};

TEST_F(WinKeyKeying, NewUserChoosesTheChipConfiguresItAndOpensIt) {
    OpenCW();
    class CWFrm& k = CWFrm();
    k.Text11->SetText(QStringLiteral("13"));
    k.SelectOption(k.Option5);
    // In the modal window: the port typed in, Open, Done.
    std::string status, version;
    // The click on cmdConfWinkey does not return until the modal window closes, so the operator's
    // steps are queued beforehand and run inside it. If another window is modal, the steps are
    // skipped and the empty status fails the test.
    QTimer::singleShot(20, [&] {
        class frmWinKey& w = frmWinKey();
        if (QApplication::activeModalWidget() != &w) return;
        w.txtWKComPort->setFocus();
        QTest::keyClick(w.txtWKComPort, Qt::Key_End);
        // Removes the 0 that the box starts with, so that the typed 5 does not become 05.
        QTest::keyClick(w.txtWKComPort, Qt::Key_Backspace);
        QTest::keyClicks(w.txtWKComPort, QStringLiteral("5"));
        QTest::mouseClick(w.cmdOpenWinkey, Qt::LeftButton);
        status = w.lblOpenStatus->text().toStdString();
        version = w.lblVersion->text().toStdString();
        QTest::mouseClick(w.cmdDone, Qt::LeftButton);
    });
    QTest::mouseClick(k.cmdConfWinkey, Qt::LeftButton);
    EXPECT_EQ(status, "WK Success!");
    EXPECT_EQ(version, "Version # 23");
    // The second byte, 0D, is the 13 typed into the CW keyer's speed box before this window was
    // first loaded.
    EXPECT_EQ(chip.SentAfterOpen(kSettings), "02 0D 03 32 04 00 00 17 32 09 06 0E 00");
    EXPECT_FALSE(frmWinKey().isVisible());
    EXPECT_EQ(ReadAll(State().Folders.DataDir + QStringLiteral("/WK.txt")),
              "5\r\n\"13\"\r\n\"50\"\r\n\"0\"\r\n\"0\"\r\n\"50\"\r\n6\r\n0\r\n");
}

// The chip's speed box follows the CW keyer's speed only while the chip is
// chosen; a speed typed while another keyer was chosen reaches the chip at
// the next Open all the same.
TEST_F(WinKeyKeying, OpenSendsTheSpeedTypedWhileAnotherKeyerWasChosen) {
    OpenCW();  // RTS keying at 20 WPM
    class CWFrm& k = CWFrm();
    k.show();
    k.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&k));
    const auto choose = [](QRadioButton* option) {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    };
    choose(k.Option5);  // loads the chip's window, its speed box at 20
    choose(k.Option1);
    k.Text11->setFocus();
    Type(QStringLiteral("25"));
    Key(Qt::Key_Tab);
    choose(k.Option5);
    class frmWinKey& w = frmWinKey();
    ASSERT_EQ(k.Text11->Text(), "25");
    ASSERT_EQ(w.txtWKWPM->Text(), "20");

    std::string status;
    QTimer::singleShot(20, [&] {
        if (QApplication::activeModalWidget() != &w) return;
        w.txtWKComPort->setFocus();
        QTest::keyClick(w.txtWKComPort, Qt::Key_End);
        QTest::keyClick(w.txtWKComPort, Qt::Key_Backspace);
        QTest::keyClicks(w.txtWKComPort, QStringLiteral("5"));
        QTest::mouseClick(w.cmdOpenWinkey, Qt::LeftButton);
        status = w.lblOpenStatus->text().toStdString();
        QTest::mouseClick(w.cmdDone, Qt::LeftButton);
    });
    QTest::mouseClick(k.cmdConfWinkey, Qt::LeftButton);
    EXPECT_EQ(status, "WK Success!");
    EXPECT_EQ(chip.SentAfterOpen(kSettings), "02 19 03 32 04 00 00 17 32 09 06 0E 00");
    EXPECT_EQ(w.txtWKWPM->Text(), "25");
}

TEST_F(WinKeyKeying, F1SendsItsMessageWithTheCallAndNothingIsKeyedOnTheLine) {
    OpenWithChip();
    Message(CWFrm().Text1, "CQ TEST $");
    Type("ja1abc");
    Key(Qt::Key_F1);
    // The call takes the place of the $ in capitals: 8 characters of "CQ TEST " and 6 of the call
    // make 14.
    EXPECT_EQ(Sent(14), TextHex("CQ TEST JA1ABC"));
    EXPECT_EQ(Keyed(), "");
    EXPECT_EQ(State().CW.CWSending, 0);
}

TEST_F(WinKeyKeying, UpSendsTheNewSpeed) {
    class Form1& f = OpenWithChip();
    Key(Qt::Key_Up);
    EXPECT_EQ(Sent(2), "02 15");
    EXPECT_EQ(f.lblDialog->text(), "21 WPM");
    EXPECT_EQ(frmWinKey().txtWKWPM->Text(), "21");
}

TEST_F(WinKeyKeying, EscWhileTheChipKeysClearsItAndKeepsTheEntryLine) {
    class Form1& f = OpenWithChip();
    Message(CWFrm().Text1, "CQ TEST $");
    Type("ja1abc");
    Key(Qt::Key_F1);
    // Waits until the whole message is with the chip, so the clear that Esc sends must be byte 15.
    ASSERT_EQ(Sent(14), TextHex("CQ TEST JA1ABC"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(Sent(15), TextHex("CQ TEST JA1ABC") + " 0A");
    EXPECT_EQ(f.txtCall->Text(), "JA1ABC");
}

TEST_F(WinKeyKeying, KeyboardCwSendsTypedLettersAndNoControlCharacter) {
    OpenWithChip();
    Key(Qt::Key_F12);
    Type("a");
    Key(Qt::Key_Return);
    Type("b");
    EXPECT_EQ(Sent(2), "41 42");
    // The check above is content with two bytes; this one waits for a third, which Return would
    // have caused.
    EXPECT_EQ(Sent(3, 100ms), "41 42");
}

TEST_F(WinKeyKeying, KeyboardCwBackspaceWithdrawsTheChipsLastCharacter) {
    OpenWithChip();
    Type("w");  // nothing to key: keyboard CW is off
    Key(Qt::Key_F12);
    CWFrm().Text11->SetText(QStringLiteral("5"));
    Type("ab");
    Key(Qt::Key_Backspace);
    // The speed change comes first as 02 05, then the two letters, then 08 for the Backspace. The
    // w typed before F12 leaves no byte.
    EXPECT_EQ(Sent(5), "02 05 41 42 08");
}

TEST_F(WinKeyKeying, TheContactIsLoggedBeforeTheChipGetsTheMessage) {
    OpenWithChip();
    Message(CWFrm().Text2, "TU $ !");
    // The log as it stood when the chip got the message's first character.
    std::atomic<bool> seen{false};
    QByteArray logThen;
    chip.sim.SetWatcher([&](const WinKeySim::LoggedByte& b) {
        if (b.fromHost && b.value == 'T' && !seen.exchange(true)) logThen = ReadAll(LogPath());
    });
    Type("ja1abc");
    Key(Qt::Key_Tab);
    Type("25");
    Key(Qt::Key_F2);
    EXPECT_EQ(Sent(10), TextHex("TU JA1ABC "));
    // The watcher refers to locals of this test, so it is taken off before they are read and go
    // out of scope.
    chip.sim.SetWatcher(nullptr);
    EXPECT_TRUE(logThen.startsWith("\"JA1ABC\",")) << logThen.toStdString();
    // The log has not changed since that first character, so the contact was complete by then.
    EXPECT_EQ(logThen, LogBytes());
    EXPECT_TRUE(Form1().txtCall->Text().isEmpty());
}

TEST_F(WinKeyKeying, WithNoDeviceTheMessageIsDroppedAfterTheBox) {
    ScopedScriptedDialogs boxes;
    // Leads COM 5 to a path that cannot be opened, in place of the simulator.
    SaveSetting("SerialDevice5", "/nonexistent/ttyUSB0");
    OpenCW();
    CWFrm().SelectOption(CWFrm().Option5);
    State().WinKey.WinKeyPort = 5;
    Message(CWFrm().Text1, "CQ TEST");
    Key(Qt::Key_F1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].title, "Unable to establish connection with Winkey.");
    EXPECT_EQ(frmWinKey().lblOpenStatus->text(), "Com Open Failed");
    EXPECT_EQ(State().CW.CWBuffer, "");
    EXPECT_EQ(SerialPortOf(SerialUser::KeyerChip), nullptr);
}

TEST_F(WinKeyKeying, ExitLeavesTheChipClearedOutOfHostModeAndThePortFree) {
    class Form1& f = OpenWithChip();
    Message(CWFrm().Text1, "CQ");
    Key(Qt::Key_F1);
    // Catches the end of the program, so the test goes on and can look at what the exit left
    // behind.
    ExitCatcher exits;
    f.mnuExit_Click();
    EXPECT_EQ(exits.Calls(), 1);
    // After the two letters come 0A, which clears the chip's buffer, and 00 03, which ends host
    // mode.
    EXPECT_EQ(Sent(5), "43 51 0A 00 03");
    EXPECT_EQ(SerialPortOf(SerialUser::KeyerChip), nullptr);
}

}  // namespace
