// A keying port that cannot be used: one box per message, never one per
// character, and nothing written to a port that is not a parallel port's
// control register.
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/devices/parallel_port.h"
#include "platform/widgets/vb_text_area.h"
#include "platform/devices/serial_port.h"
#include "platform/settings.h"
#include "support/pty_pair.h"
#include "transmit/cw_window_support.h"

namespace {

// Fixture for serial keying that fails. MissingPort prepares a keyer window whose port cannot
// open, and WhenTheWindowComesUp answers the modal keyer window that a failed send brings up. The
// base TearDown deletes the windows, so the tests leave them loaded.
class CWPortFailure : public CWWindowTest {
protected:
    // RTS keying on COM7, a device that does not exist, keyed on its own port.
    class CWFrm& MissingPort() {
        OpenCW();
        // Takes out the recording line that the base SetUp installed; with it in place the keyer
        // would never touch the port.
        SetCWKeyLine(nullptr);
        SaveSetting("SerialDevice7", "/dev/no-such-port");
        class CWFrm& k = CWFrm();
        k.Text10->SetText(QStringLiteral("7"));
        Message(k.Text1, "CQ TEST");
        return k;
    }
    // Does `act` with the CW window when it comes up modally, then hides it
    // as its Done would.
    void WhenTheWindowComesUp(std::function<void(class CWFrm&)> act) {
        // On the heap because this helper returns long before the window opens. It must be armed
        // before the key press, which does not return until the modal window is gone.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, act] {
            class CWFrm* k = CWFrmIfLoaded();
            // Loaded is not enough: the window exists from MissingPort on, so the poll waits until
            // it is the active modal one.
            if (!k || QApplication::activeModalWidget() != k) return;
            // Stopped before `act`, which may let events run and would otherwise be entered a
            // second time. The timer is inside its own signal here, hence deleteLater and not
            // delete.
            poll->stop();
            poll->deleteLater();
            act(*k);
            // Ends the modal showing; without this the key press in the test would never return.
            k->hide();
        });
        poll->start(2);
    }
};

TEST_F(CWPortFailure, AnInvalidPortShowsOneBoxAndTheWindowThenEndsTheMessage) {
    class CWFrm& k = MissingPort();
    bool windowShown = false;
    WhenTheWindowComesUp([&](class CWFrm&) { windowShown = true; });
    Key(Qt::Key_F1);
    // "CQ TEST" has seven characters, so a box for each character would show up here as a larger
    // count.
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    const BoxRecord& box = dialogs_.Boxes()[0];
    EXPECT_EQ(box.title, "Invalid port.");
    EXPECT_TRUE(box.text.startsWith("The port you have selected for CW keying is invalid.  Please select "
                                    "another or enter 0 for none."));
    EXPECT_TRUE(box.text.contains("/dev/no-such-port")) << box.text.toStdString();
    EXPECT_EQ(dialogs_.Beeps(), 1);
    EXPECT_TRUE(windowShown);
    EXPECT_EQ(State().CW.CWBuffer, "");
    EXPECT_EQ(State().CW.CWSending, 0);
    EXPECT_FALSE(k.Comm->PortOpen());
}

// The send fails on COM7, the poll changes the port to 2 while the window is modal, and the same
// message then goes on over the pty without a second key press. The single box is the one for
// COM7.
TEST_F(CWPortFailure, APortMendedInTheWindowLetsTheMessageGoOn) {
    PtyPair pty;
    pty.BecomeCom(2);
    class CWFrm& k = MissingPort();
    WhenTheWindowComesUp([](class CWFrm& w) {
        w.Text10->SetText(QStringLiteral("2"));
        w.CWSetup();  // as leaving the port box does
    });
    Key(Qt::Key_F1);
    EXPECT_EQ(dialogs_.Boxes().size(), 1u);
    EXPECT_TRUE(k.Comm->PortOpen());
    EXPECT_EQ(k.Comm->DevicePath(), pty.SlavePath());
    EXPECT_EQ(State().CW.CWBuffer, "");  // sent to its end
}

// The keyer window is already visible, and no poll is armed to hide a modal one. Only "C", the
// first of eight characters, gets as far as Text2; TextToSend is emptied, so the other seven raise
// no boxes.
TEST_F(CWPortFailure, AnInvalidPortEndsACodePracticeSend) {
    class CWFrm& k = MissingPort();
    k.show();  // practice is opened from the keyer window, which stays visible
    class frmCodePractice& p = frmCodePractice();
    p.show();
    p.Text1->SetText(QStringLiteral("CQ CQ CQ"));
    QTest::mouseClick(p.Command3, Qt::LeftButton);
    EXPECT_EQ(dialogs_.Boxes().size(), 1u);
    EXPECT_EQ(p.Text2->Text(), "C");
    EXPECT_EQ(p.TextToSend, "");
}

TEST_F(CWPortFailure, ThePortBoxLeftWithABadPortSaysSoAndKeepsTheNumber) {
    OpenCW();
    SaveSetting("SerialDevice7", "/dev/no-such-port");
    class CWFrm& k = CWFrm();
    k.show();
    k.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&k));
    k.Text10->setFocus();
    Type("7");
    // Leaving the box is what tries the port; no message is sent in this test.
    Key(Qt::Key_Tab);
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    EXPECT_EQ(dialogs_.Boxes()[0].title, "Invalid port.");
    EXPECT_EQ(k.Text10->Text(), "7");
    EXPECT_FALSE(k.Comm->PortOpen());
}

