/*
 * Drives the keyer chip's settings window against a simulated chip on COM 5 and checks the bytes
 * the chip got, the window's labels, the shared state and "WK.txt". The fixture resets the state
 * and supplies the chip and a recorder for message boxes; most tests then open the port by typing
 * and clicking, and compare what was sent after the handshake. A message to key is put in
 * State().CW.CWBuffer and WKTransmit() hands it over. That call handles events while it waits, so
 * a timer armed before it can press a button or unplug the chip in the middle of a message.
 */
#include "transmit/winkey_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "log/log_test_support.h"
#include "model/state.h"
#include "platform/devices/serial_port.h"
#include "platform/exit.h"
#include "platform/signal_release.h"
#include "platform/widgets/vb_textbox.h"
#include "support/exit_catcher.h"
#include "support/pty_pair.h"
#include "support/qt_printers.h"
#include "support/scoped_screen.h"
#include "support/scripted_dialogs.h"
#include "support/winkey_chip.h"
#include "transmit/cw_keyer_window.h"

namespace {

using namespace std::chrono_literals;
using Behaviour = WinKeyChipModel::Behaviour;

// The bytes of a text as the chip gets it.
std::string TextHex(const char* text) { return HexBytes(std::vector<uint8_t>(text, text + std::strlen(text))); }

// The window is created by the first frmWinKey() call and reads "WK.txt" as it loads, so a test
// that needs a certain file, or a certain speed in the CW keyer window, must set it up before that
// call.
class WinKeyWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come first: the reset also clears the folders, which the lines below set again.
        ResetState();
        ProgramState& s = State();
        s.Folders.StartDir = QDir::currentPath();
        s.Folders.DataDir = QDir::current().filePath(QStringLiteral("Kelvra"));
        QDir().mkpath(s.Folders.DataDir);
        s.CW.CWKeyingMode = 5;
        s.Own.OwnCall = QStringLiteral("N0CALL");
    }
    // Runs before the fixture's members are destroyed, so the simulated chip still answers when a
    // window left open unloads and releases it. The "IfLoaded" forms avoid creating a window only
    // to unload it.
    void TearDown() override {
        if (class frmWinKey* w = frmWinKeyIfLoaded()) w->Unload();
        if (class CWFrm* cw = CWFrmIfLoaded()) cw->Unload();
    }

    QString SettingsPath() const { return State().Folders.DataDir + QStringLiteral("/WK.txt"); }

    // The window shown and active, so keys and the focus work as typed.
    class frmWinKey& Shown() {
        // The word "class" is needed because the function frmWinKey() hides the type of the same
        // name.
        class frmWinKey& w = frmWinKey();
        w.show();
        QApplication::setActiveWindow(&w);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    // Types into a box over what it holds, then leaves it for the Done
    // button, which sends nothing when it gets the focus.
    static void Type(VbTextBox* box, const char* text) {
        box->setFocus();
        box->selectAll();
        // Clears the selected text by itself, so that an empty `text`, for which keyClicks() types
        // nothing, really leaves the box empty.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QString::fromLatin1(text));
        // Leaving the box is what runs its check and, while the chip is open, sends the setting.
        frmWinKey().cmdDone->setFocus();
    }
    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // On the round indicator, which takes the click whatever the caption's width.
    static void Click(QRadioButton* option) {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    // Opens the chip as the operator does: port 5 typed in, Open clicked.
    void OpenOnCom5(class frmWinKey& w) {
        Type(w.txtWKComPort, "5");
        Click(w.cmdOpenWinkey);
        ASSERT_EQ(w.lblOpenStatus->text(), "WK Success!");
    }
    // What the program sent after Open's handshake and settings.
    std::string SentAfterSettings(size_t count, std::chrono::milliseconds wait = 1000ms) {
        // Waits for the settings and `count` more bytes together, since both come in one stream.
        const std::string all = chip.SentAfterOpen(kSettingsBytes + count, wait);
        // The extra 1 skips the space after the settings. With nothing sent beyond them the text
        // is no longer than kSettingsHex, and the result is empty rather than a substr() past the
        // end.
        return all.size() > kSettingsHex ? all.substr(kSettingsHex + 1) : std::string();
    }
    static constexpr size_t kSettingsBytes = 13;
    // Two digits a byte and a space between bytes: 13 bytes give 13 * 3 - 1 = 38 characters.
    static constexpr size_t kSettingsHex = kSettingsBytes * 3 - 1;

    ScopedFixedScreen screen{9600, 7200, 9600, 6600};
    ScopedScriptedDialogs dialogs;
    ChipOnCom5 chip;
};

// ---- open and close

TEST_F(WinKeyWindowTest, FirstOpenSendsEverySettingAfterTheHandshake) {
    class frmWinKey& w = Shown();
    // No "WK.txt" yet: port 0, the CW keyer's speed, the other boxes as designed.
    EXPECT_EQ(w.txtWKComPort->Text(), "0");
    EXPECT_EQ(w.txtWKWPM->Text(), "13");
    EXPECT_EQ(w.txtWeight->Text(), "50");
    EXPECT_EQ(w.txtRatio->Text(), "50");
    EXPECT_TRUE(w.optTone->isChecked());
    EXPECT_TRUE(w.optIambicB->isChecked());
    EXPECT_EQ(w.lblOpenStatus->text(), "Closed");
    EXPECT_EQ(w.lblVersion->text(), "Version #");

    OpenOnCom5(w);
    EXPECT_EQ(w.lblVersion->text(), "Version # 23");
    // One field holds both facts: the chip's version while it is open, and 0 while it is closed.
    EXPECT_EQ(State().WinKey.WinKeyOpen, 23);
    // Command byte, then value: 02 speed 13 (0D), 03 weight 50 (32), 04 lead-in and tail 0 and 0,
    // 17 ratio 50 (32), 09 pin setting 6, 0E mode 0. Tests that compare all the settings rely on
    // this order.
    EXPECT_EQ(chip.SentAfterOpen(kSettingsBytes), "02 0D 03 32 04 00 00 17 32 09 06 0E 00");
    EXPECT_TRUE(dialogs.Boxes().empty());
    EXPECT_EQ(QApplication::focusWidget(), w.cmdDone);
}

// Each case breaks the open at a later step: the port, the echo, the echoed value, the version.
// The box is the same for all four; only the status label tells them apart.
TEST_F(WinKeyWindowTest, FailedOpenSaysSoAndStillChecksTheBoxes) {
    struct Case {
        const char* name;
        std::function<void(WinKeySim&)> chipIs;
        const char* status;
    };
    const Case cases[] = {
        {"no device", [](WinKeySim&) { SaveSetting("SerialDevice5", "/nonexistent/ttyUSB0"); }, "Com Open Failed"},
        {"silent", [](WinKeySim& sim) { sim.SetBehaviour(Behaviour::Silent); }, "No Echo Response"},
        {"wrong echo", [](WinKeySim& sim) { sim.SetBehaviour(Behaviour::WrongEcho); }, "Echo Mismatch"},
        {"no version", [](WinKeySim& sim) { sim.SetBehaviour(Behaviour::NoVersion); }, "No Open Response"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChipOnCom5 other;
        // Runs once `other` exists, so the "no device" case has the last word on which device port
        // 5 means.
        c.chipIs(other.sim);
        // A recorder for this case alone, so the count of one box below isn't raised by earlier
        // cases.
        ScopedScriptedDialogs boxes;
        class frmWinKey& w = Shown();
        Type(w.txtWKComPort, "5");
        // Set without giving the box the focus, so no check on leaving it runs. Only the check
        // made by Open can turn it back into "50".
        w.txtRatio->SetText(QString());
        Click(w.cmdOpenWinkey);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].title, "Unable to establish connection with Winkey.");
        EXPECT_EQ(boxes.Boxes()[0].text,
                  "Unable to establish connection with WinKey on com port 5.  Please check to make sure that you "
                  "have specified the correct port and that the Winkey device is properly connected.");
        EXPECT_EQ(w.lblOpenStatus->text(), c.status);
        EXPECT_EQ(w.lblVersion->text(), "Version #");
        EXPECT_EQ(State().WinKey.WinKeyOpen, 0);
        // Checked all the same: the empty ratio box is "50" again.
        EXPECT_EQ(w.txtRatio->Text(), "50");
        EXPECT_EQ(SerialPortOf(SerialUser::KeyerChip), nullptr);
        w.Unload();
        // Lets the events left by the unloaded window run before the next case asks for a new one.
        QTest::qWait(1);
    }
}

