#include "spotting/monitor_log.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

TEST(MonitorLog, TrimKeepsTheLastNineThousandPastTenThousand) {
    MonitorLog log;
    log.SetText(QString(9999, u'a') + u'z');
    log.Trim();
    EXPECT_EQ(log.Text().size(), 10000);
    EXPECT_EQ(log.Caret(), 9999);  // before the last character

    log.Append(u"!");
    const quint64 before = log.Replacements();
    log.Trim();
    EXPECT_EQ(log.Text().size(), 9000);
    EXPECT_TRUE(log.Text().endsWith(u"z!"));
    EXPECT_EQ(log.Caret(), 8999);
    EXPECT_EQ(log.Replacements(), before + 1);
}

TEST(MonitorLog, CaretMovesOnlyForTextsLongerThanTwo) {
    MonitorLog log;
    log.SetText(QStringLiteral("\r\n"));
    log.Trim();
    EXPECT_EQ(log.Caret(), 0);
    log.Append(u"x");
    log.Trim();
    EXPECT_EQ(log.Caret(), 2);
}

TEST(MonitorLog, RepeatTestLooksAtTheLastEightHundredCharacters) {
    const QString line = QStringLiteral("DX de K1XX:     1825.0  W1AW\r\n");
    MonitorLog log;
    log.SetText(line);
    EXPECT_TRUE(log.HoldsRecently(line.toLower()));  // letter case ignored
    EXPECT_FALSE(log.HoldsRecently(u"DX de K2XX"));

    // The copy begins at index 0, position 1: found while the text is at most
    // 801 characters long, not once position length - 800 has passed it.
    log.Append(QString(801 - line.size(), u'.'));
    ASSERT_EQ(log.Text().size(), 801);
    EXPECT_TRUE(log.HoldsRecently(line));
    log.Append(u".");
    EXPECT_FALSE(log.HoldsRecently(line));
}

TEST(MonitorLog, ShownTextHasOneLineBreakPerLineEnd) {
    EXPECT_EQ(MonitorDisplayText(u"a\r\nb\rc\nd\r\n\r\n"), "a\nb\nc\nd\n\n");
    EXPECT_EQ(MonitorDisplayText(QStringLiteral("x\x07y\tz")), "x y\tz");
    // An append that starts with the LF of a CR LF split between two appends.
    EXPECT_EQ(MonitorDisplayText(u"\nnext", u'\r'), "next");
    EXPECT_EQ(MonitorDisplayText(u"\nnext", u'x'), "\nnext");
}

TEST(MonitorLog, CaretPositionInTheShownText) {
    const QString text = QStringLiteral("ab\r\ncd\r\n");
    EXPECT_EQ(MonitorDisplayPosition(text, 0), 0);
    EXPECT_EQ(MonitorDisplayPosition(text, 3), 3);  // between CR and LF
    EXPECT_EQ(MonitorDisplayPosition(text, 4), 3);  // start of "cd"
    EXPECT_EQ(MonitorDisplayPosition(text, 6), 5);  // before the last CR
    EXPECT_EQ(MonitorDisplayPosition(text, 7), 6);
    EXPECT_EQ(MonitorDisplayPosition(text, 99), 6);
}

}  // namespace
