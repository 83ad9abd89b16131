#pragma once
// The rules of logging one contact that need no window: required fields,
// the state/province/zone check, the post-contest date and time, points,
// the UTC stamp, the cleaned record and the log's capacity. The main window
// shows the messages, beeps and moves the focus as the results say.
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "model/state.h"

inline const QString kInvalidDateFormat = QStringLiteral("Invalid date format!");
inline const QString kInvalidTimeFormat = QStringLiteral("Invalid time format!");
inline const QString kNeedStateProvince = QStringLiteral("Need State / Province!");
inline const QString kNeedCqZone = QStringLiteral("Need CQ Zone!");
inline const QString kReportReceived = QStringLiteral("Report Received!");
inline const QString kNeedCallSign = QStringLiteral("Need Call Sign!");
inline const QString kNeedCountry = QStringLiteral("Need Country!");
inline const QString kNeedReportSent = QStringLiteral("Need Report Sent!");
inline const QString kInvalidSection = QStringLiteral("Invalid Section!");
inline const QString kLogFull = QStringLiteral("Log full! No room for more than 11000 contacts.");

// The five boxes of the entry line.
enum class EntryBox { Call, RstRcvd, Section, RstSent, Country };

struct EntryFields {
    QString call, rstRcvd, section, rstSent, country;
};

// Required fields (frmcmp). Every failing check, in check order; each one
// beeps, and the message and focus of the last one stand. Empty = complete.
struct FieldProblem {
    QString message;
    EntryBox focus;
};
std::vector<FieldProblem> RequiredFieldProblems(const EntryFields& fields);

// State, province or zone against the country (SectionCheck). When bad the
// message is kInvalidSection; a number given for USA or Canada is refused
// without a beep, every other bad entry with one.
struct SectionVerdict {
    bool bad = false;
    bool beep = false;
};
SectionVerdict SectionCheck(const QString& section, const QString& country, const SectionTable& sections);

// Whether a digit typed into the call box starts the report received: the
// call has more than two characters, no character below '0' after its first,
// a digit after its first but not as its last, and the caret is at its end.
bool DigitStartsReport(const QString& call, int caret, int keyAscii);

// A section text that is a number is a CQ zone: it marks no grid label.
bool IsZoneNumber(const QString& section);

// Points of a contact: 2; 5 for another country on the own continent; 10 for
// another continent (an empty continent is another one unless the own
// continent is empty too); 5 for a call ending "/MM", whatever else holds.
// continent is what the continent label shows.
float ContactPoints(const QString& country, const QString& continent, const QString& call,
                    const OwnStation& own);

// Post-contest date and time boxes. The date is read as a date (year first
// "2013/1/26", or month first "1/26/2013", "1/26/13", "1/26" of currentYear;
// "/", "-" or "." between the parts) and rewritten "yyyy/mm/dd"; a time of 3
// or 4 digits gets a ":" before its last two ("915" -> "9:15"); the time is
// read as a time of day and rewritten "hh:mm". On a failure message says
// which, and dateText holds the date box text as it must then stand (already
// rewritten when only the time failed).
struct PostContestCheck {
    bool ok = false;
    QString message;
    QString dateText;
    QString timeText;
};
PostContestCheck CheckPostContest(const QString& dateText, const QString& timeText, int currentYear);

// UTC date "yyyy/mm/dd" and time "hh:mm:ss" of a local date and time, by
// the program's UTC rule (ProgramUtc: UtcOffset x 60 whole minutes).
struct UtcStamp {
    QString date;
    QString time;
};
UtcStamp UtcStampOf(const QDateTime& local, float utcOffset);

// One contact ready for the log and for "log.txt".
struct LogEntry {
    QString call, rstRcvd, section, rstSent, country, date, time;
    float points = 0;
};

// Field cleaning: no '"', CR or LF in any field (the record form has no
// escape); the call in capitals; the country without surrounding blanks.
QString CleanField(const QString& text);

// The record of the entry: cleaned fields, the UTC stamp from the program's
// clock (or the checked post-contest date and time box texts) and the points.
LogEntry BuildLogEntry(const EntryFields& fields, const QString& continent, const OwnStation& own,
                       const std::optional<UtcStamp>& postContest = std::nullopt);

// The log holds at most ContactLog::Capacity contacts; the next is refused
// with kLogFull, before anything is written.
bool LogHasRoom(const ContactLog& log);

// Fills record ContactCount + 1 with the entry without counting it, for the
// append to "log.txt" (AppendContact). Returns that record number, or 0 when
// the log is full (nothing changed).
int StageContact(ContactLog& log, const LogEntry& entry);
// Counts staged record n once it is in the file: ContactCount := n and its
// points added to TotalPoints. False (nothing changed) unless n is the record
// after the last one and there is room for it.
bool CommitContact(ContactLog& log, ContestScore& score, int n);
