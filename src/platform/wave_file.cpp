/*
 * Reads a WAV file into memory and turns its samples into one of four formats ready for playing.
 * ReadWaveFile fetches the bytes and hands them to DecodeWave, which walks the chunks until it has
 * both the format and the data. ParseFormat and ContainerBytes then decide whether the format can
 * be played, and Convert copies or widens the samples. Convert relies on those checks and makes
 * none of its own. Every refusal comes back as an empty optional.
 */
#include "platform/wave_file.h"

#include <QFile>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(std::endian::native == std::endian::little, "samples are handed on in file byte order");

namespace {

constexpr quint16 kTagPcm = 1;
constexpr quint16 kTagFloat = 3;
constexpr quint16 kTagExtensible = 0xFFFE;
constexpr int kMaxRate = 384000;  // the highest rate the sound server accepts
// The sub-format GUID of an extensible format chunk: its first two bytes are
// the plain format tag, the other fourteen are these.
constexpr unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

quint16 U16(const char* p) {
    // Without the quint8 casts a byte of 0x80 or more could be negative as a char and spoil the
    // higher bits.
    return quint16(quint8(p[0]) | quint8(p[1]) << 8);
}

quint32 U32(const char* p) {
    return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8 | quint32(quint8(p[2])) << 16 |
           quint32(quint8(p[3])) << 24;
}

struct Format {
    quint16 tag = 0;
    int channels = 0;
    qint64 rate = 0;
    int blockAlign = 0;
    int bits = 0;
};

std::optional<Format> ParseFormat(const char* body, qint64 size) {
    if (size < 16) return std::nullopt;
    Format f{U16(body), U16(body + 2), U32(body + 4), U16(body + 12), U16(body + 14)};
    if (f.tag == kTagExtensible) {
        // The GUID tail fills bytes 26 to 39, so a chunk under 40 bytes cannot be compared.
        if (size < 40 || std::memcmp(body + 26, kGuidTail, sizeof kGuidTail) != 0) return std::nullopt;
        f.tag = U16(body + 24);
    }
    return f;
}

// The container size in bytes of one sample, or 0 when the format is not one we play.
int ContainerBytes(const Format& f) {
    // Must come first: it rules out zero channels before the divisions below.
    if (f.channels < 1 || f.channels > 2 || f.rate < 1 || f.rate > kMaxRate) return 0;
    if (f.blockAlign % f.channels != 0) return 0;
    const int container = f.blockAlign / f.channels;
    // The bits must need the whole container: 12 bits in 2 bytes pass, 8 bits in 2 bytes or 24 in
    // 4 do not.
    if (f.tag == kTagPcm && container >= 1 && container <= 4 && f.bits >= 1 && f.bits <= 8 * container &&
        f.bits > 8 * (container - 1))
        return container;
    if (f.tag == kTagFloat && (container == 4 || container == 8) && f.bits == 8 * container) return container;
    return 0;
}

float CleanFloat(double v) {
    // Tested apart because clamp hands NaN back unchanged.
    if (std::isnan(v)) return 0.0f;
    return float(std::clamp(v, -1.0, 1.0));
}

WaveAudio Convert(const Format& f, int container, const char* data, qint64 frames) {
    WaveAudio a;
    a.sampleRate = int(f.rate);
    a.channels = f.channels;
    const qint64 count = frames * f.channels;
    if (f.tag == kTagFloat) {
        a.format = WaveSampleFormat::Float;
        a.samples.resize(count * 4);
        auto* out = reinterpret_cast<float*>(a.samples.data());
        for (qint64 i = 0; i < count; ++i) {
            double v;
            if (container == 4) {
                float s;
                // Copied rather than read through a pointer, as the file's bytes need not be
                // aligned for the type.
                std::memcpy(&s, data + 4 * i, 4);
                v = s;
            } else {
                std::memcpy(&v, data + 8 * i, 8);
            }
            out[i] = CleanFloat(v);
        }
        return a;
    }
    switch (container) {
    case 1: a.format = WaveSampleFormat::UInt8; break;
    case 2: a.format = WaveSampleFormat::Int16; break;
    default: a.format = WaveSampleFormat::Int32; break;
    }
    if (container != 3) {
        // A deep copy, so the result does not depend on the file's buffer.
        a.samples = QByteArray(data, count * container);
        return a;
    }
    // 24-bit samples widen to 32 bits, the top three bytes holding them.
    a.samples.resize(count * 4);
    char* out = a.samples.data();
    for (qint64 i = 0; i < count; ++i) {
        // The low byte is zero and the sign bit lands on top: FF FF 7F becomes 00 FF FF 7F, which
        // is 0x7FFFFF00.
        out[4 * i] = 0;
        std::memcpy(out + 4 * i + 1, data + 3 * i, 3);
    }
    return a;
}

}  // namespace

int WaveAudio::BytesPerFrame() const {
    const int sample = format == WaveSampleFormat::UInt8 ? 1 : format == WaveSampleFormat::Int16 ? 2 : 4;
    return sample * channels;
}

qint64 WaveAudio::FrameCount() const {
    // A default WaveAudio has no channels and so a frame size of 0, which must not be divided by.
    return BytesPerFrame() > 0 ? samples.size() / BytesPerFrame() : 0;
}

std::chrono::microseconds WaveAudio::Duration() const {
    if (sampleRate <= 0) return {};
    // Multiplied first to keep the fraction of a second: 22050 frames at 44100 give 500000
    // microseconds.
    return std::chrono::microseconds(FrameCount() * 1000000 / sampleRate);
}

std::optional<WaveAudio> DecodeWave(const QByteArray& file) {
    const qint64 end = file.size();
    if (end < 12 || std::memcmp(file.constData(), "RIFF", 4) != 0 ||
        std::memcmp(file.constData() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    // The RIFF size is not trusted: the chunks are walked up to the file's end.
    std::optional<Format> format;
    const char* data = nullptr;
    qint64 dataSize = 0;
    qint64 pos = 12;
    // Format and data may come in either order; the walk ends once both are found.
    while (pos + 8 <= end && !(format && data)) {
        const char* head = file.constData() + pos;
        const qint64 size = U32(head + 4);
        const qint64 there = std::min(size, end - pos - 8);
        if (std::memcmp(head, "fmt ", 4) == 0 && !format) {
            // A cut-off format chunk is refused, unlike cut-off data.
            if (there < size) return std::nullopt;
            format = ParseFormat(head + 8, size);
            if (!format) return std::nullopt;
        } else if (std::memcmp(head, "data", 4) == 0 && !data) {
            // Points into the caller's bytes, which Convert copies before this function returns.
            data = head + 8;
            dataSize = there;  // a cut-off recording plays what it holds
        } else if (there < size) {
            break;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14. The 64-bit
        // position cannot wrap on a large size.
        pos += 8 + size + (size & 1);
    }
    if (!format || !data) return std::nullopt;
    const int container = ContainerBytes(*format);
    if (container == 0) return std::nullopt;
    // The division drops a broken last frame: 10 bytes in frames of 4 give 2 frames. blockAlign is
    // not 0 here, since ContainerBytes found at least one byte per sample.
    return Convert(*format, container, data, dataSize / format->blockAlign);
}

std::optional<WaveAudio> ReadWaveFile(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    // Opened without blocking and checked on the open handle, so a FIFO put
    // in the file's place after a check cannot hold the caller.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    QByteArray bytes;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        bytes.resize(st.st_size);
        qint64 got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            // A signal interrupted the read before any byte came; try again.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += n;
        }
        bytes.truncate(got);  // a file that shrank while being read
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return DecodeWave(bytes);
}
