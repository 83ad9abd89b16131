/*
 * Exercises SerialPort against the slave side of a pseudo-terminal instead of real hardware. The
 * fixture gives the pty a COM number; a test opens a port on that number and then checks it from
 * outside, through termios2 read from the slave, bytes passing the master, or the modem-line calls
 * logged by a preloaded recorder. Which user holds which device is state shared between SerialPort
 * objects, so the ownership tests depend on the order of opens and closes. The recorder tests do
 * their work in a child process, and the parent only expects that child to pass.
 */
#include "platform/devices/serial_port.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <fcntl.h>
#include <sys/ioctl.h>

#include "support/ioctl_recorder.h"
#include "support/pty_pair.h"

// The kernel's termios2 (its speed is a plain number); the C library's
// termios.h cannot be included beside the kernel's own header.
struct termios2 {
    // TCGETS2 fills this memory directly, so the order and sizes must match the kernel's layout:
    // four flag words, the line discipline, 19 control characters, two speeds. The C library's own
    // termios has 32 control characters; that size here would move c_ospeed away from where the
    // kernel writes it.
    tcflag_t c_iflag, c_oflag, c_cflag, c_lflag;
    cc_t c_line;
    cc_t c_cc[19];
    speed_t c_ispeed, c_ospeed;
};

namespace {

// termios2 of the slave: the speed as a number, custom speeds included.
struct termios2 SlaveTermios(const PtyPair& pty) {
    // Zeroed first, so a failed ioctl reads as speed 0 and the speed comparisons below fail.
    struct termios2 t {};
    ioctl(pty.Slave(), TCGETS2, &t);
    return t;
}

// Polls the master up to 50 times with 2 ms pauses, so it gives up after about 100 ms and returns
// an empty string if nothing came. It relies on the O_NONBLOCK set in SetUp; with a blocking
// master the first empty read would hang.
std::string ReadMaster(const PtyPair& pty) {
    char buf[256];
    std::string out;
    for (int i = 0; i < 50; ++i) {
        const ssize_t n = ::read(pty.Master(), buf, sizeof buf);
        if (n > 0) {
            out.append(buf, size_t(n));
            // A read that fills all 256 bytes may have more behind it; a shorter one is taken as
            // the end.
            if (n < ssize_t(sizeof buf)) break;
        } else {
            usleep(2000);
        }
    }
    return out;
}

// A pty always reports 8 data bits and no parity enable; the speed, the
// parity kind and the stop bits are what it keeps.
struct SettingsCase {
    const char* text;
    unsigned speed;
    tcflag_t parityKind;  // PARODD | CMSPAR as expected
    // CSTOPB expected. It is also set for 1.5 stop bits, as the " 4800 , M , 7 , 1.5 " case shows.
    bool twoStop;
};

class SerialPortOnPty : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.Ok());
        pty.BecomeCom(3);
        // The master reads without waiting.
        const int flags = fcntl(pty.Master(), F_GETFL);
        // Adds the one flag and keeps the others already set on the descriptor.
        fcntl(pty.Master(), F_SETFL, flags | O_NONBLOCK);
    }
    PtyPair pty;
};

// COM numbers start at 1 and ttyS numbers at 0, so COM 10 is ttyS9. A SerialDevice setting for
// that number replaces the computed path; the path is only compared as text and nothing is opened.
TEST(SerialDevicePath, FollowsTheSettingElseTtyS) {
    EXPECT_EQ(SerialDevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(SerialDevicePath(10), "/dev/ttyS9");
    SaveSetting("SerialDevice2", "/dev/serial/by-id/usb-FTDI_keyer-if00-port0");
    EXPECT_EQ(SerialDevicePath(2), "/dev/serial/by-id/usb-FTDI_keyer-if00-port0");
}

TEST_F(SerialPortOnPty, SettingsTextReachesTheDevice) {
    const SettingsCase cases[] = {
        {"9600,N,8,1", 9600, 0, false},
        {"14400,N,8,1", 14400, 0, false},  // not a standard speed of the system
        {"1200,E,7,2", 1200, 0, true},
        {"19200,o,8,1", 19200, PARODD, false},
        {" 4800 , M , 7 , 1.5 ", 4800, PARODD | CMSPAR, true},
        {"300,S,5,1", 300, CMSPAR, false},
    };
    // The port lives for one pass only, so the device is free again when the next case opens it.
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.text);
        SerialPort port(SerialUser::Tnc);
        ASSERT_TRUE(port.SetCommPort(3));
        ASSERT_TRUE(port.SetSettings(c.text));
        ASSERT_TRUE(port.SetPortOpen(true)) << port.LastError().description.toStdString();
        const struct termios2 t = SlaveTermios(pty);
        EXPECT_EQ(t.c_ospeed, c.speed);
        // Odd is PARODD alone, space CMSPAR alone, mark both. None and even leave both bits clear,
        // so this check cannot tell those two apart.
        EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR), c.parityKind);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStop);
    }
}

