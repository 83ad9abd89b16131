#pragma once
// The spot store's rules: what a spot line's texts become in SpotSlots and
// in a row of the spot list. The main window's BandMapSpots applies them.
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <array>
#include <deque>
#include <optional>

#include "model/state.h"

// The own-call alert: the spotted call equals the own call, letter case
// ignored and nothing trimmed. An empty call is nobody's.
bool IsOwnCallSpot(const QString& call, const QString& ownCall);

// The kHz number of a spot's frequency text: digits with at most one point
// and nothing else ("1825", "1825.0", ".5"); anything else is no frequency.
std::optional<double> SpotFrequencyKHz(QStringView text);

// The frequency in MHz as the spot list shows it: kHz / 1000 in double, as a
// plain decimal of up to 15 significant digits, no exponent and no trailing
// zeros (1823.5 gives "1.8235").
QString SpotMHzText(double kHz);

// The short label of a call on the band maps: the call up to its last digit;
// a prefix before a "/" in the first half; a call area after a "/"
// ("Q1ABC/4" gives "Q4"); a suffix holding a digit; a digitless suffix
// ("/P", "/MM") is dropped first, so "K1ABC/P" gives "K1".
QString SpotPrefix(QStringView call);

// A spotted call as it goes into the call box: capitals, only A-Z, 0-9 and
// "/", at most 12 characters.
QString CleanSpottedCall(QStringView call);

// The spot text in front of its first CR (the whole text without one).
QStringView SpotTextBeforeCR(QStringView record);

// Stores a spot as the newest: every slot moves down one (slot 0 leaves),
// slot 49 gets the spot, and the first older slot (48 down to 1) of the same
// call, letter case ignored, is dropped (frequency 0), even one that was
// dropped already. local is the wall-clock arrival, stampMs the monotonic one.
void StoreSpot(SpotSlots& store, const QString& call, float mhz, const QDateTime& local,
               qint64 stampMs);
// The same at the program clock's present.
void StoreSpot(SpotSlots& store, const QString& call, float mhz);

// One row of the spot list: the eight column texts, cleaned for showing.
struct SpotRow {
    enum Column { Call, Frequency, Qth, Status, Comments, Prefix, Time, From, ColumnCount };
    std::array<QString, ColumnCount> text;
};
// spotText is the spot text already cut before its first CR.
SpotRow MakeSpotRow(const QString& call, double kHz, QStringView spotText, const QString& country,
                    const QString& status);

// The spot list's rows, newest first, at most 200.
class SpotList {
public:
    static constexpr int kMaxRows = 200;
    // Puts row on top; returns true when the bottom row had to go first.
    bool Insert(SpotRow row);
    int Count() const { return static_cast<int>(rows_.size()); }
    const SpotRow& Row(int index) const { return rows_.at(index); }

private:
    std::deque<SpotRow> rows_;
};
