/*
 * Turns a prefix match into a country name; row 0 means no match, and a matched "KG4" call of 5
 * characters keeps the table's name.
 */
#include "spotting/spot_country_lookup.h"

#include "log/country_lookup.h"

QString LookupSpotCountry(const QString& call, const CountryTable& table) {
    const PrefixMatch match = MatchCallPrefix(call, table, Qt::CaseSensitive);
    if (match.row == 0) return QString();
    if (match.lookupCall.startsWith(u"KG4") && match.lookupCall.size() > 5) return QStringLiteral("USA");
    return table.CtyName[match.row];
}
