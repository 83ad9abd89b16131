#pragma once
// The WinKey window. Unloading it closes the WinKey device; no device is
// opened yet.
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
