#pragma once
// The one reader of the date and time texts a contact carries in the log:
// "yyyy/m/d" (month and day with one or two digits) and "h:mm" or "h:mm:ss"
// (hour with one or two digits). Blanks around the text are ignored. Every
// report reads the log's dates and times through here.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <optional>

#include "model/state.h"

std::optional<QDate> ParseLogDate(QStringView text);
// "h:mm" counts as second 0.
std::optional<QTime> ParseLogTime(QStringView text);
// The date and time of a contact read together (UTC, as logged).
std::optional<QDateTime> ParseLogDateTime(QStringView date, QStringView time);

// "yyyy" + separator + "mm" + separator + "dd", with two-digit month and day.
QString DateDigits(const QDate& date, QStringView separator);
// "hhmm": hours and minutes as four digits.
QString HoursMinutesDigits(const QTime& time);

// Records 1..this of the log are read: ContactCount, kept within the columns held.
int ReportRecordCount(const ContactLog& log);

// A value bound for one line of a file: each run of CR and LF becomes one blank.
QString OneLine(const QString& text);
