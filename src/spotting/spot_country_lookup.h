#pragma once
// The country of a spotted call for the spot list's "QTH" column. The same
// finding as the call box's lookup, with its own rules: letter case counts,
// a KG4 call of 6 or more characters (after the slash rule) is "USA", and no
// match gives the empty text.
#include <QString>

#include "model/state.h"

QString LookupSpotCountry(const QString& call, const CountryTable& table);
