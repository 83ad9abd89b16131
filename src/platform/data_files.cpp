#include "platform/data_files.h"

#include <QFileInfo>

QString FindDataFile(const QStringList& folders, const QString& name) {
    QStringList candidates = folders;
    candidates << QStringLiteral(KELVRA_DATA_DIR);
    for (const QString& folder : candidates) {
        if (folder.isEmpty()) continue;
        const QString path = folder.endsWith('/') ? folder + name : folder + '/' + name;
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}
