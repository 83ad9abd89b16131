/*
 * Tests the keying rules as plain functions, without a window or a port: characters into key-down
 * and key-up units, units into milliseconds or loop counts, then the port address, the function
 * keys and the message wildcards. Most tests walk a table of inputs and results. The expected
 * element strings come from Encode, so a slip in the tested table is not repeated in what it is
 * checked against.
 */
#include "transmit/cw_keyer_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The element string built from dots and dashes by the keyer's rule, from a
// code table written out here on its own.
std::string Encode(const std::string& dotsAndDashes) {
    // Each digit is one unit, 1 for key down and 0 for key up. ".-." gives 1, 0, 111, 0, 1 and the
    // closing 000, so 1011101000.
    std::string out;
    for (size_t i = 0; i < dotsAndDashes.size(); ++i) {
        if (i) out += '0';
        out += dotsAndDashes[i] == '.' ? "1" : "111";
    }
    return out + "000";
}

TEST(MorseElementTable, FortySevenCharactersWithTheKeyersOwnProsigns) {
    const std::pair<char, const char*> itu[] = {
        {'A', ".-"},     {'B', "-..."},   {'C', "-.-."},   {'D', "-.."},    {'E', "."},
        {'F', "..-."},   {'G', "--."},    {'H', "...."},   {'I', ".."},     {'J', ".---"},
        {'K', "-.-"},    {'L', ".-.."},   {'M', "--"},     {'N', "-."},     {'O', "---"},
        {'P', ".--."},   {'Q', "--.-"},   {'R', ".-."},    {'S', "..."},    {'T', "-"},
        {'U', "..-"},    {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},   {'Y', "-.--"},
        {'Z', "--.."},   {'0', "-----"},  {'1', ".----"},  {'2', "..---"},  {'3', "...--"},
        {'4', "....-"},  {'5', "....."},  {'6', "-...."},  {'7', "--..."},  {'8', "---.."},
        {'9', "----."},  {'.', ".-.-.-"}, {',', "--..--"}, {'?', "..--.."}, {'/', "-..-."},
        {'-', "-...-"},  {'=', "-...-"},  {'[', ".-.-."},  {']', "...-.-"}, {';', "-.--."},
        {'\\', "-.-..-.."},
    };
    for (const auto& [c, code] : itu) {
        SCOPED_TRACE(c);
        EXPECT_EQ(MorseElements(QChar(c)), Encode(code));
    }
    // 46 rows above and the space. This counts the test's own rows; characters without a code are
    // sampled below.
    EXPECT_EQ(std::size(itu) + 1, 47u);  // and the space
    EXPECT_EQ(MorseElements(u' '), "00000000");
    EXPECT_EQ(MorseElements(u'a'), "10111000");
    EXPECT_EQ(MorseElements(u'e'), MorseElements(u'E'));
    for (QChar none : {u'!', u'%', u'+', u'(', u'"', u'#', u'$', u'*', u'\u00e9'})
        EXPECT_TRUE(MorseElements(none).empty()) << int(none.unicode());
}

TEST(PlanCharacter, WordSpaceAdjustment) {
    // The space is 8 units plus the adjustment, rounded and never below 0: 8 - 12 gives 0, and 8 +
    // 2.5 = 10.5 goes to the even 10.
    const struct {
        const char* adjustment;
        size_t units;  // key-up units of the space itself
    } cases[] = {
        {"0", 8}, {"-4", 4}, {"-8", 0}, {"-12", 0}, {"2", 10}, {"2.5", 10}, {"0.5", 8},
        {"-4.5", 4},  // 3.5 rounds to the even 4
        {"-3.5", 4},  // 4.5 rounds to the even 4
        {"-0.4", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adjustment);
        const std::optional<CharacterPlan> plan = PlanCharacter(u' ', u"20", QString::fromLatin1(c.adjustment));
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->elements.find('1'), std::string_view::npos);
        // Only the sum is fixed, not how the plan splits it between the string and extraUp.
        EXPECT_EQ(plan->elements.size() + size_t(plan->extraUp), c.units);
    }
    // Only the space is adjusted.
    const std::optional<CharacterPlan> e = PlanCharacter(u'E', u"20", u"5");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->elements, "1000");
    EXPECT_EQ(e->extraUp, 0);
}

