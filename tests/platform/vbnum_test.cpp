/*
 * Runs tables of texts and values through the number functions of vbnum.h, in both directions:
 * text to number, number to text, and rounding. ParseNumber and NumberText are held together,
 * since what one writes the other must read back to the same value. Results are compared exactly,
 * so a difference in the last bit fails. Input without a result gives nullopt from the parsers and
 * from ToInt16, and an empty string from PatternText.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/vbnum.h"

TEST(IsNumeric, AcceptsTheNumberFormsAndNothingElse) {
    // D works as an exponent mark like E. 1E400 is well formed yet too large for a double, so it
    // counts as not numeric, while 1E+20 fits.
    const struct {
        const char16_t* text;
        bool numeric;
    } cases[] = {
        {u"5", true},      {u"-.5", true},     {u".5", true},     {u"1e3", true},
        {u" 7 ", true},    {u"\t3\t", true},   {u"1E+20", true},  {u"2.5e-3", true},
        {u"1D3", true},    {u"+5", true},      {u"1.", true},     {u"0010", true},
        {u"", false},      {u" ", false},      {u".", false},     {u"-", false},
        {u"1e", false},    {u"1e+", false},    {u"E5", false},    {u"abc", false},
        {u"5a", false},    {u"1.2.3", false},  {u"- 5", false},   {u"1,5", false},
        {u"1 000", false}, {u"0x10", false},   {u"--5", false},   {u"1E400", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsNumeric(c.text), c.numeric) << QString::fromUtf16(c.text).toStdString();
}

TEST(ParseNumber, ReadsTheValueWithAPointWhateverTheLocale) {
    EXPECT_EQ(ParseNumber(u"-.5"), -0.5);
    EXPECT_EQ(ParseNumber(u" 7 "), 7.0);
    EXPECT_EQ(ParseNumber(u"1D3"), 1000.0);
    EXPECT_EQ(ParseNumber(u"1E+20"), 1e20);
    EXPECT_EQ(ParseNumber(u"+2.25"), 2.25);
    EXPECT_EQ(ParseNumber(u"0.1"), 0.1);
    EXPECT_EQ(ParseNumber(u"5x"), std::nullopt);
    EXPECT_EQ(ParseNumberFloat(u"2.1"), 2.1f);
    EXPECT_EQ(ParseNumberFloat(u"1E39"), std::nullopt);  // beyond a float
}

TEST(NumberText, WritesTheShortestTextThatReadsBack) {
    // 1e14 is still written out, and 1e15 goes over to an exponent. On the small side 0.00001
    // stays plain and 1.5e-7 becomes 1.5E-07, with two exponent digits.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},           {-0.0, "0"},         {2, "2"},
        {1050, "1050"},     {0.5, "0.5"},        {-0.5, "-0.5"},
        {-2.25, "-2.25"},   {0.1, "0.1"},        {123456.789, "123456.789"},
        {1.0 / 3, "0.3333333333333333"},         {1e14, "100000000000000"},
        {1e15, "1E+15"},    {1e20, "1E+20"},     {0.00001, "0.00001"},
        {1.5e-7, "1.5E-07"}, {-1e20, "-1E+20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(c.value), QString(c.text)) << c.text;
        EXPECT_EQ(ParseNumber(NumberText(c.value)), c.value == 0 ? 0.0 : c.value) << c.text;
    }
}

// A float needs its own overload: 2.1f widened to a double is 2.0999999046325684, and its shortest
// double text would show those digits.
TEST(NumberText, WritesFloatsInTheirOwnShortestForm) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {2.1f, "2.1"}, {0.1f, "0.1"}, {10.0f, "10"}, {-0.5f, "-0.5"},
        {-5.5f, "-5.5"}, {1.0f / 3, "0.33333334"}, {1e20f, "1E+20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(c.value), QString(c.text)) << c.text;
        EXPECT_EQ(ParseNumberFloat(NumberText(c.value)), c.value) << c.text;
    }
}

// 0.125 and 0.375 are exact in binary, so at two decimals they are true halves and go to the even
// digits, 0.12 and 0.38.
TEST(RoundHalfEven, SendsAnExactHalfToTheEvenDigit) {
    const struct {
        double value;
        int decimals;
        double rounded;
    } cases[] = {
        {0.5, 0, 0},       {1.5, 0, 2},       {2.5, 0, 2},        {3.5, 0, 4},
        {-2.5, 0, -2},     {-3.5, 0, -4},     {2.4999, 0, 2},     {2.5001, 0, 3},
        {0.125, 2, 0.12},  {0.375, 2, 0.38},  {123.456, 1, 123.5}, {7, 3, 7},
        // Not halves once in binary: 2.675 is just below, 1.005 just below too.
        {2.675, 2, 2.67},  {1.005, 2, 1.0},   {1e300, 2, 1e300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.rounded) << c.value << " at " << c.decimals;
    // NaN equals nothing, itself included, so it can't stand in the table.
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<double>::quiet_NaN())));
}

// 16777217 has no float of its own and becomes 16777216, which seven digits then turn into
// 16777220.
TEST(SingleText, HasSevenSignificantDigitsAtMost) {
    const std::pair<float, const char*> cases[] = {
        {5.0f, "5"},         {0.0f, "0"},           {-0.0f, "0"},       {-76.5f, "-76.5"},
        {5.5f, "5.5"},       {0.1f, "0.1"},         {40.7128f, "40.7128"}, {-123.456789f, "-123.4568"},
        {16777217.0f, "16777220"}, {0.75f, "0.75"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(SingleText(value), text) << value;
}

// Eight hex digits are read as an unsigned value: &HFFFFFFFF is 4294967295, not -1. Nine digits
// give nullopt.
TEST(ParseNumberOrHex, ReadsDecimalNumbersAndHexadecimalAddresses) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"&H378", 888},  {"&h27a", 634}, {" &H3BC ", 956}, {"888", 888}, {"888.5", 888.5},
        {"&HFFFFFFFF", 4294967295.0},    {"&H", std::nullopt},    {"&H1234ABCDE", std::nullopt},
        {"&HXYZ", std::nullopt},         {"&H37 8", std::nullopt}, {"H378", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(ParseNumberOrHex(QString::fromLatin1(text)), value) << text;
}

// The range is judged after rounding: -32768.4 becomes -32768 and fits, while 32767.5 goes to the
// even 32768 and doesn't.
TEST(ToInt16, RoundsHalfToEvenWithinSixteenBits) {
    EXPECT_EQ(ToInt16(890.5), 890);
    EXPECT_EQ(ToInt16(891.5), 892);
    EXPECT_EQ(ToInt16(-32768.4), -32768);
    EXPECT_EQ(ToInt16(32767.5), std::nullopt);
    EXPECT_EQ(ToInt16(-32768.6), std::nullopt);
    EXPECT_EQ(ToInt16(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

TEST(PatternText, WritesFixedDecimalsWithoutALeadingZeroAndGroupsThousands) {
    const struct {
        double value;
        bool grouped;
        const char* text;
    } cases[] = {
        {1800, true, "1,800.000"},      {1.8f, true, "1.800"},        {0.5, true, ".500"},
        {420000, true, "420,000.000"},  {1234567.5, true, "1,234,567.500"},
        {999.9996, true, "1,000.000"},  {-1800, true, "-1,800.000"},  {-0.5, true, "-.500"},
        {-0.0001, true, ".000"},        {0, true, ".000"},            {1800, false, "1800.000"},
        {0.0625, false, ".062"},        {2.1875, false, "2.188"},   {144, false, "144.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(PatternText(c.value, 3, c.grouped), QString(c.text)) << c.text;
    EXPECT_EQ(PatternText(std::numeric_limits<double>::infinity(), 3, true), QString());
    EXPECT_EQ(PatternText(std::nan(""), 3, false), QString());
}
