#include "platform/data_files.h"

#include <QFileInfo>

namespace {
QString& ChosenDataFolder() {
    static QString folder;
    return folder;
}
}  // namespace

QString InstalledDataFolder() {
    const QString& chosen = ChosenDataFolder();
    return chosen.isEmpty() ? QStringLiteral(KELVRA_DATA_DIR) : chosen;
}

void SetInstalledDataFolder(const QString& folder) { ChosenDataFolder() = folder; }

QString FindDataFile(const QStringList& folders, const QString& name) {
    QStringList candidates = folders;
    candidates << InstalledDataFolder();
    for (const QString& folder : candidates) {
        if (folder.isEmpty()) continue;
        const QString path = folder.endsWith('/') ? folder + name : folder + '/' + name;
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}
