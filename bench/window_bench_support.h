#pragma once
// What the window timing programs share: the offscreen application with the
// Qt layers on a 1920 x 1080 screen (a 40-pixel panel), an empty temporary
// start folder as the current folder and StartDir, and the milliseconds
// since a moment.
//
//   WindowBench bench(argc, argv);
//   if (!bench.Ok()) return 1;
//   const auto t0 = std::chrono::steady_clock::now();
//   ... std::printf("%.3f ms\n", MsSince(t0));
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>

#include "model/state.h"
#include "platform/screen.h"
#include "platform/widgets/qt_layers.h"

inline double MsSince(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

struct OffscreenPlatform {
    OffscreenPlatform() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
};

class WindowBench : OffscreenPlatform {
public:
    WindowBench(int& argc, char** argv) : app_(argc, argv), screen_(1920 * 15, 1080 * 15, 1920 * 15, 1040 * 15) {
        InstallQtLayers();
        SetScreen(&screen_);
        if (!Ok()) return;
        QDir::setCurrent(start_.path());
        State().Folders.StartDir = start_.path();
    }
    bool Ok() const { return start_.isValid(); }

private:
    QApplication app_;
    FixedScreen screen_;
    QTemporaryDir start_;
};
