/*
 * Turns frames into bytes for the engine and cuts the received byte stream back into frames.
 * Received bytes collect in one buffer, and start_ moves past each frame handed out, so frames
 * that arrive together are taken without shifting the rest each time. The caller appends what it
 * read, then calls Next until it returns false. A length over the limit stops the reader until
 * Clear.
 */
#include "platform/devices/agw_frame.h"

#include <algorithm>

namespace {

void PutCall(QByteArray& out, qsizetype at, const QByteArray& call) {
    const qsizetype n = std::min(call.size(), kAgwCallSize);
    for (qsizetype i = 0; i < n; ++i) out[at + i] = call[i];
}

void PutUint32(QByteArray& out, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i) out[at + i] = char((value >> (8 * i)) & 0xFF);
}

quint32 GetUint32(const char* p) {
    quint32 v = 0;
    // Goes from the highest byte down. The cast keeps a byte of 0x80 or more from being
    // sign-extended: 2C 01 00 00 gives 300.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

QByteArray GetCall(const char* p) {
    qsizetype n = 0;
    while (n < kAgwCallSize && p[n] != '\0') ++n;
    return QByteArray(p, n);
}

}  // namespace

QByteArray EncodeAgwFrame(const AgwFrame& frame) {
    QByteArray out(kAgwHeaderSize, '\0');
    out[0] = char(frame.port);
    out[4] = frame.kind;
    out[6] = char(frame.pid);
    PutCall(out, 8, frame.callFrom);
    PutCall(out, 18, frame.callTo);
    PutUint32(out, 28, quint32(frame.data.size()));
    out.append(frame.data);
    return out;
}

void AgwFrameReader::Append(QByteArrayView bytes) {
    if (broken_) return;
    if (start_ > 0 && start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    }
    buffer_.append(bytes);
}

bool AgwFrameReader::Next(AgwFrame& frame) {
    if (broken_ || buffer_.size() - start_ < kAgwHeaderSize) return false;
    const char* h = buffer_.constData() + start_;
    const quint32 length = GetUint32(h + 28);
    if (length > kAgwMaxDataLen) {
        broken_ = true;
        buffer_.clear();
        start_ = 0;
        return false;
    }
    // With a DataLen of 300 the frame needs 336 bytes; until they are there, the header is read
    // again on the next call.
    if (buffer_.size() - start_ < kAgwHeaderSize + qsizetype(length)) {
        // Keep only the frame in progress, so the buffer never grows past one frame.
        buffer_.remove(0, start_);
        start_ = 0;
        return false;
    }
    frame.port = static_cast<uint8_t>(h[0]);
    frame.kind = h[4];
    frame.pid = static_cast<uint8_t>(h[6]);
    frame.callFrom = GetCall(h + 8);
    frame.callTo = GetCall(h + 18);
    frame.data = QByteArray(h + kAgwHeaderSize, qsizetype(length));
    start_ += kAgwHeaderSize + qsizetype(length);
    return true;
}

void AgwFrameReader::Clear() {
    buffer_.clear();
    start_ = 0;
    broken_ = false;
}