// Here the handshake succeeds and the failure comes later, so the box and the status differ from
// those of a failed open. The version already received must not stay in the label or in
// WinKeyOpen.
TEST_F(WinKeyWindowTest, ChipThatHangsWhileTheSettingsGoSaysSoAndEndsClosed) {
    chip.sim.StopTakingAfter(ChipOnCom5::kHandshakeBytes);  // it answers host open, then takes nothing
    class frmWinKey& w = Shown();
    Type(w.txtWKComPort, "5");
    Click(w.cmdOpenWinkey);
    ASSERT_EQ(dialogs.Boxes().size(), 1u) << testing::PrintToString(dialogs.Titles());
    EXPECT_EQ(dialogs.Boxes()[0].title, "Error!");
    EXPECT_EQ(dialogs.Boxes()[0].text,
              "The WinKey on com port 5 stopped taking commands while its settings were sent.");
    EXPECT_EQ(w.lblOpenStatus->text(), "WK Not Open");
    EXPECT_EQ(w.lblVersion->text(), "Version #");
    EXPECT_EQ(State().WinKey.WinKeyOpen, 0);
    EXPECT_EQ(SerialPortOf(SerialUser::KeyerChip), nullptr);
    EXPECT_EQ(chip.SentAfterOpen(1, 50ms), "");
    EXPECT_EQ(QApplication::focusWidget(), w.cmdDone);
}

