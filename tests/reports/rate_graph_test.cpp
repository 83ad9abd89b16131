#include "reports/rate_graph.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include "reports/report_test_log.h"

namespace {

const QDateTime kStart(QDate(2005, 12, 3), QTime(0, 0), Qt::UTC);

void AddAt(ContactLog& log, const QDateTime& t) {
    const QByteArray date = t.toString("yyyy/MM/dd").toLatin1();
    const QByteArray time = t.toString("HH:mm:ss").toLatin1();
    AddContact(log, {"W1AW", "599", "CT", "599", "USA", date.constData(), time.constData(), 2});
}

ContactLog Spaced(int count, int secondsApart, const QDateTime& start = kStart) {
    ContactLog log;
    for (int i = 0; i < count; ++i) AddAt(log, start.addSecs(qint64(i) * secondsApart));
    return log;
}

const RatePlotFrame kFrame{480, 9240, 120, 5880, 5900, 6000};

}  // namespace

TEST(RateGraph, SixContactsAreRefusedSevenAreDrawn) {
    const RateGraph six = ComputeRateGraph(Spaced(6, 120), 0);
    EXPECT_EQ(six.stop, RateGraphStop::TooFewContacts);
    EXPECT_FALSE(six.timeLabelsSet);
    EXPECT_FALSE(six.rateLabelsSet);
    EXPECT_TRUE(PlotRateGraph(six, kFrame).segments.empty());
    EXPECT_EQ(kNotEnoughContactsTitle, QStringLiteral("Not Enough Contacts to Graph."));

    // Seven contacts two minutes apart: span 720 s, column width 0.48 s.
    const RateGraph seven = ComputeRateGraph(Spaced(7, 120), 0);
    ASSERT_EQ(seven.stop, RateGraphStop::Complete);
    const std::pair<int, float> columns[] = {{1, 6}, {250, 12}, {500, 18}, {750, 24},
                                             {1000, 30}, {1250, 30}, {1500, 30}};
    for (const auto& [column, rate] : columns) EXPECT_EQ(seven.columnRate[column], rate) << column;
    EXPECT_EQ(seven.smoothedRate[125], 0.0f);  // far from any contact
    EXPECT_EQ(seven.minimum, 0.0);
    EXPECT_EQ(seven.maximum, 30.0);
    const char* labels[] = {"0.0", "1.9", "3.8", "5.6", "7.5", "9.4", "11.3", "13.1", "15.0",
                            "16.9", "18.8", "20.6", "22.5", "24.4", "26.3", "28.1", "30.0"};
    for (int i = 0; i < kRateLabels; ++i) EXPECT_EQ(seven.rateLabels[i].toStdString(), labels[i]) << i;
    EXPECT_EQ(seven.timeLabels[0], "00:00");
    EXPECT_EQ(seven.timeLabels[14], "00:12");
    EXPECT_EQ(seven.dateLabels[14], "12/03");
    EXPECT_EQ(PlotRateGraph(seven, kFrame).segments.size(), size_t(kRateColumns));
}

TEST(RateGraph, WhereTheArithmeticFailsItStopsQuietly) {
    // First and last contact at the same second: labels all show that moment.
    const RateGraph same = ComputeRateGraph(Spaced(7, 0), 0);
    EXPECT_EQ(same.stop, RateGraphStop::ZeroSpan);
    ASSERT_TRUE(same.timeLabelsSet);
    for (int i = 0; i < kRateTicks; ++i) {
        EXPECT_EQ(same.timeLabels[i], "00:00");
        EXPECT_EQ(same.dateLabels[i], "12/03");
    }
    EXPECT_FALSE(same.rateLabelsSet);
    EXPECT_TRUE(PlotRateGraph(same, kFrame).segments.empty());

    // Contacts 11 minutes apart: every gap filled with 6, maximum = minimum.
    const RateGraph flat = ComputeRateGraph(Spaced(101, 660), 0);
    EXPECT_EQ(flat.stop, RateGraphStop::FlatRates);
    ASSERT_TRUE(flat.rateLabelsSet);
    for (const QString& label : flat.rateLabels) EXPECT_EQ(label, "6.0");
    EXPECT_TRUE(PlotRateGraph(flat, kFrame).segments.empty());

    // A contact entered after the contest, last, with a time before the first.
    ContactLog unordered = Spaced(6, 120, kStart.addSecs(600));
    AddContact(unordered, {"K9XX", "599", "IL", "599", "USA", "2005/12/03", "00:05", 2});
    const RateGraph late = ComputeRateGraph(unordered, 0);
    EXPECT_EQ(late.stop, RateGraphStop::ColumnOutOfRange);
    EXPECT_FALSE(late.rateLabelsSet);
    EXPECT_TRUE(PlotRateGraph(late, kFrame).segments.empty());

    // An unreadable date in the middle stops after the time labels; at the first record, before them.
    ContactLog broken = Spaced(8, 120);
    broken.LogDate[4] = "2005/02/30";
    const RateGraph middle = ComputeRateGraph(broken, 0);
    EXPECT_EQ(middle.stop, RateGraphStop::UnreadableTime);
    EXPECT_TRUE(middle.timeLabelsSet);
    EXPECT_FALSE(middle.rateLabelsSet);
    broken.LogDate[1] = "";
    const RateGraph first = ComputeRateGraph(broken, 0);
    EXPECT_EQ(first.stop, RateGraphStop::UnreadableTime);
    EXPECT_FALSE(first.timeLabelsSet);
}

