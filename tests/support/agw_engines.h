#pragma once
// Two real AGW packet engines (Debian's direwolf) joined by audio, for tests
// that run inside a private network namespace (private_network.h): engine A
// takes AGW clients on port 8000, engine B on 8010, both 1200 baud AFSK.
//
// Each engine reads its receive audio from standard input and writes its
// transmit audio through an ALSA file plugin into a FIFO. A bridge thread
// carries each engine's transmissions to the other one's input, paced in
// real time, and fills every gap with silence: an engine that hears nothing
// at all never finds the channel clear.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStandardPaths>
#include <QString>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/devices/agw_frame.h"
#include "support/tcp_peer.h"

extern char** environ;

class AgwEngines {
public:
    static constexpr uint16_t kPortA = 8000;
    static constexpr uint16_t kPortB = 8010;
    static constexpr int kRate = 44100;

    AgwEngines() {
        const QString direwolf = QStandardPaths::findExecutable(QStringLiteral("direwolf"));
        if (direwolf.isEmpty()) {
            error_ = QStringLiteral("direwolf is not installed (the test set-up installs it)");
            return;
        }
        const QString dir = dir_.path();
        QFile asoundrc(dir + QStringLiteral("/.asoundrc"));
        asoundrc.open(QIODevice::WriteOnly);
        for (int i = 0; i < 2; ++i) {
            Engine& e = engines_[i];
            e.name = i == 0 ? "a" : "b";
            const QString fifo = QStringLiteral("%1/%2_tx.raw").arg(dir, e.name);
            mkfifo(fifo.toLocal8Bit().constData(), 0600);
            // The transmit audio: raw 16-bit samples into the FIFO; the null device paces nothing.
            asoundrc.write(QStringLiteral("pcm.%1_tx { type file; slave.pcm \"null\"; file \"%2\"; format \"raw\" }\n")
                               .arg(e.name, fifo)
                               .toLocal8Bit());
            QFile conf(QStringLiteral("%1/%2.conf").arg(dir, e.name));
            conf.open(QIODevice::WriteOnly);
            conf.write(QStringLiteral("ADEVICE stdin %1_tx\nARATE %2\nCHANNEL 0\nMYCALL %3\nMODEM 1200\n"
                                      "AGWPORT %4\nKISSPORT 0\n")
                           .arg(e.name)
                           .arg(kRate)
                           .arg(i == 0 ? "N0ENG-1" : "N0ENG-2")
                           .arg(i == 0 ? kPortA : kPortB)
                           .toLocal8Bit());
            e.tx = ::open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
        }
        asoundrc.close();
        for (Engine& e : engines_)
            if (!Spawn(e, direwolf, dir)) return;
        bridge_ = std::thread([this] { Bridge(); });
        for (const uint16_t port : {kPortA, kPortB})
            if (!WaitForPort(port)) {
                error_ = QStringLiteral("engine on AGW port %1 did not come up").arg(port);
                return;
            }
    }

    ~AgwEngines() {
        stop_ = true;
        if (bridge_.joinable()) bridge_.join();
        for (Engine& e : engines_) {
            if (e.pid > 0) {
                ::kill(e.pid, SIGTERM);
                for (int i = 0; i < 200 && ::waitpid(e.pid, nullptr, WNOHANG) == 0; ++i) usleep(10000);
                if (::waitpid(e.pid, nullptr, WNOHANG) == 0) {
                    ::kill(e.pid, SIGKILL);
                    ::waitpid(e.pid, nullptr, 0);
                }
            }
            if (e.rx >= 0) ::close(e.rx);
            if (e.tx >= 0) ::close(e.tx);
        }
    }
    AgwEngines(const AgwEngines&) = delete;
    AgwEngines& operator=(const AgwEngines&) = delete;

    // Empty when both engines run.
    const QString& Error() const { return error_; }
    // What both engines printed, for a failure message.
    std::string Logs() const {
        std::string out;
        for (const Engine& e : engines_) {
            QFile f(QStringLiteral("%1/%2.log").arg(dir_.path(), e.name));
            f.open(QIODevice::ReadOnly);
            out += "---- engine " + std::string(e.name) + " ----\n" + f.readAll().toStdString();
        }
        return out;
    }

private:
    struct Engine {
        const char* name = "";
        pid_t pid = -1;
        int rx = -1;  // write end of its standard input
        int tx = -1;  // read end of its transmit FIFO
        QByteArray heard;  // transmitted audio not yet played to the other engine
    };

