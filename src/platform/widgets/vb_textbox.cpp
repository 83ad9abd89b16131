#include "platform/widgets/vb_textbox.h"

#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "platform/widgets/text_box_style.h"

namespace {

struct Trimmed {
    QString text;
    int caret;
};

// An edit turned `before` into `after` by inserting text that ends at the
// caret (typing, paste, drop, input method); the text after the caret was
// there before. Keeps only as much of the inserted text as fits in `limit`.
Trimmed TrimInsertion(const QString& before, const QString& after, int caret, int limit) {
    const int suffix = std::clamp<int>(after.size() - caret, 0, before.size());
    const int maxPrefix = std::min<int>(caret, before.size() - suffix);
    int prefix = 0;
    while (prefix < maxPrefix && before[prefix] == after[prefix]) ++prefix;
    const int inserted = caret - prefix;
    const int keep = std::clamp(limit - prefix - suffix, 0, inserted);
    return {after.left(prefix + keep) + after.right(suffix), prefix + keep};
}

bool IsControl(QChar c) { return c.category() == QChar::Other_Control; }

void RunOnce(bool& running, const std::function<void()>& handler) {
    if (running || !handler) return;
    running = true;
    const std::function<void()> run = handler;  // the handler may replace itself
    run();
    running = false;
}

}  // namespace

VbTextBox::VbTextBox(QWidget* parent) : QLineEdit(parent) {
    setStyle(TextBoxStyle());
    // The box draws all of itself (paintEvent), so a key typed into it repaints
    // the box alone, not the window behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    InstallKeyAdapter();
    connect(this, &QLineEdit::textChanged, this, &VbTextBox::OnTextChanged);
}

void VbTextBox::SetText(const QString& text) {
    // The same text again only puts the caret at 0: setting it would lay the
    // box out and repaint it for nothing. Setting it also forgets what the
    // operator typed (undo) and that the box was edited, so a box holding
    // either still takes the text whole.
    if (text == QLineEdit::text() && !isUndoAvailable() && !isRedoAvailable() && !isModified()) {
        setCursorPosition(0);
        return;
    }
    const bool outer = codeChange_;
    codeChange_ = true;
    caretAfter_ = 0;
    QLineEdit::setText(text);
    codeChange_ = outer;
    if (caretAfter_) {  // the text was the same: no change ran
        setCursorPosition(*caretAfter_);
        caretAfter_.reset();
    }
}

void VbTextBox::OnTextChanged(const QString& now) {
    // What may not stay is taken out at once; setting the result runs this again.
    QString fitted = now;
    int caret = std::clamp<int>(cursorPosition(), 0, now.size());
    const auto refused = [this](QChar c) { return (refuseControls_ && IsControl(c)) || refused_.contains(c); };
    if (std::any_of(now.begin(), now.end(), refused)) {
        caret -= static_cast<int>(std::count_if(now.begin(), now.begin() + caret, refused));
        fitted.removeIf(refused);
    }
    if (!codeChange_ && maxLength_ > 0 && fitted.size() > maxLength_ && fitted.size() > previous_.size()) {
        const Trimmed t = TrimInsertion(previous_, fitted, caret, maxLength_);
        fitted = t.text;
        caret = t.caret;
    }
    if (fitted != now) {
        caretAfter_ = codeChange_ ? 0 : caret;
        QLineEdit::setText(fitted);
        return;
    }
    const bool changed = now != previous_;  // false when a cut-back insertion left nothing
    previous_ = now;
    if (caretAfter_) {
        setCursorPosition(*caretAfter_);
        caretAfter_.reset();
    }
    if (changed && Change) {
        const std::function<void()> run = Change;
        run();
    }
}

int VbTextBox::SelStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void VbTextBox::SetSelStart(int start) {
    start = std::clamp<int>(start, 0, text().size());
    if (!hasSelectedText() && cursorPosition() == start) return;
    setCursorPosition(start);
}

int VbTextBox::SelLength() const { return hasSelectedText() ? selectionLength() : 0; }

void VbTextBox::SetSelLength(int length) { Select(SelStart(), length); }

void VbTextBox::Select(int start, int length) {
    start = std::clamp<int>(start, 0, text().size());
    const int n = std::clamp<int>(length, 0, text().size() - start);
    if (n == 0) {
        SetSelStart(start);
        return;
    }
    // The caret stands at the end of a selection made here.
    if (hasSelectedText() && selectionStart() == start && selectionLength() == n && cursorPosition() == start + n)
        return;
    setSelection(start, n);
}

void VbTextBox::SetSelText(const QString& text) {
    const bool outer = codeChange_;
    codeChange_ = true;
    insert(text);
    codeChange_ = outer;
}

void VbTextBox::ControlKeyDown(int& keyCode, int& shift) {
    if (KeyDown) KeyDown(keyCode, shift);
}

void VbTextBox::ControlKeyPress(int& keyAscii) {
    if (KeyPress) KeyPress(keyAscii);
}

void VbTextBox::paintEvent(QPaintEvent* event) {
    // Under the panel's rounded corners: the background the box stands on.
    if (const QWidget* under = parentWidget()) {
        QPainter painter(this);
        painter.fillRect(event->rect(), under->palette().brush(QPalette::Window));
    }
    QLineEdit::paintEvent(event);
}

void VbTextBox::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason) {
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);  // no select-all
        QLineEdit::focusInEvent(&plain);
    } else {
        QLineEdit::focusInEvent(event);
    }
    if (focused_) return;  // back from another window or a menu
    focused_ = true;
    RunOnce(inGotFocus_, GotFocus);
}

void VbTextBox::focusOutEvent(QFocusEvent* event) {
    const int start = SelStart();
    const int length = SelLength();
    QLineEdit::focusOutEvent(event);  // drops the selection
    if (length > 0) setSelection(start, length);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    if (!focused_) return;
    focused_ = false;
    RunOnce(inLostFocus_, LostFocus);
}
