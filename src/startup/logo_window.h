#pragma once
// The logo window shown modally at start-up: a frameless black window with
// the logo picture, a banner that appears after a moment, and a timer that
// closes it. A picture "splash.jpg" in the shared folder replaces the logo.
#include <QDialog>
#include <QImage>
#include <QLabel>

#include "platform/vbtimer.h"
#include "platform/widgets/design_form.h"

class ClickableImage : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class frmCorvaneLogo : public QDialog {
    Q_OBJECT
public:
    static constexpr double kInsideWidth = 14355, kInsideHeight = 7920;  // twips
    static constexpr int kLogoMs = 1900, kBannerMs = 1100, kSplashMs = 2700;

    explicit frmCorvaneLogo(QWidget* parent = nullptr);

    // Load runs Form_Load once (LazyForm calls it on first use); Unload closes
    // the window and destroys it once control is back in the event loop.
    void Load();
    void Unload();
    bool IsUnloaded() const { return unloaded_; }

    ClickableImage* Image1;
    QLabel* Image2;
    VbTimer Timer1, Timer2;

    void Image1_Click();
    void Timer1_Timer();
    void Timer2_Timer();

    void done(int result) override;  // closing stops both timers

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    bool loaded_ = false;
    bool unloaded_ = false;
};

// The one logo window, loaded on first use.
class frmCorvaneLogo& frmCorvaneLogo();
class frmCorvaneLogo* frmCorvaneLogoIfLoaded();

// The built-in pictures, drawn in code.
QImage BuiltInLogoPicture();    // 1000 x 563
QImage BuiltInBannerPicture();  // 316 x 85

// Shows the logo window modally and unloads it; returns once it has closed.
void ShowLogoWindow();
