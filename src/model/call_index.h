#pragma once
// An index of the logged calls, kept in step with ContactLog by the
// operations that change the log (append, edit, delete, new log, load). It
// answers what comparing every call ignoring case would: which record first
// holds a call (a hash lookup), and which records hold calls beginning with a
// text (a range of an array sorted by call). The duplicate rules use it while
// it covers exactly the log's records (log_file.h, dupe_rules.h). Calls are
// held by their CaseKey.
#include <QHash>
#include <QString>
#include <QStringView>
#include <vector>

class CallIndex {
public:
    // Records 1..count of calls (index 0 unused).
    void Rebuild(const std::vector<QString>& calls, int count);
    // After one change of the log, which now holds records 1..count of calls:
    // record `count` appended; `record` holding another call; `record` removed
    // and the later ones moved down by one. An index that was not in step
    // with the log before the change is built anew.
    void Appended(const std::vector<QString>& calls, int count);
    void Replaced(const std::vector<QString>& calls, int count, int record);
    void Removed(const std::vector<QString>& calls, int count, int record);

    // The number of records indexed; the index answers for a log of exactly
    // that many.
    int Count() const { return static_cast<int>(keys_.size()) - 1; }

    // The earliest record whose call equals `call` ignoring case; 0 when none.
    int FirstRecord(const QString& call) const;
    // The `limit` earliest records whose calls begin with `start` ignoring
    // case, in record order, into `out` (emptied first).
    void EarliestBeginningWith(const QString& start, size_t limit, std::vector<int>& out) const;

private:
    // Whether record a comes before record b in sorted_: by key, then by record.
    bool Before(int a, int b) const;
    std::vector<int>::iterator Find(int record);
    void Insert(int record);
    void SetFirst(const QString& key);
    void Replace(int record, const QString& call);
    void Remove(int record);

    std::vector<QString> keys_{QString()};  // by record; index 0 unused
    std::vector<int> sorted_;               // records by key, then record
    QHash<QString, int> first_;             // key: its earliest record
};
