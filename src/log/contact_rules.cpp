/*
 * Takes the text of the entry line through to a counted log record. RequiredFieldProblems and
 * SectionCheck judge the boxes, CheckPostContest rewrites a typed date and time, and BuildLogEntry
 * turns the fields into a LogEntry. StageContact then writes that entry into the slot after the
 * last counted one, and CommitContact, given the same number, counts it and adds its points. The
 * log and the score belong to the caller, and these last two functions are the ones that change
 * them.
 */
#include "log/contact_rules.h"

#include <QDate>
#include <QStringList>
#include <QTime>
#include <algorithm>

#include "log/score.h"
#include "platform/blanks.h"
#include "platform/clock.h"
#include "platform/vbnum.h"

namespace {

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool IsUsaOrCanada(const QString& country) {
    return SameText(country, QStringLiteral("USA")) || SameText(country, QStringLiteral("Canada"));
}

// Strips U+0020 alone, so a tab stays in the text and makes DigitParts refuse it. An all-blank
// text gives an empty one.
QString TrimBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return text.mid(first, last - first);
}

// Parts of a date or time: runs of digits between separators; nullopt when
// anything else appears or a part is empty or longer than maxDigits.
std::optional<std::vector<QString>> DigitParts(const QString& text, const QString& separators,
                                               int maxDigits) {
    // Starting with one empty part lets the final check catch empty text and leading, trailing or
    // doubled separators: "1//26" becomes "1", "", "26" and is refused.
    std::vector<QString> parts(1);
    for (QChar c : TrimBlanks(text)) {
        if (separators.contains(c)) {
            parts.emplace_back();
        } else if (c >= u'0' && c <= u'9') {
            parts.back().append(c);
        } else {
            return std::nullopt;
        }
    }
    for (const QString& part : parts)
        if (part.isEmpty() || part.size() > maxDigits) return std::nullopt;
    return parts;
}

// A two-digit year belongs to 1930..2029.
int FullYear(const QString& part) {
    // "13" gives 2013 and "85" gives 1985; three or four digits are taken as they stand.
    const int year = part.toInt();
    if (part.size() > 2) return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// Month and day in either order, month first unless only the other order fits.
QDate MonthDay(int year, int first, int second) {
    // "26/1" fails as month 26 and is read again as 26 January. "2/30" stays invalid, as 30 is no
    // month either.
    const QDate date(year, first, second);
    if (date.isValid() || first <= 12) return date;
    return QDate(year, second, first);
}

QDate ReadDate(const QString& text, int currentYear) {
    const auto parts = DigitParts(text, QStringLiteral("/-."), 4);
    if (!parts || parts->size() < 2 || parts->size() > 3) return QDate();
    const std::vector<QString>& p = *parts;
    // A leading year is recognised by its length, so "13/1/26" is not year first: it becomes 13
    // January 2026. In this form month and day are never swapped.
    if (p[0].size() > 2) {  // year first
        if (p.size() == 2) return QDate(p[0].toInt(), p[1].toInt(), 1);
        return QDate(p[0].toInt(), p[1].toInt(), p[2].toInt());
    }
    if (p.size() == 3) return MonthDay(FullYear(p[2]), p[0].toInt(), p[1].toInt());
    if (p[1].size() > 2) return QDate(p[1].toInt(), p[0].toInt(), 1);  // month and year
    return MonthDay(currentYear, p[0].toInt(), p[1].toInt());
}

// Seconds are optional but must be valid when given, though CheckPostContest drops them from the
// rewritten text.
QTime ReadTime(const QString& text) {
    const auto parts = DigitParts(text, QStringLiteral(":"), 2);
    if (!parts || parts->size() < 2 || parts->size() > 3) return QTime();
    const std::vector<QString>& p = *parts;
    return QTime(p[0].toInt(), p[1].toInt(), p.size() == 3 ? p[2].toInt() : 0);
}

}  // namespace

std::vector<FieldProblem> RequiredFieldProblems(const EntryFields& f) {
    std::vector<FieldProblem> problems;
    // While the country box is empty this asks for a CQ zone, since the other message needs USA or
    // Canada.
    if (f.section.isEmpty())
        problems.push_back({IsUsaOrCanada(f.country) ? kNeedStateProvince : kNeedCqZone, EntryBox::Section});
    if (f.rstRcvd.isEmpty()) problems.push_back({kReportReceived, EntryBox::RstRcvd});
    if (f.call.size() < 3) problems.push_back({kNeedCallSign, EntryBox::Call});
    if (f.country.isEmpty()) problems.push_back({kNeedCountry, EntryBox::Country});
    if (f.rstSent.isEmpty()) problems.push_back({kNeedReportSent, EntryBox::RstSent});
    return problems;
}

SectionVerdict SectionCheck(const QString& s, const QString& c, const SectionTable& sections) {
    if (IsZoneNumber(s)) {
        if (IsUsaOrCanada(c)) return {true, false};
        return {};
    }
    if (s.isEmpty()) return {};  // the required-field check reports it
    bool valid = false;
    // Hawaii and Alaska take either a number, accepted above, or a listed section. For the
    // remaining countries text that is not a number stays invalid.
    if (IsUsaOrCanada(c) || SameText(c, QStringLiteral("Hawaii")) || SameText(c, QStringLiteral("Alaska"))) {
        // Text starting at code 65 ("A") or higher must match a table entry, counted from 1; the
        // clamp keeps a bad count from reading outside the table.
        if (s.front().unicode() > 64) {
            const int count = std::clamp<int>(sections.SectionCount, 0, SectionTable::Capacity);
            for (int i = 1; i <= count && !valid; ++i) valid = SameText(s, sections.Sections[i]);
        } else {
            valid = true;
        }
    }
    if (valid) return {};
    return {true, true};
}

