// The telnet and AGW routes' cost, with the real main window and DX spotting
// window on an X display and local stand-ins for the cluster node and the
// packet engine:
// 1. keys typed through the X server into the call box (CPU of the whole
//    program and time until painted per key, repaint included) with no spots
//    and with 50 spot lines a second arriving from the telnet node;
// 2. 10 MB of random bytes from the node as fast as it can send them;
// 3. 10 MB of frames with random data from the engine as fast as it can;
// for 2 and 3 the longest stall of the event loop and the resident memory
// above the idle figure. Arguments name the parts to run ("typing",
// "telnet-flood", "agw-flood"); none runs all.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "log/form1.h"
#include "model/state.h"
#include "platform/devices/agw_client.h"
#include "platform/devices/agw_frame.h"
#include "platform/devices/telnet_socket.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/widgets/vb_textbox.h"
#include "spotting/dx_spotting_window.h"
#include "spot_typing_bench.h"
#include "window_bench_support.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// A listener on 127.0.0.1 for one connection, and its port; -1 when there is
// none.
int LocalListener(int* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    *port = ntohs(a.sin_port);
    return fd;
}

// A listener on 127.0.0.1 whose one connection is served by `serve` on a
// thread of its own; the connection is closed when serve returns.
class LocalPeer {
public:
    explicit LocalPeer(std::function<void(int fd)> serve) : listen_(LocalListener(&port_)) {
        if (listen_ < 0) return;
        thread_ = std::thread([this, serve = std::move(serve)] {
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) return;
            serve(fd);
            ::close(fd);
        });
    }
    ~LocalPeer() {
        if (listen_ < 0) return;
        ::shutdown(listen_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(listen_);
    }
    int Port() const { return port_; }

private:
    int port_ = 0;
    int listen_;
    std::thread thread_;
};

bool SendAll(int fd, const QByteArray& bytes) {
    for (qsizetype off = 0; off < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.constData() + off, size_t(bytes.size() - off), MSG_NOSIGNAL);
        if (n <= 0) return false;
        off += n;
    }
    return true;
}

// Opens the route named as the operator would: the row, then Open Port.
void OpenRoute(class PacketSpotfrm& w, int row) {
    w.List1->setCurrentRow(row);
    w.Command1_Click();
}

void PrintFlood(const char* what, double seconds, const StallProbe& probe, double idleMb) {
    std::printf("%s in %.1f s: longest event-loop stall %lld ms (target 50 ms), resident memory %.1f MB above "
                "idle %.1f MB\n",
                what, seconds, static_cast<long long>(probe.LongestMs()), probe.PeakMb() - idleMb, idleMb);
}

constexpr qint64 kFlood = 10 * 1024 * 1024;

}  // namespace

