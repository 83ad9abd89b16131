#pragma once
// Program folders for a test: the start folder is the test's current folder,
// the data and shared folders lie inside it, and the shared preferences load
// from the shared folder.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "model/state.h"
#include "startup/shared_prefs.h"

inline void UseTempProgramFolders(ProgramState& s) {
    s.Folders.StartDir = QDir::currentPath();
    s.Folders.DataDir = QDir::currentPath() + QStringLiteral("/Kelvra");
    s.Folders.SharedDir = QDir::currentPath() + QStringLiteral("/Shared");
    QDir().mkpath(s.Folders.DataDir);
    QDir().mkpath(s.Folders.SharedDir);
    LoadSharedPrefs(s.Folders.SharedDir + QStringLiteral("/SharedUserPreferences.xml"));
}

// The file's bytes, or nothing when it cannot be read.
inline QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
