#pragma once
// The shared preferences file "SharedUserPreferences.xml", shared with the
// maker's other programs: held whole in State().SharedPrefs as text, changed
// one element at a time as text (never parsed and re-serialised) and written
// back whole. Bytes are Windows-1252, lines end in CR LF.
#include <QString>

inline constexpr char kSharedPrefsDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";

// Fills SharedPrefsText and SharedPrefsPath. A missing, empty or one-character
// file gives the declaration line alone. A file that exists but cannot be read
// is reported once and is not saved over for the rest of the run.
void LoadSharedPrefs(const QString& path);

// Writes SharedPrefsText plus CR LF to path (atomically) and records the path.
// On failure returns false with the reason; the caller reports it.
bool SaveSharedPrefs(const QString& path, QString* error);

// Replaces or appends the element <NAME>value</NAME> (name in capitals) and,
// with save set, writes the file. The value is written as XML element text:
// "&", "<" and ">" escaped, control characters dropped, cut to fit a line of
// kMaxRecordLineBytes. The text keeps the change even when the save fails.
bool SetSharedPref(const QString& name, const QString& value, bool save, QString* error);
