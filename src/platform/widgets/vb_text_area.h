#pragma once
// A text box of several lines that behaves as the designed ones did: text
// set from code puts the caret at 0; the caret position is SelStart, and
// setting it scrolls the caret into view; KeyPress runs for each typed
// character before the box takes it (after the window's own Form_KeyPress)
// and may change it or set it to 0; Change runs on every change. A line end
// is one "\n" in the text.
#include <QPlainTextEdit>
#include <functional>

#include "platform/widgets/key_adapter.h"

class VbTextArea : public QPlainTextEdit, public ControlKeyRules {
    Q_OBJECT
public:
    explicit VbTextArea(QWidget* parent = nullptr);

    QString Text() const { return toPlainText(); }
    void SetText(const QString& text);
    int SelStart() const { return textCursor().selectionStart(); }
    void SetSelStart(int start);

    std::function<void()> Change;
    std::function<void(int& keyAscii)> KeyPress;

    void ControlKeyDown(int& keyCode, int& shift) override;
    void ControlKeyPress(int& keyAscii) override;
};
