// Push-to-talk against the sound on the null sink: 20 plays of a 1 s tone
// on F1 with push-to-talk on the RTS line of COM 3 (a pseudo-terminal whose
// modem lines the preloaded recorder stamps on the monotonic clock, the
// player's clock too). Prints how long before the first sample the line went
// up, how long after the player's end stamp (its last write plus the latency
// the server reported) it dropped, whether F1 again while F1 plays drops the
// line, and how long a new prompt's "Close" of the playing one takes.
//
// Run it with the sound server up and nothing else playing; it starts itself
// again with the recorder preloaded.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QThread>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "bench_support.h"
#include "model/state.h"
#include "platform/devices/wave_player.h"
#include "platform/settings.h"
#include "platform/vbtimer.h"
#include "platform/widgets/qt_layers.h"
#include "transmit/voice_keyer_window.h"
#include "transmit/voice_navigation_window.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPlays = 20;

struct LineChange {
    long long ns;
    bool up;
};

// The RTS changes the program made, from the recorder's log.
std::vector<LineChange> RtsChanges(const char* log, int testFd) {
    std::vector<LineChange> changes;
    std::ifstream in(log);
    long long ns;
    int fd, bits, state;
    std::string op;
    while (in >> ns >> fd >> op >> bits >> state)
        if (fd != testFd && (op == "BIS" || op == "BIC") && (bits & TIOCM_RTS)) changes.push_back({ns, op == "BIS"});
    return changes;
}

long long Ns(Clock::time_point t) { return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count(); }

QByteArray ToneWave(int milliseconds) {
    const int rate = 16000, frames = rate * milliseconds / 1000;
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        const auto v = qint16(16000 * std::sin(2 * M_PI * 1000.0 * i / rate));
        data.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    }
    QByteArray b("RIFF");
    auto le = [&b](quint32 v, int n) { for (int i = 0; i < n; ++i) b.append(char((v >> (8 * i)) & 0xFF)); };
    le(36 + data.size(), 4);
    b += "WAVEfmt ";
    le(16, 4), le(1, 2), le(1, 2), le(rate, 4), le(rate * 2, 4), le(2, 2), le(16, 2);
    b += "data";
    le(data.size(), 4);
    return b + data;
}

double Ms(long long ns) { return ns / 1e6; }

// Lets events run for a while, as the program's event loop does.
void Wait(int milliseconds) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(500);
    }
}

void PrintFigure(const char* what, std::vector<double> v) {
    std::printf("%-58s median %7.1f ms   worst %7.1f ms   best %7.1f ms\n", what, Median(v),
                *std::max_element(v.begin(), v.end()), *std::min_element(v.begin(), v.end()));
}

}  // namespace

