#include "spotting/spot_country_lookup.h"

#include <gtest/gtest.h>

#include <vector>

#include "log/country_lookup.h"
#include "support/qt_printers.h"

namespace {

void Fill(CountryTable& table, const std::vector<std::pair<const char*, const char*>>& rows) {
    int n = 0;
    for (const auto& [prefix, name] : rows) {
        ++n;
        table.CtyPrefix[n] = QString::fromLatin1(prefix);
        table.CtyName[n] = QString::fromLatin1(name);
    }
    table.CtyCount = n;
}

class SpotCountryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Grouped by first character in ascending code order; denser at the
        // front than an even spread, so groups lie before their estimated start.
        Fill(table, {{"3A", "Monaco"}, {"4X", "Israel"}, {"9A", "Croatia"}, {"DL", "Germany"},
                     {"F", "France"}, {"G", "England"}, {"K", "USA"}, {"KG4", "Guantanamo Bay"},
                     {"KH6", "Hawaii"}, {"VP9", "Bermuda"}, {"W", "USA"}});
    }
    CountryTable table;
};

TEST_F(SpotCountryTest, CallsToCountries) {
    struct Case {
        const char* call;
        const char* country;
    };
    const Case cases[] = {
        {"K1ABC/KH6", "Hawaii"},    // 3 after the slash, fewer than 4.5
        {"KH6/K1ABC", "Hawaii"},    // the whole text: KH6 is its longest prefix
        {"K1ABC/P", "USA"},         // a one-character part never counts
        {"KG4ABC", "USA"},          // KG4 with 6 characters
        {"KG4AB", "Guantanamo Bay"},
        {"KG4A", "Guantanamo Bay"},  // the call box's lookup says USA here
        {"KG4AB/KH6", "Hawaii"},     // the KG4 test looks at the part looked up
        {"KG4ABC/P", "USA"},
        {"4X1AB", "Israel"},        // a digit starts like "A" and walks back
        {"3A2MD", "Monaco"},
        {"VP9XX", "Bermuda"},
        {"G3XYZ", "England"},
        {"k1abc", ""},              // letter case counts: beyond the table
        {"ZZ1ZZ", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LookupSpotCountry(c.call, table), c.country) << c.call;
}

TEST_F(SpotCountryTest, SlashPartMustBeShorterThanHalfTheCall) {
    EXPECT_EQ(LookupSpotCountry("K1AB/VP9", table), "Bermuda");     // 3 of 8
    EXPECT_EQ(LookupSpotCountry("K1A/DL1A", table), "USA");         // 4 of 8: the whole call
}

TEST_F(SpotCountryTest, NoMatchIsEmptyEvenForKG4) {
    CountryTable noK;
    Fill(noK, {{"DL", "Germany"}, {"W", "USA"}});
    EXPECT_EQ(LookupSpotCountry("KG4ABC", noK), "");
    EXPECT_EQ(LookupSpotCountry("DL1ABC", CountryTable()), "");
}

TEST_F(SpotCountryTest, TheCallBoxLookupKeepsIgnoringCase) {
    EXPECT_EQ(MatchCallPrefix("Dl1AB", table, Qt::CaseInsensitive).row, 4);
    EXPECT_EQ(MatchCallPrefix("Dl1AB", table, Qt::CaseSensitive).row, 0);
    EXPECT_EQ(LookupSpotCountry("Dl1AB", table), "");
}

}  // namespace
