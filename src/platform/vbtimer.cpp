#include "platform/vbtimer.h"

VbTimer::VbTimer(QObject* parent) : QObject(parent), timer_(this) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // A tick that comes while the handler still runs (it may show a box) is
        // dropped rather than run the handler inside itself.
        if (running_ || !onTimer) return;
        running_ = true;
        onTimer();
        running_ = false;
    });
}

void VbTimer::SetInterval(int ms) {
    interval_ = ms < 0 ? 0 : ms;
    Apply();
}

void VbTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Apply();
}

// (Re)starts the count from now when the timer can fire; stops it otherwise.
void VbTimer::Apply() {
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}
