#pragma once
// The read-only files the program ships are looked for where the program looks
// for them and, failing that, in the installed data folder.
#include <QString>
#include <QStringList>

// The path of name in the first of folders that holds it (empty folders are
// skipped), else in the installed data folder; empty when none has it.
QString FindDataFile(const QStringList& folders, const QString& name);

// The installed data folder (in a build tree the source data/ folder). Tests
// may stand another folder in for it; an empty one brings the installed back.
QString InstalledDataDir();
void SetInstalledDataDir(const QString& folder);
