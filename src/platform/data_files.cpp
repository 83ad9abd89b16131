/*
 * Searches the caller's folders in order, then the installed one, so an earlier folder's copy
 * wins.
 */
#include "platform/data_files.h"

#include <QFileInfo>

namespace {
QString& StoodIn() {
    static QString folder;
    return folder;
}
}  // namespace

QString InstalledDataDir() {
    return StoodIn().isEmpty() ? QStringLiteral(KELVRA_DATA_DIR) : StoodIn();
}

void SetInstalledDataDir(const QString& folder) { StoodIn() = folder; }

QString FindDataFile(const QStringList& folders, const QString& name) {
    QStringList candidates = folders;
    candidates << InstalledDataDir();
    for (const QString& folder : candidates) {
        // Without this skip an empty folder would turn into a path from the root, "/" + name.
        if (folder.isEmpty()) continue;
        const QString path = folder.endsWith('/') ? folder + name : folder + '/' + name;
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}
