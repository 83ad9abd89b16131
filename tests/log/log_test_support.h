#pragma once
// Shared set-up of the log and backup tests: a fresh state with the section
// table, the start folder and a data folder, and file helpers.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/resource.h>

#include "model/state.h"

inline ProgramState& FreshLogState() {
    ResetState();
    ProgramState& s = State();
    BuildSectionTable(s.Sect);
    s.Folders.StartDir = QDir::currentPath();
    s.Folders.DataDir = QDir::currentPath() + QStringLiteral("/data");
    QDir().mkpath(s.Folders.DataDir);
    return s;
}

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

inline QByteArray Fixture(const char* name) {
    return ReadAll(QStringLiteral(KELVRA_TEST_FIXTURES "/log/") + QString::fromLatin1(name));
}

// Lines of a CR LF file, each with its CR LF.
inline QList<QByteArray> LinesOf(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype from = 0;
    for (qsizetype at; (at = bytes.indexOf("\r\n", from)) >= 0; from = at + 2)
        lines << bytes.mid(from, at + 2 - from);
    return lines;
}

// While it lives, no file of this process can grow beyond `bytes` (a full
// disk that also hits the root user): a write past it fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};
