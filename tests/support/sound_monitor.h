#pragma once
// What the sound server really played: the null sink's monitor recorded with
// parec, each sample placed on the monotonic clock. Tests that listen hold
// the sound lock, so no other test's tone lands in their recording.
//
//   SoundLock lock;                       // ASSERT_TRUE(lock.ServerRuns())
//   SoundMonitor monitor;                 // ASSERT_TRUE(monitor.WaitUntilRecording())
//   ... play ...
//   SoundMonitor::Heard heard = monitor.Stop();
//   heard.start, heard.end: first and last sample above the threshold
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/types.h>

// Holds an exclusive lock shared by every test process that plays sound and
// listens to it.
class SoundLock {
public:
    SoundLock();
    ~SoundLock();
    SoundLock(const SoundLock&) = delete;
    SoundLock& operator=(const SoundLock&) = delete;
    // The sound server answers (the test command starts one with the null sink).
    static bool ServerRuns();

private:
    int fd_ = -1;
};

class SoundMonitor {
public:
    using Clock = std::chrono::steady_clock;

    SoundMonitor();
    ~SoundMonitor();
    SoundMonitor(const SoundMonitor&) = delete;
    SoundMonitor& operator=(const SoundMonitor&) = delete;

    // Recording has delivered its first samples.
    bool WaitUntilRecording(std::chrono::milliseconds limit = std::chrono::milliseconds(5000));

    struct Burst {
        Clock::time_point start;  // the first sample louder than the threshold
        Clock::time_point end;    // just after the last one
    };
    struct Heard {
        bool any = false;
        Clock::time_point start;  // of the first burst
        Clock::time_point end;    // of the last
        std::vector<Burst> bursts;  // runs of sound apart by more than 20 ms of silence
    };
    Heard Stop(int threshold = 2000);

private:
    void ReadLoop();

    int rate_ = 44100;  // the sink's own: recording at another rate can leave its monitor at that one
    pid_t pid_ = -1;
    int fd_ = -1;
    std::thread reader_;
    std::atomic<bool> started_{false};
    std::mutex mutex_;
    std::vector<int16_t> samples_;
    // Clock offset of sample 0: the least (arrival − position) over every read.
    long long offsetNs_ = 0;
    bool haveOffset_ = false;
};
