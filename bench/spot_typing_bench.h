#pragma once
// The link benchmarks' typing part: keys typed through the X server into the
// main window's call box (x_typing_bench.h), with no spots and with 50 spot
// lines a second arriving on the link. A child process writes the spot lines,
// so the program's CPU time per key holds only its own work on them.
//
//   UseXDisplay(argc, argv);
//   SpotFeeder feeder([&] { return linkEnd; });  // before the application
//   WindowBench bench(argc, argv, BenchDisplay::kX);
//   ... open the link ...
//   CompareTyping(keys, form, s.Cty, rng, feeder, "spot lines");
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QTreeWidget>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>

#include "log/country_table_file.h"
#include "log/form1.h"
#include "platform/widgets/vb_textbox.h"
#include "window_bench_support.h"
#include "x_typing_bench.h"

// 50 spot lines a second (SpotLineBytes) from each Start to its Stop,
// written by a child process to the link end that `open` returns in it. Made
// while this process still has one thread (before the application), so the
// child may use anything; it dies with this process.
class SpotFeeder {
public:
    explicit SpotFeeder(const std::function<int()>& open) {
        int command[2], report[2];
        if (::pipe2(command, O_CLOEXEC) != 0 || ::pipe2(report, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(command[1]);
            ::close(report[0]);
            Feed(open(), command[0], report[1]);
            ::_exit(0);
        }
        ::close(command[0]);
        ::close(report[1]);
        command_ = command[1];
        report_ = report[0];
    }
    ~SpotFeeder() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        ::close(command_);
        ::close(report_);
    }
    SpotFeeder(const SpotFeeder&) = delete;
    SpotFeeder& operator=(const SpotFeeder&) = delete;

    bool Ok() const { return pid_ > 0; }
    void Start() { Tell(); }
    // Stops the lines; returns how many were written whole since the start.
    int Stop() {
        Tell();
        int sent = 0;
        return ::read(report_, &sent, sizeof sent) == sizeof sent ? sent : 0;
    }

private:
    void Tell() {
        const char c = 0;
        if (::write(command_, &c, 1) != 1) std::perror("spot feeder");
    }

    // In the child: at each start, writes a line every 20 ms until told to
    // stop, and reports the count; ends when this process is gone.
    static void Feed(int link, int command, int report) {
        std::signal(SIGPIPE, SIG_IGN);
        char c;
        for (int n = 0; link >= 0 && ::read(command, &c, 1) == 1;) {
            int sent = 0;
            timespec next{};
            clock_gettime(CLOCK_MONOTONIC, &next);
            for (pollfd told{command, POLLIN, 0}; told.revents == 0; ++n) {
                const QByteArray line = SpotLineBytes(n);
                if (::write(link, line.constData(), size_t(line.size())) == line.size()) ++sent;
                next.tv_nsec += 20'000'000;
                if (next.tv_nsec >= 1'000'000'000) {
                    next.tv_nsec -= 1'000'000'000;
                    ++next.tv_sec;
                }
                timespec now{}, wait{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                const long long left = (next.tv_sec - now.tv_sec) * 1'000'000'000LL + (next.tv_nsec - now.tv_nsec);
                if (left > 0) wait = {time_t(left / 1'000'000'000), long(left % 1'000'000'000)};
                ::ppoll(&told, 1, &wait, nullptr);
            }
            if (::read(command, &c, 1) != 1 || ::write(report, &sent, sizeof sent) != sizeof sent) return;
        }
    }

    pid_t pid_ = -1;
    int command_ = -1, report_ = -1;
};

// Random calls that stay in the call box, typed into it at 25 keys a second,
// each cleared with Esc: every key's CPU time and time until painted. False
// when the call box did not get what was typed.
inline bool TypeCalls(XKeys& keys, class Form1& form, const CountryTable& table, std::mt19937& rng, int calls,
                      Series& typed) {
    for (int i = 0; i < calls; ++i) {
        QString call;
        do call = RandomCall(table, rng);
        while (!StaysInCallBox(call));
        if (QApplication::focusWidget() != form.txtCall) form.txtCall->setFocus();
        for (QChar c : call) {
            typed.Add(Measure(keys, XKeys::SymbolOf(c)));
            RunEvents(40);
        }
        if (form.txtCall->Text() != call) {
            std::fprintf(stderr, "typed %s, the call box shows %s\n", qPrintable(call),
                         qPrintable(form.txtCall->Text()));
            return false;
        }
        keys.Type(keysym::kEscape);
    }
    return true;
}

// 150 calls typed with no spots and 150 with 50 spot lines a second from
// `feeder`, in turns of 10 calls, so that whatever else slows the machine
// for a while falls on both: each case's figures, and what the spots added
// to the medians. Each turn without spots starts once the last spot has been
// taken in and drawn (the link's timer ticks every 333 ms).
inline bool CompareTyping(XKeys& keys, class Form1& form, const CountryTable& table, std::mt19937& rng,
                          SpotFeeder& feeder, const char* spots) {
    // The window's first keys fill its caches (glyphs, lists): not timed.
    Series first, quiet, busy;
    if (!TypeCalls(keys, form, table, rng, 10, first)) return false;
    const int rowsBefore = form.txtDX->topLevelItemCount();
    int sent = 0;
    double busySeconds = 0;
    for (int turn = 0; turn < 15; ++turn) {
        if (!TypeCalls(keys, form, table, rng, 10, quiet)) return false;
        feeder.Start();
        const auto busyStart = std::chrono::steady_clock::now();
        const bool typed = TypeCalls(keys, form, table, rng, 10, busy);
        busySeconds += MsSince(busyStart) / 1000;
        sent += feeder.Stop();
        if (!typed) return false;
        RunEvents(500);
    }
    const QString busyName = QStringLiteral("  50 %1/s").arg(QLatin1String(spots));
    std::printf("typing into the call box through the X server (25 keys/s), per key:\n");
    quiet.Print("  no spots", "");
    busy.Print(qPrintable(busyName), "");
    std::printf("  added by the spots: CPU median %.3f ms (target 0.2 ms), until painted median %.3f ms\n",
                Percentile(busy.cpu, 0.5) - Percentile(quiet.cpu, 0.5),
                Percentile(busy.wall, 0.5) - Percentile(quiet.wall, 0.5));
    std::printf("  %s sent %d in %.1f s, rows added %d\n", spots, sent, busySeconds,
                form.txtDX->topLevelItemCount() - rowsBefore);
    return true;
}
