/*
 * Computes the score, rates, clock times and label texts from records the caller passes in,
 * touching no window or file. MarkSection raises the section count that ClaimedScore and
 * ScoreDisplay read; country multipliers and points are only read here. The clock functions share
 * one OperatingClock: StartOperating stores the monotonic reading from which PeriodSeconds
 * measures, and StopOperating folds that period into PriorOpSeconds. UTC values are local wall
 * times relabelled as UTC and then shifted, so no time zone rule of the system interferes.
 */
#include "log/score.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

#include "log/log_datetime.h"
#include "log/log_file.h"
#include "model/case_key.h"
#include "platform/vbnum.h"

int FindSection(const SectionTable& table, const QString& text) { return table.Index.value(CaseKey(text), 0); }

int MarkSection(ContestScore& score, const SectionTable& table, const QString& section) {
    const int i = FindSection(table, section);
    // Index 0 means no match, so slot 0 of SectionWorked is never set here.
    if (i == 0 || score.SectionWorked[i]) return 0;
    score.SectionWorked[i] = true;
    ++score.SectionMults;
    return i;
}

double ClaimedScore(const ContestScore& score) {
    return static_cast<double>(score.SectionMults + score.CountryMults) * score.TotalPoints;
}

ScoreTexts ScoreDisplay(const ContactLog& log, const ContestScore& score) {
    ScoreTexts t;
    t.contacts = QString::number(log.ContactCount);
    t.multipliers = QString::number(score.SectionMults + score.CountryMults);
    t.points = NumberText(score.TotalPoints);
    t.score = NumberText(ClaimedScore(score));
    t.sectionsWorked = QStringLiteral("Sections Worked: ") + QString::number(score.SectionMults);
    return t;
}

QDateTime ProgramUtc(const QDateTime& local, float utcOffset) {
    const QTime t = local.time();
    const QDateTime wall(local.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC);
    // The offset is rounded to whole minutes before the shift: 5.5 hours gives 330 minutes, 5.51
    // gives 330.6 and so 331.
    const auto minutes = static_cast<qint64>(RoundHalfEven(static_cast<double>(utcOffset) * 60.0));
    return wall.addSecs(minutes * 60);
}

std::optional<Rates> ComputeRates(const ContactLog& log, const QDateTime& utcNow) {
    const QTime t = utcNow.time();
    const QDateTime now(utcNow.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC);
    int count20 = 0;
    int count60 = 0;
    for (int n = log.ContactCount; n >= 1; --n) {
        const auto moment = ParseLogDateTime(log.LogDate[n], log.LogTime[n]);
        if (!moment) return std::nullopt;
        const qint64 age = moment->secsTo(now);
        // An age of 1199 seconds counts in both windows, 1200 only in the hour, and 3600 ends the
        // walk. A record later than now has a negative age and counts in both. Records before the
        // stopping one are not parsed, so an unreadable date there does not matter.
        if (age < 1200) ++count20;
        if (age >= 3600) break;
        ++count60;
    }
    return Rates{3 * count20, count60};
}

qint64 PeriodSeconds(const OperatingClock& clock, qint64 monoNowMs) {
    if (clock.ClockOn == 0) return 0;
    const qint64 elapsed = monoNowMs - clock.ClockStartMonoMs;
    // Never negative, and part seconds are dropped: 1999 ms gives 1.
    return elapsed > 0 ? elapsed / 1000 : 0;
}

float OperatingTotal(const OperatingClock& clock, qint64 monoNowMs) {
    return clock.PriorOpSeconds + static_cast<float>(PeriodSeconds(clock, monoNowMs));
}

void StartOperating(OperatingClock& clock, const QDateTime& localNow, qint64 monoNowMs) {
    clock.ClockStart = localNow;
    clock.ClockStartMonoMs = monoNowMs;
    clock.ClockOn = 1;
}

void StopOperating(OperatingClock& clock, qint64 monoNowMs) {
    // The total must be taken while ClockOn is still set, because PeriodSeconds gives 0 for a
    // stopped clock and the period would be lost. A second stop therefore adds nothing.
    clock.PriorOpSeconds = OperatingTotal(clock, monoNowMs);
    clock.ClockOn = 0;
}

void TickOperating(OperatingClock& clock, qint64 monoNowMs) {
    if (clock.ClockOn == 1) clock.OpSeconds = std::fabs(OperatingTotal(clock, monoNowMs));
}

namespace {
QString TwoDigits(double part) {
    const auto whole = static_cast<qint64>(std::floor(part)) % 100;
    return QStringLiteral("%1").arg(whole, 2, 10, QLatin1Char('0'));
}
}  // namespace

QString OperatingTimeText(float seconds) {
    const double s = seconds;
    const double hours = std::floor(s / 3600.0);
    // For 3725 seconds, hours is 1, minutes is floor(62.08 - 60) = 2 and secs is 3725 - 60 x 62 =
    // 5: "01:02:05".
    const double minutes = std::floor(s / 60.0 - hours * 60.0);
    const double secs = s - 60.0 * std::floor(s / 60.0);
    return TwoDigits(hours) + u':' + TwoDigits(minutes) + u':' + TwoDigits(secs);
}

QString LocalClockText(const QDateTime& local) {
    const QTime t = local.time();
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2:%3")
        .arg(hour12)
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

QString AmPmText(const QDateTime& local) {
    const QLocale system = QLocale::system();
    const QString text = local.time().hour() < 12 ? system.amText() : system.pmText();
    if (!text.isEmpty()) return text;
    return local.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
}

QString UtcClockText(const QDateTime& local, float utcOffset) {
    return ProgramUtc(local, utcOffset).time().toString(QStringLiteral("HH:mm:ss"));
}

QString LoggedOffText(const QDateTime& local, float utcOffset) {
    const QTime t = local.time();
    const QDateTime wall(local.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC);
    // Rounded to whole seconds, unlike ProgramUtc: an offset of 5.51 shifts by 19836 seconds here
    // but by 19860 there.
    const QDateTime utc =
        wall.addSecs(static_cast<qint64>(RoundHalfEven(static_cast<double>(utcOffset) * 3600.0)));
    return QStringLiteral("Logged Off at ") + QLocale::system().toString(utc.date(), QLocale::ShortFormat) +
           u' ' + utc.time().toString(QStringLiteral("HH:mm:ss"));
}

bool IsNewCountry(const QString& country, const ContestScore& score) {
    if (!IsDxCountry(country)) return false;
    // The cap keeps the walk inside the 1-based array should CountryMults exceed its last index.
    const int count = std::min<int>(score.CountryMults, static_cast<int>(score.WorkedCountries.size()) - 1);
    for (int i = 1; i <= count; ++i)
        if (score.WorkedCountries[i].compare(country, Qt::CaseInsensitive) == 0) return false;
    return true;
}

int ContactsInSection(const ContactLog& log, const QString& section) {
    int count = 0;
    for (int i = 1; i <= log.ContactCount; ++i)
        if (log.LogSection[i].compare(section, Qt::CaseInsensitive) == 0) ++count;
    return count;
}
