/*
 * Checks the text form of the keyer settings purely in memory, from settings to bytes and back.
 * The file holds eight lines in a fixed order, with the port, pin configuration and mode bare and
 * the five box texts in quotes. Reading goes line by line and stops at the first bad value, so
 * what came before it is kept and the rest stays at its defaults.
 */
#include "transmit/winkey_settings_file.h"

#include <gtest/gtest.h>

namespace {

TEST(WinKeySettingsFile, WritesTheEightLinesInRecordForm) {
    WinKeySettings s;
    s.port = 5;
    s.speed = "13";
    // An empty text is still written, as a pair of quotes, so the later lines keep their places.
    s.tail = "";
    EXPECT_EQ(WriteWinKeySettings(s), QByteArray("5\r\n\"13\"\r\n\"50\"\r\n\"0\"\r\n\"\"\r\n\"50\"\r\n6\r\n0\r\n"));
}

TEST(WinKeySettingsFile, ReadsWhatItWrote) {
    WinKeySettings s;
    s.port = 255;
    s.speed = "30";
    s.weight = "45";
    s.leadIn = "3";
    s.tail = "120";
    s.ratio = "67";
    s.pinConfig = 5;
    s.mode = 48;
    const WinKeySettingsRead read = ReadWinKeySettings(WriteWinKeySettings(s));
    EXPECT_EQ(read.itemsRead, 8);
    EXPECT_FALSE(read.damaged);
    // The values differ from the defaults, so a field that was lost or swapped would show.
    const WinKeySettings& r = read.settings;
    EXPECT_EQ(std::tie(r.port, r.speed, r.weight, r.leadIn, r.tail, r.ratio, r.pinConfig, r.mode),
              std::tie(s.port, s.speed, s.weight, s.leadIn, s.tail, s.ratio, s.pinConfig, s.mode));
}

TEST(WinKeySettingsFile, StopsAtTheFirstValueItCannotTake) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int itemsRead;
        bool damaged;
        int port, pinConfig, mode;
    };
    const Case cases[] = {
        {"six lines", "3\r\n\"20\"\r\n\"50\"\r\n\"0\"\r\n\"0\"\r\n\"50\"\r\n", 6, false, 3, 6, 0},
        {"seven lines", "3\r\n\"20\"\r\n\"50\"\r\n\"0\"\r\n\"0\"\r\n\"50\"\r\n8\r\n", 7, false, 3, 8, 0},
        {"LF only", "3\n\"20\"\n\"50\"\n\"0\"\n\"0\"\n\"50\"\n5\n16\n", 8, false, 3, 5, 16},
        {"CR only", "3\r\"20\"\r\"50\"\r\"0\"\r\"0\"\r\"50\"\r5\r16\r", 8, false, 3, 5, 16},
        {"empty", "", 0, true, 0, 6, 0},
        {"short", "3\r\n\"20\"\r\n\"50\"\r\n\"0\"\r\n", 4, true, 3, 6, 0},
        {"300 on line 1", "300\r\n\"20\"\r\n", 0, true, 0, 6, 0},
        {"abc on line 1", "abc\r\n\"20\"\r\n", 0, true, 0, 6, 0},
        {"300 on line 7", "3\r\n\"20\"\r\n\"50\"\r\n\"0\"\r\n\"0\"\r\n\"50\"\r\n300\r\n16\r\n", 6, true, 3, 6, 0},
        {"abc on line 8", "3\r\n\"20\"\r\n\"50\"\r\n\"0\"\r\n\"0\"\r\n\"50\"\r\n5\r\nabc\r\n", 7, true, 3, 5, 0},
        {"binary", QByteArray("\x01\xff\x00\x7f\xc3", 5), 0, true, 0, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WinKeySettingsRead read = ReadWinKeySettings(c.bytes);
        EXPECT_EQ(read.itemsRead, c.itemsRead);
        EXPECT_EQ(read.damaged, c.damaged);
        EXPECT_EQ(read.settings.port, c.port);
        EXPECT_EQ(read.settings.pinConfig, c.pinConfig);
        EXPECT_EQ(read.settings.mode, c.mode);
    }
}

}  // namespace
