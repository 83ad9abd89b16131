// Preloaded into a test process (LD_PRELOAD): pseudo-terminals have no modem
// lines and refuse the modem-line ioctls, so this library answers them for
// pty slaves instead and writes every change, timestamped, to the file named
// by KELVRA_IOCTL_LOG. Opening a slave raises DTR and RTS, as Linux does for
// a real serial port.
//
// Log lines: "<CLOCK_MONOTONIC ns> <fd> <op> <bits> <state after>", op one
// of OPEN, BIS, BIC, SET; bits and state are TIOCM_* masks in decimal.
// Every call here may run inside a signal handler: only async-signal-safe
// calls, no allocation, no stdio.
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <ctime>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using IoctlFn = int (*)(int, unsigned long, ...);
using OpenFn = int (*)(const char*, int, ...);

IoctlFn gRealIoctl = nullptr;
OpenFn gRealOpen = nullptr;
OpenFn gRealOpen64 = nullptr;
int gLog = -1;
// Line state per pty number.
constexpr int kPtys = 4096;
std::atomic<int> gState[kPtys];

__attribute__((constructor)) void Init() {
    gRealIoctl = reinterpret_cast<IoctlFn>(dlsym(RTLD_NEXT, "ioctl"));
    gRealOpen = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open"));
    gRealOpen64 = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open64"));
    if (const char* path = std::getenv("KELVRA_IOCTL_LOG"))
        gLog = gRealOpen(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

// The pty number of a slave handle, or -1.
int PtyOf(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return -1;
    const unsigned ma = major(st.st_rdev);
    if (ma < 136 || ma > 143) return -1;
    const int n = int((ma - 136) * 256 + minor(st.st_rdev));
    return n < kPtys ? n : -1;
}

char* PutNumber(char* out, long long v) {
    char digits[24];
    int n = 0;
    const bool negative = v < 0;
    unsigned long long u = negative ? 0ULL - (unsigned long long)v : (unsigned long long)v;
    do {
        digits[n++] = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (negative) *out++ = '-';
    while (n) *out++ = digits[--n];
    return out;
}

void Log(int fd, const char* op, int bits, int state) {
    if (gLog < 0) return;
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    char line[128];
    char* p = PutNumber(line, (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
    *p++ = ' ';
    p = PutNumber(p, fd);
    *p++ = ' ';
    while (*op) *p++ = *op++;
    *p++ = ' ';
    p = PutNumber(p, bits);
    *p++ = ' ';
    p = PutNumber(p, state);
    *p++ = '\n';
    const int saved = errno;
    (void)!write(gLog, line, size_t(p - line));
    errno = saved;
}

int Opened(int fd) {
    if (fd >= 0) {
        const int pty = PtyOf(fd);
        if (pty >= 0) {
            gState[pty].store(TIOCM_DTR | TIOCM_RTS);
            Log(fd, "OPEN", TIOCM_DTR | TIOCM_RTS, TIOCM_DTR | TIOCM_RTS);
        }
    }
    return fd;
}

}  // namespace

extern "C" int ioctl(int fd, unsigned long request, ...) {
    va_list ap;
    va_start(ap, request);
    void* arg = va_arg(ap, void*);
    va_end(ap);
    if (request == TIOCMBIS || request == TIOCMBIC || request == TIOCMSET || request == TIOCMGET) {
        const int pty = PtyOf(fd);
        if (pty >= 0) {
            int* bits = static_cast<int*>(arg);
            if (request == TIOCMGET) {
                *bits = gState[pty].load();
                return 0;
            }
            int state = gState[pty].load();
            const char* op = "SET";
            if (request == TIOCMBIS) state |= *bits, op = "BIS";
            else if (request == TIOCMBIC) state &= ~*bits, op = "BIC";
            else state = *bits;
            gState[pty].store(state);
            Log(fd, op, *bits, state);
            return 0;
        }
    }
    return gRealIoctl(fd, request, arg);
}

extern "C" int open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const int mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(ap, int) : 0;
    va_end(ap);
    return Opened(gRealOpen(path, flags, mode));
}

extern "C" int open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const int mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(ap, int) : 0;
    va_end(ap);
    return Opened(gRealOpen64(path, flags, mode));
}
