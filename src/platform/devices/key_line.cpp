/*
 * Passes each key state on to a serial line or a parallel port, or records it with its time.
 */
#include "platform/devices/key_line.h"

#include "platform/devices/parallel_port.h"
#include "platform/devices/serial_port.h"

bool SerialRtsKeyLine::Set(bool down) noexcept { return port_.SetRTS(down); }

bool SerialDtrKeyLine::Set(bool down) noexcept { return port_.SetDTR(down); }

bool ParallelKeyLine::Set(bool down) noexcept { return port_.Write(down ? 3 : 2); }

RecordingKeyLine::RecordingKeyLine(KeyClock& clock, size_t capacity) : clock_(clock), capacity_(capacity) {
    entries_.reserve(capacity);
}

bool RecordingKeyLine::Set(bool down) noexcept {
    // Calls count only while a failure is set: on a fresh recorder FailFrom(2) lets two Sets pass
    // and refuses the third.
    if (failFrom_ >= 0 && calls_++ >= failFrom_) return false;
    if (entries_.size() < capacity_) entries_.push_back({clock_.NowNs(), down});
    else ++dropped_;
    return true;
}
