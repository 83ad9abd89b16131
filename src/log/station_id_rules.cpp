/*
 * Moves the own-station values round a circle: OwnStation fills the boxes as text, CheckDoneBoxes
 * cleans them, and they then go to the shared preferences and back into OwnStation. CheckDoneBoxes
 * belongs before both writers, because WriteStationSharedPrefs passes the texts on unchecked,
 * while CopyBoxesToOwnStation reads the numbers through BoxNumber. The key filters and the country
 * completion work on their arguments alone.
 */
#include "log/station_id_rules.h"

#include "log/contact_rules.h"

#include <QByteArray>
#include <cmath>

#include "platform/cp1252.h"
#include "platform/key_codes.h"
#include "platform/vbnum.h"
#include "startup/shared_prefs.h"

namespace {
}  // namespace

void Cap3(int& KeyAscii) {
    if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 32;
}

// One range test is enough because "-", ".", "/" and the digits are the adjacent codes 45 to 57; a
// comma (44) or a colon (58) falls just outside and becomes 0.
void numberr(int& KeyAscii) {
    if (KeyAscii != kAsciiBackspace && (KeyAscii < '-' || KeyAscii > '9')) KeyAscii = 0;
}

bool HoldsNumber(const QString& text) {
    // ParseNumberFloat refuses what lies outside the float range.
    const std::optional<float> value = ParseNumberFloat(text);
    return value && std::isfinite(*value);
}

float BoxNumber(const QString& text) {
    return HoldsNumber(text) ? *ParseNumberFloat(text) : 0.0f;
}

StationBoxes BoxesFromOwnStation(const OwnStation& own, const QString& userCallSign) {
    StationBoxes b;
    b.call = own.OwnCall;
    b.country = own.OwnCountry;
    b.longitude = SingleText(own.OwnLongitude);
    b.latitude = SingleText(own.OwnLatitude);
    b.spc = own.OwnSpc;
    b.utc = SingleText(own.UtcOffset);
    b.continent = own.OwnContinent;
    b.ssb = own.ContestMode == QLatin1String("SSB");
    if (b.call.isEmpty()) b.call = userCallSign;
    return b;
}

void CheckDoneBoxes(StationBoxes& b) {
    for (QString* text : {&b.call, &b.spc, &b.utc, &b.country, &b.longitude, &b.latitude, &b.continent})
        *text = CleanField(*text);
    // Runs after the cleaning, so the text tested is the very text that will be stored.
    for (QString* number : {&b.utc, &b.longitude, &b.latitude})
        if (!HoldsNumber(*number)) *number = QStringLiteral("0");
}

bool WriteStationSharedPrefs(const StationBoxes& b, QString* error) {
    const std::pair<const char*, const QString*> elements[] = {
        {"OWN_CALL", &b.call},         {"OWN_SPC", &b.spc},
        {"OWN_UTC", &b.utc},           {"OWN_COUNTRY", &b.country},
        {"OWN_LONGITUDE", &b.longitude}, {"OWN_LATITUDE", &b.latitude},
        {"OWN_CONTINENT", &b.continent},
    };
    // Only the last element asks for the save and passes error on; an element added at the end of
    // the array takes over that part by itself.
    const size_t last = std::size(elements) - 1;
    for (size_t i = 0; i < last; ++i)
        SetSharedPref(QLatin1String(elements[i].first), *elements[i].second, false, nullptr);
    return SetSharedPref(QLatin1String(elements[last].first), *elements[last].second, true, error);
}

void CopyBoxesToOwnStation(const StationBoxes& b, OwnStation& own) {
    own.OwnCall = b.call;
    own.OwnSpc = b.spc;
    own.UtcOffset = BoxNumber(b.utc);
    own.OwnCountry = b.country;
    own.OwnLongitude = BoxNumber(b.longitude);
    own.OwnLatitude = BoxNumber(b.latitude);
    own.OwnContinent = b.continent;
    own.ContestMode = b.ssb ? QStringLiteral("SSB") : QStringLiteral("CW");
}

StationCountryKey StationCountryKeyPress(const QString& text, int selStart, int keyAscii,
                                         const CountryTable& table) {
    StationCountryKey k;
    if (selStart == 0) Cap3(keyAscii);
    k.keyAscii = keyAscii;
    if (keyAscii <= 0) return k;
    // With "FR" before the caret and "A" typed, typed is "FRA". A row named "FRANCE" then gives
    // selStart 3 and selLength 3, so the next key replaces the proposed "NCE". Text after the
    // caret plays no part in the search.
    const QString typed = text.left(selStart) +
                          DecodeCp1252(QByteArray(1, static_cast<char>(keyAscii & 0xFF)));
    for (int i = 1; i <= table.CtyCount; ++i) {
        const QString& name = table.CtyName[i];
        if (!name.startsWith(typed, Qt::CaseSensitive)) continue;
        k.keyAscii = 0;
        k.row = i;
        k.text = name;
        k.selStart = static_cast<int>(typed.size());
        k.selLength = static_cast<int>(name.size() - typed.size());
        break;
    }
    return k;
}
