#pragma once
// "Kelvrapref.txt": the 14 contest and display values, one per line, and the
// check of the stored UTC offset against the computer's clock.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

#include "model/state.h"
#include "platform/colours.h"

inline constexpr char kPrefFileName[] = "Kelvrapref.txt";
inline constexpr int kPrefValueCount = 14;
// Title of the one box shown when the file exists but cannot be read whole.
inline constexpr char kPrefLoadTitle[] = "Contest Preferences";

// The multiplier colours of a first start, kept by its first save.
inline constexpr int32_t kFirstStartNeededColor = kBlue;
inline constexpr int32_t kFirstStartWorkedColor = kRed;

QString PrefFilePath(const AppFolders& folders);

struct PrefLoadResult {
    bool found = false;   // the file exists
    int valuesRead = 0;   // values taken into the state, in file order
    QString error;        // why the read stopped; empty when all 14 were read or the file is missing
    bool Complete() const { return valuesRead == kPrefValueCount; }
};

// Reads the values of bytes in file order into the state; each value read
// replaces its field at once, so a short or damaged file keeps what came before
// the failing value.
PrefLoadResult ReadContestPrefs(const QByteArray& bytes, ProgramState& s);

// The preferences step of the main window's load: reads the file of the start
// folder. A missing file is a first start (start values kept, the first-start
// multiplier colours taken, no message); a
// short, damaged or unreadable one keeps the values read and shows one box
// naming the file. Afterwards a FontScale outside 30..100 is set to 100, so the
// window is never scaled to a size the size command could not have stored.
PrefLoadResult LoadContestPrefs(ProgramState& s);

// The text of that box for a failed load.
QString PrefLoadProblemText(const QString& path, const PrefLoadResult& result);

// The file's bytes for the current state: all 14 values, each ended by CR LF.
QByteArray ContestPrefsBytes(const ProgramState& s);

// SavePref: replaces the file with all 14 values. A failure shows one box
// (file and reason) and returns false; the old file is then left whole.
bool SaveContestPrefs(const ProgramState& s);

// ---- UTC-offset check

inline constexpr char kUtcCheckTitle[] = "Update the Local Time / UTC Offset?";

struct UtcOffsetCheck {
    float recommended = 0;  // whole minutes from local to UTC, in hours, to 2 decimals
    bool ask = false;       // the stored offset differs: show the input box
    QString prompt;         // the box's prompt
    QString preset;         // the box's preset answer
};

// The computation of the check from one clock reading (local and UTC of the
// same instant) and the stored offset.
UtcOffsetCheck CheckUtcOffset(float storedOffset, const QDateTime& local, const QDateTime& utc);

// The operator's answer as the new offset; nullopt for Cancel, empty or
// non-numeric text (nothing changes then).
std::optional<float> UtcOffsetAnswer(const QString& answer);
