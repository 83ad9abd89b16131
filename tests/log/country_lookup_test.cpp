/*
 * Checks how a call sign is turned into country, continent, section and bearing, first on a small
 * hand-made table and then on the shipped one. CountryLookup picks the row with the longest
 * matching prefix, and the scan's starting row and direction depend on the call's first character,
 * so the row order of a table matters. For a row it finds, the bearing and miles are those of
 * HDCalc, which is also tested directly. ProvinceOfCall is separate and needs no table.
 */
#include "log/country_lookup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "log/country_table_file.h"
#include "platform/files.h"

namespace {

// One table row as the tests write it. The zone is text because the lookup hands it on as a
// two-character section.
struct Row {
    const char* prefix;
    const char* name;
    const char* continent;
    float longitude;  // positive west
    float latitude;
    const char* zone;
};

// Rows are stored from index 1, because n is raised before it is used; row 0 can then mean "no
// row" in a result.
void Fill(CountryTable& table, const std::vector<Row>& rows) {
    int n = 0;
    for (const Row& r : rows) {
        ++n;
        table.CtyPrefix[n] = QString::fromLatin1(r.prefix);
        table.CtyName[n] = QString::fromLatin1(r.name);
        table.CtyContinent[n] = QString::fromLatin1(r.continent);
        table.CtyLongitude[n] = r.longitude;
        table.CtyLatitude[n] = r.latitude;
        table.CtyZone[n] = QString::fromLatin1(r.zone);
    }
    // The count equals the index of the last filled row.
    table.CtyCount = n;
}

// Grouped by the prefix's first character, digits first, as the file gives it.
const std::vector<Row> kFixture = {
    {"4X", "Israel", "AS", -34.8f, 32.1f, "20"},          // 1
    {"9A", "Croatia", "EU", -16.0f, 45.8f, "15"},         // 2
    {"DL", "Germany", "EU", -10.0f, 51.0f, "14"},         // 3
    {"EA", "Spain", "EU", 3.7f, 40.4f, "14"},             // 4
    {"F", "France", "EU", -2.3f, 48.9f, "14"},            // 5
    {"G", "England", "EU", 0.1f, 51.5f, "14"},            // 6
    {"JA", "Japan", "AS", -139.7f, 35.7f, "25"},          // 7
    {"K", "USA", "NA", 77.0f, 38.9f, "5"},                // 8
    {"KG4", "Guantanamo Bay", "NA", 75.2f, 19.9f, "8"},   // 9
    {"KH6", "Hawaii", "OC", 157.8f, 21.3f, "31"},         // 10
    {"KL7", "Alaska", "NA", 149.9f, 61.2f, "1"},          // 11
    {"VE", "Canada", "NA", 75.7f, 45.4f, "5"},            // 12
    {"VK", "Australia", "OC", -149.1f, -35.3f, "30"},     // 13
    {"VP9", "Bermuda", "NA", 64.8f, 32.3f, "5"},          // 14
    {"W", "USA", "NA", 90.0f, 40.0f, "4"},                // 15
};

// A station in the USA, so calls found in the USA count as the own country and get no new bearing.
OwnStation UsaStation() {
    OwnStation own;
    own.OwnCountry = "USA";
    own.OwnContinent = "NA";
    own.OwnLatitude = 42.36f;
    own.OwnLongitude = 71.06f;
    return own;
}

// gtest builds a new object for each test, so each one starts with its own freshly filled table.
class CountryLookupTest : public ::testing::Test {
protected:
    void SetUp() override { Fill(table, kFixture); }
    CountryTable table;
    OwnStation own = UsaStation();
};

// One call with its expected result. A country of "Not Found" goes with an empty continent.
struct Case {
    const char* call;
    const char* country;
    const char* continent;
    const char* section;  // nullptr: the section box is left alone
};

// In these cases the section is filled from the zone, except for USA, Canada and "Not Found",
// where it is left alone. Hawaii and Alaska have rows of their own and so do get a section. KH6XX
// matches both K and KH6, and the longer prefix wins. For KG4 the length decides: KG4AB has two
// characters after the prefix and gives Guantanamo Bay, as does KG4 alone, while KG4A and KG4ABC
// go to the USA.
TEST_F(CountryLookupTest, CallsToCountryContinentAndZone) {
    const Case cases[] = {
        {"K1ABC", "USA", "NA", nullptr},
        {"W1AW", "USA", "NA", nullptr},
        {"KH6XX", "Hawaii", "OC", "31"},        // longest prefix of the K group
        {"KL7AA", "Alaska", "NA", "01"},        // one-character zone gets a leading 0
        {"VE3XX", "Canada", "NA", nullptr},
        {"VK2AA", "Australia", "OC", "30"},
        {"DL1ABC", "Germany", "EU", "14"},
        {"JA1XYZ", "Japan", "AS", "25"},
        {"F5AA", "France", "EU", "14"},
        {"4X1AB", "Israel", "AS", "20"},        // digit: the scan starts where "A" would
        {"9A1A", "Croatia", "EU", "15"},
        // Portable calls: a short part after the slash is looked up on its own.
        {"K1ABC/VP9", "Bermuda", "NA", "05"},
        {"VP9/K1ABC", "Bermuda", "NA", "05"},
        {"VE3/K1ABC", "Canada", "NA", nullptr},
        {"DL/K1ABC", "Germany", "EU", "14"},
        {"K1ABC/P", "USA", "NA", nullptr},
        {"K1ABC/4", "USA", "NA", nullptr},
        {"K1ABC/MM", "Not Found", "", nullptr},  // "MM" matches no row
        // KG4: Guantanamo only with a two-character suffix.
        {"KG4AB", "Guantanamo Bay", "NA", "08"},
        {"KG4", "Guantanamo Bay", "NA", "08"},
        {"KG4A", "USA", "NA", nullptr},
        {"KG4ABC", "USA", "NA", nullptr},
        {"KG4ABCD", "USA", "NA", nullptr},
        {"ZZ1A", "Not Found", "", nullptr},
        {"k1abc", "Not Found", "", nullptr},     // a lower-case first letter starts past the table
        {"[1A", "Not Found", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const LookupResult r = CountryLookup(c.call, table, own);
        // True for "Not Found" as well: that is a result to show, unlike an empty call.
        EXPECT_TRUE(r.changed);
        EXPECT_EQ(r.country, c.country);
        EXPECT_EQ(r.continent, c.continent);
        // A null section demands that the optional has no value, which differs from an empty text.
        if (c.section) {
            ASSERT_TRUE(r.section.has_value());
            EXPECT_EQ(*r.section, c.section);
        } else {
            EXPECT_FALSE(r.section.has_value());
        }
    }
}

// Only the first letter chooses where the scan starts, so it must be upper case; the prefix
// comparison itself ignores case, and "Kh6xx" still matches KH6.
TEST_F(CountryLookupTest, LaterLettersOfTheCallIgnoreCase) {
    const LookupResult r = CountryLookup("Kh6xx", table, own);
    EXPECT_EQ(r.country, "Hawaii");
}

// The fixture has two USA rows, 8 (K) and 15 (W), and the KG4 rule must settle on the lower one.
TEST_F(CountryLookupTest, Kg4UsaTakesTheFirstUsaRow) {
    const LookupResult r = CountryLookup("KG4ABC", table, own);
    EXPECT_EQ(r.row, 8);
    OwnStation canada = own;
    // Moving the own country to Canada is needed to get a bearing at all, since a USA station
    // would keep its labels. The expected value is computed from the position in row 8, which
    // differs from that in row 15.
    canada.OwnCountry = "Canada";
    const LookupResult far = CountryLookup("KG4ABC", table, canada);
    EXPECT_EQ(far.bearing.bearing, HDCalc(38.9f, 77.0f, "USA", canada, QString(",")).bearing);
}

TEST_F(CountryLookupTest, EmptyCallChangesNothing) {
    EXPECT_FALSE(CountryLookup("", table, own).changed);
}

// Here keep is false with empty texts, which asks for the labels to be cleared; for the own
// country keep is true and they stay as they are.
TEST_F(CountryLookupTest, NotFoundEmptiesBearingAndMiles) {
    const LookupResult r = CountryLookup("ZZ1A", table, own);
    EXPECT_FALSE(r.bearing.keep);
    EXPECT_TRUE(r.bearing.bearing.isEmpty());
    EXPECT_TRUE(r.bearing.miles.isEmpty());
    EXPECT_EQ(r.row, 0);
}

TEST_F(CountryLookupTest, OwnCountryKeepsBearingLabels) {
    EXPECT_TRUE(CountryLookup("K1ABC", table, own).bearing.keep);
    EXPECT_FALSE(CountryLookup("DL1ABC", table, own).bearing.keep);
    EXPECT_FALSE(CountryLookup("DL1ABC", table, own).bearing.bearing.isEmpty());
}

// Equally long matches: the first one scanned wins, which is the lowest row
// when the scan runs upwards and the highest when it runs downwards.
TEST(CountryLookupScan, TiesGoToTheFirstRowScanned) {
    CountryTable table;
    // Rows 1 and 2 are M, 3 and 4 are S, 5 is X and 6 is Z. The paired names tell which of two
    // equal prefixes was taken.
    Fill(table, {{"M", "MikeLow", "EU", 0, 0, "1"},
                 {"M", "MikeHigh", "EU", 0, 0, "1"},
                 {"S", "SierraLow", "EU", 0, 0, "1"},
                 {"S", "SierraHigh", "EU", 0, 0, "1"},
                 {"X", "Xray", "EU", 0, 0, "1"},
                 {"Z", "Zulu", "EU", 0, 0, "1"}});
    const OwnStation own = UsaStation();
    // "M" starts at row 3 ("S", after "M"): downwards, row 2 first.
    EXPECT_EQ(CountryLookup("M1A", table, own).country, "MikeHigh");
    // "S" starts at row 4, inside its group: back to row 1, then upwards.
    EXPECT_EQ(CountryLookup("S1A", table, own).country, "SierraLow");
    // The only Z row is the last one, so the scan has to include the final row.
    EXPECT_EQ(CountryLookup("Z1A", table, own).country, "Zulu");
}

// The first-character search must also cope with no rows and with a single row, whether that row
// matches or not.
TEST(CountryLookupScan, TinyAndEmptyTables) {
    const OwnStation own = UsaStation();
    CountryTable empty;
    EXPECT_EQ(CountryLookup("K1ABC", empty, own).country, "Not Found");
    CountryTable one;
    Fill(one, {{"K", "USA", "NA", 77, 38.9f, "5"}});
    EXPECT_EQ(CountryLookup("K1ABC", one, own).country, "USA");
    EXPECT_EQ(CountryLookup("4X1A", one, own).country, "Not Found");
    // A count beyond the rows the table has is not read past.
    one.CtyCount = 20000;
    EXPECT_NO_FATAL_FAILURE(CountryLookup("Z1A", one, own));
}

// Latitudes are positive north and longitudes positive west, as in the table. Both expected texts
// end in a blank.
struct BearingCase {
    const char* what;
    float ownLat, ownLong, targetLat, targetLong;
    const char* bearing;
    const char* miles;
};

// Bearings run clockwise from north over the full circle. A target with a smaller longitude lies
// to the east, so 71.06 to -10.0 gives 51, while 0.1 to 71.06 points west and gives 288. In the
// last case one degree of latitude makes 69 miles.
TEST(HDCalc, BearingAndMilesFormats) {
    const BearingCase cases[] = {
        {"USA to Ireland", 42.36f, 71.06f, 51.0f, -10.0f, "51 ", "3,688 "},
        {"Canada to England", 43.7f, 79.4f, 51.5f, 0.1f, "52 ", "3,547 "},
        {"Europe to Japan", 51.5f, 0.1f, 35.7f, -139.7f, "32 ", "5,934 "},
        {"England to USA (west)", 51.5f, 0.1f, 42.36f, 71.06f, "288 ", "3,270 "},
        // A bearing that rounds to 0 shows nothing but the blank.
        {"nearly due north", 40.0f, 75.0f, 41.0f, 74.999f, " ", "69 "},
    };
    for (const BearingCase& c : cases) {
        SCOPED_TRACE(c.what);
        OwnStation own;
        // Must differ from the target country "Elsewhere", or the labels would be kept and nothing
        // computed.
        own.OwnCountry = "Home";
        own.OwnLatitude = c.ownLat;
        own.OwnLongitude = c.ownLong;
        const BearingResult r = HDCalc(c.targetLat, c.targetLong, "Elsewhere", own, QString(","));
        EXPECT_FALSE(r.keep);
        EXPECT_EQ(r.bearing, c.bearing);
        EXPECT_EQ(r.miles, c.miles);
    }
}

TEST(HDCalc, MilesUseTheGivenGroupingSymbol) {
    OwnStation own;
    own.OwnLatitude = 42.36f;
    own.OwnLongitude = 71.06f;
    EXPECT_EQ(HDCalc(51, -10, "Ireland", own, QString(".")).miles, "3.688 ");
    // A null symbol means no grouping at all. Passing the symbol keeps these expectations
    // independent of the default argument.
    EXPECT_EQ(HDCalc(51, -10, "Ireland", own, QString()).miles, "3688 ");
}

TEST(HDCalc, OwnCountryKeepsLabelsIgnoringCase) {
    OwnStation own = UsaStation();
    // The country name alone decides: the position given is far from the own one, yet the labels
    // are kept.
    EXPECT_TRUE(HDCalc(51, -10, "usa", own).keep);
}

// Between two equal positions there is no direction to compute, and NaN or infinity spoils the
// arithmetic. All of these give empty texts, not the single blank of a bearing that rounds to 0.
TEST(HDCalc, FailingArithmeticGivesEmptyTexts) {
    OwnStation own = UsaStation();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct {
        const char* what;
        float lat, lon;
    } cases[] = {
        {"the own position", own.OwnLatitude, own.OwnLongitude},
        {"not a number", nan, 10},
        {"infinite", 10, inf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BearingResult r = HDCalc(c.lat, c.lon, "Elsewhere", own, QString(","));
        EXPECT_FALSE(r.keep);
        EXPECT_TRUE(r.bearing.isEmpty());
        EXPECT_TRUE(r.miles.isEmpty());
    }
    // The own position can be the bad one as well.
    OwnStation broken = own;
    broken.OwnLatitude = nan;
    EXPECT_TRUE(HDCalc(51, -10, "Ireland", broken).bearing.isEmpty());
}

TEST(ShippedCountryTable, KnownCalls) {
    // The macro must expand to a string literal, because it is joined to the file name at compile
    // time.
    const QString path = QStringLiteral(KELVRA_DATA_DIR "/arrlpre2.txt");
    QByteArray bytes;
    QString error;
    ASSERT_TRUE(ReadFileBytes(path, &bytes, &error)) << error.toStdString();
    CountryTable table;
    const CountryTableLoad load = LoadCountryTable(bytes, table);
    EXPECT_TRUE(load.error.isEmpty()) << load.error.toStdString();
    // Only a lower bound, so rows can be added to the data file without touching this test.
    EXPECT_GT(load.rows, 100);
    const OwnStation own = UsaStation();
    EXPECT_EQ(CountryLookup("K1ABC", table, own).country, "USA");
    EXPECT_EQ(CountryLookup("VE3XX", table, own).country, "Canada");
    // The name comes from the data file as it is written there; renaming the country in the file
    // breaks this line.
    EXPECT_EQ(CountryLookup("DL1ABC", table, own).country, "Fed. Rep. of Germany");
}

}  // namespace

// The country must be Canada, in whatever case, and the call needs at least three characters:
// "VE3" is enough and "VE" is not. VE0 belongs to no province.
TEST(ProvinceOfCall, ComesFromTheFirstThreeCharactersOfACanadianCall) {
    struct Case {
        const char* call;
        const char* country;
        const char* province;  // "" none
    };
    const Case cases[] = {{"VE3XYZ", "Canada", "ON"}, {"va7ab", "CANADA", "BC"}, {"VE8ABC", "Canada", "NWT"},
                          {"VO1AA", "Canada", "NF"},  {"VE0ABC", "Canada", ""},  {"VE3XYZ", "USA", ""},
                          {"VE", "Canada", ""},       {"VE3", "Canada", "ON"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.country);
        const std::optional<QString> province = ProvinceOfCall(c.call, c.country);
        // A missing province becomes a null QString, which Qt compares equal to an empty one, so
        // "" in the cases stands for none.
        EXPECT_EQ(province.value_or(QString()), QString(c.province));
    }
}
