/*
 * Finds the way to a parallel port's control register, opens it once and keeps it in a map by
 * address for later callers. OpenParallelControl tries ppdev first and falls back to the I/O port
 * device for addresses that pass IsParallelControlRegister. Beside the map, a fixed table of
 * atomics holds what a signal handler needs to set the key up, since a handler must not walk the
 * map. Both are filled at the end of a successful open and emptied by CloseAllParallelPorts.
 */
#include "platform/devices/parallel_port.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/signal_release.h"

namespace {

constexpr uint8_t kKeyUp = 2;

ParallelPortPaths& Paths() {
    static ParallelPortPaths paths;
    return paths;
}

std::map<int, std::unique_ptr<ParallelPort>>& Open() {
    static std::map<int, std::unique_ptr<ParallelPort>> open;
    return open;
}

// What a signal handler needs of each open register.
struct SignalEntry {
    // -1 marks a free entry; the other two fields mean something only while this is a descriptor.
    std::atomic<int> fd{-1};
    std::atomic<bool> ppdev{false};
    std::atomic<int> address{0};
};
constexpr int kSignalEntries = 8;
SignalEntry gSignal[kSignalEntries];

// ppdev already knows its port, so the address counts only for the other device, where it is the
// file offset of the byte to write.
bool WriteControl(int fd, bool ppdev, int address, uint8_t value) noexcept {
    if (ppdev) return ::ioctl(fd, PPWCONTROL, &value) == 0;
    return ::pwrite(fd, &value, 1, off_t(address)) == 1;
}

QString ReadText(const QString& path) {
    QFile f(path);
    // A listing that cannot be read counts as empty, so the searches below simply find no port in
    // it.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll());
}

// The ppdev device of the port whose base address is base, if any.
QString PpdevFor(int base) {
    const QDir info(Paths().parportInfo);
    for (const QString& name : info.entryList({QStringLiteral("parport*")}, QDir::Dirs)) {
        const QString text = ReadText(info.filePath(name + QStringLiteral("/base-addr"))).trimmed();
        bool ok = false;
        // The file holds decimal numbers with the base first: for the register &H37A the base is
        // 0x378, so the text must start with 888.
        const int first = text.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toInt(&ok);
        if (ok && first == base) return Paths().devices + u'/' + name;
    }
    return {};
}

// A control register /dev/port may be written at: the usual three, or base
// + 2 of the first region of a parallel port in /proc/ioports (a port's
// second region is its extended registers, which are not the control register).
bool IsParallelControlRegister(int address) {
    if (address == 0x37A || address == 0x27A || address == 0x3BE) return true;
    static const QRegularExpression line(
        QStringLiteral("^\\s*([0-9a-fA-F]+)-[0-9a-fA-F]+\\s*:\\s*(parport\\d+)\\s*$"));
    std::map<QString, int> firstRegion;
    for (const QString& text : ReadText(Paths().ioports).split(u'\n')) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch()) continue;
        const int start = m.captured(1).toInt(nullptr, 16);
        auto [it, added] = firstRegion.emplace(m.captured(2), start);
        // Keeps the lowest start of each port, whatever the order of the lines. If parport1 has
        // regions at d010 and d410, D012 is accepted and D412 is not.
        if (!added && start < it->second) it->second = start;
    }
    for (const auto& [name, start] : firstRegion)
        if (start + 2 == address) return true;
    return false;
}

QString OpenFailure(const QString& device, int error) {
    QString reason = QStringLiteral("%1: %2").arg(device, QString::fromLocal8Bit(std::strerror(error)));
    if (error == EACCES || error == EPERM) reason += QStringLiteral(" (the user needs the lp group)");
    return reason;
}

}  // namespace

void SetParallelPortPaths(const ParallelPortPaths& paths) {
    // The open registers were found through the old paths, and a later open would get them from
    // the map without looking at the new ones.
    CloseAllParallelPorts();
    Paths() = paths;
}

bool ParallelPort::Write(uint8_t value) noexcept { return WriteControl(fd_, ppdev_, address_, value); }

QString HexAddress(int address) { return QStringLiteral("&H") + QString::number(address, 16).toUpper(); }

