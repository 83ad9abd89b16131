#pragma once
// A spot store for the band-scale tests: spots given as (MHz, age in seconds
// at kSpotsNow), put into the slots up to 49, newest last, each with a call
// and an arrival time.
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <initializer_list>
#include <utility>

#include "model/state.h"

inline constexpr qint64 kSpotsNow = 10'000'000;  // monotonic ms

inline SpotSlots StoredSpots(std::initializer_list<std::pair<float, int>> spots) {
    SpotSlots store;
    int slot = SpotSlots::Count - static_cast<int>(spots.size());
    for (const auto& [mhz, age] : spots) {
        store.SpotCall[slot] = QStringLiteral("C%1").arg(slot);
        store.SpotFreq[slot] = mhz;
        store.SpotTime[slot] = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        store.SpotStamp[slot] = kSpotsNow - age * 1000LL;
        ++slot;
    }
    return store;
}
