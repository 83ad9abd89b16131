// The function keys of an SSB log: each plays its message while push-to-talk
// keys the transmitter, compared with what the sound server played and what
// the modem lines and the parallel register did.
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <csignal>
#include <thread>

#include "log/form1_phone_support.h"
#include "platform/devices/serial_port.h"
#include "platform/exit.h"
#include "platform/settings.h"
#include "platform/signal_release.h"
#include "support/exit_catcher.h"
#include "support/winkey_chip.h"
#include "transmit/winkey_window.h"

using namespace std::chrono_literals;

namespace {

// In the parent process this leaves the test at once with the child's verdict, and only the child
// runs the lines that follow. It is a macro because the return has to leave the test body itself,
// which a function could not do. It stands first in a test, before any tone or setting is made.
#define RUN_IN_RECORDER_CHILD() \
    if (!InRecorderChild()) return ExpectPassedInRecorderChild()

TEST_F(PhoneKeysTest, EachFunctionKeyPlaysItsOwnFile) {
    RUN_IN_RECORDER_CHILD();
    // The lengths run from 130 ms for F1 to 370 ms for F9, so the length of each burst shows which
    // file sounded.
    for (int key = 1; key <= 9; ++key) Tone(key, 100 + 30 * key);
    // Port 0 means no serial keying, so this test is about the sound alone.
    Settings(QStringLiteral("0"), 0);
    for (int key = 1; key <= 9; ++key) {
        // Qt numbers the function keys consecutively, so key 3 gives Key_F1 + 2, which is F3. Its
        // file is files[2], since the array starts at 0.
        Key(Qt::Key(Qt::Key_F1 + key - 1));
        EXPECT_EQ(phone->MMControl1->FileName, files[key - 1]);
        EXPECT_EQ(phone->MMControl1->Mode(), WavePlayer::kModePlaying);
        // Each message has to end before the next key, which would otherwise cut it short and
        // spoil the measured lengths.
        ASSERT_TRUE(WaitForTheEnd());
    }
    const SoundMonitor::Heard heard = Heard();
    ASSERT_EQ(heard.bursts.size(), 9u);
    for (int key = 1; key <= 9; ++key) {
        const auto& b = heard.bursts[key - 1];
        EXPECT_NEAR(Ms(b.end - b.start), 100 + 30 * key, 30) << "F" << key;
    }
    EXPECT_EQ(form->txtCall->Text(), "") << "the keys reached no box";
}

struct PttCase {
    const char* name;
    const char* port;
    int line;  // 0 RTS, 1 DTR, 2 parallel
    int serialLine;  // the line keyed on COM 3, 0 for none
    bool parallel;
    // Lets GoogleTest name the case in its messages instead of printing the bytes of the struct.
    friend void PrintTo(const PttCase& c, std::ostream* os) { *os << c.name; }
};

class PushToTalkLines : public PhoneKeysTest, public testing::WithParamInterface<PttCase> {};

TEST_P(PushToTalkLines, KeyTheTransmitterForTheWholeMessage) {
    RUN_IN_RECORDER_CHILD();
    const PttCase& c = GetParam();
    Tone(5, 500);
    Settings(QString::fromLatin1(c.port), c.line);
    const auto pressed = Clock::now();
    Key(Qt::Key_F5);
    // Half of the 500 ms message, so the register is read while the transmitter should be keyed.
    QTest::qWait(250);
    const int during = Register(0x27A);
    ASSERT_TRUE(WaitForTheEnd());
    QTest::qWait(100);
    const SoundMonitor::Heard heard = Heard();

    ASSERT_EQ(heard.bursts.size(), 1u);
    EXPECT_NEAR(Ms(heard.end - heard.start), 500, 30);
    // Both lines are examined in every case. One that was not chosen must never rise, and with
    // serialLine 0 that goes for both.
    for (int line : {kRts, kDtr}) {
        const std::vector<Edge> edges = Edges(line);
        if (line != c.serialLine) {
            EXPECT_EQ(Ups(edges), 0) << "a line that was not chosen went up";
            continue;
        }
        ASSERT_EQ(Ups(edges), 1);
        auto up = std::find_if(edges.begin(), edges.end(), [](const Edge& e) { return e.up; });
        // The search starts at the rising edge, so a fall recorded before the line was keyed is
        // not taken for the release.
        auto down = std::find_if(up, edges.end(), [](const Edge& e) { return !e.up; });
        ASSERT_NE(down, edges.end()) << "left keyed";
        EXPECT_GT(up->at, pressed);
        // The line must be up before the first sound, or the start of the message would not be
        // transmitted.
        EXPECT_LT(up->at, heard.start) << "keyed " << Ms(up->at - heard.start) << " ms after the sound began";
        // The 5 ms allow for the precision of the measurement; apart from that the line has to
        // stay up to the last sound.
        EXPECT_GT(down->at, heard.end - 5ms) << "dropped " << Ms(heard.end - down->at) << " ms before the end";
        // The poll notices the end within 40 ms; a loaded machine may delay it
        // (bench/voice_keyer_window_bench prints the figures).
        EXPECT_LT(down->at, heard.end + 250ms) << "dropped " << Ms(down->at - heard.end) << " ms after the end";
    }
    // Keying turns the register to 3 and the release leaves 2, so only the lowest bit drops.
    // Without parallel keying it stays at 0 throughout, and the register at 0x37A is not touched
    // in any case.
    EXPECT_EQ(during, c.parallel ? 3 : 0);
    EXPECT_EQ(Register(0x27A), c.parallel ? 2 : 0);
    EXPECT_EQ(Register(0x37A), 0);
}

// The lambda makes the name of each case part of the test's name, so the names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, PushToTalkLines,
                         testing::Values(PttCase{"rts", "3", 0, kRts, false}, PttCase{"dtr", "3", 1, kDtr, false},
                                         PttCase{"parallel_only", "0", 2, 0, true},
                                         PttCase{"parallel_and_rts", "3", 2, kRts, true},
                                         PttCase{"no_keying", "0", 0, 0, false}),
                         [](const testing::TestParamInfo<PttCase>& i) { return std::string(i.param.name); });

