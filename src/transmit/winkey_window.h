#pragma once
// The WinKey window. Unloading it closes the WinKey device; the device
// itself comes with the WinKey support, so for now no device is ever open.
#include "platform/widgets/design_form.h"

class frmWinKey : public DesignForm {
    Q_OBJECT
public:
    frmWinKey();

protected:
    void Form_Unload(int& Cancel) override;
};

class frmWinKey& frmWinKey();
class frmWinKey* frmWinKeyIfLoaded();
