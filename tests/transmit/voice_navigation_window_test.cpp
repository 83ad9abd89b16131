// The voice navigation window and its prompts, heard on the null sink. Where
// the order and length of prompts matter, the start folder holds tones of
// known lengths under the prompt names (they take the shipped ones' place).
#include "transmit/voice_navigation_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "log/log_test_support.h"
#include "model/state.h"
#include "platform/data_files.h"
#include "platform/devices/wave_player.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"
#include "support/sound_test.h"
#include "support/wave_bytes.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

class VoiceNavigation : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        FreshLogState();
    }
    void TearDown() override {
        delete BlindFrmIfLoaded();
        SetInstalledDataDir(QString());
    }
    // A tone under a prompt's name in the start folder.
    static void PromptTone(const char* name, int milliseconds) {
        WriteWave(State().Folders.StartDir + "/" + name + ".wav", ToneWave({16000, 1, 16, false, milliseconds}));
    }
    // Shown and active, so clicks reach its buttons.
    static void Show(class BlindFrm& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // A click on the option's round button, where a click chooses it.
    static void Choose(QRadioButton* option) {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    static QString Shipped(const char* name) { return InstalledDataDir() + "/" + name + ".wav"; }
    // Lets events run until the prompt has ended.
    static void WaitForSilence(WavePlayer& player) {
        for (int i = 0; i < 1000 && player.Mode() == WavePlayer::kModePlaying; ++i) QTest::qWait(5);
    }

    ScopedScriptedDialogs dialogs;
};

struct LoadCase {
    int mode;
    int chosen;                // 0: none; else the option's number
    const char* lastPrompt;    // what the player holds once the load has returned
};

TEST_F(VoiceNavigation, LoadingTheWindowAnnouncesTheStoredMode) {
    const LoadCase cases[] = {{0, 1, "NavDis"}, {1, 2, "Call"}, {2, 3, "NavEn"}, {7, 0, nullptr}};
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.mode);
        State().Voice.VoiceNavMode = uint8_t(c.mode);
        class BlindFrm& w = BlindFrm();
        EXPECT_EQ(w.Option1->isChecked(), c.chosen == 1);
        EXPECT_EQ(w.Option2->isChecked(), c.chosen == 2);
        EXPECT_EQ(w.Option3->isChecked(), c.chosen == 3);
        EXPECT_EQ(w.MMControl1->FileName, c.lastPrompt ? Shipped(c.lastPrompt) : QString());
        EXPECT_EQ(w.Label7->text(),
                  "Put the audio wave files in this program's working directory: " + State().Folders.StartDir);
        delete &w;
    }
}

// No event is handled while "NavEn" plays; "Call" follows it, never over it.
TEST_F(VoiceNavigation, CallOnlyPlaysNavEnToItsEndAndThenCall) {
    PromptTone("NavEn", 600);
    PromptTone("Call", 300);
    PromptTone("NavDis", 100);
    class BlindFrm& w = BlindFrm();  // announces "Off"
    Show(w);
    WaitForSilence(*w.MMControl1);
    // Due while NavEn plays: it may run only once the click has returned.
    Clock::time_point eventRan{};
    QTimer::singleShot(100, [&] { eventRan = Clock::now(); });
    const auto clicked = Clock::now();
    Choose(w.Option2);
    const auto returned = Clock::now();
    EXPECT_GE(returned - clicked, 600ms);
    EXPECT_EQ(eventRan, Clock::time_point{}) << "an event ran while NavEn played";
    WaitForSilence(*w.MMControl1);
    QTest::qWait(100);
    const SoundMonitor::Heard heard = Heard();
    ASSERT_GE(heard.bursts.size(), 3u);
    const auto& navEn = heard.bursts[heard.bursts.size() - 2];
    const auto& call = heard.bursts.back();
    EXPECT_NEAR(Ms(navEn.end - navEn.start), 600, 30);
    EXPECT_NEAR(Ms(call.end - call.start), 300, 30);
    EXPECT_GE(call.start, navEn.end);
    EXPECT_LT(Ms(call.start - navEn.end), 100);
    EXPECT_LT(returned, call.start);
    EXPECT_EQ(State().Voice.VoiceNavMode, 0) << "the choice takes effect at Done";
}

// Mended: the wait for "NavEn" had no limit; a server that takes no samples
// held the program for good.
TEST_F(VoiceNavigation, TheWaitForNavEnEndsByItsLengthAndASecond) {
    PromptTone("NavEn", 400);
    State().Voice.VoiceNavMode = 7;
    class BlindFrm& w = BlindFrm();
    Show(w);
    SuspendedSink suspended;
    ASSERT_TRUE(suspended.Ok());
    const auto clicked = Clock::now();
    Choose(w.Option2);
    const auto waited = Clock::now() - clicked;
    EXPECT_GE(waited, 400ms);
    EXPECT_LT(waited, 1500ms);
    EXPECT_EQ(w.MMControl1->FileName, Shipped("Call"));
}

