#pragma once
// "log.txt": one contact per line (call, report received, section, report
// sent, country, UTC date, UTC time as quoted text, points as a bare number),
// loaded whole into ContactLog, appended per contact, rewritten whole after an
// edit or delete. The file is touched only in a run that loaded it
// (ContactLog::LogLoaded), so a log never read can never be cut short.
#include <QByteArray>
#include <QString>

#include "model/state.h"

inline constexpr char kLogFileName[] = "log.txt";

// The box of a log that exists and cannot be read; after OK the program ends
// at once (no shut-down step) and the file is left as it is.
inline constexpr char kFileErrorTitle[] = "File Error";
inline constexpr char kFileErrorText[] =
    "Error opening file.  This error is annoying but probably correctable.  In all likelihood, a "
    "character such as a quote got into your data or one of your entries has an invalid date/time "
    "format.  Close this program and open log.txt in the program's working directory with a text "
    "editor such as notepad.  Inspect the data and fix any errors you see (remove any extra quotes "
    "and make sure your date and time entries are valid).";

// Delete's question: text and title alike.
inline constexpr char kDeleteQuestion[] = "Are you sure?";

// StartNewLog's typed confirmation.
inline constexpr char kNewLogTitle[] = "WARNING - Your existing log file will be ERASED!";
inline constexpr char kNewLogPrompt[] =
    "Are you sure that you want to start a new log file?  This function will ERASE the existing "
    "log file!\r\n\r\nTo verify that you want to start a new log file, please type: YES";
// The typed text, in upper case, is exactly "YES".
bool NewLogConfirmed(const QString& typed);

QString LogFilePath(const AppFolders& folders);

// Parses the bytes of a log into records 1..ContactCount of log (other fields
// untouched). False with the reason for values out of record order or more
// than 11000 records; log then holds what was read.
bool ReadLogRecords(const QByteArray& bytes, ContactLog& log, QString* error);

// Whether the file at path would load (it exists, can be read and parses).
bool CheckLogFile(const QString& path, QString* error);

// mnuopen2 without the window: reads the start folder's "log.txt" into
// s.Log, rebuilds s.Score, sets LoadedContactCount at the first load that finds
// contacts and marks the log loaded. A missing file loads as an empty log. A
// file that exists and cannot be read returns false with the reason and leaves
// the state and the file untouched; the caller shows kFileErrorText and ends
// the program.
bool LoadLog(ProgramState& s, QString* error);

// Rebuilds ContestScore from records 1..ContactCount: TotalPoints, the worked
// sections (SectionWorked, SectionMults) and WorkedCountries (every country but
// "USA", "Canada", "Not Found" and empty, once, ignoring case, in order of
// first contact, as the first record spells it).
void RebuildScore(ProgramState& s);

// Whether a country is a DX multiplier candidate (not USA, Canada, Not Found, empty).
bool IsDxCountry(const QString& country);

// The line of record n: seven quoted texts, the bare points, CR LF.
QByteArray ContactRecordBytes(const ContactLog& log, int n);
// Records 1..ContactCount, skipping record `skip` (0 = none).
QByteArray LogBytes(const ContactLog& log, int skip = 0);

// Appends record n (normally ContactCount + 1, filled by the caller) to the
// file, creating it when absent. The caller counts the contact only when this
// returns true. A failure (or a log not loaded in this run) shows one box and
// leaves the file at its old length. False without a box for n outside 1..11000.
bool AppendContact(const ProgramState& s, int n);

// Rewrites the file from records 1..ContactCount (after an edit). A failure
// shows one box and leaves the old file whole; the caller reloads either way.
bool RewriteLog(const ProgramState& s);

// Deletes record k (1..ContactCount): the file is rewritten without it first,
// and only then are the later records moved down and ContactCount lowered.
// False (nothing changed) for a bad k or a failed write (reported once).
bool DeleteContact(ProgramState& s, int k);

// StartNewLog's file steps, after the typed confirmation: copies a non-empty
// "log.txt" into BACKUP first (whatever the counts say), creates the empty
// log, sets ContactCount, OpSeconds and PriorOpSeconds to 0 and saves the
// preferences. When the copy or the new file cannot be made it reports once
// and changes nothing. The caller shows "00:00:00" and reloads in every case.
bool StartNewLogFiles(ProgramState& s);
