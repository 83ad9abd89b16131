// A CW log keyed on the RTS line of a serial port, end to end: the port is a
// pseudo-terminal whose line edges the preloaded ioctl recorder stamps, the
// Morse is keyed in real time at 25 WPM (slow enough that a busy machine's
// scheduling cannot turn an element into another), and the edges are read
// back by a decoder of their own.
#include <QFileInfo>

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>

#include "platform/devices/serial_port.h"
#include "support/ioctl_recorder.h"
#include "support/pty_pair.h"
#include "transmit/cw_window_support.h"

namespace {

constexpr int64_t kUnitNs = 48'000'000;  // 25 WPM

class CWOnPty : public CWWindowTest {
protected:
    void SetUp() override {
        CWWindowTest::SetUp();
        SetCWKeyLine(nullptr);
        SetCWKeyClock(nullptr);
    }
    // RTS keying on COM1, the pty, at 25 WPM.
    class Form1& OpenOnPty() {
        pty.BecomeCom(1);
        class Form1& f = OpenCW();
        class CWFrm& k = CWFrm();
        k.Text10->SetText(QStringLiteral("1"));
        k.Text11->SetText(QStringLiteral("25"));
        k.CWSetup();
        EXPECT_TRUE(k.Comm->PortOpen());
        from = RecordedLines().size();
        return f;
    }
    // The RTS states set since the port opened.
    std::vector<std::pair<int64_t, bool>> RtsStates() const {
        std::vector<std::pair<int64_t, bool>> states;
        const std::vector<LineRecord> lines = RecordedLines();
        for (size_t i = from; i < lines.size(); ++i) states.emplace_back(lines[i].ns, lines[i].state & TIOCM_RTS);
        return states;
    }
    PtyPair pty;
    size_t from = 0;
};

TEST_F(CWOnPty, F1CallsCqWithTheCallFromTheCallBox) {
    if (!InRecorderChild()) return ExpectPassedInRecorderChild();
    OpenOnPty();
    Message(CWFrm().Text1, "CQ TEST $");
    Type("ja1abc");
    Key(Qt::Key_F1);
    EXPECT_EQ(DecodeMorse(RtsStates(), kUnitNs), "CQ TEST JA1ABC");
    EXPECT_FALSE(RtsStates().back().second);  // the key is up at the end
}

TEST_F(CWOnPty, TheContactIsLoggedBetweenTheLettersAroundTheExclamationMark) {
    if (!InRecorderChild()) return ExpectPassedInRecorderChild();
    OpenOnPty();
    Message(CWFrm().Text2, "TU!E");
    Type("w1aw");
    Key(Qt::Key_Tab);
    Type("ct");
    timespec real, mono;
    clock_gettime(CLOCK_REALTIME, &real);
    clock_gettime(CLOCK_MONOTONIC, &mono);
    const int64_t realMinusMono =
        (int64_t(real.tv_sec) - mono.tv_sec) * 1'000'000'000 + (real.tv_nsec - mono.tv_nsec);
    Key(Qt::Key_F2);
    const auto states = RtsStates();
    EXPECT_EQ(DecodeMorse(states, kUnitNs), "TUE");
    struct stat st {};
    ASSERT_EQ(stat(LogPath().toLocal8Bit().constData(), &st), 0);
    const int64_t written = int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec - realMinusMono;
    // The last key-down of U and the key-down of E, four units apart.
    int64_t lastU = 0, firstE = 0;
    for (size_t i = 1; i < states.size(); ++i)
        if (states[i].second && !states[i - 1].second) {
            lastU = firstE;
            firstE = states[i].first;
        }
    EXPECT_GT(written, lastU);
    EXPECT_LT(written, firstE + 10'000'000);  // file times are a few ms coarse
    EXPECT_TRUE(LogBytes().startsWith("\"W1AW\",\"599\",\"CT\""));
}

TEST_F(CWOnPty, F2DuringF1CutsF1AfterItsCurrentCharacter) {
    if (!InRecorderChild()) return ExpectPassedInRecorderChild();
    OpenOnPty();
    Message(CWFrm().Text1, "CQ TEST");
    Message(CWFrm().Text2, "TU");
    Post(Qt::Key_F2);
    Key(Qt::Key_F1);
    EXPECT_EQ(DecodeMorse(RtsStates(), kUnitNs), "CTU");
}

}  // namespace
