#pragma once
// The WinKey window. Unloading it closes the WinKey device; no device is
// opened yet.
#include "platform/widgets/design_form.h"

class frmWinKey : public DesignForm {
    Q_OBJECT
public:
    frmWinKey();

    // Closes the keyer chip: WinKeyOpen 0 and its serial port closed. The
    // voice keyer calls it before it takes a serial port.
    void cmdCloseWinkey_Click();

protected:
    void Form_Unload(int& Cancel) override;
};

class frmWinKey& frmWinKey();
class frmWinKey* frmWinKeyIfLoaded();
