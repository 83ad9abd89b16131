#pragma once
// Copies of "log.txt": the automatic backup into BACKUP, the archive copy to a
// chosen file and the restore of a chosen copy over the log. Every copy is byte
// for byte and replaces its target.
#include <QDate>
#include <QDateTime>
#include <QString>

#include "log/safety_copy.h"
#include "model/state.h"
#include "platform/dialogs.h"

inline constexpr char kArchiveInfoTitle[] = "Archive Information";
inline constexpr char kArchiveInfoText[] =
    "This function is used to create a permanent copy of your currently open log file.  To open "
    "your log file at a later date, click File > Restore from Archive or Backup.";
inline constexpr char kRestoreInfoTitle[] = "Opening Archived Data Information";
inline constexpr char kRestoreInfoText[] =
    "This action will open an archived log or backup file and creates a working file called "
    "log.txt.  If you make any changes to your archived data that you would like to permanently "
    "save, before you click File > New to start a new contest, be sure to click File > Archive to "
    "save your changes.";
// Asked (Yes/No) only when the log has contacts.
inline constexpr char kRestoreQuestionTitle[] = "Are your sure?";
inline constexpr char kRestoreQuestionText[] =
    "Are you sure that you want to open an archived log?  This action will clear and replace "
    "existing QSO data.";
// Error box titles: kArchiveErrorTitle "Error Archiving Log" and
// kRestoreErrorTitle "Error Restoring Log" (log/save_report.h).

// The automatic backup's name: local "yyyymmddhhnn" + ".log".
QString BackupFileName(const QDateTime& local);
// The archive's default name: CallPart of the own call + "yyyy-mm-dd" + ".log".
QString ArchiveFileName(const QString& callPart, const QDate& localDate);

// The count rule: contacts in the log, and not the number the first load found.
bool BackupDue(const ContactLog& log);

// Form1.Backup: when BackupDue, creates BACKUP if missing and copies "log.txt"
// to BACKUP/BackupFileName(now), replacing a copy of the same minute. Silent:
// returns whether a copy was written, shows nothing.
bool Backup(const ProgramState& s);

// The dialogs: initial folder BACKUP, the one filter "Log Files (*.log)".
FileDialogRequest ArchiveDialogRequest(const AppFolders& folders, const QString& callPart,
                                       const QDate& localDate);
FileDialogRequest RestoreDialogRequest(const AppFolders& folders);

// Archive: copies "log.txt" to target (the dialog asked before overwriting).
// A failure shows one "Error Archiving Log" box; returns the result.
bool ArchiveLogTo(const ProgramState& s, const QString& target);

// Restore, after the dialog: reads the chosen file with the log reader and
// refuses one that would not load; makes the safety copy of the current log;
// then copies the chosen file over "log.txt". Each failure shows one "Error
// Restoring Log" box and leaves "log.txt" as it was. True when "log.txt" was
// replaced: the caller then reloads it (mnuopen2).
bool RestoreLogFrom(const ProgramState& s, const QString& chosen);
