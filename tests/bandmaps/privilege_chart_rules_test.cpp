/*
 * Checks three pure functions: ReadBandPlan turns the bytes of a plan file into a table,
 * BandEdgeText prints one band edge, and PlanPrivilegeChart lays out bars, name boxes and segments
 * from a table, a class letter and a frame. Small builders make the file bytes or fill the table
 * directly, so the layout tests do not depend on the reader. Expected positions are computed again
 * here from the frame. Many cases pin down partial results: what a reading or a drawing keeps when
 * it has to stop half way.
 */
#include "bandmaps/privilege_chart_rules.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

#include "support/qt_printers.h"

namespace {

// A band-plan file: the effective text, then one record per line.
QByteArray PlanFile(std::initializer_list<const char*> records, const char* lineEnd = "\r\n") {
    QByteArray bytes = QByteArray("\"Test plan\"") + lineEnd;
    // The last record gets a line end too, so input that must stop without one is written out by
    // hand in the cases.
    for (const char* r : records) bytes += QByteArray(r) + lineEnd;
    return bytes;
}

// Bytes of a literal, NULs included.
template <size_t N>
QByteArray Bytes(const char (&text)[N]) {
    // The explicit length keeps NULs inside the literal, where a QByteArray made from the pointer
    // alone would stop at the first one. N counts the closing NUL, hence N - 1.
    return QByteArray(text, N - 1);
}

// Every record is whole and valid, so nothing but the count can make a reading of these bytes
// fail.
QByteArray RepeatedRecords(int count) {
    QByteArray bytes = "\"Test plan\"\r\n";
    for (int i = 0; i < count; ++i) bytes += "\"160 m\",\"E\",\"CW\",1800,1850\r\n";
    return bytes;
}

BandPlanRecord Rec(const char* band, const char* klass, const char* mode, float low, float high) {
    return {QString::fromLatin1(band), QString::fromLatin1(klass), QString::fromLatin1(mode), low, high};
}

// Leaves overfull at its default; a test that needs an overfull table sets the flag itself.
BandPlanTable Table(std::initializer_list<BandPlanRecord> records) {
    BandPlanTable t;
    t.records = records;
    return t;
}

// W x H after the fit, and the rule's Y1.
constexpr ChartFrame kFrame{15360, 10920, 1200};
// For this frame that is left 1536, width 13056 and height 436.8.
constexpr double kBarLeft = 0.1 * 15360, kBarWidth = 0.85 * 15360, kBarHeight = 0.04 * 10920;

// k counts from 1. With two bars the pitch is 0.8 * (10920 - 1200) / 2 = 3888, so the tops are
// 5088 and 8976.
double BarTop(int k, int bars) { return kFrame.ruleY + k * (0.8 * (kFrame.height - kFrame.ruleY) / bars); }

}  // namespace

