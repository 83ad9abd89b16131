#pragma once
// Screen and desktop work-area sizes in twips (1440 per inch). Tests replace
// the provider to lay windows out for any screen.
class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;
    virtual double ScreenWidth() const = 0;   // twips
    virtual double ScreenHeight() const = 0;
    virtual double WorkAreaWidth() const = 0;
    virtual double WorkAreaHeight() const = 0;
    virtual double TwipsPerPixelX() const = 0;  // 15 at 96 dpi
    virtual double TwipsPerPixelY() const = 0;
};

// The metrics in use: the ones a test installed, else the program's default
// (the real screen, which InstallQtLayers() sets), else a fixed 640 x 480
// screen at 96 dpi for a program without windows.
ScreenMetrics& Screen();
// Installs metrics for a test (not owned); nullptr goes back to the default.
void SetScreen(ScreenMetrics* metrics);
// Sets the program's default metrics (not owned).
void SetDefaultScreen(ScreenMetrics* metrics);

// A fixed screen for tests and for machines without one.
class FixedScreen : public ScreenMetrics {
public:
    FixedScreen(double width, double height, double workWidth, double workHeight,
                double twipsPerPixel = 15)
        : w_(width), h_(height), ww_(workWidth), wh_(workHeight), tpp_(twipsPerPixel) {}
    double ScreenWidth() const override { return w_; }
    double ScreenHeight() const override { return h_; }
    double WorkAreaWidth() const override { return ww_; }
    double WorkAreaHeight() const override { return wh_; }
    double TwipsPerPixelX() const override { return tpp_; }
    double TwipsPerPixelY() const override { return tpp_; }

private:
    double w_, h_, ww_, wh_, tpp_;
};
