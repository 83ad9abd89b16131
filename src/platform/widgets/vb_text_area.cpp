/*
 * Connects a multi-line Qt editor to the application's key filter and passes its text changes and
 * typed characters to the optional Change and KeyPress handlers.
 */
#include "platform/widgets/vb_text_area.h"

#include <algorithm>

VbTextArea::VbTextArea(QWidget* parent) : QPlainTextEdit(parent) {
    InstallKeyAdapter();
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (Change) {
            const std::function<void()> run = Change;  // the handler may replace itself
            run();
        }
    });
}

void VbTextArea::SetText(const QString& text) {
    setPlainText(text);
    // Change has already run inside setPlainText, so the caret ends at 0 wherever that handler put
    // it.
    SetSelStart(0);
}

void VbTextArea::SetSelStart(int start) {
    QTextCursor cursor = textCursor();
    // QTextCursor ignores a position past the end; clamped, 50 in a text of 10 characters becomes
    // 10.
    cursor.setPosition(std::clamp<int>(start, 0, int(toPlainText().size())));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void VbTextArea::ControlKeyDown(int&, int&) {}

void VbTextArea::ControlKeyPress(int& keyAscii) {
    if (KeyPress) KeyPress(keyAscii);
}