ParallelPort* OpenParallelControl(int controlAddress, QString* reason) {
    // A static, so the release functions are registered once, at the first attempt to open a
    // register.
    [[maybe_unused]] static const bool released = AddDeviceReleases(CloseAllParallelPorts, ReleaseParallelPortsFromSignal);
    auto found = Open().find(controlAddress);
    // The map owns the port, and callers of the same address share it. The pointer is valid until
    // CloseAllParallelPorts.
    if (found != Open().end()) return found->second.get();

    const QString where = QStringLiteral("The parallel port at %1").arg(HexAddress(controlAddress));
    auto fail = [&](const QString& why) -> ParallelPort* {
        if (reason) *reason = where + QStringLiteral(" cannot be used: ") + why + u'.';
        return nullptr;
    };
    // The lower bound keeps the base, address - 2, from going negative; the upper one is the end
    // of the 16-bit I/O space.
    if (controlAddress < 2 || controlAddress > 0xFFFF)
        return fail(QStringLiteral("that is not an I/O port address"));
    // Looked for before anything is opened, so a full table leaves no descriptor behind.
    int slot = -1;
    for (int i = 0; i < kSignalEntries && slot < 0; ++i)
        if (gSignal[i].fd.load() < 0) slot = i;
    if (slot < 0) return fail(QStringLiteral("too many parallel ports are open"));

    auto port = std::make_unique<ParallelPort>();
    port->address_ = controlAddress;
    const QString ppdev = PpdevFor(controlAddress - 2);
    if (!ppdev.isEmpty()) {
        const int fd = ::open(QFile::encodeName(ppdev).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return fail(OpenFailure(ppdev, errno));
        // Exclusive, so the claim can never wait for another driver.
        if (::ioctl(fd, PPEXCL) != 0 || ::ioctl(fd, PPCLAIM) != 0) {
            // Saved first, because close may change errno.
            const int error = errno;
            ::close(fd);
            return fail(error == EBUSY ? ppdev + QStringLiteral(" is in use by another driver")
                                       : OpenFailure(ppdev, error));
        }
        port->fd_ = fd;
        port->ppdev_ = true;
        port->device_ = ppdev;
    } else {
        if (!IsParallelControlRegister(controlAddress))
            return fail(QStringLiteral("that is not a parallel port's control register (base address + 2)"));
        const QString& io = Paths().ioMemory;
        const int fd = ::open(QFile::encodeName(io).constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return fail(OpenFailure(io, errno));
        port->fd_ = fd;
        port->device_ = io;
    }
    // The descriptor goes in last: a signal before that skips the entry, and one after it finds
    // the address and the kind of device already set.
    gSignal[slot].address.store(controlAddress);
    gSignal[slot].ppdev.store(port->ppdev_);
    gSignal[slot].fd.store(port->fd_);
    return Open().emplace(controlAddress, std::move(port)).first->second.get();
}

bool Out32(int controlAddress, uint8_t value, QString* reason) {
    ParallelPort* port = OpenParallelControl(controlAddress, reason);
    if (!port) return false;
    if (port->Write(value)) return true;
    // errno is still that of the failed write, as Write does nothing after its system call.
    if (reason)
        *reason = QStringLiteral("The parallel port at %1 refused the write: %2.")
                      .arg(HexAddress(controlAddress), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

void CloseAllParallelPorts() {
    for (auto& [address, port] : Open()) {
        // The entry is emptied before the descriptor is closed, so a signal handler cannot write
        // to a number the system has since given to another file.
        for (SignalEntry& entry : gSignal)
            if (entry.fd.load() == port->fd_) entry.fd.store(-1);
        // The key goes up while the port is still claimed; ppdev accepts control writes only from
        // the holder of the claim.
        port->Write(kKeyUp);
        if (port->ppdev_) ::ioctl(port->fd_, PPRELEASE);
        ::close(port->fd_);
    }
    Open().clear();
}

void ReleaseParallelPortsFromSignal() noexcept {
    // Uses only the atomics and one system call per register. Nothing is closed here, so the
    // normal closing can still run later.
    for (SignalEntry& entry : gSignal) {
        const int fd = entry.fd.load();
        if (fd >= 0) WriteControl(fd, entry.ppdev.load(), entry.address.load(), kKeyUp);
    }
}