TEST(PlanCharacter, SpeedAndAdjustmentMustBeNumbersAndTheSpeedAboveZero) {
    for (const char* speed : {"0", "-5", "", "fast", "1:3"})
        EXPECT_FALSE(PlanCharacter(u'E', QString::fromLatin1(speed), u"0")) << speed;
    // The adjustment must be a number even for a letter, which it does not change.
    EXPECT_FALSE(PlanCharacter(u'E', u"20", u""));
    EXPECT_FALSE(PlanCharacter(u'E', u"20", u"-"));
    const std::optional<CharacterPlan> plan = PlanCharacter(u'E', u"13", u"0");
    ASSERT_TRUE(plan);
    EXPECT_NEAR(plan->unitMs, 92.3077, 1e-4);
}

TEST(MorseUnit, OfTheSpeed) {
    // A unit is 1200 ms divided by the speed: 1200 / 13 = 92.3077.
    EXPECT_NEAR(MorseUnitMs(13), 92.3077, 1e-4);
    EXPECT_DOUBLE_EQ(MorseUnitMs(20), 60);
    EXPECT_DOUBLE_EQ(MorseUnitMs(25), 48);
    // The count is given per 60 ms, the unit at speed 20, so it scales by 20 / speed: 1,200,000 *
    // 20 / 13 = 1,846,153.85.
    EXPECT_DOUBLE_EQ(LoopLimit(1'200'000, 20), 1'200'000);
    EXPECT_NEAR(LoopLimit(1'200'000, 13), 1'846'153.85, 0.01);
}

TEST(ParallelControlAddress, TheControlRegisterOfTheBaseBox) {
    // The result is the base plus 2: &H378 is 888, giving 890. Halves round to even, so 888.5
    // counts as 888 but 889.5 as 890, giving 892.
    const std::pair<const char*, std::optional<int>> addresses[] = {
        {"&H378", 890}, {"&H278", 634}, {"888", 890}, {"888.5", 890}, {"889.5", 892},
        {"ABC", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, control] : addresses)
        EXPECT_EQ(ParallelControlAddress(QString::fromLatin1(text)), control) << text;
}

TEST(MessageBoxOfKey, F10ArrivesAs124) {
    // From 112 to 120 the box is the key less 111. 124 and 122 break that rule, giving 12 and 13,
    // while 121 and 123 have no box.
    const std::pair<int, int> cases[] = {{112, 1}, {116, 5}, {120, 9}, {124, 12}, {122, 13},
                                         {121, 0}, {123, 0}, {111, 0}, {125, 0}, {65, 0}};
    for (const auto& [key, box] : cases) EXPECT_EQ(MessageBoxOfKey(key), box) << key;
}

TEST(ExpandMessage, ThreePassesWithTrimmedValues) {
    const struct {
        const char* message;
        const char* call;
        const char* rstBefore;
        const char* expanded;
        const char* rstAfter;
    } cases[] = {
        {"$ *", " K1ABC ", "579", "K1ABC 579", "579"},
        {"$ *", "K1ABC", "599", "K1ABC 5NN", "5NN"},
        {"$ *", "K1ABC", "", "K1ABC 5NN", "5NN"},
        {"# TU", "K1ABC", "579", " TU", "579"},        // the number is always empty
        {"$$", "", "579", "", "579"},                  // nothing to key
        {"CQ TEST $", "JA1ABC", "", "CQ TEST JA1ABC", ""},  // no "*": the report stays
        {"TU $ !", "W1AW", "", "TU W1AW !", ""},
        {"$", "A$B", "", "A$B", ""},                   // a pass never expands its own value
        {"$", "A*B", "579", "A579B", "579"},           // but a later pass does
        {"   ", "K1ABC", "", "   ", ""},               // the message is not trimmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Passed by reference: expanding * turns an empty or 599 report into 5NN in the caller's
        // copy too, while 579 stays.
        QString rst = QString::fromLatin1(c.rstBefore);
        EXPECT_EQ(ExpandMessage(QString::fromLatin1(c.message), QString::fromLatin1(c.call), QString(), rst),
                  QString::fromLatin1(c.expanded));
        EXPECT_EQ(rst, QString::fromLatin1(c.rstAfter));
    }
}

}  // namespace
