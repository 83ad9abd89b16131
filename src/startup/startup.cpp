/*
 * Runs the start-up steps in a fixed order: SharedDir and DataDir must be filled before the
 * preferences are loaded from the one and BACKUP is made in the other.
 */
#include "startup/startup.h"

#include <QDir>

#include "model/state.h"
#include "startup/shared_prefs.h"
#include "startup/user_folders.h"

void RunStartUp(const std::function<void()>& showLogo) {
    AppFolders& folders = State().Folders;
    folders.StartDir = QDir::currentPath();
    folders.StartDrive = folders.StartDir.left(1);

    showLogo();

    const QString maker = QStringLiteral("\\Corvane Software");
    // Called for the folder it creates; the maker path is taken from the next call.
    UserDataFolder(maker, QStringLiteral("\\Kelvra"));
    const QString makerPath = UserDataFolder(maker, QStringLiteral("\\Shared"));
    folders.SharedDir = SubFolderPath(makerPath, QStringLiteral("\\Shared"));
    folders.DataDir = SubFolderPath(makerPath, QStringLiteral("\\Kelvra"));

    LoadSharedPrefs(folders.SharedDir + QStringLiteral("/SharedUserPreferences.xml"));
    MakeFolder(folders.DataDir + QStringLiteral("/BACKUP"), false);

    // A drive has no meaning here; the start folder becomes current again.
    QDir::setCurrent(folders.StartDir);
}
