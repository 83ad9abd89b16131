// The main window's entry line as the operator meets it: the real window,
// loaded as the program loads it, on an X display (a virtual one started with
// xvfb-run when none is given), with keys sent to the X server as key events
// (XTest), so each one takes the program's whole road: the window system's
// event, the key rules, the country lookup, the partial-duplicate list and the
// repaint, until the window is idle and the X server has drawn it.
//
// For each timed key and Enter it prints the program's CPU time (all its
// threads, getrusage) and the time until painted. Keys: calls typed into the
// call box with 11000 contacts logged, half of them beginning like a logged
// call (long partial lists), each left with Tab and cleared with Esc; every
// 50th is a logged call, so its Tab finds a duplicate and the next key waits
// for the duplicate pause: those keys are printed apart, outside the medians.
// Enter: valid new contacts logged at 10990 to 10999 contacts (the log is put
// back to 10990 between rounds). Then the program's resident memory.
//
//   entry_window_bench [--calls N] [--rounds R]
//
// Profiling: xvfb-run -a valgrind --tool=callgrind --toggle-collect='*TimedKey*'
// (or '*TimedEnter*') entry_window_bench --calls 40 --rounds 1
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "log/contest_prefs.h"
#include "log/dupe_rules.h"
#include "log/form1.h"
#include "log/log_file.h"
#include "log/own_station_window.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/widgets/qt_layers.h"
#include "platform/widgets/vb_textbox.h"
#include "startup/shared_prefs.h"
#include "bench_support.h"
#include "x_typing_bench.h"

namespace {

using Steady = std::chrono::steady_clock;

double LoadAverage() {
    double one = 0;
    std::ifstream("/proc/loadavg") >> one;
    return one;
}

// VmRSS or VmHWM of this process in MB.
double MemoryMb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field) + 1) / 1024.0;
    return 0;
}

// The boxes of the load: "Open existing log?" is answered Yes, every other box
// with its first answer; no box is expected, so each one is reported.
class BenchDialogs final : public DialogLayer {
public:
    MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon, const QString& title) override {
        if (title != QStringLiteral("Open existing log?"))
            std::fprintf(stderr, "box: %s: %s\n", qPrintable(title), qPrintable(text));
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes
                                                                                  : MsgResult::OK;
    }
    QString InputBox(const QString& prompt, const QString&, const QString&) override {
        std::fprintf(stderr, "input box: %s\n", qPrintable(prompt));
        return QString();
    }
    std::optional<QString> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<int32_t> PickColor(int32_t) override { return std::nullopt; }
    void Beep() override { QtDialogLayer().Beep(); }
};

// Presses Done on the own-station window once it has been shown (the load
// shows it modally).
class StationDone final : public QObject {
public:
    StationDone() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QStringLiteral("frmStationID"))
            QTimer::singleShot(0, this, [] {
                if (class frmStationID* w = frmStationIDIfLoaded()) w->Command1_Click();
            });
        return false;
    }
};

// Kept out of line, one for each kind of key, so that a profiler can collect
// exactly one kind.
[[gnu::noinline]] Timed TimedKey(XKeys& keys, uint32_t symbol) { return Measure(keys, symbol); }
[[gnu::noinline]] Timed TimedPausedKey(XKeys& keys, uint32_t symbol) { return Measure(keys, symbol); }
[[gnu::noinline]] Timed TimedEnter(XKeys& keys) { return Measure(keys, keysym::kReturn); }

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QString error;
    if (ReplaceFileAtomic(path, bytes, &error)) return true;
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return false;
}

