/*
 * Sizes the program's arrays, fills the section table and owns the single ProgramState. State
 * hands out a reference to the object in Holder, and ResetState replaces that object, so
 * references taken before a reset must not be used after it.
 */
#include "model/state.h"

#include "model/case_key.h"

#include <memory>

// All slots from 0 to Capacity exist from the start, so the vectors' size says nothing about how
// many contacts are logged; ContactCount does.
ContactLog::ContactLog()
    : LogCall(Capacity + 1), LogRstRcvd(Capacity + 1), LogSection(Capacity + 1),
      LogRstSent(Capacity + 1), LogCountry(Capacity + 1), LogDate(Capacity + 1),
      LogTime(Capacity + 1), LogPoints(Capacity + 1, 0.0f) {}

CountryTable::CountryTable()
    : CtyPrefix(Capacity + 1), CtyName(Capacity + 1), CtyContinent(Capacity + 1),
      CtyZone(Capacity + 1), CtyLongitude(Capacity + 1, 0.0f), CtyLatitude(Capacity + 1, 0.0f) {}

ContestScore::ContestScore() : WorkedCountries(Capacity + 1) {}

// The order fixes the grid indexes, which also index SectionWorked: CT is 1 and NU is 63. An entry
// inserted in the middle would shift all later ones.
const std::array<SectionEntry, 63> kSectionList = {{
    {"CT", "Connecticut"}, {"MA", "Massachusetts"}, {"ME", "Maine"}, {"NH", "New Hampshire"},
    {"RI", "Rhode Island"}, {"VT", "Vermont"}, {"NY", "New York"}, {"NJ", "New Jersey"},
    {"DE", "Delaware"}, {"PA", "Pennsylvania"}, {"MD", "Maryland"}, {"DC", "District of Columbia"},
    {"AL", "Alabama"}, {"GA", "Georgia"}, {"KY", "Kentucky"}, {"NC", "North Carolina"},
    {"FL", "Florida"}, {"SC", "South Carolina"}, {"TN", "Tennessee"}, {"VA", "Virginia"},
    {"AR", "Arkansas"}, {"LA", "Louisiana"}, {"MS", "Mississippi"}, {"NM", "New Mexico"},
    {"TX", "Texas"}, {"OK", "Oklahoma"}, {"CA", "California"}, {"AZ", "Arizona"},
    {"WA", "Washington"}, {"ID", "Idaho"}, {"MT", "Montana"}, {"NV", "Nevada"},
    {"OR", "Oregon"}, {"UT", "Utah"}, {"WY", "Wyoming"}, {"MI", "Michigan"},
    {"OH", "Ohio"}, {"WV", "West Virginia"}, {"IL", "Illinois"}, {"IN", "Indiana"},
    {"WI", "Wisconsin"}, {"CO", "Colorado"}, {"IA", "Iowa"}, {"KS", "Kansas"},
    {"MN", "Minnesota"}, {"MO", "Missouri"}, {"NE", "Nebraska"}, {"ND", "North Dakota"},
    {"SD", "South Dakota"}, {"NF", "Newfoundland"}, {"LB", "Labrador"}, {"NB", "New Brunswick"},
    {"NS", "Nova Scotia"}, {"PE", "Prince Edward Island"}, {"QC", "Quebec"}, {"ON", "Ontario"},
    {"MB", "Manitoba"}, {"SK", "Saskatchewan"}, {"AB", "Alberta"}, {"BC", "British Columbia"},
    {"NWT", "Northwest Territories"}, {"YT", "Yukon Territory"}, {"NU", "Nunavut"},
}};

void BuildSectionTable(SectionTable& table) {
    for (size_t i = 0; i < kSectionList.size(); ++i) {
        table.Sections[i + 1] = QString::fromLatin1(kSectionList[i].abbreviation);
        table.SectionName[i + 1] = QString::fromLatin1(kSectionList[i].name);
    }
    table.SectionCount = static_cast<int16_t>(kSectionList.size());
    table.Index.clear();
    // Inserted from the last entry down because insert overwrites an equal key, so the lowest
    // index wins for a repeated abbreviation.
    for (int i = table.SectionCount; i >= 1; --i) table.Index.insert(CaseKey(table.Sections[i]), i);
}

namespace {
// The state is created on first use, so it does not depend on the order in which static objects
// are initialised.
std::unique_ptr<ProgramState>& Holder() {
    static std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    return state;
}
}  // namespace

ProgramState& State() { return *Holder(); }

// The section table is empty again afterwards, so BuildSectionTable must run before FindSection
// can match.
void ResetState() { Holder() = std::make_unique<ProgramState>(); }
