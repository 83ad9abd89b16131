#include "platform/signal_release.h"

#include <csignal>
#include <atomic>

#include "platform/exit.h"

namespace {

constexpr int kMaxReleases = 16;
std::atomic<SignalSafeRelease> gReleases[kMaxReleases];
std::atomic<int> gCount{0};

void OnEndSignal(int sig) {
    RunSignalSafeReleases();
    // End with the signal's own status, as if it had not been caught.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

bool AddSignalSafeRelease(SignalSafeRelease release) {
    const int n = gCount.load();
    for (int i = 0; i < n; ++i)
        if (gReleases[i].load() == release) return true;
    if (n == kMaxReleases) return false;
    // The entry is filled before the count shows it to a handler.
    gReleases[n].store(release);
    gCount.store(n + 1);
    return true;
}

void RunSignalSafeReleases() noexcept {
    const int n = gCount.load();
    for (int i = 0; i < n; ++i)
        if (SignalSafeRelease release = gReleases[i].load()) release();
}

bool AddDeviceReleases(void (*onExit)(), SignalSafeRelease onSignal) {
    AddReleaseHook(onExit);
    AddSignalSafeRelease(onSignal);
    return true;
}

void InstallReleaseSignalHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // The other end signals wait while one handler releases the lines.
    sigaddset(&action.sa_mask, SIGTERM);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGHUP);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

void ReleaseLinesForSessionEnd() { RunReleaseHooks(); }
