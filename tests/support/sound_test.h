#pragma once
// A test that plays sound: it holds the sound lock, fails when no sound server
// runs, and records the null sink's monitor from the start. The recording
// also keeps the null sink working in short blocks, as a sound card does;
// left alone it renders two seconds ahead and a new sound waits behind them.
// It plays the real spoken prompts, which other cases get silent.
// A fixture whose tests run again in a child process listens in the child
// only: it overrides SetUp and calls StartListening there.
#include <gtest/gtest.h>

#include <QProcess>
#include <optional>

#include "platform/data_files.h"
#include "support/sound_monitor.h"

// The sound server's default sink suspended for the length of a scope: it
// takes no samples, so nothing a player hands it is ever played.
class SuspendedSink {
public:
    SuspendedSink() : ok_(Set(true)) {}
    ~SuspendedSink() { Set(false); }
    SuspendedSink(const SuspendedSink&) = delete;
    SuspendedSink& operator=(const SuspendedSink&) = delete;
    bool Ok() const { return ok_; }

private:
    static bool Set(bool on) {
        return QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("suspend-sink"), QStringLiteral("@DEFAULT_SINK@"),
                                                           on ? QStringLiteral("1") : QStringLiteral("0")}) == 0;
    }
    bool ok_;
};

class SoundTest : public testing::Test {
protected:
    void SetUp() override { StartListening(); }
    void StartListening() {
        lock_.emplace();
        ASSERT_TRUE(SoundLock::ServerRuns()) << "no sound server: start one with a null sink as kelvra.sh does";
        SetInstalledDataDir(QString());  // the real spoken prompts: this test listens
        monitor_.emplace();
        ASSERT_TRUE(monitor_->WaitUntilRecording()) << "parec records nothing from the null sink's monitor";
    }
    // Ends the recording: what the server played since the test began.
    SoundMonitor::Heard Heard() { return monitor_->Stop(); }

private:
    std::optional<SoundLock> lock_;
    std::optional<SoundMonitor> monitor_;
};
