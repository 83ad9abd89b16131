/*
 * Checks how LoadCountryTable turns the bytes of a comma-separated file into table rows numbered
 * from 1. Values are counted, not lines: every eight make a row, and a row counts only once it is
 * complete. Damage, a cut-off row or a full table ends the reading with an error text, and the
 * rows before that point stay usable.
 */
#include "log/country_table_file.h"

#include <gtest/gtest.h>

namespace {

TEST(CountryTableFile, ReadsEightValuesPerRowWhateverTheLineBreaks) {
    // The literal is split after \xE7 because the "a" that follows is a hex digit and would be
    // taken into the escape.
    const QByteArray bytes =
        "\"4X\",\"Israel\",\"AS\",-34.8,32.1,1,2,\"20\"\r\n"
        "\"DL\",\"Germany\",\"EU\",-10,51,\r\n1,2,14\r\n"  // a row over two lines, a bare zone
        "\"PJ2\",\"Cura\xE7" "ao\",\"SA\",69,12.2,0,0,\"9\"\r\n";
    CountryTable table;
    const CountryTableLoad load = LoadCountryTable(bytes, table);
    EXPECT_TRUE(load.error.isEmpty());
    EXPECT_EQ(load.rows, 3);
    EXPECT_EQ(table.CtyCount, 3);
    EXPECT_EQ(table.CtyPrefix[2], "DL");
    EXPECT_EQ(table.CtyName[2], "Germany");
    EXPECT_EQ(table.CtyContinent[2], "EU");
    EXPECT_FLOAT_EQ(table.CtyLongitude[2], -10.0f);
    EXPECT_FLOAT_EQ(table.CtyLatitude[2], 51.0f);
    EXPECT_EQ(table.CtyZone[2], "14");
    EXPECT_EQ(table.CtyName[3], QString::fromUtf8("Cura\u00E7ao"));  // Windows-1252
}

TEST(CountryTableFile, BlankLinesAfterTheLastRowStartNoRow) {
    CountryTable table;
    const CountryTableLoad load =
        LoadCountryTable("\"K\",\"USA\",\"NA\",77,38.9,0,0,\"5\"\r\n\r\n\r\n", table);
    EXPECT_TRUE(load.error.isEmpty());
    EXPECT_EQ(load.rows, 1);
}

TEST(CountryTableFile, IncompleteRowIsNotCounted) {
    CountryTable table;
    const CountryTableLoad load = LoadCountryTable(
        "\"K\",\"USA\",\"NA\",77,38.9,0,0,\"5\"\r\n\"VE\",\"Canada\",\"NA\",75.7\r\n", table);
    EXPECT_EQ(load.rows, 1);
    EXPECT_EQ(table.CtyCount, 1);
    EXPECT_FALSE(load.error.isEmpty());
    // The values already read for the broken row must not remain in the table.
    EXPECT_TRUE(table.CtyPrefix[2].isEmpty());
}

// The W row after the damaged one is intact but is not loaded, so one row is left.
TEST(CountryTableFile, DamagedNumberStopsTheReading) {
    CountryTable table;
    const CountryTableLoad load = LoadCountryTable(
        "\"K\",\"USA\",\"NA\",77,38.9,0,0,\"5\"\r\n\"VE\",\"Canada\",\"NA\",east,45,0,0,\"5\"\r\n"
        "\"W\",\"USA\",\"NA\",77,38.9,0,0,\"5\"\r\n",
        table);
    EXPECT_EQ(load.rows, 1);
    EXPECT_FALSE(load.error.isEmpty());
}

TEST(CountryTableFile, NoMoreThanTheCapacity) {
    QByteArray bytes;
    // The <= writes one row more than the table can hold.
    for (int i = 0; i <= CountryTable::Capacity; ++i) bytes += "\"K\",\"USA\",\"NA\",77,38.9,0,0,\"5\"\r\n";
    CountryTable table;
    const CountryTableLoad load = LoadCountryTable(bytes, table);
    EXPECT_EQ(load.rows, CountryTable::Capacity);
    EXPECT_EQ(table.CtyCount, CountryTable::Capacity);
    EXPECT_FALSE(load.error.isEmpty());
}

TEST(CountryTableFile, EmptyFileGivesAnEmptyTable) {
    CountryTable table;
    // A count left from earlier use must be reset; an empty file is not an error.
    table.CtyCount = 5;
    const CountryTableLoad load = LoadCountryTable(QByteArray(), table);
    EXPECT_EQ(load.rows, 0);
    EXPECT_EQ(table.CtyCount, 0);
    EXPECT_TRUE(load.error.isEmpty());
}

}  // namespace
