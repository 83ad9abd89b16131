/*
 * Checks how the spot settings become the bytes of their file and come back. WriteSpotSettings
 * joins a SpotVariables and a SpotControlValues into fourteen lines, with texts in quotes and
 * numbers bare. ReadSpotSettings takes the lines in the same order, fills the variables, hands the
 * control values back as text in SpotFileValues and returns how many values it got through.
 * CheckStateValue and TruthValue then turn such text into a state, or into nullopt when it fits
 * none.
 */
#include "spotting/spot_settings_file.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

TEST(SpotSettingsFile, WritesFourteenLinesInTheRecordForm) {
    SpotVariables v;
    v.BaudText = "9600";
    v.CommPortNumber = 3;
    v.PowerLine = "D";
    v.SpotRoute = "TNC";
    v.HandshakeOption = 3;
    SpotControlValues c;
    c.hexText = "03";
    EXPECT_EQ(WriteSpotSettings(v, c),
              QByteArray("\"9600\"\r\n\"N\"\r\n\"8\"\r\n\"1\"\r\n3\r\n\"D\"\r\n\"TNC\"\r\n0\r\n3\r\n0\r\n"
                         "#FALSE#\r\n\"03\"\r\n\"\"\r\n\"\"\r\n"));
}

// Of the variables only SpotRoute is set; the other seven lines taken from them show what a new
// SpotVariables starts with.
TEST(SpotSettingsFile, AFirstSaveWritesTheDesignValues) {
    SpotVariables v;
    v.SpotRoute = "Telnet";
    SpotControlValues c;
    c.telnetPort = "7300";
    c.telnetHost = "dx.example.org";
    c.listDisplay = true;
    EXPECT_EQ(WriteSpotSettings(v, c),
              QByteArray("\"19200\"\r\n\"N\"\r\n\"8\"\r\n\"1\"\r\n1\r\n\"N\"\r\n\"Telnet\"\r\n0\r\n1\r\n0\r\n"
                         "#TRUE#\r\n\"\"\r\n\"7300\"\r\n\"dx.example.org\"\r\n"));
}

TEST(SpotSettingsFile, ReadsBackWhatWasWritten) {
    SpotVariables v;
    v.BaudText = "4800";
    v.ParityText = "E";
    v.DataBitsText = "7";
    v.StopBitsText = "2";
    v.CommPortNumber = 10;
    v.PowerLine = "R";
    v.SpotRoute = "AGW Packet Engine";
    v.HandshakeOption = 4;
    SpotControlValues c{1, 1, true, "1B", "23", "host"};
    SpotVariables read;
    SpotFileValues rest;
    ASSERT_EQ(ReadSpotSettings(WriteSpotSettings(v, c), read, rest), kSpotSettingsValues);
    EXPECT_EQ(read.BaudText, "4800");
    EXPECT_EQ(read.ParityText, "E");
    EXPECT_EQ(read.DataBitsText, "7");
    EXPECT_EQ(read.StopBitsText, "2");
    EXPECT_EQ(read.CommPortNumber, 10);
    EXPECT_EQ(read.PowerLine, "R");
    EXPECT_EQ(read.SpotRoute, "AGW Packet Engine");
    EXPECT_EQ(read.HandshakeOption, 4);
    // The control values come back as the file spells them, without conversion: the number as "1"
    // and true as "#TRUE#".
    EXPECT_EQ(rest.convToHex, "1");
    EXPECT_EQ(rest.dxOnly, "1");
    EXPECT_EQ(rest.listDisplay, "#TRUE#");
    EXPECT_EQ(rest.hexText, "1B");
    EXPECT_EQ(rest.telnetPort, "23");
    EXPECT_EQ(rest.telnetHost, "host");
}

TEST(SpotSettingsFile, EmptyTextsPortZeroAndHandshakingZeroReadAsDesignValues) {
    const QByteArray file = "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n0\r\n\"\"\r\n\"Telnet\"\r\n0\r\n0\r\n0\r\n#FALSE#\r\n\"\"\r\n\"7300\"\r\n\"h\"\r\n";
    SpotVariables v;
    v.BaudText = "stale";  // a read value replaces whatever the variable held
    SpotFileValues rest;
    ASSERT_EQ(ReadSpotSettings(file, v, rest), 14);
    EXPECT_EQ(v.BaudText, "19200");
    EXPECT_EQ(v.ParityText, "N");
    EXPECT_EQ(v.DataBitsText, "8");
    EXPECT_EQ(v.StopBitsText, "1");
    EXPECT_EQ(v.CommPortNumber, 1);
    EXPECT_EQ(v.PowerLine, "N");
    EXPECT_EQ(v.HandshakeOption, 1);
    EXPECT_EQ(v.SpotRoute, "Telnet");
}

