// The shipped band plan: remade byte for byte by its script, read whole by the
// chart, and every class drawn within the chart's limits.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "bandmaps/privilege_chart_rules.h"
#include "support/qt_printers.h"

// The script's exit code under --check is the verdict, and its error output becomes the failure
// message. Without python3 on the path the test skips instead of failing.
TEST(BandPlanData, ShippedFileIsWhatTheScriptMakes) {
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) GTEST_SKIP() << "python3 not available";
    QProcess p;
    p.start(python, {QStringLiteral(KELVRA_DATA_DIR "/../tools/make_band_plan.py"), QStringLiteral("--check")});
    // Also false when the process could not start or is still running after 60 seconds, so the
    // exit values below are read only from a run that ended.
    ASSERT_TRUE(p.waitForFinished(60000));
    // Checked beside the exit code because Qt's exit code means nothing after a crash.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
}

TEST(BandPlanData, EveryClassHasItsBandsFrom160MetresTo70Centimetres) {
    QFile f(QStringLiteral(KELVRA_DATA_DIR "/BandPlan.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "data/BandPlan.txt missing";
    BandPlanTable table;
    const BandPlanReading r = ReadBandPlan(f.readAll(), table);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.effective->startsWith("47 CFR 97.301 and 97.305")) << r.effective->toStdString();
    EXPECT_EQ(table.records.size(), 107u);

    const struct {
        const char* code;
        size_t bars;
        const char* first;
        const char* last;
    } classes[] = {
        {"N", 5, "80 m", "1.25 m"},  {"T", 8, "80 m", "70 cm"},  {"P", 8, "80 m", "70 cm"},
        {"G", 13, "160 m", "70 cm"}, {"A", 13, "160 m", "70 cm"}, {"E", 13, "160 m", "70 cm"},
    };
    for (const auto& c : classes) {
        SCOPED_TRACE(c.code);
        const PrivilegeChart chart = PlanPrivilegeChart(table, QString::fromLatin1(c.code), {15360, 10920, 1200});
        // Stops the test on a wrong count, since front() and back() below need at least one bar.
        ASSERT_EQ(chart.bars.size(), c.bars);
        EXPECT_EQ(chart.nameBoxes.size(), c.bars);
        EXPECT_EQ(chart.bars.front().caption, c.first);
        EXPECT_EQ(chart.bars.back().caption, c.last);
        // Every segment lies on its bar.
        for (const ChartSegment& s : chart.segments) {
            // Tops are compared exactly, while the left and right edges get a small allowance for
            // floating-point sums; the right one is looser, 1e-3 against 1e-6. One matching bar is
            // enough.
            bool onABar = false;
            for (const ChartLabel& bar : chart.bars)
                onABar = onABar || (s.label.top == bar.top && s.label.left >= bar.left - 1e-6 &&
                                    s.label.left + s.label.width <= bar.left + bar.width + 1e-3);
            EXPECT_TRUE(onABar) << s.label.toolTip.toStdString();
        }
    }
}
