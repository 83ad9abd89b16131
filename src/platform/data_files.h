#pragma once
// The read-only files the program ships are looked for where the program looks
// for them and, failing that, in the installed data folder.
#include <QString>
#include <QStringList>

// The path of name in the first of folders that holds it (empty folders are
// skipped), else in the installed data folder; empty when none has it.
QString FindDataFile(const QStringList& folders, const QString& name);
