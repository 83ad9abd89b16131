// The shipped voice navigation prompts: each of the eight is there under its
// exact name, plays as a wave file, and is short speech without long silence
// around it, so a prompt that follows another is heard at once.
#include <QDir>
#include <gtest/gtest.h>

#include "platform/wave_file.h"

namespace {

TEST(VoicePrompts, EachIsShortSpeechInAPlayableWaveFile) {
    const QStringList names = {"Call", "Country", "RstRcvd", "RstSnt", "StProv", "Dupe", "NavEn", "NavDis"};
    const QStringList shipped = QDir(QStringLiteral(KELVRA_DATA_DIR)).entryList({"*.wav"}, QDir::Files);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(shipped.contains(name + ".wav"));
        const std::optional<WaveAudio> a = ReadWaveFile(QStringLiteral(KELVRA_DATA_DIR "/") + name + ".wav");
        ASSERT_TRUE(a);
        EXPECT_EQ(a->channels, 1);
        EXPECT_GT(a->Duration(), std::chrono::milliseconds(200));
        EXPECT_LT(a->Duration(), std::chrono::milliseconds(2500));
        ASSERT_EQ(a->format, WaveSampleFormat::Int16);
        // Sound within 20 ms of either end.
        const auto* s = reinterpret_cast<const qint16*>(a->samples.constData());
        const qint64 n = a->FrameCount(), edge = a->sampleRate / 50;
        auto loud = [&](qint64 from, qint64 to) {
            for (qint64 i = from; i < to; ++i)
                if (std::abs(int(s[i])) > 64) return true;
            return false;
        };
        EXPECT_TRUE(loud(0, edge));
        EXPECT_TRUE(loud(n - edge, n));
    }
    EXPECT_EQ(shipped.size(), names.size()) << "no other wave files ship";
}

}  // namespace