int Option(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    UseXDisplay(argc, argv);
    const int callCount = Option(argc, argv, "--calls", 1000);
    const int rounds = Option(argc, argv, "--rounds", 10);
    const double loadBefore = LoadAverage();

    QApplication app(argc, argv);
    InstallQtLayers();
    BenchDialogs dialogs;
    SetDialogs(&dialogs);
    XKeys keys;
    if (!keys.Ready()) {
        std::fprintf(stderr, "no X display with the XTest extension\n");
        return 1;
    }

    QTemporaryDir start;
    if (!start.isValid()) return 1;
    QDir::setCurrent(start.path());
    ProgramState& s = State();
    // The contest and its 11000 contacts, and the files the load reads: the
    // prefix table, the shared preferences and "Kelvrapref.txt" with the
    // computer's own UTC offset (so no question).
    std::mt19937 rng(160);
    if (!PrepareContest(s, start.path(), ContactLog::Capacity, rng)) return 1;
    s.Folders.DataDir = s.Folders.SharedDir = s.Folders.StartDrive = start.path();
    QFile::copy(QStringLiteral(KELVRA_DATA_DIR "/arrlpre2.txt"), start.filePath(QStringLiteral("arrlpre2.txt")));
    LoadSharedPrefs(start.filePath(QStringLiteral("SharedUserPreferences.xml")));
    s.Own.OwnSpc = "MA";
    s.Display.WorkedColor = 0x0000FF;
    s.Display.NeededColor = 0xFF0000;
    const ClockReading now = TheClock().Read();
    s.Own.UtcOffset = CheckUtcOffset(0, now.local, now.utc).recommended;
    if (!WriteFile(PrefFilePath(s.Folders), ContestPrefsBytes(s))) return 1;
    const auto newCall = [&] {
        for (;;)
            if (QString call = RandomCall(s.Cty, rng); StaysInCallBox(call)) return call;
    };

    // The load as the program runs it.
    StationDone done;
    const auto tLoad = Steady::now();
    class Form1& form = Form1();
    form.Load();
    form.show();
    form.activateWindow();
    form.txtCall->setFocus();
    XKeys::UntilIdle();
    const double loadMs = std::chrono::duration<double, std::milli>(Steady::now() - tLoad).count();
    if (s.Log.ContactCount != ContactLog::Capacity) {
        std::fprintf(stderr, "the log did not load: %d contacts\n", s.Log.ContactCount);
        return 1;
    }
    form.cmdLogOn_Click();
    XKeys::UntilIdle();

    // Keys into the call box.
    Series typed, paused;
    std::uniform_int_distribution<int> record(1, s.Log.ContactCount);
    const auto loggedCall = [&] {
        for (;;)
            if (const QString& call = s.Log.LogCall[record(rng)]; StaysInCallBox(call)) return call;
    };
    for (int i = 0; i < callCount; ++i) {
        QString call;
        if (i % 50 == 49) {
            call = loggedCall();  // a duplicate: its Tab starts the pause
        } else if (i % 2) {
            do {  // the start of a logged call, a new last letter
                call = loggedCall();
                call.back() = QChar(u'A' + (call.back().unicode() - u'A' + 1) % 26);
            } while (!call.back().isLetter() || FindDuplicate(s.Log, call) != 0 || !StaysInCallBox(call));
        } else {
            do call = newCall();
            while (FindDuplicate(s.Log, call) != 0);
        }
        if (QApplication::focusWidget() != form.txtCall) form.txtCall->setFocus();
        for (QChar c : call) {
            if (s.Entry.DupeFlag == 1)
                paused.Add(TimedPausedKey(keys, XKeys::SymbolOf(c)));
            else
                typed.Add(TimedKey(keys, XKeys::SymbolOf(c)));
        }
        keys.Type(keysym::kTab);
        keys.Type(keysym::kEscape);
    }
    const double residentMb = MemoryMb("VmRSS:");

    // Enter on valid new contacts, at 10990 to 10999 contacts.
    Series enters;
    ContactLog base = s.Log;
    base.ContactCount = ContactLog::Capacity - 10;
    const QByteArray baseLog = LogBytes(base);
    for (int round = 0; round < rounds; ++round) {
        if (!WriteFile(LogFilePath(s.Folders), baseLog)) return 1;
        form.mnuopen2();
        form.txtCall->setFocus();
        XKeys::UntilIdle();
        while (s.Log.ContactCount < ContactLog::Capacity) {
            const QString call = newCall();
            if (FindDuplicate(s.Log, call) != 0) continue;
            for (QChar c : call) keys.Type(XKeys::SymbolOf(c));
            keys.Type(keysym::kTab);  // leaves the call box: duplicate check, default reports
            if (form.txtSec->Text().isEmpty()) {
                const QString country = form.txtCntry->Text();
                const char* section = country == QStringLiteral("USA")      ? "ma"
                                      : country == QStringLiteral("Canada") ? "on"
                                                                            : "14";
                keys.Type(keysym::kTab);  // to the section box
                for (const char* c = section; *c; ++c) keys.Type(static_cast<uint32_t>(*c));
            }
            const int before = s.Log.ContactCount;
            const Timed t = TimedEnter(keys);
            if (s.Log.ContactCount != before + 1 || !form.txtCall->Text().isEmpty()) {
                std::fprintf(stderr, "%s not logged: %s\n", qPrintable(call), qPrintable(form.lblDialog->text()));
                return 1;
            }
            enters.Add(t);
        }
    }

    // What of Enter is the wait for the disk: the line appended and synced, alone.
    std::vector<double> appends;
    const QString scratch = start.filePath(QStringLiteral("scratch.txt"));
    for (int i = 0; i < 50; ++i) {
        QString error;
        const auto t0 = Steady::now();
        AppendChecked(scratch, ContactRecordBytes(s.Log, 1), &error);
        appends.push_back(std::chrono::duration<double, std::milli>(Steady::now() - t0).count());
    }

    std::printf("display %s, screen %d x %d; window %d x %d\n", qgetenv("DISPLAY").constData(),
                form.screen()->geometry().width(), form.screen()->geometry().height(), form.width(),
                form.height());
    std::printf("machine load (1-minute average on %ld cores): %.1f before, %.1f after\n",
                sysconf(_SC_NPROCESSORS_ONLN), loadBefore, LoadAverage());
    std::printf("window load with %d contacts: %.0f ms\n", ContactLog::Capacity, loadMs);
    typed.Print("one key into the call box (11000 contacts)", "; goal 1 ms");
    paused.Print("  keys that waited for the duplicate pause, left out above", "");
    enters.Print("Enter on a valid contact (10990 contacts)", "; goal 3 ms");
    std::printf("  of which the line appended to log.txt and synced to disk, alone: median %.3f ms (CPU a "
                "small part)\n", Percentile(appends, 0.5));
    std::printf("resident memory with 11000 contacts: %.1f MB, peak %.1f MB (goal under 60 MB)\n", residentMb,
                MemoryMb("VmHWM:"));
    return 0;
}
