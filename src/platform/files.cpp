/*
 * Reads, replaces, extends and copies whole files, giving false and a readable reason on failure.
 * Written bytes go through WriteAll and then SyncError, so success means that fsync succeeded too.
 * Replacing works on a temporary file that is renamed at the end, while appending works in place
 * and tries to undo a partial write. The error pointer may be null, and it is left alone on
 * success.
 */
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

// Gives false so that a caller can store its message and fail in one return statement.
bool Report(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

// Writes every byte to an unbuffered file, trying a short write again for the
// rest, so a failure always comes with its reason in errorString(). (Qt's own
// buffered flush can take a short write for success.)
bool WriteAll(QFile& file, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        // Zero counts as a failure too; otherwise a device that takes nothing would keep the loop
        // running forever.
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// An empty string means success. The callers open their files unbuffered, so Qt holds no bytes
// back that fsync would miss.
QString SyncError(QFile& file) {
    return ::fsync(file.handle()) == 0 ? QString() : qt_error_string(errno);
}

}  // namespace

QString JoinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty() || QDir::isAbsolutePath(name)) return name;
    // Stripping stops at one character, so the root survives: "/" with "a" gives "/a", and
    // "/logs//" with "a" gives "/logs/a".
    QString base = folder;
    while (base.size() > 1 && base.endsWith(u'/')) base.chop(1);
    return base.endsWith(u'/') ? base + name : base + u'/' + name;
}

bool ReadFileBytes(const QString& path, QByteArray* bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Report(error, QStringLiteral("Could not open \"%1\" for reading: %2.")
                                 .arg(path, file.errorString()));
    // readAll returns what it got even after an error, so the data stays local until the check
    // below and a failure leaves *bytes unchanged.
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Report(error,
                      QStringLiteral("Could not read \"%1\": %2.").arg(path, file.errorString()));
    *bytes = std::move(data);
    return true;
}

bool ReplaceFileAtomic(const QString& path, const QByteArray& bytes, QString* error) {
    // A link is replaced at its target, so the link itself stays.
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;

    // A new file beside the target, so the final rename stays on one file system.
    QFile file(target + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8,
                                                      16, QChar(u'0')));
    // NewOnly makes the open fail if the random name is already taken, so an existing file is not
    // overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return Report(error, QStringLiteral("Could not write \"%1\": %2.")
                                 .arg(path, file.errorString()));
    // An empty reason means all is well so far; the steps that follow run only then, and the
    // target stays untouched until the rename.
    QString reason = WriteAll(file, bytes) ? SyncError(file) : file.errorString();
    // The rename brings the temporary file's permissions along, so those of the old target are
    // copied first. A failure to set them is ignored.
    if (reason.isEmpty() && QFileInfo::exists(target))
        file.setPermissions(QFile::permissions(target));
    file.close();
    // std::rename replaces an existing target in one step here, where QFile::rename would refuse
    // it.
    if (reason.isEmpty() && std::rename(QFile::encodeName(file.fileName()).constData(),
                                        QFile::encodeName(target).constData()) != 0)
        reason = qt_error_string(errno);
    if (reason.isEmpty()) return true;
    file.remove();
    return Report(error, QStringLiteral("Could not write \"%1\": %2.").arg(path, reason));
}

bool AppendChecked(const QString& path, const QByteArray& bytes, QString* error) {
    // Asked before opening, because opening for append creates a missing file.
    const bool existed = QFileInfo::exists(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return Report(error, QStringLiteral("Could not open \"%1\" to add to it: %2.")
                                 .arg(path, file.errorString()));
    // The point to return to: if a file of 100 bytes has grown to 130 when the write fails, resize
    // cuts it back to 100.
    const qint64 oldSize = file.size();
    QString reason = WriteAll(file, bytes) ? SyncError(file) : file.errorString();
    if (reason.isEmpty()) return true;

    QString text = QStringLiteral("Could not add to \"%1\": %2.").arg(path, reason);
    if (!existed) {
        file.close();
        if (!QFile::remove(path))
            text += QStringLiteral(" The partly written file could not be removed.");
    } else if (!file.resize(oldSize)) {
        text += QStringLiteral(" The part already written could not be removed: %1.")
                    .arg(file.errorString());
    }
    return Report(error, text);
}

// Holds the whole file in memory. The destination is touched only after the read succeeded, and
// the error text comes from the step that failed.
bool CopyFileOver(const QString& from, const QString& to, QString* error) {
    QByteArray bytes;
    return ReadFileBytes(from, &bytes, error) && ReplaceFileAtomic(to, bytes, error);
}
