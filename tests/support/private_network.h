#pragma once
// Some tests run programs that listen on every interface (the AGW engine
// does). Such a test runs itself again inside a private network namespace of
// its own (`unshare --net`, which needs root: CI runs as root), where only
// the loopback interface exists, and passes or fails with that run. It never
// falls back to the host's network: without a namespace it fails.
//
//   TEST(Suite, Name) {
//       if (!InPrivateNetwork()) return RunThisTestInPrivateNetwork();
//       ... the test itself, inside the namespace ...
//   }
#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace private_network {

constexpr const char* kMarker = "KELVRA_PRIVATE_NETWORK";

inline QString NamespaceOf(const char* process) {
    return QFileInfo(QStringLiteral("/proc/%1/ns/net").arg(process)).symLinkTarget();
}

// Brings the loopback interface of a fresh namespace up.
inline bool LoopbackUp() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    ifreq req{};
    std::strncpy(req.ifr_name, "lo", IFNAMSIZ - 1);
    bool ok = ::ioctl(fd, SIOCGIFFLAGS, &req) == 0;
    req.ifr_flags |= IFF_UP;
    ok = ok && ::ioctl(fd, SIOCSIFFLAGS, &req) == 0;
    ::close(fd);
    return ok;
}

}  // namespace private_network

// True inside the private namespace, with the loopback interface up. A run
// that claims to be inside but shares the host's namespace fails the test.
inline bool InPrivateNetwork() {
    if (qEnvironmentVariableIsEmpty(private_network::kMarker)) return false;
    const QString own = private_network::NamespaceOf("self");
    const QString host = private_network::NamespaceOf("1");
    if (own.isEmpty() || own == host) {
        ADD_FAILURE() << "Not in a private network namespace (" << own.toStdString() << "): refusing to go on";
        std::exit(3);
    }
    if (!private_network::LoopbackUp()) {
        ADD_FAILURE() << "The loopback interface of the private namespace does not come up";
        std::exit(3);
    }
    return true;
}

// Runs the current test again inside `unshare --net` and takes its result.
inline void RunThisTestInPrivateNetwork(int timeoutMs = 240000) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QStringLiteral("%1.%2").arg(test->test_suite_name(), test->name());
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(private_network::kMarker, "1");
    run.setProcessEnvironment(env);
    // --fork with --kill-child: when the run is cut short, nothing it started lives on.
    run.start(QStringLiteral("unshare"), {QStringLiteral("--net"), QStringLiteral("--fork"),
                                          QStringLiteral("--kill-child"), QStringLiteral("--"),
                                          QCoreApplication::applicationFilePath(),
                                          QStringLiteral("--gtest_filter=") + name});
    if (!run.waitForStarted()) {
        ADD_FAILURE() << "unshare cannot be run: " << run.errorString().toStdString();
        return;
    }
    const bool finished = run.waitForFinished(timeoutMs);
    if (!finished) run.kill(), run.waitForFinished();
    const QByteArray output = run.readAll();
    std::cout << "---- inside the private network namespace ----\n" << output.toStdString() << std::flush;
    ASSERT_TRUE(finished) << name.toStdString() << " did not finish in " << timeoutMs << " ms";
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << "The run inside the private network namespace failed (unshare --net "
                                    "needs root; see its output above)";
}
