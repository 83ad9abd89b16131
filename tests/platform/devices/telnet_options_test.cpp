#include "platform/devices/telnet_options.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

namespace {

struct OptionCase {
    const char* name;
    QList<QByteArray> pieces;  // the received stream as it arrived
    QByteArray data;           // what is left for the monitor and the lines
    QByteArray replies;        // what goes back to the node
};

// IAC 255 (FF), SB 250 (FA), SE 240 (F0), WILL FB, WONT FC, DO FD, DONT FE.
const OptionCase kCases[] = {
    {"plain text passes", {"login: "}, "login: ", ""},
    {"IAC IAC is one byte FF", {"a\xFF\xFF" "b"}, "a\xFF" "b", ""},
    {"DO is refused with WONT", {"\xFF\xFD\x01" "x"}, "x", "\xFF\xFC\x01"},
    {"WILL is refused with DONT", {"\xFF\xFB\x03" "x"}, "x", "\xFF\xFE\x03"},
    {"each option is answered once", {"\xFF\xFD\x18\xFF\xFD\x18\xFF\xFB\x18\xFF\xFB\x18"},
     "", "\xFF\xFC\x18\xFF\xFE\x18"},
    {"WONT and DONT need no answer", {"\xFF\xFC\x01\xFF\xFE\x01ok"}, "ok", ""},
    {"a subnegotiation goes, escaped FF inside it too",
     {"a\xFF\xFA\x18\x01\xFF\xFFxterm\xFF\xF0" "b"}, "ab", ""},
    {"two-byte commands go", {"a\xFF\xF1" "b\xFF\xF9" "c"}, "abc", ""},
    {"sequences split across reads", {"ab\xFF", "\xFD", "\x18" "cd\xFF\xFA", "\x18xx\xFF", "\xF0" "e\xFF", "\xFF"},
     "abcde\xFF", "\xFF\xFC\x18"},
    {"NUL and high bytes are data", {QByteArray("\x00\x80\xE9", 3)}, QByteArray("\x00\x80\xE9", 3), ""},
};

TEST(TelnetOptionFilter, TakesOutNegotiationAndRefusesEachOptionOnce) {
    for (const OptionCase& c : kCases) {
        TelnetOptionFilter filter;
        QByteArray data, replies;
        for (const QByteArray& piece : c.pieces) data += filter.Filter(piece, replies);
        EXPECT_EQ(data, c.data) << c.name;
        EXPECT_EQ(replies, c.replies) << c.name;
    }
}

TEST(TelnetOptionFilter, ANewConnectionAnswersAgain) {
    TelnetOptionFilter filter;
    QByteArray replies;
    filter.Filter("\xFF\xFD\x01\xFF", replies);
    filter.Reset();  // the half sequence of the old connection is gone as well
    EXPECT_EQ(filter.Filter("\xFD\x01" "x\xFF\xFD\x01", replies), "\xFD\x01" "x");
    EXPECT_EQ(replies, "\xFF\xFC\x01\xFF\xFC\x01");
}

}  // namespace