TEST_F(VoiceNavigation, APromptCutsThePlayingOne) {
    PromptTone("NavDis", 1000);
    // "Dupe" opens with 100 ms of silence, so a cut that is quick and a new
    // prompt that starts at once are still heard as two bursts.
    const ToneSpec lead{16000, 1, 16, false, 100, 1000, 0.0}, tone{16000, 1, 16, false, 300};
    WriteWave(State().Folders.StartDir + "/Dupe.wav",
              RiffWave(Chunk("fmt ", FormatBody(1, 1, 16000, 16)) + Chunk("data", ToneSamples(lead) + ToneSamples(tone))));
    class BlindFrm& w = BlindFrm();  // mode 0: announces "NavDis"
    QTest::qWait(300);
    const auto cut = Clock::now();
    w.BlindKeyPhone(QStringLiteral("Dupe"));
    WaitForSilence(*w.MMControl1);
    QTest::qWait(100);
    const SoundMonitor::Heard heard = Heard();
    ASSERT_EQ(heard.bursts.size(), 2u);
    EXPECT_LT(heard.bursts[0].end, cut + 20ms);
    EXPECT_NEAR(Ms(heard.bursts[1].end - heard.bursts[1].start), 300, 30);
}

// Changed: a prompt missing from the start folder played nothing; now the
// program's own copy plays, so voice navigation works without copying files.
TEST_F(VoiceNavigation, ThePromptComesFromTheStartFolderElseFromTheProgramsOwnFiles) {
    State().Voice.VoiceNavMode = 7;  // the load announces nothing
    class BlindFrm& w = BlindFrm();
    w.BlindKeyPhone(QStringLiteral("Country"));
    EXPECT_EQ(w.MMControl1->FileName, Shipped("Country"));
    EXPECT_EQ(w.MMControl1->Mode(), WavePlayer::kModePlaying);

    PromptTone("Country", 200);
    w.BlindKeyPhone(QStringLiteral("Country"));
    EXPECT_EQ(w.MMControl1->FileName, State().Folders.StartDir + "/Country.wav");

    QTemporaryDir none;
    SetInstalledDataDir(none.path());
    w.BlindKeyPhone(QStringLiteral("StProv"));
    EXPECT_EQ(w.MMControl1->FileName, State().Folders.StartDir + "/StProv.wav");
    EXPECT_EQ(w.MMControl1->Mode(), WavePlayer::kModeNotOpen) << "a prompt neither has is silence";
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(VoiceNavigation, WithNavEnMissingEverywhereCallFollowsAtOnce) {
    QTemporaryDir shipped;
    for (const char* name : {"Call", "NavDis"})
        ASSERT_TRUE(QFile::copy(Shipped(name), shipped.filePath(QString::fromLatin1(name) + ".wav")));
    SetInstalledDataDir(shipped.path());
    class BlindFrm& w = BlindFrm();
    Show(w);
    const auto clicked = Clock::now();
    Choose(w.Option2);
    EXPECT_LT(Clock::now() - clicked, 200ms);
    EXPECT_EQ(w.MMControl1->FileName, shipped.filePath("Call.wav"));
    EXPECT_EQ(w.MMControl1->Mode(), WavePlayer::kModePlaying);
}

TEST_F(VoiceNavigation, DoneStoresTheChosenModeAndSavesThePreferences) {
    const struct {
        int stored;
        QRadioButton* (*option)(class BlindFrm&);  // the option clicked, or none
        int saved;
    } cases[] = {
        {0, [](class BlindFrm& w) { return w.Option3; }, 2},
        {2, [](class BlindFrm& w) { return w.Option2; }, 1},
        {1, [](class BlindFrm& w) { return w.Option1; }, 0},
        {1, [](class BlindFrm&) -> QRadioButton* { return nullptr; }, 1},  // Done alone saves the same mode
        {9, [](class BlindFrm&) -> QRadioButton* { return nullptr; }, 0},  // no option chosen stores 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        State().Voice.VoiceNavMode = uint8_t(c.stored);
        class BlindFrm& w = BlindFrm();
        Show(w);
        if (QRadioButton* o = c.option(w)) Choose(o);
        EXPECT_EQ(State().Voice.VoiceNavMode, c.stored);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(State().Voice.VoiceNavMode, c.saved);
        const QList<QByteArray> lines = LinesOf(ReadAll(State().Folders.StartDir + "/Kelvrapref.txt"));
        ASSERT_EQ(lines.size(), 14);
        EXPECT_EQ(lines[12], QByteArray::number(c.saved) + "\r\n");
        delete &w;
    }
}

}  // namespace
