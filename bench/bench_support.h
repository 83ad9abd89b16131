#pragma once
// What the timing programs share: order statistics of measured times and the
// random calls they type.
#include <QChar>
#include <QString>
#include <algorithm>
#include <random>
#include <vector>

#include "model/state.h"

inline double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * (v.size() - 1))];
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A call built on a random prefix of the table: prefix, a digit when the
// prefix has none at its end, and one to three letters.
inline QString RandomCall(const CountryTable& table, std::mt19937& rng) {
    std::uniform_int_distribution<int> row(1, table.CtyCount), letters(1, 3), letter(0, 25), digit(0, 9);
    QString call = table.CtyPrefix[row(rng)];
    if (call.isEmpty() || !call.back().isDigit()) call += QChar(u'0' + digit(rng));
    for (int n = letters(rng); n > 0; --n) call += QChar(u'A' + letter(rng));
    return call;
}
