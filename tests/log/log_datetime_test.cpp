#include "log/log_datetime.h"

#include <gtest/gtest.h>

TEST(LogDateTime, ReadsTheLogsForms) {
    EXPECT_EQ(ParseLogDate(u"2013/1/5"), QDate(2013, 1, 5));
    EXPECT_EQ(ParseLogDate(u"2005/12/03"), QDate(2005, 12, 3));
    EXPECT_EQ(ParseLogDate(u" 2005/12/03 "), QDate(2005, 12, 3));
    EXPECT_EQ(ParseLogTime(u"9:05"), QTime(9, 5, 0));
    EXPECT_EQ(ParseLogTime(u"00:12:34"), QTime(0, 12, 34));
    EXPECT_EQ(ParseLogTime(u"23:59"), QTime(23, 59, 0));
    const auto both = ParseLogDateTime(u"2005/12/31", u"23:59:59");
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(both->timeSpec(), Qt::UTC);
    // One second past 23:59:59 on 31 December must roll over day, month and year together.
    EXPECT_EQ(both->addSecs(1), QDateTime(QDate(2006, 1, 1), QTime(0, 0), Qt::UTC));
}

TEST(LogDateTime, RefusesWhatIsNotADateOrTime) {
    for (const char16_t* text : {u"", u"2005/13/01", u"2005/02/30", u"05/12/03", u"2005-12-03",
                                 u"2005/12/03x", u"2005/123/1", u"abc"})
        EXPECT_FALSE(ParseLogDate(text).has_value()) << QString::fromUtf16(text).toStdString();
    // The minutes need two digits, so "9:5" is refused although "9:05" is read; the hour may have
    // one.
    for (const char16_t* text : {u"", u"24:00", u"12:60", u"12:30:60", u"9:5", u"123:00", u"12:30:",
                                 u"12.30", u"12:30:00:00"})
        EXPECT_FALSE(ParseLogTime(text).has_value()) << QString::fromUtf16(text).toStdString();
}

TEST(LogDateTime, OneLineTurnsEachLineBreakIntoOneBlank) {
    EXPECT_EQ(OneLine(QStringLiteral("first\r\nsecond\nthird\r")), QStringLiteral("first second third "));
    EXPECT_EQ(OneLine(QStringLiteral("plain")), QStringLiteral("plain"));
}
