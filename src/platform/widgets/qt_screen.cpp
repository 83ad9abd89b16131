/*
 * Gives the size and work area of the primary screen in twips, by multiplying Qt's pixel geometry
 * by the twips per pixel of the same direction. The getters keep nothing between calls, and their
 * fixed fallback values agree with one another.
 */
#include "platform/widgets/qt_layers.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr double kTwipsPerInch = 1440;

// The primary screen, read fresh on each call (the user may change it). Without
// a screen: a 640 x 480 screen at 96 dpi.
class QtScreen final : public ScreenMetrics {
public:
    double ScreenWidth() const override {
        const QScreen* s = Primary();
        // At 96 dpi a pixel is 1440 / 96 = 15 twips, so 1920 pixels give 28800; the fallback is
        // 640 x 15 = 9600.
        return s ? s->geometry().width() * TwipsPerPixelX() : 9600;
    }
    double ScreenHeight() const override {
        const QScreen* s = Primary();
        return s ? s->geometry().height() * TwipsPerPixelY() : 7200;
    }
    double WorkAreaWidth() const override {
        const QScreen* s = Primary();
        return s ? s->availableGeometry().width() * TwipsPerPixelX() : 9600;
    }
    double WorkAreaHeight() const override {
        const QScreen* s = Primary();
        return s ? s->availableGeometry().height() * TwipsPerPixelY() : 7200;
    }
    double TwipsPerPixelX() const override {
        const QScreen* s = Primary();
        // A screen that reports no positive dpi also gets 15, which avoids a division by zero.
        return s && s->logicalDotsPerInchX() > 0 ? kTwipsPerInch / s->logicalDotsPerInchX() : 15;
    }
    double TwipsPerPixelY() const override {
        const QScreen* s = Primary();
        return s && s->logicalDotsPerInchY() > 0 ? kTwipsPerInch / s->logicalDotsPerInchY() : 15;
    }

private:
    static const QScreen* Primary() {
        // With no application object, or only a QCoreApplication, the cast gives null and the
        // callers use their fallbacks.
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                   ? QGuiApplication::primaryScreen()
                   : nullptr;
    }
};

}  // namespace

ScreenMetrics& QtScreenMetrics() {
    static QtScreen real;
    return real;
}
