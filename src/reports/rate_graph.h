#pragma once
// The contact-rate graph as data: rate per time column (contacts in the last ten
// minutes x 6), gap filling, moving average, the axis labels, the strip colours
// and the plotted lines, for the graph window to draw. Every division and column
// index is checked; where the arithmetic cannot go on, the computation stops and
// says where, keeping what it had worked out up to then.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "model/state.h"

inline constexpr int kRateColumns = 1500;       // columns of the time axis
inline constexpr int kRateArraySize = 1601;     // columns 0..1600
inline constexpr int kRateMinContacts = 7;
inline constexpr int kRateTicks = 15;           // time and date labels 0..14
inline constexpr int kRateLabels = 17;          // rate labels 0..16

inline const QString kRateGraphCaption =
    QStringLiteral(" Activity Graph - QSOs per Hour Rate   (# QSOs over 10 minutes X 6)");
inline const QString kNotEnoughContactsTitle = QStringLiteral("Not Enough Contacts to Graph.");
inline const QString kNotEnoughContactsText = QStringLiteral(
    "The graph will not display with less than 7 contacts.  The graph becomes more meaningful as "
    "several hours of contest logging are accumulated.");

// A colour scheme; the button's caption names the scheme on show.
struct RateColourScheme {
    QString caption;
    int32_t background = 0;
    int32_t text = 0;   // every time, date and rate label
    int32_t lines = 0;  // every line of the window, the grid included
};
RateColourScheme BlackRateScheme();  // the scheme at load
RateColourScheme WhiteRateScheme();
// The button: from the scheme whose caption is shown to the other one.
RateColourScheme SwitchRateScheme(const QString& shownCaption);

enum class RateGraphStop {
    Complete,
    TooFewContacts,    // 6 contacts or fewer: show the "Not Enough Contacts" box
    UnreadableTime,    // a record's date and time are not a date-time
    ZeroSpan,          // first and last record at the same second
    ColumnOutOfRange,  // the log is not in time order
    FlatRates,         // every smoothed rate equal: no vertical scale
};

struct RateGraph {
    RateGraphStop stop = RateGraphStop::TooFewContacts;
    bool timeLabelsSet = false;  // lblTime / lblDate hold their texts
    std::array<QString, kRateTicks> timeLabels{};  // "hh:mm"
    std::array<QString, kRateTicks> dateLabels{};  // "MM/DD"
    bool rateLabelsSet = false;  // lblY holds its texts
    std::array<QString, kRateLabels> rateLabels{};  // "###0.0", 0 = minimum, 16 = maximum
    std::vector<float> columnRate = std::vector<float>(kRateArraySize, 0.0f);
    std::vector<float> smoothedRate = std::vector<float>(kRateArraySize, 0.0f);
    std::vector<int32_t> stripColour = std::vector<int32_t>(kRateArraySize, 0);
    double minimum = 100000;
    double maximum = -1;
};

// Works the graph out from records 1..ContactCount; background is the window's
// current background colour (the strip's colour where it ends).
RateGraph ComputeRateGraph(const ContactLog& log, int32_t background);

// "###0.0": at least one digit before the point, one after, halves away from zero.
QString RateLabelText(double value);

// The plot frame from the fitted lines of the window, in the window's units.
struct RatePlotFrame {
    double left = 0;         // Line4.X1
    double right = 0;        // Line3.X1
    double top = 0;          // Line1.Y1
    double bottom = 0;       // Line2.Y1
    double stripTop = 0;     // Line8.Y1
    double stripBottom = 0;  // Line9.Y1
};
struct RateSegment {
    double x1, y1, x2, y2;  // drawn in blue (kBlue) in every scheme
};
struct RateStripBox {
    double x1, y1, x2, y2;  // filled
    int32_t colour;
};
struct RatePlot {
    std::vector<RateSegment> segments;
    std::vector<RateStripBox> boxes;
};
// The curve and the strip under it; nothing unless the graph is Complete.
RatePlot PlotRateGraph(const RateGraph& graph, const RatePlotFrame& frame);
