/*
 * Shows the start-up logo and paints its two built-in pictures. ShowLogoWindow creates the window
 * through the lazy slot, whose Load places it and swaps in a splash picture if one can be read,
 * and then blocks in exec. Timer2 uncovers the banner; Timer1 or a click on the picture ends the
 * dialog. The ways out meet in done, which stops both timers, and Unload then hands the window to
 * the event loop for deletion.
 */
#include "startup/logo_window.h"

#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

#include "platform/screen.h"
#include "startup/user_folders.h"

namespace {
// Positions and the window size are in twips, picture sizes in pixels. At 15 twips per pixel the
// window is 14355 / 15 = 957 by 7920 / 15 = 528 pixels.
int ToPixelsX(double twips) { return int(std::lround(twips / Screen().TwipsPerPixelX())); }
int ToPixelsY(double twips) { return int(std::lround(twips / Screen().TwipsPerPixelY())); }

// Negative, so the picture starts outside the window and its edges are cut off: at 15 twips per
// pixel it begins at -32, -16.
constexpr double kPictureLeft = -480, kPictureTop = -240;  // twips from the window corner
constexpr double kBannerLeft = 9000, kBannerTop = 6120;
}  // namespace

void ClickableImage::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A release outside the label does not count, so a press can be taken back by dragging away.
    // The test of onClick is needed because calling an empty std::function throws.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
        onClick();
}

