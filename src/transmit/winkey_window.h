#pragma once
// The WinKey window. Unloading it closes the WinKey device; no device is
// opened yet.
//
// WKTransmit is the pump the CW keyer hands its buffer to in WinKey mode
// (CWKeyingMode 5): every character of CWBuffer, from its front, goes to
// the keyer through wk_char, and it returns when the buffer is empty. Until
// the keyer's driver paces it by the keyer's status, it hands them over at once.
#include "platform/widgets/design_form.h"

class frmWinKey : public DesignForm {
    Q_OBJECT
public:
    frmWinKey();

    void WKTransmit();

protected:
    void Form_Unload(int& Cancel) override;
};

class frmWinKey& frmWinKey();
class frmWinKey* frmWinKeyIfLoaded();
