// The main window's keyboard commands, pressed as the operator presses them
// in the call box (the window previews every key).
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "bandmaps/privilege_chart_window.h"
#include "bandmaps/spectrum_map_window.h"
#include "log/key_commands.h"
#include "platform/devices/wave_player.h"
#include "platform/vbtimer.h"
#include "spotting/dx_spotting_window.h"
#include "support/qt_printers.h"
#include "support/winkey_chip.h"
#include "transmit/cw_keyer_window.h"
#include "transmit/cw_message_list_window.h"
#include "transmit/voice_keyer_window.h"
#include "form1_keys_support.h"

namespace {

using Calls = std::vector<std::pair<std::string, int>>;

constexpr char kNotice[] = "Keyboard CW mode is ON!  Press F12 to exit keyboard CW mode.";

class KeysTest : public MainWindowKeys {
protected:
    void UseKeyer(uint8_t mode = 1) { State().CW.CWKeyingMode = mode; }
    void ArmRepeats() {
        ProgramState& s = State();
        s.CW.CWRepeat = 1;
        s.CW.CWBuffer = QStringLiteral("CQ TEST");
        CWFrm().tmrRepeat->SetInterval(5000);
        CWFrm().tmrRepeat->SetEnabled(true);
        s.Voice.VoiceRepeat = 1;
        PhoneFrm().tmrRepeat->SetInterval(5000);
        PhoneFrm().tmrRepeat->SetEnabled(true);
    }
    bool RepeatsStopped() {
        const ProgramState& s = State();
        return s.CW.CWRepeat == 0 && s.CW.CWBuffer.isEmpty() && !CWFrm().tmrRepeat->Enabled() &&
               s.Voice.VoiceRepeat == 0 && !PhoneFrm().tmrRepeat->Enabled();
    }
    // The key codes that reached the call box's own key-down rule.
    std::vector<int>& WatchCallBoxKeys() {
        auto previous = form->txtCall->KeyDown;
        form->txtCall->KeyDown = [this, previous](int& code, int& shift) {
            boxKeys.push_back(code);
            if (previous) previous(code, shift);
        };
        return boxKeys;
    }
    std::vector<int> boxKeys;
};

// ---- Ctrl shortcuts -----------------------------------------------------------

struct ShortcutCase {
    Qt::Key key;
    const char* opens;  // objectName of the window that opens, "" for none
    bool modal;
};

TEST_F(KeysTest, CtrlShortcutsOpenTheirWindowsFromTheStartFolder) {
    const ShortcutCase cases[] = {
        {Qt::Key_B, "SpectrumMap", true}, {Qt::Key_C, "CWFrm", false},
        {Qt::Key_D, "PacketSpotfrm", false}, {Qt::Key_F, "frmBandPlan", true},
        {Qt::Key_P, "PhoneFrm", false},    {Qt::Key_R, "", false},
        {Qt::Key_S, "CWFrm", false},       {Qt::Key_W, "frmCWStrings", false},
    };
    QTemporaryDir elsewhere;
    for (const ShortcutCase& c : cases) {
        SCOPED_TRACE(c.opens);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != form) w->hide();
        FocusCall();
        form->txtCall->SetText(QStringLiteral("K1AB"));
        QDir::setCurrent(elsewhere.path());
        modalNames.clear();
        if (c.modal) CloseNextModal();

        Key(c.key, Qt::ControlModifier);
        if (c.modal)
            ASSERT_TRUE(ModalsClosed(1));
        else
            LetWindowsOpen();

        // The letter never reaches the box, nor does its control character.
        EXPECT_EQ(form->txtCall->Text(), "K1AB");
        EXPECT_EQ(form->CtrlHandled, 0);
        EXPECT_EQ(QDir::currentPath(), State().Folders.StartDir);
        if (c.modal) {
            ASSERT_EQ(modalNames.size(), 1u);
            EXPECT_EQ(modalNames[0], c.opens);
            EXPECT_EQ(modalFolders[0], State().Folders.StartDir);
        } else if (*c.opens) {
            bool shown = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == c.opens && w->isVisible() && !w->isModal()) shown = true;
            EXPECT_TRUE(shown);
        }
    }
    // The modal ones are unloaded when they close; no shortcut saved anything.
    EXPECT_EQ(SpectrumMapIfLoaded(), nullptr);
    EXPECT_EQ(frmBandPlanIfLoaded(), nullptr);
    EXPECT_FALSE(QFile::exists(State().Folders.StartDir + "/Kelvrapref.txt"));
    EXPECT_TRUE(keyers.calls.empty());
}

