#pragma once
// The CW message list window. Its keys go to the main window's key handlers,
// so a shortcut or function key acts here exactly as there.
#include "platform/widgets/design_form.h"

class frmCWStrings : public DesignForm {
    Q_OBJECT
public:
    frmCWStrings();

    void Form_KeyDown(int& KeyCode, int& Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
};

class frmCWStrings& frmCWStrings();
class frmCWStrings* frmCWStringsIfLoaded();
