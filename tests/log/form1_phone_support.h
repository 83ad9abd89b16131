#pragma once
// The voice keyer as the operator meets it in an SSB log: the real main
// window with the focus in the call box, the voice keyer window behind it,
// COM 3 a pseudo-terminal whose modem lines the preloaded recorder writes
// down, parallel ports at &H278 and &H378 whose registers land in a file, and
// the null sink's monitor recorded. Each test runs again in a child process
// with the recorder (see support/ioctl_recorder.h); the parent only starts it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <vector>

#include <sys/ioctl.h>

#include "log/form1.h"
#include "log/log_test_support.h"
#include "model/state.h"
#include "platform/devices/parallel_port.h"
#include "platform/devices/wave_player.h"
#include "platform/vbtimer.h"
#include "platform/widgets/vb_textbox.h"
#include "support/ioctl_recorder.h"
#include "support/pty_pair.h"
#include "support/scripted_dialogs.h"
#include "support/sound_test.h"
#include "support/wave_bytes.h"
#include "transmit/repeat_seconds_rules.h"
#include "transmit/voice_keyer_window.h"

class PhoneKeysTest : public SoundTest {
protected:
    using Clock = std::chrono::steady_clock;
    struct Edge {
        Clock::time_point at;
        bool up;
    };

    void SetUp() override {
        if (!InRecorderChild()) return;
        StartListening();
        ProgramState& s = FreshLogState();
        s.Own.ContestMode = QStringLiteral("SSB");
        ASSERT_TRUE(pty.Ok());
        pty.BecomeCom(3);
        UseParallelPorts();
        form = &Form1();
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->txtCall->setFocus();
        phone = &PhoneFrm();
    }
    void TearDown() override { SetParallelPortPaths({}); }

    // The parallel ports of a system with two, the registers in a plain file
    // (in the folder the parent names, when it reads them after the child).
    void UseParallelPorts() {
        if (qEnvironmentVariableIsSet("KELVRA_TEST_PARALLEL")) parallelDir = qEnvironmentVariable("KELVRA_TEST_PARALLEL");
        ParallelPortPaths paths;
        paths.ioports = parallelDir + "/ioports";
        paths.parportInfo = parallelDir + "/parport";
        paths.devices = parallelDir + "/dev";
        paths.ioMemory = parallelDir + "/port";
        QFile ioports(paths.ioports);
        ASSERT_TRUE(ioports.open(QIODevice::WriteOnly));
        ioports.write("  0278-027a : parport1\n  0378-037a : parport0\n");
        QFile memory(paths.ioMemory);
        ASSERT_TRUE(memory.open(QIODevice::WriteOnly));
        memory.write(QByteArray(0x400, '\0'));
        SetParallelPortPaths(paths);
    }
    int Register(int address) const {
        QFile f(parallelDir + "/port");
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().at(address)) : -1;
    }

    // The settings as the boxes would hold them; keys F1..F9 play files[0..8].
    void Settings(const QString& port, int line, const QString& repeat = QStringLiteral("0"),
                  const QString& address = QStringLiteral("&H278")) {
        VoiceSettingsRead r;
        r.itemsApplied = 13;
        for (int i = 0; i < 9; ++i) r.values.texts[i] = files[i];
        r.values.texts[9] = port;
        r.values.pttLine = line;
        r.values.repeatText = repeat;
        r.values.repeatIntervalMs = RepeatIntervalOfBox(repeat).value_or(0);
        r.values.parallelAddress = address;
        phone->ApplySettings(r);
    }
    QString Tone(int key, int milliseconds) {
        const QString path = QDir::currentPath() + QStringLiteral("/F%1.wav").arg(key);
        files[key - 1] = WriteWave(path, ToneWave({16000, 1, 16, false, milliseconds}));
        return path;
    }

    // A key as the operator presses it in the call box.
    void Key(Qt::Key key) { QTest::keyClick(form->txtCall, key); }
    // Lets events run until the message has ended and the poll has seen it.
    bool WaitForTheEnd(int limitMs = 5000) {
        for (int waited = 0; waited < limitMs; waited += 5) {
            if (!phone->Timer1->Enabled() && !phone->tmrRepeat->Enabled() &&
                phone->MMControl1->Mode() != WavePlayer::kModePlaying)
                return true;
            QTest::qWait(5);
        }
        return false;
    }

    // Each change of a modem line of COM 3 as the program set it (its own
    // handle, not the test's), from the opening of the port on.
    std::vector<Edge> Edges(int line) const {
        std::vector<Edge> edges;
        for (const LineRecord& r : RecordedLines()) {
            if (r.fd == pty.Slave() || (r.op != "BIS" && r.op != "BIC") || !(r.bits & line)) continue;
            edges.push_back({Clock::time_point(std::chrono::nanoseconds(r.ns)), r.op == "BIS"});
        }
        return edges;
    }
    // The raises of a line and the first drop after each.
    static int Ups(const std::vector<Edge>& edges) {
        int n = 0;
        for (const Edge& e : edges) n += e.up;
        return n;
    }

    static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

    ScopedScriptedDialogs dialogs;
    PtyPair pty;
    QTemporaryDir parallel;
    QString parallelDir = parallel.path();
    QString files[9];
    class Form1* form = nullptr;
    class PhoneFrm* phone = nullptr;
};

inline constexpr int kRts = TIOCM_RTS;
inline constexpr int kDtr = TIOCM_DTR;
