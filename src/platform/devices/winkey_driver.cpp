#include "platform/devices/winkey_driver.h"

#include <utility>

namespace {

using namespace std::chrono_literals;

constexpr auto kReplyWait = 500ms;
constexpr auto kDrainWait = 250ms;
// A character handed over counts as keying until the chip's next status byte
// says otherwise; the chip answers well within this time.
constexpr auto kBusyAfterChar = 100ms;

constexpr uint8_t kStatusBusy = 0x04;
constexpr uint8_t kEchoProbe = 0x55;

constexpr bool IsStatusByte(uint8_t b) { return (b & 0xE0) == 0xC0; }
// Status (110xxxxx) and speed-pot (10xxxxxx) bytes come unasked; the rest
// answers what we sent (or echoes a keyed character).
constexpr bool IsReplyByte(uint8_t b) { return (b & 0x80) == 0; }

// The bytes that key a character as the software keyer keys it; none for a
// character it does not key. A control character never goes out as text: to
// the chip it would start a command.
struct KeyedText {
    uint8_t bytes[3];
    size_t count;
};

KeyedText KeyedBytes(int code) {
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
    const auto one = [](int c) { return KeyedText{{static_cast<uint8_t>(c)}, 1}; };
    const auto prosign = [](char a, char b) {
        return KeyedText{{0x1B, static_cast<uint8_t>(a), static_cast<uint8_t>(b)}, 3};
    };
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return one(code);
    switch (code) {
        case '.': case ',': case '?': case '/': case '=': case ' ': return one(code);
        case '-': return one('=');
        case '[': return prosign('A', 'R');
        case ']': return prosign('S', 'K');
        case ';': return prosign('K', 'N');
        case '\\': return prosign('C', 'L');
        default: return KeyedText{{}, 0};
    }
}

}  // namespace

WinKeyDriver::WinKeyDriver(Opener opener) : opener_(std::move(opener)) {}

WinKeyDriver::~WinKeyDriver() {
    if (link_) Close();
}

int32_t WinKeyDriver::Open(uint8_t& version, int port) {
    if (link_) return WkAlreadyOpen;
    if (port <= 0) return WkComOpenFailed;
    std::unique_ptr<WinKeyLink> link;
    const int32_t opened = opener_(port, link);
    if (opened != WkSuccess) return opened;
    if (!link) return WkComOpenFailed;
    link_ = std::move(link);
    charPending_ = false;

    // Three no-ops end any command a previous session left half sent; what
    // the chip said before now is stale.
    static constexpr uint8_t kResync[] = {0x13, 0x13, 0x13};
    if (!Send(kResync, sizeof kResync) || !TakeInput()) return WkComOpenFailed;

    static constexpr uint8_t kEchoTest[] = {0x00, 0x04, kEchoProbe};
    if (!Send(kEchoTest, sizeof kEchoTest)) return WkNoEchoResponse;
    const int echo = AwaitReply(Clock::now() + kReplyWait);
    if (echo != kEchoProbe) {
        Drop();
        return echo < 0 ? WkNoEchoResponse : WkEchoMismatch;
    }

    // Only what the chip says in host mode counts.
    status_ = 0;
    static constexpr uint8_t kHostOpen[] = {0x00, 0x02};
    if (!Send(kHostOpen, sizeof kHostOpen)) return WkNoOpenResponse;
    const int reply = AwaitReply(Clock::now() + kReplyWait);
    if (reply <= 0) {
        // The answer may have been lost on the way: leave no chip in host mode.
        static constexpr uint8_t kHostClose[] = {0x00, 0x03};
        if (link_->Write(kHostClose, sizeof kHostClose)) link_->Drain(Clock::now() + kDrainWait);
        Drop();
        return WkNoOpenResponse;
    }
    version = static_cast<uint8_t>(reply);
    return WkSuccess;
}

