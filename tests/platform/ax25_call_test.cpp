/*
 * Checks which call texts are valid for AX.25 and how an own call is reduced to such a text.
 */
#include "platform/ax25_call.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

TEST(Ax25Call, TheCallsTheEngineTakes) {
    // At most six capitals or digits may come before an optional suffix from 0 to 15, which takes
    // no leading zero.
    struct Case {
        const char* call;
        bool valid;
    } const cases[] = {
        {"K1ABC", true},  {"K1XX-5", true},  {"W1AW-0", true},   {"G4ABC-15", true}, {"A", true},
        {"", false},      {"K1ABCDE", false}, {"K1XX-16", false}, {"K1XX-05", false}, {"K1XX-", false},
        {"k1abc", false}, {"K1/P", false},    {"-5", false},      {"K1 AB", false},   {"K1ÄB", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAx25Call(QString::fromUtf8(c.call)), c.valid) << c.call;
}

TEST(Ax25Call, TheOwnCallLosesBlanksCaseAndPortableParts) {
    // The portable part may stand on either side of the slash, and a suffix is kept. A text that
    // is still not valid gives an empty result.
    struct Case {
        const char* own;
        const char* registered;
    } const cases[] = {
        {" k1abc ", "K1ABC"}, {"K1ABC/P", "K1ABC"}, {"VE3/K1ABC", "K1ABC"}, {"k1abc-5/qrp", "K1ABC-5"},
        {"", ""},             {"K1ABC DE", ""},     {"TOOLONG1", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Ax25CallOf(QString::fromUtf8(c.own)), c.registered) << c.own;
}

}  // namespace
