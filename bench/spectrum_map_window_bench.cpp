// The spectrum map's redraw with the store full: 50 spots spread over all
// eleven rows, on a 1920 x 1080 screen. Timed with its repaint: a redraw of
// an unchanged store (the map becoming active) and a redraw after each new
// spot (every label moves down a slot, so every label changes).
#include <QLabel>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "bandmaps/spectrum_map_window.h"
#include "model/state.h"
#include "spotting/spot_store.h"
#include "bench_support.h"
#include "window_bench_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// A spot somewhere inside row k's band.
void StoreOnRow(int k, std::mt19937& rng) {
    const SpectrumBand band = kSpectrumBands[k];
    std::uniform_real_distribution<float> f(band.low, band.high);
    static int n = 0;
    StoreSpot(State().Spots, QStringLiteral("K%1ABC").arg(n++), f(rng));
}

}  // namespace

int main(int argc, char** argv) {
    const WindowBench bench(argc, argv);
    if (!bench.Ok()) return 1;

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
        same.push_back(MsSince(t0));
    }
    for (int i = 0; i < 300; ++i) {
        StoreOnRow(i % kSpectrumRows, rng);
        const auto t0 = Clock::now();
        map.BandMapLabelDisplay();
        QCoreApplication::processEvents();
        moved.push_back(MsSince(t0));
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
