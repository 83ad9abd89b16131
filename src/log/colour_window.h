#pragma once
// The colour window: the two colours of the main window's multiplier grid,
// NeededColor for multipliers still needed and WorkedColor for those worked.
// A chosen colour goes into the display preferences at once; the Colors menu
// saves them and reloads the log after the window has closed.
#include "platform/widgets/design_form.h"

class QLabel;
class QPushButton;

class Form6 : public DesignForm {
    Q_OBJECT
public:
    Form6();

    QPushButton* Command1;  // "Remaining" colour
    QPushButton* Command3;  // "Worked" colour
    QLabel* Label2;         // sample of NeededColor
    QLabel* Label1;         // sample of WorkedColor
    QPushButton* Command6;  // Done

    void Command1_Click();
    void Command3_Click();
    void Command6_Click();

protected:
    void Form_Load() override;

private:
    // Opens the picker on the setting's colour; Cancel keeps it.
    void ChooseColor(int32_t& setting, const QString& sample);
};

// The one Form6 window, loaded on first use.
class Form6& Form6();
class Form6* Form6IfLoaded();
