#pragma once
// A modal box or window takes the activation from the window the user works
// in. When it has closed, that window is made active again and so gets its
// keyboard focus back: a window manager need not do it, and with none running
// nobody would. Lives for the length of the modal show:
//
//   const ReturnsActivation back;
//   box.exec();
#include <QApplication>
#include <QPointer>
#include <QWidget>

class ReturnsActivation {
public:
    ReturnsActivation() : window_(QApplication::activeWindow()) {}
    ~ReturnsActivation() {
        if (window_ && window_->isVisible() && QApplication::activeWindow() != window_)
            window_->activateWindow();
    }
    ReturnsActivation(const ReturnsActivation&) = delete;
    ReturnsActivation& operator=(const ReturnsActivation&) = delete;

private:
    QPointer<QWidget> window_;
};
