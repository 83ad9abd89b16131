// The main window's commands that open the help page and the colour window,
// and what the edit-contact window takes from the main window.
#include <QAction>
#include <QPushButton>
#include <QTreeWidget>

#include "log/colour_window.h"
#include "log/edit_contact_window.h"
#include "log/form1.h"
#include "log/help_page_window.h"
#include "log/log_file.h"
#include "model/state.h"
#include "platform/dialogs.h"

void Form1::ConnectWindowMenus() {
    connect(mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });
    connect(mnuColors, &QAction::triggered, this, [this] { mnuColors_Click(); });
}

void Form1::mnuHelp_Click() { ShowModalOverAndUnload(*this, Form5, Form5IfLoaded); }

void Form1::mnuColors_Click() {
    ShowModalOverAndUnload(*this, Form6, Form6IfLoaded);
    SavePref();  // reports its own failure; the reload goes on either way
    ReloadAfterSettings();  // recolours the grid
}

int SelectedLogRecord() {
    class Form1* form = Form1IfLoaded();
    if (!form) return 0;
    const QList<QTreeWidgetItem*> rows = form->ListView1->selectedItems();
    if (rows.isEmpty()) return 0;
    bool ok = false;
    const int record = rows.first()->text(0).toInt(&ok);
    return ok ? record : 0;
}

void DeleteEditedRecord(int record, const QString& call) {
    class Form1& form = Form1();
    const MsgResult answer =
        MsgBox(QString::fromLatin1(kDeleteQuestion), QString::fromLatin1(kDeleteQuestion),
               MsgButtons::YesNo);
    form.cmdEdit->setVisible(false);
    form.cmdDelete->setVisible(false);
    if (answer == MsgResult::No) return;
    ProgramState& s = State();
    // The record must still be the contact the window was opened on.
    if (record < 1 || record > s.Log.ContactCount || s.Log.LogCall[record] != call) {
        Beep();
        MsgBox(QStringLiteral("The contact being edited is no longer record %1 of the log; "
                              "nothing was deleted.").arg(record),
               QStringLiteral("Edit Contact Entry"));
        return;
    }
    if (DeleteContact(s, record)) form.mnuopen2();
}
