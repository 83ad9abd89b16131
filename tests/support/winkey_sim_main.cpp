// The keyer chip simulator as a program, for trials by hand:
//   winkey_sim [--behaviour normal|silent|wrong-echo|no-version|stuck-xoff] [--link PATH]
//       makes a pty, prints the device to give as SerialDevice<N> and logs
//       every byte with its time on stderr until SIGINT or SIGTERM;
//   winkey_sim --stdio ...
//       speaks on stdin and stdout instead, e.g. under
//       socat PTY,link=/tmp/winkey,raw,echo=0 EXEC:winkey_sim\ --stdio
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/winkey_sim.h"

namespace {

bool BehaviourNamed(const std::string& name, WinKeyChipModel::Behaviour& behaviour) {
    using B = WinKeyChipModel::Behaviour;
    const struct {
        const char* name;
        B behaviour;
    } names[] = {{"normal", B::Normal},
                 {"silent", B::Silent},
                 {"wrong-echo", B::WrongEcho},
                 {"no-version", B::NoVersion},
                 {"stuck-xoff", B::StuckXoff}};
    for (const auto& n : names) {
        if (name == n.name) {
            behaviour = n.behaviour;
            return true;
        }
    }
    return false;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: winkey_sim [--stdio] [--link PATH] "
                 "[--behaviour normal|silent|wrong-echo|no-version|stuck-xoff]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool stdio = false;
    std::string link;
    auto behaviour = WinKeyChipModel::Behaviour::Normal;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stdio") {
            stdio = true;
        } else if (arg == "--link" && i + 1 < argc) {
            link = argv[++i];
        } else if (arg == "--behaviour" && i + 1 < argc) {
            if (!BehaviourNamed(argv[++i], behaviour)) return Usage();
        } else {
            return Usage();
        }
    }

    // Signals are taken by sigwait below, not by the simulator's thread.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    const auto start = WinKeySim::Clock::now();
    WinKeySim sim = stdio ? WinKeySim(STDIN_FILENO, STDOUT_FILENO) : WinKeySim();
    sim.SetBehaviour(behaviour);
    sim.SetWatcher([start](const WinKeySim::LoggedByte& b) {
        const double ms = std::chrono::duration<double, std::milli>(b.at - start).count();
        const char shown = b.value >= 0x20 && b.value < 0x7F ? static_cast<char>(b.value) : ' ';
        std::fprintf(stderr, "%10.3f ms  %s %02X %c\n", ms, b.fromHost ? "host>" : "chip>", b.value, shown);
    });
    if (!stdio) {
        if (!link.empty()) {
            unlink(link.c_str());
            if (symlink(sim.DevicePath().c_str(), link.c_str()) != 0) std::perror("symlink");
        }
        std::printf("%s\n", sim.DevicePath().c_str());
        std::fflush(stdout);
    }
    int signal = 0;
    sigwait(&endSignals, &signal);
    if (!link.empty()) unlink(link.c_str());
    return 0;
}
