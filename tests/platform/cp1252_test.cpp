#include <gtest/gtest.h>

#include "platform/cp1252.h"

TEST(Cp1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all += char(b);
    const QString text = DecodeCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(EncodeCp1252(text), all);
}

TEST(Cp1252, DecodesTheCodePageCharacters) {
    const struct {
        unsigned char byte;
        char16_t ch;
    } cases[] = {
        {'A', u'A'},     {0x80, u'\u20AC'}, {0x82, u'\u201A'}, {0x8A, u'\u0160'},
        {0x91, u'\u2018'}, {0x94, u'\u201D'}, {0x96, u'\u2013'}, {0x99, u'\u2122'},
        {0x9F, u'\u0178'}, {0xA0, u'\u00A0'}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'},
        // Undefined in the code page: kept as the same code point.
        {0x81, u'\u0081'}, {0x8D, u'\u008D'}, {0x8F, u'\u008F'}, {0x90, u'\u0090'},
        {0x9D, u'\u009D'},
    };
    for (const auto& c : cases) {
        const QByteArray byte(1, char(c.byte));
        EXPECT_EQ(DecodeCp1252(byte), QString(QChar(c.ch))) << int(c.byte);
        EXPECT_EQ(EncodeCp1252(QString(QChar(c.ch))), byte) << int(c.byte);
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // U+0080 is not the euro sign's byte; U+0141, U+4E2D and the emoji (two
    // UTF-16 units, one '?') have no byte at all.
    EXPECT_EQ(EncodeCp1252(u"a\u0080b\u0141c\u4E2Dd\U0001F600e"), QByteArray("a?b?c?d?e"));
    EXPECT_EQ(EncodeCp1252(u"Cura\u00E7ao \u20AC5"), QByteArray("Cura\xE7" "ao \x80" "5"));
    EXPECT_EQ(EncodeCp1252(QString("x") + QChar(0xD800) + "y"), QByteArray("x?y"));  // lone half
}
