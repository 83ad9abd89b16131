#pragma once
// The per-user folders: a maker folder under the user's documents base with one
// sub folder per program. Folder arguments keep the leading-backslash form
// ("\Corvane Software", "\Kelvra"); results are paths joined with "/".
#include <QString>
#include <optional>

// Where the documents base is looked for. Read from the environment by
// CurrentDocumentsEnv(); tests may build their own.
struct DocumentsEnv {
    QString home;          // $HOME; empty means no profile
    QString xdgDocuments;  // the XDG documents folder (plays "My Documents")
    QString xdgDataHome;   // $XDG_DATA_HOME (plays the application-data folder)
    QString fixedBase;     // base used when there is no $HOME
};
DocumentsEnv CurrentDocumentsEnv();

// The documents base followed by the maker folder; the sub folder exists
// under it afterwards (or its creation was reported).
QString UserDataFolder(const QString& maker, const QString& sub);
QString UserDataFolderIn(const DocumentsEnv& env, const QString& maker, const QString& sub);

// Creates the last level of path when it is missing. Failures are shown only
// with report set; an empty path is always reported.
void MakeFolder(const QString& path, bool report);

// The result of looking for a folder or file by name in its parent folder.
struct Presence {
    std::optional<QString> path;  // the path with the name spelled as on disk
    QString error;                // set when the parent could not be listed
};
// Hidden (dot-named) entries, dangling links and special files are not present;
// names compare in upper case, an exact spelling winning over other cases.
Presence FindPresent(const QString& path);

// parent + the folder argument (leading backslash form), with the name spelled
// as on disk when such a folder exists.
QString SubFolderPath(const QString& parent, const QString& folderArg);
