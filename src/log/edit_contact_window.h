#pragma once
// The edit-contact window: corrects one logged contact. The main window's
// edit command shows it modally for the contact selected in the recent-contacts
// list; Done checks the boxes and writes them into that record of ContactLog
// (the command then rewrites "log.txt" and reloads). When another record holds
// the call, Delete Dupe offers to delete the record being edited.
#include <QString>

#include "log/edit_contact_rules.h"
#include "platform/widgets/design_form.h"

class QLabel;
class QPushButton;
class VbTextBox;

// What the window takes from the main window (form1_windows.cpp):
// the record number of the row selected in the recent-contacts list (0 = none),
int SelectedLogRecord();
// and the delete of Delete Dupe: asks "Are you sure?" and on Yes deletes
// `record` when it still holds `call`, rewrites "log.txt" and reloads.
void DeleteEditedRecord(int record, const QString& call);

class frmEditCon : public DesignForm {
    Q_OBJECT
public:
    frmEditCon();

    VbTextBox* txtEditCall;
    VbTextBox* txtEditCk;   // report received
    VbTextBox* txtEditSec;
    VbTextBox* txtEditNum;  // report sent, not a number
    VbTextBox* txtEditPre;  // country, not a prefix
    VbTextBox* txtEditDate;
    VbTextBox* txtEditTime;
    VbTextBox* Text1;  // points
    QLabel* Label1;    // "  Dupe!"
    QLabel* Label2;    // "   Invalid!"
    QPushButton* cmdDone;
    QPushButton* cmdDeleteDupe;

    // The record being edited, taken from the main window's selection at load.
    int EditRecord = 0;

    void cmdDone_Click();
    void cmdDeleteDupe_Click();

    void txtEditCall_KeyPress(int& KeyAscii);
    void txtEditCk_KeyPress(int& KeyAscii);
    void txtEditSec_KeyPress(int& KeyAscii);
    void txtEditNum_KeyPress(int& KeyAscii);
    void txtEditPre_KeyPress(int& KeyAscii);
    void txtEditDate_KeyPress(int& KeyAscii);
    void txtEditTime_KeyPress(int& KeyAscii);
    void txtEditDate_LostFocus();
    void txtEditTime_LostFocus();
    void Text1_LostFocus();

protected:
    void Form_Load() override;
    // Left only through Done or Delete Dupe: a close request is refused.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    EditBoxes Boxes() const;
    // The filters of the call, report and section boxes: capitals, no '"',
    // Enter runs Done.
    void CapitalBoxKey(int& KeyAscii);
    // Enter runs Done; otherwise only Backspace and the codes from..to pass.
    void DigitBoxKey(int& KeyAscii, int from, int to);
    // Beep, the box's message, the focus back into it.
    void Refuse(VbTextBox* box, const QString& text, const QString& title);
    bool DateReads();
    bool TimeReads();
    // The points box as a number (non-numbers become "0"); refused unless 0, 2, 5 or 10.
    bool PointsValid();
    // Runs a leave check unless another one is under way (a focus moved back
    // by one check must not set off the next box's check).
    template <class F>
    void LeaveCheck(F&& check);

    QString openedCall_;  // the call of EditRecord when the window loaded
    bool leaveCheck_ = false;
};

// The one frmEditCon window, loaded on first use.
class frmEditCon& frmEditCon();
class frmEditCon* frmEditConIfLoaded();
