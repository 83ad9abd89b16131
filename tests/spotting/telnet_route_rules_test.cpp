/*
 * Checks the two texts the Telnet route shows, one for a failed connection and one for an attempt
 * to connect.
 */
#include "spotting/telnet_route_rules.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

// A number without a message of its own still gives a text that holds the number, negative ones
// included.
TEST(TelnetRouteRules, ErrorNumbersGiveTheirMessages) {
    struct Case {
        int number;
        const char* text;
    } const cases[] = {
        {10061, "ERROR: Connection is forcefully rejected."},
        {10058, "ERROR: Socket has been shut down."},
        {10060, "ERROR: Socket has been shut down."},  // a time-out reads as a shut-down
        {10054, "ERROR: The connection is reset by remote side.!"},
        {11001, "ERROR: Authoritative answer: Host not found."},
        {7, "ERROR: Out of memory."},
        {10065, "Error number 10065"},
        {-1, "Error number -1"},
    };
    for (const Case& c : cases) EXPECT_EQ(TelnetErrorText(c.number), c.text) << c.number;
}

TEST(TelnetRouteRules, TheAttemptNamesHostAndPortAsTyped) {
    EXPECT_EQ(TelnetAttemptText(u"127.0.0.1", 7300), "Attempting connection to: 127.0.0.1:7300\r\n\r\n");
    // Chained QString::arg calls would take the %1 and %2 in this host for places to fill, so the
    // host must go in untouched.
    EXPECT_EQ(TelnetAttemptText(u"node%1%2", 23), "Attempting connection to: node%1%2:23\r\n\r\n");
}

}  // namespace
