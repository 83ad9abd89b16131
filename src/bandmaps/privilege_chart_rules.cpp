/*
 * Turns the band-plan file into a table, and the table into label geometry for one licence class;
 * nothing is drawn here. Reading refills the caller's table and reports how far it got. Planning
 * first chooses and places the bars, then lays segments on them, and it relies on the overfull
 * mark that reading leaves in the table.
 */
#include "bandmaps/privilege_chart_rules.h"

#include <cmath>

#include "platform/data_files.h"
#include "platform/record.h"
#include "platform/vbnum.h"

namespace {

bool ReadRecord(RecordReader& reader, BandPlanRecord* r) {
    return reader.ReadText(&r->band) && reader.ReadText(&r->klass) && reader.ReadText(&r->mode) &&
           reader.ReadFloat(&r->low) && reader.ReadFloat(&r->high);
}

// Whether the band whose "O" record stands at index o has a record of the
// class within its group (the records after it with the same band name).
bool GroupHasClass(const std::vector<BandPlanRecord>& records, size_t o, QStringView code) {
    // Records of one band must stand together: the first other band name ends the group, so a
    // class record before the "O" record or beyond another band does not count.
    for (size_t j = o + 1; j < records.size() && records[j].band == records[o].band; ++j)
        if (records[j].klass == code) return true;
    return false;
}

const BandPlanRecord* FirstOfBand(const std::vector<BandPlanRecord>& records, const QString& band) {
    for (const BandPlanRecord& r : records)
        if (r.band == band) return &r;
    return nullptr;
}

QString EdgesText(float low, float high) { return BandEdgeText(low) + QStringLiteral(" - ") + BandEdgeText(high); }

struct Bar {
    ChartLabel label;
    float low = 0, high = 0;  // the edges its segments are placed against
};

}  // namespace

BandPlanReading ReadBandPlan(const QByteArray& bytes, BandPlanTable& table) {
    RecordReader reader(bytes);
    BandPlanReading result;
    QString effective;
    if (!reader.ReadText(&effective)) return result;
    result.effective = effective;
    table.records.clear();
    table.overfull = false;
    while (!reader.AtEnd()) {
        // Tested before a record is read, so a file of exactly 200 records still succeeds; only a
        // 201st marks the table.
        if (static_cast<int>(table.records.size()) == kBandPlanCapacity) {
            table.overfull = true;
            return result;
        }
        BandPlanRecord r;
        if (!ReadRecord(reader, &r)) return result;
        table.records.push_back(std::move(r));
    }
    result.ok = true;
    return result;
}

QString BandPlanPath(const QString& startDir) {
    return FindDataFile({startDir}, QLatin1String(kBandPlanFileName));
}

QString BandEdgeText(float edge) { return PatternText(edge, 3, true); }

PrivilegeChart PlanPrivilegeChart(const BandPlanTable& table, QStringView classCode,
                                  ChartFrame frame) {
    PrivilegeChart chart;
    if (table.overfull) return chart;
    const std::vector<BandPlanRecord>& records = table.records;
    const double w = frame.width, h = frame.height;

    std::vector<Bar> bars;
    for (size_t i = 0; i < records.size(); ++i) {
        const BandPlanRecord& o = records[i];
        if (o.klass != u"O" || !GroupHasClass(records, i, classCode)) continue;
        const double n = static_cast<double>(bars.size() + 1);
        Bar bar;
        bar.label = {0.1 * w, n * 0.05 * h, 0.85 * w, 0.04 * h, o.band,
                     o.band + QStringLiteral("  ") + EdgesText(o.low, o.high)};
        // The tool tip shows the "O" record's edges, but segments are scaled to the band's first
        // record, which may be another one. It is never null, as o itself matches.
        const BandPlanRecord* first = FirstOfBand(records, o.band);
        bar.low = first->low;
        bar.high = first->high;
        bars.push_back(bar);
    }
    for (const Bar& bar : bars) chart.bars.push_back(bar.label);
    if (bars.empty() || bars.size() > static_cast<size_t>(kMaxChartBars)) return chart;

    // With h = 7000, ruleY = 1000 and 4 bars the pitch is 0.8 x 6000 / 4 = 1200, giving tops of
    // 2200, 3400, 4600 and 5800. The check above rules out a division by zero.
    const double pitch = 0.8 * (h - frame.ruleY) / static_cast<double>(bars.size());
    for (size_t k = 0; k < bars.size(); ++k) {
        // A reference, so the segments below see the new top too; chart.bars holds separate copies
        // and must be written as well.
        ChartLabel& bar = bars[k].label;
        bar.top = frame.ruleY + static_cast<double>(k + 1) * pitch;
        chart.bars[k] = bar;
        chart.nameBoxes.push_back({0.04 * w, bar.top, 0.05 * w, bar.height, bar.caption, bar.toolTip});
    }

    for (const BandPlanRecord& r : records) {
        if (r.klass != classCode) continue;
        // The caption doubles as the band key. The search goes on after a match, because a band
        // with two "O" records can have two bars.
        for (const Bar& bar : bars) {
            if (bar.label.caption != r.band) continue;
            const float span = bar.high - bar.low;
            if (span == 0) continue;  // no scale to place a segment on
            // Both are fractions of the bar: from 7.0 to 7.3, a record of 7.15 to 7.3 starts at
            // about 0.5 and is about 0.5 wide. Nothing is clipped to the bar.
            const float start = (r.low - bar.low) / span;
            const float size = (r.high - r.low) / span;
            const double left = bar.label.left + bar.label.width * start;
            const double width = bar.label.width * size;
            if (!std::isfinite(left) || !std::isfinite(width)) return chart;
            if (width < 0) continue;  // low above high: nothing to draw
            const QString caption = EdgesText(r.low, r.high);
            const bool cw = r.mode == u"CW";
            chart.segments.push_back(
                {{left, bar.label.top, width, bar.label.height, caption,
                  (cw ? QStringLiteral("CW  ") : QStringLiteral("PH  ")) + caption},
                 cw});
        }
    }
    return chart;
}