// Mended: once the modal window had closed, no window was active and the
// keys typed next went nowhere.
TEST_F(KeysTest, ModalShortcutWindowIsGoneAfterwardsAndTheCallBoxTakesKeysAgain) {
    for (const bool closeBox : {true, false}) {
        SCOPED_TRACE(closeBox ? "close box" : "hidden");
        modalNames.clear();
        CloseNextModal(closeBox);
        Key(Qt::Key_B, Qt::ControlModifier);
        ASSERT_TRUE(ModalsClosed(1));
        EXPECT_EQ(SpectrumMapIfLoaded(), nullptr);
        ASSERT_TRUE(keys_wait([&] { return QApplication::focusWidget() == form->txtCall; }));
        form->txtCall->SetText(QString());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("k1"));
        EXPECT_EQ(form->txtCall->Text(), "K1");
    }
}

TEST_F(KeysTest, CtrlShortcutRestoresAMinimisedWindow) {
    frmCWStrings().showMinimized();
    FocusCall();
    Key(Qt::Key_W, Qt::ControlModifier);
    LetWindowsOpen();
    EXPECT_TRUE(frmCWStrings().isVisible());
    EXPECT_FALSE(frmCWStrings().windowState() & Qt::WindowMinimized);

    CWFrm().showMinimized();
    FocusCall();
    Key(Qt::Key_C, Qt::ControlModifier);
    LetWindowsOpen();
    EXPECT_FALSE(CWFrm().windowState() & Qt::WindowMinimized);
}

// ---- Repeat stops and the Ctrl character rule ---------------------------------

TEST_F(KeysTest, AnyKeyStopsRepeatingMessagesAndStillReachesTheBox) {
    ArmRepeats();
    Type("k");
    EXPECT_TRUE(RepeatsStopped());
    EXPECT_EQ(form->txtCall->Text(), "K");
}

TEST_F(KeysTest, RepeatStopClearsAnOpenWinKeysBuffer) {
    ChipOnCom5 chip;
    chip.Open();
    ArmRepeats();
    Key(Qt::Key_Home);
    EXPECT_TRUE(RepeatsStopped());
    EXPECT_EQ(chip.SentAfterOpen(1), "0A");
    // Nothing repeats any more: the next key clears nothing.
    Key(Qt::Key_Home);
    EXPECT_EQ(chip.SentAfterOpen(2, std::chrono::milliseconds(50)), "0A");
}

TEST_F(KeysTest, CtrlKeyItselfStopsARepeatButTheShortcutLetterDoesNot) {
    // Typing Ctrl+B while F1 repeats: the Ctrl key's own key-down stops it.
    ArmRepeats();
    CloseNextModal();
    Key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(RepeatsStopped());
    ASSERT_TRUE(ModalsClosed(1));
    EXPECT_EQ(modalNames, std::vector<QString>{"SpectrumMap"});

    // The letter's key-down alone leaves the repeat running.
    ArmRepeats();
    CloseNextModal();
    int code = 'B', shift = 2;
    form->Form_KeyDown(code, shift);
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(ModalsClosed(2));
    EXPECT_EQ(State().CW.CWRepeat, 1);
    EXPECT_TRUE(CWFrm().tmrRepeat->Enabled());
    EXPECT_EQ(State().Voice.VoiceRepeat, 1);
}