TEST_F(WinKeyWindowTest, OpenWhileOpenChangesNothing) {
    class frmWinKey& w = Shown();
    OpenOnCom5(w);
    Click(w.cmdOpenWinkey);
    EXPECT_EQ(w.lblOpenStatus->text(), "WK Already Open");
    EXPECT_EQ(w.lblVersion->text(), "Version # 23");
    EXPECT_EQ(State().WinKey.WinKeyOpen, 23);
    EXPECT_TRUE(dialogs.Boxes().empty());
    // Not one byte more than the first open sent: neither a second handshake nor the settings
    // again.
    EXPECT_EQ(SentAfterSettings(1, 50ms), "");
}

// The other keyers sit on ports 3 and 4 and the chip on 5, so their ports are closed even though
// the numbers don't clash.
TEST_F(WinKeyWindowTest, OpenTakesThePortsOfTheOtherKeyersFirst) {
    PtyPair cwLine, voiceLine;
    SaveSetting("SerialDevice3", cwLine.SlavePath());
    SaveSetting("SerialDevice4", voiceLine.SlavePath());
    SerialPort cw(SerialUser::CwKeyer), voice(SerialUser::VoiceKeyer);
    cw.SetCommPort(3);
    voice.SetCommPort(4);
    ASSERT_TRUE(cw.SetPortOpen(true));
    ASSERT_TRUE(voice.SetPortOpen(true));
    class frmWinKey& w = Shown();
    OpenOnCom5(w);
    EXPECT_FALSE(cw.PortOpen());
    EXPECT_FALSE(voice.PortOpen());
}

// The release is 0A, which clears the chip's buffer, and then 00 03, which takes it out of host
// mode. Every release in these tests ends with these three bytes.
TEST_F(WinKeyWindowTest, CloseReleasesTheChipAndThePort) {
    class frmWinKey& w = Shown();
    OpenOnCom5(w);
    Click(w.cmdCloseWinkey);
    EXPECT_EQ(w.lblOpenStatus->text(), "Closed");
    EXPECT_EQ(w.lblVersion->text(), "Version #");
    EXPECT_EQ(State().WinKey.WinKeyOpen, 0);
    EXPECT_EQ(SentAfterSettings(3), "0A 00 03");
    EXPECT_EQ(SerialPortOf(SerialUser::KeyerChip), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w.cmdDone);
}