TEST(ReadBandPlan, FilesAsTheyComeGiveTheTableAndTheMessageOrNone) {
    const struct {
        const char* what;
        QByteArray bytes;
        bool ok;
        bool effectiveRead;
        int records;  // whole records in the table afterwards
    } cases[] = {
        {"empty", "", false, false, 1},
        {"blank lines only", "\r\n  \r\n", false, false, 1},
        {"effective text only", PlanFile({}), true, true, 0},
        {"two records", PlanFile({"\"160 m\",\"O\",\"\",1800,2000", "\"160 m\",\"E\",\"PH\",1800,2000"}), true, true, 2},
        {"LF line ends", PlanFile({"\"160 m\",\"O\",\"\",1800,2000", "\"160 m\",\"E\",\"PH\",1800,2000"}, "\n"),
         true, true, 2},
        {"CR line ends", PlanFile({"\"160 m\",\"O\",\"\",1800,2000", "\"160 m\",\"E\",\"PH\",1800,2000"}, "\r"),
         true, true, 2},
        {"values across lines", "\"Test plan\",\"160 m\"\r\n\"O\",\"\"\r\n1800\r\n2000", true, true, 1},
        {"trailing blank lines", PlanFile({"\"160 m\",\"O\",\"\",1800,2000", "", "  ", ""}), true, true, 1},
        {"cut short", PlanFile({"\"160 m\",\"O\",\"\",1800,2000", "\"160 m\",\"E\",\"CW\",1800"}), false, true, 1},
        {"text for a number", PlanFile({"\"160 m\",\"O\",\"\",1800,2000", "\"160 m\",\"E\",\"CW\",abc,2000"}),
         false, true, 1},
        {"beyond a 32-bit number", PlanFile({"\"160 m\",\"O\",\"\",1e999,2000"}), false, true, 0},
        {"NUL in a number", PlanFile({}) + Bytes("\"160 m\",\"O\",\"\",18\0" "00,2000\r\n"), false, true, 0},
        {"NUL in a text", PlanFile({}) + Bytes("\"1\0" "6 m\",\"O\",\"\",1800,2000\r\n"), true, true, 1},
        {"low above high", PlanFile({"\"160 m\",\"E\",\"CW\",2000,1800"}), true, true, 1},
        {"exactly 200 records", RepeatedRecords(200), true, true, 200},
        {"201 records", RepeatedRecords(201), false, true, 200},
        {"100000 records", RepeatedRecords(100000), false, true, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BandPlanTable table = Table({Rec("kept", "O", "", 1, 2)});  // what an earlier opening read
        const BandPlanReading r = ReadBandPlan(c.bytes, table);
        EXPECT_EQ(r.ok, c.ok);
        // The effective text is reported even when a later record fails; it is nullopt just where
        // the input holds no value at all.
        EXPECT_EQ(r.effective, c.effectiveRead ? std::optional<QString>("Test plan") : std::nullopt);
        // The table starts with one record, so a count of 1 in the two cases without any value
        // means it was left alone. Once the effective text is read the old record is gone, which
        // is why that text alone gives 0.
        EXPECT_EQ(static_cast<int>(table.records.size()), c.records);
        // A table holding exactly 200 records is full but good. The flag is expected only where a
        // further record followed, as with 201 and 100000.
        EXPECT_EQ(table.overfull, c.records == 200 && !c.ok);
        if (!c.effectiveRead) {
            EXPECT_EQ(table.records[0].band, "kept");
        }
    }
}

// Values are taken in sequence, five to a record, whatever the line they stand on. The first
// record ends at 800, so the left-over 2000 becomes the next band, "160 m" its class and "E" its
// mode, and "CW" lands where the low edge belongs.
TEST(ReadBandPlan, ACommaInANumberShiftsTheValuesUntilTextMeetsANumber) {
    BandPlanTable table;
    const BandPlanReading r =
        ReadBandPlan(PlanFile({"\"160 m\",\"O\",\"\",1,800,2000", "\"160 m\",\"E\",\"CW\",1800,2000"}), table);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(table.records.size(), 1u);  // 1 and 800 made a whole record; "CW" is no number
    EXPECT_EQ(table.records[0].low, 1.0f);
    EXPECT_EQ(table.records[0].high, 800.0f);
}

TEST(ReadBandPlan, TextIsWindows1252AndAGoodReadingClearsAnOverfullTable) {
    BandPlanTable table;
    ReadBandPlan(RepeatedRecords(201), table);
    ASSERT_TRUE(table.overfull);
    // Bytes 93 and 94 (hex) are curly quotes in Windows-1252 but control characters in Latin-1, so
    // this band name tells the two decodings apart.
    const BandPlanReading r = ReadBandPlan(PlanFile({"\"2\xB5m \x93x\x94\",\"O\",\"cw\",1.5,2.25"}), table);
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(table.overfull);
    ASSERT_EQ(table.records.size(), 1u);
    EXPECT_EQ(table.records[0].band, QString::fromUtf8("2µm “x”"));
    // The mode keeps its case, which matters to the chart: there a lower-case "cw" counts as
    // phone.
    EXPECT_EQ(table.records[0].mode, "cw");
    EXPECT_EQ(table.records[0].high, 2.25f);
}

TEST(BandEdgeText, GroupsThousandsWithThreeDecimalsAndNoLeadingZero) {
    EXPECT_EQ(BandEdgeText(1800), "1,800.000");
    // 1.8f is slightly below 1.8, so the text has to be rounded to three decimals; cutting it off
    // would give 1.799.
    EXPECT_EQ(BandEdgeText(1.8f), "1.800");
    EXPECT_EQ(BandEdgeText(0.5f), ".500");
    EXPECT_EQ(BandEdgeText(420000), "420,000.000");
    EXPECT_EQ(BandEdgeText(18068), "18,068.000");
}

TEST(PlanPrivilegeChart, BarsNameBoxesAndSegmentsStandWhereTheyBelong) {
    const BandPlanTable table = Table({
        Rec("160 m", "O", "", 1800, 2000), Rec("160 m", "G", "PH", 1800, 2000), Rec("160 m", "E", "PH", 1800, 2000),
        Rec("80 m", "O", "", 3500, 4000), Rec("80 m", "E", "CW", 3500, 3600), Rec("80 m", "E", "PH", 3600, 4000),
        Rec("30 m", "O", "", 10100, 10150), Rec("30 m", "G", "CW", 10100, 10150),  // no Extra record: no bar
    });
    // Only records of the class asked for become segments, so the General record on 160 m adds
    // none, and 30 m, without an Extra record, gets neither bar nor name box.
    const PrivilegeChart chart = PlanPrivilegeChart(table, u"E", kFrame);

    ASSERT_EQ(chart.bars.size(), 2u);
    ASSERT_EQ(chart.nameBoxes.size(), 2u);
    const char* captions[] = {"160 m", "80 m"};
    const char* tips[] = {"160 m  1,800.000 - 2,000.000", "80 m  3,500.000 - 4,000.000"};
    for (int k = 0; k < 2; ++k) {
        const ChartLabel& bar = chart.bars[k];
        EXPECT_DOUBLE_EQ(bar.left, kBarLeft);
        EXPECT_DOUBLE_EQ(bar.width, kBarWidth);
        EXPECT_DOUBLE_EQ(bar.height, kBarHeight);
        EXPECT_DOUBLE_EQ(bar.top, BarTop(k + 1, 2));
        EXPECT_EQ(bar.caption, captions[k]);
        EXPECT_EQ(bar.toolTip, tips[k]);
        const ChartLabel& box = chart.nameBoxes[k];
        // The box runs from 614.4 to 1382.4 and so ends before the bar begins at 1536.
        EXPECT_DOUBLE_EQ(box.left, 0.04 * kFrame.width);
        EXPECT_DOUBLE_EQ(box.width, 0.05 * kFrame.width);
        EXPECT_DOUBLE_EQ(box.top, bar.top);
        EXPECT_DOUBLE_EQ(box.height, bar.height);
        EXPECT_EQ(box.caption, bar.caption);
        EXPECT_EQ(box.toolTip, bar.toolTip);
    }
    // The last bar sits at Y1 + 0.8 x (H - Y1).
    EXPECT_DOUBLE_EQ(chart.bars[1].top, kFrame.ruleY + 0.8 * (kFrame.height - kFrame.ruleY));

    ASSERT_EQ(chart.segments.size(), 3u);
    const struct {
        double left, width, top;
        const char* caption;
        const char* tip;
        bool cw;
    } expected[] = {
        {kBarLeft, kBarWidth, BarTop(1, 2), "1,800.000 - 2,000.000", "PH  1,800.000 - 2,000.000", false},
        {kBarLeft, kBarWidth * 0.2f, BarTop(2, 2), "3,500.000 - 3,600.000", "CW  3,500.000 - 3,600.000", true},
        {kBarLeft + kBarWidth * 0.2f, kBarWidth * 0.8f, BarTop(2, 2), "3,600.000 - 4,000.000",
         "PH  3,600.000 - 4,000.000", false},
    };
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        const ChartSegment& seg = chart.segments[s];
        // The expected shares are written as floats because the layout's own shares carry 32-bit
        // rounding: 0.2f and 0.2 differ by about 4e-5 over the bar's width, far more than this
        // tolerance. On 80 m the share of the first segment is (3600 - 3500) / (4000 - 3500) =
        // 0.2.
        EXPECT_NEAR(seg.label.left, expected[s].left, 1e-6);
        EXPECT_NEAR(seg.label.width, expected[s].width, 1e-6);
        EXPECT_DOUBLE_EQ(seg.label.top, expected[s].top);
        EXPECT_DOUBLE_EQ(seg.label.height, kBarHeight);
        EXPECT_EQ(seg.label.caption, expected[s].caption);
        EXPECT_EQ(seg.label.toolTip, expected[s].tip);
        EXPECT_EQ(seg.cw, expected[s].cw);
    }
}

