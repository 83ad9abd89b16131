#pragma once
// The band-scale rules both band maps apply: the main window's 160 m map on
// its one axis, the spectrum map on each of its band rows.
//
//   BandScale s = ZoomToSpots(State().Spots, kMainBandLow, kMainBandHigh);
//   captions = TickCaptions(s);                    // the five "#.000" ticks
//   BandScale printed = ReadPrintedScale(captions[0], captions[4]);
//   for (WalkedSpot w : WalkBandMap(State().Spots, printed, MonotonicMs()))
//       place label w.slot at LabelLeft(...), colour w.color;
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/state.h"

inline constexpr double kMainBandLow = 1.8;  // MHz: the main window's unzoomed scale
inline constexpr double kMainBandHigh = 2.0;
inline constexpr double kZoomMargin = 0.001;  // MHz on each side of the spots
inline constexpr int kTickCount = 5;
inline constexpr int kMaxSpotAgeSeconds = 3600;  // an hour old: no longer shown

struct BandScale {
    double low = 0, high = 0;  // MHz
};

// Zoom: the scale fitted to the spots of slots 1 to 49 lying strictly inside
// low..high, with the margin on each side, when the highest of them is above
// the lowest; otherwise low..high unchanged. A frequency that is not finite
// is never inside.
BandScale ZoomToSpots(const SpotSlots& store, double low, double high);

// A frequency as ticks and tool tips show it: rounded to three decimals (an
// exact half to the even digit), "#.000": no digit before the point below 1.
QString FrequencyCaption(double mhz);
// The five tick captions at low + j x 0.25 x (high - low), in double.
std::array<QString, kTickCount> TickCaptions(BandScale scale);
// The scale as printed on the first and last tick, read back (C locale).
std::optional<BandScale> ReadPrintedScale(QStringView firstTick, QStringView lastTick);

// Geometry, all in twips. The gap between axis and labels is 0.004 of the
// window's outer height: ticks below the axis, spot labels above it.
double AxisGap(double windowHeight);
double TickLeft(int j, double x1, double x2, double tickWidth);
double TickTop(double axisY, double windowHeight);
// Whether f lies strictly inside the scale, compared as 32-bit floats.
bool InsideScale(float f, BandScale scale);
// A label centred over f on the axis x1..x2.
double LabelLeft(float f, BandScale scale, double x1, double x2, double labelWidth);
// The main window's label top: its bottom edge the gap above the axis.
double LabelTopAboveAxis(double axisY, double labelHeight, double windowHeight);

// Tool tip: call, two spaces, the frequency "#.000", two spaces and the UTC
// arrival "hh:mm:ss" (local + the offset as whole minutes). Plain text,
// cleaned of control characters.
QString SpotToolTip(const QString& call, float mhz, const QDateTime& local, float utcOffset);
QString SpotToolTip(const SpotSlots& store, int slot, float utcOffset);

// Whole seconds from the monotonic arrival stamp to nowMs (never negative).
int SpotAgeSeconds(qint64 stampMs, qint64 nowMs);
// Text colour by age: light yellow below 600 s, white below 1800 s, silver
// below 3600 s; an hour or more: not shown.
std::optional<int32_t> AgeColor(int ageSeconds);

struct WalkedSpot {
    int slot;
    int32_t color;  // &H00BBGGRR
};
// The main window's walk: slots 49 down to 0; a spot outside the printed
// scale (an empty or dropped slot too) is passed over; the first one inside
// it that is an hour old ends the walk. The drawable spots, newest first.
std::vector<WalkedSpot> WalkBandMap(const SpotSlots& store, BandScale printed, qint64 nowMs);
// The spectrum map's walk: slots 49 down to 0, ended by a never-filled slot
// or by any spot an hour old, on a band or not. The caller places each spot.
std::vector<WalkedSpot> WalkEverySpot(const SpotSlots& store, qint64 nowMs);