// 48 hours at one contact every 45 seconds with a four-hour pause from 20:00
// to 24:00 on the first day: 3521 contacts, column width 115.2 s.
TEST(RateGraph, FortyEightHourLog) {
    ContactLog log;
    for (qint64 s = 0; s <= 48 * 3600; s += 45)  // the last one at 48:00:00
        if (s < 20 * 3600 || s >= 24 * 3600) AddAt(log, kStart.addSecs(s));
    const int32_t white = WhiteRateScheme().background;
    const RateGraph g = ComputeRateGraph(log, white);
    ASSERT_EQ(g.stop, RateGraphStop::Complete);

    // Ticks every 48/14 hours, rounded to the second; the dates change at midnight.
    EXPECT_EQ(g.timeLabels[0], "00:00");
    EXPECT_EQ(g.dateLabels[0], "12/03");
    EXPECT_EQ(g.timeLabels[1], "03:25");  // 12342.857 s
    EXPECT_EQ(g.timeLabels[6], "20:34");
    EXPECT_EQ(g.timeLabels[7], "00:00");
    EXPECT_EQ(g.dateLabels[7], "12/04");
    EXPECT_EQ(g.timeLabels[14], "00:00");
    EXPECT_EQ(g.dateLabels[14], "12/05");

    // 14 contacts in each ten minutes: 84 per hour; the pause drops to 0.
    EXPECT_EQ(g.smoothedRate[500], 84.0f);
    EXPECT_EQ(g.smoothedRate[700], 0.0f);  // 22:24, in the pause
    EXPECT_EQ(g.rateLabels[0], "0.0");
    EXPECT_EQ(g.rateLabels[8], "42.0");
    EXPECT_EQ(g.rateLabels[16], "84.0");

    // The strip is black up to the pause and in the background colour from there on.
    EXPECT_EQ(g.stripColour[1], 0);
    EXPECT_EQ(g.stripColour[600], 0);
    EXPECT_EQ(g.stripColour[1400], white);

    const RatePlot plot = PlotRateGraph(g, kFrame);
    ASSERT_EQ(plot.segments.size(), size_t(kRateColumns));
    EXPECT_NEAR(plot.segments[0].x1, 484.16, 1e-9);
    EXPECT_NEAR(plot.segments[0].x2, 478.32, 1e-9);
    EXPECT_NEAR(plot.segments[0].y2, 5865.6, 1e-9);  // rate 0, the minimum
    EXPECT_NEAR(plot.segments[499].y1, 134.4, 1e-6);  // rate 84, the maximum
    EXPECT_LT(plot.boxes.size(), size_t(kRateColumns));  // none under the pause
    EXPECT_EQ(plot.boxes.front().colour, 0);
    EXPECT_EQ(plot.boxes.front().y1, 5900);
    EXPECT_EQ(plot.boxes.back().colour, white);
}

TEST(RateGraph, ColourSchemes) {
    const RateColourScheme black = BlackRateScheme();
    EXPECT_EQ(black.caption, "Black Background");
    EXPECT_EQ(black.background, 0);
    EXPECT_EQ(black.text, 0xFFFFFF);
    EXPECT_EQ(black.lines, 0xFFFFFF);
    const RateColourScheme white = SwitchRateScheme(black.caption);
    EXPECT_EQ(white.caption, "White Background");
    EXPECT_EQ(white.background, 0xFFFFFF);
    EXPECT_EQ(white.text, 0);
    EXPECT_EQ(white.lines, 0);
    EXPECT_EQ(SwitchRateScheme(white.caption).caption, "Black Background");
    EXPECT_EQ(RateLabelText(1.875), "1.9");
    EXPECT_EQ(RateLabelText(11.25), "11.3");
    EXPECT_EQ(RateLabelText(0.04), "0.0");
    EXPECT_EQ(RateLabelText(1234.5), "1234.5");
}
