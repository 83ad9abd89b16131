/*
 * Turns the text of the edit boxes into the values a log record stores, and checks them against
 * the log and the section table without touching any window. CheckEdit only reports, and
 * WriteEditedRecord is the one function here that changes the log. Both build the call through
 * StoredCall, so the call that was checked is the call that is written.
 */
#include "log/edit_contact_rules.h"

#include <QByteArray>
#include <cmath>

#include "log/contact_rules.h"
#include "log/log_datetime.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/vbnum.h"

int Cap2(int keyAscii) { return keyAscii >= 'a' && keyAscii <= 'z' ? keyAscii - 32 : keyAscii; }

QString PointsBoxText(float points) {
    return SingleText(points);
}

// Infinity and NaN read as 0 as well, so neither can reach the log's points.
float PointsBoxValue(const QString& text) {
    const std::optional<float> value = ParseNumberFloat(text);
    return value && std::isfinite(*value) ? *value : 0.0f;
}

// Exact comparison works because a float holds these four values exactly.
bool IsValidPointValue(float points) {
    return points == 0.0f || points == 2.0f || points == 5.0f || points == 10.0f;
}

std::optional<QString> LogFormDate(const QString& text) {
    const std::optional<QDate> date = ParseLogDate(text);
    if (!date) return std::nullopt;
    return DateDigits(*date, u"/");
}

std::optional<QString> LogFormTime(const QString& text) {
    const std::optional<QTime> time = ParseLogTime(text);
    if (!time) return std::nullopt;
    // Typed without seconds, stored without them, as post-contest times are.
    const bool seconds = TrimBlanks(text).count(u':') == 2;
    return time->toString(seconds ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"));
}

// With "Ger" in the box, the caret at 3 and "m" typed, a first match "Germany" fills the box with
// the caret at 4 and 3 characters selected. Only the text before the caret is searched, so the
// selected rest does not hinder the next key.
CountryKey CountryKeyPress(const QString& text, int selStart, int keyAscii, const CountryTable& table) {
    CountryKey key;
    key.keyAscii = keyAscii;
    QString before = text.left(selStart);
    if (text.isEmpty() || selStart == 0) {
        // An empty text is still a value: the caller clears the box even when no name matches.
        key.text = QString();
        key.keyAscii = Cap2(keyAscii);
        before.clear();
    }
    // The key is a Windows-1252 code, so it is decoded before being compared with the names.
    const QString typed = before + DecodeCp1252(QByteArray(1, static_cast<char>(key.keyAscii)));
    for (int i = 1; i <= table.CtyCount && i < static_cast<int>(table.CtyName.size()); ++i) {
        const QString& name = table.CtyName[i];
        if (!name.startsWith(typed, Qt::CaseSensitive)) continue;
        key.text = name;
        key.keyAscii = 0;
        key.selStart = static_cast<int>(typed.size());
        key.selLength = static_cast<int>(name.size() - typed.size());
        return key;
    }
    return key;
}

QString StoredCall(const QString& callBox) { return CleanField(callBox).toUpper(); }

EditCheck CheckEdit(const ContactLog& log, const SectionTable& sections, int record,
                    const EditBoxes& boxes) {
    EditCheck check;
    const QString call = StoredCall(boxes.call);
    const int count = ReportRecordCount(log);
    // The edited record is left out, or an unchanged call would count as its own duplicate.
    for (int i = 1; i <= count; ++i)
        if (i != record && log.LogCall[i] == call) ++check.duplicates;

    const QString section = CleanField(boxes.section);
    // A first character up to code 64, digits included, passes without a lookup: "05" is accepted,
    // "CT" must be in the table.
    bool valid = section.isEmpty() || section[0].unicode() <= 64;
    for (int i = 1; !valid && i <= sections.SectionCount; ++i) valid = sections.Sections[i] == section;
    check.badSection = !valid;
    return check;
}

bool WriteEditedRecord(ContactLog& log, int record, const EditBoxes& boxes) {
    if (record < 1 || record > ReportRecordCount(log)) return false;
    const QString date = CleanField(boxes.date);
    const QString time = CleanField(boxes.time);
    log.LogCall[record] = StoredCall(boxes.call);
    // The contact count stays the same, so the duplicate checks would go on trusting the index; it
    // has to learn of the new call here, once LogCall holds it.
    log.Calls.Replaced(log.LogCall, log.ContactCount, record);
    log.LogRstSent[record] = CleanField(boxes.rstSent);
    log.LogCountry[record] = TrimBlanks(CleanField(boxes.country));
    log.LogRstRcvd[record] = CleanField(boxes.rstRcvd);
    log.LogSection[record] = CleanField(boxes.section);
    // Text that does not read as a date is kept as typed; the time below is treated alike.
    log.LogDate[record] = LogFormDate(date).value_or(date);
    log.LogTime[record] = LogFormTime(time).value_or(time);
    // -0 is stored as 0.
    log.LogPoints[record] = PointsBoxValue(boxes.points) + 0.0f;
    return true;
}
