/*
 * Keeps three views of the logged calls in agreement: keys_ by record, sorted_ by key and then
 * record, and first_ from key to earliest record. Rebuild makes all three; Appended, Replaced and
 * Removed adjust them after the log has changed, or rebuild when the counts show they were out of
 * step. Binary searches in sorted_ read their order through keys_, so a record must leave sorted_
 * before its key changes and enter again afterwards.
 */
#include "model/call_index.h"

#include <algorithm>

#include "model/case_key.h"

bool CallIndex::Before(int a, int b) const {
    // The record number breaks ties, so each record has exactly one position and Find can land on
    // it.
    const int order = QStringView(keys_[a]).compare(QStringView(keys_[b]));
    return order < 0 || (order == 0 && a < b);
}

void CallIndex::Rebuild(const std::vector<QString>& calls, int count) {
    // Slot 0 is unused, so the highest record is size - 1. The array must have at least that slot,
    // as clamp needs a lower bound not above the upper one.
    count = std::clamp(count, 0, static_cast<int>(calls.size()) - 1);
    keys_.resize(count + 1);
    for (int r = 1; r <= count; ++r) keys_[r] = CaseKey(calls[r]);
    // Sorted by the first four characters of each key as one number (a
    // shorter key padded with zeros sorts first, as it does as text), the
    // whole keys compared only where those are equal.
    struct Head {
        quint64 start;
        int record;
    };
    std::vector<Head> heads(count);
    for (int r = 1; r <= count; ++r) {
        quint64 start = 0;
        const QString& key = keys_[r];
        // Four 16-bit units fill the number, first character highest: "K1" becomes
        // 0x004B003100000000.
        for (qsizetype i = 0; i < 4; ++i) start = start << 16 | (i < key.size() ? key[i].unicode() : 0u);
        heads[r - 1] = {start, r};
    }
    std::sort(heads.begin(), heads.end(), [this](const Head& a, const Head& b) {
        return a.start != b.start ? a.start < b.start : Before(a.record, b.record);
    });
    sorted_.resize(count);
    for (int i = 0; i < count; ++i) sorted_[i] = heads[i].record;
    first_.clear();
    first_.reserve(count);
    // Equal keys stand together with the lowest record first, so the start of each run is the
    // key's earliest record.
    for (size_t i = 0; i < sorted_.size(); ++i)
        if (i == 0 || keys_[sorted_[i]] != keys_[sorted_[i - 1]]) first_.insert(keys_[sorted_[i]], sorted_[i]);
}

void CallIndex::Appended(const std::vector<QString>& calls, int count) {
    if (Count() != count - 1 || count < 1 || count >= static_cast<int>(calls.size())) {
        Rebuild(calls, count);
        return;
    }
    keys_.push_back(CaseKey(calls[count]));
    Insert(count);
    SetFirst(keys_[count]);
}

void CallIndex::Replaced(const std::vector<QString>& calls, int count, int record) {
    if (Count() != count || count >= static_cast<int>(calls.size()))
        Rebuild(calls, count);
    else
        Replace(record, calls[record]);
}

void CallIndex::Removed(const std::vector<QString>& calls, int count, int record) {
    if (Count() != count + 1 || record < 1 || record > count + 1)
        Rebuild(calls, count);
    else
        Remove(record);
}

// Works only while keys_[record] is still the key the record was sorted under; otherwise the
// caller would erase another entry.
std::vector<int>::iterator CallIndex::Find(int record) {
    return std::lower_bound(sorted_.begin(), sorted_.end(), record,
                            [this](int a, int b) { return Before(a, b); });
}

void CallIndex::Insert(int record) {
    sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), record,
                                    [this](int a, int b) { return Before(a, b); }),
                   record);
}

// Reads the answer from sorted_, so it must run after the insert or erase. A key whose last record
// has gone is dropped from first_.
void CallIndex::SetFirst(const QString& key) {
    // The first record not before (key, record 0): the key's earliest, if any.
    const auto it = std::partition_point(sorted_.begin(), sorted_.end(),
                                         [&](int r) { return QStringView(keys_[r]).compare(key) < 0; });
    if (it != sorted_.end() && keys_[*it] == key)
        first_.insert(key, *it);
    else
        first_.remove(key);
}

void CallIndex::Replace(int record, const QString& call) {
    if (record < 1 || record > Count()) return;
    const QString old = keys_[record];
    const QString key = CaseKey(call);
    // An edit that changes only the case of letters leaves the index as it is.
    if (key == old) return;
    sorted_.erase(Find(record));
    SetFirst(old);
    keys_[record] = key;
    Insert(record);
    SetFirst(key);
}

void CallIndex::Remove(int record) {
    if (record < 1 || record > Count()) return;
    const QString old = keys_[record];
    sorted_.erase(Find(record));
    keys_.erase(keys_.begin() + record);
    // Moving the later records down keeps the order of each call's records.
    for (int& r : sorted_)
        if (r > record) --r;
    // first_ holds record numbers too: after record 3 goes, 5 becomes 4. If the removed record was
    // its call's earliest, that entry stays stale until SetFirst below.
    for (auto it = first_.begin(); it != first_.end(); ++it)
        if (*it > record) --*it;
    SetFirst(old);
}

int CallIndex::FirstRecord(const QString& call) const { return first_.value(CaseKey(call), 0); }

void CallIndex::EarliestBeginningWith(const QString& start, size_t limit, std::vector<int>& out) const {
    out.clear();
    // Cutting every key to the length of the text's key keeps the order, so
    // the calls beginning with it are one run.
    const QString key = CaseKey(start);
    // For "k1", the keys "K1", "K1ABC" and "K1Z" all cut to "K1" and match. An empty text matches
    // every record.
    const auto cut = [&](int r) { return QStringView(keys_[r]).left(key.size()).compare(key); };
    const auto lo = std::partition_point(sorted_.begin(), sorted_.end(), [&](int r) { return cut(r) < 0; });
    const auto hi = std::partition_point(lo, sorted_.end(), [&](int r) { return cut(r) == 0; });
    out.assign(lo, hi);
    if (out.size() > limit) {
        // Moves the lowest record numbers to the front without sorting the whole run, which may be
        // most of the log for a short text.
        std::nth_element(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(limit), out.end());
        out.resize(limit);
    }
    std::sort(out.begin(), out.end());
}
