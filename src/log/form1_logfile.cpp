// The main window's log file commands: the load that rebuilds every display,
// the new log, the edit and the delete.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include "log/edit_contact_window.h"
#include "log/form1.h"
#include "log/log_file.h"
#include "model/state.h"
#include "platform/dialogs.h"
#include "platform/exit.h"

void Form1::mnuopen2() {
    ProgramState& s = State();
    QString error;
    if (!LoadLog(s, &error)) {
        // The file is left as it is; the operator repairs it with an editor.
        MsgBox(QString::fromLatin1(kFileErrorText), QString::fromLatin1(kFileErrorTitle));
        EndProgram();
        return;
    }

    for (int i = 1; i <= s.Sect.SectionCount && i < int(Label10.size()); ++i)
        Control(ItemName(QStringLiteral("Label10"), i))
            .SetForeColor(s.Score.SectionWorked[i] ? s.Display.WorkedColor : s.Display.NeededColor);

    ListContacts();
    TimeStats();

    ShowWorkedCountries();
    Labeldisplay();
}

void Form1::StartNewLog() {
    const QString typed = Dialogs().InputBox(QString::fromLatin1(kNewLogPrompt),
                                             QString::fromLatin1(kNewLogTitle), QString());
    // The file steps copy a non-empty log into BACKUP before erasing it and
    // report their own failure, which leaves the log and the times as they were.
    if (NewLogConfirmed(typed) && StartNewLogFiles(State()))
        lblttrack->setText(QStringLiteral("00:00:00"));
    mnuopen2();
}

void Form1::mnuNew_Click() {
    StartNewLog();
    TimeStats();
}

void Form1::cmdEdit_Click() {
    // Without a selected row the edit window would open on no contact.
    if (SelectedLogRecord() == 0) {
        Beep();
        return;
    }
    frmEditCon().ShowModal();  // Done writes the boxes into the record
    if (class frmEditCon* window = frmEditConIfLoaded()) window->Unload();
    ListContacts();
    cmdEdit->setVisible(false);
    cmdDelete->setVisible(false);
    // A failed rewrite is reported once; the reload then shows the file as it is.
    RewriteLog(State());
    mnuopen2();
}

void Form1::cmdDelete_Click() {
    const int record = SelectedLogRecord();
    if (record == 0) {
        Beep();
        return;
    }
    const QString question = QString::fromLatin1(kDeleteQuestion);
    const MsgResult answer = MsgBox(question, question, MsgButtons::YesNo);
    cmdEdit->setVisible(false);
    cmdDelete->setVisible(false);
    if (answer == MsgResult::No) return;
    // The file is rewritten without the record before memory changes; a
    // failed write is reported and changes nothing.
    if (DeleteContact(State(), record)) mnuopen2();
}
