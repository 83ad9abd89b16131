#pragma once
// The voice navigation window ("Voice Navigation Settings"): how much the
// prompts say (VoiceNavMode: 0 off, 1 the call box only, 2 every entry box)
// and the prompt player the main window speaks the box names with.
//
// Loading the window announces the stored mode; each option announces itself
// when chosen and takes effect at Done, which saves the preferences.
#include "platform/widgets/design_form.h"

class QLabel;
class QPushButton;
class QRadioButton;
class WavePlayer;

class BlindFrm : public DesignForm {
    Q_OBJECT
public:
    BlindFrm();

    QRadioButton* Option1 = nullptr;  // Off
    QRadioButton* Option2 = nullptr;  // Call Only
    QRadioButton* Option3 = nullptr;  // All Data Fields
    QPushButton* Command1 = nullptr;  // Done
    QLabel* Label7 = nullptr;         // the working directory
    WavePlayer* MMControl1 = nullptr;

    // Plays the prompt StartDir + "/" + name + ".wav", or the shipped one of
    // that name when the start folder has none, and returns at once; a
    // prompt neither has gives silence.
    void BlindKeyPhone(const QString& name);

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Command1_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
};

class BlindFrm& BlindFrm();
class BlindFrm* BlindFrmIfLoaded();
