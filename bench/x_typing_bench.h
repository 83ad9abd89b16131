#pragma once
// Keys typed as the operator types them, for the benchmarks that time a key
// on the real main window: the program on an X display (a virtual one started
// with xvfb-run when none is given), each key sent to the X server as a key
// event (XTest), so it takes the program's whole road: the window system's
// event, the key rules and the repaint, until the window is idle and the X
// server has drawn it. A key is timed by the CPU time of the whole program
// (all its threads, getrusage) and the time until painted.
//
//   UseXDisplay(argc, argv);  // first in main: it may start the program again
//   QApplication app(argc, argv);
//   XKeys keys;
//   Series typed;
//   typed.Add(Measure(keys, XKeys::SymbolOf(u'K')));
//   typed.Print("one key", "");
#include <QApplication>
#include <QChar>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QString>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_support.h"
#include "log/contact_rules.h"
#include "support/x_keys.h"

// Puts the program on the X display named by DISPLAY; without one, starts it
// again under xvfb-run on a virtual 1280 x 1024 screen.
inline void UseXDisplay(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsSet("KELVRA_BENCH_NESTED")) {
        setenv("KELVRA_BENCH_NESTED", "1", 1);
        std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                   const_cast<char*>("-s"), const_cast<char*>("-screen 0 1280x1024x24")};
        for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("xvfb-run", args.data());
        std::perror("xvfb-run");
        std::exit(1);
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
}

// CPU time of the whole program so far, every thread: user and system.
inline double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

// Key events through the X server, and the wait until the program has taken
// each one and its window is idle again.
class XKeys final : public QObject {
public:
    XKeys() { qApp->installEventFilter(this); }
    bool Ready() const { return sender_.Ready(); }

    // Presses and releases a key; returns once the program has handled the
    // release and painted what changed.
    void Type(uint32_t symbol) {
        const int target = releases_ + 1;
        sender_.PressAndRelease(symbol);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (releases_ < target && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (releases_ < target) std::fprintf(stderr, "a key never arrived\n");
        UntilIdle();
    }

    // Runs what is pending (the repaint among it), then waits until the X
    // server has done every request so far, and runs what that brought.
    static void UntilIdle() {
        QCoreApplication::processEvents();
        QGuiApplication::sync();
    }

    // Letters and digits are their Latin-1 codes, unshifted.
    static uint32_t SymbolOf(QChar c) { return c.toLower().unicode(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A key reaches its window once, then the widgets.
        if (event->type() == QEvent::KeyRelease && watched->isWindowType()) ++releases_;
        return false;
    }

private:
    XKeySender sender_;
    int releases_ = 0;
};

// One key: the program's CPU time and the time until painted, in ms.
struct Timed {
    double cpu, wall;
};

struct Series {
    std::vector<double> cpu, wall;
    void Add(Timed t) {
        cpu.push_back(t.cpu);
        wall.push_back(t.wall);
    }
    void Print(const char* what, const char* goal) const {
        std::printf("%s: CPU median %.3f ms (90%% %.3f), until painted median %.3f ms (90%% %.3f, max %.3f); "
                    "%zu timed%s\n",
                    what, Percentile(cpu, 0.5), Percentile(cpu, 0.9), Percentile(wall, 0.5),
                    Percentile(wall, 0.9), Percentile(wall, 1.0), cpu.size(), goal);
    }
};

inline Timed Measure(XKeys& keys, uint32_t symbol) {
    const double c0 = ProcessCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    keys.Type(symbol);
    return {ProcessCpuMs() - c0,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count()};
}

// Every key of the call goes into the call box: none jumps on to the report.
inline bool StaysInCallBox(const QString& call) {
    for (qsizetype i = 0; i < call.size(); ++i)
        if (DigitStartsReport(call.left(i), static_cast<int>(i), call[i].unicode())) return false;
    return !call.isEmpty();
}
