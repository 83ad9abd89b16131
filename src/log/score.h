#pragma once
// Score, multipliers, rates and the operating clock, without the labels: the
// main window writes these values into its score block and clocks.
#include <QDateTime>
#include <QString>
#include <optional>

#include "model/state.h"

// Grid index (1..SectionCount) of the first entry of Sections equal to text,
// ignoring case; 0 when none matches (a CQ zone, an unknown or empty text).
// Looked up in the table's Index (BuildSectionTable).
int FindSection(const SectionTable& table, const QString& text);

// Marks the section worked if it is not yet: returns its grid index when it
// was newly counted into SectionMults (the window colours that label with
// WorkedColor), 0 when it was worked already or matches no entry.
int MarkSection(ContestScore& score, const SectionTable& table, const QString& section);

// The score: (SectionMults + CountryMults) x TotalPoints.
double ClaimedScore(const ContestScore& score);

// Labeldisplay's texts, in plain C-locale digits ("1050", never "1,050" or "1050.0").
struct ScoreTexts {
    QString contacts;        // lblTotCon
    QString multipliers;     // lblsectogo
    QString points;          // lblTotSec
    QString score;           // lblTotScore, read back by the submission file
    QString sectionsWorked;  // Label15: "Sections Worked: " + SectionMults
};
ScoreTexts ScoreDisplay(const ContactLog& log, const ContestScore& score);

// The program's UTC: local date and time plus UtcOffset x 60 whole minutes.
QDateTime ProgramUtc(const QDateTime& local, float utcOffset);

// TimeStats: the two rates at the UTC moment now (cut to whole seconds). The
// walk runs back from the last record and stops at the first one an hour old
// or older. nullopt when a record's date or time cannot be read: both rate
// labels then keep what they show.
struct Rates {
    int perHour20 = 0;  // lblAQSO20: 3 x contacts of the last 20 minutes
    int last60 = 0;     // lblAQSO60: contacts of the last 60 minutes
};
std::optional<Rates> ComputeRates(const ContactLog& log, const QDateTime& utcNow);

// ---- Operating clock. Elapsed time comes from the monotonic clock, so a
// change of the computer's clock during a period does not alter it.

// Whole seconds of the running period (0 when the clock is off).
qint64 PeriodSeconds(const OperatingClock& clock, qint64 monoNowMs);
// PriorOpSeconds + whole seconds of the running period.
float OperatingTotal(const OperatingClock& clock, qint64 monoNowMs);
// Time On: ClockStart := local now, ClockOn := 1.
void StartOperating(OperatingClock& clock, const QDateTime& localNow, qint64 monoNowMs);
// Time Off (also the shut-down and Exit): PriorOpSeconds := the total now,
// ClockOn := 0. The caller then saves the preferences.
void StopOperating(OperatingClock& clock, qint64 monoNowMs);
// Each second while the clock runs: OpSeconds := |the total now|.
void TickOperating(OperatingClock& clock, qint64 monoNowMs);

inline constexpr char kTimeOnCaption[] = "Log \"Time On\"";
inline constexpr char kTimeOffCaption[] = "Log \"Time Off\"";

// lblttrack: "hh:mm:ss", each part two digits (its last two when 100 or more).
QString OperatingTimeText(float seconds);
// lblCurTime: 12-hour local time, hours without a leading zero ("7:05:09").
QString LocalClockText(const QDateTime& local);
// Label16: the system's AM or PM designator.
QString AmPmText(const QDateTime& local);
// lblutctime: the program's UTC time of day, "hh:mm:ss".
QString UtcClockText(const QDateTime& local, float utcOffset);
// lblDialog after Time Off: "Logged Off at " + UTC date (system short form) +
// " " + UTC "hh:mm:ss", UTC here being local plus UtcOffset hours, fractions included.
QString LoggedOffText(const QDateTime& local, float utcOffset);

// A DX country (IsDxCountry) not yet among the worked countries, ignoring
// case: logging it adds a multiplier, and the entry line marks it "New".
bool IsNewCountry(const QString& country, const ContestScore& score);

// The contacts of the log in a section, ignoring case.
int ContactsInSection(const ContactLog& log, const QString& section);
