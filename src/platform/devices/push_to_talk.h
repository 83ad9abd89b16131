#pragma once
// Push-to-talk: the lines raised for one voice message, kept as they were
// raised (the port object and its line, the parallel control register's
// address), so the release lowers exactly those, whatever the settings say by
// then. Each line is lowered on its own: one that refuses does not keep the
// others up. The release also runs from the program's release hooks (Exit,
// the end of the desktop session); on SIGTERM, SIGINT and SIGHUP the serial
// and parallel layers lower every line they hold.
#include <memory>
#include <vector>

#include "platform/devices/key_line.h"

// A parallel control register named by its address and opened at each write,
// so it outlives a close of every parallel port (the session's end). Not for
// the inside of a Morse character: opening may allocate.
class ParallelAddressKeyLine : public KeyLine {
public:
    explicit ParallelAddressKeyLine(int controlAddress) : address_(controlAddress) {}
    bool Set(bool down) noexcept override;

private:
    int address_;
};

class PushToTalk {
public:
    PushToTalk();
    ~PushToTalk();  // releases
    PushToTalk(const PushToTalk&) = delete;
    PushToTalk& operator=(const PushToTalk&) = delete;

    // Keys the line and keeps it until the release; false (nothing kept) when
    // it refuses.
    bool Raise(std::unique_ptr<KeyLine> line);
    // Lowers every kept line and forgets them; false when one refused.
    bool Release();
    bool Raised() const { return !lines_.empty(); }

private:
    std::vector<std::unique_ptr<KeyLine>> lines_;
    int hook_ = 0;
};