// ---- the setting boxes and options

TEST_F(WinKeyWindowTest, LeavingASettingBoxSendsItWhenItPasses) {
    struct Case {
        const char* box;
        const char* typed;
        const char* after;
        const char* sent;
    };
    // The cases share one open chip, and `expected` grows by each row. Limits show in pairs: speed
    // 99 goes out as 63 but 100 is not sent, ratio 32 and 67 go out but 31 and 68 don't. A number
    // out of range keeps its text in the speed and ratio boxes, while an empty box gets a default,
    // such as 18 for the speed.
    const Case cases[] = {
        {"txtWKWPM", "0", "0", "02 00"},     {"txtWKWPM", "99", "99", "02 63"},
        {"txtWKWPM", "100", "100", ""},      {"txtWKWPM", "", "18", ""},
        {"txtWeight", "4x5", "45", "03 2D"}, {"txtWeight", "", "50", ""},
        {"txtRatio", "32", "32", "17 20"},   {"txtRatio", "67", "67", "17 43"},
        {"txtRatio", "31", "31", ""},        {"txtRatio", "68", "68", ""},
        {"txtRatio", "", "50", ""},          {"txtLeadIn", "12", "12", "04 0C 00"},
        {"txtTail", "255", "255", "04 00 FF"}, {"txtLeadIn", "300", "0", ""},
    };
    class frmWinKey& w = Shown();
    OpenOnCom5(w);
    std::string expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        VbTextBox* box = w.Get<VbTextBox>(QString::fromLatin1(c.box));
        Type(box, c.typed);
        EXPECT_EQ(box->Text(), c.after);
        if (*c.sent) expected += (expected.empty() ? "" : " ") + std::string(c.sent);
        // Turns the text's length back into a byte count: "02 00" has 5 characters, and (5 + 1) /
        // 3 = 2. Comparing the whole stream also catches a byte sent by a row that should send
        // none.
        EXPECT_EQ(SentAfterSettings(expected.empty() ? 0 : (expected.size() + 1) / 3, 100ms), expected);
        if (std::string(c.box) == "txtLeadIn" || std::string(c.box) == "txtTail") {
            // Both values travel in one command, so a lead-in of 12 left here would make the
            // tail's row send 04 0C FF instead of 04 00 FF. SetText() itself sends nothing.
            w.txtLeadIn->SetText(QStringLiteral("0"));
            w.txtTail->SetText(QStringLiteral("0"));
        }
    }
}

// The tail's 5 is valid, but the pair fails on the lead-in's 300. The box just left is the one set
// to "0", and the bad one keeps its text. Once the lead-in is 30 the pair passes, and 04 1E 00 is
// the first thing sent.
TEST_F(WinKeyWindowTest, LeadInAndTailAreCheckedAsAPairByTheBoxLeft) {
    class frmWinKey& w = Shown();
    OpenOnCom5(w);
    w.txtLeadIn->SetText(QStringLiteral("300"));
    Type(w.txtTail, "5");
    EXPECT_EQ(w.txtTail->Text(), "0");
    EXPECT_EQ(w.txtLeadIn->Text(), "300");
    Type(w.txtLeadIn, "30");
    EXPECT_EQ(SentAfterSettings(3), "04 1E 00");
}

// The port becomes 0, not 44, which is what 300 leaves when cut to one byte.
TEST_F(WinKeyWindowTest, PortBoxOver255KeepsItsTextWithPortZero) {
    class frmWinKey& w = Shown();
    Type(w.txtWKComPort, "300");
    EXPECT_EQ(w.txtWKComPort->Text(), "300");
    EXPECT_EQ(State().WinKey.WinKeyPort, 0);
    Type(w.txtWKComPort, "5");
    EXPECT_EQ(State().WinKey.WinKeyPort, 5);
}

