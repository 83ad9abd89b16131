/*
 * Checks the arithmetic behind the band map: zooming the scale to the stored spots, printing tick
 * captions, reading them back, walking the spots from newest to oldest and placing labels.
 * StoredSpots takes pairs of frequency and age in seconds and puts the last pair in slot 49, the
 * one before it in 48 and so on; the walks start at 49. No window or running clock is needed,
 * since ages count back from the fixed kNow.
 */
#include "spotting/band_scale.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

#include "spotting/stored_spots.h"
#include "support/qt_printers.h"

namespace {

using Captions = std::array<QString, kTickCount>;

constexpr qint64 kNow = kSpotsNow;

std::vector<int> SlotsOf(const std::vector<WalkedSpot>& walked) {
    std::vector<int> store;
    for (const WalkedSpot& w : walked) store.push_back(w.slot);
    return store;
}

TEST(BandScale, NoSpotLeavesTheBandUnzoomed) {
    const BandScale s = ZoomToSpots(SpotSlots(), kMainBandLow, kMainBandHigh);
    EXPECT_EQ(TickCaptions(s), (Captions{"1.800", "1.850", "1.900", "1.950", "2.000"}));
    EXPECT_TRUE(WalkBandMap(SpotSlots(), s, kNow).empty());
}

TEST(BandScale, OneSpotOrOneFrequencyDoesNotZoom) {
    const SpotSlots one = StoredSpots({{1.8235f, 0}});
    BandScale s = ZoomToSpots(one, kMainBandLow, kMainBandHigh);
    EXPECT_EQ(s.low, kMainBandLow);
    EXPECT_EQ(s.high, kMainBandHigh);
    // Centred at (1.8235 - 1.8) / 0.2 of an axis from 0 to 8000.
    EXPECT_NEAR(LabelLeft(1.8235f, s, 0, 8000, 600) + 300, 0.1175 * 8000, 0.01);

    s = ZoomToSpots(StoredSpots({{1.83f, 0}, {1.83f, 0}}), kMainBandLow, kMainBandHigh);
    EXPECT_EQ(s.low, kMainBandLow);
}

TEST(BandScale, TwoSpotsZoomWithAMarginAndThePrintedScalePlacesLabels) {
    const SpotSlots store = StoredSpots({{1.8235f, 0}, {1.83f, 0}});
    const BandScale s = ZoomToSpots(store, kMainBandLow, kMainBandHigh);
    // Frequencies are stored as 32-bit floats, so the expected edges widen the float value, not
    // the decimal literal.
    EXPECT_DOUBLE_EQ(s.low, static_cast<double>(1.8235f) - 0.001);
    EXPECT_DOUBLE_EQ(s.high, static_cast<double>(1.83f) + 0.001);
    const Captions captions = TickCaptions(s);
    EXPECT_EQ(captions, (Captions{"1.823", "1.825", "1.827", "1.829", "1.831"}));

    // Labels are placed by the rounded numbers the ticks show, so that they agree with the
    // captions: 1.8235 is 0.0005 into a range of 0.008, which puts its centre at 1500.
    const std::optional<BandScale> printed = ReadPrintedScale(captions[0], captions[4]);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->low, 1.823);
    EXPECT_EQ(printed->high, 1.831);
    // One sixteenth of the axis from its left end.
    EXPECT_NEAR(LabelLeft(1.8235f, *printed, 1000, 9000, 600) + 300, 1000 + 8000 / 16.0, 0.1);  // float error
    EXPECT_EQ(SlotsOf(WalkBandMap(store, *printed, kNow)), (std::vector<int>{49, 48}));
}

TEST(BandScale, BandEdgesAndOtherBandsNeitherZoomNorDraw) {
    const SpotSlots store = StoredSpots({{1.8f, 0}, {2.0f, 0}, {14.025f, 0}, {1.85f, 0}, {0, 0}});
    const BandScale s = ZoomToSpots(store, kMainBandLow, kMainBandHigh);
    EXPECT_EQ(s.low, kMainBandLow);  // one spot inside: no zoom
    EXPECT_EQ(SlotsOf(WalkBandMap(store, s, kNow)), (std::vector<int>{48}));
}

TEST(BandScale, SlotZeroIsDrawnButNeverSetsTheZoom) {
    SpotSlots store = StoredSpots({{1.82f, 0}, {1.84f, 0}});
    // Had slot 0 counted, the low end would be 1.81 - 0.001 = 1.809 instead of 1.819. Further down
    // it is drawn although slots 47 to 1 were never filled, so the band map walk steps over empty
    // slots.
    store.SpotFreq[0] = 1.81f;  // outside the zoomed range
    store.SpotStamp[0] = kNow;
    BandScale s = *ReadPrintedScale(TickCaptions(ZoomToSpots(store, kMainBandLow, kMainBandHigh))[0], u"1.841");
    EXPECT_EQ(s.low, 1.819);
    EXPECT_EQ(SlotsOf(WalkBandMap(store, s, kNow)), (std::vector<int>{49, 48}));
    store.SpotFreq[0] = 1.83f;  // inside it
    EXPECT_EQ(SlotsOf(WalkBandMap(store, s, kNow)), (std::vector<int>{49, 48, 0}));
}

