#pragma once
// Country of a call sign from the prefix table, and the great-circle bearing
// and distance to it from the own station. Pure functions: the main window
// copies the results into its boxes and labels.
#include <QString>
#include <optional>

#include "model/state.h"

inline const QString kNotFound = QStringLiteral("Not Found");

// What the bearing and miles labels get.
struct BearingResult {
    bool keep = false;  // the target is in the own country: leave both labels as they are
    QString bearing;    // "51 " (empty on an arithmetic failure)
    QString miles;      // "3,688 "
};

// Bearing and distance from the own station to a target. country is the text
// of the country box; when it names the own country (letter case ignored)
// the result says keep. A position at which the arithmetic breaks down (the
// own position itself, the poles, rounding past the range of arccos) or a
// result that is not finite gives empty texts. groupSeparator groups the
// thousands of the miles; by default the desktop's digit-grouping symbol.
BearingResult HDCalc(double cntlat, double cntlong, const QString& country, const OwnStation& own,
                     const std::optional<QString>& groupSeparator = std::nullopt);

// What both country lookups share: the part of the call that is looked up
// (a short part after the first "/": K1ABC/VP9 -> VP9) and the table row of
// its longest prefix within its first-character group, 0 for none. cs says
// whether letter case counts in the comparisons and in the ordering. The
// table must be grouped by the first character of the prefix in ascending
// order, as the file supplies it.
struct PrefixMatch {
    QString lookupCall;  // empty: nothing to look up
    int row = 0;
};
PrefixMatch MatchCallPrefix(const QString& call, const CountryTable& table, Qt::CaseSensitivity cs);

struct LookupResult {
    bool changed = false;            // false for an empty call: nothing on the window changes
    QString country;                 // country box: the table's name, "USA" or "Not Found"
    QString continent;               // continent label (empty when not found)
    std::optional<QString> section;  // section box: the CQ zone of a DX country
    BearingResult bearing;           // not found: both labels emptied
    int row = 0;                     // table row the continent and position came from; 0 = none
};

// The country of the call typed so far, letter case ignored, with the window
// outputs: "Not Found", continent, zone, bearing.
LookupResult CountryLookup(const QString& call, const CountryTable& table, const OwnStation& own);

// The province of a Canadian call from its first three characters ("VE3" ON,
// "VY2" PE ...), ignoring case, once the country is "Canada" (any case) and
// the call has more than two characters; nullopt otherwise.
std::optional<QString> ProvinceOfCall(const QString& call, const QString& country);
