#include "platform/signal_release.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/ioctl.h>

#include "platform/devices/serial_port.h"
#include "support/ioctl_recorder.h"
#include "support/pty_pair.h"

namespace {

int gRuns = 0;
void CountRun() noexcept { ++gRuns; }

TEST(SignalSafeRelease, RunsEachRegisteredReleaseOnce) {
    ASSERT_TRUE(AddSignalSafeRelease(CountRun));
    ASSERT_TRUE(AddSignalSafeRelease(CountRun));  // the same function again
    RunSignalSafeReleases();
    EXPECT_EQ(gRuns, 1);
}

// A keyed line on a port when the program is told to end: the handler lowers
// it, and the program ends with the signal's own status.
TEST(SignalSafeRelease, AnEndSignalLowersAKeyedLineAndEndsTheProgram) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        if (InRecorderChild()) {
            const int wanted = std::atoi(std::getenv("KELVRA_END_SIGNAL"));
            if (wanted != sig) continue;
            PtyPair pty;
            pty.BecomeCom(1);
            InstallReleaseSignalHandlers();
            SerialPort port(SerialUser::CwKeyer);
            ASSERT_TRUE(port.SetPortOpen(true));
            ASSERT_TRUE(port.SetRTS(true));
            std::raise(sig);
            ADD_FAILURE() << "still running after the signal";
            return;
        }
        const ChildRun run = RunInRecorderChild({"KELVRA_END_SIGNAL=" + std::to_string(sig)});
        EXPECT_FALSE(run.exited) << run.output;
        EXPECT_EQ(run.status, sig) << run.output;
        ASSERT_GE(run.lines.size(), 2u) << run.output;
        EXPECT_EQ(run.lines[run.lines.size() - 2].state, TIOCM_RTS);  // keyed
        EXPECT_EQ(run.lines.back().op, "BIC");
        EXPECT_EQ(run.lines.back().state, 0);
    }
}

}  // namespace
