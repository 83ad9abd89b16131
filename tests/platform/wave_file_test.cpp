/*
 * Puts wave files together in memory, chunk by chunk, and checks what DecodeWave makes of them:
 * the sample format, the number of frames and the loudness. One table holds tones in several
 * formats, another holds files whose headers are damaged or unusual, with the frame count that
 * must come out or -1 for refusal. Samples and FormatBody make chunk contents, Chunk adds the
 * header and RiffWave the outer frame of the file. ReadWaveFile comes last, with real paths on
 * disk.
 */
#include "platform/wave_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <cstring>
#include <sys/stat.h>

#include "support/wave_bytes.h"

namespace {

// The largest sample of the decoded output, as a fraction of full scale.
double Peak(const WaveAudio& a) {
    double peak = 0;
    // Counts single samples, not frames, so the byte offsets below are i times the sample size:
    // 4410 stereo frames are 8820 samples.
    const qint64 n = a.FrameCount() * a.channels;
    for (qint64 i = 0; i < n; ++i) {
        const char* p = a.samples.constData();
        double v = 0;
        switch (a.format) {
        // Eight-bit samples are unsigned with silence at 128, so 0 gives -1 and 255 gives about
        // 0.992.
        case WaveSampleFormat::UInt8: v = (quint8(p[i]) - 128) / 128.0; break;
        case WaveSampleFormat::Int16: { qint16 s; std::memcpy(&s, p + 2 * i, 2); v = s / 32768.0; break; }
        case WaveSampleFormat::Int32: { qint32 s; std::memcpy(&s, p + 4 * i, 4); v = s / 2147483648.0; break; }
        case WaveSampleFormat::Float: { float s; std::memcpy(&s, p + 4 * i, 4); v = s; break; }
        }
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

// One tone, given as rate, channels, bits, whether the samples are floats, and milliseconds, with
// the format it must decode to.
struct FormatCase {
    const char* name;
    ToneSpec tone;
    WaveSampleFormat expected;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class WaveFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(WaveFormats, DecodeToPlayableSamplesOfTheSameSound) {
    const FormatCase& c = GetParam();
    const std::optional<WaveAudio> a = DecodeWave(ToneWave(c.tone));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->sampleRate, c.tone.rate);
    EXPECT_EQ(a->channels, c.tone.channels);
    EXPECT_EQ(a->format, c.expected);
    // Both divisions drop the remainder: 7333 Hz for 300 ms gives 2199 frames, and those last
    // 299877 microseconds, not 300000.
    EXPECT_EQ(a->FrameCount(), qint64(c.tone.rate) * c.tone.milliseconds / 1000);
    EXPECT_EQ(a->Duration().count(), a->FrameCount() * 1000000 / c.tone.rate);
    EXPECT_NEAR(Peak(*a), c.tone.amplitude, 0.01);
}

// Some inputs change width on the way: 24-bit becomes Int32 and 64-bit float becomes Float. The
// case names go into the test names, so they must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WaveFormats,
    testing::Values(FormatCase{"pcm8_mono_8k", {8000, 1, 8, false, 250}, WaveSampleFormat::UInt8},
                    FormatCase{"pcm16_stereo_44k1", {44100, 2, 16, false, 100}, WaveSampleFormat::Int16},
                    FormatCase{"pcm24_mono_96k", {96000, 1, 24, false, 50}, WaveSampleFormat::Int32},
                    FormatCase{"pcm32_stereo_22k05", {22050, 2, 32, false, 100}, WaveSampleFormat::Int32},
                    FormatCase{"float32_mono_11k025", {11025, 1, 32, true, 200}, WaveSampleFormat::Float},
                    FormatCase{"float64_stereo_48k", {48000, 2, 64, true, 100}, WaveSampleFormat::Float},
                    FormatCase{"odd_rate_7333", {7333, 1, 16, false, 300}, WaveSampleFormat::Int16}),
    [](const testing::TestParamInfo<FormatCase>& i) { return std::string(i.param.name); });

TEST(WaveFile, TwentyFourBitSamplesKeepTheirValueAndSign) {
    QByteArray samples;
    PutLe(samples, 0x123456, 3);
    PutLe(samples, 0xFFFFFE, 3);  // -2
    const auto a = DecodeWave(RiffWave(Chunk("fmt ", FormatBody(1, 1, 8000, 24)) + Chunk("data", samples)));
    ASSERT_TRUE(a);
    ASSERT_EQ(a->FrameCount(), 2);
    qint32 v[2];
    std::memcpy(v, a->samples.constData(), 8);
    // The three bytes land in the top of the 32-bit sample above a zero byte, so the sign bit
    // falls into place: 0xFFFFFE becomes -512.
    EXPECT_EQ(v[0], 0x12345600);
    EXPECT_EQ(v[1], -2 * 256);
}

TEST(WaveFile, FloatSamplesOutsideTheRangeAreClippedAndNanSilenced) {
    QByteArray samples;
    for (float f : {2.5f, -7.0f, std::nanf(""), 0.25f}) {
        quint32 u;
        std::memcpy(&u, &f, 4);
        PutLe(samples, u, 4);
    }
    const auto a = DecodeWave(RiffWave(Chunk("fmt ", FormatBody(3, 1, 8000, 32)) + Chunk("data", samples)));
    ASSERT_TRUE(a);
    float v[4];
    std::memcpy(v, a->samples.constData(), 16);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], -1.0f);
    EXPECT_EQ(v[2], 0.0f);
    EXPECT_EQ(v[3], 0.25f);
}