// While closed, a click only stores the code: 48 goes out as 0E 30 at the next open. While open,
// one click sends all 13 bytes again, here with 09 05 for the new pin setting.
TEST_F(WinKeyWindowTest, OptionClickStoresItsCodeAndResendsEverythingWhileOpen) {
    class frmWinKey& w = Shown();
    Click(w.optBug);
    EXPECT_EQ(State().WinKey.WinKeyMode, 48);
    OpenOnCom5(w);
    EXPECT_EQ(chip.SentAfterOpen(kSettingsBytes), "02 0D 03 32 04 00 00 17 32 09 06 0E 30");
    Click(w.optPTT);
    EXPECT_EQ(State().WinKey.WinKeyPinConfig, 5);
    EXPECT_EQ(SentAfterSettings(13), "02 0D 03 32 04 00 00 17 32 09 05 0E 30");
}

// ---- the pump

TEST_F(WinKeyWindowTest, TestSendsTheTestTextAndTheOwnCallAsStored) {
    // The spaces must survive: the one before K1 follows the space after "DE", which makes two,
    // and the last one is sent as well.
    State().Own.OwnCall = QStringLiteral(" K1 AB ");
    class frmWinKey& w = Shown();
    OpenOnCom5(w);
    Click(w.Command3);
    const char* text = "VVV TEST DE  K1 AB ";
    EXPECT_EQ(SentAfterSettings(std::strlen(text)), TextHex(text));
    EXPECT_EQ(State().CW.CWBuffer, "");
    EXPECT_EQ(QApplication::focusWidget(), w.cmdDone);
}

TEST_F(WinKeyWindowTest, HandOverTakesTenMillisecondsPerCharacter) {
    class frmWinKey& w = Shown();
    OpenOnCom5(w);
    State().CW.CWBuffer = QStringLiteral("CQ TEST N0CALL");
    w.WKTransmit();
    // Also makes sure that all 14 characters have arrived before their times are read from the
    // log.
    EXPECT_EQ(SentAfterSettings(14), TextHex("CQ TEST N0CALL"));
    std::vector<WinKeySim::Clock::time_point> at;
    for (const auto& b : chip.sim.Log())
        if (b.fromHost) at.push_back(b.at);
    // The log starts with the handshake and the settings, so only the last 14 host bytes belong to
    // the message. They have 13 gaps, nominally 130 ms, and the check allows 5 ms less.
    at.erase(at.begin(), at.end() - 14);  // the message's characters
    // Thirteen steps of 10 ms between the first and the last (less what the
    // chip's own reading may have delayed the first).
    EXPECT_GE(at.back() - at.front(), 125ms);
}

TEST_F(WinKeyWindowTest, NoControlCharacterReachesTheChipAsText) {
    class frmWinKey& w = Shown();
    OpenOnCom5(w);
    // U+0142 cut to one byte would be 42, a second "B", so it must be dropped and not narrowed.
    // The "!" is dropped too; in the literal it also ends the escape, as "\x02D" would be read as
    // the single character 2D.
    State().CW.CWBuffer = QStringLiteral("A\rB\tC\x1b\x02!D") + QChar(0x142);
    w.WKTransmit();
    EXPECT_EQ(SentAfterSettings(4), "41 42 43 44");
}

