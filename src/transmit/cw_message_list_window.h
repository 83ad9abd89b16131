#pragma once
// The CW message list: the eleven stored CW messages beside their function
// keys, sent by a click on a row, and every key pressed here handed to the
// main window's key handlers, so a shortcut, function key, Esc or keyboard
// CW acts here exactly as there.
//
// Done minimises it; the close box unloads it, also while a message it sent
// is still being keyed (the unload waits for the event loop, never deleting
// the window under its own handler).
#include <array>

#include "platform/widgets/design_form.h"

class QLabel;
class QPushButton;

class frmCWStrings : public DesignForm {
    Q_OBJECT
public:
    frmCWStrings();

    std::array<QLabel*, 12> Label1{};       // "F1" .. "F12"
    std::array<QLabel*, 12> lblCWString{};  // the messages; row 11 "Keyboard"
    QPushButton* Command1 = nullptr;        // Done

    void Form_KeyDown(int& KeyCode, int& Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_Activate();
    void Label1_Click(int index);

protected:
    void Form_Load() override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

class frmCWStrings& frmCWStrings();
class frmCWStrings* frmCWStringsIfLoaded();
