// The spot road's cost, with the real main window and DX spotting window on
// an X display and a pseudo-terminal standing in for the TNC on COM 3:
// 1. keys typed through the X server into the call box (key rules, lookup,
//    partial list, repaint; CPU of the whole program and time until painted
//    per key) with no spots and with 50 spot lines a second arriving;
// 2. one spot stored, listed and drawn with the store full, 200 rows and the
//    band map shown;
// 3. 10 MB of random bytes through the TNC intake at full speed: the longest
//    stall of the event loop and the resident memory above the idle figure.
// Arguments name the parts to run ("typing", "spot", "flood"); none runs all.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include <pty.h>
#include <unistd.h>

#include "log/form1.h"
#include "model/state.h"
#include "platform/devices/serial_port.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/widgets/vb_textbox.h"
#include "spotting/dx_spotting_window.h"
#include "spot_typing_bench.h"
#include "window_bench_support.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
    UseXDisplay(argc, argv);
    int master = -1, slave = -1;
    char name[128] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    SpotFeeder feeder([master] { return master; });
    const WindowBench bench(argc, argv, BenchDisplay::kX);
    if (!bench.Ok() || !feeder.Ok()) return 1;
    const BenchParts parts(bench.Arguments());
    XKeys keys;
    if (!keys.Ready()) {
        std::fprintf(stderr, "no X display with the XTest extension\n");
        return 1;
    }
    SaveSetting(QStringLiteral("SerialDevice3"), QString::fromLocal8Bit(name));

    ProgramState& s = State();
    std::mt19937 rng(160);
    if (!PrepareContest(s, bench.StartDir(), ContactLog::Capacity - 200, rng)) return 1;
    QString error;
    ReplaceFileAtomic(QDir(bench.StartDir()).filePath(QStringLiteral("PackSpot.txt")),
             "\"9600\"\r\n\"N\"\r\n\"8\"\r\n\"1\"\r\n3\r\n\"N\"\r\n\"TNC\"\r\n0\r\n1\r\n0\r\n#FALSE#\r\n\"03\"\r\n"
             "\"\"\r\n\"\"\r\n", &error);

    class Form1& form = Form1();
    form.mnuopen2();
    form.show();
    form.activateWindow();
    class PacketSpotfrm& spotting = PacketSpotfrm();  // loads and opens the TNC
    spotting.cmdDone_Click();                          // band map on the main window
    if (!spotting.comComm1->PortOpen() || form.lblDX->isHidden()) {
        std::fprintf(stderr, "the TNC route did not open\n");
        return 1;
    }
    form.activateWindow();
    form.txtCall->setFocus();
    XKeys::UntilIdle();

    // 1. Typing, without and with 50 spot lines a second.
    if (parts.Runs("typing") && !CompareTyping(keys, form, s.Cty, rng, feeder, "spot lines")) return 1;

    // 2. One spot with the store full, 200 rows, the band map shown.
    if (parts.Runs("spot")) {
    for (int n = 0; n < 500; ++n) {
        const QString line = QString::fromLatin1(SpotLineBytes(n));
        form.BandMapSpots(line.mid(26, 13).trimmed(), line.mid(15, 9).trimmed(), line.mid(3).trimmed());
    }
    std::vector<double> one, store, redraw, repaint;
    for (int n = 500; n < 800; ++n) {
        const QString line = QString::fromLatin1(SpotLineBytes(n));
        const auto t0 = SteadyClock::now();
        form.BandMapSpots(line.mid(26, 13).trimmed(), line.mid(15, 9).trimmed(), line.mid(3).trimmed());
        const auto t1 = SteadyClock::now();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const auto t2 = SteadyClock::now();
        form.DisplayBandMapLabels();
        const auto t3 = SteadyClock::now();
        one.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
        store.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        repaint.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        redraw.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    }
    std::printf("one spot after 500 (store, row, redraw and repaint; %d rows): median %.3f ms, 90%% %.3f ms, "
                "max %.3f ms (target 2 ms)\n",
                form.txtDX->topLevelItemCount(), Percentile(one, 0.5), Percentile(one, 0.9), Percentile(one, 1.0));
    std::printf("  of which (medians): store, row and redraw %.3f ms, repaint %.3f ms; a redraw alone %.3f ms\n",
                Percentile(store, 0.5), Percentile(repaint, 0.5), Percentile(redraw, 0.5));
    }

    // 3. 10 MB of random bytes as fast as the pseudo-terminal takes them.
    if (parts.Runs("flood")) {
    RunEvents(500);
    const double idleMb = ResidentMb();
    StallProbe probe;
    constexpr qint64 kFlood = 10 * 1024 * 1024;
    std::atomic<bool> flooded{false};
    std::thread flood([&] {
        std::mt19937 random(7);
        std::vector<char> block(4096);
        for (qint64 done = 0; done < kFlood;) {
            for (char& b : block) b = char(random());
            const ssize_t n = ::write(master, block.data(), block.size());
            if (n > 0) done += n;
        }
        flooded = true;
    });
    const auto floodStart = SteadyClock::now();
    while (!flooded || spotting.comComm1->InBufferCount() > 0) RunEvents(50);
    RunEvents(700);
    flood.join();
    const double floodSeconds = std::chrono::duration<double>(SteadyClock::now() - floodStart).count();
    std::printf("10 MB of random bytes through the TNC intake in %.1f s: longest event-loop stall %lld ms "
                "(target 50 ms), resident memory %.1f MB above idle %.1f MB (target 20 MB)\n",
                floodSeconds, static_cast<long long>(probe.LongestMs()), probe.PeakMb() - idleMb, idleMb);
    }
    ::close(master);
    ::close(slave);
    return 0;
}
