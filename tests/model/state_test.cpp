/*
 * Checks what the program state holds after a reset and how the section table is laid out.
 */
#include <gtest/gtest.h>

#include "model/state.h"

TEST(ProgramState, StartsEmptyWithFixedCapacities) {
    // State gives access to shared data, so without the reset values left by another test could
    // show up here.
    ResetState();
    ProgramState& s = State();
    EXPECT_EQ(s.Log.ContactCount, 0);
    EXPECT_EQ(s.Log.LoadedContactCount, 0.0f);
    // Sizes are one above the capacity because entries count from 1: 11001 slots hold records 1 to
    // 11000.
    EXPECT_EQ(s.Log.LogCall.size(), 11001u);
    EXPECT_EQ(s.Cty.CtyPrefix.size(), 10001u);
    EXPECT_EQ(s.Score.WorkedCountries.size(), 1001u);
    EXPECT_EQ(s.Score.TotalPoints, 0.0);
    EXPECT_EQ(s.Own.ContestMode, QString());
    EXPECT_EQ(s.WinKey.WinKeyPinConfig, 6);
}

TEST(SectionTable, HoldsTheSixtyThreeMultipliersInGridOrder) {
    SectionTable t;
    BuildSectionTable(t);
    EXPECT_EQ(t.SectionCount, 63);
    EXPECT_EQ(t.Sections[1], "CT");
    EXPECT_EQ(t.SectionName[1], "Connecticut");
    EXPECT_EQ(t.Sections[12], "DC");
    EXPECT_EQ(t.Sections[49], "SD");
    EXPECT_EQ(t.Sections[50], "NF");
    EXPECT_EQ(t.Sections[61], "NWT");
    EXPECT_EQ(t.Sections[63], "NU");
    EXPECT_EQ(t.SectionName[63], "Nunavut");
    // Sections fill slots 1 to 63, so the loop includes both ends.
    for (int i = 1; i <= 63; ++i) {
        EXPECT_NE(t.Sections[i], "AK");
        EXPECT_NE(t.Sections[i], "HI");
    }
}
