/*
 * Checks the conversion between BGR numbers and QColor in both directions, and the system colours
 * taken from the palette.
 */
#include "platform/widgets/vbcolor.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

TEST(VbColor, TurnsBgrValuesIntoColours) {
    const struct {
        int32_t bgr;
        QColor color;
    } cases[] = {
        {0x00FF0000, QColor(0, 0, 255)},     // blue in the high byte
        {0x000000FF, QColor(255, 0, 0)},     // red in the low byte
        {0x0000FF00, QColor(0, 255, 0)},
        {0x00C0C000, QColor(0, 192, 192)},   // teal
        {0x00000000, QColor(0, 0, 0)},
        {0x00FFFFFF, QColor(255, 255, 255)},
        {0x00123456, QColor(0x56, 0x34, 0x12)},
    };
    // Each value must survive the round trip. In 0x00123456 the low byte 56 is red, 34 green and
    // 12 blue.
    for (const auto& c : cases) {
        EXPECT_EQ(VbColor(c.bgr), c.color) << std::hex << c.bgr;
        EXPECT_EQ(ToVbColor(c.color), c.bgr) << std::hex << c.bgr;
    }
}

TEST(VbColor, SystemColoursComeFromThePalette) {
    const QPalette p = QGuiApplication::palette();
    // The set top bit marks a system colour; such a literal does not fit int32_t, hence the cast.
    EXPECT_EQ(VbColor(static_cast<int32_t>(0x8000000F)), p.color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(VbColor(static_cast<int32_t>(0x80000005)), p.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(VbColor(static_cast<int32_t>(0x80000008)), p.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(VbColor(static_cast<int32_t>(0x80000012)),
              p.color(QPalette::Active, QPalette::ButtonText));
    // A number without a checked palette role must still give a usable colour.
    EXPECT_TRUE(VbColor(static_cast<int32_t>(0x800000FF)).isValid());
}

TEST(VbColor, AlphaIsDropped) {
    // The alpha of 10 leaves the top byte 0.
    EXPECT_EQ(ToVbColor(QColor(1, 2, 3, 10)), 0x00030201);
}
