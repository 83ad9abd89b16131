/*
 * Drives PushToTalk with recording lines, then with a real parallel address line whose port is a
 * plain file. Raise takes over a line and sets it down, and a release sets it up again, whether it
 * comes from Release, from EndProgram or from the end of the session. The recording lines stay
 * with the test behind a forwarding wrapper, so their entries can still be read once PushToTalk
 * has let go.
 */
#include "platform/devices/push_to_talk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/devices/parallel_port.h"
#include "platform/exit.h"
#include "platform/signal_release.h"
#include "support/exit_catcher.h"
#include "support/fake_key_clock.h"

namespace {

// Hands each Set to a line the test keeps: the PushToTalk drops its lines at the release.
class Forward : public KeyLine {
public:
    explicit Forward(KeyLine& to) : to_(to) {}
    bool Set(bool down) noexcept override { return to_.Set(down); }

private:
    // A reference, not ownership: the tests declare the line before the PushToTalk, so it is
    // destroyed after the wrapper that points to it.
    KeyLine& to_;
};

std::unique_ptr<KeyLine> To(KeyLine& line) { return std::make_unique<Forward>(line); }

TEST(PushToTalk, ReleaseLowersEveryRaisedLineEachOnItsOwn) {
    FakeKeyClock clock;
    RecordingKeyLine first(clock), second(clock);
    // Set calls count from 0: call 0, the raise, succeeds and call 1, the release, fails.
    first.FailFrom(1);  // refuses to go up again
    PushToTalk ptt;
    ASSERT_TRUE(ptt.Raise(To(first)));
    ASSERT_TRUE(ptt.Raise(To(second)));
    EXPECT_TRUE(ptt.Raised());
    EXPECT_FALSE(ptt.Release());
    ASSERT_EQ(second.Entries().size(), 2u);
    EXPECT_FALSE(second.Entries()[1].down) << "the first line's refusal kept the second one keyed";
    EXPECT_FALSE(ptt.Raised());
    EXPECT_TRUE(ptt.Release());  // nothing is kept after a release
    EXPECT_EQ(second.Entries().size(), 2u);
}

TEST(PushToTalk, ALineThatRefusesToGoUpIsNotKept) {
    FakeKeyClock clock;
    RecordingKeyLine refused(clock);
    // Failing from call 0 makes the raise itself fail.
    refused.FailFrom(0);
    PushToTalk ptt;
    EXPECT_FALSE(ptt.Raise(To(refused)));
    EXPECT_FALSE(ptt.Raised());
}

TEST(PushToTalk, TheProgramsEndReleasesIt) {
    FakeKeyClock clock;
    RecordingKeyLine line(clock);
    PushToTalk ptt;
    ASSERT_TRUE(ptt.Raise(To(line)));
    // Must exist before EndProgram, so that control comes back here and the entries can be
    // checked.
    ExitCatcher exits;
    EndProgram(0);
    ASSERT_EQ(line.Entries().size(), 2u);
    EXPECT_FALSE(line.Entries()[1].down);
}

// A register that the end of the desktop session closed keys again at the
// next message, and its release reaches it.
TEST(ParallelAddressKeyLine, OutlivesTheCloseOfEveryParallelPort) {
    QTemporaryDir dir;
    ParallelPortPaths paths;
    paths.ioports = dir.filePath("ioports");
    paths.parportInfo = dir.filePath("parport");
    paths.devices = dir.filePath("dev");
    paths.ioMemory = dir.filePath("port");
    QFile ioports(paths.ioports);
    ASSERT_TRUE(ioports.open(QIODevice::WriteOnly));
    ioports.write("  0278-027a : parport1\n");
    // Closing flushes the buffered line, so the port code finds it when it reads the file by its
    // path.
    ioports.close();
    QFile memory(paths.ioMemory);
    ASSERT_TRUE(memory.open(QIODevice::WriteOnly));
    // 0x400 bytes reach past 0x27A, so byteAt always has a byte to read there.
    memory.write(QByteArray(0x400, '\0'));
    memory.close();
    SetParallelPortPaths(paths);
    const auto byteAt = [&](int address) {
        QFile f(paths.ioMemory);
        f.open(QIODevice::ReadOnly);
        return int(f.readAll().at(address));
    };

    PushToTalk ptt;
    ASSERT_TRUE(ptt.Raise(std::make_unique<ParallelAddressKeyLine>(0x27A)));
    EXPECT_EQ(byteAt(0x27A), 3);
    ReleaseLinesForSessionEnd();
    EXPECT_EQ(byteAt(0x27A), 2);
    ASSERT_TRUE(ptt.Raise(std::make_unique<ParallelAddressKeyLine>(0x27A)));
    EXPECT_EQ(byteAt(0x27A), 3);
    EXPECT_TRUE(ptt.Release());
    EXPECT_EQ(byteAt(0x27A), 2);
    // The one listed port has base 0x278, so its control register is 0x278 + 2 = 0x27A and 0x300
    // matches nothing.
    EXPECT_FALSE(ParallelAddressKeyLine(0x300).Set(true)) << "not a parallel control register";
    SetParallelPortPaths({});
}

}  // namespace
