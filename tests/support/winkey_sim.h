#pragma once
// The keyer chip simulator on the far end of a pty pair (or on two given file
// descriptors, for socat): a thread of its own reads what the host writes,
// logs each byte with its time, runs it through WinKeyChipModel and writes
// the chip's answers back. Tests and the simulator program share it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <termios.h>
#include <thread>
#include <vector>

#include "support/winkey_chip_model.h"

class WinKeySim {
public:
    using Clock = std::chrono::steady_clock;
    struct LoggedByte {
        uint8_t value;
        Clock::time_point at;
        bool fromHost;  // false: sent by the chip
    };
    using Watcher = std::function<void(const LoggedByte&)>;

    // On a new pty pair; DevicePath() names the host's end.
    WinKeySim();
    // On the given descriptors (not closed by us); no device path.
    WinKeySim(int readFd, int writeFd);
    ~WinKeySim();
    WinKeySim(const WinKeySim&) = delete;
    WinKeySim& operator=(const WinKeySim&) = delete;

    const std::string& DevicePath() const { return devicePath_; }
    void SetBehaviour(WinKeyChipModel::Behaviour behaviour);
    // Called on the simulator's thread for every byte logged.
    void SetWatcher(Watcher watcher);
    // Raw bytes to the host, beside what the chip says: garbage, floods.
    void SendToHost(const std::vector<uint8_t>& bytes);
    // The same, returning once they are on the line (a second at most).
    bool SayNow(const std::vector<uint8_t>& bytes);
    // The device is unplugged: the pty goes away under the host.
    void Vanish();
    // On a pty: once the host has written `count` bytes (and whatever came
    // with them in one read), the line takes no more from it, as from a chip
    // that hangs; later writes wait on the host's end and never arrive. The
    // chip still answers what it got.
    void StopTakingAfter(size_t count);

    // The host end's line settings as the host left them.
    termios HostLine() const;
    // Every byte the host wrote, in order.
    std::vector<uint8_t> Received() const;
    std::vector<LoggedByte> Log() const;
    // The chip's state, read under the simulator's lock.
    template <typename F>
    auto Chip(F&& read) const {
        std::lock_guard lock(mutex_);
        return read(chip_);
    }
    // Waits until `done(chip, received)` holds or the time is up.
    bool WaitUntil(const std::function<bool(const WinKeyChipModel&, const std::vector<uint8_t>&)>& done,
                   std::chrono::milliseconds timeout) const;
    // Waits until the host has written at least `count` bytes.
    bool WaitForBytes(size_t count, std::chrono::milliseconds timeout = std::chrono::milliseconds(2000)) const;

private:
    void Run();
    void Wake();
    void Log(uint8_t value, Clock::time_point at, bool fromHost);
    void CloseOwn();

    int readFd_ = -1, writeFd_ = -1;
    int ptyHostFd_ = -1;  // our hold on the host's end, so the pty lives while the host has it closed
    bool ownFds_ = false;
    int wakeFd_ = -1;
    std::string devicePath_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    WinKeyChipModel chip_;
    std::vector<LoggedByte> log_;
    std::vector<uint8_t> received_;
    std::vector<uint8_t> toHost_;
    size_t toHostSent_ = 0;  // the front of toHost_ already written
    size_t written_ = 0;     // bytes written to the host in all
    Watcher watcher_;
    bool vanish_ = false;
    size_t takeUpTo_ = SIZE_MAX;  // host bytes the line takes before it stops taking any
    bool stop_ = false;
    std::thread thread_;
};

// "02 0D 41" for the tests' messages.
std::string HexBytes(const std::vector<uint8_t>& bytes);
