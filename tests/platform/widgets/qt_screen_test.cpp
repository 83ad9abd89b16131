/*
 * Checks that Screen() reports the primary screen in twips and that a fixed screen stands in for
 * it until its scope ends.
 */
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include "support/scoped_screen.h"

TEST(Screen, RealProviderGivesThePrimaryScreenInTwips) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    const ScreenMetrics& s = Screen();
    // An inch has 1440 twips, so at 96 dots per inch a pixel is 15.
    EXPECT_DOUBLE_EQ(s.TwipsPerPixelX(), 1440 / primary->logicalDotsPerInchX());
    EXPECT_DOUBLE_EQ(s.TwipsPerPixelY(), 1440 / primary->logicalDotsPerInchY());
    EXPECT_DOUBLE_EQ(s.ScreenWidth(), primary->geometry().width() * s.TwipsPerPixelX());
    EXPECT_DOUBLE_EQ(s.ScreenHeight(), primary->geometry().height() * s.TwipsPerPixelY());
    EXPECT_GT(s.WorkAreaWidth(), 0);
    EXPECT_GT(s.WorkAreaHeight(), 0);
    EXPECT_LE(s.WorkAreaWidth(), s.ScreenWidth());
    EXPECT_LE(s.WorkAreaHeight(), s.ScreenHeight());
}

TEST(Screen, InstalledMetricsReplaceTheRealScreenForTheScope) {
    const ScreenMetrics* real = &Screen();
    {
        // At 15 twips per pixel, 1024 becomes 15360 and 728 becomes 10920.
        ScopedFixedScreen fixed(1024 * 15, 768 * 15, 1024 * 15, 728 * 15);
        EXPECT_EQ(Screen().ScreenWidth(), 15360);
        EXPECT_EQ(Screen().WorkAreaHeight(), 10920);
        EXPECT_EQ(Screen().TwipsPerPixelY(), 15);
    }
    // Compares addresses: the same object must be back.
    EXPECT_EQ(&Screen(), real);
}