// Makes a format chunk body in the long form: tag 0xFFFE, then a 22-byte extension of valid bits
// (2 bytes), speaker mask (4) and sub-format (16). The real format tag is in the first two bytes
// of the sub-format, and 14 fixed bytes follow it.
QByteArray Extensible(int subTag, int bits, int validBits) {
    QByteArray body = FormatBody(0xFFFE, 2, 48000, bits);
    PutLe(body, 22, 2);          // extension size
    PutLe(body, validBits, 2);
    PutLe(body, 3, 4);           // front left and right
    PutLe(body, subTag, 2);
    body += QByteArray::fromHex("000000001000800000aa00389b71");
    return body;
}

TEST(WaveFile, ExtensibleFormatChunksUseTheirSubFormat) {
    ToneSpec t{48000, 2, 24, false, 20};
    auto a = DecodeWave(RiffWave(Chunk("fmt ", Extensible(1, 24, 20)) + Chunk("data", ToneSamples(t))));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->format, WaveSampleFormat::Int32);
    EXPECT_EQ(a->FrameCount(), 960);

    t = ToneSpec{48000, 2, 32, true, 20};
    a = DecodeWave(RiffWave(Chunk("fmt ", Extensible(3, 32, 32)) + Chunk("data", ToneSamples(t))));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->format, WaveSampleFormat::Float);

    // One changed byte at the end of the sub-format is enough for refusal, though the tag at its
    // front still says 1.
    QByteArray foreign = Extensible(1, 24, 24);
    foreign[foreign.size() - 1] = 0x72;  // not the PCM sub-format's GUID
    EXPECT_FALSE(DecodeWave(RiffWave(Chunk("fmt ", foreign) + Chunk("data", ToneSamples(t)))));
}

