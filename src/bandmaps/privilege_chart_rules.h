#pragma once
// The privilege chart's rules: reading "BandPlan.txt" into the band-plan table,
// and working out one licence class's chart from the table: a bar per band the
// class may use, a name box beside each bar and a segment per sub-band.
//
//   const BandPlanReading r = ReadBandPlan(bytes, State().BandPlan);
//   const PrivilegeChart chart = PlanPrivilegeChart(State().BandPlan, u"E", {W, H, Line1.Y1});
//   // then labels "blbl"n for chart.bars, "bnlb"k for chart.nameBoxes,
//   // "priv"s for chart.segments, each numbered from 1
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

#include "model/state.h"

inline constexpr char kBandPlanFileName[] = "BandPlan.txt";
inline constexpr int kBandPlanCapacity = 200;  // records of BandPlanTable
inline constexpr int kMaxChartBars = 20;

struct BandPlanReading {
    bool ok = false;                   // false: the "Band data not available." box
    std::optional<QString> effective;  // the file's first value, once it was read
};

// Reads the file's bytes in the shared record form: the effective text, then
// records of band, class, mode, low and high until only blank lines remain.
// Nothing read (no first value): the table is left as it was. Otherwise the
// table is refilled; a record cut short or holding text for a number ends
// the reading, failed, keeping the whole records before it; a record past
// the capacity ends it too, failed, with the table marked overfull.
BandPlanReading ReadBandPlan(const QByteArray& bytes, BandPlanTable& table);

// "BandPlan.txt" in the start folder, else in the installed data folder;
// empty when neither holds one.
QString BandPlanPath(const QString& startDir);

// The six class buttons, left to right.
struct LicenceClass {
    const char* button;   // the button's name
    const char* caption;  // its caption
    const char* title;    // the chart title it sets
    const char* code;     // the class code it draws
};
inline constexpr std::array<LicenceClass, 6> kLicenceClasses = {{
    {"Command1", "Novice", "Novice Frequency Privileges", "N"},
    {"Command2", "Technician", "Technician Frequency Privileges", "T"},
    {"Command3", "Tech +", "Technician Plus Frequency Privileges", "P"},
    {"Command4", "General", "General Frequency Privileges", "G"},
    {"Command5", "Advanced", "Advanced Frequency Privileges", "A"},
    {"Command6", "Extra", "Extra Frequency Privileges", "E"},
}};
inline constexpr char kExtraCode[] = "E";
inline constexpr char kExtraTitle[] = "Extra Frequency Privileges";

// A band edge as captions and tool tips show it: "#,###.##0" in the C locale
// (1800 as "1,800.000", 1.8 as "1.800", 0.5 as ".500").
QString BandEdgeText(float edge);

// The window the chart is drawn in, in twips: its outer width W and height H
// after the fit, and the height Y1 of the rule under the header.
struct ChartFrame {
    double width = 0, height = 0, ruleY = 0;
};

struct ChartLabel {
    double left = 0, top = 0, width = 0, height = 0;
    QString caption;
    QString toolTip;
};

struct ChartSegment {
    ChartLabel label;
    bool cw = false;  // a Morse sub-band (blue); else phone (green)
};

// One class's chart, in the order its labels are made; numbering starts at 1.
struct PrivilegeChart {
    std::vector<ChartLabel> bars;         // "blbl"n, where they end up
    std::vector<ChartLabel> nameBoxes;    // "bnlb"k, one per bar
    std::vector<ChartSegment> segments;   // "priv"s
};

// The chart of a class code, compared exactly. A band gets a bar when a
// record of the class follows its "O" record within the band's group; the
// bars stand one pitch apart below the rule, 0.8 x (H - Y1) / bars, and the
// bar edges are those of the band's first record. Every record of the class
// gets a segment on each bar of its band name. The drawing ends where the
// window's own would fail, keeping what was worked out before: an overfull
// table or no bar gives nothing; more than 20 bars leave them all at their
// first places (n x 0.05 x H from the top) and nothing more; a result that is
// not finite ends it at that segment. A bar whose edges span 0 gets no
// segments, and a record whose low edge is above its high edge none; the
// others are still drawn.
PrivilegeChart PlanPrivilegeChart(const BandPlanTable& table, QStringView classCode,
                                  ChartFrame frame);
