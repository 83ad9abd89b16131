// The keyer chip on the pty chip simulator: the driver's open and status
// read, Open to "WK Success!", a 60-character message handed over by the
// pump, and Stop or Esc to the clear-buffer byte on the line, both while the
// chip keys after the hand-over has returned and while the pump waits at XOFF.
// Keys are posted from another thread, as the window system delivers them,
// so their wait for the next event run counts.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "log/form1.h"
#include "model/state.h"
#include "platform/devices/winkey_calls.h"
#include "platform/settings.h"
#include "platform/widgets/qt_layers.h"
#include "platform/widgets/vb_textbox.h"
#include "support/winkey_sim.h"
#include "transmit/winkey_window.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

double Ms(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// When the host's last clear-buffer byte reached the chip, after `since`.
std::optional<SteadyClock::time_point> ClearArrived(const WinKeySim& sim, SteadyClock::time_point since) {
    for (const WinKeySim::LoggedByte& b : sim.Log())
        if (b.fromHost && b.value == 0x0A && b.at >= since) return b.at;
    return std::nullopt;
}

// Runs events until the chip got 0A after `since`; the time from `since`.
double UntilClear(const WinKeySim& sim, SteadyClock::time_point since) {
    for (int i = 0; i < 2000; ++i) {
        if (auto at = ClearArrived(sim, since)) return Ms(*at - since);
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(100us);
    }
    return -1;
}

// Posts a key press to `target` from another thread after `delay`; returns when it was posted.
SteadyClock::time_point PostKeyLater(QObject* target, int key, const QString& text, std::chrono::milliseconds delay) {
    SteadyClock::time_point at;
    // Made here: the first key event makes the keyboard device, which belongs to this thread.
    auto* event = new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text);
    QThread* poster = QThread::create([&] {
        std::this_thread::sleep_for(delay);
        at = SteadyClock::now();
        QCoreApplication::postEvent(target, event);
    });
    poster->start();
    poster->wait();
    delete poster;
    return at;
}

}  // namespace

