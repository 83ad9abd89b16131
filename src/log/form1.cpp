/*
 * Builds the main window once and keeps the one pointer to it that both accessors share. The
 * constructor creates the controls and menus first, since the steps after them use the pointers
 * those builds fill in. From then on events drive it: activation runs Form_Activate, moves over
 * bare background run Form_MouseMove, and the end of the session or program runs SessionEnding.
 * Destruction removes the event relays before the controls go.
 */
#include "log/form1.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace {

QPointer<class Form1>& Instance() {
    static QPointer<class Form1> form;
    return form;
}

// Background mouse moves reach the window's design surface; a move over a
// control is not the background.
class BackgroundMoves : public QObject {
public:
    BackgroundMoves(class Form1* form, QWidget* surface) : QObject(form), form_(form), surface_(surface) {
        surface->setMouseTracking(true);
        surface->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == surface_ && event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            if (!surface_->childAt(move->position().toPoint())) form_->Form_MouseMove();
        }
        return false;
    }

private:
    class Form1* form_;
    QWidget* surface_;
};

}  // namespace

Form1::Form1() {
    // Set first, so that a call to Form1() made while the window is still being built gets this
    // object instead of starting a second one.
    Instance() = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kForm1Caption));
    SetDesignSize(9600, 7200);
    SetKeyPreview(true);
    BuildLayout();
    BuildMenus();
    ConnectEntryLine();
    ConnectReportMenus();
    ConnectWindowMenus();
    ConnectOpenWindowMenus();
    ConnectSpotArea();
    eventRelays_.push_back(new BackgroundMoves(this, lblRecentContacts->parentWidget()));
    // The desktop session ending closes a running period and makes the backup.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this] { SessionEnding(); });
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { SessionEnding(); });
    }
}

Form1::~Form1() {
    for (const QPointer<QObject>& relay : eventRelays_) delete relay.data();
    // Destroyed after a completed close: the end of the program.
    if (IsUnloaded()) Form_Terminate();
    // Cleared after Form_Terminate, which can still reach the window, and before the base-class
    // destructors run, so Form1IfLoaded() gives nullptr during the rest of the teardown.
    if (Instance() == this) Instance() = nullptr;
}

bool Form1::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return DesignForm::event(e);
}

class Form1& Form1() {
    if (!Instance()) new class Form1();
    return *Instance();
}

class Form1* Form1IfLoaded() { return Instance().data(); }
