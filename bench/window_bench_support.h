#pragma once
// What the window timing programs share: the application with the Qt layers,
// offscreen on a 1920 x 1080 screen (a 40-pixel panel) or on the X display of
// UseXDisplay (x_typing_bench.h) and its screen, an empty temporary start
// folder as the current folder and StartDir, a temporary HOME (so the
// settings store is the benchmark's own), and the milliseconds since a
// moment; for the link benchmarks, the event loop's longest stall and
// resident memory while a link floods in, and spot lines as a cluster sends
// them.
//
//   WindowBench bench(argc, argv);
//   if (!bench.Ok()) return 1;
//   const auto t0 = std::chrono::steady_clock::now();
//   ... std::printf("%.3f ms\n", MsSince(t0));
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "model/state.h"
#include "platform/screen.h"
#include "platform/widgets/qt_layers.h"

inline double MsSince(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// Where the windows are drawn: offscreen, or on the X display that
// UseXDisplay chose.
enum class BenchDisplay { kOffscreen, kX };

// Set before the application is made.
struct BenchPlatform {
    explicit BenchPlatform(BenchDisplay display) {
        if (display == BenchDisplay::kOffscreen) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!home.isValid()) return;
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    }
    QTemporaryDir home;
};

class WindowBench : BenchPlatform {
public:
    WindowBench(int& argc, char** argv, BenchDisplay display = BenchDisplay::kOffscreen)
        : BenchPlatform(display), app_(argc, argv), screen_(1920 * 15, 1080 * 15, 1920 * 15, 1040 * 15) {
        InstallQtLayers();
        if (display == BenchDisplay::kOffscreen) SetScreen(&screen_);
        if (!Ok()) return;
        QDir::setCurrent(start_.path());
        State().Folders.StartDir = start_.path();
    }
    bool Ok() const { return home.isValid() && start_.isValid(); }
    QString StartDir() const { return start_.path(); }
    QStringList Arguments() const { return QCoreApplication::arguments(); }

private:
    QApplication app_;
    FixedScreen screen_;
    QTemporaryDir start_;
};

// The parts named on the command line (after the program); none names them all.
class BenchParts {
public:
    explicit BenchParts(const QStringList& arguments) : named_(arguments.mid(1)) {}
    bool Runs(const char* part) const { return named_.isEmpty() || named_.contains(QLatin1String(part)); }

private:
    QStringList named_;
};

inline double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Lets events run for ms, sleeping in the event loop's own wait: a timer
// ends the last wait. (processEvents with a time limit returns as soon as
// nothing is pending, so a loop of those keeps a core busy.)
inline void RunEvents(int ms) {
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(ms);
    while (wake.isActive()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Spot line n, each with its own call and a 160 m frequency.
inline QByteArray SpotLineBytes(int n) {
    const QString call = QStringLiteral("K%1X%2").arg(n % 10).arg(QChar(u'A' + n % 26));
    const QString freq = QString::number(1800.0 + (n * 7) % 200, 'f', 1);
    QString line(75, u' ');
    line.replace(0, 11, QStringLiteral("DX de W1XX:"));
    line.replace(24 - freq.size(), freq.size(), freq);
    line.replace(26, call.size(), call + QString::number(n));
    line.replace(70, 5, QStringLiteral("2359Z"));
    return line.toLatin1() + "\r\n";
}

// Watches the event loop with a 5 ms timer: the longest time it waited past
// that, and the highest resident memory seen.
class StallProbe {
public:
    StallProbe() : peakMb_(ResidentMb()) {
        probe_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe_, &QTimer::timeout, [this] {
            longestMs_ = std::max(longestMs_, gap_.restart() - 5);
            peakMb_ = std::max(peakMb_, ResidentMb());
        });
        gap_.start();
        probe_.start(5);
    }
    qint64 LongestMs() const { return longestMs_; }
    double PeakMb() const { return peakMb_; }

private:
    QTimer probe_;
    QElapsedTimer gap_;
    qint64 longestMs_ = 0;
    double peakMb_;
};
