#pragma once
// The voice navigation window: the prompt player that speaks the names of the
// entry boxes. It has no settings page yet.
#include "platform/widgets/design_form.h"

class WavePlayer;

class BlindFrm : public DesignForm {
    Q_OBJECT
public:
    BlindFrm();

    WavePlayer* MMControl1 = nullptr;

    // Plays StartDir + "/" + name + ".wav" and returns at once; a missing or
    // unplayable file gives silence.
    void BlindKeyPhone(const QString& name);

protected:
    void Form_Unload(int& Cancel) override;
};

class BlindFrm& BlindFrm();
class BlindFrm* BlindFrmIfLoaded();