int main(int argc, char** argv) {
    UseXDisplay(argc, argv);
    // The node of the typing run: a child process serves its one connection.
    int nodePort = 0;
    const int node = LocalListener(&nodePort);
    if (node < 0) {
        std::fprintf(stderr, "no local listener\n");
        return 1;
    }
    SpotFeeder feeder([node] { return ::accept(node, nullptr, nullptr); });
    ::close(node);
    const WindowBench bench(argc, argv, BenchDisplay::kX);
    if (!bench.Ok() || !feeder.Ok()) return 1;
    const BenchParts parts(bench.Arguments());
    XKeys keys;
    if (!keys.Ready()) {
        std::fprintf(stderr, "no X display with the XTest extension\n");
        return 1;
    }

    ProgramState& s = State();
    std::mt19937 rng(160);
    if (!PrepareContest(s, bench.StartDir(), ContactLog::Capacity - 200, rng)) return 1;

    QString error;
    ReplaceFileAtomic(QDir(bench.StartDir()).filePath(QStringLiteral("PackSpot.txt")),
                      QStringLiteral("\"9600\"\r\n\"N\"\r\n\"8\"\r\n\"1\"\r\n3\r\n\"N\"\r\n\"Telnet\"\r\n0\r\n1\r\n0\r\n"
                                     "#FALSE#\r\n\"03\"\r\n\"%1\"\r\n\"127.0.0.1\"\r\n")
                          .arg(nodePort)
                          .toLatin1(),
                      &error);

    class Form1& form = Form1();
    form.mnuopen2();
    form.show();
    form.activateWindow();
    class PacketSpotfrm& spotting = PacketSpotfrm();  // loads and opens the telnet route
    spotting.cmdDone_Click();                          // band map on the main window
    for (int i = 0; i < 100 && spotting.Winsock1->State() != TelnetSocket::kConnected; ++i) RunEvents(20);
    if (spotting.Winsock1->State() != TelnetSocket::kConnected || form.lblDX->isHidden()) {
        std::fprintf(stderr, "the telnet route did not open\n");
        return 1;
    }
    form.activateWindow();
    form.txtCall->setFocus();
    XKeys::UntilIdle();

    // 1. Typing, without and with 50 spot lines a second.
    if (parts.Runs("typing") && !CompareTyping(keys, form, s.Cty, rng, feeder, "telnet spot lines")) return 1;

    // 2. 10 MB of random bytes from a node as fast as it sends them; its close
    // ends the run. Random bytes open telnet subnegotiations that swallow much
    // of the stream, so a second run leaves byte FF out: every byte is text.
    if (parts.Runs("telnet-flood")) {
        for (const bool withIac : {true, false}) {
            LocalPeer flooder([withIac](int fd) {
                std::mt19937 random(7);
                QByteArray block(4096, '\0');
                for (qint64 n = 0; n < kFlood; n += block.size()) {
                    for (char& b : block) b = char(withIac ? random() : random() % 255);
                    if (!SendAll(fd, block)) return;
                }
            });
            spotting.txtTelnetPort->SetText(QString::number(flooder.Port()));
            RunEvents(300);
            const double idleMb = ResidentMb();
            StallProbe probe;
            const auto start = SteadyClock::now();
            OpenRoute(spotting, 2);
            while (!spotting.Label4->isHidden()) RunEvents(50);
            PrintFlood(withIac ? "10 MB of random bytes from the telnet node"
                               : "10 MB of random bytes but FF (all text) from the telnet node",
                       std::chrono::duration<double>(SteadyClock::now() - start).count(), probe, idleMb);
            const QString& monitor = spotting.txtUnProcessed->Text();
            std::printf("  the link ended with: %s\n", qPrintable(monitor.mid(monitor.lastIndexOf(u"ERROR")).simplified()));
        }
    }

    // 3. 10 MB of frames with random data from an engine as fast as it sends them.
    if (parts.Runs("agw-flood")) {
        LocalPeer engine([](int fd) {
            // Answer the registration, then flood.
            AgwFrameReader reader;
            AgwFrame f;
            char buf[4096];
            bool registered = false;
            while (!registered) {
                const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                if (n <= 0) return;
                reader.Append(QByteArrayView(buf, n));
                while (reader.Next(f))
                    if (f.kind == 'X') registered = SendAll(fd, EncodeAgwFrame({.kind = 'X', .callFrom = f.callFrom, .data = "\x01"}));
            }
            std::mt19937 random(11);
            std::uniform_int_distribution<int> size(0, 4000), kind(0, 9);
            for (qint64 n = 0; n < kFlood;) {
                QByteArray data(size(random), '\0');
                for (char& b : data) b = char(random());
                const char k = kind(random) < 8 ? 'U' : 'D';
                const QByteArray frame = EncodeAgwFrame({.kind = k, .callFrom = "K1XX-5", .callTo = "DX", .data = data});
                if (!SendAll(fd, frame)) return;
                n += frame.size();
            }
        });
        SaveSetting(QStringLiteral("AGWPort"), QString::number(engine.Port()));
        RunEvents(300);
        const double idleMb = ResidentMb();
        StallProbe probe;
        const auto start = SteadyClock::now();
        OpenRoute(spotting, 3);
        if (!spotting.Agw->Registered()) {
            std::fprintf(stderr, "the AGW route did not open: %s\n", qPrintable(spotting.Agw->LastError()));
            return 1;
        }
        while (!spotting.Agw->Lost()) RunEvents(50);
        PrintFlood("10 MB of frames with random data from the engine",
                   std::chrono::duration<double>(SteadyClock::now() - start).count(), probe, idleMb);
        std::printf("  frames waiting afterwards %zu (at most %zu)\n", spotting.Agw->Queued(), AgwClient::kMaxQueued);
    }
    return 0;
}
