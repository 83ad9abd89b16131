/*
 * Checks the layout of the logo window, how long it stays open and what closes it early. Timer1
 * closes the window and Timer2 brings up the banner in Image2. A readable splash.jpg replaces the
 * picture, lengthens Timer1 and keeps Timer2 off; it is read when the window is loaded, so a test
 * has to write it before calling frmCorvaneLogo(). The windows run their real modal loop, so times
 * are checked against ranges.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include "model/state.h"
#include "startup/logo_window.h"
#include "startup/user_folders.h"
#include "support/scoped_screen.h"
#include "support/scripted_dialogs.h"

namespace {
class LogoWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ResetState(); }
    void TearDown() override {
        // Unloading makes the next test load a new window, with its own picture and timer
        // settings.
        if (class frmCorvaneLogo* logo = frmCorvaneLogoIfLoaded()) logo->Unload();
    }

    QString SplashPath() {
        return SubFolderPath(UserDataFolder("\\Corvane Software", "\\Shared"), "\\Shared") + "/splash.jpg";
    }
    // Shows the window modally and gives the ms until it closed; at each of
    // checkAtMs the banner's visibility is noted.
    qint64 ShowAndWatch(class frmCorvaneLogo& logo, std::initializer_list<int> checkAtMs, QList<bool>* banner) {
        // The checks are queued before exec(), which blocks until the window closes and runs them
        // from its event loop. The window is their context, so they are dropped if it is destroyed
        // first.
        for (int ms : checkAtMs)
            QTimer::singleShot(ms, &logo, [&logo, banner] { banner->append(logo.Image2->isVisible()); });
        QElapsedTimer elapsed;
        elapsed.start();
        logo.exec();
        return elapsed.elapsed();
    }

    ScopedScriptedDialogs dialogs;
    ScopedFixedScreen screen{19200, 14400, 19200, 13800};
};

void Click(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The left button caused the release but is no longer held, so the set of pressed buttons is
    // empty.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}
}  // namespace

TEST_F(LogoWindowTest, LayoutInPixelsOfTheScreen) {
    class frmCorvaneLogo& logo = frmCorvaneLogo();
    EXPECT_EQ(logo.objectName(), "frmCorvaneLogo");
    EXPECT_TRUE(logo.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(logo.palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(logo.size(), QSize(957, 528));      // 14355 x 7920 twips
    // At 15 twips a pixel, x is (19200 - 14355) / 2 = 2422.5 twips, or 161.5 pixels, rounded to
    // 162. For y, (14400 - 7920) / 2 - 170 = 3070 twips gives 205; the screen's 14400 counts here,
    // not its 13800.
    EXPECT_EQ(logo.pos(), QPoint(162, 205));      // centred, 170 twips above the centre
    // The picture is larger than the window, from -32 to 968 across a width of 957 and from -16 to
    // 547 down a height of 528, so its edges are cut off.
    EXPECT_EQ(logo.Image1->geometry(), QRect(-32, -16, 1000, 563));
    EXPECT_EQ(logo.Image2->geometry(), QRect(600, 408, 316, 85));
    // The window is not shown yet, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the banner would appear with it.
    EXPECT_FALSE(logo.Image2->isVisibleTo(&logo));
    EXPECT_EQ(BuiltInLogoPicture().size(), QSize(1000, 563));
    EXPECT_EQ(BuiltInBannerPicture().size(), QSize(316, 85));
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(LogoWindowTest, BannerAfterElevenHundredMsAndCloseAfterNineteenHundred) {
    class frmCorvaneLogo& logo = frmCorvaneLogo();
    QList<bool> banner;
    // The two looks lie 500 ms before and after the banner's 1100 ms. The time range allows a
    // timer that fires slightly early and a slow machine.
    const qint64 ms = ShowAndWatch(logo, {600, 1600}, &banner);
    EXPECT_EQ(banner, (QList<bool>{false, true}));
    EXPECT_GE(ms, 1850);
    EXPECT_LT(ms, 2600);
    EXPECT_FALSE(logo.Timer1.Enabled());
    EXPECT_FALSE(logo.Timer2.Enabled());
}

TEST_F(LogoWindowTest, SplashPictureReplacesTheLogoForTwentySevenHundredMs) {
    QImage picture(640, 400, QImage::Format_RGB32);
    picture.fill(QColor(20, 90, 160));
    ASSERT_TRUE(picture.save(SplashPath(), "JPG"));

    class frmCorvaneLogo& logo = frmCorvaneLogo();
    EXPECT_EQ(logo.Image1->pixmap().size(), QSize(640, 400));
    EXPECT_EQ(logo.Image1->geometry(), QRect(-32, -16, 640, 400));
    EXPECT_EQ(logo.Timer1.Interval(), 2700);
    EXPECT_FALSE(logo.Timer2.Enabled());
    QList<bool> banner;
    // Both looks come after the usual 1100 ms for the banner, and the second also after the usual
    // closing time of 1900 ms.
    const qint64 ms = ShowAndWatch(logo, {1600, 2300}, &banner);
    EXPECT_EQ(banner, (QList<bool>{false, false}));
    EXPECT_GE(ms, 2650);
    EXPECT_LT(ms, 3600);
}

TEST_F(LogoWindowTest, DamagedSplashPictureKeepsTheBuiltInLogoAndTheDesignTimes) {
    QFile file(SplashPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // These are the opening bytes of a JPEG file, so the picture fails in decoding and not merely
    // for a wrong start.
    file.write("\xff\xd8\xff\xe0 this is not a picture");
    file.close();

    class frmCorvaneLogo& logo = frmCorvaneLogo();
    EXPECT_EQ(logo.Image1->pixmap().size(), QSize(1000, 563));
    EXPECT_EQ(logo.Timer1.Interval(), 1900);
    EXPECT_TRUE(logo.Timer2.Enabled());
    QList<bool> banner;
    const qint64 ms = ShowAndWatch(logo, {1600}, &banner);
    EXPECT_EQ(banner, QList<bool>{true});
    EXPECT_GE(ms, 1850);
    EXPECT_LT(ms, 2600);
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(LogoWindowTest, ClickOnTheLogoClosesAtOnceButEscDoesNot) {
    class frmCorvaneLogo& logo = frmCorvaneLogo();
    QTimer::singleShot(100, &logo, [&logo] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&logo, &esc);
    });
    QTimer::singleShot(400, &logo, [&logo] { Click(logo.Image1); });
    QElapsedTimer elapsed;
    elapsed.start();
    logo.exec();
    // Had Esc at 100 ms closed the window, as it does an ordinary QDialog, the time would be far
    // below 380. The upper limit shows that the click and not Timer1 closed it.
    EXPECT_GE(elapsed.elapsed(), 380);
    EXPECT_LT(elapsed.elapsed(), 1000);
    EXPECT_FALSE(logo.Timer1.Enabled());
    EXPECT_FALSE(logo.Timer2.Enabled());
}
