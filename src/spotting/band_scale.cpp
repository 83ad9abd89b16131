/*
 * Holds the calculations behind a band map: choosing and captioning a scale, placing ticks and
 * labels along an axis, and selecting spots by age. The functions keep no state and take the
 * spots, the geometry and the current time from the caller. The scale is meant to be read back
 * from its printed captions before spots are tested and placed, so that labels agree with the
 * ticks on screen.
 */
#include "spotting/band_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/colours.h"
#include "platform/vbnum.h"
#include "spotting/cluster_spot_line.h"

BandScale ZoomToSpots(const SpotSlots& store, double low, double high) {
    // The limits start crossed over so that the first spot inside sets both. A single spot leaves
    // them equal and the scale unchanged; spots at 1.820 and 1.850 give about 1.819 to 1.851.
    double lowest = high, highest = low;
    for (int i = 1; i < SpotSlots::Count; ++i) {
        const double f = store.SpotFreq[i];
        if (low < f && f < high) {
            lowest = std::min(lowest, f);
            highest = std::max(highest, f);
        }
    }
    if (highest > lowest) return {lowest - kZoomMargin, highest + kZoomMargin};
    return {low, high};
}

QString FrequencyCaption(double mhz) {
    const double rounded = RoundHalfEven(mhz, 3);
    // Fixed notation of the largest double needs 309 digits plus sign, point and three decimals,
    // which fits.
    char buf[400];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, 3);
    if (ec != std::errc()) return QString();
    QString text = QString::fromLatin1(buf, end - buf);
    // Drops the leading zero: 0.5 reads ".500" and -0.5 reads "-.500".
    if (text.startsWith(u"0.")) text.remove(0, 1);
    else if (text.startsWith(u"-0.")) text.remove(1, 1);
    return text;
}

std::array<QString, kTickCount> TickCaptions(BandScale scale) {
    std::array<QString, kTickCount> captions;
    for (int j = 0; j < kTickCount; ++j)
        captions[j] = FrequencyCaption(scale.low + j * 0.25 * (scale.high - scale.low));
    return captions;
}

// Reading the captions back yields the rounded limits: a low end of 1.8194 returns as 1.819. There
// is no result unless both captions parse.
std::optional<BandScale> ReadPrintedScale(QStringView firstTick, QStringView lastTick) {
    const std::optional<double> low = ParseNumber(firstTick), high = ParseNumber(lastTick);
    if (!low || !high) return std::nullopt;
    return BandScale{*low, *high};
}

double AxisGap(double windowHeight) { return 0.004 * windowHeight; }

double TickLeft(int j, double x1, double x2, double tickWidth) {
    // Centres the tick on its quarter point: for an axis from 100 to 500 and a width of 40, tick 1
    // starts at 100 + 100 - 20 = 180.
    return x1 + j * 0.25 * (x2 - x1) - tickWidth / 2;
}

double TickTop(double axisY, double windowHeight) { return axisY + AxisGap(windowHeight); }

bool InsideScale(float f, BandScale scale) {
    // Narrowing the limits keeps a spot on the edge outside. The float nearest 1.85 is slightly
    // above the double 1.85, so comparing in double would let it in.
    return static_cast<float>(scale.low) < f && f < static_cast<float>(scale.high);
}

double LabelLeft(float f, BandScale scale, double x1, double x2, double labelWidth) {
    // Divides by the width of the scale, so high must differ from low; a spot that passed
    // InsideScale guarantees that.
    return x1 + (f - scale.low) / (scale.high - scale.low) * (x2 - x1) - labelWidth / 2;
}

double LabelTopAboveAxis(double axisY, double labelHeight, double windowHeight) {
    return axisY - labelHeight - AxisGap(windowHeight);
}

QString SpotToolTip(const QString& call, float mhz, const QDateTime& local, float utcOffset) {
    const qint64 minutes = static_cast<qint64>(RoundHalfEven(static_cast<double>(utcOffset) * 60));
    // Wall-clock arithmetic: a daylight-saving change between arrival and now moves nothing.
    const QDateTime wall(local.date(), local.time(), Qt::UTC);
    // An offset of 5.5 hours is 330 minutes, so 20:10:05 becomes 01:40:05; the change of date is
    // not shown.
    const QString utc = wall.addSecs(minutes * 60).time().toString(QStringLiteral("hh:mm:ss"));
    return CleanClusterText(call + QStringLiteral("  ") + FrequencyCaption(mhz) + QStringLiteral("  ") + utc);
}

QString SpotToolTip(const SpotSlots& store, int slot, float utcOffset) {
    return SpotToolTip(store.SpotCall[slot], store.SpotFreq[slot], store.SpotTime[slot], utcOffset);
}

int SpotAgeSeconds(qint64 stampMs, qint64 nowMs) {
    const qint64 seconds = std::max<qint64>(0, nowMs - stampMs) / 1000;
    // The cap is applied before narrowing to int, so a very old stamp cannot overflow. Fractions
    // are dropped: 3,599,999 ms counts as 3599 s and is still shown.
    return static_cast<int>(std::min<qint64>(seconds, kMaxSpotAgeSeconds));
}

std::optional<int32_t> AgeColor(int ageSeconds) {
    if (ageSeconds < 600) return kPaleYellow;
    if (ageSeconds < 1800) return kWhite;
    if (ageSeconds < kMaxSpotAgeSeconds) return kSilver;
    return std::nullopt;
}

std::vector<WalkedSpot> WalkBandMap(const SpotSlots& store, BandScale printed, qint64 nowMs) {
    std::vector<WalkedSpot> drawn;
    for (int i = SpotSlots::Count - 1; i >= 0; --i) {
        if (!InsideScale(store.SpotFreq[i], printed)) continue;
        const std::optional<int32_t> color = AgeColor(SpotAgeSeconds(store.SpotStamp[i], nowMs));
        // Lower slots hold older spots, so once one has expired there is nothing left to draw.
        if (!color) break;
        drawn.push_back({i, *color});
    }
    return drawn;
}

std::vector<WalkedSpot> WalkEverySpot(const SpotSlots& store, qint64 nowMs) {
    std::vector<WalkedSpot> walked;
    for (int i = SpotSlots::Count - 1; i >= 0; --i) {
        // The arrival time is tested first because the stamp of an unfilled slot gives no
        // meaningful age.
        if (!store.SpotTime[i].isValid()) break;
        const std::optional<int32_t> color = AgeColor(SpotAgeSeconds(store.SpotStamp[i], nowMs));
        if (!color) break;
        walked.push_back({i, *color});
    }
    return walked;
}
