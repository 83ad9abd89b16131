/*
 * Checks the rules of the telnet and AGW routes without a window or a network: the texts for
 * errors and connection attempts, the reading of the port box and the send box, and the intake of
 * arriving text. Both intake functions append to a MonitorLog what is to be shown and return the
 * spot lines to post. Their last argument narrows the display to spot lines and leaves the posting
 * as it is. The AGW intake also depends on what the log already holds, to tell a repeated
 * monitored spot.
 */
#include "spotting/cluster_routes_rules.h"

#include <gtest/gtest.h>

#include "spotting/spot_lines.h"
#include "support/qt_printers.h"

namespace {

TEST(ClusterRoutesRules, ErrorNumbersGiveTheirMessages) {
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

TEST(ClusterRoutesRules, TheAttemptNamesHostAndPortAsTyped) {
    EXPECT_EQ(TelnetAttemptText(u"127.0.0.1", 7300), "Attempting connection to: 127.0.0.1:7300\r\n\r\n");
    // A host with %1 and %2 in it must come through unchanged; filling a template by chained
    // QString::arg calls could put the port into the host's own markers.
    EXPECT_EQ(TelnetAttemptText(u"node%1%2", 23), "Attempting connection to: node%1%2:23\r\n\r\n");
}


TEST(ClusterRoutesRules, ThePortBoxIsAPortOrNothing) {
    struct Case {
        const char* text;
        std::optional<int> port;
    } const cases[] = {
        {"7300", 7300}, {" 23 ", 23}, {"65535", 65535}, {"1", 1},     {"0", std::nullopt},
        {"", std::nullopt}, {"65536", std::nullopt}, {"73a", std::nullopt}, {"-23", std::nullopt}, {"7.3", std::nullopt},
    };
    // Blanks round the number are dropped, and the value must lie in 1 to 65535; a minus, a point
    // or a letter makes the box nothing.
    for (const Case& c : cases) EXPECT_EQ(TelnetPortOf(QString::fromLatin1(c.text)), c.port) << c.text;
}

TEST(ClusterRoutesRules, ATelnetArrivalIsShownAsItCameAndItsSpotLinesArePosted) {
    const QString spot = SpotLine(QStringLiteral("1825.0"), QStringLiteral("W1AW"));
    // The arrival ends in an unfinished line, which the list of lines leaves out: it is shown at
    // once but cannot be posted yet.
    const QString arrival = QStringLiteral("de node\r\n") + spot + QStringLiteral("DX de K9Z");
    const QStringList lines = {QStringLiteral("de node\r\n"), spot};
    MonitorLog clear;
    EXPECT_EQ(IntakeTelnetArrival(clear, arrival, lines, false), QStringList({spot}));
    EXPECT_EQ(clear.Text(), arrival);
    MonitorLog dxOnly;
    EXPECT_EQ(IntakeTelnetArrival(dxOnly, arrival, lines, true), QStringList({spot}));
    EXPECT_EQ(dxOnly.Text(), spot);
    // No repeat test on this route.
    EXPECT_EQ(IntakeTelnetArrival(dxOnly, spot, {spot}, true), QStringList({spot}));
}

TEST(ClusterRoutesRules, WhatTheAgwSendBoxAsksFor) {
    struct Case {
        const char* text;
        AgwSendAction::Kind kind;
        const char* target;
    } const cases[] = {
        {":c k1xx-5", AgwSendAction::Connect, "K1XX-5"},
        {":C   W1AW  ", AgwSendAction::Connect, "W1AW"},
        {":C", AgwSendAction::ConnectWithoutCall, ""},
        {":c K1XX/P", AgwSendAction::ConnectWithoutCall, ""},  // no AX.25 call
        {":d", AgwSendAction::Disconnect, ""},
        {":D K1XX", AgwSendAction::Disconnect, ""},
        {":", AgwSendAction::Nothing, ""},
        {":x", AgwSendAction::Nothing, ""},
        {"SH/DX", AgwSendAction::Text, ""},
        {"", AgwSendAction::Text, ""},
    };
    for (const Case& c : cases) {
        // The command letter works in either case, and the target comes back trimmed and in
        // capitals. K1XX/P yields no target, because an AX.25 call has only letters and digits
        // with an optional SSID.
        const AgwSendAction a = AgwSendActionOf(QString::fromLatin1(c.text));
        EXPECT_EQ(a.kind, c.kind) << c.text;
        EXPECT_EQ(a.target, c.target) << c.text;
    }
}

TEST(ClusterRoutesRules, ALongLineGoesAtTheFirstBlankAfterThe70th) {
    const QString line71(71, u'x');
    // The blank comes after 71 characters, so those 71 are the line. After 70 it still qualifies,
    // after 69 it comes too early, and without a blank there is nothing to send yet.
    EXPECT_EQ(AgwLongLine(line71 + u' '), line71);
    EXPECT_EQ(AgwLongLine(QString(70, u'x') + u' '), QString(70, u'x'));
    EXPECT_EQ(AgwLongLine(QString(69, u'x') + u' '), std::nullopt);
    EXPECT_EQ(AgwLongLine(line71), std::nullopt);
}

// A frame as the engine hands a monitored UI frame over: its header line,
// then the text, ending CR and the engine's own CR.
QString Monitored(const QString& text) {
    return QStringLiteral(" 1:Fm K1XX-5 To DX <UI pid=F0 Len=68 PF=0 >[05:21:05]\r") + text + u'\r';
}

TEST(ClusterRoutesRules, AMonitoredSpotIsShownAndPostedOnceWhileItStandsInTheMonitor) {
    const QString spot = SpotLine(QStringLiteral("1825.0"), QStringLiteral("W1AW"));
    // The spot's CR LF becomes the lone CR of the packet text, and Monitored adds the engine's
    // second CR; the result must still be one line with CR LF.
    const QString frame = Monitored(spot.chopped(2) + u'\r');
    MonitorLog monitor;
    EXPECT_EQ(IntakeAgwFrame(monitor, 'U', "K1XX-5", frame, {}, false), QStringList({spot}));
    EXPECT_EQ(monitor.Text(), spot);  // the header and the "DX " frame text are not shown
    EXPECT_TRUE(IntakeAgwFrame(monitor, 'U', "K1XX-5", frame, {}, false).isEmpty());
    EXPECT_EQ(monitor.Text(), spot);
    // Another 800 characters in the monitor make the same frame count as new: the repeat test
    // reaches back only so far.
    monitor.Append(QString(800, u'.'));
    EXPECT_EQ(IntakeAgwFrame(monitor, 'U', "K1XX-5", frame, {}, true), QStringList({spot}));
}

TEST(ClusterRoutesRules, EachSpotOfAPackedFrameIsPosted) {
    const QString a = SpotLine(QStringLiteral("1825.0"), QStringLiteral("W1AW"));
    const QString b = SpotLine(QStringLiteral("1831.5"), QStringLiteral("G3XYZ"));
    MonitorLog monitor;
    EXPECT_EQ(IntakeAgwFrame(monitor, 'U', "K1XX-5", Monitored(a.chopped(2) + u'\r' + b.chopped(2)), {}, true),
              QStringList({a, b}));
    EXPECT_EQ(monitor.Text(), a + b);
}

TEST(ClusterRoutesRules, MonitoredTrafficWithoutDxShowsWholeOnlyWhileAllIsWanted) {
    const QString frame = QStringLiteral(" 1:Fm W2AAA To W3BBB <I>\rhello\r");
    MonitorLog monitor;
    EXPECT_TRUE(IntakeAgwFrame(monitor, 'I', "W2AAA", frame, {}, false).isEmpty());
    // The kind and the sending call are put before the frame, and its CRs become CR LF.
    EXPECT_EQ(monitor.Text(), "IW2AAA  1:Fm W2AAA To W3BBB <I>\r\nhello\r\n");
    MonitorLog dxOnly;
    IntakeAgwFrame(dxOnly, 'I', "W2AAA", frame, {}, true);
    EXPECT_EQ(dxOnly.Text(), "");
}

TEST(ClusterRoutesRules, WhileLinkedTheStationsTextIsShownAndItsSpotsPosted) {
    const QString spot = SpotLine(QStringLiteral("1826.0"), QStringLiteral("W2XYZ"));
    MonitorLog monitor;
    // k1xx-5 matches the linked K1XX-5, so the calls are compared without regard to case.
    EXPECT_TRUE(IntakeAgwFrame(monitor, 'D', "k1xx-5", "Hello K1ABC\r", "K1XX-5", false).isEmpty());
    EXPECT_EQ(monitor.Text(), "Hello K1ABC\r\n");
    EXPECT_TRUE(IntakeAgwFrame(monitor, 'D', "W9ZZZ", "other\r", "K1XX-5", false).isEmpty());
    EXPECT_EQ(monitor.Text(), "Hello K1ABC\r\n");  // only the linked station's text
    EXPECT_EQ(IntakeAgwFrame(monitor, 'D', "K1XX-5", u' ' + spot.chopped(2) + u'\r', "K1XX-5", false),
              QStringList({u' ' + spot}));  // "DX" at the second character
    // With DX only, chat from the linked station is left out of the display, so the log still ends
    // with the spot.
    EXPECT_TRUE(IntakeAgwFrame(monitor, 'D', "K1XX-5", "chat\r", "K1XX-5", true).isEmpty());
    EXPECT_EQ(monitor.Text(), QStringLiteral("Hello K1ABC\r\n ") + spot);
}

}  // namespace