TEST_F(PhoneKeysTest, EscStopsTheMessageReleasesTheLineAndNoRepeatFollows) {
    RUN_IN_RECORDER_CHILD();
    Tone(1, 1500);
    // A repeat pause of half a second. The 1200 ms waited after Esc are more than twice that, so a
    // repeat that survived would show up as a second burst.
    Settings(QStringLiteral("3"), 0, QStringLiteral("0.5"));
    QTest::keyClicks(form->txtCall, QStringLiteral("k1abc"));
    Key(Qt::Key_F1);
    QTest::qWait(400);
    const auto esc = Clock::now();
    Key(Qt::Key_Escape);
    // Checked before any events run again: the key press itself has to stop the sound, not a later
    // timer.
    EXPECT_NE(phone->MMControl1->Mode(), WavePlayer::kModePlaying) << "stopped before the key returned";
    QTest::qWait(1200);
    const SoundMonitor::Heard heard = Heard();
    ASSERT_EQ(heard.bursts.size(), 1u);
    EXPECT_LT(heard.end, esc + 20ms);
    const std::vector<Edge> edges = Edges(kRts);
    ASSERT_FALSE(edges.empty());
    // Only the last edge counts here: whatever came before it, the line has to end up down.
    EXPECT_FALSE(edges.back().up);
    EXPECT_LT(edges.back().at, esc + 250ms);
    EXPECT_EQ(State().Voice.VoiceRepeat, 0);
    EXPECT_EQ(form->txtCall->Text(), "K1ABC") << "Esc only stopped the message";
}