// With the caret at the end, "K1ABC" sends a digit to the report. "W10" does not, as its number
// may still be growing, nor does "K1ABC/", where "/" lies below "0".
bool DigitStartsReport(const QString& call, int caret, int keyAscii) {
    const auto isDigit = [](int c) { return c >= '0' && c <= '9'; };
    int digits = 0, lastDigit = 0;
    bool sign = false;
    for (int i = 2; i <= call.size(); ++i) {
        const int c = call[i - 1].unicode();
        if (isDigit(c)) {
            ++digits;
            lastDigit = i;
        }
        if (c < '0') sign = true;
    }
    return call.size() > 2 && digits > 0 && lastDigit != call.size() && !sign && isDigit(keyAscii) &&
           caret == call.size();
}

bool IsZoneNumber(const QString& section) { return IsNumeric(section); }

float ContactPoints(const QString& country, const QString& continent, const QString& call,
                    const OwnStation& own) {
    // The order matters, as later lines override earlier ones: "/MM" comes last so that it
    // replaces even the 10 for another continent.
    float points = 2;
    const bool sameContinent = SameText(continent, own.OwnContinent);
    if (!SameText(country, own.OwnCountry) && sameContinent) points = 5;
    if (!sameContinent) points = 10;
    if (call.endsWith(QStringLiteral("/MM"), Qt::CaseInsensitive)) points = 5;
    return points;
}

PostContestCheck CheckPostContest(const QString& dateText, const QString& timeText, int currentYear) {
    PostContestCheck check;
    check.dateText = dateText;
    check.timeText = timeText;
    const QDate date = ReadDate(dateText, currentYear);
    if (!date.isValid()) {
        check.message = kInvalidDateFormat;
        return check;
    }
    check.dateText = date.toString(QStringLiteral("yyyy/MM/dd"));
    // "1530" becomes "15:30". The colon stays when the time is then refused: "975" comes back as
    // "9:75".
    if (check.timeText.size() > 2 && check.timeText.size() < 5 && IsNumeric(check.timeText))
        check.timeText.insert(check.timeText.size() - 2, u':');
    const QTime time = ReadTime(check.timeText);
    if (!time.isValid()) {
        check.message = kInvalidTimeFormat;
        return check;
    }
    check.timeText = time.toString(QStringLiteral("HH:mm"));
    check.ok = true;
    return check;
}

UtcStamp UtcStampOf(const QDateTime& local, float utcOffset) {
    // Date and time come from one converted instant, so they agree across midnight.
    const QDateTime utc = ProgramUtc(local, utcOffset);
    return {utc.toString(QStringLiteral("yyyy/MM/dd")), utc.toString(QStringLiteral("HH:mm:ss"))};
}

QString CleanField(const QString& text) {
    QString clean = text;
    clean.remove(u'"');
    clean.remove(u'\r');
    clean.remove(u'\n');
    return clean;
}

LogEntry BuildLogEntry(const EntryFields& fields, const QString& continent, const OwnStation& own,
                       const std::optional<UtcStamp>& postContest) {
    LogEntry entry;
    entry.call = CleanField(fields.call).toUpper();
    entry.rstRcvd = CleanField(fields.rstRcvd);
    entry.section = CleanField(fields.section);
    entry.rstSent = CleanField(fields.rstSent);
    // Cleaning comes before trimming because removing a quote can expose blanks at the ends.
    entry.country = TrimBlanks(CleanField(fields.country));
    const UtcStamp stamp = postContest ? UtcStamp{CleanField(postContest->date), CleanField(postContest->time)}
                                       : UtcStampOf(LocalNow(), own.UtcOffset);
    entry.date = stamp.date;
    entry.time = stamp.time;
    // Uses the cleaned call and country: a trailing blank would make the own country look foreign
    // and score 5 instead of 2.
    entry.points = ContactPoints(entry.country, continent, entry.call, own);
    return entry;
}

bool LogHasRoom(const ContactLog& log) {
    // Slot 0 is unused, hence the minus one. Only LogCall is measured, so the other record arrays
    // must be at least as long.
    const int room = std::min<int>(ContactLog::Capacity, static_cast<int>(log.LogCall.size()) - 1);
    return log.ContactCount < room;
}

int StageContact(ContactLog& log, const LogEntry& entry) {
    if (!LogHasRoom(log)) return 0;
    // ContactCount stays as it is, so staging again before a commit overwrites the same slot.
    const int n = log.ContactCount + 1;
    log.LogCall[n] = entry.call;
    log.LogRstRcvd[n] = entry.rstRcvd;
    log.LogSection[n] = entry.section;
    log.LogRstSent[n] = entry.rstSent;
    log.LogCountry[n] = entry.country;
    log.LogDate[n] = entry.date;
    log.LogTime[n] = entry.time;
    log.LogPoints[n] = entry.points;
    return n;
}

bool CommitContact(ContactLog& log, ContestScore& score, int n) {
    // With 5 contacts counted only 6 is accepted; a repeated commit of 6 fails, so its points are
    // not added twice.
    if (n != log.ContactCount + 1 || !LogHasRoom(log)) return false;
    log.ContactCount = n;
    log.Calls.Appended(log.LogCall, n);
    score.TotalPoints += log.LogPoints[n];
    return true;
}
