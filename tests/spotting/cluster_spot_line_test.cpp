/*
 * Checks how one cluster line is cut into frequency, call and record, and two helpers beside it:
 * the test for a leading DX and the cleaning of control characters. The cut goes by fixed columns,
 * not by words, so a line that ends before a column gives an empty field.
 */
#include "spotting/cluster_spot_line.h"

#include <gtest/gtest.h>

#include "spotting/spot_lines.h"
#include "support/qt_printers.h"

namespace {

TEST(ClusterSpotLine, CutsFrequencyCallAndRecordByColumn) {
    const QString line = SpotLine("1825.0", "W1AW", "CQ 160");
    const ClusterSpotLine spot = ClusterSpotLine::Cut(line);
    EXPECT_EQ(spot.frequency, "1825.0");
    EXPECT_EQ(spot.call, "W1AW");
    // The record leaves out the first three characters, DX and a blank, and keeps the line end.
    EXPECT_EQ(spot.record, line.mid(3));
    // Only blanks are trimmed from the record: its line end stays.
    EXPECT_EQ(ClusterSpotLine::Cut(u"DX   de X  \r\n  ").record, "de X  \r\n");
}

TEST(ClusterSpotLine, ShortLinesAndLineEndsInsideColumns) {
    struct Case {
        const char* line;
        const char* frequency;
        const char* call;
    };
    const Case cases[] = {
        {"DX", "", ""},
        {"DX de K1XX:", "", ""},
        {"DX de K1XX:     1825", "1825", ""},  // 20 characters: no call column
        {"DX de K1XX:     1825\r\n", "1825", ""},
        {"DX de K1XX:       1825.0  W1\r\nAB", "1825.0", "W1"},
        {"DX de K1XX:    \r\n1825.0   W1AW", "", "W1AW"},  // the line end cuts column 16-24 at its start
        {"DX de K1XX:      1825.0\t  W1AW\t", "1825.0\t", "W1AW\t"},  // tabs are no blanks
    };
    for (const Case& c : cases) {
        // A line end inside a column cuts it short: W1, CR LF, AB gives W1. Trimming takes blanks
        // only, so a tab stays in the field.
        const ClusterSpotLine spot = ClusterSpotLine::Cut(QString::fromLatin1(c.line));
        EXPECT_EQ(spot.frequency, c.frequency) << c.line;
        EXPECT_EQ(spot.call, c.call) << c.line;
    }
}

TEST(ClusterSpotLine, DxInAnyCaseAtTheStartOnly) {
    EXPECT_TRUE(StartsWithDX(u"DX de"));
    EXPECT_TRUE(StartsWithDX(u"dx de"));
    EXPECT_TRUE(StartsWithDX(u"dX"));
    EXPECT_FALSE(StartsWithDX(u" DX de"));
    EXPECT_FALSE(StartsWithDX(u"D"));
    EXPECT_FALSE(StartsWithDX(u""));
}

TEST(ClusterSpotLine, ControlCharactersShowAsBlanks) {
    const QString raw = QStringLiteral("a\x01") + QChar(0) + QStringLiteral("b\tc\r\nd\x1b[1m\x7f") + QChar(0x85);
    // Each control character here becomes one blank, so the length stays the same; tab, CR and LF
    // are kept, and of the escape sequence only the ESC goes.
    EXPECT_EQ(CleanClusterText(raw), QStringLiteral("a  b\tc\r\nd [1m  "));
}

}  // namespace