TEST(PlanPrivilegeChart, GroupsDecideTheBarsAndBandNamesTheSegments) {
    const BandPlanTable table = Table({
        Rec("A", "O", "", 0, 100), Rec("A", "E", "cw", 0, 10),   // lower-case mode: phone
        Rec("B", "O", "", 0, 100), Rec("B", "G", "CW", 0, 10),   // no Extra record in its group
        Rec("A", "O", "", 0, 200), Rec("A", "E", "CW", 50, 60),  // a second group of the same name
        Rec("C", "O", "", 0, 100), Rec("C", "e", "CW", 0, 10),   // "e" is not the Extra class
        Rec("B", "E", "CW", 20, 30),                              // outside B's group: still on B's bar
    });
    const PrivilegeChart chart = PlanPrivilegeChart(table, u"E", kFrame);
    // An "O" record opens a group. The last record, of band B, stands behind the records of C and
    // brings a bar to neither B nor C.
    ASSERT_EQ(chart.bars.size(), 2u);
    EXPECT_EQ(chart.bars[0].caption, "A");
    EXPECT_EQ(chart.bars[1].caption, "A");
    // Both bars take their edges (0 to 100) from the first record named A.
    EXPECT_EQ(chart.bars[1].toolTip, "A  .000 - 200.000");
    // Segments come record by record, and within a record bar by bar: 0 and 1 are the first Extra
    // record on the two bars, 2 and 3 the second one.
    ASSERT_EQ(chart.segments.size(), 4u);  // each A record on both A bars; B has no bar
    EXPECT_EQ(chart.segments[0].label.toolTip, "PH  .000 - 10.000");
    EXPECT_FALSE(chart.segments[0].cw);
    EXPECT_DOUBLE_EQ(chart.segments[0].label.top, chart.bars[0].top);
    EXPECT_DOUBLE_EQ(chart.segments[1].label.top, chart.bars[1].top);
    EXPECT_TRUE(chart.segments[2].cw);
    // 50 to 60 on the first A's scale of 0 to 100 gives 0.5 and 0.1. The second bar's own 200
    // shows in its tool tip but does not scale its segments; if it did, the shares would be 0.25
    // and 0.05.
    EXPECT_NEAR(chart.segments[3].label.left, kBarLeft + kBarWidth * 0.5f, 1e-6);
    EXPECT_NEAR(chart.segments[3].label.width, kBarWidth * 0.1f, 1e-6);

    EXPECT_TRUE(PlanPrivilegeChart(table, u"N", kFrame).bars.empty());
    // Classes are compared with their case: "e" finds the bar of C, which "E" did not.
    EXPECT_EQ(PlanPrivilegeChart(table, u"e", kFrame).bars.size(), 1u);
}

