/*
 * Checks the AGW frame format in both directions: EncodeAgwFrame against a header written out by
 * hand, and AgwFrameReader on encoded bytes. The reader collects whatever Append gives it, and
 * Next returns true for each complete frame. A length over the limit breaks the reader until
 * Clear.
 */
#include "platform/devices/agw_frame.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

TEST(AgwFrame, EncodesTheHeaderByteForByte) {
    const QByteArray frame = EncodeAgwFrame(
        {.port = 0, .kind = 'D', .pid = 0xF0, .callFrom = "K1ABC", .callTo = "K1XX-5", .data = "SH/DX\r"});
    const QByteArray expected = QByteArray::fromHex(
        "00000000"                   // port 0, reserved
        "4400f000"                   // 'D', reserved, PID F0, reserved
        "4b314142430000000000"       // CallFrom "K1ABC", NUL-padded to 10
        "4b3158582d3500000000"       // CallTo "K1XX-5"
        "06000000"                   // DataLen 6, little-endian
        "00000000"                   // User
        "53482f44580d");             // "SH/DX\r"
    EXPECT_EQ(frame.toHex(), expected.toHex());
}

TEST(AgwFrame, TheReaderReassemblesFramesFromPiecesOfAnySize) {
    const AgwFrame sent[] = {
        {.kind = 'U', .callFrom = "K1XX-5", .callTo = "DX", .data = QByteArray(" 1:Fm K1XX-5 To DX\rDX de\r\0", 26)},
        {.kind = 'C', .callFrom = "K1XX-5", .callTo = "K1ABC", .data = "*** CONNECTED With Station K1XX-5\r"},
        {.kind = 'd', .callFrom = "ABCDEFGHIJ", .callTo = "K1ABC"},  // a call of 10 bytes: no NUL
    };
    QByteArray stream;
    for (const AgwFrame& f : sent) stream += EncodeAgwFrame(f);

    // 35 and 36 are one byte short of a header and exactly one header; the last size brings the
    // whole stream at once, so a single Append must yield all three frames through the inner loop.
    for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(35), qsizetype(36), stream.size()}) {
        AgwFrameReader reader;
        QList<AgwFrame> got;
        for (qsizetype at = 0; at < stream.size(); at += piece) {
            reader.Append(stream.mid(at, piece));
            AgwFrame f;
            while (reader.Next(f)) got.append(f);
        }
        ASSERT_EQ(got.size(), 3) << "pieces of " << piece;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(got[i].kind, sent[i].kind);
            EXPECT_EQ(got[i].callFrom, sent[i].callFrom);
            EXPECT_EQ(got[i].callTo, sent[i].callTo);
            // The trailing NUL of the first frame is still there: the reader leaves data as it
            // came.
            EXPECT_EQ(got[i].data, sent[i].data);
        }
        EXPECT_FALSE(reader.Broken());
    }
}

TEST(AgwFrame, ADataLenOver64KiBBreaksTheStream) {
    QByteArray header = EncodeAgwFrame({.kind = 'D'});
    AgwFrameReader reader;
    AgwFrame f;
    // DataLen is little-endian at bytes 28 to 31, so 00 00 01 00 is 65,536.
    header[28] = 0x00, header[29] = 0x00, header[30] = 0x01;  // exactly 64 KiB is still a frame
    reader.Append(header + QByteArray(64 * 1024, 'x'));
    ASSERT_TRUE(reader.Next(f));
    EXPECT_EQ(f.data.size(), 64 * 1024);
    header[28] = 0x01;  // 64 KiB + 1
    // A valid frame follows the bad header, yet Next must not find it: with a length that cannot
    // be believed, the start of the next frame is unknown.
    reader.Append(header + EncodeAgwFrame({.kind = 'D', .data = "after"}));
    EXPECT_FALSE(reader.Next(f));
    EXPECT_TRUE(reader.Broken());
    // Appending more does not mend a broken reader.
    reader.Append(EncodeAgwFrame({.kind = 'D'}));
    EXPECT_FALSE(reader.Next(f));
    reader.Clear();
    EXPECT_FALSE(reader.Broken());
}

}  // namespace