TEST_F(KeysTest, CharacterAfterACtrlKeyDownIsSwallowed) {
    // Ctrl pressed and released alone, then K: that K is swallowed, the next arrives.
    Key(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(form->CtrlHandled, 1);
    Type("kk");
    EXPECT_EQ(form->txtCall->Text(), "K");
    EXPECT_EQ(form->CtrlHandled, 0);

    // Ctrl+A is no shortcut: its control character is swallowed all the same.
    form->txtCall->SetText(QStringLiteral("W1AW"));
    form->txtCall->SetSelStart(4);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form->CtrlHandled, 0);
    Type("x");
    EXPECT_EQ(form->txtCall->Text(), "W1AWX");

    // Ctrl with Shift is not "Ctrl alone": nothing is swallowed afterwards.
    Key(Qt::Key_Shift, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(form->CtrlHandled, 0);
}

// ---- Phone log function keys ---------------------------------------------------

TEST_F(KeysTest, PhoneLogSendsF1ToF9ToTheVoiceKeyerAndSwallowsF10) {
    State().Own.ContestMode = QStringLiteral("ssb");  // letter case ignored
    UseKeyer();  // a CW keying interface changes nothing in a phone log
    CWFrm().Text11->SetText(QStringLiteral("25"));
    std::vector<int>& reached = WatchCallBoxKeys();
    const Qt::Key fkeys[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5,
                             Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9};
    for (Qt::Key k : fkeys) Key(k);
    Key(Qt::Key_F10);
    Key(Qt::Key_F11);
    Key(Qt::Key_F12);
    Key(Qt::Key_Up);

    Calls expected;
    for (int code = 112; code <= 120; ++code) expected.emplace_back("FKeyPhone", code);
    EXPECT_EQ(keyers.calls, expected);
    // F1..F9 go on to the box too; F10 does not; F11, F12 and Up behave as in any box.
    EXPECT_EQ(reached, (std::vector<int>{112, 113, 114, 115, 116, 117, 118, 119, 120, 122, 123, 38}));
    EXPECT_EQ(State().CW.KeyboardCWMode, 0);
    EXPECT_EQ(CWFrm().Text11->Text(), "25");
}

// ---- CW log function keys, speed, keyboard CW ----------------------------------

TEST_F(KeysTest, CwLogWithAKeyingInterfaceSendsFunctionKeysToTheCwKeyer) {
    UseKeyer();
    std::vector<int>& reached = WatchCallBoxKeys();
    const Qt::Key fkeys[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6,
                             Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11};
    for (Qt::Key k : fkeys) Key(k);
    Key(Qt::Key_F1, Qt::ControlModifier);  // Ctrl+F1 sends the F1 message as F1 does
    Key(Qt::Key_F2, Qt::ShiftModifier | Qt::AltModifier);

    Calls expected;
    for (int code = 112; code <= 120; ++code) expected.emplace_back("FKeyCW", code);
    expected.emplace_back("FKeyCW", 124);  // F10
    expected.emplace_back("FKeyCW", 122);  // F11
    expected.emplace_back("FKeyCW", 112);
    expected.emplace_back("FKeyCW", 113);
    EXPECT_EQ(keyers.calls, expected);
    // The keys are not cancelled; F10 goes on as 124.
    ASSERT_GE(reached.size(), 11u);
    EXPECT_EQ(reached[9], 124);
}

TEST_F(KeysTest, KeyCodesChangeByReferenceForTheCaller) {
    UseKeyer();
    int code = 121, shift = 0;
    form->Form_KeyDown(code, shift);
    EXPECT_EQ(code, 124);
    EXPECT_EQ(shift, 0);

    State().Own.ContestMode = QStringLiteral("SSB");
    code = 121;
    form->Form_KeyDown(code, shift);
    EXPECT_EQ(code, 0);
    int ascii = 'a';
    form->Form_KeyPress(ascii);
    EXPECT_EQ(ascii, 'a');
}

TEST_F(KeysTest, CwLogWithoutAKeyingInterfaceLeavesEveryKeyToTheBox) {
    CWFrm().Text11->SetText(QStringLiteral("25"));
    form->lblDialog->setText(QStringLiteral("earlier"));
    Key(Qt::Key_F1);
    Key(Qt::Key_F12);
    Key(Qt::Key_Up);
    EXPECT_TRUE(keyers.calls.empty());
    EXPECT_EQ(State().CW.KeyboardCWMode, 0);
    EXPECT_EQ(CWFrm().Text11->Text(), "25");
    EXPECT_EQ(form->lblDialog->text(), "earlier");
}

TEST_F(KeysTest, SpeedArrowsChangeTheKeyerSpeedAndShowIt) {
    UseKeyer();
    CWFrm().Text11->SetText(QStringLiteral("25"));
    form->txtCall->SetText(QStringLiteral("K1ABC"));
    form->txtCall->SetSelStart(2);
    std::vector<int>& reached = WatchCallBoxKeys();

    Key(Qt::Key_Up);
    EXPECT_EQ(CWFrm().Text11->Text(), "26");
    EXPECT_EQ(form->lblDialog->text(), "26 WPM");
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(CWFrm().Text11->Text(), "24");
    EXPECT_EQ(form->lblDialog->text(), "24 WPM");
    EXPECT_TRUE(reached.empty());  // the arrows are cancelled
    EXPECT_EQ(form->txtCall->SelStart(), 2);
    EXPECT_TRUE(keyers.calls.empty());
}

TEST_F(KeysTest, F12SwitchesKeyboardCwWithItsNotice) {
    UseKeyer();
    Key(Qt::Key_F12);
    EXPECT_EQ(State().CW.KeyboardCWMode, 1);
    EXPECT_EQ(form->lblDialog->text(), kNotice);
    EXPECT_EQ(DialogBack(), 0xC0FFFF);
    Key(Qt::Key_F12);
    EXPECT_EQ(State().CW.KeyboardCWMode, 0);
    EXPECT_EQ(form->lblDialog->text(), "");
    EXPECT_EQ(DialogBack(), 0xC0C000);
    EXPECT_TRUE(keyers.calls.empty());  // F12 is never a message key
}

TEST_F(KeysTest, KeyboardCwTypesIntoTheBufferNotTheBoxes) {
    UseKeyer();
    Key(Qt::Key_F12);
    // "cq" while nothing is sent: C starts the loop, Q is appended while it runs.
    keyers.duringLoop = [this] { Type("q"); };
    Type("c");
    EXPECT_EQ(keyers.loopStartBuffers, std::vector<QString>{"C"});
    EXPECT_EQ(keyers.lastSent, "CQ");
    EXPECT_EQ(form->txtCall->Text(), "");

    // Blank and Enter go to the keyer too, and only one loop runs at a time.
    keyers.duringLoop = [this] {
        Key(Qt::Key_Space);
        Key(Qt::Key_Return);
        Type("5");
    };
    Type("n");
    EXPECT_EQ(keyers.loopStartBuffers.size(), 2u);
    EXPECT_EQ(keyers.lastSent, "N \r5");
    EXPECT_EQ(form->txtCall->Text(), "");
}

TEST_F(KeysTest, BackspaceInKeyboardCwWithdrawsTheLastUnsentCharacter) {
    UseKeyer();
    Key(Qt::Key_F12);
    ProgramState& s = State();
    s.CW.CWSending = 1;  // a loop is sending
    s.CW.CWBuffer = QStringLiteral("ABC");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(s.CW.CWBuffer, "AB");
    EXPECT_TRUE(keyers.calls.empty());

    // A busy WinKey drops its own last character instead.
    ChipOnCom5 chip;
    chip.Open();
    ASSERT_TRUE(chip.sim.SayNow({0xC4}));
    Key(Qt::Key_Backspace);
    EXPECT_EQ(chip.SentAfterOpen(1), "08");
    EXPECT_EQ(s.CW.CWBuffer, "AB");
}

TEST_F(KeysTest, BackspaceOutsideKeyboardCwEditsTheBox) {
    UseKeyer();
    Type("k1ab");
    State().CW.CWSending = 1;
    State().CW.CWBuffer = QStringLiteral("ABC");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(form->txtCall->Text(), "K1A");
    EXPECT_EQ(State().CW.CWBuffer, "ABC");
}

// ---- Esc -------------------------------------------------------------------------

TEST_F(KeysTest, EscWithNothingToStopClearsTheEntryLine) {
    Type("k1abc");
    form->txtRSTR->SetText(QStringLiteral("599"));
    form->lblDialog->setText(QStringLiteral("Dupe!"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(form->txtCall->Text(), "");
    EXPECT_EQ(form->txtRSTR->Text(), "");
    EXPECT_EQ(form->lblDialog->text(), "");
}

TEST_F(KeysTest, EscWhileCwIsSentEmptiesTheBufferAndKeepsTheEntryLine) {
    UseKeyer();
    Type("k1abc");
    State().CW.CWSending = 1;
    State().CW.CWBuffer = QStringLiteral("TEST");
    Key(Qt::Key_Escape);
    EXPECT_EQ(State().CW.CWBuffer, "");
    EXPECT_EQ(form->txtCall->Text(), "K1ABC");
}

TEST_F(KeysTest, EscInKeyboardCwWithNothingSentClearsTheLineAndAddsNothing) {
    UseKeyer();
    Type("k1abc");
    Key(Qt::Key_F12);
    Key(Qt::Key_Escape);
    EXPECT_EQ(form->txtCall->Text(), "");
    EXPECT_EQ(State().CW.CWBuffer, "");
    EXPECT_TRUE(keyers.calls.empty());
}

TEST_F(KeysTest, EscInWinKeyModeClearsABusyWinKeyElseTheEntryLine) {
    ProgramState& s = State();
    UseKeyer(5);
    ChipOnCom5 chip;
    chip.Open();
    Type("k1abc");
    ASSERT_TRUE(chip.sim.SayNow({0xC4}));  // sending
    s.CW.CWBuffer = QStringLiteral("5NN");
    Key(Qt::Key_Escape);
    EXPECT_EQ(chip.SentAfterOpen(1), "0A");
    EXPECT_EQ(s.CW.CWBuffer, "");
    EXPECT_EQ(s.WinKey.WinKeyStatus, 4);
    EXPECT_EQ(form->txtCall->Text(), "K1ABC");

    ASSERT_TRUE(chip.sim.SayNow({0xC0}));  // idle
    Key(Qt::Key_Escape);
    EXPECT_EQ(chip.SentAfterOpen(2, std::chrono::milliseconds(50)), "0A");
    EXPECT_EQ(form->txtCall->Text(), "");
}

TEST_F(KeysTest, EveryCharacterReadsAnOpenWinKeysStatus) {
    ChipOnCom5 chip;
    chip.Open();
    ASSERT_TRUE(chip.sim.SayNow({0xC6}));  // busy while the paddle breaks in
    Type("a");
    EXPECT_EQ(State().WinKey.WinKeyStatus, 6);
    ASSERT_TRUE(chip.sim.SayNow({0xC2}));
    Type("b");
    EXPECT_EQ(State().WinKey.WinKeyStatus, 2);
    // Closed, it is not asked and the last status stands.
    State().WinKey.WinKeyOpen = 0;
    ASSERT_TRUE(chip.sim.SayNow({0xC0}));
    Type("c");
    EXPECT_EQ(State().WinKey.WinKeyStatus, 2);
}

// A wave file of two seconds of silence (8 kHz, 8-bit mono).
QString SilentWave(const QString& folder) {
    const int samples = 16000;
    QByteArray b;
    auto u32 = [&b](quint32 v) { for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&b](quint16 v) { b.append(char(v & 0xFF)); b.append(char(v >> 8)); };
    b.append("RIFF");
    u32(36 + samples);
    b.append("WAVEfmt ");
    u32(16); u16(1); u16(1); u32(8000); u32(8000); u16(1); u16(8);
    b.append("data");
    u32(samples);
    b.append(QByteArray(samples, char(0x80)));
    const QString path = folder + "/F1.wav";
    WriteAll(path, b);
    return path;
}

TEST_F(KeysTest, EscInAPhoneLogStopsAPlayingVoiceMessageFirst) {
    State().Own.ContestMode = QStringLiteral("SSB");
    WavePlayer& player = *PhoneFrm().MMControl1;
    player.FileName = SilentWave(State().Folders.StartDir);
    player.Command(QStringLiteral("Open"));
    player.Command(QStringLiteral("Play"));
    if (!keys_wait([&] { return player.Mode() == WavePlayer::kModePlaying; }))
        GTEST_SKIP() << "no sound output to play on";
    FocusCall();
    Type("k1abc");

    Key(Qt::Key_Escape);
    EXPECT_NE(player.Mode(), WavePlayer::kModePlaying);
    EXPECT_EQ(form->txtCall->Text(), "K1ABC");
    Key(Qt::Key_Escape);
    EXPECT_EQ(form->txtCall->Text(), "");
}

// ---- Keyboard CW cannot get stuck ---------------------------------------------------

TEST_F(KeysTest, KeyboardCwEndsWhenNoKeyingInterfaceIsLeft) {
    UseKeyer();
    Key(Qt::Key_F12);
    State().CW.CWKeyingMode = 0;  // chosen in the CW settings
    Key(Qt::Key_Home);
    EXPECT_EQ(State().CW.KeyboardCWMode, 0);
    EXPECT_EQ(form->lblDialog->text(), "");
    EXPECT_EQ(DialogBack(), 0xC0C000);
    Type("k");
    EXPECT_EQ(form->txtCall->Text(), "K");
    EXPECT_TRUE(keyers.calls.empty());
}

TEST_F(KeysTest, KeyboardCwEndsWhenTheLogIsNoLongerCw) {
    UseKeyer();
    Key(Qt::Key_F12);
    form->lblDialog->setText(QStringLiteral("Keyboard CW Mode is on.  Press F12 to exit."));
    State().Own.ContestMode = QStringLiteral("SSB");
    Key(Qt::Key_Home);
    EXPECT_EQ(State().CW.KeyboardCWMode, 0);
    EXPECT_EQ(form->lblDialog->text(), "");  // the keyer's notice goes too
    Type("w");
    EXPECT_EQ(form->txtCall->Text(), "W");
}

TEST_F(KeysTest, EndingStrandedKeyboardCwLeavesANewerMessageAlone) {
    UseKeyer();
    Key(Qt::Key_F12);
    form->cmdClear->click();  // replaces the notice
    form->lblDialog->setText(QStringLiteral("Duplicate!"));
    State().CW.CWKeyingMode = 0;
    FocusCall();
    Key(Qt::Key_Home);
    EXPECT_EQ(State().CW.KeyboardCWMode, 0);
    EXPECT_EQ(form->lblDialog->text(), "Duplicate!");
}

// ---- The CW message list forwards its keys ----------------------------------------

TEST_F(KeysTest, CwMessageListWindowKeysActAsInTheMainWindow) {
    UseKeyer();
    class frmCWStrings& list = frmCWStrings();
    list.show();
    QApplication::setActiveWindow(&list);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    QTest::keyClick(list.focusWidget(), Qt::Key_F2);  // the Done button has the focus
    EXPECT_EQ(keyers.calls, (Calls{{"FKeyCW", 113}}));

    list.showMinimized();
    QTest::keyClick(list.focusWidget(), Qt::Key_W, Qt::ControlModifier);
    LetWindowsOpen();
    EXPECT_FALSE(list.windowState() & Qt::WindowMinimized);
    EXPECT_EQ(form->CtrlHandled, 0);  // the main window's flag, swallowed there
}

}  // namespace
