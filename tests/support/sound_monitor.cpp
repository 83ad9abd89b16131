/*
 * Records the default sink's monitor through a parec child process and turns the samples into
 * bursts of sound with times on the steady clock. The constructor starts parec on a pipe, and a
 * reader thread appends what arrives to the sample buffer while refining the clock time of sample
 * 0. Stopping ends parec, which ends the reader, and only then are the samples searched. The lock
 * is separate: a caller takes it before recording, so that test processes take turns.
 */
#include "support/sound_monitor.h"

#include <QProcess>
#include <QStringList>
#include <string>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace std::chrono;

namespace {

QString Pactl(const QStringList& args) {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), args);
    if (!pactl.waitForFinished(5000)) return {};
    return QString::fromLocal8Bit(pactl.readAllStandardOutput());
}

// The default sink's sample rate: a monitor recorded at another one can be
// switched to it while the sink stays at its own, and then every sample is
// placed wrong in time.
int DefaultSinkRate() {
    const QString sink = Pactl({QStringLiteral("get-default-sink")}).trimmed();
    for (const QString& line : Pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")}).split('\n')) {
        const QStringList fields = line.split('\t');
        if (fields.size() < 4 || fields[1] != sink) continue;
        // A specification such as "s16le 2ch 48000Hz" gives 48000.
        for (const QString& part : fields[3].split(' '))
            if (part.endsWith(QLatin1String("Hz"))) return part.chopped(2).toInt();
    }
    return 44100;
}

long long NowNs() { return duration_cast<nanoseconds>(SoundMonitor::Clock::now().time_since_epoch()).count(); }
}  // namespace

SoundLock::SoundLock() {
    fd_ = ::open("/tmp/kelvra-sound-tests.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // Blocks until the other holder closes its descriptor or exits. Close-on-exec keeps a child
    // such as parec from inheriting the lock and prolonging it.
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
}

SoundLock::~SoundLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool SoundLock::ServerRuns() {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

SoundMonitor::SoundMonitor() : rate_(DefaultSinkRate()) {
    int pipe[2];
    // Both ends are close-on-exec, so parec keeps just the copy made on its stdout. With the
    // parent's write end closed too, parec's exit brings end of file to the reader.
    if (::pipe2(pipe, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    std::string rate = "--rate=" + std::to_string(rate_);
    char* argv[] = {const_cast<char*>("parec"), const_cast<char*>("--device=@DEFAULT_MONITOR@"),
                    const_cast<char*>("--raw"), const_cast<char*>("--format=s16le"), rate.data(),
                    const_cast<char*>("--channels=1"), const_cast<char*>("--latency-msec=5"), nullptr};
    if (posix_spawnp(&pid_, "parec", &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (pid_ < 0) {
        ::close(pipe[0]);
        return;
    }
    fd_ = pipe[0];
    reader_ = std::thread([this] { ReadLoop(); });
}

SoundMonitor::~SoundMonitor() { Stop(); }

void SoundMonitor::ReadLoop() {
    char buffer[4096];
    size_t carry = 0;  // a byte of a sample split across two reads
    char odd = 0;
    for (;;) {
        char* at = buffer;
        // The odd byte left from the last read goes in front, so samples stay aligned: 5 bytes
        // make 2 samples and carry 1.
        if (carry) *at++ = odd;
        const ssize_t n = ::read(fd_, at, sizeof buffer - carry);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        const long long arrival = NowNs();
        const size_t bytes = carry + size_t(n);
        const size_t whole = bytes / 2;
        carry = bytes % 2;
        if (carry) odd = buffer[bytes - 1];
        std::lock_guard<std::mutex> hold(mutex_);
        const size_t before = samples_.size();
        samples_.resize(before + whole);
        std::memcpy(samples_.data() + before, buffer, whole * 2);
        // At 48000 Hz, a read that brings the total to 4800 samples puts sample 0 at 100 ms before
        // its arrival. Delay can only make this later, so the least value is the closest.
        const long long offset = arrival - (long long)(samples_.size()) * 1000000000LL / rate_;
        if (!haveOffset_ || offset < offsetNs_) offsetNs_ = offset;
        haveOffset_ = true;
        started_ = true;
    }
}

bool SoundMonitor::WaitUntilRecording(milliseconds limit) {
    const auto until = Clock::now() + limit;
    while (!started_ && Clock::now() < until) std::this_thread::sleep_for(milliseconds(2));
    // The server settles its timing over the first fragments.
    if (started_) std::this_thread::sleep_for(milliseconds(150));
    return started_;
}

// The order matters: parec's end lets the reader finish, and the descriptor is closed after the
// join, when nothing reads it. A repeated call skips all that and searches the same samples again.
SoundMonitor::Heard SoundMonitor::Stop(int threshold) {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    if (reader_.joinable()) reader_.join();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    Heard heard;
    std::lock_guard<std::mutex> hold(mutex_);
    auto at = [this](long long sample) {
        return Clock::time_point(nanoseconds(offsetNs_ + sample * 1000000000LL / rate_));
    };
    // At 48000 Hz this is 960 samples. Quiet samples where a tone crosses zero are far fewer, so
    // they don't split a burst.
    const long long gap = rate_ / 50;
    long long first = -1, last = -1;
    for (size_t i = 0; i < samples_.size(); ++i) {
        if (std::abs(int(samples_[i])) <= threshold) continue;
        const long long n = (long long)i;
        if (first >= 0 && n - last > gap) {
            heard.bursts.push_back({at(first), at(last + 1)});
            first = -1;
        }
        if (first < 0) first = n;
        last = n;
    }
    if (first >= 0) heard.bursts.push_back({at(first), at(last + 1)});
    if (heard.bursts.empty()) return heard;
    heard.any = true;
    heard.start = heard.bursts.front().start;
    heard.end = heard.bursts.back().end;
    return heard;
}