TEST_F(PhoneKeysTest, F1RepeatsAfterItsPauseUntilStopIsPressed) {
    RUN_IN_RECORDER_CHILD();
    Tone(1, 300);
    Settings(QStringLiteral("0"), 0, QStringLiteral("0.5"));
    phone->show();
    phone->Command11->click();  // Test: F1
    EXPECT_EQ(State().Voice.VoiceRepeat, 1);
    EXPECT_TRUE(phone->Command12->isVisible());
    // The first message ends at 300 ms and the second starts between 800 and 840 ms, after up to
    // 40 ms of polling and the 500 ms pause. It ends at 1100 ms or later, so 1050 ms falls inside
    // it in both cases.
    QTest::qWait(1050);  // into the second message
    phone->Command12->click();
    EXPECT_FALSE(phone->Command12->isVisible());
    // Stop ends the repeating but lets the running message play out. The 900 ms that follow are
    // longer than the pause and the polling together, so a third message would be heard.
    ASSERT_TRUE(WaitForTheEnd());
    QTest::qWait(900);
    const SoundMonitor::Heard heard = Heard();
    ASSERT_EQ(heard.bursts.size(), 2u);
    const double pause = Ms(heard.bursts[1].start - heard.bursts[0].end);
    // 5 ms below the pause for the precision of the measurement, and 80 ms above the longest
    // expected 540 ms for a slow machine.
    EXPECT_GE(pause, 495);
    EXPECT_LE(pause, 620) << "the poll notices the end within 40 ms, the repeat starts 500 ms later";
}

TEST_F(PhoneKeysTest, F1AgainWhileItPlaysRestartsItWithTheLineKept) {
    RUN_IN_RECORDER_CHILD();
    Tone(1, 800);
    Settings(QStringLiteral("3"), 0);
    Key(Qt::Key_F1);
    QTest::qWait(300);
    const auto again = Clock::now();
    Key(Qt::Key_F1);
    ASSERT_TRUE(WaitForTheEnd());
    QTest::qWait(100);
    const SoundMonitor::Heard heard = Heard();
    // The first playing is cut, the second starts from the beginning at once.
    ASSERT_EQ(heard.bursts.size(), 2u);
    EXPECT_LT(heard.bursts[0].end, again + 20ms);
    EXPECT_LT(Ms(heard.bursts[1].start - heard.bursts[0].end), 60);
    // The full 800 ms show that the message began again from its start. Had it gone on from where
    // it was cut, about 500 ms would have been left.
    EXPECT_NEAR(Ms(heard.bursts[1].end - heard.bursts[1].start), 800, 30);
    const std::vector<Edge> edges = Edges(kRts);
    auto up = std::find_if(edges.begin(), edges.end(), [](const Edge& e) { return e.up; });
    ASSERT_NE(up, edges.end());
    // The first fall after the first rise must come after the end of the second playing. A drop in
    // the short gap between the two would be found here instead and fail the check below.
    auto down = std::find_if(up, edges.end(), [](const Edge& e) { return !e.up; });
    ASSERT_NE(down, edges.end());
    EXPECT_GT(down->at, heard.end - 5ms) << "the line dropped during the restart";
}

TEST_F(PhoneKeysTest, AnEmptyKeyStopsThePlayingMessageAndPlaysNothing) {
    RUN_IN_RECORDER_CHILD();
    Tone(1, 1500);
    Settings(QStringLiteral("3"), 0);
    Key(Qt::Key_F1);
    QTest::qWait(300);
    const auto pressed = Clock::now();
    // F2 has been given no file. It still takes the place of F1, which stops, but an empty key is
    // no error and gives no beep, unlike a file that cannot be played.
    Key(Qt::Key_F2);
    ASSERT_TRUE(WaitForTheEnd());
    QTest::qWait(200);
    const SoundMonitor::Heard heard = Heard();
    ASSERT_EQ(heard.bursts.size(), 1u);
    EXPECT_LT(heard.end, pressed + 20ms);
    const std::vector<Edge> edges = Edges(kRts);
    // One rise in all: the empty key does not key the transmitter for a message of its own.
    EXPECT_EQ(Ups(edges), 1);
    EXPECT_FALSE(edges.back().up);
    EXPECT_LT(edges.back().at, pressed + 250ms);
    EXPECT_EQ(dialogs.Beeps(), 0);
}