// Files whose headers tell something other than the bytes hold.
struct DamageCase {
    const char* name;
    QByteArray file;
    qint64 frames;  // -1: refused
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

QByteArray Fmt16() { return Chunk("fmt ", FormatBody(1, 1, 8000, 16)); }
// n counts 16-bit samples, which are n frames in the mono format of Fmt16.
QByteArray Samples(int n) { return QByteArray(2 * n, '\x10'); }

// Writes the size field apart from the contents, so the two can disagree: claimed is in bytes,
// present in samples.
QByteArray DataClaiming(quint32 claimed, int present) {
    QByteArray b("data");
    PutLe(b, claimed, 4);
    return b + Samples(present);
}

QByteArray Cut(QByteArray b, int drop) {
    b.chop(drop);
    return b;
}

std::vector<DamageCase> DamageCases() {
    QByteArray badAlign = FormatBody(1, 2, 8000, 16);
    badAlign[12] = 3;  // three bytes a frame for two 16-bit samples
    // Sizes near the top of 32 bits catch sums that wrap: 0xFFFFFFF0 plus 16 is 0 in 32 bits, and
    // a bounds check on that sum would pass.
    QByteArray hugeFmt("fmt ");
    PutLe(hugeFmt, 0xFFFFFFF0u, 4);
    hugeFmt += FormatBody(1, 1, 8000, 16);
    // 0xFFFFFFFF is odd, and padding it to even in 32 bits gives 0, which would make the chunk
    // look empty and let the data chunk after it be found.
    QByteArray hugeOther("LIST");
    PutLe(hugeOther, 0xFFFFFFFFu, 4);
    // A data chunk with too few bytes is cut to the whole frames present, while a cut or
    // contradictory format, or another chunk running past the end, is refused. Empty data is
    // accepted with 0 frames, unlike a file with no data chunk.
    return {
        {"plain", RiffWave(Fmt16() + Chunk("data", Samples(100))), 100},
        {"data_claims_more_than_there", RiffWave(Fmt16() + DataClaiming(1000000, 100)), 100},
        {"data_claims_four_gigabytes", RiffWave(Fmt16() + DataClaiming(0xFFFFFFFFu, 10)), 10},
        {"half_a_frame_at_the_end", RiffWave(Fmt16() + Chunk("data", Samples(10) + "x")), 10},
        {"riff_size_lies", RiffWave(Fmt16() + Chunk("data", Samples(50))).replace(4, 4, QByteArray("\x04\0\0\0", 4)), 50},
        {"odd_chunk_padded_before_fmt", RiffWave(Chunk("LIST", "abc") + Fmt16() + Chunk("data", Samples(5))), 5},
        {"data_before_fmt", RiffWave(Chunk("data", Samples(7)) + Fmt16()), 7},
        {"empty_data", RiffWave(Fmt16() + Chunk("data", QByteArray())), 0},
        {"no_data", RiffWave(Fmt16() + Chunk("LIST", "abcd")), -1},
        {"no_fmt", RiffWave(Chunk("data", Samples(5))), -1},
        {"fmt_cut_short", Cut(RiffWave(Fmt16()), 4), -1},
        {"fmt_claims_four_gigabytes", RiffWave(hugeFmt + Chunk("data", Samples(5))), -1},
        {"unknown_chunk_runs_past_the_end", RiffWave(Fmt16() + hugeOther + Chunk("data", Samples(5))), -1},
        {"chunk_header_cut", RiffWave(Fmt16() + QByteArray("dat")), -1},
        {"not_riff", QByteArray("RIFX") + RiffWave(Fmt16()).mid(4), -1},
        {"not_wave", RiffWave(Fmt16()).replace(8, 4, "AVI "), -1},
        {"too_short", QByteArray("RIFF\x10\0\0\0WAV"), -1},
        {"three_channels", RiffWave(Chunk("fmt ", FormatBody(1, 3, 8000, 16)) + Chunk("data", Samples(9))), -1},
        {"no_channels", RiffWave(Chunk("fmt ", FormatBody(1, 0, 8000, 16)) + Chunk("data", Samples(9))), -1},
        {"rate_zero", RiffWave(Chunk("fmt ", FormatBody(1, 1, 0, 16)) + Chunk("data", Samples(9))), -1},
        {"frame_size_wrong", RiffWave(Chunk("fmt ", badAlign) + Chunk("data", Samples(9))), -1},
        {"compressed", RiffWave(Chunk("fmt ", FormatBody(2, 1, 8000, 4)) + Chunk("data", Samples(9))), -1},
        {"float_of_16_bits", RiffWave(Chunk("fmt ", FormatBody(3, 1, 8000, 16)) + Chunk("data", Samples(9))), -1},
    };
}

class DamagedWaves : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedWaves, ReadOnlyWhatIsThere) {
    const DamageCase& c = GetParam();
    const std::optional<WaveAudio> a = DecodeWave(c.file);
    if (c.frames < 0) {
        EXPECT_FALSE(a);
    } else {
        ASSERT_TRUE(a);
        EXPECT_EQ(a->FrameCount(), c.frames);
        // The accepted cases are all 16-bit mono, so a frame is two bytes.
        EXPECT_EQ(a->samples.size(), c.frames * 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Headers, DamagedWaves, testing::ValuesIn(DamageCases()),
                         [](const testing::TestParamInfo<DamageCase>& i) { return std::string(i.param.name); });

TEST(WaveFile, OnlyRegularFilesAreRead) {
    const QString folder = QDir::currentPath();
    const QString good = WriteWave(folder + "/good.wav", ToneWave({8000, 1, 16, false, 100}));
    EXPECT_TRUE(ReadWaveFile(good));
    EXPECT_FALSE(ReadWaveFile(folder + "/missing.wav"));
    EXPECT_FALSE(ReadWaveFile(QString()));
    EXPECT_FALSE(ReadWaveFile(folder));

    // A FIFO with nobody writing would hold a plain open for ever.
    const QString fifo = folder + "/fifo.wav";
    // mkfifo fails where the name is already taken, so the folder must not hold the FIFO of an
    // earlier run.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(ReadWaveFile(fifo));
    // Reached only if the call comes back: an open that waited for a writer would hang the test
    // before this check.
    EXPECT_LT(t.elapsed(), 1000);
}

}  // namespace
