#pragma once
// The spectrum map's rules: its eleven band rows, each with its fixed edges,
// and how the band-scale rules apply per row: the zoom kept as 32-bit floats,
// the five ticks, and which row a spot is drawn on.
//
//   SpectrumBand scale = ZoomBandToSpots(State().Spots, row);   // ticks from it
//   std::optional<BandScale> printed = ReadPrintedScale(tick 5k, tick 5k + 4);
//   for (const SpectrumSpot& s : WalkSpectrum(State().Spots, printedOfEveryRow, MonotonicMs()))
//       label s.slot gets its colour, and is placed on s.row when it has one
#include <array>
#include <optional>
#include <vector>

#include "model/state.h"
#include "spotting/band_scale.h"

inline constexpr int kSpectrumRows = 11;
inline constexpr int kSpectrumTicks = kSpectrumRows * kTickCount;

// A row's edges, or its scale, in MHz, held as 32-bit floats.
struct SpectrumBand {
    float low = 0, high = 0;
};
inline constexpr std::array<SpectrumBand, kSpectrumRows> kSpectrumBands = {{
    {1.8f, 2.0f},      {3.5f, 4.0f},     {7.0f, 7.3f},     {10.1f, 10.15f},
    {14.0f, 14.35f},   {18.068f, 18.168f}, {21.0f, 21.45f}, {24.89f, 24.99f},
    {28.0f, 29.7f},    {50.0f, 54.0f},   {144.0f, 148.0f},
}};

// The row's scale fitted to the spots of slots 1 to 49 strictly inside its
// edges, each end stored as a 32-bit float.
SpectrumBand ZoomBandToSpots(const SpotSlots& store, int row);
// The five tick captions of a row's scale, worked in double.
std::array<QString, kTickCount> RowTickCaptions(SpectrumBand scale);

// Whether a spot of frequency f lies on the row: strictly inside the row's
// edges and strictly inside its scale as printed, compared as 32-bit floats.
bool OnSpectrumRow(float f, int row, BandScale printed);

// A spot label sits directly on its row's line.
double LabelTopOnLine(double lineY, double labelHeight);

struct SpectrumSpot {
    int slot;
    int32_t color;
    std::optional<int> row;  // none: the label stays hidden
};
// The walk, newest first: it ends at a never-filled slot and at the first
// spot an hour old, on a row or not; each walked spot gets the first row it
// lies on. `printed` holds each row's scale as its ticks show it (none when
// they cannot be read: nothing is drawn on that row).
std::vector<SpectrumSpot> WalkSpectrum(const SpotSlots& store,
                                       const std::array<std::optional<BandScale>, kSpectrumRows>& printed,
                                       qint64 nowMs);
