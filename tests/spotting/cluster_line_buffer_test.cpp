/*
 * Feeds a ClusterLineBuffer text in pieces and checks the two things it gives back: the lines each
 * Take completes and the rest that Pending still holds. LF, CR and CR LF each end a line, and a
 * completed line comes out ending in CR LF. Text with no line end is cut once kMaxPending
 * characters wait.
 */
#include "spotting/cluster_line_buffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/qt_printers.h"

namespace {

struct Case {
    const char* name;
    std::vector<const char*> reads;
    QStringList lines;   // every line the reads completed
    const char* pending;  // what still waits
};

TEST(ClusterLineBuffer, LineEndsAndSplitReads) {
    const Case cases[] = {
        {"LF", {"one\ntwo\n"}, {"one\r\n", "two\r\n"}, ""},
        {"CR LF", {"one\r\ntwo"}, {"one\r\n"}, "two"},
        {"lone CR", {"cmd:\rnext\r\n"}, {"cmd:\r\n", "next\r\n"}, ""},
        {"CR LF split over reads", {"one\r", "\ntwo\r\n"}, {"one\r\n", "two\r\n"}, ""},
        {"CR at the end waits", {"one\r"}, {}, "one\r"},
        {"CR then text", {"one\r", "two"}, {"one\r\n"}, "two"},
        {"CR CR LF leaves an empty line", {"one\r\r\n"}, {"one\r\n", "\r\n"}, ""},
        {"line in pieces", {"DX de ", "K1XX", ":\r\n"}, {"DX de K1XX:\r\n"}, ""},
        {"empty read", {"abc", ""}, {}, "abc"},
        {"LF CR is two ends", {"a\n\rb"}, {"a\r\n", "\r\n"}, "b"},
    };
    for (const Case& c : cases) {
        ClusterLineBuffer buffer;
        QStringList lines;
        // The buffer carries its rest from read to read; a CR as the last character completes
        // nothing until the next read shows whether an LF follows.
        for (const char* read : c.reads) lines += buffer.Take(QString::fromLatin1(read));
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(buffer.Pending(), QString::fromLatin1(c.pending)) << c.name;
    }
}

TEST(ClusterLineBuffer, TextWithoutLineEndIsTakenAtTheCap) {
    ClusterLineBuffer buffer;
    const qsizetype cap = ClusterLineBuffer::kMaxPending;
    EXPECT_TRUE(buffer.Take(QString(cap - 1, u'x')).isEmpty());
    // The cap - 1 waiting characters plus the first of these three fill one cap, so a single line
    // goes out while yz waits.
    QStringList lines = buffer.Take(QStringLiteral("xyz"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], QString(cap, u'x') + QStringLiteral("\r\n"));
    EXPECT_EQ(buffer.Pending(), "yz");

    // One read of several caps' worth is cut into whole caps.
    lines = buffer.Take(QString(2 * cap, u'y') + QStringLiteral("\n"));
    // The waiting yz counts too: 2 + 2 * cap characters give two full caps, and the last two go
    // out with the line end.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), cap + 2);
    EXPECT_EQ(lines[1].size(), cap + 2);
    EXPECT_EQ(lines[2], QStringLiteral("yy\r\n"));
    EXPECT_TRUE(buffer.Pending().isEmpty());
}

TEST(ClusterLineBuffer, ACapFullLineEndedByCrWaitsForTheNextByte) {
    ClusterLineBuffer buffer;
    const qsizetype cap = ClusterLineBuffer::kMaxPending;
    // Cutting here at the cap would let the LF of the next read make a second, empty line.
    EXPECT_TRUE(buffer.Take(QString(cap - 1, u'x') + QStringLiteral("\r")).isEmpty());
    const QStringList lines = buffer.Take(QStringLiteral("\n"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], QString(cap - 1, u'x') + QStringLiteral("\r\n"));
}

}  // namespace
