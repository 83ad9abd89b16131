#pragma once
// The own-station window: own call, state or province, UTC offset, country
// with its position and continent, and the log's mode. Loading fills it from
// OwnStation; Done checks the number boxes, writes the seven OWN_ elements of
// the shared preferences file and hides it. The main window's setup
// (Form1::mnuSetup_Click) shows it modally, copies it into OwnStation,
// unloads it and saves the contest preferences.
#include "log/station_id_rules.h"
#include "platform/widgets/design_form.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class VbTextBox;

inline constexpr char kUserCallSignKey[] = "UserCallSign";

class frmStationID : public DesignForm {
    Q_OBJECT
public:
    frmStationID();

    VbTextBox* Text1;  // own call
    VbTextBox* Text5;  // state / province
    VbTextBox* Text6;  // hours added for UTC
    VbTextBox* Text2;  // country
    VbTextBox* Text3;  // longitude
    VbTextBox* Text4;  // latitude
    VbTextBox* Text7;  // continent
    QGroupBox* Frame1;     // "Contest:"
    QRadioButton* Option1;  // CW
    QRadioButton* Option2;  // SSB
    QPushButton* Command1;  // Done

    void Command1_Click();
    void Text1_KeyPress(int& KeyAscii);
    void Text5_KeyPress(int& KeyAscii);
    void Text6_KeyPress(int& KeyAscii);
    void Text7_KeyPress(int& KeyAscii);
    void Text2_KeyPress(int& KeyAscii);
    void Text6_LostFocus();

    // The boxes and the mode option as they stand.
    StationBoxes Boxes() const;

protected:
    void Form_Load() override;
    // Left only through Done: a close request is refused.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void SetBoxes(const StationBoxes& boxes);
    // Enter runs Done; then the character goes through Cap3.
    void CapitalEnterKey(int& KeyAscii);

    bool inLeaveCheck_ = false;
};

// The one own-station window: loaded on first touch, built fresh after Unload.
// The one frmStationID window, loaded on first use.
class frmStationID& frmStationID();
class frmStationID* frmStationIDIfLoaded();
