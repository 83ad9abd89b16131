// Morse element timing: "PARIS PARIS" keyed at 13, 20, 35 and 50 WPM with
// "Timer" and "Sleep", on the recording key line and on the RTS line of a
// pseudo-terminal (its edges stamped by the preloaded ioctl recorder), while
// the event loop is kept busy between characters by a 1 ms timer that
// updates a list. For every element: its error against the method's own
// element time (ceil(u) for "Timer", u rounded half to even for "Sleep"),
// median, 99th percentile and worst, in ms; and the whole "PARIS " at 20 WPM
// against 3240 ms. Then the same with every core loaded by other processes.
//
// Targets: every element within 0.5 ms at the 99th percentile and 1 ms at
// worst; "PARIS " at 20 WPM within 2 ms. The loaded figures are figures only.
//
// Run without arguments; the program runs itself again with the recorder
// preloaded when it was built with the tests.
#include <QCoreApplication>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench_support.h"
#include "platform/devices/key_line.h"
#include "platform/devices/morse_sender.h"
#include "platform/devices/serial_port.h"
#include "platform/settings.h"
#include "transmit/cw_keyer_rules.h"

namespace {

const char kText[] = "PARIS PARIS";

struct CharacterSpan {
    int64_t start, end;  // around KeyElements
};

struct Figures {
    std::vector<double> errors;  // |measured - nominal| per element, ms
    double parisMs = -1;         // "PARIS " at 20 WPM, ms
};

// Keys the text as the keyer's drain does: one character, then pending events.
std::vector<CharacterSpan> KeyText(const char* speed, MorseTiming method, KeyLine& line) {
    std::vector<CharacterSpan> spans;
    spans.reserve(sizeof kText);
    KeyClock& clock = SystemKeyClock();
    for (const char* p = kText; *p; ++p) {
        const std::optional<CharacterPlan> plan = PlanCharacter(QChar(*p), QString::fromLatin1(speed), u"0");
        const int64_t start = clock.NowNs();
        KeyElements(plan->elements, plan->extraUp, {method, plan->unitMs, 0}, &line, clock);
        spans.push_back({start, clock.NowNs()});
        QCoreApplication::processEvents();
    }
    return spans;
}

// Element errors from the times each element's line was set, grouped by character.
void Measure(const std::vector<int64_t>& sets, const std::vector<CharacterSpan>& spans, double nominalMs,
             bool paris, Figures& out) {
    size_t i = 0;
    for (const CharacterSpan& span : spans) {
        std::vector<int64_t> inside;
        while (i < sets.size() && sets[i] < span.start) ++i;
        while (i < sets.size() && sets[i] <= span.end) inside.push_back(sets[i++]);
        for (size_t k = 0; k < inside.size(); ++k) {
            const int64_t next = k + 1 < inside.size() ? inside[k + 1] : span.end;
            out.errors.push_back(std::fabs(double(next - inside[k]) / 1e6 - nominalMs));
        }
    }
    if (paris && spans.size() >= 6) out.parisMs = double(spans[5].end - spans[0].start) / 1e6;
}

// The line sets the recorder stamped from a time on (the port is the only one open).
std::vector<int64_t> RecordedSets(const std::string& log, int64_t from) {
    std::vector<int64_t> sets;
    std::ifstream in(log);
    int64_t ns;
    int fd, bits, state;
    std::string op;
    while (in >> ns >> fd >> op >> bits >> state)
        if (ns >= from && (op == "BIS" || op == "BIC")) sets.push_back(ns);
    return sets;
}

void RunAll(const char* load, SerialPort* pty, const std::string& log) {
    const char* speeds[] = {"13", "20", "35", "50"};
    const MorseTiming methods[] = {MorseTiming::Timer, MorseTiming::Sleep};
    for (int route = 0; route < 2; ++route) {
        if (route == 1 && !pty) continue;
        for (MorseTiming method : methods) {
            for (const char* speed : speeds) {
                const double u = MorseUnitMs(std::atof(speed));
                const double nominal = double(ElementNs(method, u)) / 1e6;
                Figures figures;
                if (route == 0) {
                    RecordingKeyLine line(SystemKeyClock());
                    const std::vector<CharacterSpan> spans = KeyText(speed, method, line);
                    std::vector<int64_t> sets;
                    for (const auto& e : line.Entries()) sets.push_back(e.ns);
                    Measure(sets, spans, nominal, std::string(speed) == "20", figures);
                } else {
                    SerialRtsKeyLine line(*pty);
                    const int64_t from = SystemKeyClock().NowNs();
                    const std::vector<CharacterSpan> spans = KeyText(speed, method, line);
                    Measure(RecordedSets(log, from), spans, nominal, std::string(speed) == "20", figures);
                }
                std::printf("%-7s %-8s %-5s %3s WPM  element %6.2f ms  median %6.3f  p99 %6.3f  worst %6.3f",
                            load, route == 0 ? "recorder" : "pty", method == MorseTiming::Timer ? "Timer" : "Sleep",
                            speed, nominal, Median(figures.errors), Percentile(figures.errors, 0.99),
                            figures.errors.empty() ? 0.0 : *std::max_element(figures.errors.begin(), figures.errors.end()));
                if (figures.parisMs >= 0)
                    std::printf("  \"PARIS \" %8.3f ms (%+.3f)", figures.parisMs, figures.parisMs - 3240.0);
                std::printf("\n");
                std::fflush(stdout);
            }
        }
    }
}

std::vector<pid_t> LoadEveryCore() {
    std::vector<pid_t> children;
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    for (long i = 0; i < cores; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            volatile unsigned long x = 0;
            for (;;) x = x + 1;
        }
        if (pid > 0) children.push_back(pid);
    }
    return children;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("KELVRA_IOCTL_LOG")) {
#ifdef KELVRA_IOCTL_RECORDER
        static QTemporaryDir logDir;
        const std::string log = logDir.filePath("lines.log").toStdString();
        setenv("LD_PRELOAD", KELVRA_IOCTL_RECORDER, 1);
        setenv("KELVRA_IOCTL_LOG", log.c_str(), 1);
        execv("/proc/self/exe", argv);
#endif
        std::printf("(no ioctl recorder: the pty figures are left out)\n");
    }
    // The pty is named in a settings store of the benchmark's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QCoreApplication app(argc, argv);

    // The event loop kept busy: a 1 ms timer updating a list.
    QStringListModel list;
    QTimer busy;
    int ticks = 0;
    QObject::connect(&busy, &QTimer::timeout, [&] {
        list.insertRows(0, 1);
        list.setData(list.index(0), QStringLiteral("spot %1").arg(++ticks));
        if (list.rowCount() > 200) list.removeRows(200, list.rowCount() - 200);
    });
    busy.start(1);

    int master = -1, slave = -1;
    char name[128] = {};
    SerialPort port(SerialUser::CwKeyer);
    SerialPort* pty = nullptr;
    const char* log = std::getenv("KELVRA_IOCTL_LOG");
    if (log && openpty(&master, &slave, name, nullptr, nullptr) == 0) {
        SaveSetting(QStringLiteral("SerialDevice1"), QString::fromLocal8Bit(name));
        port.SetCommPort(1);
        if (port.SetPortOpen(true)) pty = &port;
    }

    std::printf("errors against the element time, ms; 1 ms timer and list updates between characters\n");
    RunAll("idle", pty, log ? log : "");
    const std::vector<pid_t> load = LoadEveryCore();
    RunAll("loaded", pty, log ? log : "");
    for (pid_t pid : load) kill(pid, SIGKILL);
    for (pid_t pid : load) waitpid(pid, nullptr, 0);
    std::printf("event-loop ticks during the run: %d\n", ticks);
    return 0;
}
