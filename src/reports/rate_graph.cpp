/*
 * Computes the contact-rate curve from the log and converts it into lines and boxes for a window
 * to draw. ComputeRateGraph spreads the records over the time columns, then FillGaps bridges empty
 * columns and MovingAverage smooths the result; that order matters, since the average reads the
 * bridged rates. Extremes, strip colours and labels come from the smoothed values. Each early
 * return leaves its reason in stop, and PlotRateGraph draws only a complete graph.
 */
#include "reports/rate_graph.h"

#include <QDateTime>
#include <cmath>
#include <optional>

#include "log/log_datetime.h"
#include "platform/colours.h"
#include "platform/vbnum.h"

namespace {

constexpr qint64 kWindowSeconds = 600;  // the rate counts the last ten minutes
constexpr int kGapColumns = 15;         // a gap up to this many columns is bridged
constexpr int kAverageColumns = 7;
constexpr int kResetColumns = 1510;

std::optional<qint64> RecordSeconds(const ContactLog& log, int n) {
    const auto moment = ParseLogDateTime(log.LogDate[n], log.LogTime[n]);
    if (!moment) return std::nullopt;
    return moment->toSecsSinceEpoch();
}

void SetTimeLabels(RateGraph* g, qint64 first, qint64 span) {
    for (int i = 0; i < kRateTicks; ++i) {
        // Dividing by 14 puts label 0 on the first record and label 14 on the last. With a span of
        // 3600 seconds, label 1 is 257 seconds in.
        const qint64 offset = static_cast<qint64>(RoundHalfEven(double(i) * double(span) / 14.0));
        const QDateTime t = QDateTime::fromSecsSinceEpoch(first + offset, Qt::UTC);
        g->timeLabels[i] = t.toString(QStringLiteral("HH:mm"));
        g->dateLabels[i] = t.toString(QStringLiteral("MM/dd"));
    }
    g->timeLabelsSet = true;
}

void FillGaps(RateGraph* g) {
    auto& rate = g->columnRate;
    // Starts at 2 because bridging reads the column to the left; ComputeRateGraph presets column
    // 1. The search to the right reaches column 1515 at most, inside the array.
    for (int i = 2; i <= kRateColumns; ++i) {
        // A contact counts itself, so a column with a contact holds at least 6 and 0 means an
        // empty one.
        if (rate[i] != 0) {
            g->smoothedRate[i] = rate[i];
            continue;
        }
        int k = 0;
        for (int c = i + 1; c <= i + kGapColumns; ++c) {
            if (rate[c] > 0) {
                k = c;
                break;
            }
        }
        if (k == 0) continue;
        const double from = rate[i - 1];
        const double to = rate[k];
        for (int m = i; m < k; ++m) {
            // With 12 in column 9, 24 in column 13 and nothing between, columns 10 to 12 become
            // 12, 16 and 20. In a longer gap the search first succeeds 15 columns before the next
            // rate, where from is 0: a rate of 30 in column 100 makes columns 85 to 99 climb 0, 2,
            // 4 up to 28.
            const auto value = static_cast<float>(from + (m - i) * (to - from) / (k - i));
            g->smoothedRate[m] = value;
            // Written back so that the next columns count as filled and MovingAverage sees them.
            rate[m] = value;
        }
    }
}

void MovingAverage(RateGraph* g) {
    // The first full window ends at column 7; columns 1 to 6 keep their unaveraged values.
    for (int i = kAverageColumns; i <= kRateColumns; ++i) {
        double sum = 0;
        int count = 0;
        for (int c = i; c > i - kAverageColumns; --c) {
            // Empty columns are left out of the divisor too: 12 and 24 among five empty ones
            // average 18.
            if (g->columnRate[c] > 0) {
                sum += g->columnRate[c];
                ++count;
            }
        }
        if (count > 0) g->smoothedRate[i] = static_cast<float>(sum / count);
    }
}

}  // namespace

RateColourScheme BlackRateScheme() {
    return {QStringLiteral("Black Background"), kBlack, kWhite, kWhite};
}

RateColourScheme WhiteRateScheme() {
    return {QStringLiteral("White Background"), kWhite, kBlack, kBlack};
}

RateColourScheme SwitchRateScheme(const QString& shownCaption) {
    // Any caption other than the black scheme's leads to black.
    return shownCaption != u"Black Background" ? BlackRateScheme() : WhiteRateScheme();
}

QString RateLabelText(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0.0");
    // Rounds in whole tenths: 7.25 gives 73, hence "7.3". A value of -0.04 gives 0 tenths and
    // loses its minus sign below.
    const double tenths = std::round(std::fabs(value) * 10.0);
    const auto whole = static_cast<long long>(tenths / 10.0);
    const auto digit = static_cast<int>(tenths - double(whole) * 10.0);
    QString text = QString::number(whole) + u'.' + QString::number(digit);
    if (value < 0 && tenths != 0) text.prepend(u'-');
    return text;
}

