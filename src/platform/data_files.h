#pragma once
// The read-only files the program ships are looked for where the program looks
// for them and, failing that, in the installed data folder.
#include <QString>
#include <QStringList>

// The path of name in the first of folders that holds it (empty folders are
// skipped), else in the installed data folder; empty when none has it.
QString FindDataFile(const QStringList& folders, const QString& name);

// The installed data folder: the build's own unless one was set (tests set a
// folder of their own; empty goes back to the build's).
QString InstalledDataFolder();
void SetInstalledDataFolder(const QString& folder);
