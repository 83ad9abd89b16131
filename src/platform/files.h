#pragma once
// File access with the program's guarantees: whole-file writes replace the old
// file atomically, appends write a whole line or nothing, and every failure is
// returned with its reason (never shown here: callers report once).
#include <QByteArray>
#include <QString>

// A file named without a folder lives in the start folder; paths join with "/".
QString JoinPath(const QString& folder, const QString& name);

bool ReadFileBytes(const QString& path, QByteArray* bytes, QString* error);
// Writes to a temporary file in the same folder, flushes it, then renames it over path.
bool ReplaceFileAtomic(const QString& path, const QByteArray& bytes, QString* error);
// Appends bytes at the end; if they cannot all be written the file is cut back
// to its old length.
bool AppendChecked(const QString& path, const QByteArray& bytes, QString* error);
// Copies from over to (replacing an existing target atomically).
bool CopyFileOver(const QString& from, const QString& to, QString* error);
