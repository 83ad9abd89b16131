#include "bandmaps/spectrum_map_rules.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bandmaps/spectrum_ticks.h"
#include "spotting/stored_spots.h"
#include "support/qt_printers.h"

namespace {

using Captions = std::array<QString, kTickCount>;
constexpr qint64 kNow = kSpotsNow;


Captions Ticks(const SpotSlots& store, int row) { return RowTickCaptions(ZoomBandToSpots(store, row)); }

BandScale Printed(const SpotSlots& store, int row) {
    const Captions c = Ticks(store, row);
    return *ReadPrintedScale(c[0], c[4]);
}

std::array<std::optional<BandScale>, kSpectrumRows> AllPrinted(const SpotSlots& store) {
    std::array<std::optional<BandScale>, kSpectrumRows> p;
    for (int k = 0; k < kSpectrumRows; ++k) p[k] = Printed(store, k);
    return p;
}

}  // namespace

TEST(SpectrumRows, WithoutSpotsEachRowShowsItsFloatEdgesInQuarters) {
    for (int k = 0; k < kSpectrumRows; ++k) {
        const Captions shown = Ticks(SpotSlots(), k);
        for (int j = 0; j < kTickCount; ++j) EXPECT_EQ(shown[j], kUnzoomedSpectrumTicks[k][j]) << "row " << k;
    }
}

TEST(SpectrumRows, SpotsInsideTheBandZoomItsRowOnly) {
    const SpotSlots three = StoredSpots({{1.832f, 0}, {1.855f, 0}, {1.878f, 0}});
    EXPECT_EQ(Ticks(three, 0), (Captions{"1.831", "1.843", "1.855", "1.867", "1.879"}));
    EXPECT_EQ(Ticks(three, 1)[0], "3.500");
    // The zoomed ends are held as 32-bit floats.
    const SpectrumBand z = ZoomBandToSpots(three, 0);
    EXPECT_EQ(z.low, static_cast<float>(static_cast<double>(1.832f) - 0.001));
    EXPECT_EQ(z.high, static_cast<float>(static_cast<double>(1.878f) + 0.001));
    // On the printed scale the middle spot is the middle of the line, the
    // outer ones 1/48 of it from its ends.
    const BandScale p = Printed(three, 0);
    EXPECT_NEAR(LabelLeft(1.855f, p, 0, 4800, 600) + 300, 2400, 0.01);
    EXPECT_NEAR(LabelLeft(1.832f, p, 0, 4800, 600) + 300, 100, 0.01);
    EXPECT_NEAR(LabelLeft(1.878f, p, 0, 4800, 600) + 300, 4700, 0.01);
    EXPECT_EQ(LabelTopOnLine(1000, 180), 820);

    const struct {
        const char* what;
        SpotSlots store;
    } unzoomed[] = {
        {"one spot", StoredSpots({{1.85f, 0}})},
        {"one frequency", StoredSpots({{1.85f, 0}, {1.85f, 0}})},
        {"band edges", StoredSpots({{1.8f, 0}, {2.0f, 0}})},
        {"not finite", StoredSpots({{std::numeric_limits<float>::quiet_NaN(), 0}, {1.85f, 0},
                              {std::numeric_limits<float>::infinity(), 0}})},
        {"slot 0 only", [] {
             SpotSlots s = StoredSpots({});
             s.SpotFreq[0] = 1.83f;
             s.SpotFreq[49] = 1.87f;
             return s;
         }()},
    };
    for (const auto& c : unzoomed) EXPECT_EQ(Ticks(c.store, 0)[0], "1.800") << c.what;
}

TEST(SpectrumWalk, SpotsOnTheirRowsInBandAndOnScaleOthersWalkedPast) {
    // Newest last: slot 49 is 3.6 MHz.
    SpotSlots store = StoredSpots({
        {1.83f, 10},      // 42: row 0
        {1.8f, 10},       // 43: a band edge: on no row
        {5.357f, 10},     // 44: between bands
        {70.2f, 10},      // 45: between bands
        {0, 10},          // 46: dropped
        {std::numeric_limits<float>::quiet_NaN(), 10},  // 47
        {7.3f, 10},       // 48: the top edge of 40 m
        {3.6f, 10},       // 49: row 1
    });
    const auto walked = WalkSpectrum(store, AllPrinted(store), kNow);
    ASSERT_EQ(walked.size(), 8u);  // every filled slot is walked, then the first empty one ends it
    EXPECT_EQ(walked[0].slot, 49);
    EXPECT_EQ(walked[0].row, 1);
    for (size_t i = 1; i < 7; ++i) EXPECT_FALSE(walked[i].row) << walked[i].slot;
    EXPECT_EQ(walked[7].slot, 42);
    EXPECT_EQ(walked[7].row, 0);

    // Slot 0 inside its band but outside the scale fitted to slots 1 to 49.
    SpotSlots edge = StoredSpots({{14.1f, 10}, {14.2f, 10}});
    edge.SpotFreq[0] = 14.3f;
    edge.SpotTime[0] = edge.SpotTime[49];
    edge.SpotStamp[0] = edge.SpotStamp[49];
    for (int i = 1; i < 48; ++i) {
        edge.SpotTime[i] = edge.SpotTime[49];
        edge.SpotStamp[i] = edge.SpotStamp[49];
    }
    const auto edgeWalk = WalkSpectrum(edge, AllPrinted(edge), kNow);
    ASSERT_EQ(edgeWalk.back().slot, 0);
    EXPECT_FALSE(edgeWalk.back().row);
}

TEST(SpectrumWalk, AgesColourTheSpotsAndAnHourEndsTheWalkOnARowOrNot) {
    const struct {
        int age;
        int32_t color;
    } ages[] = {{599, 0x80FFFF}, {600, 0xFFFFFF}, {1799, 0xFFFFFF}, {1800, 0xC0C0C0}, {3599, 0xC0C0C0}};
    for (const auto& a : ages) {
        const SpotSlots store = StoredSpots({{14.1f, a.age}});
        const auto walked = WalkSpectrum(store, AllPrinted(store), kNow);
        ASSERT_EQ(walked.size(), 1u);
        EXPECT_EQ(walked[0].color, a.color) << a.age;
    }
    // An hour-old spot between bands still ends the walk: the older one in a band stays hidden.
    const SpotSlots store = StoredSpots({{14.1f, 4000}, {5.357f, 3600}, {7.1f, 100}});
    const auto walked = WalkSpectrum(store, AllPrinted(store), kNow);
    ASSERT_EQ(walked.size(), 1u);
    EXPECT_EQ(walked[0].slot, 49);
}