TEST(PlanPrivilegeChart, ADrawingThatCannotGoOnKeepsWhatWasWorkedOutBefore) {
    // More than 20 bars: all at their first places, nothing else.
    BandPlanTable many;
    // Two records to a band, so 21 bands each earn a bar, one more than the chart can finish.
    for (int i = 0; i < 21; ++i) {
        const QString band = QString::number(i);
        many.records.push_back({band, "O", "", 0, 10});
        many.records.push_back({band, "E", "CW", 0, 5});
    }
    PrivilegeChart chart = PlanPrivilegeChart(many, u"E", kFrame);
    ASSERT_EQ(chart.bars.size(), 21u);
    // First places are steps of 5% of the height, not the pitch below the rule: bar 1 is at 546
    // and bar 21 at 11466, already past the frame's 10920.
    for (int n = 1; n <= 21; ++n) EXPECT_DOUBLE_EQ(chart.bars[n - 1].top, n * 0.05 * kFrame.height);
    EXPECT_TRUE(chart.nameBoxes.empty());
    EXPECT_TRUE(chart.segments.empty());
    many.records.resize(40);  // 20 bars are drawn whole
    chart = PlanPrivilegeChart(many, u"E", kFrame);
    EXPECT_EQ(chart.nameBoxes.size(), 20u);
    EXPECT_EQ(chart.segments.size(), 20u);

    // An overfull table draws nothing.
    many.overfull = true;
    EXPECT_TRUE(PlanPrivilegeChart(many, u"E", kFrame).bars.empty());

    // A result beyond a 32-bit float ends the drawing at that segment.
    const BandPlanTable huge = Table({
        Rec("A", "O", "", 0, 100), Rec("A", "E", "CW", 0, 50),
        Rec("B", "O", "", 0, 1e-30f), Rec("B", "E", "CW", 0, 3e38f),
        Rec("C", "O", "", 0, 100), Rec("C", "E", "CW", 0, 50),
    });
    // On B the share is 3e38 / 1e-30, far beyond the float range. A's segment, worked out earlier,
    // stays; C's is never reached although its numbers are fine. Bars and name boxes are complete
    // by then, so all three remain.
    chart = PlanPrivilegeChart(huge, u"E", kFrame);
    EXPECT_EQ(chart.bars.size(), 3u);
    EXPECT_EQ(chart.nameBoxes.size(), 3u);
    ASSERT_EQ(chart.segments.size(), 1u);
    EXPECT_EQ(chart.segments[0].label.caption, ".000 - 50.000");
}

// Mended: a band whose edges span 0 ended the whole drawing at its first
// segment, and a record with its edges the wrong way round failed it too.
TEST(PlanPrivilegeChart, ABandSpanningZeroAndARecordUpsideDownGetNoSegmentTheRestIsDrawn) {
    const BandPlanTable table = Table({
        Rec("A", "O", "", 100, 100), Rec("A", "E", "CW", 100, 100),
        Rec("B", "O", "", 0, 100), Rec("B", "E", "CW", 60, 40), Rec("B", "E", "PH", 40, 60),
    });
    const PrivilegeChart chart = PlanPrivilegeChart(table, u"E", kFrame);
    // A's edges are both 100, so its span is 0 and no share of it can be computed. The band still
    // has its bar, and the loop moves on to B, where 60 to 40 is passed over and 40 to 60 is
    // drawn.
    EXPECT_EQ(chart.bars.size(), 2u);
    ASSERT_EQ(chart.segments.size(), 1u);
    EXPECT_EQ(chart.segments[0].label.caption, "40.000 - 60.000");
    EXPECT_DOUBLE_EQ(chart.segments[0].label.top, chart.bars[1].top);
}
