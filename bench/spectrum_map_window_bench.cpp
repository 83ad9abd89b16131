// The spectrum map's redraw with the store full: 50 spots spread over all
// eleven rows, on a 1920 x 1080 screen. Timed with its repaint: a redraw of
// an unchanged store (the map becoming active) and a redraw after each new
// spot (every label moves down a slot, so every label changes).
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "bandmaps/spectrum_map_window.h"
#include "model/state.h"
#include "platform/screen.h"
#include "platform/widgets/qt_layers.h"
#include "spotting/spot_store.h"
#include "bench_support.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// A spot somewhere inside row k's band.
void StoreOnRow(int k, std::mt19937& rng) {
    const SpectrumBand band = kSpectrumBands[k];
    std::uniform_real_distribution<float> f(band.low, band.high);
    static int n = 0;
    StoreSpot(State().Spots, QStringLiteral("K%1ABC").arg(n++), f(rng));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallQtLayers();
    FixedScreen screen(1920 * 15, 1080 * 15, 1920 * 15, 1040 * 15);
    SetScreen(&screen);
    QTemporaryDir start;
    if (!start.isValid()) return 1;
    QDir::setCurrent(start.path());

    std::mt19937 rng(101);
    for (int i = 0; i < SpotSlots::Count; ++i) StoreOnRow(i % kSpectrumRows, rng);
    class SpectrumMap& map = SpectrumMap();
    map.show();
    QCoreApplication::processEvents();

    std::vector<double> same, moved;
    for (int i = 0; i < 300; ++i) {
        const auto t0 = Clock::now();
        map.BandMapLabelDisplay();
        QCoreApplication::processEvents();
        same.push_back(Ms(t0));
    }
    for (int i = 0; i < 300; ++i) {
        StoreOnRow(i % kSpectrumRows, rng);
        const auto t0 = Clock::now();
        map.BandMapLabelDisplay();
        QCoreApplication::processEvents();
        moved.push_back(Ms(t0));
    }
    int shown = 0;
    for (const QLabel* label : map.lblDXSpot) shown += label->isVisibleTo(&map) ? 1 : 0;
    std::printf("spectrum map: %d of 50 spot labels drawn on 11 rows\n", shown);
    std::printf("BandMapLabelDisplay, store unchanged, with repaint: median %.3f ms, 90%% %.3f ms, max %.3f ms "
                "(%zu redraws; target 5 ms)\n",
                Median(same), Percentile(same, 0.9), Percentile(same, 1.0), same.size());
    std::printf("BandMapLabelDisplay after a new spot, with repaint: median %.3f ms, 90%% %.3f ms, max %.3f ms "
                "(%zu redraws; target 5 ms)\n",
                Median(moved), Percentile(moved, 0.9), Percentile(moved, 1.0), moved.size());
    return 0;
}
