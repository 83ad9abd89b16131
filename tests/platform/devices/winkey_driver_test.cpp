/*
 * Runs WinKeyDriver over its serial link against a simulated keyer chip on a pseudo-terminal. A
 * test chooses how the chip behaves, calls the driver, and compares the bytes the chip received
 * after the opening handshake with those expected; status bytes travel the other way. COM numbers
 * are tied to devices by saved settings, which must be in place before a port is opened. Since
 * bytes take time to cross the pty, tests wait for a byte count or a status with a deadline, and
 * pause before concluding that nothing was sent.
 */
#include "platform/devices/winkey_driver.h"

#include <QFile>
#include <QCoreApplication>
#include <QSerialPort>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/devices/serial_port.h"
#include "platform/devices/winkey_serial_link.h"
#include "platform/settings.h"
#include "platform/signal_release.h"
#include "support/winkey_sim.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using Behaviour = WinKeyChipModel::Behaviour;
using SteadyClock = std::chrono::steady_clock;

// The start is clamped to the size, so a stream of 3 bytes cut at 8 gives an empty result instead
// of an iterator past the end.
Bytes Tail(const Bytes& bytes, size_t from) {
    return Bytes(bytes.begin() + static_cast<long>(std::min(from, bytes.size())), bytes.end());
}

// What a successful open writes. The first six bytes end with the echo request, whose answer the
// driver awaits; 00 02 then starts host mode and brings the version.
const Bytes kHandshake = {0x13, 0x13, 0x13, 0x00, 0x04, 0x55, 0x00, 0x02};

// COM `port` is the device at `path`.
void SetDevice(int port, const std::string& path) {
    ASSERT_TRUE(SaveSetting(QStringLiteral("SerialDevice%1").arg(port), QString::fromStdString(path)));
}

// The chip on COM 5; every other port has no device.
class WinKeyDriverTest : public ::testing::Test {
protected:
    void SetUp() override { SetDevice(5, sim.DevicePath()); }

    // Checks only the fixture's chip. A test that makes another WinKeySim has to look at that
    // one's faults itself.
    void TearDown() override {
        const auto faults = sim.Chip([](const WinKeyChipModel& chip) { return chip.Faults(); });
        for (const std::string& fault : faults) ADD_FAILURE() << "chip saw: " << fault;
    }

    // Waits for the whole handshake, so that later comparisons can skip exactly its eight bytes. A
    // failed ASSERT returns from this helper only, not from the calling test.
    void OpenChip() {
        uint8_t version = 0;
        ASSERT_EQ(driver.Open(version, 5), WkSuccess);
        ASSERT_EQ(version, 23);
        ASSERT_TRUE(sim.WaitForBytes(kHandshake.size()));
    }

    // What the host wrote after the handshake, once `count` bytes of it have come.
    Bytes After(size_t count) {
        // A timeout is not reported here: whatever has come is returned, and the caller's
        // comparison shows what is lacking.
        sim.WaitForBytes(kHandshake.size() + count, 1000ms);
        return Tail(sim.Received(), kHandshake.size());
    }

    // Reads the status until it equals `want` or a second is up.
    int32_t StatusBecomes(int32_t want) {
        // Polls because the chip reports at its own pace. The last status read is returned even
        // after the deadline, so a failed expectation shows the actual value.
        const auto until = SteadyClock::now() + 1s;
        int32_t status = driver.GetStatus();
        while (status != want && SteadyClock::now() < until) {
            std::this_thread::sleep_for(2ms);
            status = driver.GetStatus();
        }
        return status;
    }

    // Declared before the driver and therefore destroyed after it, so the driver's closing bytes
    // still have a chip to go to.
    WinKeySim sim;
    WinKeyDriver driver{OpenWinKeySerialLink};
};