int main(int argc, char** argv) {
    // Settings and folders of a user of our own: the simulator becomes COM 5.
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallQtLayers();
    QDir::setCurrent(home.path());

    WinKeySim sim;
    SaveSetting(QStringLiteral("SerialDevice5"), QString::fromStdString(sim.DevicePath()));
    ProgramState& s = State();
    s.Folders.StartDir = s.Folders.DataDir = home.path();
    s.Own.ContestMode = QStringLiteral("CW");
    s.Own.OwnCall = QStringLiteral("N0CALL");
    s.CW.CWKeyingMode = 5;
    s.WinKey.WinKeyPort = 5;

    std::vector<double> driverOpens, statusReads;
    for (int i = 0; i < 20; ++i) {
        uint8_t version = 0;
        const auto t0 = SteadyClock::now();
        if (wk_open(version, 5) != 0) {
            std::fprintf(stderr, "the simulated chip did not open\n");
            return 1;
        }
        driverOpens.push_back(Ms(SteadyClock::now() - t0));
        wk_close();
    }

    class frmWinKey& w = frmWinKey();
    std::vector<double> opens;
    for (int i = 0; i < 20; ++i) {
        const auto t0 = SteadyClock::now();
        w.cmdOpenWinkey_Click();
        opens.push_back(Ms(SteadyClock::now() - t0));
        if (w.lblOpenStatus->text() != QStringLiteral("WK Success!")) {
            std::fprintf(stderr, "Open gave %s\n", qPrintable(w.lblOpenStatus->text()));
            return 1;
        }
        if (i < 19) w.cmdCloseWinkey_Click();
    }
    for (int i = 0; i < 10000; ++i) {
        const auto t0 = SteadyClock::now();
        wk_getstatus();
        statusReads.push_back(Ms(SteadyClock::now() - t0));
    }

    // 60 characters at 30 WPM: the chip keeps all of them, so nothing waits.
    w.txtWKWPM->SetText(QStringLiteral("30"));
    w.txtWKWPM_LostFocus();
    std::vector<double> handOvers;
    for (int i = 0; i < 5; ++i) {
        s.CW.CWBuffer = QStringLiteral("CQ TEST DE N0CALL N0CALL TEST 599 MA 5NN MA TU QRZ CQ TEST E");
        const auto t0 = SteadyClock::now();
        w.WKTransmit();
        handOvers.push_back(Ms(SteadyClock::now() - t0));
        wk_clearbuf();
        std::this_thread::sleep_for(50ms);
    }

    class Form1& form = Form1();
    form.show();
    form.txtCall->setFocus();
    QApplication::processEvents();

    // Stop and Esc while the chip keys what the pump has handed over.
    std::vector<double> stopKeying, escKeying;
    for (int i = 0; i < 20; ++i) {
        s.CW.CWBuffer = QStringLiteral("CQ TEST N0CALL");
        w.WKTransmit();
        const bool esc = i % 2 == 1;
        const auto t0 =
            esc ? PostKeyLater(form.txtCall, Qt::Key_Escape, QStringLiteral("\x1b"), 3ms) : SteadyClock::now();
        if (!esc) w.cmdStop->click();
        (esc ? escKeying : stopKeying).push_back(UntilClear(sim, t0));
        std::this_thread::sleep_for(30ms);
    }

    // Stop and Esc while the pump waits at XOFF (5 WPM, 120 characters).
    w.txtWKWPM->SetText(QStringLiteral("5"));
    w.txtWKWPM_LostFocus();
    std::vector<double> stopXoff, escXoff;
    for (int i = 0; i < 10; ++i) {
        const bool esc = i % 2 == 1;
        s.CW.CWBuffer = QString(120, u'0');
        SteadyClock::time_point t0{};
        auto* escape = new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        // Started once the pump is waiting, from another thread so its wait
        // for the next event run counts.
        QThread* poster = QThread::create([&] {
            std::this_thread::sleep_for(1200ms + std::chrono::milliseconds(i * 3));
            t0 = SteadyClock::now();
            if (esc)
                QCoreApplication::postEvent(form.txtCall, escape);
            else
                QMetaObject::invokeMethod(w.cmdStop, "click", Qt::QueuedConnection);
        });
        poster->start();
        w.WKTransmit();
        poster->wait();
        delete poster;
        if (!esc) delete escape;
        for (int k = 0; k < 200 && !ClearArrived(sim, t0); ++k) std::this_thread::sleep_for(1ms);
        if (auto at = ClearArrived(sim, t0)) (esc ? escXoff : stopXoff).push_back(Ms(*at - t0));
        std::this_thread::sleep_for(30ms);
    }
    w.cmdCloseWinkey_Click();

    std::printf("driver open (echo test and host open): median %.3f ms, max %.3f ms\n", Median(driverOpens),
                Percentile(driverOpens, 1.0));
    std::printf("Open to \"WK Success!\" (settings sent): median %.3f ms, max %.3f ms (budget 500 ms)\n",
                Median(opens), Percentile(opens, 1.0));
    std::printf("wk_getstatus: median %.4f ms, 99%% %.4f ms (budget 0.1 ms)\n", Median(statusReads),
                Percentile(statusReads, 0.99));
    std::printf("60-character hand-over: median %.1f ms, max %.1f ms (budget 600 ms + status reads)\n",
                Median(handOvers), Percentile(handOvers, 1.0));
    std::printf("Stop to 0A, chip keying after the hand-over: median %.3f ms, max %.3f ms (budget 15 ms)\n",
                Median(stopKeying), Percentile(stopKeying, 1.0));
    std::printf("Esc to 0A, chip keying after the hand-over: median %.3f ms, max %.3f ms (budget 15 ms)\n",
                Median(escKeying), Percentile(escKeying, 1.0));
    std::printf("Stop to 0A, pump waiting at XOFF: median %.3f ms, max %.3f ms (%zu runs; budget 15 ms)\n",
                Median(stopXoff), Percentile(stopXoff, 1.0), stopXoff.size());
    std::printf("Esc to 0A, pump waiting at XOFF: median %.3f ms, max %.3f ms (%zu runs; budget 15 ms)\n",
                Median(escXoff), Percentile(escXoff, 1.0), escXoff.size());
    return 0;
}