int main(int argc, char** argv) {
#ifndef KELVRA_IOCTL_RECORDER
    std::fprintf(stderr, "voice_keyer_window_bench needs the modem-line recorder: build with the tests.\n");
    return 1;
#else
    if (!std::getenv("KELVRA_IOCTL_LOG")) {
        char log[] = "/tmp/kelvra-voice-bench-XXXXXX";
        const int fd = mkstemp(log);
        if (fd < 0) return 1;
        ::close(fd);
        setenv("KELVRA_IOCTL_LOG", log, 1);
        setenv("LD_PRELOAD", KELVRA_IOCTL_RECORDER, 1);
        execv("/proc/self/exe", argv);
        std::perror("execv");
        return 1;
    }
    const char* log = std::getenv("KELVRA_IOCTL_LOG");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallQtLayers();
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    // The operator's own settings stay untouched.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
    // Sound tests and this bench take turns on the null sink.
    const int lock = ::open("/tmp/kelvra-sound-tests.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lock >= 0) ::flock(lock, LOCK_EX);
    // A recording of the monitor keeps the null sink in short blocks, as a sound card is.
    QProcess monitor;
    monitor.setStandardOutputFile(QProcess::nullDevice());
    monitor.start(QStringLiteral("parec"), {QStringLiteral("--device=@DEFAULT_MONITOR@"), QStringLiteral("--raw"),
                                            QStringLiteral("--latency-msec=5")});
    if (!monitor.waitForStarted(5000)) {
        std::fprintf(stderr, "parec did not start: no sound server?\n");
        return 1;
    }
    Wait(2500);

    int master = -1, slave = -1;
    char name[128] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return 1;
    SaveSetting(QStringLiteral("SerialDevice3"), QString::fromLocal8Bit(name));
    ProgramState& s = State();
    s.Folders.StartDir = dir.path();
    s.Own.ContestMode = QStringLiteral("SSB");
    QFile tone(dir.filePath("F1.wav"));
    if (!tone.open(QIODevice::WriteOnly)) return 1;
    tone.write(ToneWave(1000));
    tone.close();

    class PhoneFrm& phone = PhoneFrm();
    VoiceSettingsRead settings;
    settings.itemsApplied = 13;
    settings.values.texts[0] = tone.fileName();
    settings.values.texts[9] = QStringLiteral("3");
    settings.values.repeatText = QStringLiteral("0");
    settings.values.parallelAddress = QStringLiteral("&H378");
    phone.ApplySettings(settings);
    const auto waitForEnd = [&phone] {
        while (phone.Timer1->Enabled()) Wait(1);
    };

    std::vector<double> leads, drops;
    int late = 0, early = 0;
    for (int play = 0; play < kPlays; ++play) {
        const size_t before = RtsChanges(log, slave).size();
        int key = 112;
        phone.FKeyPhone(key);
        waitForEnd();
        const std::vector<LineChange> changes = RtsChanges(log, slave);
        long long up = 0, down = 0;  // the first raise, and the first drop after it
        for (size_t i = before; i < changes.size(); ++i) {
            if (changes[i].up && !up) up = changes[i].ns;
            if (!changes[i].up && up && !down) down = changes[i].ns;
        }
        const long long first = Ns(phone.MMControl1->FirstWriteTime()), end = Ns(phone.MMControl1->SoundEndTime());
        leads.push_back(Ms(first - up));
        drops.push_back(Ms(down - end));
        if (down < end) ++early;
        if (down - end > 60'000'000) ++late;
        Wait(200);
    }

    // F1 again 300 ms into F1: the line must stay up through the restart.
    int droppedRestarts = 0;
    for (int play = 0; play < kPlays; ++play) {
        const size_t before = RtsChanges(log, slave).size();
        int key = 112;
        phone.FKeyPhone(key);
        Wait(300);
        phone.FKeyPhone(key);
        waitForEnd();
        // A drop is a line down that a raise follows: the lowering at the end may come twice.
        const std::vector<LineChange> changes = RtsChanges(log, slave);
        bool down = false, dropped = false;
        for (size_t i = before; i < changes.size(); ++i) {
            if (!changes[i].up) down = true;
            else if (down) dropped = true;
        }
        droppedRestarts += dropped;
        Wait(200);
    }

    // A new prompt closes the one playing.
    QFile::copy(tone.fileName(), dir.filePath("NavEn.wav"));
    State().Voice.VoiceNavMode = 7;  // the window's load announces nothing
    class BlindFrm& prompts = BlindFrm();
    // The "Close" alone, and the whole new prompt the operator's Tab causes
    // (its "Close" of the playing one, "Open" and "play"), the input waits for.
    const auto sinceMs = [](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    };
    std::vector<double> closes, prompts2;
    for (int play = 0; play < kPlays; ++play) {
        prompts.BlindKeyPhone(QStringLiteral("NavEn"));
        Wait(200);
        const auto t = Clock::now();
        prompts.MMControl1->Command(QStringLiteral("Close"));
        closes.push_back(sinceMs(t));
        prompts.BlindKeyPhone(QStringLiteral("NavEn"));
        Wait(200);
        const auto whole = Clock::now();
        prompts.BlindKeyPhone(QStringLiteral("Call"));
        prompts2.push_back(sinceMs(whole));
        Wait(100);
    }

    std::printf("Voice keyer push-to-talk on the null sink, %d plays of a 1 s tone, RTS of a pty:\n", kPlays);
    PrintFigure("line up before the first sample went to the server", leads);
    PrintFigure("line down after the player's end stamp (limit 0..60 ms)", drops);
    std::printf("%-58s %d early, %d later than 60 ms\n", "drops outside the limit", early, late);
    std::printf("%-58s %d of %d\n", "F1 again while F1 plays: restarts that dropped the line", droppedRestarts, kPlays);
    PrintFigure("\"Close\" of a playing prompt (limit 20 ms)", closes);
    PrintFigure("a new prompt cutting the playing one, whole", prompts2);
    const bool ok = early == 0 && late == 0 && droppedRestarts == 0 &&
                    *std::min_element(leads.begin(), leads.end()) > 0 &&
                    *std::max_element(closes.begin(), closes.end()) < 20;
    std::printf("%s\n", ok ? "within every limit" : "OUTSIDE A LIMIT");
    monitor.terminate();
    monitor.waitForFinished(2000);
    QFile::remove(QString::fromLocal8Bit(log));
    return ok ? 0 : 2;
#endif
}
