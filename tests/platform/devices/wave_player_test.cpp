// The wave player against the real sound server: what its mode says is
// compared with what the null sink's monitor heard.
#include "platform/devices/wave_player.h"

#include <gtest/gtest.h>

#include <QDir>
#include <atomic>
#include <sys/stat.h>
#include <thread>

#include "support/sound_test.h"
#include "support/wave_bytes.h"

using namespace std::chrono;
using namespace std::chrono_literals;
using Clock = WavePlayer::Clock;

namespace {

double Ms(Clock::duration d) { return duration<double, std::milli>(d).count(); }

// Spins on the mode and nothing else, as the duplicate check and the voice
// navigation window do: no event is handled on this thread meanwhile.
Clock::time_point SpinWhilePlaying(const WavePlayer& player, Clock::duration limit = 5s) {
    const auto until = Clock::now() + limit;
    while (player.Mode() == WavePlayer::kModePlaying && Clock::now() < until) {
    }
    return Clock::now();
}

class WavePlayerTest : public SoundTest {
protected:
    static QString Tone(const ToneSpec& t, const QString& name = QStringLiteral("tone.wav")) {
        return WriteWave(QDir::currentPath() + "/" + name, ToneWave(t));
    }
};

TEST_F(WavePlayerTest, ModesFollowTheCommands) {
    WavePlayer player;
    EXPECT_EQ(player.Mode(), 524);
    EXPECT_FALSE(player.Command("play"));  // nothing open
    EXPECT_EQ(player.Mode(), 524);

    player.FileName = Tone({8000, 1, 16, false, 2000});
    EXPECT_TRUE(player.Command("Open"));
    EXPECT_EQ(player.Mode(), 525);
    EXPECT_EQ(player.Duration(), 2s);
    EXPECT_TRUE(player.Command("play"));
    EXPECT_EQ(player.Mode(), 526);
    EXPECT_FALSE(player.Command("Record"));
    EXPECT_EQ(player.Mode(), 526);
    EXPECT_TRUE(player.Command("Stop"));
    EXPECT_EQ(player.Mode(), 525);
    EXPECT_TRUE(player.Command("PLAY"));
    EXPECT_EQ(player.Mode(), 526);
    EXPECT_TRUE(player.Command("close"));
    EXPECT_EQ(player.Mode(), 524);
    EXPECT_EQ(player.Duration(), 0s);
    EXPECT_FALSE(player.Command("play"));

    // A file without samples opens and its playing is over at once.
    player.FileName = WriteWave(QDir::currentPath() + "/empty.wav", ToneWave({8000, 1, 16, false, 0}));
    EXPECT_TRUE(player.Command("Open"));
    EXPECT_TRUE(player.Command("play"));
    EXPECT_EQ(player.Mode(), 525);
}

TEST(WavePlayer, OpenFailsForWhatCannotBePlayed) {
    const QString folder = QDir::currentPath();
    const QString fifo = folder + "/fifo.wav";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString garbage = WriteWave(folder + "/garbage.wav", QByteArray(5000, 'x'));
    const QString good = WriteWave(folder + "/good.wav", ToneWave({8000, 1, 8, false, 100}));
    for (const QString& path : {folder + "/missing.wav", fifo, garbage, folder, QString()}) {
        WavePlayer player;
        player.FileName = good;
        ASSERT_TRUE(player.Command("Open"));
        player.FileName = path;
        const auto before = Clock::now();
        EXPECT_FALSE(player.Command("Open")) << path.toStdString();
        EXPECT_LT(Clock::now() - before, 500ms) << path.toStdString();
        EXPECT_EQ(player.Mode(), 524) << "the file open before is closed";
        EXPECT_FALSE(player.Command("play"));
    }
}

struct SoundCase {
    const char* name;
    ToneSpec tone;
    friend void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }
};

class WavePlaying : public WavePlayerTest, public testing::WithParamInterface<SoundCase> {};

// 526 is read from the moment "play" is given until the sound has left the
// server, and the file sounds for as long as it lasts.
TEST_P(WavePlaying, ModeCoversTheSoundTheServerPlayed) {
    const ToneSpec& tone = GetParam().tone;
    WavePlayer player;
    player.FileName = Tone(tone);
    ASSERT_TRUE(player.Command("Open"));

    const auto asked = Clock::now();
    ASSERT_TRUE(player.Command("play"));
    const auto returned = Clock::now();
    EXPECT_EQ(player.Mode(), 526);
    const auto dropped = SpinWhilePlaying(player);
    std::this_thread::sleep_for(100ms);
    const SoundMonitor::Heard heard = Heard();

    ASSERT_TRUE(heard.any);
    EXPECT_EQ(heard.bursts.size(), 1u);
    const auto length = milliseconds(tone.milliseconds);
    EXPECT_NEAR(Ms(heard.end - heard.start), Ms(length), 30);
    EXPECT_GT(heard.start, returned - 5ms) << "sound came before play returned";
    EXPECT_GT(dropped, heard.end - 5ms) << "526 ended " << Ms(heard.end - dropped) << " ms before the sound";
    EXPECT_LT(dropped, heard.end + 200ms) << "526 lasted " << Ms(dropped - heard.end) << " ms past the sound";
    EXPECT_GE(dropped - asked, length);
    EXPECT_LE(dropped - asked, length + 1s);

    // The player's own stamps tell the same story.
    EXPECT_LE(player.FirstWriteTime(), heard.start + 10ms);
    EXPECT_LT(player.LastWriteTime(), player.SoundEndTime());
    EXPECT_NEAR(Ms(player.SoundEndTime() - heard.end), 0, 30);
    EXPECT_GE(dropped, player.SoundEndTime());
}