struct FailureCase {
    const char* name;
    const char* address;
    int line;
    // A function and not a path, because the file has to be written inside the running test, in
    // its own folder.
    int (*makeFile)(QString& path);  // writes the F1 file; returns the register expected after
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class MessagesThatCannotStart : public PhoneKeysTest, public testing::WithParamInterface<FailureCase> {};

// Mended: a message that could not start left the transmitter keyed.
TEST_P(MessagesThatCannotStart, LowerWhatWasRaisedAtOnceAndBeep) {
    RUN_IN_RECORDER_CHILD();
    const FailureCase& c = GetParam();
    const int registerAfter = c.makeFile(files[0]);
    Settings(QStringLiteral("3"), c.line, QStringLiteral("0"), QString::fromLatin1(c.address));
    Key(Qt::Key_F1);
    // These three are checked before any wait, so the failure must be dealt with inside the key
    // press. A release left to a later timer would not pass.
    EXPECT_NE(phone->MMControl1->Mode(), WavePlayer::kModePlaying);
    EXPECT_FALSE(phone->Timer1->Enabled());
    EXPECT_EQ(dialogs.Beeps(), 1);
    QTest::qWait(200);
    EXPECT_FALSE(Heard().any);
    const std::vector<Edge> edges = Edges(kRts);
    // The line did go up, since keying comes before the start of the sound. The point of the test
    // is that it comes down again although no message ever ends.
    EXPECT_EQ(Ups(edges), 1);
    EXPECT_FALSE(edges.back().up) << "left keyed";
    EXPECT_EQ(Register(0x27A), registerAfter);
    // The register sits 2 above the address given: 0x278 gives 0x27A and 0x300 gives 0x302. An
    // address that is not a parallel port must not be written to.
    EXPECT_EQ(Register(0x302), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, MessagesThatCannotStart,
    testing::Values(
        FailureCase{"missing_file", "&H278", 0,
                    [](QString& path) {
                        path = QDir::currentPath() + QStringLiteral("/none.wav");
                        return 0;
                    }},
        FailureCase{"damaged_file", "&H278", 2,
                    [](QString& path) {
                        // 4000 times the letter x holds no wave header, so the file exists but
                        // cannot be played. The parallel line was raised for it, and lowering it
                        // leaves 2.
                        path = WriteWave(QDir::currentPath() + QStringLiteral("/damaged.wav"), QByteArray(4000, 'x'));
                        return 2;
                    }},
        FailureCase{"not_a_parallel_port", "&H300", 2,
                    [](QString& path) {
                        // A good tone, so the address is the only thing wrong. The register at
                        // 0x27A stays at 0 because this case never names it.
                        path = WriteWave(QDir::currentPath() + QStringLiteral("/F1.wav"),
                                         ToneWave({16000, 1, 16, false, 300}));
                        return 0;
                    }}),
    [](const testing::TestParamInfo<FailureCase>& i) { return std::string(i.param.name); });

// Mended: the end lowered what the boxes said by then.
TEST_F(PhoneKeysTest, TheEndLowersWhatWasRaisedNotWhatTheBoxesSayNow) {
    RUN_IN_RECORDER_CHILD();
    Tone(1, 700);
    Settings(QStringLiteral("3"), 2);  // RTS of COM 3 and the register at &H27A
    Key(Qt::Key_F1);
    QTest::qWait(200);
    // While the message plays, the line choice, the parallel address and the port are all changed.
    // The release has to use what was stored when the line was raised: RTS of COM 3 and the
    // register at 0x27A, not the values now in the boxes.
    phone->Option2->setChecked(true);
    phone->Text11->SetText(QStringLiteral("&H378"));
    phone->Text10->SetText(QStringLiteral("0"));
    ASSERT_TRUE(WaitForTheEnd());
    const SoundMonitor::Heard heard = Heard();
    const std::vector<Edge> rts = Edges(kRts);
    ASSERT_FALSE(rts.empty());
    EXPECT_FALSE(rts.back().up);
    // Changing the boxes must not lower the line early either; it holds until the sound has ended.
    EXPECT_GT(rts.back().at, heard.end - 5ms);
    EXPECT_EQ(Ups(Edges(kDtr)), 0);
    EXPECT_EQ(Register(0x27A), 2);
    EXPECT_EQ(Register(0x37A), 0);
}

// The keyer chip on the voice keyer's port: the first message closes the chip
// (its buffer cleared, host mode ended) and keys the transmitter on the port.
TEST_F(PhoneKeysTest, AKeyThatOpensThePortTakesItFromTheKeyerChip) {
    RUN_IN_RECORDER_CHILD();
    ChipOnCom5 chip;
    class frmWinKey& winKey = frmWinKey();
    winKey.txtWKComPort->SetText(QStringLiteral("5"));
    winKey.txtWKComPort_LostFocus();
    winKey.cmdOpenWinkey_Click();
    // The chip must really hold the port first, or the message would have nothing to take it from.
    ASSERT_EQ(State().WinKey.WinKeyOpen, 23);
    Tone(1, 300);
    Settings(QStringLiteral("5"), 0);
    // Should the port be refused, the window that opens for its correction closes at once.
    QTimer close;
    QObject::connect(&close, &QTimer::timeout, [&] {
        // Hides the window only when it is the active modal one. Without this a refused port would
        // leave the key press below waiting in that window for good.
        if (QApplication::activeModalWidget() == phone) phone->hide();
    });
    close.start(5);
    Key(Qt::Key_F1);
    // Copied right after the key press, to be compared with what the chip has received once the
    // message is over.
    const std::vector<uint8_t> got = chip.sim.Received();
    ASSERT_GE(got.size(), 3u);
    // The last three bytes show the order of the closing: 0A clears the buffer, then 00 03 ends
    // host mode.
    EXPECT_EQ(HexBytes({got.end() - 3, got.end()}), "0A 00 03");
    EXPECT_FALSE(chip.sim.Chip([](const WinKeyChipModel& c) { return c.HostOpen(); }));
    EXPECT_EQ(State().WinKey.WinKeyOpen, 0);
    EXPECT_EQ(winKey.lblOpenStatus->text(), "Closed");
    // The keyer chip has given up its claim, and the checks below find the voice keyer holding the
    // same device. Two users of one port would disturb each other's lines.
    EXPECT_EQ(SerialPortOf(SerialUser::KeyerChip), nullptr);
    ASSERT_TRUE(phone->CommPhone->PortOpen());
    EXPECT_EQ(phone->CommPhone->DevicePath().toStdString(), chip.sim.DevicePath());
    ASSERT_TRUE(WaitForTheEnd());
    const SoundMonitor::Heard heard = Heard();
    ASSERT_EQ(heard.bursts.size(), 1u);
    const std::vector<Edge> edges = Edges(kRts);
    ASSERT_EQ(Ups(edges), 1);
    EXPECT_LT(std::find_if(edges.begin(), edges.end(), [](const Edge& e) { return e.up; })->at, heard.start);
    EXPECT_FALSE(edges.back().up);
    EXPECT_TRUE(dialogs.Boxes().empty()) << testing::PrintToString(dialogs.Titles());
    EXPECT_EQ(chip.sim.Received(), got) << "the voice keyer wrote nothing to the chip";
}

// A port that cannot be opened: the box, then the window to correct it; the
// message goes on afterwards, keyed once the port opens.
TEST_F(PhoneKeysTest, AnInvalidPortIsCorrectedInTheWindowAndTheMessagePlaysKeyed) {
    RUN_IN_RECORDER_CHILD();
    // COM 7 is mapped to a device that does not exist, so opening it fails on every machine.
    SaveSetting(QStringLiteral("SerialDevice7"), QStringLiteral("/nonexistent/tty"));
    Tone(1, 400);
    Settings(QStringLiteral("7"), 0);
    QTimer correct;
    // The key press below does not return while the window is open, so the correction has to come
    // from a timer that runs inside the window's own event loop.
    QObject::connect(&correct, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != phone) return;
        // Stopped before anything else, so that events run by the steps below cannot start a
        // second correction.
        correct.stop();
        phone->Text10->setFocus();
        phone->Text10->SetText(QStringLiteral("3"));
        phone->Command1->setFocus();  // leaving the port box opens the port
        phone->Command1->click();
    });
    correct.start(5);
    Key(Qt::Key_F1);
    ASSERT_EQ(dialogs.BoxesOf(BoxKind::Msg).size(), 1u);
    const BoxRecord box = dialogs.BoxesOf(BoxKind::Msg)[0];
    EXPECT_EQ(box.title, "Invalid port.");
    EXPECT_EQ(box.text, "The port you have selected for Phone keying is invalid.  Please select another or enter 0 "
                        "for none.");
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_FALSE(phone->isVisible());
    ASSERT_TRUE(WaitForTheEnd());
    const SoundMonitor::Heard heard = Heard();
    ASSERT_EQ(heard.bursts.size(), 1u);
    const std::vector<Edge> edges = Edges(kRts);
    ASSERT_EQ(Ups(edges), 1);
    // Keyed before the sound starts, although the port was opened only after the correction: the
    // message waits for the window to close.
    EXPECT_LT(std::find_if(edges.begin(), edges.end(), [](const Edge& e) { return e.up; })->at, heard.start);
}

