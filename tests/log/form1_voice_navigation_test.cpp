// Voice navigation in the main window, as a new user meets it: no prompt
// copied into the contest folder, the program's own prompts spoken as the
// focus moves through the entry line and on a duplicate.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "log/form1.h"
#include "log/log_test_support.h"
#include "model/state.h"
#include "platform/data_files.h"
#include "platform/devices/wave_player.h"
#include "platform/widgets/vb_textbox.h"
#include "support/scripted_dialogs.h"
#include "support/sound_test.h"
#include "transmit/voice_navigation_window.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

class Form1VoiceNavigation : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        ProgramState& s = FreshLogState();
        s.Own.ContestMode = QStringLiteral("SSB");
        form = &Form1();
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        // The prompts each playing shows, in order, by name ("Call").
        QObject::connect(&sampler, &QTimer::timeout, [this] {
            class BlindFrm* w = BlindFrmIfLoaded();
            if (!w || w->MMControl1->Mode() != WavePlayer::kModePlaying) return;
            const QString name = QFileInfo(w->MMControl1->FileName).completeBaseName();
            if (!w->MMControl1->FileName.startsWith(InstalledDataDir()))
                ADD_FAILURE() << "not the program's own prompt: " << w->MMControl1->FileName.toStdString();
            if (spoken.isEmpty() || spoken.back() != name) spoken << name;
        });
        sampler.start(2);
    }
    void TearDown() override { delete BlindFrmIfLoaded(); }
    // Lets events run until the prompt playing now has ended.
    static void WaitForSilence() {
        for (int i = 0; i < 1000; ++i) {
            class BlindFrm* w = BlindFrmIfLoaded();
            if (!w || w->MMControl1->Mode() != WavePlayer::kModePlaying) return;
            QTest::qWait(5);
        }
    }

    ScopedScriptedDialogs dialogs;
    class Form1* form = nullptr;
    QTimer sampler;
    QStringList spoken;
};

TEST_F(Form1VoiceNavigation, AllDataFieldsNamesEachBoxAsTheFocusMovesThroughTheLine) {
    State().Voice.VoiceNavMode = 2;
    form->txtCall->setFocus();
    WaitForSilence();  // the first prompt loads the window, which announces the mode first
    for (VbTextBox* box : {form->txtRSTR, form->txtSec, form->txtRSTS, form->txtCntry}) {
        QTest::qWait(60);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
    WaitForSilence();
    // The window's own announcement, loading with the first prompt, is cut by it.
    EXPECT_EQ(spoken, QStringList({"Call", "RstRcvd", "StProv", "RstSnt", "Country"}));
    EXPECT_TRUE(Heard().any);
}

TEST_F(Form1VoiceNavigation, CallOnlyNamesTheCallBoxAlone) {
    State().Voice.VoiceNavMode = 1;
    form->txtCall->setFocus();
    WaitForSilence();
    for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(100);
    EXPECT_EQ(spoken, QStringList({"Call"}));
    EXPECT_EQ(QFileInfo(BlindFrm().MMControl1->FileName).completeBaseName(), "Call");
}

TEST_F(Form1VoiceNavigation, OffSpeaksNoBoxName) {
    form->txtCall->setFocus();
    for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(100);
    EXPECT_EQ(BlindFrmIfLoaded(), nullptr);
    EXPECT_FALSE(Heard().any);
}

// "Dupe" on every duplicate; while navigation is on the check waits for it.
TEST_F(Form1VoiceNavigation, ADuplicateSpeaksDupeInEveryMode) {
    const double dupeMs = std::chrono::duration<double, std::milli>(
        [] {
            WavePlayer p;
            p.FileName = InstalledDataDir() + "/Dupe.wav";
            p.Command(QStringLiteral("Open"));
            return p.Duration();
        }()).count();
    ProgramState& s = State();
    s.Log.ContactCount = 1;
    s.Log.LogCall[1] = QStringLiteral("K1ABC");
    s.Log.LogSection[1] = QStringLiteral("CT");
    s.Log.LogDate[1] = QStringLiteral("2013/01/26");
    s.Log.LogTime[1] = QStringLiteral("20:00:00");
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        s.Voice.VoiceNavMode = uint8_t(mode);
        BlindFrm();  // loaded before, as by an earlier prompt: its announcement is not measured
        WaitForSilence();
        spoken.clear();
        form->txtCall->setFocus();
        WaitForSilence();
        QTest::keyClicks(form->txtCall, QStringLiteral("k1abc"));
        const auto left = Clock::now();
        QTest::keyClick(form->txtCall, Qt::Key_Tab);  // leaving the box checks the call
        const double held = std::chrono::duration<double, std::milli>(Clock::now() - left).count();
        EXPECT_TRUE(spoken.contains("Dupe") || BlindFrm().MMControl1->FileName.endsWith("/Dupe.wav"))
            << spoken.join(' ').toStdString();
        EXPECT_TRUE(form->lblDialog->text().startsWith("Duplicate K1ABC")) << form->lblDialog->text().toStdString();
        if (mode == 0) {
            EXPECT_LT(held, dupeMs / 2) << "off: the check does not wait";
            EXPECT_EQ(BlindFrm().MMControl1->Mode(), WavePlayer::kModePlaying);
        } else {
            EXPECT_GE(held, dupeMs - 20) << "on: the check waits for the prompt";
            EXPECT_LT(held, dupeMs + 1000);
        }
        WaitForSilence();
        delete BlindFrmIfLoaded();
    }
}

}  // namespace
