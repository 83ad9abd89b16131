#pragma once
// Key events for widget tests, delivered as the window system delivers them:
// the shortcut check first (which a shortcut may take), then the press to the
// widget, then the release. Texts are those X11 gives (Ctrl+D makes "\x04").
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QKeyEvent>
#include <QWidget>
#include <optional>

Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep,
                                               ushort count);

namespace keys {

inline QString TextOf(int key, Qt::KeyboardModifiers mods) {
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    if (mods & Qt::ControlModifier) return letter ? QString(QChar(key - Qt::Key_A + 1)) : QString();
    if (mods & Qt::AltModifier) return letter ? QString(QChar(key).toLower()) : QString();
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Tab: return QStringLiteral("\t");
    default: break;
    }
    if (key >= Qt::Key_Escape) return {};
    const QChar c(key);
    return (mods & Qt::ShiftModifier) ? QString(c.toUpper()) : QString(c.toLower());
}

inline void Press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                  std::optional<QString> typed = std::nullopt) {
    const QString text = typed ? *typed : TextOf(key, mods);
    if (qt_sendShortcutOverrideEvent(w, 0, key, mods, text, false, 1)) return;
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
}

inline void Release(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent release(QEvent::KeyRelease, key, mods, TextOf(key, mods));
    QApplication::sendEvent(w, &release);
}

inline void Click(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Press(w, key, mods);
    Release(w, key, mods);
}

// Types each character of text (letters in the case given).
inline void Type(QWidget* w, const QString& text) {
    for (QChar c : text) {
        const Qt::KeyboardModifiers mods =
            c.isUpper() ? Qt::KeyboardModifiers(Qt::ShiftModifier) : Qt::NoModifier;
        const int key = c.toUpper().unicode();
        Press(w, key, mods, QString(c));
        Release(w, key, mods);
    }
}

// Lets events run until pred holds or a second has passed.
template <class Pred>
bool WaitFor(Pred pred) {
    QElapsedTimer timer;
    timer.start();
    while (!pred() && timer.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return pred();
}

}  // namespace keys