frmCorvaneLogo::frmCorvaneLogo(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog),
      Image1(new ClickableImage(this)),
      Image2(new QLabel(this)) {
    setObjectName(QStringLiteral("frmCorvaneLogo"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image2->setObjectName(QStringLiteral("Image2"));
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer2.setObjectName(QStringLiteral("Timer2"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setFixedSize(ToPixelsX(kInsideWidth), ToPixelsY(kInsideHeight));

    Image1->setPixmap(QPixmap::fromImage(BuiltInLogoPicture()));
    Image1->onClick = [this] { Image1_Click(); };
    Image2->setPixmap(QPixmap::fromImage(BuiltInBannerPicture()));
    // The size is that of the banner picture in pixels, so the two must change together or the
    // label cuts it off.
    Image2->setGeometry(ToPixelsX(kBannerLeft), ToPixelsY(kBannerTop), 316, 85);
    Image2->setVisible(false);

    Timer1.onTimer = [this] { Timer1_Timer(); };
    Timer2.onTimer = [this] { Timer2_Timer(); };
    // The banner interval is the shorter one, so the banner is seen for the last 800 ms of the
    // built-in logo.
    Timer1.SetInterval(kLogoMs);
    Timer2.SetInterval(kBannerMs);
    Timer1.SetEnabled(true);
    Timer2.SetEnabled(true);
}

void frmCorvaneLogo::Load() {
    if (loaded_) return;
    // Set before Form_Load runs, so a nested Load returns at once.
    loaded_ = true;
    Form_Load();
}

void frmCorvaneLogo::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    done(0);
    // Deletion waits for the event loop, so a caller that is still inside one of the window's own
    // handlers does not lose the object under it.
    deleteLater();
}

void frmCorvaneLogo::Form_Load() {
    const double left = (Screen().ScreenWidth() - kInsideWidth) / 2;
    // Centred, then raised by 170 twips. For a screen 16200 twips high, top is (16200 - 7920) / 2
    // - 170 = 3970.
    const double top = (Screen().ScreenHeight() - kInsideHeight) / 2 - 170;
    move(ToPixelsX(left), ToPixelsY(top));

    const QString folder = SubFolderPath(UserDataFolder(QStringLiteral("\\Corvane Software"),
                                                        QStringLiteral("\\Shared")),
                                         QStringLiteral("\\Shared"));
    const QString splash = folder + QStringLiteral("/splash.jpg");
    QImage picture;
    // A picture that cannot be read leaves the built-in logo and its times.
    if (QFileInfo(splash).isFile() && QImageReader(splash).read(&picture)) {
        Image1->setPixmap(QPixmap::fromImage(picture));
        // A splash picture stays for kSplashMs instead of kLogoMs, and with Timer2 off the banner
        // never appears over it.
        Timer1.SetEnabled(false);
        Timer1.SetInterval(kSplashMs);
        Timer1.SetEnabled(true);
        Timer2.SetEnabled(false);
    }
    // Comes after the choice of picture, because the label takes the size of the pixmap it now
    // holds.
    Image1->setGeometry(ToPixelsX(kPictureLeft), ToPixelsY(kPictureTop),
                        Image1->pixmap().width(), Image1->pixmap().height());
}

namespace {
// The accessor function has the same name as the class and hides it, so the type has to be written
// with "class" from here on.
LazyForm<class frmCorvaneLogo>& Slot() {
    static LazyForm<class frmCorvaneLogo> slot;
    return slot;
}
}  // namespace

class frmCorvaneLogo& frmCorvaneLogo() { return Slot()(); }
class frmCorvaneLogo* frmCorvaneLogoIfLoaded() { return Slot().IfLoaded(); }

void ShowLogoWindow() {
    frmCorvaneLogo().exec();
    // exec only hides the window when it ends; the object lives on until this Unload. The pointer
    // is tested in case no window is loaded any more.
    if (class frmCorvaneLogo* logo = frmCorvaneLogoIfLoaded()) logo->Unload();
}

void frmCorvaneLogo::Image1_Click() { done(0); }
void frmCorvaneLogo::Timer1_Timer() { done(0); }
void frmCorvaneLogo::Timer2_Timer() { Image2->setVisible(true); }

void frmCorvaneLogo::done(int result) {
    // Stopped first, so that a late tick cannot end the dialog a second time or uncover the banner
    // after closing.
    Timer1.SetEnabled(false);
    Timer2.SetEnabled(false);
    QDialog::done(result);
}

void frmCorvaneLogo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;  // the logo ends on its timer or a click, never on Esc
    QDialog::keyPressEvent(event);
}

QImage BuiltInLogoPicture() {
    QImage image(1000, 563, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, 563);
    sky.setColorAt(0.0, QColor(4, 8, 24));
    sky.setColorAt(0.65, QColor(12, 30, 70));
    sky.setColorAt(1.0, QColor(2, 4, 12));
    // A new QImage holds undefined pixels; this fill covers them all before anything else is
    // drawn.
    p.fillRect(image.rect(), sky);

    // Night-time stars: the band comes alive after dark.
    quint32 seed = 160;
    // The seed is fixed and the quint32 arithmetic wraps, so the stars are the same on every run.
    // The first step gives 1280228223, hence x = 223. Rows stay in 0 to 329 and alpha in 60 to
    // 209.
    for (int i = 0; i < 140; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const int x = int(seed % 1000);
        seed = seed * 1664525u + 1013904223u;
        const int y = int(seed % 330);
        seed = seed * 1664525u + 1013904223u;
        p.setPen(QColor(255, 255, 255, 60 + int(seed % 150)));
        p.drawPoint(x, y);
    }

    // The curve of the earth with a glow along the grey line.
    QRadialGradient glow(510, 980, 620);
    glow.setColorAt(0.70, QColor(40, 120, 200, 0));
    glow.setColorAt(0.74, QColor(70, 170, 255, 110));
    glow.setColorAt(0.80, QColor(10, 30, 60, 0));
    // Without this the circles would be outlined in the last star's colour.
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(510, 980), 620, 620);
    p.setBrush(QColor(3, 10, 22));
    // The centre lies below the picture's bottom edge, so only the cap shows, its top at y = 980 -
    // 560 = 420.
    p.drawEllipse(QPointF(510, 980), 560, 560);

    // An inverted-L antenna on the horizon.
    p.setPen(QPen(QColor(190, 200, 215), 3));
    p.drawLine(QPointF(150, 470), QPointF(150, 300));
    p.drawLine(QPointF(150, 300), QPointF(330, 300));
    p.setPen(QPen(QColor(190, 200, 215, 120), 1));
    p.drawLine(QPointF(150, 330), QPointF(95, 462));
    p.drawLine(QPointF(150, 330), QPointF(205, 462));

    // A long wave leaving the antenna.
    QPainterPath wave;
    for (int x = 340; x <= 930; x += 2) {
        // The swing shrinks to the right: fade is 1 at x = 340 and about 0.16 at x = 930, so 22
        // pixels become about 3.5.
        const double fade = 1.0 - (x - 340) / 700.0;
        const double y = 300 + 22 * fade * std::sin((x - 340) / 38.0);
        // The first point must be a moveTo, or the path would start with a line from 0, 0.
        if (x == 340) wave.moveTo(x, y); else wave.lineTo(x, y);
    }
    p.setPen(QPen(QColor(255, 190, 60), 3));
    // The disc's brush is still set and would fill the wave's path.
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);

    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(132);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(235, 240, 250));
    p.drawText(QRect(300, 90, 620, 160), Qt::AlignCenter, QStringLiteral("Kelvra"));

    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(30);
    p.setFont(sub);
    p.setPen(QColor(255, 200, 90));
    p.drawText(QRect(300, 240, 620, 40), Qt::AlignCenter, QStringLiteral("160 Meter Contest Log"));
    sub.setPixelSize(20);
    p.setFont(sub);
    p.setPen(QColor(150, 180, 220));
    p.drawText(QRect(300, 330, 620, 30), Qt::AlignCenter, QStringLiteral("1.8 \u2013 2.0 MHz  \u00b7  CW and SSB"));
    return image;
}

QImage BuiltInBannerPicture() {
    QImage image(316, 85, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, 85);
    back.setColorAt(0.0, QColor(40, 44, 52));
    back.setColorAt(1.0, QColor(14, 16, 20));
    p.fillRect(image.rect(), back);
    p.setPen(QPen(QColor(255, 190, 60), 2));
    p.drawRoundedRect(QRectF(2, 2, 312, 81), 8, 8);

    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(24);
    name.setBold(true);
    p.setFont(name);
    p.setPen(QColor(235, 240, 250));
    p.drawText(QRect(0, 10, 316, 36), Qt::AlignCenter, QStringLiteral("Corvane Software"));
    name.setPixelSize(15);
    name.setBold(false);
    // The painter keeps its own copy of the font, so the changed size and weight count only once
    // it is set again.
    p.setFont(name);
    p.setPen(QColor(255, 200, 90));
    p.drawText(QRect(0, 46, 316, 26), Qt::AlignCenter, QStringLiteral("Kelvra 2.6  \u00b7  Top Band Contesting"));
    return image;
}
