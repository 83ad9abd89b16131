/*
 * Checks how the folder for user data is chosen, found and made on a real file system. Cases shape
 * a temporary profile through folders, links, the user-dirs file and environment variables, call
 * the folder functions, then compare the returned paths, the folders on disk and the recorded
 * dialogs. The dialogs matter as much as the paths, because some failed attempts must stay silent
 * and others must be reported.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstring>
#include <pwd.h>
#include <unistd.h>

#include "model/state.h"
#include "startup/other_user.h"
#include "startup/user_folders.h"
#include "support/scripted_dialogs.h"

namespace {
// The leading backslash is part of what callers pass. The expected results show it turned into a
// forward slash, giving Documents/Corvane Software.
const QString kMaker = QStringLiteral("\\Corvane Software");

bool IsDir(const QString& path) { return QFileInfo(path).isDir(); }

class UserFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetState();
        // Copies are taken before the case runs, so expected paths stay fixed when a case later
        // changes HOME or XDG_DATA_HOME.
        home = QFile::decodeName(qgetenv("HOME"));
        config = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
        data = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    }
    using Strings = std::vector<std::string>;

    // Replaces the whole file, so an entry from an earlier pass of a loop does not linger. An
    // empty argument leaves a file with just the desktop entry, which means that no documents
    // folder is configured there.
    void WriteUserDirs(const QByteArray& documentsLine) {
        QFile file(config + "/user-dirs.dirs");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("# written by the test\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" + documentsLine + "\n");
    }

    ScopedScriptedDialogs dialogs;
    QString home, config, data;
};
}  // namespace

TEST_F(UserFoldersTest, FreshProfileGetsTheDocumentsFolderQuietly) {
    // The result is the maker's folder, not the sub folder named in the second argument, though
    // that sub folder is made as well.
    EXPECT_EQ(UserDataFolder(kMaker, "\\Kelvra"), home + "/Documents/Corvane Software");
    EXPECT_TRUE(IsDir(home + "/Documents/Corvane Software/Kelvra"));
    EXPECT_EQ(UserDataFolder(kMaker, "\\Shared"), home + "/Documents/Corvane Software");
    EXPECT_TRUE(IsDir(home + "/Documents/Corvane Software/Shared"));
    EXPECT_TRUE(dialogs.Titles().empty());
}

TEST_F(UserFoldersTest, XdgDocumentsFolderComesBeforePlainDocuments) {
    QDir().mkpath(home + "/Documents");
    const struct { QByteArray userDirsLine; QByteArray env; QString folder; } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"", {}, home + "/Dokumente"},
        {{}, (home + "/Papers").toLocal8Bit(), home + "/Papers"},
        // The user-dirs file wins over the environment, as in xdg-user-dir.
        {"XDG_DOCUMENTS_DIR=\"$HOME/My Files\"", (home + "/Papers").toLocal8Bit(), home + "/My Files"},
    };
    for (const auto& c : cases) {
        WriteUserDirs(c.userDirsLine);
        // An empty env means the variable is absent, not set to an empty string.
        if (c.env.isEmpty()) qunsetenv("XDG_DOCUMENTS_DIR"); else qputenv("XDG_DOCUMENTS_DIR", c.env);
        EXPECT_EQ(UserDataFolder(kMaker, "\\Kelvra"), c.folder + "/Corvane Software");
        EXPECT_TRUE(IsDir(c.folder + "/Corvane Software/Kelvra"));
    }
    qunsetenv("XDG_DOCUMENTS_DIR");
    // Plain Documents exists from the start, so this shows that it was passed over rather than
    // missing.
    EXPECT_FALSE(QFileInfo::exists(home + "/Documents/Corvane Software"));
    EXPECT_TRUE(dialogs.Titles().empty());
}

TEST_F(UserFoldersTest, HiddenOrDanglingDocumentsEntryFallsBackToDocuments) {
    QDir().mkpath(home + "/Documents");
    QDir().mkpath(home + "/.docs");
    // The first argument is the target: Docs is a link to gone, which does not exist.
    ASSERT_TRUE(QFile::link(home + "/gone", home + "/Docs"));
    for (const QString& documents : {home + "/.docs", home + "/Docs"}) {
        WriteUserDirs("XDG_DOCUMENTS_DIR=\"" + documents.toLocal8Bit() + "\"");
        EXPECT_EQ(UserDataFolder(kMaker, "\\Kelvra"), home + "/Documents/Corvane Software");
    }
    EXPECT_TRUE(IsDir(home + "/Documents/Corvane Software/Kelvra"));
    EXPECT_TRUE(QDir(home + "/.docs").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home + "/gone"));
    EXPECT_TRUE(dialogs.Titles().empty());  // the failed quiet attempt says nothing
}

TEST_F(UserFoldersTest, NeitherFolderMakesBothProfileAndDataFolders) {
    // The documents folder cannot be made: its parent is missing.
    WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/missing/Docs\"");
    // Both places get the folders, but the one under the XDG data folder is the one returned.
    EXPECT_EQ(UserDataFolder(kMaker, "\\Shared"), data + "/Corvane Software");
    EXPECT_TRUE(IsDir(home + "/Corvane Software/Shared"));
    EXPECT_TRUE(IsDir(data + "/Corvane Software/Shared"));
    EXPECT_FALSE(QFileInfo::exists(home + "/missing"));
    EXPECT_FALSE(QFileInfo::exists(home + "/Documents"));
    EXPECT_TRUE(dialogs.Titles().empty());

    // A data folder that does not exist yet is made, as XDG asks.
    qputenv("XDG_DATA_HOME", (home + "/new/data").toLocal8Bit());
    EXPECT_EQ(UserDataFolder(kMaker, "\\Kelvra"), home + "/new/data/Corvane Software");
    EXPECT_TRUE(IsDir(home + "/new/data/Corvane Software/Kelvra"));
    EXPECT_TRUE(dialogs.Titles().empty());
}

TEST_F(UserFoldersTest, ExistingFoldersInOtherLetterCasesAreReused) {
    QDir().mkpath(home + "/documents/corvane SOFTWARE/KELVRA");
    const QString maker = home + "/documents/corvane SOFTWARE";
    EXPECT_EQ(UserDataFolder(kMaker, "\\Kelvra"), maker);
    EXPECT_EQ(SubFolderPath(maker, "\\Kelvra"), maker + "/KELVRA");
    // Without QDir::Hidden the listing leaves out .config and .local, so one entry proves that no
    // second Documents was made beside documents.
    EXPECT_EQ(QDir(home).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"documents"});
    EXPECT_EQ(QDir(home + "/documents").entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"corvane SOFTWARE"});
    EXPECT_EQ(QDir(maker).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"KELVRA"});
    // A sub folder not there yet is made with the caller's spelling.
    EXPECT_EQ(UserDataFolder(kMaker, "\\Shared"), maker);
    EXPECT_EQ(SubFolderPath(maker, "\\Shared"), maker + "/Shared");
    EXPECT_TRUE(IsDir(maker + "/Shared"));
}

TEST_F(UserFoldersTest, WithoutHomeTheFixedBaseIsMadeWithMessagesOn) {
    DocumentsEnv env;
    env.fixedBase = QDir::current().filePath("My Documents");
    EXPECT_EQ(UserDataFolderIn(env, kMaker, "\\Kelvra"), env.fixedBase + "/Corvane Software");
    EXPECT_TRUE(IsDir(env.fixedBase + "/Corvane Software/Kelvra"));
    EXPECT_TRUE(dialogs.Titles().empty());

    // Without HOME the base is the account's own home folder's Documents.
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    // An unset HOME and an empty one must give the same result.
    for (bool unset : {true, false}) {
        if (unset) qunsetenv("HOME"); else qputenv("HOME", "");
        const DocumentsEnv current = CurrentDocumentsEnv();
        EXPECT_TRUE(current.home.isEmpty());
        // cleanPath matters when the account's home is the root folder: "/" plus "/Documents"
        // gives "//Documents", which it reduces to "/Documents".
        EXPECT_EQ(current.fixedBase, QDir::cleanPath(QFile::decodeName(pw->pw_dir) + "/Documents"));
    }
    qputenv("HOME", home.toLocal8Bit());
}

TEST_F(UserFoldersTest, RefusedListingIsReportedAndTheSearchGoesOn) {
    QDir().mkpath("locked");
    DocumentsEnv env;
    env.fixedBase = QDir::current().filePath("locked/My Documents");
    // Execute permission alone lets a process pass through the folder but neither list it nor make
    // an entry in it, so both the search and the first creation fail.
    ASSERT_TRUE(QFile::setPermissions("locked", QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    QString result;
    RunAsOtherUser([&] { result = UserDataFolderIn(env, kMaker, "\\Kelvra"); });
    QFile::setPermissions("locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The path is returned even though none of its folders could be made.
    EXPECT_EQ(result, env.fixedBase + "/Corvane Software");
    const std::string denied = std::strerror(EACCES), missing = std::strerror(ENOENT);
    const std::string base = env.fixedBase.toStdString();
    // One refused listing, then three creation attempts from the top down. The base fails with
    // EACCES; as it is then absent, the maker's folder and Kelvra fail with ENOENT, which shows
    // that a failure does not stop the next attempt.
    EXPECT_EQ(dialogs.Titles(), (Strings{"User Access Directory Error", "Unable to create directory.",
                                 "Unable to create directory.", "Unable to create directory."}));
    EXPECT_EQ(dialogs.Texts(), (Strings{denied, denied + "  " + base, missing + "  " + base + "/Corvane Software",
                                missing + "  " + base + "/Corvane Software/Kelvra"}));
}

TEST_F(UserFoldersTest, MakeFolderReportsAnEmptyPathEvenWithMessagesOff) {
    // The false flag silences a failed creation, as the next case shows, but not an empty path.
    MakeFolder("", false);
    EXPECT_EQ(dialogs.Titles(), Strings{"Unable to Create Directory"});
    EXPECT_EQ(dialogs.Texts(), Strings{"Invalid Path"});
}

TEST_F(UserFoldersTest, MakeFolderMakesOnlyTheLastLevel) {
    const QString path = QDir::current().filePath("nope/child");
    MakeFolder(path, false);
    EXPECT_TRUE(dialogs.Titles().empty());
    // The parent nope is missing, so both calls fail to make the folder; just this one reports it.
    MakeFolder(path, true);
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("nope")));
    EXPECT_EQ(dialogs.Titles(), Strings{"Unable to create directory."});
    EXPECT_EQ(dialogs.Texts(), Strings{std::strerror(ENOENT) + std::string("  ") + path.toStdString()});

    QDir().mkpath("Backup");
    MakeFolder(QDir::current().filePath("BACKUP"), true);  // present in another letter case
    MakeFolder(QDir::current().filePath("New"), true);
    EXPECT_EQ(QDir::current().entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"Backup", "New"}));
    // Still the one message from the nope/child failure: a folder that is already present is not
    // an error.
    EXPECT_EQ(dialogs.Titles().size(), 1);
}

TEST_F(UserFoldersTest, PresenceFollowsTheListingRules) {
    QDir().mkpath("Corvane Software");
    // This spelling is made second yet is the one expected for "corvane software", so the order of
    // creation does not decide.
    QDir().mkpath("CORVANE SOFTWARE");
    QDir().mkpath(".hidden");
    QDir().mkpath("real");
    QFile file("plain.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link("real", "linked"));
    ASSERT_TRUE(QFile::link("missing", "dangling"));
    const QString here = QDir::currentPath() + "/";
    // A null found means absent without an error.
    const struct { const char* asked; const char* found; } cases[] = {
        {"corvane software", "CORVANE SOFTWARE"},  // other case: the first spelling on disk
        {"Corvane Software", "Corvane Software"},  // the exact spelling wins
        {"Plain.TXT", "plain.txt"},                // ordinary files are listed too
        {"LINKED", "linked"},
        {".hidden", nullptr},
        {"dangling", nullptr},
        {"absent", nullptr},
        {"absent/below", nullptr},                 // a missing parent is no failure
    };
    for (const auto& c : cases) {
        const Presence p = FindPresent(here + c.asked);
        EXPECT_TRUE(p.error.isEmpty()) << c.asked;
        if (c.found) {
            ASSERT_TRUE(p.path.has_value()) << c.asked;
            EXPECT_EQ(*p.path, here + c.found);
        } else {
            EXPECT_FALSE(p.path.has_value()) << c.asked;
        }
    }
}