TEST_F(WinKeyDriverTest, OpenCodesFollowWhatTheChipAnswers) {
    struct Case {
        const char* name;
        Behaviour behaviour;
        int port;
        int32_t code;
        uint8_t version;
        Bytes written;
    };
    // Without a correct echo the open stops here: host mode was never requested, so there is none
    // to end.
    const Bytes echoOnly(kHandshake.begin(), kHandshake.begin() + 6);
    // Once 00 02 is written the chip may be in host mode, so a missing version must still be
    // followed by the host close 00 03.
    const Bytes hostCloseAfter = {0x13, 0x13, 0x13, 0x00, 0x04, 0x55, 0x00, 0x02, 0x00, 0x03};
    const Case cases[] = {
        {"answering chip", Behaviour::Normal, 5, WkSuccess, 23, kHandshake},
        {"silent chip", Behaviour::Silent, 5, WkNoEchoResponse, 0, echoOnly},
        {"wrong echo", Behaviour::WrongEcho, 5, WkEchoMismatch, 0, echoOnly},
        {"no version", Behaviour::NoVersion, 5, WkNoOpenResponse, 0, hostCloseAfter},
        {"port 0", Behaviour::Normal, 0, WkComOpenFailed, 0, {}},
        {"no device", Behaviour::Normal, 7, WkComOpenFailed, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own chip, so the bytes counted below belong to one open only.
        WinKeySim chip;
        chip.SetBehaviour(c.behaviour);
        SetDevice(5, chip.DevicePath());
        SetDevice(7, "/nonexistent/ttyUSB0");
        WinKeyDriver keyer(OpenWinKeySerialLink);
        uint8_t version = 0;
        const auto start = SteadyClock::now();
        EXPECT_EQ(keyer.Open(version, c.port), c.code);
        const auto took = SteadyClock::now() - start;
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(keyer.IsOpen(), c.code == WkSuccess);
        // One wait of half a second per unanswered step, no more.
        EXPECT_LT(took, c.code == WkNoOpenResponse ? 1300ms : 700ms);
        chip.WaitForBytes(c.written.size(), 300ms);
        EXPECT_EQ(HexBytes(chip.Received()), HexBytes(c.written));
        EXPECT_TRUE(chip.Chip([](const WinKeyChipModel& m) { return m.Faults(); }).empty());
    }
}

TEST_F(WinKeyDriverTest, LineIs1200Baud8N2WithoutFlowControl) {
    OpenChip();
    const termios line = sim.HostLine();
    EXPECT_EQ(cfgetospeed(&line), B1200);
    EXPECT_EQ(cfgetispeed(&line), B1200);
    EXPECT_TRUE(line.c_cflag & CSTOPB);
    EXPECT_FALSE(line.c_cflag & CRTSCTS);
    // The chip's bytes are binary. ISTRIP would turn the status C4 into 44, and IXON would take a
    // received 11 or 13 as flow control.
    EXPECT_FALSE(line.c_iflag & (IXON | IXOFF | ICRNL | INLCR | ISTRIP));
    // Output processing could expand the clear command 0A into 0D 0A.
    EXPECT_FALSE(line.c_oflag & OPOST);
    // ICANON would hold the chip's bytes back until a line end, and ECHO would send them back to
    // the chip.
    EXPECT_FALSE(line.c_lflag & (ICANON | ECHO | ISIG));
}

TEST(WinKeySerialLink, DeviceThatCannotBeTheChipIsRefusedUnwritten) {
    WinKeySim chip;
    QTemporaryDir dir;
    const QString plainFile = dir.filePath("ttyS4");
    QFile file(plainFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Held by another program: our open must fail, not share the line.
    QSerialPort holder(QString::fromStdString(chip.DevicePath()));
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));

    // In turn: nothing there, a plain file, a directory, a character device that is no serial
    // port, and the chip's line while it is held.
    for (const QString& device : {dir.filePath("missing"), plainFile, dir.path(), QStringLiteral("/dev/null"),
                                  QString::fromStdString(chip.DevicePath())}) {
        SCOPED_TRACE(device.toStdString());
        SetDevice(5, device.toStdString());
        std::unique_ptr<WinKeyLink> link;
        EXPECT_EQ(OpenWinKeySerialLink(5, link), WkComOpenFailed);
        EXPECT_EQ(link, nullptr);
    }
    // Held by another keyer of this program.
    holder.close();
    // COM 3 and COM 5 now lead to the same device, so the keyer on one number must block the
    // other.
    SetDevice(3, chip.DevicePath());
    SetDevice(5, chip.DevicePath());
    SerialPort cwKeyer(SerialUser::CwKeyer);
    cwKeyer.SetCommPort(3);
    ASSERT_TRUE(cwKeyer.SetPortOpen(true));
    std::unique_ptr<WinKeyLink> link;
    EXPECT_EQ(OpenWinKeySerialLink(5, link), WkComOpenFailed);
    EXPECT_EQ(QFile(plainFile).size(), 0);
    // Gives a stray byte time to arrive before the chip is expected to have received none.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(chip.Received().empty());
}

