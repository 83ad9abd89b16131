// Timing of the keyer-chip driver on the pty chip simulator: open, status
// read, and a 60-character message handed over as the pump hands it (status
// read, one character, 10 ms without events).
#include <QCoreApplication>
#include <cstdio>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "platform/devices/winkey_driver.h"
#include "platform/devices/winkey_serial_link.h"
#include "platform/settings.h"
#include "support/winkey_sim.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

double MsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    WinKeySim sim;
    SaveSetting(QStringLiteral("SerialDevice5"), QString::fromStdString(sim.DevicePath()));
    WinKeyDriver driver(OpenWinKeySerialLink);

    std::vector<double> opens;
    for (int i = 0; i < 20; ++i) {
        uint8_t version = 0;
        const auto start = SteadyClock::now();
        if (driver.Open(version, 5) != WkSuccess) {
            std::fprintf(stderr, "the simulated chip did not open\n");
            return 1;
        }
        opens.push_back(MsSince(start));
        driver.Close();
    }
    std::printf("driver open (echo test and host open): median %.3f ms, max %.3f ms\n", Median(opens),
                Percentile(opens, 1.0));

    uint8_t version = 0;
    driver.Open(version, 5);
    std::vector<double> reads;
    for (int i = 0; i < 10000; ++i) {
        const auto start = SteadyClock::now();
        driver.GetStatus();
        reads.push_back(MsSince(start));
    }
    std::printf("status read, chip idle: median %.4f ms, 99%% %.4f ms\n", Median(reads), Percentile(reads, 0.99));

    // 60 characters at 30 WPM: the chip keys while they are handed over.
    driver.Wpm(30);
    const char* message = "CQ TEST DE N0CALL N0CALL TEST 599 MA 5NN MA TU QRZ CQ TEST E";
    std::vector<double> keyingReads;
    const auto start = SteadyClock::now();
    for (const char* c = message; *c != '\0'; ++c) {
        for (;;) {
            const auto readStart = SteadyClock::now();
            const int32_t status = driver.GetStatus();
            keyingReads.push_back(MsSince(readStart));
            if (status <= 4) break;
            std::this_thread::sleep_for(10ms);
        }
        driver.Char(*c);
        std::this_thread::sleep_for(10ms);
    }
    const double handOver = MsSince(start);
    std::printf("60-character hand-over: %.1f ms (budget 600 ms + status reads); status read while keying: median "
                "%.4f ms\n",
                handOver, Median(keyingReads));
    driver.Close();
    return 0;
}
