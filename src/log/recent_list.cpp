/*
 * Prepares the contact list's rows, sort order and clipboard text as plain functions that keep no
 * state.
 */
#include "log/recent_list.h"

#include "log/log_datetime.h"
#include "platform/vbnum.h"

namespace {

// "mm/dd", "hh:mm": two numbers below 100 with two digits each.
QString TwoDigitPair(int a, char16_t separator, int b) {
    const auto digit = [](int v) { return QChar(char16_t(u'0' + v)); };
    // The remainder by 10 keeps each character a digit: 3 and 7 with a slash give "03/07".
    const QChar text[] = {digit(a / 10 % 10), digit(a % 10), QChar(separator), digit(b / 10 % 10), digit(b % 10)};
    return QString(text, 5);
}

}  // namespace

int FirstListedRecord(int contactCount, bool listAll) {
    // With 25 contacts the result is 6, so records 6 to 25 make 20 rows; with exactly 20 it is 1.
    if (listAll || contactCount < 20) return 1;
    return contactCount - 19;
}

QStringList RecentRowTexts(const ContactLog& log, int n) {
    const auto date = ParseLogDate(log.LogDate[n]);
    const auto time = ParseLogTime(log.LogTime[n]);
    return {QString::number(n),
            log.LogCall[n],
            log.LogRstRcvd[n],
            log.LogSection[n],
            log.LogRstSent[n],
            date ? TwoDigitPair(date->month(), u'/', date->day()) : log.LogDate[n],
            time ? TwoDigitPair(time->hour(), u':', time->minute()) : log.LogTime[n],
            log.LogCountry[n],
            NumberText(log.LogPoints[n])};
}

bool ListTextLess(const QString& a, const QString& b) {
    // Texts that differ only in case count as equal, so neither is less, as a sort requires.
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

QString ListClipboardText(const QStringList& titles, const std::vector<QStringList>& rows) {
    const QString tab(QLatin1Char('\t'));
    const QString end = QStringLiteral("\r\n");
    QString text = titles.join(tab) + end;
    // Rows listed newest first are copied oldest first. With no rows only the title line remains.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) text += row->join(tab) + end;
    return text;
}
