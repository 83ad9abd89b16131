/*
 * Runs a chip model on a thread of its own: each pass of Run waits in poll, feeds what the host
 * wrote to chip_, and sends the queued answers in toHost_ as far as the descriptor takes them.
 * Other threads reach the model, log and queues under mutex_, and a write to wakeFd_ cuts the poll
 * short. A full pass ends by notifying changed_, on which the waiting methods recheck their
 * conditions.
 */
#include "support/winkey_sim.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

WinKeySim::WinKeySim() {
    int chipEnd = -1, hostEnd = -1;
    char name[128] = {};
    if (openpty(&chipEnd, &hostEnd, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
    // Raw until the host sets its own line: no echo of our bytes back to us.
    termios raw {};
    tcgetattr(hostEnd, &raw);
    cfmakeraw(&raw);
    tcsetattr(hostEnd, TCSANOW, &raw);
    // Run writes while holding mutex_, so a blocking write to a host that does not read would lock
    // out the other callers.
    fcntl(chipEnd, F_SETFL, fcntl(chipEnd, F_GETFL) | O_NONBLOCK);
    readFd_ = writeFd_ = chipEnd;
    ptyHostFd_ = hostEnd;
    ownFds_ = true;
    devicePath_ = name;
    wakeFd_ = eventfd(0, EFD_NONBLOCK);
    // Started last, since Run polls the descriptors without a lock and needs them all set.
    thread_ = std::thread(&WinKeySim::Run, this);
}

WinKeySim::WinKeySim(int readFd, int writeFd) : readFd_(readFd), writeFd_(writeFd) {
    fcntl(readFd_, F_SETFL, fcntl(readFd_, F_GETFL) | O_NONBLOCK);
    fcntl(writeFd_, F_SETFL, fcntl(writeFd_, F_GETFL) | O_NONBLOCK);
    wakeFd_ = eventfd(0, EFD_NONBLOCK);
    thread_ = std::thread(&WinKeySim::Run, this);
}

WinKeySim::~WinKeySim() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    Wake();
    // Joined without mutex_, which Run needs in order to see stop_. The descriptors are closed
    // only after that, when nothing polls them.
    thread_.join();
    CloseOwn();
    close(wakeFd_);
}

void WinKeySim::SetBehaviour(WinKeyChipModel::Behaviour behaviour) {
    std::lock_guard lock(mutex_);
    chip_.SetBehaviour(behaviour);
}

void WinKeySim::SetWatcher(Watcher watcher) {
    std::lock_guard lock(mutex_);
    watcher_ = std::move(watcher);
}

void WinKeySim::SendToHost(const std::vector<uint8_t>& bytes) {
    {
        std::lock_guard lock(mutex_);
        toHost_.insert(toHost_.end(), bytes.begin(), bytes.end());
    }
    Wake();
}

bool WinKeySim::SayNow(const std::vector<uint8_t>& bytes) {
    size_t target = 0;
    {
        std::lock_guard lock(mutex_);
        // What is still queued goes out first. With 10 bytes written, 5 in the queue of which 2
        // are sent, and 3 new ones, the target is 10 + 3 + 3 = 16.
        target = written_ + (toHost_.size() - toHostSent_) + bytes.size();
        toHost_.insert(toHost_.end(), bytes.begin(), bytes.end());
    }
    Wake();
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(1), [&] { return written_ >= target; });
}

void WinKeySim::Vanish() {
    {
        std::lock_guard lock(mutex_);
        vanish_ = true;
    }
    Wake();
    // Gone once the simulator's thread has let go of the pty.
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !vanish_; });
}

void WinKeySim::StopTakingAfter(size_t count) {
    std::lock_guard lock(mutex_);
    // Compared with all host bytes since the start, not counted from this call.
    takeUpTo_ = count;
}

termios WinKeySim::HostLine() const {
    termios line {};
    std::lock_guard lock(mutex_);
    // The settings belong to the terminal, not to one descriptor, so our own hold shows what the
    // host set. Without a pty the result stays zeroed.
    if (ptyHostFd_ >= 0) tcgetattr(ptyHostFd_, &line);
    return line;
}

std::vector<uint8_t> WinKeySim::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<WinKeySim::LoggedByte> WinKeySim::Log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

