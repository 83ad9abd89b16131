/*
 * Checks how repeat seconds, held as text, become timer milliseconds: one rule for the box, a
 * looser one for settings files, and a filter for single keys.
 */
#include "transmit/repeat_seconds_rules.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(RepeatSeconds, AsTheBoxLeavesThem) {
    const std::pair<const char*, std::optional<int>> repeats[] = {
        {"0.5", 500}, {"0", 0}, {"59.9", 59900}, {"60", std::nullopt}, {"-1", std::nullopt},
        {"1.2.3", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, ms] : repeats) EXPECT_EQ(RepeatIntervalOfBox(QString::fromLatin1(text)), ms) << text;
}

// A settings file may hold more than the box lets through, up to what a timer counts.
TEST(RepeatSeconds, AsASettingsFileHoldsThem) {
    // -0.0004 s is -0.4 ms, which comes out as 0 and is accepted, while -1 is refused.
    const std::pair<const char*, std::optional<int>> repeats[] = {
        {"0.5", 500},           {"60", 60000},           {"65.535", 65535}, {"65.536", std::nullopt},
        {"-1", std::nullopt},   {"-0.0004", 0},          {"", std::nullopt}, {"x", std::nullopt},
    };
    for (const auto& [text, ms] : repeats) EXPECT_EQ(StoredRepeatInterval(QString::fromLatin1(text)), ms) << text;
}

TEST(RepeatSeconds, KeysTheBoxLetsThrough) {
    // The rule changes the key code in place; 0 drops the key.
    const auto after = [](int k) {
        RepeatSecondsKeyPress(k);
        return k;
    };
    EXPECT_EQ(after('7'), '7');
    // The rule sees one key, not the text, so 1.2.3 can be typed; RepeatIntervalOfBox refuses it.
    EXPECT_EQ(after('.'), '.');
    EXPECT_EQ(after(8), 8);
    EXPECT_EQ(after('-'), 0);
    EXPECT_EQ(after('e'), 0);
}

}  // namespace