TEST_F(WinKeyDriverTest, CharactersGoOutAsTheSoftwareKeyerKeysThem) {
    struct Case {
        int code;
        Bytes sent;
    };
    // Small letters go out as capitals, and '-' shares 3D with '='. The bracket, semicolon and
    // backslash codes become 1B followed by two letters, so '[' is 1B 41 52, with A and R.
    const Case cases[] = {
        {'A', {0x41}}, {'a', {0x41}}, {'z', {0x5A}}, {'0', {0x30}}, {'9', {0x39}},
        {'.', {0x2E}}, {',', {0x2C}}, {'?', {0x3F}}, {'/', {0x2F}}, {'=', {0x3D}},
        {' ', {0x20}}, {'-', {0x3D}},
        {'[', {0x1B, 0x41, 0x52}}, {']', {0x1B, 0x53, 0x4B}}, {';', {0x1B, 0x4B, 0x4E}},
        {'\\', {0x1B, 0x43, 0x4C}},
        // Not keyed: the log command, other punctuation, control characters
        // (each would start a chip command), DEL and beyond.
        {'!', {}}, {'$', {}}, {'%', {}}, {'"', {}}, {'#', {}}, {'+', {}}, {'(', {}},
        {0x0D, {}}, {0x0A, {}}, {0x09, {}}, {0x1B, {}}, {0x02, {}}, {0x00, {}},
        {0x7F, {}}, {0x80, {}}, {0xC4, {}}, {0xE9, {}}, {0xFF, {}},
    };
    OpenChip();
    Bytes expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Characters that are not keyed also return success; they just add nothing to the expected
        // bytes.
        EXPECT_EQ(driver.Char(c.code), WkSuccess);
        expected.insert(expected.end(), c.sent.begin(), c.sent.end());
    }
    // All cases are compared as one stream, so a byte sent for an unkeyed character or out of
    // order shows up as well.
    EXPECT_EQ(HexBytes(After(expected.size())), HexBytes(expected));
    // Nothing more trickles out later.
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(sim.Received().size(), kHandshake.size() + expected.size());
}

