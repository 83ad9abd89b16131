/*
 * Checks the generator of practice text against fixed tables of counts and against its own
 * alphabet. Generate feeds it random numbers from a fixed seed, so a failure repeats from run to
 * run with the same library, and Groups cuts the text back into its groups for counting.
 */
#include "transmit/code_practice_rules.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <random>

namespace {

PracticeGroups Generate(const char* groups, const char* characters, bool lettersOnly = false) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    return GeneratePractice(QString::fromLatin1(groups), QString::fromLatin1(characters), lettersOnly,
                            [&] { return uniform(rng); });
}

// Groups of the text, each followed by its blank.
QStringList Groups(const QString& text) {
    // With a length of 0 the text for two groups is just two blanks. Splitting that gives three
    // empty parts, and keeping as many parts as there are blanks drops the one after the last
    // blank.
    EXPECT_TRUE(text.isEmpty() || text.endsWith(u' '));
    return text.split(u' ', Qt::KeepEmptyParts).mid(0, text.count(u' '));
}

TEST(PracticeGroups, CountsComeFromTheBoxesAsTheyHoldThem) {
    const struct {
        const char* groups;
        const char* characters;
        const char* groupsAfter;
        const char* charactersAfter;
        int groupCount, groupLength;
    } cases[] = {
        {"2", "3", "2", "3", 2, 3},
        {"ten", "", "10", "5", 10, 5},   // not numbers: the defaults
        {"0", "5", "0", "5", 0, 5},
        {"-3", "5", "-3", "5", 0, 5},
        {"2", "0", "2", "0", 2, 0},      // one blank per group
        {"2.9", "3.9", "2.9", "3.9", 2, 3},  // whole parts
        {"5000", "500", "5000", "500", 1000, 100},  // capped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.groups) + " x " + c.characters);
        const PracticeGroups g = Generate(c.groups, c.characters);
        EXPECT_EQ(g.groupsText, c.groupsAfter);
        EXPECT_EQ(g.charactersText, c.charactersAfter);
        const QStringList groups = Groups(g.text);
        ASSERT_EQ(groups.size(), c.groupCount);
        for (const QString& group : groups) EXPECT_EQ(group.size(), c.groupLength);
    }
    // Two groups of three characters, each with its blank: 2 * (3 + 1) = 8.
    EXPECT_EQ(Generate("2", "3").text.size(), 8);
}

TEST(PracticeGroups, TheAlphabetChosenAndEveryCharacterOfIt) {
    const QString letters = Generate("200", "10", true).text;
    for (QChar c : letters) EXPECT_TRUE(c == u' ' || (c >= u'A' && c <= u'Z')) << c.toLatin1();
    // 4000 draws from 41 characters, so one missing by chance is practically impossible.
    const QString all = Generate("400", "10").text;
    for (QChar c : PracticeAlphabet(false)) EXPECT_TRUE(all.contains(c)) << c.toLatin1();
    EXPECT_EQ(PracticeAlphabet(false).size(), 41);
    EXPECT_EQ(PracticeAlphabet(false).right(5), u".,?/-");
    // A draw of exactly the top of the range still lands on the last character.
    const PracticeGroups top = GeneratePractice("1", "1", false, [] { return 0.9999999999; });
    // 0.9999999999 of 41 lies just below 41, so the draw must give the "-" that ends the alphabet,
    // followed by the group's blank.
    EXPECT_EQ(top.text, "- ");
}

}  // namespace
