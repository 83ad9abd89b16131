#pragma once
// Our driver of the keyer chip on its serial command protocol: open and host
// mode, the keying settings, text to key, buffer control and the chip's
// status. Every call is synchronous and runs no events; every wait on the
// chip ends within about half a second.
//
// Results: 0 done, or one of the codes below. Any call while the driver is
// closed sends nothing and gives NotOpen; a line that fails under a call
// closes the driver and gives NotOpen too.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/devices/winkey_link.h"

enum WinKeyResult : int32_t {
    WkSuccess = 0,
    WkNoEchoResponse = -1,
    WkEchoMismatch = -2,
    WkNoOpenResponse = -3,
    WkComOpenFailed = -4,
    WkGetComStateFailed = -5,
    WkSetComStateFailed = -6,
    WkAlreadyOpen = -8,
    WkNotOpen = -9,
};

class WinKeyDriver {
public:
    // Opens COM `port` at 1200 baud 8N2, no flow control, DTR on, RTS off:
    // WkSuccess with `link` set, or WkComOpenFailed, WkGetComStateFailed,
    // WkSetComStateFailed.
    using Opener = std::function<int32_t(int port, std::unique_ptr<WinKeyLink>& link)>;

    explicit WinKeyDriver(Opener opener);
    ~WinKeyDriver();  // closes as Close does
    WinKeyDriver(const WinKeyDriver&) = delete;
    WinKeyDriver& operator=(const WinKeyDriver&) = delete;

    // Echo test, then host open; `version` gets the firmware version on success.
    int32_t Open(uint8_t& version, int port);
    // Clears the chip's buffer, ends host mode, waits for the bytes to leave
    // and frees the port.
    int32_t Close();
    // Queues one character to key: letters as capitals, A-Z, 0-9, ". , ? / =",
    // space, "-" as "=", "[" "]" ";" "\" as the prosigns AR SK KN CL; any
    // other character is left out.
    int32_t Char(int code);
    int32_t ClearBuffer();
    // The chip's last status & 0x1F (0 idle, bit 2 busy, bit 0 XOFF, bit 1
    // break-in, bit 4 wait), read without blocking; busy from a character
    // handed over until the chip's next status byte, 100 ms at most.
    int32_t GetStatus();
    int32_t Backspace();
    int32_t Wpm(uint8_t wpm);
    int32_t Weight(uint8_t weight);
    int32_t PttLeadTail(uint8_t leadIn, uint8_t tail);
    int32_t DitDahRatio(uint8_t ratio);
    int32_t PinConfig(uint8_t pins);
    int32_t SetMode(uint8_t mode);

    bool IsOpen() const { return link_ != nullptr; }

private:
    using Clock = std::chrono::steady_clock;

    int32_t Command(std::initializer_list<uint8_t> bytes);
    bool Send(const uint8_t* bytes, size_t count);
    // Takes in what the chip has sent; false: the line failed (driver closed).
    bool TakeInput();
    // The next byte that is a reply (not status, not speed pot) before the
    // deadline; -1: none came.
    int AwaitReply(Clock::time_point deadline);
    void Drop();

    Opener opener_;
    std::unique_ptr<WinKeyLink> link_;
    uint8_t status_ = 0;            // last status byte's low five bits
    bool charPending_ = false;      // a character went out after the last status byte
    Clock::time_point pendingUntil_{};
};
