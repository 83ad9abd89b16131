#include "bandmaps/spectrum_map_rules.h"

SpectrumBand ZoomBandToSpots(const SpotSlots& store, int row) {
    const SpectrumBand band = kSpectrumBands.at(row);
    const BandScale zoomed = ZoomToSpots(store, band.low, band.high);
    // Stored into floats, not rounded through them into a double pair: GCC 12
    // at -O2 drops the rounding of a double pair going through float and back.
    return {static_cast<float>(zoomed.low), static_cast<float>(zoomed.high)};
}

std::array<QString, kTickCount> RowTickCaptions(SpectrumBand scale) {
    return TickCaptions({scale.low, scale.high});
}

bool OnSpectrumRow(float f, int row, BandScale printed) {
    const SpectrumBand band = kSpectrumBands.at(row);
    return band.low < f && f < band.high && InsideScale(f, printed);
}

double LabelTopOnLine(double lineY, double labelHeight) { return lineY - labelHeight; }

std::vector<SpectrumSpot> WalkSpectrum(const SpotSlots& store,
                                       const std::array<std::optional<BandScale>, kSpectrumRows>& printed,
                                       qint64 nowMs) {
    std::vector<SpectrumSpot> walked;
    for (const WalkedSpot& w : WalkEverySpot(store, nowMs)) {
        SpectrumSpot s{w.slot, w.color, std::nullopt};
        for (int k = 0; k < kSpectrumRows && !s.row; ++k)
            if (printed[k] && OnSpectrumRow(store.SpotFreq[w.slot], k, *printed[k])) s.row = k;
        walked.push_back(s);
    }
    return walked;
}
