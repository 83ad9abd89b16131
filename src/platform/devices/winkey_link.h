#pragma once
// What the keyer-chip driver needs of a serial line: write bytes, read what
// is waiting without blocking, and wait for input up to a deadline. None of
// these runs the event loop.
#include <chrono>
#include <cstddef>
#include <cstdint>

class WinKeyLink {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    virtual ~WinKeyLink() = default;
    // Every byte is handed to the device before this returns; false: the line failed.
    virtual bool Write(const uint8_t* bytes, size_t count) = 0;
    // Up to `room` bytes that are waiting now: the count (0: nothing), -1: the line failed.
    virtual int ReadWaiting(uint8_t* into, size_t room) = 0;
    // Returns once input is waiting (true) or at the deadline or a failure (false).
    virtual bool WaitForInput(Deadline deadline) = 0;
    // Waits until the written bytes have left the computer, or the deadline.
    virtual void Drain(Deadline deadline) = 0;
};
