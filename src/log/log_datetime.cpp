/*
 * Reads the log's date and time texts strictly and writes dates, times and single-line values back
 * out as text. Both parsers trim the blanks, then pass one cursor through TakeDigits and TakeChar;
 * a text is accepted only when the cursor ends exactly at its end. Failure is an empty optional,
 * so callers can fall back to the raw text.
 */
#include "log/log_datetime.h"

#include <algorithm>

#include "platform/blanks.h"

namespace {

// Reads a run of minDigits..maxDigits decimal digits at pos; the value or -1.
int TakeDigits(QStringView text, qsizetype* pos, int minDigits, int maxDigits) {
    int value = 0;
    int digits = 0;
    // Stops at maxDigits even when more digits follow; the surplus is left for the caller's next
    // check. "2024/123/1" takes 12 as the month and then fails because 3 is not a slash.
    while (*pos < text.size() && digits < maxDigits && text[*pos] >= u'0' && text[*pos] <= u'9') {
        value = value * 10 + (text[*pos].unicode() - u'0');
        ++*pos;
        ++digits;
    }
    return digits >= minDigits ? value : -1;
}

bool TakeChar(QStringView text, qsizetype* pos, QChar c) {
    if (*pos >= text.size() || text[*pos] != c) return false;
    ++*pos;
    return true;
}

}  // namespace

std::optional<QDate> ParseLogDate(QStringView text) {
    const QStringView t = TrimBlanksView(text);
    qsizetype pos = 0;
    const int year = TakeDigits(t, &pos, 4, 4);
    if (year < 0 || !TakeChar(t, &pos, u'/')) return std::nullopt;
    const int month = TakeDigits(t, &pos, 1, 2);
    if (month < 0 || !TakeChar(t, &pos, u'/')) return std::nullopt;
    const int day = TakeDigits(t, &pos, 1, 2);
    if (day < 0 || pos != t.size()) return std::nullopt;
    // The digit counts alone let through texts such as "2023/2/29" or "2024/13/1"; QDate knows the
    // calendar and rejects them.
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<QTime> ParseLogTime(QStringView text) {
    const QStringView t = TrimBlanksView(text);
    qsizetype pos = 0;
    const int hour = TakeDigits(t, &pos, 1, 2);
    if (hour < 0 || !TakeChar(t, &pos, u':')) return std::nullopt;
    const int minute = TakeDigits(t, &pos, 2, 2);
    if (minute < 0) return std::nullopt;
    int second = 0;
    // Seconds may be missing, but nothing else may follow the minutes: "9:05" passes, while
    // "9:055" stops here because 5 is not a colon.
    if (pos < t.size()) {
        if (!TakeChar(t, &pos, u':')) return std::nullopt;
        second = TakeDigits(t, &pos, 2, 2);
        if (second < 0 || pos != t.size()) return std::nullopt;
    }
    // Without this check an hour of 24 would come back as a filled optional holding an invalid
    // QTime.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return QTime(hour, minute, second);
}

std::optional<QDateTime> ParseLogDateTime(QStringView date, QStringView time) {
    const auto d = ParseLogDate(date);
    const auto t = ParseLogTime(time);
    if (!d || !t) return std::nullopt;
    return QDateTime(*d, *t, Qt::UTC);
}

namespace {
// Fills from the right, so short values get leading zeros: 7 with width 2 gives "07". Digits
// beyond the width are dropped. The value must not be negative and the width at most 8, the size
// of the buffer.
void AppendDigits(QString* out, int value, int width) {
    char16_t digits[8];
    for (int i = width - 1; i >= 0; --i, value /= 10) digits[i] = char16_t(u'0' + value % 10);
    out->append(QStringView(digits, width));
}
}  // namespace

int ReportRecordCount(const ContactLog& log) {
    // Slot 0 of the column is not a record, hence the minus 1. An empty column gives 0 rather than
    // -1, which keeps the bounds of the clamp in order.
    const qsizetype rows = std::max<qsizetype>(log.LogCall.size() - 1, 0);
    return static_cast<int>(std::clamp<qsizetype>(log.ContactCount, 0, rows));
}

QString DateDigits(const QDate& date, QStringView separator) {
    QString out;
    out.reserve(8 + 2 * separator.size());
    AppendDigits(&out, date.year(), 4);
    out += separator;
    AppendDigits(&out, date.month(), 2);
    out += separator;
    AppendDigits(&out, date.day(), 2);
    return out;
}

QString HoursMinutesDigits(const QTime& time) {
    QString out;
    out.reserve(4);
    AppendDigits(&out, time.hour(), 2);
    AppendDigits(&out, time.minute(), 2);
    return out;
}

QString OneLine(const QString& text) {
    const auto isBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    if (std::none_of(text.begin(), text.end(), isBreak)) return text;
    QString out;
    out.reserve(text.size());
    bool inBreak = false;
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n') {
            // Only the first character of a run adds the blank: "a\r\n\r\nb" becomes "a b". A
            // break at either end of the text also leaves a blank.
            if (!inBreak) out += u' ';
            inBreak = true;
        } else {
            out += c;
            inBreak = false;
        }
    }
    return out;
}
