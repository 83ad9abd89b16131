#include "startup/user_folders.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dialogs.h"

namespace {

QString SystemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// A folder or ordinary file (links followed); dangling links and special files are not.
bool IsListed(const QString& path) {
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) || S_ISREG(st.st_mode);
}

QString ParentOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QStringLiteral(".");
    if (slash == 0) return QStringLiteral("/");
    return path.left(slash);
}

QString JoinFolder(const QString& parent, const QString& name) {
    return parent.endsWith('/') ? parent + name : parent + '/' + name;
}

// "\Corvane Software" -> "Corvane Software"
QString ArgName(const QString& folderArg) {
    QString name = folderArg;
    name.replace('\\', '/');
    while (name.startsWith('/')) name.remove(0, 1);
    return name;
}

QString EnvPath(const char* name) { return QFile::decodeName(qgetenv(name)); }

QString CleanDir(const QString& path) { return path.isEmpty() ? path : QDir::cleanPath(path); }

// The XDG_DOCUMENTS_DIR line of user-dirs.dirs: "$HOME/..." or an absolute path.
QString DocumentsFromUserDirs(const QString& configHome, const QString& home) {
    QFile file(configHome + QStringLiteral("/user-dirs.dirs"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString found;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.startsWith(QStringLiteral("XDG_DOCUMENTS_DIR="))) continue;
        QString value = line.mid(int(std::strlen("XDG_DOCUMENTS_DIR=")));
        if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"')) continue;
        value = value.mid(1, value.size() - 2);
        QString unescaped;
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value[i] == '\\' && i + 1 < value.size()) ++i;
            unescaped += value[i];
        }
        if (unescaped.startsWith(QStringLiteral("$HOME")))
            unescaped = home + unescaped.mid(5);
        if (unescaped.startsWith('/')) found = unescaped;  // the last valid line wins, as in the shell
    }
    return found;
}

// Looks path up; a listing that the system refuses is shown and counts as holding.
struct Check {
    bool present;          // false also when the listing failed
    bool failed;
    QString path;          // spelled as on disk when present
};

Check CheckFolder(const QString& path) {
    const Presence p = FindPresent(path);
    if (!p.error.isEmpty()) {
        MsgBox(p.error, QStringLiteral("User Access Directory Error"));
        return {false, true, path};
    }
    if (p.path) return {true, false, *p.path};
    return {false, false, path};
}

// The folder path exists afterwards (or MakeFolder reported why not); gives its spelling on disk.
QString EnsureFolder(const QString& path) {
    const Check c = CheckFolder(path);
    if (c.present) return c.path;
    MakeFolder(path, true);
    return path;
}

// base + M and base + M + S, created with messages when missing; gives base + M.
QString EnsureMakerAndSub(const QString& base, const QString& maker, const QString& sub) {
    const QString makerPath = EnsureFolder(JoinFolder(base, ArgName(maker)));
    EnsureFolder(JoinFolder(makerPath, ArgName(sub)));
    return makerPath;
}

}  // namespace

Presence FindPresent(const QString& path) {
    const QString name = path.mid(path.lastIndexOf('/') + 1);
    if (name.isEmpty() || name.startsWith('.')) return {};
    if (IsListed(path)) return {path, {}};

    const QString parent = ParentOf(path);
    DIR* dir = ::opendir(QFile::encodeName(parent).constData());
    if (!dir) {
        const int code = errno;
        if (code == ENOENT || code == ENOTDIR) return {};
        return {std::nullopt, SystemError(code)};
    }
    const QString wanted = name.toUpper();
    QStringList matches;
    while (const dirent* entry = ::readdir(dir)) {
        const QString entryName = QFile::decodeName(entry->d_name);
        if (entryName.startsWith('.') || entryName.toUpper() != wanted) continue;
        if (IsListed(JoinFolder(parent, entryName))) matches << entryName;
    }
    ::closedir(dir);
    if (matches.isEmpty()) return {};
    std::sort(matches.begin(), matches.end());
    return {JoinFolder(ParentOf(path), matches.first()), {}};
}

void MakeFolder(const QString& path, bool report) {
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("Invalid Path"), QStringLiteral("Unable to Create Directory"));
        return;
    }
    const Presence p = FindPresent(path);
    if (p.path) return;
    QString failure = p.error;
    if (failure.isEmpty() && ::mkdir(QFile::encodeName(path).constData(), 0777) != 0)
        failure = SystemError(errno);
    if (!failure.isEmpty() && report)
        MsgBox(failure + QStringLiteral("  ") + path, QStringLiteral("Unable to create directory."));
}

DocumentsEnv CurrentDocumentsEnv() {
    DocumentsEnv env;
    env.home = CleanDir(EnvPath("HOME"));
    if (env.home.isEmpty()) {
        // No profile: the account's own home folder from the password database.
        const passwd* pw = ::getpwuid(::getuid());
        const QString accountHome = pw && pw->pw_dir ? QFile::decodeName(pw->pw_dir) : QString();
        env.fixedBase = QDir::cleanPath(accountHome + QStringLiteral("/Documents"));
        return env;
    }
    QString configHome = EnvPath("XDG_CONFIG_HOME");
    if (!configHome.startsWith('/')) configHome = env.home + QStringLiteral("/.config");
    QString documents = DocumentsFromUserDirs(configHome, env.home);
    if (documents.isEmpty() && EnvPath("XDG_DOCUMENTS_DIR").startsWith('/'))
        documents = EnvPath("XDG_DOCUMENTS_DIR");
    if (documents.isEmpty()) documents = env.home + QStringLiteral("/Documents");
    env.xdgDocuments = CleanDir(documents);
    QString dataHome = EnvPath("XDG_DATA_HOME");
    if (!dataHome.startsWith('/')) dataHome = env.home + QStringLiteral("/.local/share");
    env.xdgDataHome = CleanDir(dataHome);
    return env;
}

QString UserDataFolder(const QString& maker, const QString& sub) {
    return UserDataFolderIn(CurrentDocumentsEnv(), maker, sub);
}

QString UserDataFolderIn(const DocumentsEnv& env, const QString& maker, const QString& sub) {
    if (env.home.isEmpty())
        return EnsureMakerAndSub(EnsureFolder(env.fixedBase), maker, sub);

    // The documents folder gets one quiet attempt to create it.
    const Check first = CheckFolder(env.xdgDocuments);
    if (!first.present) MakeFolder(env.xdgDocuments, false);
    const Check now = first.present ? first : CheckFolder(env.xdgDocuments);
    if (now.present || now.failed) return EnsureMakerAndSub(now.path, maker, sub);

    // A plain Documents folder is used but never created.
    const Check documents = CheckFolder(env.home + QStringLiteral("/Documents"));
    if (documents.present || documents.failed) return EnsureMakerAndSub(documents.path, maker, sub);

    // Neither: the folders go into the profile and into the application-data folder,
    // which is created when missing, as XDG asks of programs writing there.
    EnsureMakerAndSub(env.home, maker, sub);
    if (!FindPresent(env.xdgDataHome).path) QDir().mkpath(env.xdgDataHome);
    return EnsureMakerAndSub(env.xdgDataHome, maker, sub);
}

QString SubFolderPath(const QString& parent, const QString& folderArg) {
    const QString path = JoinFolder(parent, ArgName(folderArg));
    const Presence p = FindPresent(path);
    return p.path ? *p.path : path;
}
