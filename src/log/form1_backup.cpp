// The main window's copies of the log: the silent automatic backup, the
// archive copy and the restore of a copy over "log.txt".
#include "log/form1.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "reports/backup.h"
#include "startup/call_part.h"

void Form1::Backup() { ::Backup(State()); }

void Form1::mnuArchive_Click() {
    const ProgramState& s = State();
    MsgBox(QString::fromLatin1(kArchiveInfoText), QString::fromLatin1(kArchiveInfoTitle));
    const auto target = Dialogs().SaveFile(
        ArchiveDialogRequest(s.Folders, CallPart(s.Own.OwnCall), LocalNow().date()));
    if (!target) return;  // cancelled: no message
    ArchiveLogTo(s, *target);  // a failure shows its own box
}

void Form1::mnuRestore_Click() {
    const ProgramState& s = State();
    MsgBox(QString::fromLatin1(kRestoreInfoText), QString::fromLatin1(kRestoreInfoTitle));
    if (s.Log.ContactCount > 0 &&
        MsgBox(QString::fromLatin1(kRestoreQuestionText), QString::fromLatin1(kRestoreQuestionTitle),
               MsgButtons::YesNo) == MsgResult::No)
        return;
    const auto chosen = Dialogs().OpenFile(RestoreDialogRequest(s.Folders));
    if (!chosen) return;  // cancelled: nothing changes
    // Refuses a file that would not load and keeps a copy of the current log;
    // each failure shows its own box and leaves "log.txt" as it was.
    if (RestoreLogFrom(s, *chosen)) mnuopen2();
}
