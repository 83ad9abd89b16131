/*
 * Answers duplicate questions from the log's call index while that index holds as many records as
 * the log, and from a plain scan in record order otherwise; both ways must give the same answer.
 * PartialDupes handles one key: it builds the text as it will stand after the key, gets the list
 * from PartialDupeList and then picks the message line, where a later rule overwrites an earlier
 * one. Nothing here changes the log.
 */
#include "log/dupe_rules.h"

#include <QStringView>
#include <algorithm>
#include <vector>

namespace {

constexpr int kListLimit = 100;  // the list stops growing once it is longer than this

// Records count from 1, so 0 means an empty log and the scans do not run. The upper bound keeps a
// count larger than the array from indexing past its end.
int LastRecord(const ContactLog& log) {
    return std::clamp<int>(log.ContactCount, 0, static_cast<int>(log.LogCall.size()) - 1);
}

// Keys from "." to "Z": digits, "/", capital letters and a few signs.
bool IsCallKey(int keyCode) { return keyCode > 45 && keyCode < 91; }

// Case-insensitive "begins with", with a cheap test of the first character
// first: most calls of a big log fail there.
struct FirstChar {
    // Worked out once per search, so each record costs only a few character compares.
    QChar upper, lower, folded;
    explicit FirstChar(QChar c) : upper(c.toUpper()), lower(c.toLower()), folded(c.toCaseFolded()) {}
};

bool BeginsWith(const QString& call, QStringView start, const FirstChar& first) {
    if (call.size() < start.size() || call.isEmpty()) return false;
    const QChar c = call.front();
    if (c != first.upper && c != first.lower && c.toCaseFolded() != first.folded) return false;
    return QStringView(call).left(start.size()).compare(start, Qt::CaseInsensitive) == 0;
}

// Drops the milliseconds: a duplicate at 12:00:00.900 counts as 12:00:00, and its pause is over at
// 12:00:03.000.
QDateTime ToSecond(const QDateTime& t) {
    QDateTime whole = t;
    whole.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return whole;
}

// Compares counts only. A call changed in place leaves the count equal, so the index must be told
// of it separately, as WriteEditedRecord does.
bool IndexCovers(const ContactLog& log) { return log.Calls.Count() == log.ContactCount; }

}  // namespace

int FindDuplicate(const ContactLog& log, const QString& call) {
    return IndexCovers(log) ? log.Calls.FirstRecord(call) : ScanForDuplicate(log, call);
}

int ScanForDuplicate(const ContactLog& log, const QString& call) {
    const int last = LastRecord(log);
    for (int i = 1; i <= last; ++i)
        if (log.LogCall[i].compare(call, Qt::CaseInsensitive) == 0) return i;
    return 0;
}

QString DuplicateMessage(const ContactLog& log, int i) {
    return QStringLiteral("Duplicate ") + log.LogCall[i] + u' ' + log.LogSection[i] + u' ' +
           log.LogDate[i] + u' ' + log.LogTime[i] + QStringLiteral("  Rec# ") + QString::number(i);
}

QString ScanPartialDupeList(const ContactLog& log, const QString& t) {
    QString list;
    if (t.isEmpty()) return list;
    const FirstChar first(t.front());
    const int last = LastRecord(log);
    for (int i = 1; i <= last && list.size() <= kListLimit; ++i)
        if (BeginsWith(log.LogCall[i], t, first)) list.prepend(log.LogCall[i] + u' ');
    return list;
}

QString PartialDupeList(const ContactLog& log, const QString& t) {
    if (t.isEmpty() || !IndexCovers(log)) return ScanPartialDupeList(log, t);
    // Each call taken adds at least t's length and its blank, so this many
    // earliest matches are all the list can take.
    const size_t most = kListLimit / (t.size() + 1) + 1;
    // For "K1" the line above gives 100 / 3 + 1 = 34 records, and 34 matches of at least 3
    // characters make 102, past the limit.
    static std::vector<int> records;  // reused from key to key
    log.Calls.EarliestBeginningWith(t, most, records);
    size_t taken = 0;
    qsizetype length = 0;
    // The limit is tested before each call is added, as in the scan, so the last one may pass it:
    // with five-letter calls 16 give 96 characters and the 17th makes 102.
    for (; taken < records.size() && length <= kListLimit; ++taken) length += log.LogCall[records[taken]].size() + 1;
    // Filled from the last record taken back to the first, which gives the order the scan gets by
    // prepending.
    QString list;
    list.reserve(length);
    while (taken > 0) list.append(log.LogCall[records[--taken]]).append(u' ');
    return list;
}

PartialDupeResult PartialDupes(const ContactLog& log, const QString& callText, int keyCode,
                               bool showPartials, bool clockOn) {
    PartialDupeResult result;
    const QString t = callText + QChar(static_cast<char16_t>(keyCode));
    if (showPartials && IsCallKey(keyCode)) {
        result.list = PartialDupeList(log, t);
        result.listShown = !result.list.isEmpty();
    }
    if (callText.size() > 2 && !result.list.isEmpty()) {
        result.setDialog = true;
        result.dialog = kPossibleDuplicate;
    } else if (clockOn) {
        result.setDialog = true;
        result.dialog.clear();
    }
    // Runs on the third character only and replaces whatever was set above. Codes 47 to 57 are "/"
    // and the digits, so "K1A" and "WA1" pass while "ABC" beeps.
    if (t.size() == 3 && IsCallKey(keyCode)) {
        const auto numeric = [](QChar c) { return c.unicode() >= 47 && c.unicode() <= 57; };
        result.setDialog = true;
        if (numeric(t[1]) || numeric(t[2])) {
            result.dialog = QStringLiteral(" ");
        } else {
            result.beep = true;
            result.dialog = kNotNumeric;
        }
    }
    return result;
}

bool DupePauseOver(const QDateTime& nowLocal, const QDateTime& dupeTime) {
    return ToSecond(nowLocal) >= ToSecond(dupeTime).addSecs(3);
}
