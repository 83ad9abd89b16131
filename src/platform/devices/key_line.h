#pragma once
// The transmitter's key line as the Morse keyer drives it inside a character:
// one call per element, no allocation, no event, no log. Set returns false
// when the device refused; the keyer then ends the character with the key up.
//
// Back ends: the RTS or the DTR line of a serial port, a parallel port's
// control register (3 down, 2 up), and a recorder for tests.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/devices/key_clock.h"

class ParallelPort;
class SerialPort;

class KeyLine {
public:
    virtual ~KeyLine() = default;
    virtual bool Set(bool down) noexcept = 0;
};

class SerialRtsKeyLine : public KeyLine {
public:
    explicit SerialRtsKeyLine(SerialPort& port) : port_(port) {}
    bool Set(bool down) noexcept override;

private:
    SerialPort& port_;
};

class SerialDtrKeyLine : public KeyLine {
public:
    explicit SerialDtrKeyLine(SerialPort& port) : port_(port) {}
    bool Set(bool down) noexcept override;

private:
    SerialPort& port_;
};

class ParallelKeyLine : public KeyLine {
public:
    explicit ParallelKeyLine(ParallelPort& port) : port_(port) {}
    bool Set(bool down) noexcept override;

private:
    ParallelPort& port_;
};

// Every Set with the clock's time, into room reserved up front.
class RecordingKeyLine : public KeyLine {
public:
    struct Entry {
        int64_t ns;
        bool down;
    };
    explicit RecordingKeyLine(KeyClock& clock, size_t capacity = 1 << 16);
    bool Set(bool down) noexcept override;

    const std::vector<Entry>& Entries() const { return entries_; }
    size_t Dropped() const { return dropped_; }  // Sets beyond the room
    void Clear() { entries_.clear(), dropped_ = 0; }
    // The next Sets from this one on fail (for tests of the failure path);
    // -1: never.
    void FailFrom(long index) { failFrom_ = index; }

private:
    KeyClock& clock_;
    std::vector<Entry> entries_;
    size_t capacity_;
    size_t dropped_ = 0;
    long calls_ = 0;
    long failFrom_ = -1;
};
