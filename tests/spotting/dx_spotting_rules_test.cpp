/*
 * Pins down the text rules behind DX spotting: reading a route, finding its help, parsing the
 * command character, building serial settings, and taking in lines from the TNC. The first four
 * groups call functions on literal text and need no setup. The intake test passes one MonitorLog
 * through a series of calls, so what is shown or refused there depends on the lines taken in
 * before it.
 */
#include "spotting/dx_spotting_rules.h"

#include <gtest/gtest.h>

#include "spotting/spot_lines.h"
#include "support/qt_printers.h"

namespace {

TEST(DxSpottingRules, RoutesIgnoreCaseAndAnythingElseIsNone) {
    EXPECT_EQ(RouteOf(u"tnc"), Route::Tnc);
    EXPECT_EQ(RouteOf(u"TELNET"), Route::Telnet);
    EXPECT_EQ(RouteOf(u"agw packet engine"), Route::Agw);
    EXPECT_EQ(RouteOf(u"None"), Route::None);
    EXPECT_EQ(RouteOf(u""), Route::None);
    EXPECT_EQ(RouteOf(u"Packet"), Route::None);
    EXPECT_EQ(RouteOf(u" TNC"), Route::None);
}

// A paragraph ends with a blank line, which costs two CR LF. Comparing both counts also catches a
// stray single line break inside a paragraph: it would raise the second count without raising the
// first.
TEST(DxSpottingRules, HelpTextIsParagraphsByRoute) {
    struct Case {
        const char* route;
        int paragraphs;
        const char* begins;
    };
    const Case cases[] = {
        {"None", 17, "Use this form"},
        {"tnc", 5, "To use a Packet TNC"},
        {"Telnet", 3, "If you have an Internet connection"},
        {"AGW Packet Engine", 11, "This program will also interface"},
    };
    for (const Case& c : cases) {
        const QString help = RouteHelpText(QString::fromLatin1(c.route));
        EXPECT_EQ(help.count(u"\r\n\r\n"), c.paragraphs) << c.route;
        EXPECT_EQ(help.count(u"\r\n"), 2 * c.paragraphs) << c.route;
        EXPECT_TRUE(help.startsWith(QString::fromLatin1(c.begins))) << c.route;
        EXPECT_TRUE(help.endsWith(u"\r\n\r\n")) << c.route;
    }
    EXPECT_TRUE(RouteHelpText(u"AGW Packet Engine")
                    .contains(u"\r\n\r\n- Download the freely available software from https://github.com/wb2osz/direwolf\r\n\r\n"));
    EXPECT_TRUE(RouteHelpText(u"Telnet").endsWith(u"select None from the spotting options.\r\n\r\n"));
    // An empty text has no help, although RouteOf maps it to Route::None as well. The help follows
    // the text given, not just the route it maps to.
    EXPECT_EQ(RouteHelpText(u""), "");
}

TEST(DxSpottingRules, CommandCharacterIsOneOrTwoHexDigits) {
    struct Case {
        const char* text;
        std::optional<char> character;
    };
    // One digit counts as the low one, so "3" equals "03", and "1b" is 1 x 16 + 11 = 27. Blanks,
    // signs and a 0x prefix are refused, not skipped.
    const Case cases[] = {{"03", '\x03'}, {"3", '\x03'},         {"1b", '\x1b'},        {"FF", '\xff'},
                          {"", std::nullopt}, {"0x", std::nullopt}, {"G1", std::nullopt}, {" 3", std::nullopt},
                          {"123", std::nullopt}, {"-1", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(CommandCharacter(QString::fromLatin1(c.text)), c.character) << c.text;
}

TEST(DxSpottingRules, SettingsTextAndSpotLast) {
    EXPECT_EQ(CommSettingsText(u"9600 ", u"N", u"8", u"1"), "9600,N,8,1");
    EXPECT_EQ(CommSettingsText(u" 9600", u"E", u"7", u"2"), " 9600,E,7,2");
    EXPECT_EQ(SpotLastText(""), "DX Frequency in kHz ");
    // In the text without a call the placeholder begins at index 3 and is 16 characters long. The
    // same constants must cut it out when a call is given, so the call may not shift it.
    EXPECT_EQ(SpotLastText("K1ABC").mid(kSpotLastSelectStart, kSpotLastSelectLength), "Frequency in kHz");
}

TEST(DxSpottingRules, IntakeShowsAndPostsNewLinesOnly) {
    MonitorLog monitor;
    const QString spot = SpotLine("1825.0", "W1AW", "CQ");
    std::optional<ClusterSpotLine> posted = IntakeTncLine(monitor, spot, false);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->call, "W1AW");
    EXPECT_EQ(posted->frequency, "1825.0");
    EXPECT_TRUE(posted->record.endsWith(u"2359Z\r\n"));
    EXPECT_EQ(monitor.Text(), spot);

    EXPECT_FALSE(IntakeTncLine(monitor, spot.toLower(), false));  // a repeat in any case
    EXPECT_EQ(monitor.Text(), spot);
    EXPECT_FALSE(IntakeTncLine(monitor, "\r\n", false));  // an empty line: the monitor holds a CR LF
    // The dropped line does not enter the monitor either. If it did, the same line two steps below
    // would count as a repeat and stay hidden.
    EXPECT_FALSE(IntakeTncLine(monitor, "K1XX-5> \r\n", true));  // not a spot: not shown with DX only
    EXPECT_EQ(monitor.Text(), spot);
    EXPECT_FALSE(IntakeTncLine(monitor, "K1XX-5> \r\n", false));
    EXPECT_TRUE(monitor.Text().endsWith(u"K1XX-5> \r\n"));
    EXPECT_EQ(monitor.Caret(), monitor.Text().size() - 1);

    const std::optional<ClusterSpotLine> shortSpot = IntakeTncLine(monitor, "dx de K2XX:     1826\r\n", true);
    ASSERT_TRUE(shortSpot);  // lower case and 20 characters: still a spot, with an empty call
    EXPECT_EQ(shortSpot->frequency, "1826");
    EXPECT_EQ(shortSpot->call, "");
}

}  // namespace
