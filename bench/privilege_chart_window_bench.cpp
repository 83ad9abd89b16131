// The privilege chart on the shipped band plan: the time to open it (load,
// fit, read "BandPlan.txt", draw the Extra chart, show and paint it) and the
// time of one class button (remove the chart, draw the next, repaint), on a
// 1920 x 1080 screen.
#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bandmaps/privilege_chart_window.h"
#include "model/state.h"
#include "bench_support.h"
#include "window_bench_support.h"

namespace {

using Clock = std::chrono::steady_clock;

void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int main(int argc, char** argv) {
    const WindowBench bench(argc, argv);  // the start folder holds no plan: the shipped one is read
    if (!bench.Ok()) return 1;

    std::vector<double> opens, buttons;
    size_t labels = 0;
    for (int round = 0; round < 60; ++round) {
        const auto t0 = Clock::now();
        class frmBandPlan& w = frmBandPlan();
        w.show();
        QCoreApplication::processEvents();
        opens.push_back(MsSince(t0));
        labels = w.Controls().size();
        QPushButton* classes[] = {w.Command1, w.Command2, w.Command3, w.Command4, w.Command5, w.Command6};
        for (QPushButton* b : classes) {
            const auto t1 = Clock::now();
            b->click();
            QCoreApplication::processEvents();
            buttons.push_back(MsSince(t1));
        }
        w.Unload();
        Settle();
    }
    std::printf("band plan: %zu records; Extra chart window: %zu controls\n", State().BandPlan.records.size(),
                labels);
    std::printf("opening the chart, Extra drawn and painted: median %.3f ms, 90%% %.3f ms, max %.3f ms "
                "(%zu openings; target 50 ms)\n",
                Median(opens), Percentile(opens, 0.9), Percentile(opens, 1.0), opens.size());
    std::printf("one class button, chart redrawn and painted: median %.3f ms, 90%% %.3f ms, max %.3f ms "
                "(%zu presses; target 20 ms)\n",
                Median(buttons), Percentile(buttons, 0.9), Percentile(buttons, 1.0), buttons.size());
    return 0;
}