TEST(SpotSettingsFile, ANonEmptyTextIsKeptAsItStands) {
    const QByteArray file = "\" 9600\"\r\n\"n\"\r\n\"8\"\r\n\"1\"\r\n3\r\n\"d\"\r\n\"tnc\"\r\n0\r\n3\r\n1\r\n#FALSE#\r\n\"03\"\r\n\"\"\r\n\"\"\r\n";
    SpotVariables v;
    SpotFileValues rest;
    ASSERT_EQ(ReadSpotSettings(file, v, rest), 14);
    EXPECT_EQ(v.BaudText, " 9600");
    EXPECT_EQ(v.ParityText, "n");
    EXPECT_EQ(v.SpotRoute, "tnc");
}

TEST(SpotSettingsFile, ReadingStopsAtAMissingOrMalformedValue) {
    struct Case {
        const char* file;
        int read;
    };
    const Case cases[] = {
        {"", 0},
        {"\"9600\"\r\n\"E\"\r\n", 2},
        {"\"9600\"\r\n\"E\"\r\n\"7\"\r\n\"2\"\r\n\"three\"\r\n", 4},  // text for the port
        {"\"9600\"\r\n\"E\"\r\n\"7\"\r\n\"2\"\r\n256\r\n", 4},        // no byte
        {"\"9600\"\r\n\"E\"\r\n\"7\"\r\n\"2\"\r\n-1\r\n", 4},
        {"\"9600\"\r\n\"E\"\r\n\"7\"\r\n\"2\"\r\n3\r\n\"D\"\r\n\"TNC\"\r\n0\r\n#TRUE#\r\n", 8},
        {"\"9600\"\r\n\"E\"\r\n\"7\"\r\n\"2\"\r\n3\r\n\"D\"\r\n\"TNC\"\r\n0\r\n4\r\n0\r\n#FALSE#\r\n\"03\"\r\n", 12},
        {"\"96\"00\"\r\n", 0},  // a stray quote
    };
    for (const Case& c : cases) {
        SpotVariables v;
        SpotFileValues rest;
        EXPECT_EQ(ReadSpotSettings(c.file, v, rest), c.read) << c.file;
    }
    // What was read before the failure stays; the rest keeps its values.
    SpotVariables v;
    SpotFileValues rest;
    ReadSpotSettings("\"9600\"\r\n\"E\"\r\n\"7\"\r\n\"2\"\r\n3\r\n\"D\"\r\n\"TNC\"\r\n0\r\n#TRUE#\r\n", v, rest);
    EXPECT_EQ(v.BaudText, "9600");
    EXPECT_EQ(v.CommPortNumber, 3);
    EXPECT_EQ(v.SpotRoute, "TNC");
    EXPECT_EQ(v.HandshakeOption, 1);
}

// States 0 to 2 pass and other numbers do not. For a truth value the # marks and the letter case
// do not matter, and of the numbers 0 is false and -1 true.
TEST(SpotSettingsFile, CheckStatesAndTruthValuesAsTheRestoreAppliesThem) {
    EXPECT_EQ(CheckStateValue(u"0"), 0);
    EXPECT_EQ(CheckStateValue(u"2"), 2);
    EXPECT_EQ(CheckStateValue(u""), 0);
    EXPECT_EQ(CheckStateValue(u"3"), std::nullopt);
    EXPECT_EQ(CheckStateValue(u"-1"), std::nullopt);
    EXPECT_EQ(CheckStateValue(u"yes"), std::nullopt);
    EXPECT_EQ(TruthValue(u"#TRUE#"), true);
    EXPECT_EQ(TruthValue(u"#false#"), false);
    EXPECT_EQ(TruthValue(u"True"), true);
    EXPECT_EQ(TruthValue(u"0"), false);
    EXPECT_EQ(TruthValue(u"-1"), true);
    EXPECT_EQ(TruthValue(u"List"), std::nullopt);
}

}  // namespace
