#pragma once
// Frames of the AGW packet engine's TCP interface. Each is a 36-byte header
// and DataLen bytes of data:
//   byte 0      radio port (0 is the first)     bytes 1-3 reserved
//   byte 4      kind, a letter ('X', 'D', ...)  byte 5 reserved
//   byte 6      PID                             byte 7 reserved
//   bytes 8-17  CallFrom, NUL-padded            bytes 18-27 CallTo, the same
//   bytes 28-31 DataLen, 32-bit little-endian   bytes 32-35 User, 0
// The reader reassembles frames from a TCP stream in pieces of any size.
#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

struct AgwFrame {
    uint8_t port = 0;
    char kind = 0;
    uint8_t pid = 0;
    QByteArray callFrom;  // up to its first NUL, at most 10 bytes
    QByteArray callTo;
    QByteArray data;
};

constexpr qsizetype kAgwHeaderSize = 36;
constexpr qsizetype kAgwCallSize = 10;
// A larger DataLen means the stream is not the engine's (or is broken).
constexpr quint32 kAgwMaxDataLen = 64 * 1024;

// A call longer than 10 bytes is cut to 10.
QByteArray EncodeAgwFrame(const AgwFrame& frame);

class AgwFrameReader {
public:
    void Append(QByteArrayView bytes);
    // Takes the next complete frame; false when none is complete yet or once
    // the stream is broken.
    bool Next(AgwFrame& frame);
    // A header announced more than kAgwMaxDataLen bytes: nothing after it can
    // be framed again.
    bool Broken() const { return broken_; }
    void Clear();

private:
    QByteArray buffer_;
    qsizetype start_ = 0;  // first byte not yet framed
    bool broken_ = false;
};