RateGraph ComputeRateGraph(const ContactLog& log, int32_t background) {
    RateGraph g;
    const int n = ReportRecordCount(log);
    if (n < kRateMinContacts) return g;

    for (int c = 1; c <= kResetColumns; ++c) g.stripColour[c] = background;
    // Set ahead for the early return below; the final stop value replaces it.
    g.stop = RateGraphStop::UnreadableTime;
    std::vector<qint64> seconds(n + 1, 0);
    const auto first = RecordSeconds(log, 1);
    const auto last = RecordSeconds(log, n);
    if (!first || !last) return g;
    seconds[1] = *first;
    seconds[n] = *last;
    const qint64 span = *last - *first;
    // Done before the loop, so the time labels survive a later stop.
    SetTimeLabels(&g, *first, span);

    const double columnWidth = double(span) / kRateColumns;
    g.columnRate[1] = 6;
    g.smoothedRate[1] = 6;
    for (int i = 1; i <= n; ++i) {
        const auto t = RecordSeconds(log, i);
        if (!t) {
            g.stop = RateGraphStop::UnreadableTime;
            return g;
        }
        seconds[i] = *t;
        int count = 0;
        for (int j = i; j >= 1; --j) {
            // Relies on time order to stop at the first record that is too old. For contacts at 0,
            // 300 and 600 seconds, the third counts itself and the second, as exactly 600 is
            // outside, giving a rate of 12.
            if (seconds[i] - seconds[j] >= kWindowSeconds) break;
            ++count;
        }
        int column = 1;
        if (i > 1) {
            if (columnWidth == 0) {
                g.stop = RateGraphStop::ZeroSpan;
                return g;
            }
            // A span of 3000 seconds makes columns 2 seconds wide; a record 5 seconds in lands at
            // 2.5, rounded to column 2.
            const double place = RoundHalfEven(double(seconds[i] - *first) / columnWidth);
            // Tested before the cast to int, and phrased so that NaN fails as well.
            if (!(place >= 0 && place < kRateArraySize)) {
                g.stop = RateGraphStop::ColumnOutOfRange;
                return g;
            }
            column = static_cast<int>(place);
        }
        // Assigned, not added: the last record to fall in a column decides its rate.
        g.columnRate[column] = static_cast<float>(6 * count);
    }

    FillGaps(&g);
    MovingAverage(&g);

    for (int c = 1; c <= kRateColumns; ++c) {
        g.minimum = std::min<double>(g.minimum, g.smoothedRate[c]);
        g.maximum = std::max<double>(g.maximum, g.smoothedRate[c]);
    }
    // The strip has colour 0 up to the first column without a rate; from there on current stays at
    // background.
    int32_t current = 0;
    for (int c = 1; c <= kRateColumns; ++c) {
        if (g.smoothedRate[c] > 0)
            g.stripColour[c] = current;
        else
            current = background;
    }
    g.rateLabels[0] = RateLabelText(g.minimum);
    g.rateLabels[16] = RateLabelText(g.maximum);
    for (int i = 1; i <= 15; ++i)
        g.rateLabels[i] = RateLabelText(g.minimum + i * (g.maximum - g.minimum) / 16);
    g.rateLabelsSet = true;

    g.stop = g.maximum == g.minimum ? RateGraphStop::FlatRates : RateGraphStop::Complete;
    return g;
}

RatePlot PlotRateGraph(const RateGraph& g, const RatePlotFrame& f) {
    RatePlot plot;
    const double range = g.maximum - g.minimum;
    if (g.stop != RateGraphStop::Complete || !(range > 0)) return plot;
    const double step = (f.right - f.left) / kRateColumns;
    const double height = f.bottom - f.top;
    const double scale = height / range * 0.995;
    // Column 2 sits 10 units right of the frame's left edge, and column 1 one step before it.
    const auto x = [&](int c) { return f.left + 10 + (c - 2) * step; };
    // Larger rates go up, towards smaller y. With a height of 1000, the minimum lies 2.5 above the
    // bottom and the maximum 997.5, leaving equal margins.
    const auto y = [&](double v) { return f.bottom - (v - g.minimum) * scale - 0.0025 * height; };
    plot.segments.reserve(kRateColumns);
    for (int i = 1; i <= kRateColumns; ++i) {
        // Each segment runs back to the previous column, so the first one reads index 0.
        plot.segments.push_back({x(i), y(g.smoothedRate[i]), x(i - 1), y(g.smoothedRate[i - 1])});
        if (g.smoothedRate[i] > 0 || g.smoothedRate[i - 1] > 0)
            plot.boxes.push_back({x(i), f.stripTop, x(i - 1), f.stripBottom, g.stripColour[i]});
    }
    return plot;
}