TEST_F(WinKeyWindowTest, PumpWaitsAtXoffUntilStopped) {
    class frmWinKey& w = Shown();
    OpenOnCom5(w);
    // At 5 WPM a dot lasts 240 ms and a zero with its gap 22 dots, over 5 seconds, so the chip's
    // buffer fills far faster than it empties.
    Type(w.txtWKWPM, "5");
    State().CW.CWBuffer = QString(120, u'0');
    int heldWhileWaiting = 0;
    qsizetype leftWhileWaiting = 0;
    // Fires inside WKTransmit(). At 10 ms a character all 120 would be gone after about 1.2
    // seconds, so characters left at 1.5 seconds prove that the pump was waiting.
    QTimer::singleShot(1500, [&] {
        heldWhileWaiting = chip.sim.Chip([](const WinKeyChipModel& c) { return c.BufferedBytes(); });
        leftWhileWaiting = State().CW.CWBuffer.size();
        Click(w.cmdStop);
    });
    w.WKTransmit();
    // It waited with the chip's buffer at XOFF, neither overflowing it nor sending all.
    EXPECT_GT(heldWhileWaiting, WinKeyChipModel::kXoffAbove - 2);
    EXPECT_LE(heldWhileWaiting, WinKeyChipModel::kBufferBytes);
    EXPECT_GT(leftWhileWaiting, 0);
    EXPECT_EQ(State().CW.CWBuffer, "");
    // Keying out what is buffered would take minutes at this speed, so an empty, idle chip within
    // a second means that it was cleared.
    EXPECT_TRUE(chip.sim.WaitUntil([](const WinKeyChipModel& c, const std::vector<uint8_t>&) {
        return c.BufferedBytes() == 0 && !c.Busy();
    }, 1s));
    EXPECT_EQ(chip.sim.Received().back(), 0x0A);
}

// With XOFF stuck from the start not one character may go out: the release bytes follow the
// settings directly. The timer's click is what lets WKTransmit() return.
TEST_F(WinKeyWindowTest, ClosingTheChipWhileThePumpWaitsEndsItAndDropsTheRest) {
    chip.sim.SetBehaviour(Behaviour::StuckXoff);
    class frmWinKey& w = Shown();
    OpenOnCom5(w);
    State().CW.CWBuffer = QStringLiteral("CQ CQ");
    QTimer::singleShot(200, [&] { Click(w.cmdCloseWinkey); });
    w.WKTransmit();
    EXPECT_EQ(State().CW.CWBuffer, "");
    EXPECT_EQ(SentAfterSettings(3), "0A 00 03");
}

TEST_F(WinKeyWindowTest, UnpluggedWhileThePumpWaitsEndsItAndTheNextMessageOpensAgain) {
    chip.sim.SetBehaviour(Behaviour::StuckXoff);
    class frmWinKey& w = Shown();
    OpenOnCom5(w);
    State().CW.CWBuffer = QStringLiteral("CQ CQ");
    // Created only after the open, so the window is already connected to `chip`. The timer then
    // points port 5 at this one.
    ChipOnCom5 replacement;
    QTimer::singleShot(300, [&] {
        chip.sim.Vanish();
        SaveSetting("SerialDevice5", QString::fromStdString(replacement.sim.DevicePath()));
    });
    w.WKTransmit();
    EXPECT_EQ(State().CW.CWBuffer, "");
    EXPECT_EQ(State().WinKey.WinKeyOpen, 0);
    EXPECT_EQ(w.lblOpenStatus->text(), "WK Not Open");
    EXPECT_EQ(w.lblVersion->text(), "Version #");
    EXPECT_EQ(SerialPortOf(SerialUser::KeyerChip), nullptr);

    // Nobody clicks Open here: the pump finds the chip closed and opens it itself, with the full
    // handshake and all 13 settings before the "E" (45).
    State().CW.CWBuffer = QStringLiteral("E");
    w.WKTransmit();
    EXPECT_EQ(w.lblOpenStatus->text(), "WK Success!");
    EXPECT_EQ(State().WinKey.WinKeyOpen, 23);
    EXPECT_EQ(replacement.SentAfterOpen(kSettingsBytes + 1).substr(kSettingsHex + 1), "45");
}

// The pump tries to open the port and gives up after one box. The message is dropped, so it can't
// go out unasked at a later open.
TEST_F(WinKeyWindowTest, PumpWithNoChipSaysSoAndDropsTheMessage) {
    SaveSetting("SerialDevice5", "/nonexistent/ttyUSB0");
    State().WinKey.WinKeyPort = 5;
    class frmWinKey& w = frmWinKey();
    State().CW.CWBuffer = QStringLiteral("TU");
    w.WKTransmit();
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].title, "Unable to establish connection with Winkey.");
    EXPECT_EQ(w.lblOpenStatus->text(), "Com Open Failed");
    EXPECT_EQ(State().CW.CWBuffer, "");
}

