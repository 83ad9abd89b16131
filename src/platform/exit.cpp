#include "platform/exit.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

struct ReleaseHook {
    int id;
    std::function<void()> run;
};

std::function<void(int)>& Handler() {
    static std::function<void(int)> handler;
    return handler;
}

std::vector<ReleaseHook>& Hooks() {
    static std::vector<ReleaseHook> hooks;
    return hooks;
}

}  // namespace

void EndProgram(int code) {
    RunReleaseHooks();
    if (Handler()) {
        // Copied: the handler may replace itself.
        const std::function<void(int)> handler = Handler();
        handler(code);
        return;
    }
    // "At once": no window shut-down, no static destructors, no event loop.
    // Files are written whole and flushed when written, so only stdio output
    // can be pending.
    std::fflush(nullptr);
    std::_Exit(code);
}

std::function<void(int)> SetExitHandler(std::function<void(int)> handler) {
    return std::exchange(Handler(), std::move(handler));
}

int AddReleaseHook(std::function<void()> hook) {
    static int nextId = 0;
    const int id = ++nextId;
    Hooks().push_back({id, std::move(hook)});
    return id;
}

void RemoveReleaseHook(int id) {
    std::erase_if(Hooks(), [id](const ReleaseHook& h) { return h.id == id; });
}

void RunReleaseHooks() {
    // Copied: a hook may remove itself or add another while the list runs.
    const std::vector<ReleaseHook> hooks = Hooks();
    for (const ReleaseHook& h : hooks) {
        // Every line gets released even when one release step fails.
        try {
            if (h.run) h.run();
        } catch (...) {
        }
    }
}
