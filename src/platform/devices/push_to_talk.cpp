/*
 * Holds raised key lines until a release lowers them, whether called directly, by the release hook
 * or by the destructor.
 */
#include "platform/devices/push_to_talk.h"

#include "platform/devices/parallel_port.h"
#include "platform/exit.h"

bool ParallelAddressKeyLine::Set(bool down) noexcept { return Out32(address_, down ? 3 : 2); }

PushToTalk::PushToTalk() : hook_(AddReleaseHook([this] { Release(); })) {}

PushToTalk::~PushToTalk() {
    RemoveReleaseHook(hook_);
    Release();
}

bool PushToTalk::Raise(std::unique_ptr<KeyLine> line) {
    if (!line->Set(true)) return false;
    lines_.push_back(std::move(line));
    return true;
}

bool PushToTalk::Release() {
    bool all = true;
    // Set stands left of &&, so an earlier refusal cannot short-circuit it.
    for (const std::unique_ptr<KeyLine>& line : lines_) all = line->Set(false) && all;
    lines_.clear();
    return all;
}
