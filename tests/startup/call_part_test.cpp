#include <gtest/gtest.h>

#include "startup/call_part.h"

TEST(CallPart, TakesLeadingDigitsAndCapitals) {
    const struct { const char* call; const char* part; } cases[] = {
        {"W1AW", "W1AW"},
        {"W1AW/P", "W1AW"},        // a suffix after the slash
        {"VE3/W1AW", "VE3"},       // a prefix before the slash
        {"9A1A", "9A1A"},
        {"K1abc", "K1"},           // a lower-case letter ends the run
        {"w1aw", "YourCall"},
        {"", "YourCall"},
        {" W1AW", "YourCall"},     // a leading blank
        {"\xc3\x89W1", "YourCall"},  // a letter outside A-Z
    };
    for (const auto& c : cases)
        EXPECT_EQ(CallPart(QString::fromUtf8(c.call)), QString::fromUtf8(c.part)) << c.call;
}