    bool Spawn(Engine& e, const QString& program, const QString& dir) {
        int in[2];
        if (::pipe2(in, O_CLOEXEC) != 0) return false;
        const std::string exe = program.toStdString();
        const std::string conf = QStringLiteral("%1/%2.conf").arg(dir, e.name).toStdString();
        const std::string log = QStringLiteral("%1/%2.log").arg(dir, e.name).toStdString();
        const std::string cwd = dir.toStdString();
        const std::string home = "HOME=" + cwd;
        std::vector<std::string> envText;
        for (char** v = environ; *v; ++v)
            if (std::strncmp(*v, "HOME=", 5) != 0) envText.emplace_back(*v);
        envText.push_back(home);
        std::vector<char*> envp;
        for (std::string& s : envText) envp.push_back(s.data());
        envp.push_back(nullptr);
        const char* argv[] = {exe.c_str(), "-c", conf.c_str(), "-t", "0", nullptr};
        const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Only async-signal-safe calls from here to exec.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::dup2(in[0], 0);
            ::dup2(logFd, 1);
            ::dup2(logFd, 2);
            if (::chdir(cwd.c_str()) != 0) ::_exit(126);
            ::execve(exe.c_str(), const_cast<char* const*>(argv), envp.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(logFd);
        e.pid = pid;
        e.rx = in[1];
        if (pid < 0) error_ = QStringLiteral("cannot start direwolf");
        return pid > 0;
    }

    static bool WaitForPort(uint16_t port) {
        for (int i = 0; i < 1000; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            const sockaddr_in a = Loopback(port);
            const bool up = ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
            ::close(fd);
            if (up) return true;
            usleep(10000);
        }
        return false;
    }

    // Every 10 ms: what each engine sent so far is taken from its FIFO; each
    // engine then hears the other's transmission, or silence, up to now.
    void Bridge() {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);  // a gone engine gives EPIPE, not a signal
        const auto start = std::chrono::steady_clock::now();
        long long played = 0;  // bytes each engine has heard
        char buf[65536];
        while (!stop_) {
            for (Engine& e : engines_)
                for (ssize_t n; (n = ::read(e.tx, buf, sizeof buf)) > 0;) e.heard.append(buf, n);
            const auto elapsed = std::chrono::steady_clock::now() - start;
            const long long due = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() * kRate / 1000000 * 2;
            const qsizetype n = qsizetype(due - played);
            if (n > 0) {
                for (int i = 0; i < 2; ++i) {
                    QByteArray& from = engines_[1 - i].heard;
                    QByteArray chunk = from.left(n & ~qsizetype(1));
                    from.remove(0, chunk.size());
                    // A quarter of the level, as a receiver's audio would be.
                    auto* s = reinterpret_cast<int16_t*>(chunk.data());
                    for (qsizetype k = 0; k < chunk.size() / 2; ++k) s[k] = int16_t(s[k] / 4);
                    chunk.append(QByteArray(n - chunk.size(), '\0'));
                    for (qsizetype off = 0; off < chunk.size();) {
                        const ssize_t w = ::write(engines_[i].rx, chunk.constData() + off, size_t(chunk.size() - off));
                        if (w <= 0) break;
                        off += w;
                    }
                }
                played = due;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    QTemporaryDir dir_;
    Engine engines_[2];
    std::thread bridge_;
    std::atomic<bool> stop_{false};
    QString error_;
};

// A station on an engine's AGW port that the test drives by hand: the
// packet cluster on engine B.
class AgwStation {
public:
    // Registers the call; false when the engine does not accept it.
    bool Register(uint16_t port, const QByteArray& call) {
        call_ = call;
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { reader_.Append(socket_.readAll()); Collect(); });
        socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!socket_.waitForConnected(5000)) return false;
        Send({.kind = 'X', .callFrom = call_});
        for (int i = 0; i < 500 && !Has('X'); ++i) socket_.waitForReadyRead(10);
        return Has('X') && frames_.front().data == QByteArray(1, '\1');
    }
    void Send(const AgwFrame& frame) {
        socket_.write(EncodeAgwFrame(frame));
        socket_.flush();
    }
    // UI frame to "DX", as a cluster beacons its spots.
    void SendUnproto(const QByteArray& text) { Send({.kind = 'M', .pid = 0xF0, .callFrom = call_, .callTo = "DX", .data = text}); }
    void SendData(const QByteArray& to, const QByteArray& text) {
        Send({.kind = 'D', .pid = 0xF0, .callFrom = call_, .callTo = to, .data = text});
    }
    bool Has(char kind) const {
        for (const AgwFrame& f : frames_)
            if (f.kind == kind) return true;
        return false;
    }
    const QList<AgwFrame>& Frames() const { return frames_; }

private:
    void Collect() {
        AgwFrame f;
        while (reader_.Next(f)) frames_.append(f);
    }
    QTcpSocket socket_;
    QByteArray call_;
    AgwFrameReader reader_;
    QList<AgwFrame> frames_;
};