int32_t WinKeyDriver::Close() {
    if (!link_) return WkNotOpen;
    // Clearing first: nothing still queued is keyed after the host closes.
    static constexpr uint8_t kRelease[] = {0x0A, 0x00, 0x03};
    if (link_->Write(kRelease, sizeof kRelease)) link_->Drain(Clock::now() + kDrainWait);
    Drop();
    return WkSuccess;
}

int32_t WinKeyDriver::Char(int code) {
    if (!link_) return WkNotOpen;
    const KeyedText text = KeyedBytes(code);
    if (text.count == 0) return WkSuccess;
    // A status byte the chip sent before this character is no answer to it.
    if (!TakeInput() || !Send(text.bytes, text.count)) return WkNotOpen;
    charPending_ = true;
    pendingUntil_ = Clock::now() + kBusyAfterChar;
    return WkSuccess;
}

int32_t WinKeyDriver::ClearBuffer() {
    const int32_t result = Command({0x0A});
    // The chip reports its idle state itself; nothing handed over is pending now.
    charPending_ = false;
    return result;
}

int32_t WinKeyDriver::GetStatus() {
    if (!link_ || !TakeInput()) return WkNotOpen;
    int32_t status = status_;
    if (charPending_) {
        if (Clock::now() < pendingUntil_)
            status |= kStatusBusy;
        else
            charPending_ = false;
    }
    return status;
}

int32_t WinKeyDriver::Backspace() { return Command({0x08}); }
int32_t WinKeyDriver::Wpm(uint8_t wpm) { return Command({0x02, wpm}); }
int32_t WinKeyDriver::Weight(uint8_t weight) { return Command({0x03, weight}); }
int32_t WinKeyDriver::PttLeadTail(uint8_t leadIn, uint8_t tail) { return Command({0x04, leadIn, tail}); }
int32_t WinKeyDriver::DitDahRatio(uint8_t ratio) { return Command({0x17, ratio}); }
int32_t WinKeyDriver::PinConfig(uint8_t pins) { return Command({0x09, pins}); }
int32_t WinKeyDriver::SetMode(uint8_t mode) { return Command({0x0E, mode}); }

int32_t WinKeyDriver::Command(std::initializer_list<uint8_t> bytes) {
    if (!link_) return WkNotOpen;
    return Send(bytes.begin(), bytes.size()) ? WkSuccess : WkNotOpen;
}

bool WinKeyDriver::Send(const uint8_t* bytes, size_t count) {
    if (link_->Write(bytes, count)) return true;
    Drop();
    return false;
}

bool WinKeyDriver::TakeInput() {
    // Bounded, so a flooding chip cannot hold the caller: what is left is
    // taken at the next call.
    uint8_t chunk[256];
    for (int round = 0; round < 16; ++round) {
        const int n = link_->ReadWaiting(chunk, sizeof chunk);
        if (n < 0) {
            Drop();
            return false;
        }
        for (int i = 0; i < n; ++i) {
            if (IsStatusByte(chunk[i])) {
                status_ = chunk[i] & 0x1F;
                charPending_ = false;
            }
        }
        if (n < static_cast<int>(sizeof chunk)) break;
    }
    return true;
}

int WinKeyDriver::AwaitReply(Clock::time_point deadline) {
    uint8_t chunk[64];
    for (;;) {
        const int n = link_->ReadWaiting(chunk, sizeof chunk);
        if (n < 0) return -1;
        for (int i = 0; i < n; ++i) {
            if (!IsReplyByte(chunk[i])) continue;
            // What the chip said after its answer is news (host open is
            // often followed by a status byte at once).
            for (int j = i + 1; j < n; ++j)
                if (IsStatusByte(chunk[j])) status_ = chunk[j] & 0x1F;
            return chunk[i];
        }
        if (Clock::now() >= deadline) return -1;
        if (n == 0 && !link_->WaitForInput(deadline)) return -1;
    }
}

void WinKeyDriver::Drop() { link_.reset(); }