// Mended: the report ran inside itself when a poll or a repeat came while its
// box stood open. Here the poll runs during the box (it sees F1 cut off).
TEST_F(PhoneKeysTest, AnInvalidPortAsksOnceAndTheMessagePlaysWithoutSerialKeying) {
    RUN_IN_RECORDER_CHILD();
    SaveSetting(QStringLiteral("SerialDevice7"), QStringLiteral("/nonexistent/tty"));
    Tone(1, 1000);
    Tone(2, 400);
    Settings(QStringLiteral("0"), 0);
    Key(Qt::Key_F1);
    QTest::qWait(200);
    // Changed while F1 plays without keying, so F2 is the first to try the invalid port.
    phone->Text10->SetText(QStringLiteral("7"));
    // A scripted box would return at once and leave no time for a timer to fire. The 300 ms of
    // running events stand for an operator who takes a while to answer.
    dialogs.onBox = [](const BoxRecord&) { QTest::qWait(300); };  // events run while the box stands open
    QTimer close;
    QObject::connect(&close, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() == phone) phone->hide();
    });
    close.start(5);
    Key(Qt::Key_F2);
    dialogs.onBox = nullptr;
    ASSERT_TRUE(WaitForTheEnd());
    QTest::qWait(300);
    const SoundMonitor::Heard heard = Heard();
    EXPECT_EQ(dialogs.BoxesOf(BoxKind::Msg).size(), 1u) << testing::PrintToString(dialogs.Titles());
    ASSERT_FALSE(heard.bursts.empty());
    // F1 was cut off and may have left a burst of its own, so the last one is taken as F2.
    const auto& last = heard.bursts.back();
    EXPECT_NEAR(Ms(last.end - last.start), 400, 40) << "F2 played whole after the box";
    EXPECT_EQ(Ups(Edges(kRts)), 0);
    EXPECT_EQ(Ups(Edges(kDtr)), 0);
}

