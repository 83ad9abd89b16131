#pragma once
// Installs screen metrics for the length of a scope and puts the previous ones back.
//
//   ScopedFixedScreen screen(1024 * 15, 768 * 15, 1024 * 15, 728 * 15);
#include "platform/screen.h"

class ScopedScreen {
public:
    explicit ScopedScreen(ScreenMetrics& metrics) : previous_(&Screen()) { SetScreen(&metrics); }
    ~ScopedScreen() { SetScreen(previous_); }
    ScopedScreen(const ScopedScreen&) = delete;
    ScopedScreen& operator=(const ScopedScreen&) = delete;

private:
    ScreenMetrics* previous_;
};

// A FixedScreen that is installed while it lives.
class ScopedFixedScreen : public FixedScreen {
public:
    ScopedFixedScreen(double width, double height, double workWidth, double workHeight,
                      double twipsPerPixel = 15)
        : FixedScreen(width, height, workWidth, workHeight, twipsPerPixel), install_(*this) {}

private:
    ScopedScreen install_;
};
