/*
 * Checks how the keyer's settings are written to and read from a file of eighteen lines. The tests
 * start from one good example, kDoneExample, and write it, read it back, cut it short or change a
 * single line. The count itemsApplied separates two outcomes: a value that is replaced while
 * reading goes on to 18, and one that stops the reading and leaves the later settings at their
 * initial values.
 */
#include "transmit/cw_settings_file.h"

#include <gtest/gtest.h>

#include <QByteArrayList>

namespace {

// The last line gets its CR LF too, so splitting at '\n' gives an empty piece after the
// eighteenth.
QByteArray Lines(std::initializer_list<const char*> lines) {
    QByteArray out;
    for (const char* l : lines) out += QByteArray(l) + "\r\n";
    return out;
}

const QByteArray kDoneExample = Lines({"\"CQ TEST $\"", "\"$ *\"", "\"TU $ !\"", "\"\"", "\"\"", "\"\"", "\"\"",
                                       "\"\"", "\"VVV DE \"", "\"1\"", "\"25\"", "\"\"", "\"AGN?\"", "\"-2\"",
                                       "2", "\"&H378\"", "1", "\"5\""});

TEST(CWSettingsFile, WritesTheEighteenLinesAndReadsThemBack) {
    CWSettings s;
    s.messages[0] = "CQ TEST $";
    s.messages[1] = "$ *";
    s.messages[2] = "TU $ !";
    s.messages[8] = "VVV DE ";
    s.port = "1";
    s.speed = "25";
    s.messageF11 = "AGN?";
    s.wordSpace = "-2";
    s.keyingMode = 2;
    s.display = true;
    s.repeat = "5";
    EXPECT_EQ(WriteCWSettings(s), kDoneExample);

    const CWSettingsRead read = ReadCWSettings(kDoneExample);
    EXPECT_EQ(read.itemsApplied, 18);
    // Writing the result again compares all the settings at once, including those not set above,
    // such as the parallel address.
    EXPECT_EQ(WriteCWSettings(read.settings), kDoneExample);
    EXPECT_EQ(read.repeatIntervalMs, 5000);
}

// An empty F9 line in a file is read as "VVV DE ", but with no file at all the message stays
// empty.
TEST(CWSettingsFile, MissingAndShortFilesKeepTheInitialValues) {
    const CWSettingsRead none = ReadCWSettings({});
    EXPECT_EQ(none.itemsApplied, 0);
    EXPECT_EQ(none.settings.messages[8], "");  // no default F9 without a file
    EXPECT_EQ(none.settings.speed, "13");
    EXPECT_EQ(none.settings.keyingMode, 0);
    EXPECT_TRUE(none.settings.display);
    EXPECT_EQ(none.settings.parallelAddress, "&H378");

    // Ends before the keying code: everything read stays, the rest initial.
    const CWSettingsRead shortFile = ReadCWSettings(kDoneExample.left(kDoneExample.indexOf("2\r\n\"&H")));
    EXPECT_EQ(shortFile.itemsApplied, 14);
    EXPECT_EQ(shortFile.settings.wordSpace, "-2");
    EXPECT_EQ(shortFile.settings.keyingMode, 0);
    EXPECT_TRUE(shortFile.settings.display);
    EXPECT_EQ(shortFile.settings.repeat, "0");
}

TEST(CWSettingsFile, ValuesAsTheKeyerCanUseThem) {
    const struct {
        int line;  // 1-based
        const char* value;
        int applied;
        const char* field;
        const char* expected;
    } cases[] = {
        {9, "\"\"", 18, "F9", "VVV DE "},
        {11, "\"fast\"", 18, "speed", "0"},
        {11, "\"\"", 18, "speed", "0"},
        {14, "\"-12\"", 18, "wordSpace", "-8"},
        {14, "\"wide\"", 18, "wordSpace", "0"},
        {15, "4", 18, "mode", "0"},
        {15, "7", 18, "mode", "0"},
        {15, "5", 18, "mode", "5"},
        {15, "300", 14, "mode", "0"},       // not 0 to 255: reading stops
        {15, "\"DTR\"", 14, "mode", "0"},
        {17, "0", 18, "display", "0"},
        {17, "\"yes\"", 16, "display", "1"},  // stops: the display keeps its initial tick
        {18, "\"59.5\"", 18, "repeat", "59.5"},
        {18, "\"65.536\"", 18, "repeat", "0"},  // more than a timer holds
        {18, "\"-1\"", 18, "repeat", "0"},
        {18, "\"soon\"", 18, "repeat", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        QList<QByteArray> lines = kDoneExample.split('\n');
        // The split removed the '\n' but left the '\r', which the new value must bring along; the
        // join puts the '\n' back.
        lines[c.line - 1] = QByteArray(c.value) + "\r";
        const CWSettingsRead read = ReadCWSettings(lines.join('\n'));
        EXPECT_EQ(read.itemsApplied, c.applied);
        const CWSettings& s = read.settings;
        const std::string field = c.field;
        QString got = field == "F9" ? s.messages[8]
                      : field == "speed" ? s.speed
                      : field == "wordSpace" ? s.wordSpace
                      : field == "mode" ? QString::number(s.keyingMode)
                      : field == "display" ? QString::number(s.display)
                      : s.repeat;
        EXPECT_EQ(got.toStdString(), c.expected);
    }
    // The repeat interval follows the seconds, rounded.
    QList<QByteArray> lines = kDoneExample.split('\n');
    lines[17] = "\"59.5\"\r";
    EXPECT_EQ(ReadCWSettings(lines.join('\n')).repeatIntervalMs, 59500);
}

// The limit works on the number, so -8.5 becomes -8 as well. Text that is not a number is returned
// unchanged here, whereas reading a file turns it into 0.
TEST(ClampWordSpace, BelowMinusEightBecomesMinusEight) {
    EXPECT_EQ(ClampWordSpace("-12"), "-8");
    EXPECT_EQ(ClampWordSpace("-8.5"), "-8");
    EXPECT_EQ(ClampWordSpace("-8"), "-8");
    EXPECT_EQ(ClampWordSpace("-"), "-");  // not yet a number while typing
    EXPECT_EQ(ClampWordSpace("3"), "3");
}

}  // namespace