// Mended: while the port stayed closed every repeat asked again.
TEST_F(PhoneKeysTest, ARepeatThatFindsThePortInvalidAsksOnceAndStops) {
    RUN_IN_RECORDER_CHILD();
    SaveSetting(QStringLiteral("SerialDevice7"), QStringLiteral("/nonexistent/tty"));
    Tone(1, 300);
    Settings(QStringLiteral("0"), 0, QStringLiteral("0.5"));
    QTimer close;
    QObject::connect(&close, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() == phone) phone->hide();
    });
    close.start(5);
    Key(Qt::Key_F1);
    QTest::qWait(100);
    phone->Text10->SetText(QStringLiteral("7"));  // changed while F1 plays; the repeat opens the port
    // The repeat is due about 840 ms after the key press and ends 300 ms later. A further one
    // would start at about 1680 ms, well inside this wait, and would ask again or add a third
    // burst.
    QTest::qWait(2500);
    ASSERT_TRUE(WaitForTheEnd());
    const SoundMonitor::Heard heard = Heard();
    EXPECT_EQ(dialogs.BoxesOf(BoxKind::Msg).size(), 1u) << testing::PrintToString(dialogs.Titles());
    // The repeat is switched off by the failure itself; nobody pressed Esc or Stop here.
    EXPECT_EQ(State().Voice.VoiceRepeat, 0);
    EXPECT_FALSE(phone->tmrRepeat->Enabled());
    EXPECT_EQ(heard.bursts.size(), 2u) << "F1, then its repeat without serial keying, and no more";
    EXPECT_EQ(Ups(Edges(kRts)), 0);
}