// ---- WK.txt

TEST_F(WinKeyWindowTest, DoneWritesTheSettingsAndTheNextLoadRestoresThem) {
    class frmWinKey& w = Shown();
    Type(w.txtWKComPort, "5");
    Click(w.cmdDone);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ReadAll(SettingsPath()), "5\r\n\"13\"\r\n\"50\"\r\n\"0\"\r\n\"0\"\r\n\"50\"\r\n6\r\n0\r\n");

    w.show();
    Type(w.txtWeight, "45");
    Type(w.txtTail, "20");
    Click(w.optKey5Out3Off);
    Click(w.optUltimatic);
    Click(w.cmdDone);
    w.Unload();
    QTest::qWait(1);
    // Clears the port and the codes from memory, so what the new window shows can only come from
    // the file. The folder must be set again for the file to be found.
    ResetState();
    State().Folders.DataDir = QDir::current().filePath(QStringLiteral("Kelvra"));
    // Set before the window loads, and different from the 13 saved in the file, so the check below
    // can tell which speed was used.
    CWFrm().Text11->SetText(QStringLiteral("22"));
    class frmWinKey& again = frmWinKey();
    EXPECT_EQ(again.txtWKComPort->Text(), "5");
    EXPECT_EQ(State().WinKey.WinKeyPort, 5);
    EXPECT_EQ(again.txtWKWPM->Text(), "22");  // the CW keyer's speed wins
    EXPECT_EQ(again.txtWeight->Text(), "45");
    EXPECT_EQ(again.txtTail->Text(), "20");
    EXPECT_TRUE(again.optKey5Out3Off->isChecked());
    EXPECT_TRUE(again.optUltimatic->isChecked());
    EXPECT_EQ(State().WinKey.WinKeyPinConfig, 8);
    EXPECT_EQ(State().WinKey.WinKeyMode, 32);
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(WinKeyWindowTest, FailedDoneKeepsTheOldFileAndSaysSoOnce) {
    const QByteArray old = "7\r\n\"20\"\r\n\"50\"\r\n\"0\"\r\n\"0\"\r\n\"50\"\r\n6\r\n0\r\n";
    WriteAll(SettingsPath(), old);
    class frmWinKey& w = Shown();
    // Makes the new settings differ from the old file, so that an overwrite would show.
    Type(w.txtWeight, "45");
    {
        // The new text is longer than 10 bytes, so it can't be written in full. The braces end the
        // limit before the file is read back.
        FileSizeLimit limit(10);
        Click(w.cmdDone);
    }
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ReadAll(SettingsPath()), old);
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].title, "Error Saving WinKey Settings");
    EXPECT_TRUE(dialogs.Boxes()[0].text.contains(SettingsPath()));
}

