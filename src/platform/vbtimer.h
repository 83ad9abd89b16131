#pragma once
// A window timer: interval in ms and an enabled flag.
// Interval 0 never fires; enabling an enabled timer does not restart it;
// changing the interval of a running timer restarts the count. onTimer runs on
// the thread that owns the timer and never inside itself.
#include <QObject>
#include <QTimer>
#include <functional>

class VbTimer : public QObject {
    Q_OBJECT
public:
    explicit VbTimer(QObject* parent = nullptr);
    void SetInterval(int ms);
    int Interval() const { return interval_; }
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    std::function<void()> onTimer;

private:
    void Apply();
    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
    bool running_ = false;  // onTimer is on the stack
};
