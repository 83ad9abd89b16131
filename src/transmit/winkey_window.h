#pragma once
// The keyer chip window (" WinKey Setup"): opens and closes the chip, sends
// it the operator's keying settings, keeps them in "WK.txt" in the data
// folder, and holds the pump through which CWBuffer goes to the chip while
// the keying interface is the chip (CWKeyingMode 5). The chip times the
// Morse; the pump only hands characters over.
//
// Loaded hidden when the chip is chosen as the keying interface, shown
// modally by the CW keyer window's "Configure Winkey", hidden by Done and
// unloaded only with the main window, which closes the chip.
#include "platform/widgets/design_form.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class VbTextBox;

class frmWinKey : public DesignForm {
    Q_OBJECT
public:
    frmWinKey();
    ~frmWinKey() override;

    QGroupBox* Frame1 = nullptr;  // "Pin 5 Configuration"
    QRadioButton* optPTT = nullptr;
    QRadioButton* optTone = nullptr;
    QRadioButton* optKey5Off3Out = nullptr;
    QRadioButton* optKey5Out3Off = nullptr;
    QGroupBox* Frame2 = nullptr;  // "Keyer Mode"
    QRadioButton* optIambicB = nullptr;
    QRadioButton* optIambicA = nullptr;
    QRadioButton* optUltimatic = nullptr;
    QRadioButton* optBug = nullptr;
    VbTextBox* txtWKComPort = nullptr;
    VbTextBox* txtWKWPM = nullptr;
    VbTextBox* txtWeight = nullptr;
    VbTextBox* txtLeadIn = nullptr;
    VbTextBox* txtTail = nullptr;
    VbTextBox* txtRatio = nullptr;
    QLabel* lblOpenStatus = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* cmdOpenWinkey = nullptr;
    QPushButton* cmdCloseWinkey = nullptr;
    QPushButton* Command3 = nullptr;  // Test
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdDone = nullptr;

    // Hands CWBuffer to the chip, one character at a time, opening the chip
    // first when it is closed; returns once the buffer is empty.
    void WKTransmit();
    void cmdOpenWinkey_Click();
    void cmdCloseWinkey_Click();
    void Command3_Click();
    void cmdStop_Click();
    void cmdDone_Click();

    void txtWKComPort_LostFocus();
    void txtWKWPM_LostFocus();
    void txtWeight_LostFocus();
    void txtLeadIn_LostFocus();
    void txtTail_LostFocus();
    void txtRatio_LostFocus();

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    // Every setting to the chip: the four box checks, then pins and mode.
    void ApplyWinKeySettings();
    // Lead-in and tail sent as a pair; `left` is the box that lost the focus.
    void LeadTailLostFocus(VbTextBox* left);
    void OptionChosen(int& field, int code);
    void SelectOptions();
    void LoadSettingsFile();
    // The chip's line failed under a call: shown closed, opened again by the next message.
    void ChipLost();
    void DropLostHandler();
    void FocusDone();

    int lost_ = 0;  // times the chip was lost, so Open sees a loss while it sends the settings
};

class frmWinKey& frmWinKey();
class frmWinKey* frmWinKeyIfLoaded();
