/*
 * Tries the rules behind the keyer's setting boxes on bare texts, with no window and no chip. A
 * setting rule yields two answers, the text the box shows afterwards and the number to send, and
 * they can disagree: 100 against a limit of 99 stays in the box but is not sent. An empty optional
 * stands for nothing to send, or for a result code that has no text.
 */
#include "transmit/winkey_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(WinKeyRules, SettingBoxesSendInRangeNumbersOnly) {
    struct Case {
        const char* box;
        QString text;
        int low, high;
        QString replacement;
        QString after;
        std::optional<uint8_t> send;
    };
    // Empty or non-numeric text gives way to the replacement, yet the replacement is not sent
    // either. 50.5 passes and goes out as 50, the even neighbour, while the box keeps 50.5.
    const Case cases[] = {
        {"speed 0", "0", 0, 99, "18", "0", 0},
        {"speed 99", "99", 0, 99, "18", "99", 99},
        {"speed 100", "100", 0, 99, "18", "100", std::nullopt},
        {"speed empty", "", 0, 99, "18", "18", std::nullopt},
        {"weight not a number", "5x", 0, 99, "50", "50", std::nullopt},
        {"ratio 32", "32", 32, 67, "50", "32", 32},
        {"ratio 67", "67", 32, 67, "50", "67", 67},
        {"ratio 31", "31", 32, 67, "50", "31", std::nullopt},
        {"ratio 68", "68", 32, 67, "50", "68", std::nullopt},
        {"ratio empty", "", 32, 67, "50", "50", std::nullopt},
        {"half rounds to even", "50.5", 32, 67, "50", "50.5", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const SettingCheck check = CheckSettingBox(c.text, c.low, c.high, c.replacement);
        EXPECT_EQ(check.text, c.after);
        EXPECT_EQ(check.send, c.send);
    }
}

TEST(WinKeyRules, LeadInAndTailGoTogetherOrNotAtAll) {
    EXPECT_EQ(CheckLeadTail("0", "0"), (std::pair<uint8_t, uint8_t>{0, 0}));
    EXPECT_EQ(CheckLeadTail("1", "255"), (std::pair<uint8_t, uint8_t>{1, 255}));
    // One bad half withholds both: the 5 would be fine, but 300 does not fit a byte, so no pair
    // comes back.
    EXPECT_EQ(CheckLeadTail("300", "5"), std::nullopt);
    EXPECT_EQ(CheckLeadTail("5", "256"), std::nullopt);
    EXPECT_EQ(CheckLeadTail("", "5"), std::nullopt);
}

TEST(WinKeyRules, PortBoxKeepsAnOversizedNumberButThePortIsZero) {
    struct Case {
        QString text, after;
        int port;
    };
    const Case cases[] = {{"5", "5", 5}, {"255", "255", 255}, {"300", "300", 0}, {"abc", "0", 0}, {"", "0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const PortCheck check = CheckPortBox(c.text);
        EXPECT_EQ(check.text, c.after);
        EXPECT_EQ(check.port, c.port);
    }
}

TEST(WinKeyRules, ChipSpeedIsAboveFourAndBelowAHundred) {
    for (const char* yes : {"5", "13", "99"}) EXPECT_TRUE(IsChipSpeed(yes)) << yes;
    for (const char* no : {"4", "100", "0", "-1", "", "fast"}) EXPECT_FALSE(IsChipSpeed(no)) << no;
}

TEST(WinKeyRules, OpenResultsHaveTheirTextsAndOthersNone) {
    EXPECT_EQ(OpenStatusText(0), "WK Success!");
    EXPECT_EQ(OpenStatusText(-4), "Com Open Failed");
    EXPECT_EQ(OpenStatusText(-9), "WK Not Open");
    // -7 lies between two codes that have texts, so a text belongs to an exact code and not to a
    // range.
    EXPECT_EQ(OpenStatusText(-7), std::nullopt);
    EXPECT_EQ(OpenStatusText(1), std::nullopt);
}

}  // namespace