TEST_F(SerialPortOnPty, SettingsChangeWhileOpenAndBadTextsAreRefused) {
    SerialPort port(SerialUser::Tnc);
    port.SetCommPort(3);
    ASSERT_TRUE(port.SetPortOpen(true));
    ASSERT_TRUE(port.SetSettings("2400,N,8,1"));
    EXPECT_EQ(SlaveTermios(pty).c_ospeed, 2400u);
    // Covers missing fields, a fifth field, unknown parity, data or stop bits, speeds of zero and
    // below, and letters O typed for zeros.
    for (const char* bad : {"", "9600", "9600,N,8", "9600,X,8,1", "9600,N,9,1", "9600,N,8,3",
                            "0,N,8,1", "-9600,N,8,1", "96OO,N,8,1", "9600,N,8,1,1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(port.SetSettings(bad));
        EXPECT_EQ(port.LastError().number, 380);
        // A refused text must leave the last accepted one in force, both here and on the device,
        // which is checked after the loop.
        EXPECT_EQ(port.Settings(), "2400,N,8,1");
    }
    EXPECT_EQ(SlaveTermios(pty).c_ospeed, 2400u);
}

TEST_F(SerialPortOnPty, HandshakingModes) {
    const struct {
        int mode;
        bool xon, rtscts;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    SerialPort port(SerialUser::Tnc);
    port.SetCommPort(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Closing first means the mode is set on a closed port and reaches the device through the
        // open. On the first pass there is nothing to close.
        port.SetPortOpen(false);
        ASSERT_TRUE(port.SetHandshaking(c.mode));
        ASSERT_TRUE(port.SetPortOpen(true));
        const struct termios2 t = SlaveTermios(pty);
        // Software flow control counts as on only if both directions are set, IXON for output and
        // IXOFF for input.
        EXPECT_EQ((t.c_iflag & IXON) != 0 && (t.c_iflag & IXOFF) != 0, c.xon);
        EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.rtscts);
    }
    // Changed while open: applied at once.
    ASSERT_TRUE(port.SetHandshaking(0));
    EXPECT_EQ(SlaveTermios(pty).c_cflag & CRTSCTS, 0u);
    // Modes run from 0 to 3. The refused 4 leaves the 0 set just above.
    EXPECT_FALSE(port.SetHandshaking(4));
    EXPECT_EQ(port.LastError().number, 380);
    EXPECT_EQ(port.Handshaking(), 0);
}

TEST_F(SerialPortOnPty, TextGoesOutAndComesInAsWindows1252Bytes) {
    SerialPort port(SerialUser::Tnc);
    port.SetCommPort(3);
    ASSERT_TRUE(port.SetPortOpen(true));
    ASSERT_TRUE(port.Output(QString::fromUtf8("\x03" "DX de K1ABC: caf\u00e9 \u20ac\r")));
    // In Windows-1252 é is the single byte E9 and € the single byte 80, where UTF-8 would send two
    // and three bytes.
    EXPECT_EQ(ReadMaster(pty), std::string("\x03" "DX de K1ABC: caf\xe9 \x80\r"));

    EXPECT_EQ(port.InBufferCount(), 0);
    EXPECT_EQ(port.Input(), QString());
    const char in[] = "DX de W1AW:\xe9\x80\r\n";
    // The - 1 leaves out the string's closing NUL, so 15 bytes go in: eleven of plain text, two
    // high bytes, CR and LF.
    ASSERT_EQ(::write(pty.Master(), in, sizeof in - 1), ssize_t(sizeof in - 1));
    usleep(20000);
    EXPECT_EQ(port.InBufferCount(), int(sizeof in - 1));
    EXPECT_EQ(port.Input(), QString::fromUtf8("DX de W1AW:\u00e9\u20ac\r\n"));
    EXPECT_EQ(port.InBufferCount(), 0);
}

TEST_F(SerialPortOnPty, FailuresCarryTheControlsNumbers) {
    QFile plain(QDir::current().filePath("not-a-device"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    SaveSetting("SerialDevice4", plain.fileName());
    SaveSetting("SerialDevice5", "/dev/null");  // a character device, not a serial port
    SaveSetting("SerialDevice6", "/dev/no-such-port");
    const struct {
        int com;
        int number;
        const char* says;
    } cases[] = {
        {0, 8002, "Invalid port number: COM0."},
        {4, 8002, "is not a character device"},
        {5, 8002, "is not a serial port"},
        {6, 8002, "does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.com);
        SerialPort port(SerialUser::CwKeyer);
        // The result is left unchecked because the expectations concern the open that follows,
        // where COM0 must fail with 8002 too.
        port.SetCommPort(c.com);
        EXPECT_FALSE(port.SetPortOpen(true));
        EXPECT_FALSE(port.PortOpen());
        EXPECT_EQ(port.LastError().number, c.number);
        EXPECT_TRUE(port.LastError().description.contains(c.says))
            << port.LastError().description.toStdString();
    }

    SerialPort port(SerialUser::CwKeyer);
    EXPECT_FALSE(port.Output("X"));
    EXPECT_EQ(port.LastError().number, 8012);
    port.SetCommPort(3);
    ASSERT_TRUE(port.SetPortOpen(true));
    EXPECT_FALSE(port.SetPortOpen(true));
    EXPECT_EQ(port.LastError().number, 8005);
    // The number cannot change under an open port, so CommPort stays 3.
    EXPECT_FALSE(port.SetCommPort(4));
    EXPECT_EQ(port.LastError().number, 8000);
    EXPECT_EQ(port.CommPort(), 3);
}

TEST_F(SerialPortOnPty, OneOwnerPerDeviceAndClosingAnotherUsersPort) {
    // With two COM numbers for one device, the refusal below must come from comparing devices, not
    // numbers.
    pty.BecomeCom(7);  // the same device under a second number
    SerialPort cw(SerialUser::CwKeyer), voice(SerialUser::VoiceKeyer);
    cw.SetCommPort(3);
    voice.SetCommPort(7);
    ASSERT_TRUE(cw.SetPortOpen(true));
    EXPECT_EQ(SerialPortOf(SerialUser::CwKeyer), &cw);
    EXPECT_EQ(SerialPortOf(SerialUser::VoiceKeyer), nullptr);

    EXPECT_FALSE(voice.SetPortOpen(true));
    EXPECT_EQ(voice.LastError().number, 8010);
    EXPECT_TRUE(voice.LastError().description.contains("in use by the CW keyer"));

    CloseSerialPortOf(SerialUser::VoiceKeyer);  // holds nothing: nothing happens
    EXPECT_TRUE(cw.PortOpen());
    CloseSerialPortOf(SerialUser::CwKeyer);
    EXPECT_FALSE(cw.PortOpen());
    ASSERT_TRUE(voice.SetPortOpen(true));
    EXPECT_EQ(SerialPortOf(SerialUser::VoiceKeyer), &voice);

    // Every port closes on the way out of the program.
    CloseAllSerialPorts();
    EXPECT_FALSE(voice.PortOpen());
}

TEST_F(SerialPortOnPty, AVanishedDeviceClosesThePortAndSaysSo) {
    SerialPort port(SerialUser::Tnc);
    port.SetCommPort(3);
    ASSERT_TRUE(port.SetPortOpen(true));
    // The spy has to be connected before the master closes, or an early signal would be missed.
    // Its wait also runs the event loop.
    QSignalSpy vanished(&port, &SerialPort::DeviceVanished);
    pty.CloseMaster();
    EXPECT_TRUE(vanished.wait(2000));
    EXPECT_TRUE(port.Vanished());
    EXPECT_FALSE(port.PortOpen());
    EXPECT_EQ(port.LastError().number, 8010);
    EXPECT_TRUE(port.LastError().description.contains("went away"));
}

// What the lines do, seen through the preloaded recorder (a pty has none).
TEST_F(SerialPortOnPty, LinesLowAtOnceAfterOpenThenTheEnabledOnesUp) {
    if (!InRecorderChild()) return ExpectPassedInRecorderChild();
    SerialPort port(SerialUser::VoiceKeyer);
    port.SetCommPort(3);
    // Set before the open, so it must take effect only after both lines have been lowered.
    port.SetDTREnable(true);
    ASSERT_TRUE(port.SetPortOpen(true));
    ASSERT_TRUE(port.SetRTS(true));
    ASSERT_TRUE(port.SetRTS(false));
    port.SetRTSEnable(true);
    port.SetPortOpen(false);

    // Calls on the pty's own slave descriptor are dropped, leaving those SerialPort made. Each
    // state is the lines after the call; with DTR as 2 and RTS as 4 the expected run is 6, 6, 0,
    // 2, 6, 2, 6, 0.
    std::vector<LineRecord> lines;
    for (const LineRecord& r : RecordedLines())
        if (r.fd != pty.Slave()) lines.push_back(r);
    const int both = TIOCM_DTR | TIOCM_RTS;
    const std::vector<std::pair<std::string, int>> expected = {
        {"OPEN", both},               // the check that it is a serial port
        {"OPEN", both},               // Linux raises both on open
        {"BIC", 0},                   // both low in one call
        {"BIS", TIOCM_DTR},           // DTREnable
        {"BIS", both},                // SetRTS(true)
        {"BIC", TIOCM_DTR},           // SetRTS(false)
        {"BIS", both},                // RTSEnable while open
        {"BIC", 0},                   // closing lowers both
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].op, expected[i].first);
        EXPECT_EQ(lines[i].state, expected[i].second);
    }
    // The third record is the first BIC, and its mask must name both lines.
    EXPECT_EQ(lines[2].bits, both);
}

TEST_F(SerialPortOnPty, SignalReleaseLowersTheLinesAndClosesTheHandle) {
    if (!InRecorderChild()) return ExpectPassedInRecorderChild();
    SerialPort port(SerialUser::CwKeyer);
    port.SetCommPort(3);
    ASSERT_TRUE(port.SetPortOpen(true));
    // Raises a line first, so the release has something to lower.
    ASSERT_TRUE(port.SetDTR(true));
    ReleaseSerialPortsFromSignal();
    const std::vector<LineRecord> lines = RecordedLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().op, "BIC");
    EXPECT_EQ(lines.back().state, 0);
    EXPECT_EQ(fcntl(lines.back().fd, F_GETFD), -1);  // the handle is closed
}

}  // namespace
