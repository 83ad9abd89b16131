#include "platform/widgets/key_adapter.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/cp1252.h"

namespace {

void PostTab(QWidget* to) {
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier,
                                                  QStringLiteral("\t")));
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier,
                                                  QStringLiteral("\t")));
}

// Waits for the box's window to be activated, then posts the Tab; goes when
// it has, when the box goes, or at the time limit.
class TabAfterActivation final : public QObject {
public:
    TabAfterActivation(QWidget* box, int timeLimitMs) : QObject(box), box_(box) {
        box->window()->installEventFilter(this);
        QTimer::singleShot(timeLimitMs, this, [this] {
            if (box_->window()->isActiveWindow()) PostTab(box_);
            deleteLater();
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            box_->window()->removeEventFilter(this);
            // After the activation has given the box its focus.
            QTimer::singleShot(0, box_, [box = box_] { PostTab(box); });
            deleteLater();
        }
        return false;
    }

private:
    QWidget* box_;
};

bool IsLetter(int key) { return key >= Qt::Key_A && key <= Qt::Key_Z; }
bool IsDigit(int key) { return key >= Qt::Key_0 && key <= Qt::Key_9; }

// Keys of the US layout that Qt reports by their shifted symbol, on the
// virtual key of the key that makes them.
int ShiftedSymbolKey(int key) {
    switch (key) {
    case Qt::Key_ParenRight: return 48;
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    case Qt::Key_Asterisk: return 56;
    case Qt::Key_ParenLeft: return 57;
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 222;
    default: return 0;
    }
}

int KeypadKey(int key) {
    if (IsDigit(key)) return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
    }
}

bool IsFocusNavigation(const QKeyEvent& e) {
    return (e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab) &&
           !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Key events that the receiver does not take travel on to its parents; only
// the first receiver, the focus widget (or a window without one), is previewed.
bool IsFirstReceiver(const QWidget* w) {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? w == focus : w->isWindow();
}

class KeyAdapter final : public QObject {
public:
    explicit KeyAdapter(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* obj, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress &&
            type != QEvent::KeyRelease)
            return false;
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w || !IsFirstReceiver(w)) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // A held function key sends its message once: its repeats would each
        // restart the message and nest one more sending loop.
        if (key->isAutoRepeat() && key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F11) {
            key->accept();
            return true;
        }
        // A character this filter hands on, and the shortcut check Qt makes for it.
        if (delivering_ && delivering_->receiver == w && delivering_->key == key->key())
            return false;
        if (type == QEvent::KeyRelease) {
            pending_.reset();
            return false;
        }
        auto* target = dynamic_cast<KeyPreviewTarget*>(w->window());
        if (target && !target->KeyPreview()) target = nullptr;
        auto* rules = dynamic_cast<ControlKeyRules*>(w);
        if ((!target && !rules) || IsFocusNavigation(*key)) {
            pending_.reset();
            return false;
        }
        QPointer<QWidget> receiver(w);

        // The key-down rules run once per press: at its first shortcut check
        // (which Qt may repeat) or, without one, at the press itself. A rule
        // that moved the focus (a box it opened) makes Qt repeat the check on
        // the new receiver: the same press still, by its key and its time.
        const bool known = pending_ && pending_->key == key->key() &&
                           (pending_->receiver == w || pending_->timestamp == key->timestamp());
        const bool cancelled = known ? pending_->cancelled : RunKeyDown(*key, target, rules);
        if (type == QEvent::ShortcutOverride) {
            pending_ = Pending{receiver, key->key(), key->timestamp(), cancelled};
            if (!cancelled) return false;
            key->accept();  // the control keeps the key; no shortcut fires
            return true;
        }
        pending_.reset();

        const std::optional<int> typed = KeyAsciiOf(*key);
        if (!typed) {
            if (!cancelled) return false;
            key->accept();
            return true;
        }
        int ascii = *typed;
        if (target) target->Form_KeyPress(ascii);
        if (ascii != 0 && rules && receiver) rules->ControlKeyPress(ascii);
        key->accept();
        if (ascii == 0 || !receiver) return true;
        if (!cancelled && ascii == *typed) return false;  // the control gets the key as it came
        std::unique_ptr<QKeyEvent> changed = CharacterKeyEvent(ascii);
        const std::optional<Delivery> outer = delivering_;
        delivering_ = Delivery{w, changed->key()};
        QCoreApplication::sendEvent(receiver, changed.get());
        delivering_ = outer;
        return true;
    }

