/*
 * Checks the rules for the station entry boxes: which key codes pass, which texts count as
 * numbers, and how values move between the boxes and the stored station. BoxesFromOwnStation fills
 * the boxes, CheckDoneBoxes repairs them in place, and CopyBoxesToOwnStation turns the texts into
 * stored values. The repair comes before the copy, so the copy meets only texts that hold numbers.
 */
#include "log/station_id_rules.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

TEST(StationIdRules, Cap3CapitalisesOnlyLowerCaseLetters) {
    for (int code = 0; code < 256; ++code) {
        int k = code;
        Cap3(k);
        EXPECT_EQ(k, code >= 'a' && code <= 'z' ? code - 32 : code) << code;
    }
}

TEST(StationIdRules, NumberrKeepsBackspaceSignPointSlashAndDigits) {
    for (int code = 0; code < 256; ++code) {
        int k = code;
        numberr(k);
        // Codes from '-' to '9' are 45 to 57: sign, point, slash and the ten digits. The comma is
        // 44 and falls just outside; refused codes become 0.
        const bool kept = code == 8 || (code >= '-' && code <= '9');
        EXPECT_EQ(k, kept ? code : 0) << code;
    }
}

TEST(StationIdRules, WhatHoldsANumber) {
    struct Case {
        const char* text;
        bool number;
        float value;
    };
    // Outer blanks and exponents are accepted, a decimal comma or a lone sign is not. BoxNumber
    // gives 0 for each text that HoldsNumber refuses.
    const Case cases[] = {
        {"5", true, 5},       {"5.5", true, 5.5f},  {"-76.5", true, -76.5f}, {"-.5", true, -0.5f},
        {" 7 ", true, 7},     {"1e3", true, 1000},  {"", false, 0},          {"abc", false, 0},
        {"5/5", false, 0},    {"--5", false, 0},    {"-", false, 0},         {".", false, 0},
        {"1,5", false, 0},
        // Beyond the range of a 32-bit float: no number, so it can never overflow the copy.
        {"1e39", false, 0},   {"-3.5e38", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HoldsNumber(c.text), c.number);
        EXPECT_EQ(BoxNumber(c.text), c.value);
    }
}

TEST(StationIdRules, LoadedBoxesComeFromOwnStation) {
    OwnStation own;
    own.OwnCall = "W3XYZ";
    own.OwnSpc = "MD";
    own.UtcOffset = 5;
    own.OwnCountry = "USA";
    own.OwnLongitude = 76.5f;
    own.OwnLatitude = 39.25f;
    own.OwnContinent = "NA";
    own.ContestMode = "SSB";
    StationBoxes b = BoxesFromOwnStation(own, "K1ABC");
    EXPECT_EQ(b.call, "W3XYZ");  // the setting only fills an empty call
    EXPECT_EQ(b.spc, "MD");
    EXPECT_EQ(b.utc, "5");
    EXPECT_EQ(b.country, "USA");
    EXPECT_EQ(b.longitude, "76.5");
    EXPECT_EQ(b.latitude, "39.25");
    EXPECT_EQ(b.continent, "NA");
    EXPECT_TRUE(b.ssb);

    own.OwnCall.clear();
    // Only the exact text "SSB" sets the flag; "ssb" and "Ssb" leave it off.
    for (const char* mode : {"CW", "ssb", "", "Ssb"}) {
        own.ContestMode = mode;
        b = BoxesFromOwnStation(own, "K1ABC");
        EXPECT_FALSE(b.ssb) << mode;
        EXPECT_EQ(b.call, "K1ABC");
    }
}

TEST(StationIdRules, DoneMakesEveryValueStorable) {
    // Quotes and line breaks are dropped from the text boxes. Number boxes that hold no number,
    // here "x5", the empty text and "1e39", become "0".
    StationBoxes b{"K1\"ABC", "M\r\nD", "x5", "Cura\"cao\n", "", "1e39", "N\"A", false};
    CheckDoneBoxes(b);
    EXPECT_EQ(b.call, "K1ABC");
    EXPECT_EQ(b.spc, "MD");
    EXPECT_EQ(b.utc, "0");
    EXPECT_EQ(b.country, "Curacao");
    EXPECT_EQ(b.longitude, "0");
    EXPECT_EQ(b.latitude, "0");
    EXPECT_EQ(b.continent, "NA");

    // Numbers stay exactly as typed.
    StationBoxes n{"", "", " 5.5", "", "-76.50", "1e1", "", true};
    CheckDoneBoxes(n);
    EXPECT_EQ(n.utc, " 5.5");
    EXPECT_EQ(n.longitude, "-76.50");
    EXPECT_EQ(n.latitude, "1e1");

    OwnStation own;
    // Conversion happens only here: " 5.5" is stored as 5.5 and "1e1" as 10.
    CopyBoxesToOwnStation(n, own);
    EXPECT_EQ(own.UtcOffset, 5.5f);
    EXPECT_EQ(own.OwnLongitude, -76.5f);
    EXPECT_EQ(own.OwnLatitude, 10.0f);
    EXPECT_EQ(own.ContestMode, "SSB");
}

}  // namespace
