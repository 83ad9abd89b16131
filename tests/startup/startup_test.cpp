#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include "model/state.h"
#include "startup/logo_window.h"
#include "startup/startup.h"
#include "support/scoped_screen.h"
#include "support/scripted_dialogs.h"

TEST(StartUp, FindsFoldersInOrderWithoutMessagesAndKeepsTheStartFolder) {
    ResetState();
    ScopedScriptedDialogs dialogs;
    ScopedFixedScreen screen(19200, 14400, 19200, 13800);
    QDir().mkpath("elsewhere");
    ASSERT_TRUE(QDir::setCurrent("elsewhere"));
    const QString start = QDir::currentPath();
    const QString maker = QFile::decodeName(qgetenv("HOME")) + "/Documents/Corvane Software";

    // While the logo shows, it has looked for its picture in the shared folder,
    // and the data folder is not made yet.
    bool sharedDuringLogo = false, dataDuringLogo = true;
    QTimer::singleShot(300, [&] {
        sharedDuringLogo = QFileInfo(maker + "/Shared").isDir();
        dataDuringLogo = QFileInfo::exists(maker + "/Kelvra");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* logo = qobject_cast<LogoWindow*>(w)) logo->Image1_Click();
    });
    RunStartUp();

    EXPECT_TRUE(sharedDuringLogo);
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
