#pragma once
// A text box with the rules every entry box of the program relies on:
// - text set from code puts the caret at 0 with nothing selected, whatever its
//   length (MaxLength limits only what is typed, pasted or dropped: an
//   insertion that would pass it keeps only the characters that fit); text,
//   caret and selection set as they stand change nothing, so nothing is
//   laid out or repainted;
// - the caret position is the start of the selection (SelStart), and the
//   selection survives the loss of the focus; getting the focus selects nothing;
// - a box that refuses control characters (or other characters it names)
//   drops them from whatever reaches it, typed, pasted, dropped or set from
//   code;
// - Change runs on every change of the text, typed or set (never for an
//   insertion that was cut back, only for its result);
// - KeyDown and KeyPress run for each key before the box acts on it (after the
//   window's own Form_KeyDown / Form_KeyPress when it previews keys); they may
//   change the code or set it to 0 to cancel the key (see key_adapter.h);
// - GotFocus and LostFocus run as the focus moves, each never inside itself;
//   switching to another window or opening a menu runs neither.
//
//   auto* box = form.AddTextBox("txtCall", {0, 2950, 1095, 285});
//   box->SetMaxLength(12);
//   box->KeyPress = [](int& k) { if (k >= 'a' && k <= 'z') k -= 32; };
//   box->Change = [&] { CountryLookup(); };
#include <QLineEdit>
#include <functional>
#include <optional>

#include "platform/widgets/key_adapter.h"

class VbTextBox : public QLineEdit, public ControlKeyRules {
    Q_OBJECT
public:
    explicit VbTextBox(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& text);
    void setText(const QString& text) { SetText(text); }  // the same rule for Qt-style calls

    int SelStart() const;
    void SetSelStart(int start);  // moves the caret, selects nothing
    int SelLength() const;
    void SetSelLength(int length);  // selects from SelStart
    // SetSelStart(start), then SetSelLength(length), in one step.
    void Select(int start, int length);
    QString SelText() const { return selectedText(); }
    void SetSelText(const QString& text);  // replaces the selection, caret after it

    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length) { maxLength_ = length; }  // 0 = no limit
    void RefuseControlCharacters() { refuseControls_ = true; }  // from now on
    void RefuseCharacters(const QString& chars) { refused_ += chars; }  // these too, from now on

    std::function<void()> Change;
    std::function<void(int& keyCode, int& shift)> KeyDown;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

    void ControlKeyDown(int& keyCode, int& shift) override;
    void ControlKeyPress(int& keyAscii) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnTextChanged(const QString& now);

    int maxLength_ = 0;
    bool refuseControls_ = false;
    QString refused_;
    QString previous_;              // the text as the last change left it
    bool codeChange_ = false;       // the text is being set from code
    std::optional<int> caretAfter_;  // caret position for the change under way
    bool focused_ = false;          // GotFocus ran and LostFocus has not
    bool inGotFocus_ = false;
    bool inLostFocus_ = false;
};
