#pragma once
// The one place where a failed write or copy becomes a message: one box that
// names the file and the reason, titled after the operation. Every save of the
// program reports here and hands the result back, so no caller adds a box.
#include <QString>

inline constexpr char kSavePrefsErrorTitle[] = "Error Saving Preferences";
inline constexpr char kSaveLogErrorTitle[] = "Error Saving Log";
inline constexpr char kNewLogErrorTitle[] = "Error Starting New Log";
inline constexpr char kArchiveErrorTitle[] = "Error Archiving Log";
inline constexpr char kRestoreErrorTitle[] = "Error Restoring Log";

// The box text: the file, an empty line, the reason (just the reason when it names the file).
QString FileProblemText(const QString& path, const QString& reason);

// When ok is false, shows one OK box titled `title` naming path and reason.
// Returns ok.
bool ReportFileResult(bool ok, const QString& path, const QString& reason, const QString& title);