// Reading keeps each good line up to the first bad or missing one; what follows stays at its
// default. The speed is 13 in every case, since the CW keyer's speed replaces the file's 20.
TEST_F(WinKeyWindowTest, DamagedFileKeepsWhatWasReadSaysSoOnceAndShowsThePort) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* port;
        const char* weight;
        int pinConfig;
        bool message;
    };
    const Case cases[] = {
        {"six lines", "7\r\n\"20\"\r\n\"45\"\r\n\"0\"\r\n\"0\"\r\n\"50\"\r\n", "7", "45", 6, false},
        {"short", "7\r\n\"20\"\r\n\"45\"\r\n", "7", "45", 6, true},
        {"empty", "", "0", "50", 6, true},
        {"300 on line 1", "300\r\n\"20\"\r\n\"45\"\r\n\"0\"\r\n\"0\"\r\n\"50\"\r\n", "0", "50", 6, true},
        {"abc on line 7", "7\r\n\"20\"\r\n\"45\"\r\n\"0\"\r\n\"0\"\r\n\"50\"\r\nabc\r\n0\r\n", "7", "45", 6, true},
        {"300 on line 8", "7\n\"20\"\n\"45\"\n\"0\"\n\"0\"\n\"50\"\n5\n300\n", "7", "45", 5, true},
        {"binary", QByteArray("\xff\xfe\x00\x01", 4), "0", "50", 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetState();
        // SettingsPath() is built from this folder, which the reset has just cleared, so it must
        // be set before the file is written.
        State().Folders.DataDir = QDir::current().filePath(QStringLiteral("Kelvra"));
        WriteAll(SettingsPath(), c.bytes);
        ScopedScriptedDialogs boxes;
        class frmWinKey& w = frmWinKey();
        EXPECT_EQ(w.txtWKComPort->Text(), c.port);
        EXPECT_EQ(w.txtWeight->Text(), c.weight);
        EXPECT_EQ(w.txtWKWPM->Text(), "13");
        EXPECT_EQ(State().WinKey.WinKeyPinConfig, c.pinConfig);
        EXPECT_EQ(w.optPTT->isChecked(), c.pinConfig == 5);
        ASSERT_EQ(boxes.Boxes().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(boxes.Boxes()[0].title, "Error Reading WinKey Settings");
            EXPECT_TRUE(boxes.Boxes()[0].text.contains(SettingsPath()));
        }
        w.Unload();
        QTest::qWait(1);
    }
}

// ---- every way out

TEST_F(WinKeyWindowTest, UnloadAndEveryEndOfTheProgramReleaseTheChip) {
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"unload", [] { frmWinKey().Unload(); }},
        {"Exit", [] {
             // Keeps EndProgram() from ending the test process, so the checks after it can run.
             ExitCatcher exits;
             EndProgram(0);
         }},
        {"session end", [] { ReleaseLinesForSessionEnd(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChipOnCom5 here;
        class frmWinKey& w = Shown();
        Type(w.txtWKComPort, "5");
        Click(w.cmdOpenWinkey);
        ASSERT_EQ(w.lblOpenStatus->text(), "WK Success!");
        State().CW.CWBuffer = QStringLiteral("TEST");
        w.WKTransmit();
        c.end();
        EXPECT_EQ(here.SentAfterOpen(kSettingsBytes + 7).substr(kSettingsHex + 1), "54 45 53 54 0A 00 03");
        EXPECT_EQ(SerialPortOf(SerialUser::KeyerChip), nullptr);
        // Not every ending unloads the window, and the next case needs a new one.
        if (class frmWinKey* still = frmWinKeyIfLoaded()) still->Unload();
        QTest::qWait(1);
    }
}

TEST_F(WinKeyWindowTest, EndSignalsReleaseTheChip) {
    // The "fast" style only forks, so the child inherits the open pty. The "threadsafe" style
    // would run the test again in a new process, with a simulator that this process can't read.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The handlers must release the chip and still let the signal end the process: KilledBySignal
    // fails on a normal exit, and _exit(2) is reached only if the signal didn't kill the child.
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        ChipOnCom5 here;
        // The child talks to this process's simulator through the inherited pty.
        EXPECT_EXIT(
            {
                InstallReleaseSignalHandlers();
                class frmWinKey& w = frmWinKey();
                w.txtWKComPort->SetText(QStringLiteral("5"));
                w.txtWKComPort_LostFocus();
                w.cmdOpenWinkey_Click();
                State().CW.CWBuffer = QStringLiteral("E");
                w.WKTransmit();
                raise(sig);
                _exit(2);
            },
            ::testing::KilledBySignal(sig), "");
        // The child is gone by now, but the simulator lives in this process and still has its
        // bytes: the "E" and the three release bytes.
        EXPECT_EQ(here.SentAfterOpen(kSettingsBytes + 4).substr(kSettingsHex + 1), "45 0A 00 03");
    }
}

}  // namespace
