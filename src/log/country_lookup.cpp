#include "log/country_lookup.h"

#include <QLocale>
#include <QStringView>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 57.29577951;
constexpr double kMilesPerRadian = 3955.75791314991;

// Whole number as the patterns "###" and "##,###" show it: rounded half away
// from zero, no leading zeros, nothing at all for 0.
QString WholeNumberText(double value, const QString& groupSeparator) {
    const double rounded = std::floor(value + 0.5);  // bearings and miles are never negative
    if (rounded == 0) return QString();
    QString digits = QString::number(static_cast<qint64>(rounded));
    if (!groupSeparator.isEmpty())
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, groupSeparator);
    return digits;
}

// arccos as Atn(-x / Sqr(1 - x^2)) + 2 Atn(1); nullopt where that form fails
// (|x| >= 1: a square root of a negative number or a division by zero).
std::optional<double> ArcCos(double x) {
    const double square = 1 - x * x;
    if (!(square > 0)) return std::nullopt;
    return std::atan(-x / std::sqrt(square)) + 2 * std::atan(1.0);
}

// Characters order by code, so digits come before letters; with case
// ignored, by the code of the capital. An empty prefix sorts before everything.
int CharKey(QChar c, Qt::CaseSensitivity cs) {
    const char16_t u = c.unicode();
    if (cs == Qt::CaseSensitive) return u;
    if (u < 0x80) return u >= u'a' && u <= u'z' ? u - (u'a' - u'A') : u;  // most calls: no table
    return c.toUpper().unicode();
}

// Whether the call begins with the prefix (prefix.size() <= call.size()).
// ASCII, the usual case, is compared here; anything else by Qt's rule.
bool BeginsWith(QStringView call, const QString& prefix, Qt::CaseSensitivity cs) {
    const QStringView start = call.left(prefix.size());
    if (cs == Qt::CaseSensitive) return start == prefix;
    for (qsizetype i = 0; i < start.size(); ++i) {
        const char16_t a = start[i].unicode(), b = prefix[i].unicode();
        if (a >= 0x80 || b >= 0x80) return start.compare(prefix, cs) == 0;
        if (CharKey(start[i], cs) != CharKey(prefix[i], cs)) return false;
    }
    return true;
}
int FirstKey(const QString& text, Qt::CaseSensitivity cs) {
    return text.isEmpty() ? -1 : CharKey(text.front(), cs);
}

// The part of the call that is looked up: a short part after the first "/"
// (more than one character and less than half the call), else the whole call.
QString LookupCallOf(const QString& call) {
    const qsizetype p = call.indexOf(u'/') + 1;  // 1-based, 0 = none
    if (p > 0) {
        const qsizetype after = call.size() - p;
        if (after > 1 && after < call.size() / 2.0) return call.right(after);
    }
    return call;
}

// Scans the first-character group of lookupCall for the longest matching
// prefix. Starts at the row interpolated from the character's place in the
// alphabet, steps back by 5 rows to the start of the group, then scans in the
// direction the start row gives until the group has been passed. Returns the
// row found, 0 for none.
int FindPrefixRow(const QString& lookupCall, const CountryTable& table, Qt::CaseSensitivity cs) {
    const int count = std::clamp<int>(table.CtyCount, 0, static_cast<int>(table.CtyPrefix.size()) - 1);
    const auto prefixKey = [&](int row) { return row >= 1 && row <= count ? FirstKey(table.CtyPrefix[row], cs) : -1; };

    const QChar first = lookupCall.front();
    const int key = CharKey(first, cs);
    const int code = std::max<int>(first.unicode(), 65);
    const double start = std::floor(((code - 64) / 26.0) * count);
    if (start > count) return 0;  // past the last group (a lower-case letter, a sign after "Z")
    int s = static_cast<int>(start);

    do {
        if (prefixKey(s) != key) break;
        s -= 5;
        if (s < 1) s = 1;
    } while (s > 1);

    const bool downwards = prefixKey(s) > key;
    int found = 0;
    qsizetype best = 0;
    for (int i = s; downwards ? i >= 1 : i <= count; i += downwards ? -1 : 1) {
        if (i >= 1) {
            const QString& prefix = table.CtyPrefix[i];
            if (prefix.size() > best && prefix.size() <= lookupCall.size() && BeginsWith(lookupCall, prefix, cs)) {
                found = i;
                best = prefix.size();
            }
        }
        const int rowKey = prefixKey(i);
        if (downwards ? rowKey < key : rowKey > key) break;
    }
    return found;
}