private:
    // Form_KeyDown, then the control's own rule; true when the key is cancelled.
    static bool RunKeyDown(const QKeyEvent& e, KeyPreviewTarget* target, ControlKeyRules* rules) {
        int code = VirtualKeyCode(e);
        if (code == 0) return false;
        int shift = ShiftMask(e);
        if (target) target->Form_KeyDown(code, shift);
        if (code != 0 && rules) rules->ControlKeyDown(code, shift);
        return code == 0;
    }

    struct Pending {
        QPointer<QWidget> receiver;
        int key;
        quint64 timestamp;
        bool cancelled;
    };
    struct Delivery {
        const QWidget* receiver;
        int key;
    };
    std::optional<Pending> pending_;      // key-down already run at the shortcut check
    std::optional<Delivery> delivering_;  // a character this filter sends on itself
};

}  // namespace

void InstallKeyAdapter() {
    static QPointer<KeyAdapter> adapter;
    if (adapter || !QCoreApplication::instance()) return;
    adapter = new KeyAdapter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(adapter);
}

int VirtualKeyCode(const QKeyEvent& event) {
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const int pad = KeypadKey(key)) return pad;
    }
    if (IsLetter(key) || IsDigit(key)) return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return ShiftedSymbolKey(key);
    }
}

int ShiftMask(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    int shift = 0;
    if (mods & Qt::ShiftModifier) shift |= 1;
    if (mods & Qt::ControlModifier) shift |= 2;
    if (mods & Qt::AltModifier) shift |= 4;
    if (event.type() != QEvent::KeyRelease) {
        if (event.key() == Qt::Key_Shift) shift |= 1;
        if (event.key() == Qt::Key_Control) shift |= 2;
        if (event.key() == Qt::Key_Alt) shift |= 4;
    }
    return shift;
}

std::optional<int> KeyAsciiOf(const QKeyEvent& event) {
    const int key = event.key();
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    const bool alt = event.modifiers() & Qt::AltModifier;
    if (alt && !ctrl) return std::nullopt;  // Alt combinations are menu keys
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: return ctrl ? 10 : 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return ctrl ? 127 : 8;
    case Qt::Key_Tab: return ctrl ? std::nullopt : std::optional<int>(9);
    default: break;
    }
    if (ctrl && !alt) {
        if (IsLetter(key)) return key - Qt::Key_A + 1;
        return std::nullopt;
    }
    // Keys from Esc on are the non-character keys (Delete, arrows, F-keys ...).
    if (key >= Qt::Key_Escape || event.text().isEmpty()) return std::nullopt;
    const QByteArray byte = EncodeCp1252(QStringView(event.text()).left(1));
    if (byte.isEmpty() || byte[0] == '\0') return std::nullopt;
    return static_cast<unsigned char>(byte[0]);
}

std::unique_ptr<QKeyEvent> CharacterKeyEvent(int keyAscii) {
    int key = Qt::Key_unknown;
    switch (keyAscii) {
    case 8: key = Qt::Key_Backspace; break;
    case 13: key = Qt::Key_Return; break;
    case 27: key = Qt::Key_Escape; break;
    default:
        if (keyAscii >= ' ' && keyAscii <= '~') key = QChar(keyAscii).toUpper().unicode();
        break;
    }
    const char byte = static_cast<char>(keyAscii);
    const QString text = DecodeCp1252(QByteArrayView(&byte, 1));
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, key, Qt::NoModifier, text);
}



void SendTabKeystroke() {
    if (QWidget* focus = QApplication::focusWidget()) PostTab(focus);
}

void SendTabKeystrokeAfterActivation(QWidget* box, int timeLimitMs) {
    if (box) new TabAfterActivation(box, timeLimitMs);
}