// The other half: a port corrected in the window keeps the repeat, each
// message keyed on it and the line down in the pause.
TEST_F(PhoneKeysTest, ARepeatWhosePortIsCorrectedInTheWindowGoesOnKeyed) {
    RUN_IN_RECORDER_CHILD();
    SaveSetting(QStringLiteral("SerialDevice7"), QStringLiteral("/nonexistent/tty"));
    Tone(1, 300);
    Settings(QStringLiteral("7"), 0, QStringLiteral("0.5"));
    QTimer correct;
    QObject::connect(&correct, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != phone) return;
        correct.stop();
        phone->Text10->setFocus();
        // Real key presses this time, where the earlier test set the text directly. The check of
        // the box below makes sure that the 3 replaced the 7 and did not join it.
        QTest::keyClicks(phone->Text10, QStringLiteral("3"));
        QTest::keyClick(phone->Text10, Qt::Key_Tab);  // leaving the port box opens the port
        QTest::mouseClick(phone->Command1, Qt::LeftButton);
    });
    correct.start(5);
    Key(Qt::Key_F1);
    ASSERT_EQ(dialogs.BoxesOf(BoxKind::Msg).size(), 1u) << testing::PrintToString(dialogs.Titles());
    ASSERT_EQ(phone->Text10->Text(), "3");
    ASSERT_FALSE(phone->isVisible());
    // Into the repeat's message, then Esc ends it and the repeat.
    for (int waited = 0; waited < 5000 && Ups(Edges(kRts)) < 2; waited += 5) QTest::qWait(5);
    // Correcting the port must not count as a failure that ends the repeat, as closing the window
    // without a correction does.
    EXPECT_EQ(State().Voice.VoiceRepeat, 1);
    // Lets the second message sound for a moment, so that Esc cuts a burst that can be heard and
    // counted.
    QTest::qWait(100);
    Key(Qt::Key_Escape);
    ASSERT_TRUE(WaitForTheEnd());
    const SoundMonitor::Heard heard = Heard();
    EXPECT_EQ(dialogs.BoxesOf(BoxKind::Msg).size(), 1u) << testing::PrintToString(dialogs.Titles());
    ASSERT_EQ(heard.bursts.size(), 2u);
    // Keyed before each message began, down in the pause between them.
    const std::vector<Edge> edges = Edges(kRts);
    std::vector<Clock::time_point> ups;
    for (const Edge& e : edges)
        if (e.up) ups.push_back(e.at);
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_LT(ups[0], heard.bursts[0].start);
    EXPECT_LT(ups[1], heard.bursts[1].start);
    // The first fall after the first rise has to lie between the end of the first message and the
    // second rise: the transmitter is free during the pause.
    const auto pause = std::find_if(edges.begin(), edges.end(), [&](const Edge& e) { return !e.up && e.at > ups[0]; });
    ASSERT_NE(pause, edges.end());
    EXPECT_GT(pause->at, heard.bursts[0].end - 5ms);
    EXPECT_LT(pause->at, ups[1]);
    EXPECT_FALSE(edges.back().up) << "left keyed";
}

