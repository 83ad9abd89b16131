/*
 * Checks the rules behind a list of recent contacts: which record it starts with, the nine texts
 * of a row, the order used for sorting and the text copied out. Records are numbered from 1 here.
 * The functions take plain values or a log built in the test, so no test depends on another.
 */
#include <gtest/gtest.h>

#include "log/recent_list.h"
#include "support/qt_printers.h"

TEST(RecentList, ShowsTheLastTwentyOrTheWholeLog) {
    struct Case {
        int count;
        bool all;
        int first;
    };
    // Without `all` the first record is count - 19, but never below 1: 25 gives 6, 11000 gives
    // 10981, and an empty log still gives 1.
    const Case cases[] = {{0, false, 1}, {5, false, 1}, {5, true, 1}, {19, false, 1},
                          {20, false, 1}, {25, false, 6}, {25, true, 1}, {11000, false, 10981}};
    for (const Case& c : cases)
        EXPECT_EQ(FirstListedRecord(c.count, c.all), c.first) << c.count << " " << c.all;
}

TEST(RecentList, RowShowsMonthDayHoursMinutesAndPlainPoints) {
    ContactLog log;
    log.ContactCount = 3;
    auto put = [&](int n, const char* date, const char* time, float points) {
        log.LogCall[n] = "K1ABC";
        log.LogRstRcvd[n] = "599";
        log.LogSection[n] = "MA";
        log.LogRstSent[n] = "579";
        log.LogCountry[n] = "USA";
        log.LogDate[n] = date;
        log.LogTime[n] = time;
        log.LogPoints[n] = points;
    };
    put(1, "2013/01/26", "22:15:03", 2);
    put(2, "2013/01/27", "09:15", 10);  // typed after the contest
    // Texts without a date or time shape must come back unchanged.
    put(3, "bad", "later", 0);

    EXPECT_EQ(RecentRowTexts(log, 1),
              QStringList({"1", "K1ABC", "599", "MA", "579", "01/26", "22:15", "USA", "2"}));
    EXPECT_EQ(RecentRowTexts(log, 2)[5], "01/27");
    EXPECT_EQ(RecentRowTexts(log, 2)[6], "09:15");
    EXPECT_EQ(RecentRowTexts(log, 2)[8], "10");
    EXPECT_EQ(RecentRowTexts(log, 3)[5], "bad");
    EXPECT_EQ(RecentRowTexts(log, 3)[6], "later");
    EXPECT_EQ(RecentRowTexts(log, 3)[8], "0");
}

TEST(RecentList, SortsAsTextIgnoringCase) {
    EXPECT_TRUE(ListTextLess("10", "9"));
    EXPECT_TRUE(ListTextLess("1", "10"));
    EXPECT_TRUE(ListTextLess("9", "A"));
    EXPECT_TRUE(ListTextLess("japan", "KOREA"));
    // Texts that differ only in case are less in neither direction, so a sort can treat them as
    // ties.
    EXPECT_FALSE(ListTextLess("JAPAN", "japan"));
    EXPECT_FALSE(ListTextLess("japan", "JAPAN"));
}

TEST(RecentList, ClipboardTextRunsFromTheLastRowToTheFirst) {
    const QStringList titles{"Rec#", "Call"};
    EXPECT_EQ(ListClipboardText(titles, {}), "Rec#\tCall\r\n");
    // Rows go in with the highest record first and come out reversed; each line, the last
    // included, ends in CR LF.
    EXPECT_EQ(ListClipboardText(titles, {{"3", "W3C"}, {"2", "W2B"}, {"1", "W1A"}}),
              "Rec#\tCall\r\n1\tW1A\r\n2\tW2B\r\n3\tW3C\r\n");
}