TEST_F(WinKeyDriverTest, EachCallSendsItsCommandAndNothingWhenClosed) {
    struct Case {
        const char* name;
        // Takes the driver as a parameter so that the same call can run on a keyer before and
        // after its open.
        std::function<int32_t(WinKeyDriver&)> call;
        Bytes sent;
    };
    const Case cases[] = {
        {"wpm", [](WinKeyDriver& d) { return d.Wpm(13); }, {0x02, 0x0D}},
        {"wpm 0", [](WinKeyDriver& d) { return d.Wpm(0); }, {0x02, 0x00}},
        {"weight", [](WinKeyDriver& d) { return d.Weight(50); }, {0x03, 0x32}},
        {"lead and tail", [](WinKeyDriver& d) { return d.PttLeadTail(1, 160); }, {0x04, 0x01, 0xA0}},
        {"ratio", [](WinKeyDriver& d) { return d.DitDahRatio(67); }, {0x17, 0x43}},
        {"pins", [](WinKeyDriver& d) { return d.PinConfig(6); }, {0x09, 0x06}},
        {"mode", [](WinKeyDriver& d) { return d.SetMode(48); }, {0x0E, 0x30}},
        {"clear", [](WinKeyDriver& d) { return d.ClearBuffer(); }, {0x0A}},
        {"backspace", [](WinKeyDriver& d) { return d.Backspace(); }, {0x08}},
        {"close", [](WinKeyDriver& d) { return d.Close(); }, {0x0A, 0x00, 0x03}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WinKeySim chip;
        SetDevice(5, chip.DevicePath());
        WinKeyDriver keyer(OpenWinKeySerialLink);
        EXPECT_EQ(c.call(keyer), WkNotOpen);
        uint8_t version = 0;
        ASSERT_EQ(keyer.Open(version, 5), WkSuccess);
        EXPECT_EQ(c.call(keyer), WkSuccess);
        chip.WaitForBytes(kHandshake.size() + c.sent.size());
        // Arguments follow the command byte unchanged: PttLeadTail(1, 160) is 04 01 A0. Close
        // clears the buffer with 0A before ending host mode with 00 03.
        EXPECT_EQ(HexBytes(Tail(chip.Received(), kHandshake.size())), HexBytes(c.sent));
        EXPECT_TRUE(chip.Chip([](const WinKeyChipModel& m) { return m.Faults(); }).empty());
    }
}

TEST_F(WinKeyDriverTest, EveryCallWhenClosedSendsNothing) {
    const std::function<int32_t()> calls[] = {
        [&] { return driver.Close(); },          [&] { return driver.Char('A'); },
        [&] { return driver.ClearBuffer(); },    [&] { return driver.GetStatus(); },
        [&] { return driver.Backspace(); },      [&] { return driver.Wpm(20); },
        [&] { return driver.Weight(50); },       [&] { return driver.PttLeadTail(0, 0); },
        [&] { return driver.DitDahRatio(50); },  [&] { return driver.PinConfig(6); },
        [&] { return driver.SetMode(0); },
    };
    for (const auto& call : calls) EXPECT_EQ(call(), WkNotOpen);
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(sim.Received().empty());
}

TEST_F(WinKeyDriverTest, OpenWhileOpenChangesNothing) {
    OpenChip();
    uint8_t version = 0;
    EXPECT_EQ(driver.Open(version, 5), WkAlreadyOpen);
    // The refused open leaves the caller's variable alone, although the chip's version is 23.
    EXPECT_EQ(version, 0);
    EXPECT_TRUE(driver.IsOpen());
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(sim.Received().size(), kHandshake.size());
}

TEST_F(WinKeyDriverTest, StatusFollowsTheChipFromBusyToIdle) {
    OpenChip();
    EXPECT_EQ(driver.GetStatus(), 0);
    // At 60 words a minute an E is one dit of 20 ms, so the chip is idle again well within the
    // polling time.
    ASSERT_EQ(driver.Wpm(60), WkSuccess);
    ASSERT_EQ(driver.Char('E'), WkSuccess);
    // Busy from the hand-over on, before the chip has said a word.
    EXPECT_EQ(driver.GetStatus(), 4);
    EXPECT_EQ(StatusBecomes(0), 0);
    EXPECT_EQ(sim.Chip([](const WinKeyChipModel& c) { return c.Keyed(); }), "E");
}

TEST_F(WinKeyDriverTest, HandedOverCharacterCountsAsBusyForAtMost100ms) {
    OpenChip();
    // Silenced after the open, the chip reports neither busy nor idle, so the 4 below can only
    // come from the driver's own note of the hand-over.
    sim.SetBehaviour(Behaviour::Silent);
    ASSERT_EQ(driver.Char('T'), WkSuccess);
    EXPECT_EQ(driver.GetStatus(), 4);
    std::this_thread::sleep_for(110ms);
    EXPECT_EQ(driver.GetStatus(), 0);
}

TEST_F(WinKeyDriverTest, FullBufferReportsXoffUntilCleared) {
    OpenChip();
    // At 5 words a minute a dit lasts 240 ms and a zero takes over 4 seconds, so the 90 characters
    // pile up in the chip. The awaited 5 is busy (4) plus buffer full (1).
    ASSERT_EQ(driver.Wpm(5), WkSuccess);
    for (int i = 0; i < 90; ++i) ASSERT_EQ(driver.Char('0'), WkSuccess);
    EXPECT_EQ(StatusBecomes(5), 5);
    ASSERT_EQ(driver.ClearBuffer(), WkSuccess);
    EXPECT_EQ(StatusBecomes(0), 0);
    EXPECT_EQ(sim.Chip([](const WinKeyChipModel& c) { return c.BufferedBytes(); }), 0);
}

TEST_F(WinKeyDriverTest, StatusSentRightAfterTheVersionCounts) {
    // Must be set before OpenChip, since the report comes during the open. The driver may read it
    // together with the version and must not discard it.
    sim.SetBehaviour(Behaviour::StuckXoff);  // reports C5 the moment host mode begins
    OpenChip();
    EXPECT_EQ(driver.GetStatus(), 5);
}

TEST_F(WinKeyDriverTest, StaleChatterFromAChipLeftInHostModeDoesNotSpoilTheOpen) {
    // Speed-pot and status bytes of an earlier session arrive before and
    // while we open.
    Bytes chatter;
    for (int i = 0; i < 300; ++i) chatter.push_back(static_cast<uint8_t>(i % 2 ? 0xA1 : 0xC4));
    sim.SendToHost(chatter);
    std::this_thread::sleep_for(20ms);
    OpenChip();
    // The last status in the chatter is C4, busy. A driver that kept it would answer 4 here.
    EXPECT_EQ(driver.GetStatus(), 0);
}

TEST_F(WinKeyDriverTest, GarbageNeverStopsTheDriver) {
    OpenChip();
    // Random bytes (no status bytes among them), speed-pot bytes, echoes,
    // then one status byte that must still be understood.
    Bytes garbage;
    // A fixed seed and wrapping 32-bit arithmetic give the same bytes on every run.
    uint32_t seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1103515245u + 12345u;
        uint8_t b = static_cast<uint8_t>(seed >> 16);
        // Status bytes have 110 as their top three bits. Clearing the highest bit turns C5 into
        // 45, so the C4 added at the end is the only status in the flood.
        if ((b & 0xE0) == 0xC0) b &= 0x7F;
        garbage.push_back(b);
    }
    garbage.push_back(0xC4);
    sim.SendToHost(garbage);
    const auto until = SteadyClock::now() + 5s;
    int32_t status = 0;
    double slowestMs = 0;
    while (status != 4 && SteadyClock::now() < until) {
        const auto start = SteadyClock::now();
        status = driver.GetStatus();
        // Keeps the longest single call, as an average would hide one read that tries to drain the
        // whole flood.
        slowestMs = std::max(slowestMs, std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
    }
    EXPECT_EQ(status, 4);
    EXPECT_TRUE(driver.IsOpen());
    // Every read is short, flood or not.
    EXPECT_LT(slowestMs, 50.0);
    EXPECT_EQ(driver.Char('E'), WkSuccess);
}

// The second field of statm is the resident size in pages. With 4096-byte pages each counts as 4
// KB, so 100 pages give 400. An unreadable file gives 0.
long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST_F(WinKeyDriverTest, FloodWhileEventsRunHoldsNoMoreThanABufferfull) {
    OpenChip();
    // 8 MiB of a byte that is not a status, as A5 starts with 101. The status therefore stays 0 at
    // the end.
    sim.SendToHost(Bytes(8 << 20, 0xA5));
    const long before = ResidentKb();
    const auto until = SteadyClock::now() + 1500ms;
    while (SteadyClock::now() < until) {
        // Lets Qt's notifiers read from the device although the test asks the driver for nothing.
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
    // The limit of 2 MB is a quarter of the flood, so storing all of it would fail.
    EXPECT_LT(ResidentKb() - before, 2048);
    EXPECT_EQ(driver.GetStatus(), 0);
    EXPECT_TRUE(driver.IsOpen());
}

TEST_F(WinKeyDriverTest, UnpluggedChipClosesTheDriver) {
    OpenChip();
    sim.Vanish();
    // No event loop runs after the chip vanishes, so the status call itself has to notice the loss
    // and close the driver.
    EXPECT_EQ(driver.GetStatus(), WkNotOpen);
    EXPECT_FALSE(driver.IsOpen());
    EXPECT_EQ(driver.Char('E'), WkNotOpen);
}

TEST_F(WinKeyDriverTest, WriteToAnUnpluggedChipClosesTheDriver) {
    OpenChip();
    sim.Vanish();
    // Here a write is the first call after the loss, so the driver must notice it on that path
    // too.
    EXPECT_EQ(driver.Wpm(20), WkNotOpen);
    EXPECT_FALSE(driver.IsOpen());
}

TEST_F(WinKeyDriverTest, CloseFreesThePortForTheNextOpen) {
    OpenChip();
    ASSERT_EQ(driver.Close(), WkSuccess);
    EXPECT_FALSE(driver.IsOpen());
    // Close returning does not mean the chip has processed the last bytes, hence the wait.
    EXPECT_TRUE(sim.WaitUntil([](const WinKeyChipModel& c, const Bytes&) { return !c.HostOpen(); }, 1s));
    // Someone else can take the line now.
    SerialPort other(SerialUser::VoiceKeyer);
    other.SetCommPort(5);
    EXPECT_TRUE(other.SetPortOpen(true));
    // The device has one holder at a time, so it must be given up before the driver opens it
    // again.
    other.SetPortOpen(false);
    uint8_t version = 0;
    EXPECT_EQ(driver.Open(version, 5), WkSuccess);
}

TEST_F(WinKeyDriverTest, DestroyingTheDriverReleasesTheChip) {
    {
        WinKeyDriver keyer(OpenWinKeySerialLink);
        uint8_t version = 0;
        ASSERT_EQ(keyer.Open(version, 5), WkSuccess);
        ASSERT_EQ(keyer.Char('T'), WkSuccess);
    }
    // Four bytes: 54 for the T, 0A to clear the buffer, and 00 03 to end host mode.
    sim.WaitForBytes(kHandshake.size() + 4);
    EXPECT_EQ(HexBytes(Tail(sim.Received(), kHandshake.size())), "54 0A 00 03");
}
TEST_F(WinKeyDriverTest, PortTakenFromTheChipClearsItAndEndsHostModeFirst) {
    OpenChip();
    ASSERT_EQ(driver.Char('E'), WkSuccess);
    // Closes the port by its user, behind the driver's back. The chip must still get its clear and
    // host close before the line goes, and the driver must then report itself closed.
    CloseSerialPortOf(SerialUser::KeyerChip);
    sim.WaitForBytes(kHandshake.size() + 4);
    EXPECT_EQ(HexBytes(Tail(sim.Received(), kHandshake.size())), "45 0A 00 03");
    EXPECT_EQ(driver.GetStatus(), WkNotOpen);
    EXPECT_FALSE(driver.IsOpen());
}

TEST_F(WinKeyDriverTest, EveryWayOutReleasesTheChip) {
    OpenChip();
    ASSERT_EQ(driver.Char('E'), WkSuccess);
    // The driver is not closed by the test; the general close has to send the same ending.
    CloseAllSerialPorts();
    sim.WaitForBytes(kHandshake.size() + 4);
    EXPECT_EQ(HexBytes(Tail(sim.Received(), kHandshake.size())), "45 0A 00 03");
}

TEST_F(WinKeyDriverTest, EndSignalReleasesTheChip) {
    // The fast style forks without starting the program again, which is what lets the child
    // inherit the pty. Exit code 1 means the open or the character failed, 2 that the signal did
    // not end the process; either fails the expectation.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The child talks to this process's simulator through the inherited pty.
    EXPECT_EXIT(
        {
            InstallReleaseSignalHandlers();
            uint8_t version = 0;
            if (driver.Open(version, 5) != WkSuccess || driver.Char('E') != WkSuccess) _exit(1);
            raise(SIGTERM);
            _exit(2);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_TRUE(sim.WaitUntil([](const WinKeyChipModel& c, const Bytes&) { return !c.HostOpen(); }, 1s));
    EXPECT_EQ(HexBytes(Tail(sim.Received(), kHandshake.size())), "45 0A 00 03");
}

}  // namespace
