#include "platform/blanks.h"

#include <gtest/gtest.h>

TEST(Blanks, OnlySpacesAreTrimmed) {
    EXPECT_EQ(TrimBlanks(u"  K1ABC \t "), QStringLiteral("K1ABC \t"));
    EXPECT_EQ(TrimRightBlanks(u" 599  "), QStringLiteral(" 599"));
    EXPECT_EQ(TrimBlanks(u"\r\nDX de K1ABC \r\n"), QStringLiteral("\r\nDX de K1ABC \r\n"));
    EXPECT_EQ(TrimBlanks(u"   "), QString());
}
