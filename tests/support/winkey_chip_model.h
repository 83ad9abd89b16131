#pragma once
// The keyer chip as the tests see it, on its public serial protocol: every
// command parsed with its parameter count, admin commands only until host
// open, echo test, version 23, a 128-byte buffer with XOFF above two thirds,
// text keyed at the set speed, status bytes on every change. A byte the
// protocol has no place for is recorded as a fault.
//
// Pure logic: bytes in, bytes out, time passed in. winkey_sim.h runs it on a pty.
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class WinKeyChipModel {
public:
    using Clock = std::chrono::steady_clock;
    enum class Behaviour {
        Normal,
        Silent,     // answers nothing at all
        WrongEcho,  // the echo test comes back one higher
        NoVersion,  // host open is never answered
        StuckXoff,  // in host mode reports busy + XOFF for ever and keys nothing
    };

    static constexpr uint8_t kVersion = 23;
    static constexpr int kBufferBytes = 128;
    static constexpr int kXoffAbove = kBufferBytes * 2 / 3;

    void SetBehaviour(Behaviour behaviour) { behaviour_ = behaviour; }
    // One byte from the host at `now`; what the chip sends back is appended to `out`.
    void Receive(uint8_t byte, Clock::time_point now, std::vector<uint8_t>& out);
    // Keys on up to `now`; status changes are appended to `out`.
    void Advance(Clock::time_point now, std::vector<uint8_t>& out);
    // When Advance has something to do next; Clock::time_point::max(): nothing.
    Clock::time_point NextEvent() const;

    bool HostOpen() const { return hostOpen_; }
    int Wpm() const { return wpm_; }
    int Weight() const { return weight_; }
    int LeadIn() const { return leadIn_; }
    int Tail() const { return tail_; }
    int Ratio() const { return ratio_; }
    int PinConfig() const { return pinConfig_; }
    int Mode() const { return mode_; }
    int BufferedBytes() const { return bufferedBytes_; }
    bool Busy() const { return keying_ || !buffer_.empty(); }
    // Every character keyed whole so far; a merged pair as "<AR>".
    const std::string& Keyed() const { return keyed_; }
    const std::vector<std::string>& Faults() const { return faults_; }

private:
    struct Entry {
        int bytes = 1;       // room it takes in the buffer
        int units = 0;       // Morse units it keys, its letter space included
        std::string keyed;   // how it shows in Keyed()
        int speed = -1;      // a buffered speed change
    };

    void Start(uint8_t command, bool admin, std::vector<uint8_t>& out);
    void RunHost(std::vector<uint8_t>& out);
    void RunAdmin(std::vector<uint8_t>& out);
    void Queue(Entry entry);
    void KeyNext(Clock::time_point from);
    void ClearBuffer();
    uint8_t StatusByte() const;
    void ReportStatus(std::vector<uint8_t>& out);
    void Say(std::vector<uint8_t>& out, uint8_t byte) const;
    void Fault(const char* what, uint8_t byte);

    Behaviour behaviour_ = Behaviour::Normal;
    bool hostOpen_ = false;

    enum class Parse { Command, AdminNumber, Params } parse_ = Parse::Command;
    uint8_t command_ = 0;
    bool admin_ = false;
    size_t need_ = 0;
    std::vector<uint8_t> params_;

    int wpm_ = 20, weight_ = 50, leadIn_ = 0, tail_ = 0, ratio_ = 50, pinConfig_ = 0, mode_ = 0;
    bool paused_ = false;

    std::deque<Entry> buffer_;
    int bufferedBytes_ = 0;
    bool keying_ = false;
    Entry current_;
    Clock::time_point keyEnd_{};
    int lastStatus_ = 0xC0;  // the status the host was last told
    bool statusAsked_ = false;
    Clock::time_point now_{};

    std::string keyed_;
    std::vector<std::string> faults_;
};
