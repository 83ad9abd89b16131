#pragma once
// The parallel port's control register, which keys the transmitter (3 key
// down, 2 key up, for the CW keyer and the voice keyer's push-to-talk).
//
// Written through ppdev (PPWCONTROL on the /dev/parportN whose base address
// is the register's address - 2, claimed exclusively), else by a one-byte
// write on /dev/port, for a parallel control register only: &H37A, &H27A,
// &H3BE, or base + 2 of a parallel port listed in /proc/ioports. Any other
// address is never written. The user needs the lp group for ppdev; the
// program never needs root.
//
// An opened register stays open for every user of the program until
// CloseAllParallelPorts, which the release hooks run on every way out; the
// signal handlers write 2 to every open register.
#include <QString>

#include <cstdint>

// Where the system describes its parallel ports; tests point these at files
// of their own.
struct ParallelPortPaths {
    QString ioports = QStringLiteral("/proc/ioports");
    QString parportInfo = QStringLiteral("/proc/sys/dev/parport");  // parportN/base-addr
    QString devices = QStringLiteral("/dev");                       // parportN
    QString ioMemory = QStringLiteral("/dev/port");
};
// Closes every open register first.
void SetParallelPortPaths(const ParallelPortPaths& paths);

class ParallelPort {
public:
    int ControlAddress() const { return address_; }
    const QString& Device() const { return device_; }
    // One byte into the control register; false when the system refused it.
    bool Write(uint8_t value) noexcept;

private:
    friend ParallelPort* OpenParallelControl(int, QString*);
    friend void CloseAllParallelPorts();
    int address_ = 0;
    int fd_ = -1;
    bool ppdev_ = false;
    QString device_;
};

// The control register at this I/O address, opened on first use. nullptr
// when it is not a parallel port's control register or cannot be opened,
// with the reason (naming the address) in *reason; nothing is written then.
ParallelPort* OpenParallelControl(int controlAddress, QString* reason);
// Out32 of the designed program: one byte to a parallel control register.
bool Out32(int controlAddress, uint8_t value, QString* reason = nullptr);
// Every open register: 2 (key up) written, released, closed.
void CloseAllParallelPorts();
// From a signal handler: 2 written to every open register.
void ReleaseParallelPortsFromSignal() noexcept;
// "&H37A": how the operator writes an address.
QString HexAddress(int address);