INSTANTIATE_TEST_SUITE_P(Formats, WavePlaying,
                         testing::Values(SoundCase{"pcm8_mono_8k", {8000, 1, 8, false, 400}},
                                         SoundCase{"pcm16_stereo_44k1", {44100, 2, 16, false, 700}},
                                         SoundCase{"pcm24_mono_96k", {96000, 1, 24, false, 300}},
                                         SoundCase{"float32_stereo_22k05", {22050, 2, 32, true, 400}}),
                         [](const testing::TestParamInfo<SoundCase>& i) { return std::string(i.param.name); });

TEST_F(WavePlayerTest, ACallerThatNeverHandlesAnEventSeesTheEnd) {
    WavePlayer player;
    player.FileName = Tone({16000, 1, 16, false, 300});
    ASSERT_TRUE(player.Command("Open"));
    const auto asked = Clock::now();
    ASSERT_TRUE(player.Command("play"));
    // A bare loop on this thread: only the player's own thread can end it.
    while (player.Mode() == WavePlayer::kModePlaying && Clock::now() < asked + 5s) {
    }
    const auto spun = Clock::now() - asked;
    EXPECT_GE(spun, 300ms);
    EXPECT_LT(spun, 1300ms);
}

// Each of these ends the sound by the time it returns.
class WaveEnding : public WavePlayerTest, public testing::WithParamInterface<const char*> {};

TEST_P(WaveEnding, EndsTheSoundBeforeReturning) {
    const QString command = GetParam();
    WavePlayer player;
    const QString other = Tone({8000, 1, 16, false, 500}, "other.wav");
    player.FileName = Tone({48000, 1, 16, false, 2000});
    ASSERT_TRUE(player.Command("Open"));
    ASSERT_TRUE(player.Command("play"));
    std::this_thread::sleep_for(400ms);
    if (command == "Open") player.FileName = other;
    ASSERT_TRUE(player.Command(command));
    const auto returned = Clock::now();
    EXPECT_EQ(player.Mode(), command == "Close" ? 524 : 525);
    std::this_thread::sleep_for(300ms);
    const SoundMonitor::Heard heard = Heard();
    ASSERT_TRUE(heard.any);
    EXPECT_LT(heard.end, returned + 20ms) << "sound went on " << Ms(heard.end - returned) << " ms";
    EXPECT_GT(heard.end - heard.start, 300ms);
}

INSTANTIATE_TEST_SUITE_P(Commands, WaveEnding, testing::Values("Stop", "Close", "Open"));

TEST_F(WavePlayerTest, PlayAgainRestartsFromTheBeginningWithoutLeaving526) {
    WavePlayer player;
    player.FileName = Tone({48000, 1, 16, false, 600});
    ASSERT_TRUE(player.Command("Open"));
    ASSERT_TRUE(player.Command("play"));
    std::atomic<bool> watching{true};
    std::atomic<int> other{0};
    std::thread watcher([&] {
        while (watching)
            if (player.Mode() != WavePlayer::kModePlaying) other = player.Mode();
    });
    std::this_thread::sleep_for(300ms);
    const auto again = Clock::now();
    ASSERT_TRUE(player.Command("play"));
    std::this_thread::sleep_for(100ms);
    watching = false;
    watcher.join();
    EXPECT_EQ(other, 0) << "the mode read " << other << " during the restart";
    const auto dropped = SpinWhilePlaying(player);
    std::this_thread::sleep_for(100ms);
    const SoundMonitor::Heard heard = Heard();
    ASSERT_TRUE(heard.any);
    EXPECT_GE(dropped - again, 600ms);
    // Heard whole from the restart: without it the sound would end about 300 ms
    // after it. A loaded sound server may fall behind by a few blocks.
    EXPECT_GT(Ms(heard.end - again), 580);
    EXPECT_LT(Ms(heard.end - again), 600 + 200);
}

// Mended: the sound server's sink, destroyed later on the audio thread, lets
// that thread handle events inside its destructor; a player gone meanwhile
// took the sink with it a second time and the program crashed.
TEST_F(WavePlayerTest, APlayerGoneRightAfterItsCloseLeavesTheAudioThreadWorking) {
    const QString tone = Tone({16000, 1, 16, false, 500});
    for (int i = 0; i < 30; ++i) {
        WavePlayer player;
        player.FileName = tone;
        ASSERT_TRUE(player.Command("Open"));
        ASSERT_TRUE(player.Command("play"));
        std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(player.Command("Close"));
    }
    WavePlayer last;
    last.FileName = tone;
    ASSERT_TRUE(last.Command("Open"));
    const auto asked = Clock::now();
    ASSERT_TRUE(last.Command("play"));
    const auto dropped = SpinWhilePlaying(last);
    EXPECT_GE(dropped - asked, 500ms);
    EXPECT_LT(dropped - asked, 1500ms);
}

// A sound server that takes no samples cannot hold 526 past the file's
// length and a second.
TEST_F(WavePlayerTest, ASuspendedServerCannotHoldThePlayingPastItsDeadline) {
    SuspendedSink suspended;
    ASSERT_TRUE(suspended.Ok());
    WavePlayer player;
    player.FileName = Tone({8000, 1, 16, false, 300});
    ASSERT_TRUE(player.Command("Open"));
    const auto asked = Clock::now();
    player.Command("play");
    const auto dropped = SpinWhilePlaying(player);
    EXPECT_GE(dropped - asked, 300ms);
    EXPECT_LE(dropped - asked, 1320ms);
    EXPECT_TRUE(player.Command("Close"));
    EXPECT_LT(Clock::now() - dropped, 1100ms);
}

}  // namespace