TEST_F(CWPortFailure, OpeningTheKeyingPortClosesTheVoiceKeyersPort) {
    PtyPair pty;
    pty.BecomeCom(3);
    OpenCW();
    // Both users are given COM3, the same pty, so the keyer can have it only if the voice keyer's
    // port is closed first.
    SerialPort voice(SerialUser::VoiceKeyer);
    voice.SetCommPort(3);
    ASSERT_TRUE(voice.SetPortOpen(true));
    class CWFrm& k = CWFrm();
    k.Text10->SetText(QStringLiteral("3"));
    k.CWSetup();
    EXPECT_FALSE(voice.PortOpen());
    EXPECT_TRUE(k.Comm->PortOpen());
    EXPECT_TRUE(dialogs_.Boxes().empty());
    // Port 0: closed, nothing said, and keying is timed with no line.
    k.Text10->SetText(QStringLiteral("0"));
    k.CWSetup();
    EXPECT_FALSE(k.Comm->PortOpen());
    EXPECT_TRUE(dialogs_.Boxes().empty());
}

TEST_F(CWPortFailure, TheEndOfTheDesktopSessionReleasesTheLineAndStopsTheMessage) {
    PtyPair pty;
    pty.BecomeCom(2);
    class Form1& f = OpenCW();
    class CWFrm& k = CWFrm();
    k.Text10->SetText(QStringLiteral("2"));
    k.CWSetup();
    ASSERT_TRUE(k.Comm->PortOpen());
    CWKeyerState& cw = State().CW;
    // Set by hand, so no sending loop is running: SessionEnding itself has to empty the buffer and
    // end the repeat.
    cw.CWBuffer = QStringLiteral("CQ TEST");
    cw.CWRepeat = 1;
    f.SessionEnding();
    EXPECT_FALSE(k.Comm->PortOpen());
    EXPECT_EQ(cw.CWBuffer, "");
    EXPECT_EQ(cw.CWRepeat, 0);
}

// Points the parallel port code at files in a temporary directory. The file `memory` stands for
// the I/O space, with a port's address as its offset, so a test can read back what was written and
// where.
class CWParallelFailure : public CWWindowTest {
protected:
    void SetUp() override {
        CWWindowTest::SetUp();
        ParallelPortPaths paths;
        paths.ioports = dir.filePath("ioports");
        // This path and the next are named but never created; just the port table and the I/O file
        // exist.
        paths.parportInfo = dir.filePath("parport");
        paths.devices = dir.filePath("dev");
        paths.ioMemory = dir.filePath("port");
        // The parallel port's range runs to 037a, its base 0378 plus 2; 03f8 to 03ff belong to a
        // serial port.
        WriteAll(paths.ioports, "  0378-037a : parport0\n  03f8-03ff : serial\n");
        // One byte for each of the 65536 addresses, all zero, so a nonzero write shows as a
        // missing zero.
        WriteAll(paths.ioMemory, QByteArray(0x10000, '\0'));
        SetParallelPortPaths(paths);
        memory = paths.ioMemory;
    }
    void TearDown() override {
        // Done before `dir`, a member, is destroyed and takes the files with it.
        SetParallelPortPaths({});
        CWWindowTest::TearDown();
    }
    QTemporaryDir dir;
    QString memory;
};

// The address typed is a base: &H3F8 + 2 gives the &H3FA in the text, which lies in the serial
// range of the port table.
TEST_F(CWParallelFailure, AnAddressThatIsNoControlRegisterIsNeverWrittenAndSaysWhyOncePerMessage) {
    OpenCW();
    SetCWKeyLine(nullptr);
    class CWFrm& k = CWFrm();
    k.SelectOption(k.Option3);
    k.Text14->SetText(QStringLiteral("&H3F8"));  // the first serial port
    Message(k.Text1, "CQ TEST");
    Key(Qt::Key_F1);
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    EXPECT_EQ(dialogs_.Boxes()[0].text.toStdString(),
              "The parallel port at &H3FA cannot be used: that is not a parallel port's control register "
              "(base address + 2).");
    Key(Qt::Key_F1);
    EXPECT_EQ(dialogs_.Boxes().size(), 2u);  // the next message says it again
    // Still 65536 zeros after two messages, so no other value was left at any address.
    EXPECT_EQ(ReadAll(memory).count('\0'), 0x10000);
    k.Text14->SetText(QStringLiteral("printer"));
    Key(Qt::Key_F1);
    ASSERT_EQ(dialogs_.Boxes().size(), 3u);
    EXPECT_TRUE(dialogs_.Boxes()[2].text.contains("\"printer\" is not a number"));
}

// Text14 is left at its initial address, and the write lands at 0x378 + 2 = 0x37A. The file is
// read after the sending, so it holds the last value, 2 for key up, and the other 65535 bytes are
// still zero.
TEST_F(CWParallelFailure, TheUsualAddressKeysThreeDownTwoUpAtBasePlusTwo) {
    OpenCW();
    SetCWKeyLine(nullptr);
    class CWFrm& k = CWFrm();
    k.SelectOption(k.Option3);
    Message(k.Text1, "E");
    Key(Qt::Key_F1);
    EXPECT_TRUE(dialogs_.Boxes().empty());
    const QByteArray io = ReadAll(memory);
    EXPECT_EQ(io.at(0x37A), 2);  // key up at the end of the character
    EXPECT_EQ(io.count('\0'), 0x10000 - 1);
}

}  // namespace
