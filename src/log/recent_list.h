#pragma once
// The recent-contacts list without the window: which records it shows, the
// texts of one row, the text order of its once-only sort and the text copied
// to the clipboard.
#include <QString>
#include <QStringList>
#include <vector>

#include "model/state.h"

// The oldest record shown: 1 for the whole log (or fewer than 20 contacts),
// otherwise the 20th from the end. Rows run from ContactCount down to it.
int FirstListedRecord(int contactCount, bool listAll);

// Row n's nine texts: record number, call, report received, section, report
// sent, date "mm/dd", time "hh:mm", country, points. A date or time that cannot
// be read is shown as it stands.
QStringList RecentRowTexts(const ContactLog& log, int n);

// The sort's order: as text, ignoring case (so record 10 comes before 9).
bool ListTextLess(const QString& a, const QString& b);

// The clipboard text: the titles joined by Tab, then the rows from the last to
// the first, each joined by Tab; every line ended by CR LF.
QString ListClipboardText(const QStringList& titles, const std::vector<QStringList>& rows);
