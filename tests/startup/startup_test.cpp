/*
 * Runs start-up once in a new, empty profile and checks three things: the folders written to the
 * shared state, the moment the logo callback runs, and that no dialog is raised. The callback
 * samples state and disk during the run, and the checks follow once it has returned.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "model/state.h"
#include "startup/startup.h"
#include "support/scripted_dialogs.h"

TEST(StartUp, FindsFoldersInOrderWithoutMessagesAndKeepsTheStartFolder) {
    ResetState();
    ScopedScriptedDialogs dialogs;
    QDir().mkpath("elsewhere");
    ASSERT_TRUE(QDir::setCurrent("elsewhere"));
    const QString start = QDir::currentPath();
    const QString maker = QFile::decodeName(qgetenv("HOME")) + "/Documents/Corvane Software";

    // The logo shows once the start folder is known and before the data folder is made.
    int logos = 0;
    QString startDuringLogo;
    // Starts true so that a callback that is not run fails the check below instead of passing it
    // by default.
    bool dataDuringLogo = true;
    RunStartUp([&] {
        ++logos;
        startDuringLogo = State().Folders.StartDir;
        dataDuringLogo = QFileInfo::exists(maker + "/Kelvra");
    });

    EXPECT_EQ(logos, 1);
    EXPECT_EQ(startDuringLogo, start);
    EXPECT_FALSE(dataDuringLogo);
    const AppFolders& f = State().Folders;
    EXPECT_EQ(f.StartDir, start);
    EXPECT_EQ(f.StartDrive, "/");
    EXPECT_EQ(f.SharedDir, maker + "/Shared");
    EXPECT_EQ(f.DataDir, maker + "/Kelvra");
    EXPECT_TRUE(QFileInfo(maker + "/Kelvra/BACKUP").isDir());
    EXPECT_EQ(State().SharedPrefs.SharedPrefsPath, maker + "/Shared/SharedUserPreferences.xml");
    EXPECT_EQ(State().SharedPrefs.SharedPrefsText, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
    EXPECT_FALSE(QFileInfo::exists(maker + "/Shared/SharedUserPreferences.xml"));  // nothing saved
    EXPECT_EQ(QDir::currentPath(), start);
    EXPECT_TRUE(dialogs.Boxes().empty());
}
