#pragma once
// The BACKUP folder beside the log and the copy of "log.txt" made before the
// log is erased or replaced.
#include <QString>

#include "model/state.h"

// DataDir + "/BACKUP", spelled as on disk when such a folder exists in any case.
QString BackupFolderPath(const AppFolders& folders);

// BACKUP made when missing; false with the reason when it cannot be.
bool EnsureBackupFolder(const AppFolders& folders, QString* path, QString* error);

// The copy made before the log is erased or replaced: a non-empty "log.txt"
// goes to BACKUP under the local date and time to the second
// ("yyyymmddhhnnss.log", with "-2", "-3" ... when that name is taken), a name
// no automatic backup uses, so no later copy can replace it. True with no copy
// when there is nothing to keep. *copyPath gets the copy's path when one was made.
bool SafetyCopyOfLog(const ProgramState& s, QString* copyPath, QString* error);
