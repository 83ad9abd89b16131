#pragma once
// Reading the prefix/country table file "arrlpre2.txt" into CountryTable.
#include <QByteArray>
#include <QString>

#include "model/state.h"

inline constexpr char kCountryTableFileName[] = "arrlpre2.txt";
// Title of the one box shown when the table cannot be read whole.
inline constexpr char kCountryTableTitle[] = "Country Table";

struct CountryTableLoad {
    int rows = 0;   // rows loaded (CtyCount)
    QString error;  // empty when the whole file was read
};

// Fills rows 1.. of the table from the file's bytes: eight values per row in
// the record form (prefix, country, continent, longitude, latitude, two
// unused values, CQ zone), whatever the line breaks. A row that cannot be
// read completely is not counted, and no more than the table's capacity is
// taken; either case stops the reading and is described in error. The rows
// read before the damage stay loaded.
CountryTableLoad LoadCountryTable(const QByteArray& bytes, CountryTable& table);
