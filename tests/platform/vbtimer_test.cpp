/*
 * Checks when a timer with an enabled flag and an interval calls its handler: not at interval zero
 * or while disabled, repeatedly otherwise, and not nested inside itself. Ticks arrive through the
 * Qt event loop, so RunFor runs a loop for a fixed time, with extra steps at set moments. The
 * tests then compare tick counts.
 */
#include "platform/vbtimer.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the event loop; the functions run at their times (ms from now), in order.
void RunFor(int ms, std::vector<std::pair<int, std::function<void()>>> steps = {}) {
    QEventLoop loop;
    for (auto& [at, step] : steps) QTimer::singleShot(at, Qt::PreciseTimer, step);
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The handler captures this, so a copied or moved object would count into the old one.
struct CountingTimer {
    VbTimer timer;
    int ticks = 0;
    CountingTimer() { timer.onTimer = [this] { ++ticks; }; }
};

}  // namespace

TEST(VbTimer, IntervalZeroNeverFires) {
    CountingTimer t;
    t.timer.SetEnabled(true);
    RunFor(150);
    EXPECT_EQ(t.ticks, 0);
    t.timer.SetInterval(0);
    RunFor(100);
    EXPECT_EQ(t.ticks, 0);
}

TEST(VbTimer, FiresRepeatedlyWhileEnabledAndStopsWhenDisabled) {
    CountingTimer t;
    t.timer.SetInterval(30);
    EXPECT_FALSE(t.timer.Enabled());
    RunFor(100);
    EXPECT_EQ(t.ticks, 0) << "a disabled timer fires";
    t.timer.SetEnabled(true);
    RunFor(200);
    // A lower bound, since a busy machine may deliver fewer ticks than the interval allows.
    EXPECT_GE(t.ticks, 2);
    t.timer.SetEnabled(false);
    const int ticks = t.ticks;
    RunFor(150);
    EXPECT_EQ(t.ticks, ticks);
}

// Timers due earlier are served first, so the checks below do not depend on
// how busy the machine is.
TEST(VbTimer, EnablingAnEnabledTimerDoesNotRestartIt) {
    CountingTimer t;
    t.timer.SetInterval(400);
    t.timer.SetEnabled(true);
    // Ticks at 400 ms. A restart at 250 would move the tick to 650, past the end of the run, and
    // leave the count at 0.
    RunFor(500, {{250, [&] { t.timer.SetEnabled(true); }}});
    EXPECT_EQ(t.ticks, 1);
}

TEST(VbTimer, SettingTheIntervalOfAnEnabledTimerRestartsIt) {
    CountingTimer t;
    t.timer.SetInterval(400);
    t.timer.SetEnabled(true);
    // Stays -1 if the step at 480 ms does not run, so the check for 0 cannot pass by accident.
    int ticksAtRestart = -1;
    // The restart at 250 ms moves the tick from 400 to 650, so at 480 none has come yet.
    RunFor(500, {{250, [&] { t.timer.SetInterval(400); }}, {480, [&] { ticksAtRestart = t.ticks; }}});
    EXPECT_EQ(ticksAtRestart, 0);
    EXPECT_EQ(t.timer.Interval(), 400);
}

TEST(VbTimer, DisabledTimerKeepsItsNewIntervalUntilEnabled) {
    CountingTimer t;
    t.timer.SetInterval(30);
    RunFor(100);
    EXPECT_EQ(t.ticks, 0);
    t.timer.SetEnabled(true);
    RunFor(100);
    EXPECT_GE(t.ticks, 1);
}

TEST(VbTimer, HandlerNeverRunsInsideItself) {
    VbTimer timer;
    int depth = 0, maxDepth = 0, ticks = 0;
    timer.onTimer = [&] {
        ++ticks;
        maxDepth = std::max(maxDepth, ++depth);
        // Running a loop for 120 ms inside the handler gives a 20 ms timer several chances to fire
        // again; a nested call would raise maxDepth to 2.
        if (ticks == 1) RunFor(120);  // as a box shown from the handler would
        --depth;
    };
    timer.SetInterval(20);
    timer.SetEnabled(true);
    RunFor(250);
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(maxDepth, 1);
}
