#pragma once
// The summary sheet: the entry category and the entrant's details, and the
// button that writes the whole log as the Cabrillo submission file. Name,
// address, e-mail, section and club come back from the per-user settings at
// every opening; operators, soapbox and the options start afresh.
#include "platform/widgets/design_form.h"
#include "reports/cabrillo.h"
#include "reports/summary_write.h"

class QPushButton;
class QRadioButton;
class VbTextBox;

class Form2 : public DesignForm {
    Q_OBJECT
public:
    Form2();

    QGroupBox* Frame3 = nullptr;  // "Operator:"
    QRadioButton* Option6 = nullptr;  // Single
    QRadioButton* Option1 = nullptr;  // Single Assisted
    QRadioButton* Option7 = nullptr;  // Multiple
    QGroupBox* Frame6 = nullptr;  // "Power Category:"
    QRadioButton* Option20 = nullptr;  // QRP
    QRadioButton* Option19 = nullptr;  // Low
    QRadioButton* Option18 = nullptr;  // High
    VbTextBox* Text2 = nullptr;   // operators
    VbTextBox* Text1 = nullptr;   // ARRL section
    VbTextBox* Text10 = nullptr;  // club name
    VbTextBox* Text5 = nullptr;   // name
    VbTextBox* Text6 = nullptr;   // address line 1
    VbTextBox* Text7 = nullptr;   // address line 2
    VbTextBox* Text8 = nullptr;   // e-mail
    VbTextBox* Text11 = nullptr;  // soapbox
    QPushButton* Command4 = nullptr;  // "Write Cabrillo Summary"
    QPushButton* Command3 = nullptr;  // "Done"

    void Command4_Click();
    void Command3_Click();

    // The options and boxes as the submission file takes them.
    CabrilloSummary Boxes() const;
    RememberedDetails Details() const;

protected:
    void Form_Load() override;
};

// The one summary sheet.
// The one Form2 window, loaded on first use.
class Form2& Form2();
class Form2* Form2IfLoaded();
