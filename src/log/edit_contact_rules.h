#pragma once
// The rules of correcting one logged contact that need no window: the
// capital rule of the boxes, the country completion, the checks of Done and
// the record as it is written back. The edit window shows the markers,
// message boxes and beeps as the results say.
#include <QString>
#include <optional>

#include "model/state.h"

inline const QString kEditInvalidDateText = QStringLiteral("You have entered an invalid date format!");
inline const QString kEditInvalidDateTitle = QStringLiteral("Invalid Date Format!");
inline const QString kEditInvalidTimeText = QStringLiteral("You have entered an invalid time format!");
inline const QString kEditInvalidTimeTitle = QStringLiteral("Invalid Time Format!");
inline const QString kEditInvalidPointsText = QStringLiteral("Valid point values are 0, 2, 5 or 10.");
inline const QString kEditInvalidPointsTitle = QStringLiteral("Invalid point value!");

// Cap2: "a" to "z" become capitals; every other code is left as it is.
int Cap2(int keyAscii);

// The points box as the form shows a record's points: seven significant
// digits at most, no trailing zeros (10 shows as 10).
QString PointsBoxText(float points);

// The points box read as a number; text that is no number reads as 0.
float PointsBoxValue(const QString& text);
// Whether a points value is one a contact can carry: 0, 2, 5 or 10.
bool IsValidPointValue(float points);

// A date or time box that reads as valid, in the log's form: "yyyy/mm/dd";
// "hh:mm:ss", or "hh:mm" when typed without seconds. nullopt when it does not
// read as a date or a time of day.
std::optional<QString> LogFormDate(const QString& text);
std::optional<QString> LogFormTime(const QString& text);

// What one character typed into the country box does. A character typed at
// the start of the box (or into an empty box) empties it and goes through
// Cap2; then the text before the caret followed by the character is looked for
// at the start of the table's names, in table order, case-sensitively. On a
// match the box takes the whole name with the rest after that text selected
// and the character is swallowed; otherwise the character goes in as it is.
struct CountryKey {
    int keyAscii = 0;              // the character the box takes (0: swallowed)
    std::optional<QString> text;   // the box's new text, when it changes before the key
    int selStart = 0;              // caret, with selLength characters selected after it
    int selLength = 0;
};
// keyAscii above 0 (the caller has handled '"' and Enter).
CountryKey CountryKeyPress(const QString& text, int selStart, int keyAscii, const CountryTable& table);

// The boxes of the edit window.
struct EditBoxes {
    QString call, rstRcvd, section, rstSent, country, date, time, points;
};

// The verdict of Done's duplicate search and section check.
struct EditCheck {
    int duplicates = 0;          // other records holding the call (one beep each)
    bool badSection = false;     // section neither empty, a zone, nor one of Sections
};

// The call as it would be stored: no '"', CR or LF, in capitals.
QString StoredCall(const QString& callBox);

// Records 1..ContactCount other than `record` whose call equals the stored
// call exactly, and the section check (empty, a zone number or an entry of
// Sections, case-sensitive).
EditCheck CheckEdit(const ContactLog& log, const SectionTable& sections, int record,
                    const EditBoxes& boxes);

// Writes the boxes into record `record` (1..ContactCount): no field keeps a
// '"', CR or LF; the call in capitals; the country without surrounding blanks;
// date and time in the log's form (the caller has checked that they read as
// valid); the points as the box converts them. False (nothing written) for a
// record outside the log.
bool WriteEditedRecord(ContactLog& log, int record, const EditBoxes& boxes);