int FirstRowNamed(const CountryTable& table, const QString& name) {
    const int count = std::clamp<int>(table.CtyCount, 0, static_cast<int>(table.CtyName.size()) - 1);
    for (int i = 1; i <= count; ++i)
        if (table.CtyName[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return 0;
}

bool IsUsaOrCanada(const QString& country) {
    return country.compare(u"USA", Qt::CaseInsensitive) == 0 ||
           country.compare(u"Canada", Qt::CaseInsensitive) == 0;
}

}  // namespace

BearingResult HDCalc(double cntlat, double cntlong, const QString& country, const OwnStation& own,
                     const std::optional<QString>& groupSeparator) {
    BearingResult result;
    if (country.compare(own.OwnCountry, Qt::CaseInsensitive) == 0) {
        result.keep = true;
        return result;
    }
    const double R = kDegreesPerRadian;
    const double ownLat = own.OwnLatitude, ownLong = own.OwnLongitude;
    const double x = std::sin(ownLat / R) * std::sin(cntlat / R) +
                     std::cos(cntlat / R) * std::cos(ownLat / R) * std::cos((ownLong - cntlong) / R);
    const std::optional<double> d = ArcCos(x);
    if (!d) return result;
    const double D = *d * R;
    const double denominator = std::cos(ownLat / R) * std::sin(D / R);
    if (denominator == 0) return result;
    const std::optional<double> b = ArcCos((std::sin(cntlat / R) - x * std::sin(ownLat / R)) / denominator);
    if (!b) return result;
    const double bearing = std::sin((ownLong - cntlong) / R) > 0 ? *b * R : 360 - *b * R;
    const double miles = *d * kMilesPerRadian;
    if (!std::isfinite(bearing) || !std::isfinite(miles)) return result;

    const QString separator = groupSeparator ? *groupSeparator : QLocale::system().groupSeparator();
    result.bearing = WholeNumberText(bearing, QString()) + u' ';
    result.miles = WholeNumberText(miles, separator) + u' ';
    return result;
}

PrefixMatch MatchCallPrefix(const QString& call, const CountryTable& table, Qt::CaseSensitivity cs) {
    PrefixMatch match;
    match.lookupCall = LookupCallOf(call);
    if (!match.lookupCall.isEmpty()) match.row = FindPrefixRow(match.lookupCall, table, cs);
    return match;
}

LookupResult CountryLookup(const QString& call, const CountryTable& table, const OwnStation& own) {
    LookupResult result;
    const PrefixMatch match = MatchCallPrefix(call, table, Qt::CaseInsensitive);
    if (match.lookupCall.isEmpty()) return result;
    result.changed = true;

    const int r = match.row;
    if (r == 0) {
        result.country = kNotFound;
        return result;
    }
    result.country = table.CtyName[r];
    int d = r;
    // KG4 calls other than the two-letter-suffix ones (Guantanamo) are USA.
    if (call.startsWith(u"KG4", Qt::CaseInsensitive) && (call.size() == 4 || call.size() > 5)) {
        result.country = QStringLiteral("USA");
        if (const int usa = FirstRowNamed(table, result.country)) d = usa;
    }
    result.row = d;
    result.continent = table.CtyContinent[d];
    if (!result.country.isEmpty() && !IsUsaOrCanada(result.country)) {
        QString zone = table.CtyZone[d];
        if (zone.size() == 1) zone.prepend(u'0');
        result.section = zone;
    }
    result.bearing = HDCalc(table.CtyLatitude[d], table.CtyLongitude[d], result.country, own);
    return result;
}

std::optional<QString> ProvinceOfCall(const QString& call, const QString& country) {
    struct Start {
        const char* start;
        const char* province;
    };
    static constexpr Start kProvinces[] = {
        {"VE1", "NS"}, {"VA1", "NS"}, {"VE2", "QC"}, {"VA2", "QC"}, {"VE3", "ON"}, {"VA3", "ON"},
        {"VE4", "MB"}, {"VA4", "MB"}, {"VE5", "SK"}, {"VA5", "SK"}, {"VE6", "AB"}, {"VA6", "AB"},
        {"VE7", "BC"}, {"VA7", "BC"}, {"VE8", "NWT"}, {"VE9", "NB"}, {"VO1", "NF"}, {"VO2", "LB"},
        {"VY0", "NU"}, {"VY1", "YT"}, {"VY2", "PE"},
    };
    if (call.size() <= 2 || country.compare(QLatin1String("Canada"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    for (const Start& p : kProvinces)
        if (call.startsWith(QLatin1String(p.start), Qt::CaseInsensitive)) return QString::fromLatin1(p.province);
    return std::nullopt;
}