bool WinKeySim::WaitUntil(
    const std::function<bool(const WinKeyChipModel&, const std::vector<uint8_t>&)>& done,
    std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The condition runs with mutex_ held, so it must use its arguments and not call Received() or
    // Chip(), which would lock again.
    return changed_.wait_for(lock, timeout, [&] { return done(chip_, received_); });
}

bool WinKeySim::WaitForBytes(size_t count, std::chrono::milliseconds timeout) const {
    return WaitUntil([count](const WinKeyChipModel&, const std::vector<uint8_t>& got) { return got.size() >= count; },
                     timeout);
}

void WinKeySim::Wake() {
    const uint64_t one = 1;
    // The counter stays set until Run reads it, so a wake sent before the poll starts is not lost.
    [[maybe_unused]] const ssize_t n = write(wakeFd_, &one, sizeof one);
}

// Call with mutex_ held. The watcher runs under it too and must not call back into methods that
// lock.
void WinKeySim::Log(uint8_t value, Clock::time_point at, bool fromHost) {
    const LoggedByte entry{value, at, fromHost};
    log_.push_back(entry);
    if (fromHost) received_.push_back(value);
    if (watcher_) watcher_(entry);
}

void WinKeySim::CloseOwn() {
    if (!ownFds_) return;
    // On a pty readFd_ and writeFd_ are the same descriptor, so it is closed through readFd_
    // alone.
    for (int* fd : {&readFd_, &ptyHostFd_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    writeFd_ = -1;
}

void WinKeySim::Run() {
    std::vector<uint8_t> answer;
    uint8_t chunk[512];
    for (;;) {
        int timeoutMs = 50;
        bool wantWrite = false;
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
            if (vanish_) {
                CloseOwn();
                readFd_ = writeFd_ = -1;
                vanish_ = false;
                changed_.notify_all();
            }
            const auto next = chip_.NextEvent();
            if (next != Clock::time_point::max()) {
                // Rounded up, as 2.3 ms cut to 2 would wake before the event is due. An overdue
                // event gives 0, a distant one 50.
                const auto ms = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
                timeoutMs = static_cast<int>(std::clamp<decltype(ms)>(ms, 0, 50));
            }
            // Asked for only with bytes pending, or a writable line would end each poll at once.
            wantWrite = toHostSent_ < toHost_.size() && writeFd_ >= 0;
        }
        pollfd fds[3] = {{wakeFd_, POLLIN, 0}, {readFd_, POLLIN, 0}, {writeFd_, POLLOUT, 0}};
        const nfds_t count = readFd_ < 0 ? 1 : wantWrite ? 3 : 2;
        poll(fds, count, timeoutMs);
        uint64_t wakes = 0;
        [[maybe_unused]] const ssize_t woke = read(wakeFd_, &wakes, sizeof wakes);

        ssize_t got = 0;
        if (count > 1 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            got = read(readFd_, chunk, sizeof chunk);
            // The host side closed its end for good (socat's input ended).
            if (got == 0 && !ownFds_) return;
        }
        const auto now = Clock::now();
        std::lock_guard lock(mutex_);
        for (ssize_t i = 0; i < got; ++i) {
            Log(chunk[i], now, true);
            chip_.Receive(chunk[i], now, answer);
        }
        // Output stopped on the host's end before the chip answers, so the
        // host's next write cannot slip through after the answer.
        if (received_.size() >= takeUpTo_ && ptyHostFd_ >= 0) {
            tcflow(ptyHostFd_, TCOOFF);
            takeUpTo_ = SIZE_MAX;
        }
        chip_.Advance(now, answer);
        toHost_.insert(toHost_.end(), answer.begin(), answer.end());
        answer.clear();
        if (toHostSent_ < toHost_.size() && writeFd_ >= 0) {
            const ssize_t sent = write(writeFd_, toHost_.data() + toHostSent_, toHost_.size() - toHostSent_);
            // A short write leaves the rest queued for the next pass; a failed one (-1) logs
            // nothing.
            for (ssize_t i = 0; i < sent; ++i) Log(toHost_[toHostSent_++], now, false);
            if (sent > 0) written_ += static_cast<size_t>(sent);
            if (toHostSent_ == toHost_.size()) {
                toHost_.clear();
                toHostSent_ = 0;
            }
        }
        changed_.notify_all();
    }
}

std::string HexBytes(const std::vector<uint8_t>& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : bytes) {
        if (!text.empty()) text += ' ';
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}
