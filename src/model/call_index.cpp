#include "model/call_index.h"

#include "model/case_key.h"

#include <algorithm>
#include <climits>

namespace {

// Where the calls beginning with `key` stand in `sorted`: cutting every key to
// the length of `key` keeps the order, so they are one run.
template <class It>
std::pair<It, It> PrefixRun(It begin, It end, const QString& key) {
    const auto cut = [&key](const auto& e) { return QStringView(e.key).left(key.size()).compare(key); };
    const It lo = std::partition_point(begin, end, [&](const auto& e) { return cut(e) < 0; });
    const It hi = std::partition_point(lo, end, [&](const auto& e) { return cut(e) == 0; });
    return {lo, hi};
}

}  // namespace

bool CallIndex::Before(const Entry& a, const Entry& b) {
    const int order = QStringView(a.key).compare(QStringView(b.key));
    return order < 0 || (order == 0 && a.record < b.record);
}

void CallIndex::Rebuild(const std::vector<QString>& calls, int count) {
    count = std::clamp(count, 0, static_cast<int>(calls.size()) - 1);
    keys_.assign(1, QString());
    keys_.reserve(count + 1);
    sorted_.clear();
    sorted_.reserve(count);
    for (int r = 1; r <= count; ++r) {
        keys_.push_back(CaseKey(calls[r]));
        sorted_.push_back({keys_.back(), r});
    }
    std::sort(sorted_.begin(), sorted_.end(), Before);
    first_.clear();
    first_.reserve(count);
    for (size_t i = 0; i < sorted_.size(); ++i)
        if (i == 0 || sorted_[i].key != sorted_[i - 1].key) first_.insert(sorted_[i].key, sorted_[i].record);
}

std::vector<CallIndex::Entry>::iterator CallIndex::Find(int record) {
    return std::lower_bound(sorted_.begin(), sorted_.end(), Entry{keys_[record], record}, Before);
}

void CallIndex::Insert(const QString& key, int record) {
    const Entry e{key, record};
    sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), e, Before), e);
}

void CallIndex::SetFirst(const QString& key) {
    const auto it = std::lower_bound(sorted_.begin(), sorted_.end(), Entry{key, INT_MIN}, Before);
    if (it != sorted_.end() && it->key == key)
        first_.insert(key, it->record);
    else
        first_.remove(key);
}

void CallIndex::Appended(const std::vector<QString>& calls, int count) {
    if (Count() != count - 1 || count < 1 || count >= static_cast<int>(calls.size())) {
        Rebuild(calls, count);
        return;
    }
    keys_.push_back(CaseKey(calls[count]));
    Insert(keys_.back(), count);
    SetFirst(keys_.back());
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

void CallIndex::Replace(int record, const QString& call) {
    if (record < 1 || record > Count()) return;
    const QString old = keys_[record];
    const QString key = CaseKey(call);
    if (key == old) return;
    sorted_.erase(Find(record));
    SetFirst(old);
    keys_[record] = key;
    Insert(key, record);
    SetFirst(key);
}

void CallIndex::Remove(int record) {
    if (record < 1 || record > Count()) return;
    const QString old = keys_[record];
    sorted_.erase(Find(record));
    keys_.erase(keys_.begin() + record);
    // Moving the later records down keeps the order of each call's records.
    for (Entry& e : sorted_)
        if (e.record > record) --e.record;
    for (auto it = first_.begin(); it != first_.end(); ++it)
        if (*it > record) --*it;
    SetFirst(old);
}

int CallIndex::FirstRecord(const QString& call) const { return first_.value(CaseKey(call), 0); }

void CallIndex::EarliestBeginningWith(const QString& start, size_t limit, std::vector<int>& out) const {
    out.clear();
    const auto [lo, hi] = PrefixRun(sorted_.begin(), sorted_.end(), CaseKey(start));
    for (auto it = lo; it != hi; ++it) out.push_back(it->record);
    if (out.size() > limit) {
        std::nth_element(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(limit), out.end());
        out.resize(limit);
    }
    std::sort(out.begin(), out.end());
}