TEST(BandScale, AgeColoursAndTheHourOldSpotEndsTheWalk) {
    // Slot 49 is the 100 second spot. The walk stops at 4000 seconds, so even the fresh 10 second
    // spot behind it is not reached.
    const SpotSlots store = StoredSpots({{1.87f, 10}, {1.86f, 4000}, {1.85f, 2000}, {1.84f, 700}, {1.83f, 100}});
    const BandScale s{kMainBandLow, kMainBandHigh};
    const std::vector<WalkedSpot> walked = WalkBandMap(store, s, kNow);
    ASSERT_EQ(walked.size(), 3u);
    EXPECT_EQ(walked[0].color, 0x80FFFF);  // light yellow
    EXPECT_EQ(walked[1].color, 0xFFFFFF);  // white
    EXPECT_EQ(walked[2].color, 0xC0C0C0);  // silver; the 4000 s spot and the older one stay hidden

    struct Case {
        int age;
        std::optional<int32_t> color;
    };
    const Case cases[] = {{0, 0x80FFFF},   {599, 0x80FFFF},  {600, 0xFFFFFF},    {1799, 0xFFFFFF},
                          {1800, 0xC0C0C0}, {3599, 0xC0C0C0}, {3600, std::nullopt}, {-5, 0x80FFFF}};
    for (const Case& c : cases) EXPECT_EQ(AgeColor(c.age), c.color) << c.age;
    // Stamps are in milliseconds and part seconds are cut off: 999 ms is age 0.
    EXPECT_EQ(SpotAgeSeconds(1000, 1999), 0);
    EXPECT_EQ(SpotAgeSeconds(1000, 2000), 1);
    EXPECT_EQ(SpotAgeSeconds(5000, 1000), 0);  // never negative
}

TEST(BandScale, ADroppedSpotIsPassedOver) {
    SpotSlots store = StoredSpots({{1.83f, 100}, {1.84f, 50}, {1.85f, 10}});
    store.SpotFreq[48] = 0;
    EXPECT_EQ(SlotsOf(WalkBandMap(store, {kMainBandLow, kMainBandHigh}, kNow)), (std::vector<int>{49, 47}));
}

TEST(BandScale, AgesComeFromTheStampNotTheWallClock) {
    SpotSlots store = StoredSpots({{1.83f, 100}});
    store.SpotTime[49] = QDateTime(QDate(1999, 1, 1), QTime(0, 0));  // the wall clock moved a long way
    EXPECT_EQ(WalkBandMap(store, {kMainBandLow, kMainBandHigh}, kNow).size(), 1u);
}

TEST(BandScale, TheSpectrumWalkEndsAtANeverFilledSlotOrAnyHourOldSpot) {
    SpotSlots store = StoredSpots({{1.83f, 100}, {5.357f, 200}, {14.1f, 300}});
    EXPECT_EQ(SlotsOf(WalkEverySpot(store, kNow)), (std::vector<int>{49, 48, 47}));  // slot 46 never filled
    // Here 14.1 is in slot 49 and the spot aged exactly 3600 seconds in 48, so 1.83 in slot 47 is
    // never reached.
    store = StoredSpots({{1.83f, 100}, {70.2f, 3600}, {14.1f, 300}});
    EXPECT_EQ(SlotsOf(WalkEverySpot(store, kNow)), (std::vector<int>{49}));  // off every band, still ends it
}

TEST(BandScale, CaptionsRoundHalvesToEvenAndDropTheLeadingZero) {
    // The halves below are exact in binary, so the even rule decides: 1.0625 goes down to 1.062
    // and 1.1875 up to 1.188.
    EXPECT_EQ(FrequencyCaption(0.5), ".500");
    EXPECT_EQ(FrequencyCaption(1.0625), "1.062");  // an exact half
    EXPECT_EQ(FrequencyCaption(1.1875), "1.188");
    EXPECT_EQ(FrequencyCaption(0), ".000");
    EXPECT_FALSE(ReadPrintedScale(u"abc", u"1.9"));
}

TEST(BandScale, ToolTipShowsCallFrequencyAndUtcArrival) {
    const QDateTime local(QDate(2024, 12, 6), QTime(21, 5, 9));
    // The last argument is the hours from local time to UTC: 21:05:09 plus 5 gives 02:05:09 the
    // next day, and 5.51 hours is 330.6 minutes, rounded to 331.
    EXPECT_EQ(SpotToolTip("K1ABC", 1.8253f, local, 5), "K1ABC  1.825  02:05:09");
    EXPECT_EQ(SpotToolTip("K1ABC", 1.8253f, local, 5.51f), "K1ABC  1.825  02:36:09");  // whole minutes
    // The bell character becomes a space, hence three spaces; the angle brackets stay.
    EXPECT_EQ(SpotToolTip(QStringLiteral("<b>\x07"), 1.9f, local, 0), "<b>   1.900  21:05:09");
}

TEST(BandScale, GeometryOfTicksAndLabels) {
    // Half the width, 300, is taken off so that the caption is centred: tick 0 on 1000, tick 2
    // halfway along on 5000.
    EXPECT_DOUBLE_EQ(TickLeft(0, 1000, 9000, 600), 700);
    EXPECT_DOUBLE_EQ(TickLeft(2, 1000, 9000, 600), 4700);
    EXPECT_DOUBLE_EQ(TickTop(5000, 7200), 5028.8);
    EXPECT_DOUBLE_EQ(LabelTopAboveAxis(5000, 255, 7200), 5000 - 255 - 28.8);
    EXPECT_FALSE(InsideScale(1.8f, {1.8, 2.0}));  // strict, as 32-bit floats
    EXPECT_TRUE(InsideScale(1.8000001f, {1.8, 2.0}));
    EXPECT_FALSE(InsideScale(std::numeric_limits<float>::quiet_NaN(), {1.8, 2.0}));
}

}  // namespace
