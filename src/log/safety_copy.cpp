/*
 * Keeps a dated copy of the log in the BACKUP folder, made when needed; a step that fails ends the
 * work with false before the log is copied.
 */
#include "log/safety_copy.h"

#include <QFileInfo>

#include "log/log_file.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "startup/user_folders.h"

QString BackupFolderPath(const AppFolders& folders) {
    return SubFolderPath(folders.DataDir, QStringLiteral("\\BACKUP"));
}

bool EnsureBackupFolder(const AppFolders& folders, QString* path, QString* error) {
    *path = BackupFolderPath(folders);
    // The result is judged by the check below: an existing folder passes, a plain file of that
    // name does not.
    MakeFolder(*path, false);
    if (QFileInfo(*path).isDir()) return true;
    *error = QStringLiteral("The folder %1 cannot be created.").arg(*path);
    return false;
}

bool SafetyCopyOfLog(const ProgramState& s, QString* copyPath, QString* error) {
    const QFileInfo log(LogFilePath(s.Folders));
    if (!log.exists() || log.size() == 0) return true;
    QString folder;
    if (!EnsureBackupFolder(s.Folders, &folder, error)) return false;
    const QString stem = LocalNow().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString target = JoinPath(folder, stem + QStringLiteral(".log"));
    // A second copy within the same second gets "-2", a third "-3".
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = JoinPath(folder, stem + QStringLiteral("-%1.log").arg(n));
    if (!CopyFileOver(log.filePath(), target, error)) return false;
    if (copyPath) *copyPath = target;
    return true;
}
