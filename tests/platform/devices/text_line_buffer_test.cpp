/*
 * Feeds text to a TextLineBuffer in pieces, as reads might deliver it, and checks which lines come
 * out, each ending in CR LF whatever ended it, and what stays pending.
 */
#include "platform/devices/text_line_buffer.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "support/qt_printers.h"

namespace {

struct LineCase {
    const char* name;
    QStringList pieces;
    QStringList lines;
    QString pending;
};

const LineCase kCases[] = {
    {"LF and CR LF end lines", {"DX a\r\nDX b\nDX c"}, {"DX a\r\n", "DX b\r\n"}, "DX c"},
    {"a lone CR ends a line", {"a\rb\r\n"}, {"a\r\n", "b\r\n"}, ""},
    {"a CR at the end of a piece waits for the next", {"a\r"}, {}, "a\r"},
    {"a CR LF split across pieces is one line end", {"a\r", "\nb"}, {"a\r\n"}, "b"},
    {"a CR then another line", {"a\r", "b\r\n"}, {"a\r\n", "b\r\n"}, ""},
    {"CR CR LF gives an empty line", {"a\r\r\n"}, {"a\r\n", "\r\n"}, ""},
    {"a line in three pieces", {"DX de K1", "XX: 1825", ".0\r\n"}, {"DX de K1XX: 1825.0\r\n"}, ""},
};

TEST(TextLineBuffer, CutsLinesAtEveryKindOfLineEnd) {
    for (const LineCase& c : kCases) {
        TextLineBuffer buffer;
        QStringList lines;
        // One buffer serves all pieces of a case, so a CR held from "a\r" can meet the LF of
        // "\nb".
        for (const QString& piece : c.pieces) lines += buffer.Take(piece);
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(buffer.Pending(), c.pending) << c.name;
    }
}

TEST(TextLineBuffer, TextWithoutLineEndIsHeldTo16KiB) {
    TextLineBuffer buffer;
    const QString endless(TextLineBuffer::kMaxPending + 10, u'x');
    // The first kMaxPending characters are forced out as a line with CR LF added; the other ten
    // stay pending.
    const QStringList lines = buffer.Take(endless);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], QString(TextLineBuffer::kMaxPending, u'x') + "\r\n");
    EXPECT_EQ(buffer.Pending(), QString(10, u'x'));
}

}  // namespace
