/*
 * Checks the path of a spot from received text to the slots and the list on screen. Helper
 * functions first turn frequency and call texts into numbers, labels and cleaned calls. StoreSpot
 * then shifts the fifty slots down by one, writes the newest into slot 49 and sets the frequency
 * of an older copy of the same call to 0. MakeSpotRow cuts the spot text into cells by column, and
 * SpotList holds the finished rows with the newest on top.
 */
#include "spotting/spot_store.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "support/fake_clock.h"
#include "support/qt_printers.h"

namespace {

// A zero frequency is a valid result, so text that is no number has to give nullopt and not 0. A
// lone point fails because it has no digit.
TEST(SpotStore, FrequencyTextIsDigitsWithAtMostOnePoint) {
    struct Case {
        const char* text;
        std::optional<double> kHz;
    };
    const Case cases[] = {
        {"1825", 1825},   {"1825.5", 1825.5}, {".5", 0.5},        {"1825.", 1825},
        {"0", 0},         {"", std::nullopt}, {".", std::nullopt}, {"1.2.3", std::nullopt},
        {"-1825", std::nullopt}, {"+1825", std::nullopt}, {"1e3", std::nullopt},
        {"1,825", std::nullopt}, {"18 25", std::nullopt}, {"1825\r\n", std::nullopt},
        {"\xd9\xa1", std::nullopt},  // no other script's digits
    };
    for (const Case& c : cases) EXPECT_EQ(SpotFrequencyKHz(QString::fromUtf8(c.text)), c.kHz) << c.text;
}

// The value is divided by 1000 and written without an exponent, even for 0.001 kHz. Rounding to 15
// significant digits removes binary noise, so 1830.0000000000002 gives 1.83.
TEST(SpotStore, MegahertzAsPlainDecimal) {
    struct Case {
        double kHz;
        const char* text;
    };
    const Case cases[] = {
        {1823.5, "1.8235"}, {1825, "1.825"},       {14025.1, "14.0251"},  {0, "0"},
        {0.001, "0.000001"}, {999999999, "999999.999"}, {123456789.123456, "123456.789123456"},
        {1830.0000000000002, "1.83"},  // 15 significant digits at most
    };
    for (const Case& c : cases) EXPECT_EQ(SpotMHzText(c.kHz), c.text) << c.kHz;
}

// A single digit after the slash replaces the digit of the call, so Q1ABC/4 gives Q4. A part such
// as QH6 supplies the label whether it stands before or after the call, while /P and /QRP are
// passed over. A call without a digit is its own label, and one that ends at its digit, like Q1,
// has none.
TEST(SpotStore, ShortLabelOfACall) {
    struct Case {
        const char* call;
        const char* label;
    };
    const Case cases[] = {
        {"Q1ABC", "Q1"},     {"QA1XYZ", "QA1"},   {"4Q0XY", "4Q0"},   {"QQQ", "QQQ"},
        {"Q1", ""},          {"QP2/Q1ABC", "QP2"}, {"QH6/Q1ABC", "QH6"}, {"Q1ABC/4", "Q4"},
        {"QE3XYZ/2", "QE2"}, {"Q1ABC/QH6", "QH6"}, {"K1ABC/P", "K1"},   {"K1ABC/QRP", "K1"},
        {"DL/K1ABC/P", "DL"}, {"K1ABC/", "K1"},   {"K1/P", ""},       {"QRP/P", "QRP"},
    };
    for (const Case& c : cases) EXPECT_EQ(SpotPrefix(QString::fromLatin1(c.call)), c.label) << c.call;
}

// Letters are capitalised, characters other than letters, digits and the slash are dropped, and
// the rest is cut to 12 characters.
TEST(SpotStore, CallBoxGetsACleanedCall) {
    EXPECT_EQ(CleanSpottedCall(u"k1abc/p"), "K1ABC/P");
    EXPECT_EQ(CleanSpottedCall(u"<b>K1\"AB C\x01"), "BK1ABC");
    EXPECT_EQ(CleanSpottedCall(u"VERYLONGCALL123"), "VERYLONGCALL");
    EXPECT_EQ(CleanSpottedCall(u""), "");
}

TEST(SpotStore, OwnCallAlert) {
    EXPECT_TRUE(IsOwnCallSpot("Q1ABC", "q1abc"));
    EXPECT_FALSE(IsOwnCallSpot("Q1ABC", "Q1ABC "));  // nothing trimmed
    EXPECT_FALSE(IsOwnCallSpot("", ""));             // an empty call is nobody's
    EXPECT_FALSE(IsOwnCallSpot("Q1ABC", ""));
}

TEST(SpotStore, NewSpotShiftsTheSlotsAndTakesSlot49) {
    SpotSlots store;
    ScopedFakeClock clock;
    clock.SetMonotonic(5000);
    StoreSpot(store, "K1ABC", 1.825f);
    EXPECT_EQ(store.SpotCall[49], "K1ABC");
    EXPECT_EQ(store.SpotFreq[49], 1.825f);
    EXPECT_EQ(store.SpotTime[49], LocalNow());
    EXPECT_EQ(store.SpotStamp[49], 5000);
    EXPECT_EQ(store.SpotLabel[49], "K1");
    // A slot that was never filled is known by its invalid SpotTime.
    for (int i = 0; i < 49; ++i) EXPECT_FALSE(store.SpotTime[i].isValid()) << i;

    // The second stamp becomes 5000 + 1000 = 6000, while the first spot must take its own 5000
    // along to slot 48.
    clock.Advance(1000);
    StoreSpot(store, "G3XYZ", 1.830f);
    EXPECT_EQ(store.SpotCall[48], "K1ABC");
    EXPECT_EQ(store.SpotFreq[48], 1.825f);  // a different call drops nothing
    EXPECT_EQ(store.SpotStamp[48], 5000);
    EXPECT_EQ(store.SpotLabel[48], "K1");
    EXPECT_EQ(store.SpotStamp[49], 6000);
}

TEST(SpotStore, TheOlderCopyOfACallIsDropped) {
    SpotSlots store;
    StoreSpot(store, "K1ABC", 1.825f, {}, 0);
    StoreSpot(store, "G3XYZ", 1.830f, {}, 0);
    StoreSpot(store, "k1abc", 1.826f, {}, 0);
    // Two later spots moved the first copy from slot 49 to 47. Dropping it clears the frequency
    // but leaves the slot in place, so the other spots do not close up.
    EXPECT_EQ(store.SpotFreq[47], 0.0f);  // the first copy, letter case ignored
    EXPECT_EQ(store.SpotFreq[48], 1.830f);
    EXPECT_EQ(store.SpotFreq[49], 1.826f);

    // A third copy after the second was dropped by hand: the search stops at
    // the dropped second copy and the first keeps its frequency.
    SpotSlots again;
    StoreSpot(again, "K1ABC", 1.825f, {}, 0);
    StoreSpot(again, "K1ABC", 1.826f, {}, 0);
    again.SpotFreq[48] = 1.825f;  // put the first back to see that it is left alone
    again.SpotFreq[49] = 0;       // the second, dropped by a click
    // The shift puts the second copy in slot 48 and the first in 47. The search runs down from 48
    // and ends at the first matching call, even though that one already has frequency 0.
    StoreSpot(again, "K1ABC", 1.827f, {}, 0);
    EXPECT_EQ(again.SpotFreq[47], 1.825f);
    EXPECT_EQ(again.SpotFreq[48], 0.0f);
}

TEST(SpotStore, SlotZeroIsNeverSearchedAndTheFiftyFirstSpotPushesTheFirstOut) {
    SpotSlots store;
    StoreSpot(store, "FIRST", 1.801f, {}, 0);
    // With 49 different calls after it, FIRST moves from slot 49 down to slot 0 and nothing is
    // dropped on the way.
    for (int i = 0; i < 49; ++i) StoreSpot(store, QStringLiteral("C%1").arg(i), 1.9f, {}, 0);
    ASSERT_EQ(store.SpotCall[0], "FIRST");
    StoreSpot(store, "FIRST", 1.802f, {}, 0);  // the old copy just left slot 0
    EXPECT_EQ(store.SpotCall[0], "C0");
    for (int i = 0; i < 49; ++i) EXPECT_NE(store.SpotFreq[i], 0.0f) << i;
}

// Text with each piece written from its position (counted from 1).
QString Placed(std::initializer_list<std::pair<int, const char*>> pieces, int length) {
    QString text(length, u' ');
    // Each piece overwrites as many characters as it has, so later columns keep their positions. A
    // piece that runs past the end would lengthen the text.
    for (const auto& [position, piece] : pieces) text.replace(position - 1, qstrlen(piece), QString::fromLatin1(piece));
    return text;
}

TEST(SpotStore, RowColumnsComeFromTheSpotText) {
    // The spot text: spotter and frequency, the call at 24, comment 35-59,
    // prefix 62-66, time 68-71, from 73-76; cut before its CR.
    const QString text = Placed({{1, "K1XX:     1825.0"}, {24, "W1AW"}, {35, "CQ CQ 160 up 2"},
                                 {62, " W1"}, {68, "2359"}, {73, "NA"}}, 78) +
                         QStringLiteral("\r\nrest");
    const SpotRow row = MakeSpotRow("W1AW", 1825, SpotTextBeforeCR(text), "USA", "");
    EXPECT_EQ(row.text[SpotRow::Call], "W1AW");
    EXPECT_EQ(row.text[SpotRow::Frequency], "1.825");
    EXPECT_EQ(row.text[SpotRow::Qth], "USA");
    EXPECT_EQ(row.text[SpotRow::Status], "");
    // The cell joins the first 11 characters of the text, two blanks and the trimmed comment, so
    // of the frequency only its first digit at column 11 gets in.
    EXPECT_EQ(row.text[SpotRow::Comments], "K1XX:     1  CQ CQ 160 up 2");
    EXPECT_EQ(row.text[SpotRow::Prefix], "W1");
    EXPECT_EQ(row.text[SpotRow::Time], "2359");
    EXPECT_EQ(row.text[SpotRow::From], "NA");

    const SpotRow padded = MakeSpotRow("W1AW", 1825, Placed({{68, "9Z"}}, 71), "", "");
    EXPECT_EQ(padded.text[SpotRow::Time], "9Z  ");  // the time is not trimmed
}

TEST(SpotStore, ACarriageReturnAtFortyLeavesTheLaterColumnsEmpty) {
    const QString text = QString(39, u'x') + QStringLiteral("\r") + QString(40, u'y');
    const SpotRow row = MakeSpotRow("W1AW", 1825, SpotTextBeforeCR(text), "", "");
    // The cut leaves 39 characters: columns 1-11 give eleven x, and the comment, which starts at
    // 35, gets the five from 35 to 39.
    EXPECT_EQ(row.text[SpotRow::Comments], QString(11, u'x') + QStringLiteral("  ") + QString(5, u'x'));
    EXPECT_EQ(row.text[SpotRow::Prefix], "");
    EXPECT_EQ(row.text[SpotRow::Time], "");
    EXPECT_EQ(row.text[SpotRow::From], "");
}

TEST(SpotStore, CellsShowNoControlCharacters) {
    const SpotRow row = MakeSpotRow(QStringLiteral("W1\x1b" "AW"), 1825, QStringLiteral("a\x07z"), "", "");
    EXPECT_EQ(row.text[SpotRow::Call], "W1 AW");
    // A control character becomes one blank here, whereas CleanSpottedCall removes it. The two
    // blanks at the end are the joint before an empty comment.
    EXPECT_EQ(row.text[SpotRow::Comments], "a z  ");
}

TEST(SpotStore, ListKeepsTheNewestTwoHundredRows) {
    SpotList list;
    for (int i = 0; i < SpotList::kMaxRows; ++i) {
        SpotRow row;
        row.text[SpotRow::Call] = QString::number(i);
        EXPECT_FALSE(list.Insert(row));
    }
    SpotRow newest;
    newest.text[SpotRow::Call] = "new";
    // Insert returns true when the list was full and its oldest row had to go, which tells the
    // caller that the bottom row was removed.
    EXPECT_TRUE(list.Insert(newest));
    EXPECT_EQ(list.Count(), 200);
    EXPECT_EQ(list.Row(0).text[SpotRow::Call], "new");
    EXPECT_EQ(list.Row(199).text[SpotRow::Call], "1");  // "0" left
}

}  // namespace
