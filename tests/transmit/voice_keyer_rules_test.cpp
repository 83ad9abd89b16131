#include "transmit/voice_keyer_rules.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

const QByteArray kDoneExample =
    "\"/home/op/waves/cq.wav\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
    "\"3\"\r\n1\r\n\"0.5\"\r\n\"&H278\"\r\n";

TEST(VoiceSettingsFile, WritesThirteenLinesPathsTrimmedTheRestAsTyped) {
    VoiceSettings s;
    s.texts[0] = QStringLiteral("  /home/op/waves/cq.wav  ");
    s.texts[9] = QStringLiteral("3");
    s.pttLine = 1;
    s.repeatText = QStringLiteral("0.5");
    s.parallelAddress = QStringLiteral("&H278");
    EXPECT_EQ(VoiceSettingsBytes(s), kDoneExample);

    // Untrimmed where the file keeps the box as it is; the file has no room for a quote.
    s.texts[9] = QStringLiteral(" 3");
    s.texts[1] = QStringLiteral("/w/\"f2\".wav");
    const QByteArray b = VoiceSettingsBytes(s);
    EXPECT_TRUE(b.startsWith("\"/home/op/waves/cq.wav\"\r\n\"/w/f2.wav\"\r\n")) << b.toStdString();
    EXPECT_TRUE(b.contains("\r\n\" 3\"\r\n1\r\n")) << b.toStdString();
}

TEST(VoiceSettingsFile, ReadsBackWhatItWrote) {
    const VoiceSettingsRead r = ReadVoiceSettings(kDoneExample);
    EXPECT_EQ(r.itemsApplied, 13);
    EXPECT_EQ(r.values.texts[0], "/home/op/waves/cq.wav");
    for (int i = 1; i < 9; ++i) EXPECT_EQ(r.values.texts[i], "");
    EXPECT_EQ(r.values.texts[9], "3");
    EXPECT_EQ(r.values.pttLine, 1);
    EXPECT_EQ(r.values.repeatText, "0.5");
    EXPECT_EQ(r.values.repeatIntervalMs, 500);
    EXPECT_EQ(r.values.parallelAddress, "&H278");
}

// Items 11 to 13 of a file whose first ten are fine.
QByteArray Tail(const char* tail) {
    return QByteArray("\"a\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"2\"\r\n") + tail;
}

TEST(VoiceSettingsFile, ItemsThatCannotBeAppliedAndShortFiles) {
    const struct {
        const char* tail;
        int applied;
        int line;
        const char* repeat;
        int intervalMs;
        const char* address;
    } cases[] = {
        {"2\r\n\"59.9\"\r\n\"&H3BC\"\r\n", 13, 2, "59.9", 59900, "&H3BC"},
        // What a timer can count is taken as it is, even past the box's own 60 s limit.
        {"0\r\n\"65.535\"\r\n\"&H278\"\r\n", 13, 0, "65.535", 65535, "&H278"},
        // Mended: these ended the reading, so the address fell back to &H378.
        {"0\r\n\"65.536\"\r\n\"&H278\"\r\n", 13, 0, "0", 0, "&H278"},
        {"0\r\n\"abc\"\r\n\"&H278\"\r\n", 13, 0, "0", 0, "&H278"},
        {"0\r\n\"-1\"\r\n\"&H278\"\r\n", 13, 0, "0", 0, "&H278"},
        {"0\r\n\"\"\r\n\"&H278\"\r\n", 13, 0, "0", 0, "&H278"},
        // An empty item 11 counts as 0; another number leaves the choice.
        {"\r\n\"1\"\r\n\"&H278\"\r\n", 13, 0, "1", 1000, "&H278"},
        {"3\r\n\"1\"\r\n\"&H278\"\r\n", 13, -1, "1", 1000, "&H278"},
        // Item 11 that is no number ends the reading there.
        {"\"RTS\"\r\n\"1\"\r\n\"&H278\"\r\n", 10, 0, "", 0, ""},
        {"1\r\n\"1\"\r\n", 12, 1, "1", 1000, ""},
        {"", 10, 0, "", 0, ""},
        // An empty line is an empty item: here an empty address.
        {"1\r\n\"1\"\r\n\r\n", 13, 1, "1", 1000, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        const VoiceSettingsRead r = ReadVoiceSettings(Tail(c.tail));
        EXPECT_EQ(r.itemsApplied, c.applied);
        EXPECT_EQ(r.values.texts[9], "2");
        if (c.applied >= 11) {
            EXPECT_EQ(r.values.pttLine, c.line);
        }
        if (c.applied >= 12) {
            EXPECT_EQ(r.values.repeatText, QString::fromLatin1(c.repeat));
            EXPECT_EQ(r.values.repeatIntervalMs, c.intervalMs);
        }
        if (c.applied >= 13) {
            EXPECT_EQ(r.values.parallelAddress, QString::fromLatin1(c.address));
        }
    }
}

TEST(VoiceKeyerBoxes, KeyRules) {
    const auto after = [](void (*rule)(int&), int k) {
        rule(k);
        return k;
    };
    EXPECT_EQ(after(AddressKeyPress, 'h'), 'H');
    EXPECT_EQ(after(AddressKeyPress, '&'), '&');
    EXPECT_EQ(after(AddressKeyPress, '"'), 0);
    EXPECT_FALSE(StorableWavePath(QStringLiteral("/w/\"cq\".wav")));
    EXPECT_TRUE(StorableWavePath(QStringLiteral("/w/cq's.wav")));
}

}  // namespace