// ---- Every way out releases push-to-talk ----------------------------------------

struct WayOut {
    const char* name;
    int signal;  // 0: one of the program's own ways out
    friend void PrintTo(const WayOut& w, std::ostream* os) { *os << w.name; }
};

class WaysOut : public PhoneKeysTest, public testing::WithParamInterface<WayOut> {};

// Mended: push-to-talk stayed keyed when the program ended from outside.
TEST_P(WaysOut, ReleasePushToTalk) {
    const WayOut& way = GetParam();
    if (!InRecorderChild()) {
        if (way.signal == 0) return ExpectPassedInRecorderChild();
        // A signal kills the child before it can report a result, so the parent judges by what is
        // left behind: the recorded line changes and the register file. The child gets the
        // parent's folder for that file, so it is still there afterwards.
        const ChildRun run = RunInRecorderChild({"KELVRA_TEST_PARALLEL=" + parallel.path().toStdString()});
        EXPECT_FALSE(run.exited) << run.output;
        // The child must die of the signal itself. A handler that released the lines and then
        // exited normally would hide from the caller how the program ended.
        EXPECT_EQ(run.status, way.signal) << run.output;
        // Proves that the child got as far as keying. Had it died earlier, the lines would be down
        // without any release.
        EXPECT_NE(run.output.find("keyed"), std::string::npos) << run.output;
        // Replays the recorded changes to find the last state of RTS: BIS raises it, BIC lowers it
        // and other operations leave it. A BIS followed by a BIC gives 1 and then 0.
        int rts = 0;
        for (const LineRecord& r : run.lines)
            if (r.bits & kRts) rts = r.op == "BIS" ? 1 : r.op == "BIC" ? 0 : rts;
        EXPECT_EQ(rts, 0) << "RTS left up";
        QFile f(parallel.filePath("port"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(int(f.readAll().at(0x27A)), 2);
        return;
    }
    InstallReleaseSignalHandlers();
    // Three seconds, so the message is still playing when the program is ended 200 ms later and
    // its normal end cannot be what lowers the lines.
    Tone(1, 3000);
    Settings(QStringLiteral("3"), 2);
    Key(Qt::Key_F1);
    QTest::qWait(200);
    ASSERT_EQ(Ups(Edges(kRts)), 1);
    ASSERT_EQ(Register(0x27A), 3);
    if (way.signal) {
        std::printf("keyed\n");
        // Output to a pipe is buffered and lost when a signal ends the process, so the word has to
        // be flushed before the signal is raised.
        std::fflush(stdout);
        std::raise(way.signal);
        ADD_FAILURE() << "the signal did not end the program";
        return;
    }
    const QString name = QString::fromLatin1(way.name);
    // In place before the ways out are taken, so that the exit command returns here and the checks
    // below can run.
    ExitCatcher exits;
    if (name == "unload") phone->Unload();
    if (name == "exit") form->mnuExit_Click();
    if (name == "session_end") form->SessionEnding();
    // No events run between the way out and this check: the lines must be down by the time the
    // call returns, since a program that is ending has no later timer to rely on.
    EXPECT_FALSE(Edges(kRts).back().up);
    EXPECT_EQ(Register(0x27A), 2);
}

INSTANTIATE_TEST_SUITE_P(Ends, WaysOut,
                         testing::Values(WayOut{"unload", 0}, WayOut{"exit", 0}, WayOut{"session_end", 0},
                                         WayOut{"sigterm", SIGTERM}, WayOut{"sigint", SIGINT},
                                         WayOut{"sighup", SIGHUP}),
                         [](const testing::TestParamInfo<WayOut>& i) { return std::string(i.param.name); });

}  // namespace
