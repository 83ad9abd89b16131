// Post-contest entry: contacts written down on paper are typed in afterwards
// with their own date and time, in two boxes under the entry line.
#include <QAction>
#include <QLabel>

#include "log/form1.h"
#include "platform/clock.h"
#include "platform/key_codes.h"
#include "platform/widgets/key_adapter.h"
#include "platform/widgets/vb_textbox.h"

namespace {

// Space moves on, Enter logs; otherwise only Backspace, digits and `separator` are typed.
void PostContestKey(int& KeyAscii, int separator, class Form1& form) {
    if (KeyAscii == kAsciiSpace) {
        KeyAscii = 0;
        SendTabKeystroke();
    }
    if (KeyAscii == kAsciiEnter) {
        KeyAscii = 0;
        form.Mains();
    }
    if (KeyAscii != kAsciiBackspace && KeyAscii != separator && !(KeyAscii >= '0' && KeyAscii <= '9')) KeyAscii = 0;
}

void SelectAll(VbTextBox* box) {
    box->SetSelStart(0);
    box->SetSelLength(box->Text().size());
}

}  // namespace

void Form1::mnuPostContest_Click() {
    const bool on = !mnuPostContest->isChecked();
    mnuPostContest->setChecked(on);
    for (QWidget* w : {static_cast<QWidget*>(lblPostConTime), static_cast<QWidget*>(txtPostConTime),
                       static_cast<QWidget*>(lblPostConDate), static_cast<QWidget*>(txtPostConDate)})
        w->setVisible(on);
}

void Form1::mnuPostContest_Triggered() {
    // The menu has already moved the check mark; the command decides it.
    mnuPostContest->setChecked(!mnuPostContest->isChecked());
    mnuPostContest_Click();
}

void Form1::txtPostConTime_GotFocus() { SelectAll(txtPostConTime); }

void Form1::txtPostConDate_GotFocus() {
    if (!txtPostConDate->Text().isEmpty()) return;
    txtPostConDate->SetText(LocalNow().date().toString(QStringLiteral("yyyy/MM/dd")));
    SelectAll(txtPostConDate);
}

void Form1::txtPostConTime_KeyPress(int& KeyAscii) { PostContestKey(KeyAscii, ':', *this); }

void Form1::txtPostConDate_KeyPress(int& KeyAscii) { PostContestKey(KeyAscii, '/', *this); }
