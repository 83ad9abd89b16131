/*
 * Copies the log file in three ways: an automatic backup named by the minute, an archive to a
 * target chosen by the user, and a restore of a chosen file over the log. The request functions
 * only fill in dialog settings, and the copying starts once a path is known. Backup drops its
 * error text, while archive and restore hand theirs to ReportFileResult.
 */
#include "reports/backup.h"

#include "log/log_file.h"
#include "log/safety_copy.h"
#include "log/save_report.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

const QString kLogFilter = QStringLiteral("Log Files (*.log)");

}  // namespace

QString BackupFileName(const QDateTime& local) {
    return local.toString(QStringLiteral("yyyyMMddHHmm")) + QStringLiteral(".log");
}

QString ArchiveFileName(const QString& callPart, const QDate& localDate) {
    return callPart + localDate.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
}

bool BackupDue(const ContactLog& log) {
    // Only the two counts are compared: with 40 contacts loaded, a count of 40 makes no copy and
    // 41 does. An empty log is not copied.
    return log.ContactCount > 0 && static_cast<float>(log.ContactCount) != log.LoadedContactCount;
}

bool Backup(const ProgramState& s) {
    if (!BackupDue(s.Log)) return false;
    QString folder;
    QString error;
    if (!EnsureBackupFolder(s.Folders, &folder, &error)) return false;
    return CopyFileOver(LogFilePath(s.Folders), JoinPath(folder, BackupFileName(LocalNow())), &error);
}

FileDialogRequest ArchiveDialogRequest(const AppFolders& folders, const QString& callPart,
                                       const QDate& localDate) {
    FileDialogRequest r;
    r.initialFolder = BackupFolderPath(folders);
    r.fileName = JoinPath(r.initialFolder, ArchiveFileName(callPart, localDate));
    r.filter = kLogFilter;
    // CopyFileOver replaces its target, so the dialog has to ask first.
    r.promptOverwrite = true;
    return r;
}

FileDialogRequest RestoreDialogRequest(const AppFolders& folders) {
    FileDialogRequest r;
    r.initialFolder = BackupFolderPath(folders);
    r.filter = kLogFilter;
    return r;
}

bool ArchiveLogTo(const ProgramState& s, const QString& target) {
    QString error;
    const bool ok = CopyFileOver(LogFilePath(s.Folders), target, &error);
    return ReportFileResult(ok, target, error, kArchiveErrorTitle);
}

bool RestoreLogFrom(const ProgramState& s, const QString& chosen) {
    QString error;
    // Checked before anything is written, so a refused file costs neither a safety copy nor the
    // log.
    if (!CheckLogFile(chosen, &error)) {
        return ReportFileResult(false, chosen,
                                QStringLiteral("This file cannot be read as a log: %1  "
                                               "log.txt is left as it is.").arg(error),
                                kRestoreErrorTitle);
    }
    const QString logPath = LogFilePath(s.Folders);
    // Must come before the copy below, which overwrites the only working log.
    if (!SafetyCopyOfLog(s, nullptr, &error)) {
        return ReportFileResult(false, logPath,
                                QStringLiteral("The current log cannot be copied into BACKUP, so it "
                                               "is not replaced: %1").arg(error),
                                kRestoreErrorTitle);
    }
    // Changes the file alone; s is const and still holds the old contacts until the caller
    // reloads.
    const bool ok = CopyFileOver(chosen, logPath, &error);
    return ReportFileResult(ok, logPath, error, kRestoreErrorTitle);
}
