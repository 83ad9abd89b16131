#pragma once
// Wave files for tests: a tone of any length and sample format, written as a
// plain RIFF file with its "fmt " and "data" chunks.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstring>

struct ToneSpec {
    int rate = 48000;
    int channels = 1;
    int bits = 16;          // 8, 16, 24, 32, or 32/64 with isFloat
    bool isFloat = false;
    int milliseconds = 500;
    double hertz = 1000;
    double amplitude = 0.5;  // of full scale
};

inline void PutLe(QByteArray& b, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

// The 16-byte body of a plain format chunk.
inline QByteArray FormatBody(int tag, int channels, int rate, int bits) {
    QByteArray b;
    const int align = channels * ((bits + 7) / 8);
    PutLe(b, tag, 2);
    PutLe(b, channels, 2);
    PutLe(b, rate, 4);
    PutLe(b, uint64_t(rate) * align, 4);
    PutLe(b, align, 2);
    PutLe(b, bits, 2);
    return b;
}

inline QByteArray Chunk(const char id[4], const QByteArray& body) {
    QByteArray b(id, 4);
    PutLe(b, body.size(), 4);
    b += body;
    if (body.size() % 2) b.append('\0');
    return b;
}

inline QByteArray RiffWave(const QByteArray& chunks) {
    QByteArray b("RIFF");
    PutLe(b, 4 + chunks.size(), 4);
    return b + "WAVE" + chunks;
}

// The samples of a tone, every channel alike, in the format t names.
inline QByteArray ToneSamples(const ToneSpec& t) {
    QByteArray b;
    const int64_t frames = int64_t(t.rate) * t.milliseconds / 1000;
    for (int64_t i = 0; i < frames; ++i) {
        const double v = t.amplitude * std::sin(2 * M_PI * t.hertz * double(i) / t.rate);
        for (int c = 0; c < t.channels; ++c) {
            if (t.isFloat && t.bits == 32) {
                const float f = float(v);
                uint32_t u;
                std::memcpy(&u, &f, 4);
                PutLe(b, u, 4);
            } else if (t.isFloat) {
                uint64_t u;
                std::memcpy(&u, &v, 8);
                PutLe(b, u, 8);
            } else if (t.bits == 8) {
                b.append(char(uint8_t(std::lround(128 + 127 * v))));
            } else {
                const int64_t full = (int64_t(1) << (t.bits - 1)) - 1;
                PutLe(b, uint64_t(std::llround(v * double(full))), t.bits / 8);
            }
        }
    }
    return b;
}

inline QByteArray ToneWave(const ToneSpec& t) {
    return RiffWave(Chunk("fmt ", FormatBody(t.isFloat ? 3 : 1, t.channels, t.rate, t.bits)) +
                    Chunk("data", ToneSamples(t)));
}

inline QString WriteWave(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
}

// Silent copies of the spoken prompts in the folder, where they take the
// shipped ones' place: a window that speaks as it loads plays nothing that a
// test listening at the same time could hear.
inline void SilencePrompts(const QString& folder) {
    for (const char* name : {"Call", "Country", "RstRcvd", "RstSnt", "StProv", "Dupe", "NavEn", "NavDis"})
        WriteWave(folder + "/" + name + ".wav", ToneWave({8000, 1, 16, false, 100, 1000, 0.0}));
}
