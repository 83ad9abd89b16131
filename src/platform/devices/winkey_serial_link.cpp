#include "platform/devices/winkey_serial_link.h"

#include <QSerialPort>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>

#include <algorithm>
#include <thread>

#include "platform/devices/winkey_driver.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the chip may send between two reads stays bounded however much it sends.
constexpr qint64 kReadBufferBytes = 4096;

int MsUntil(WinKeyLink::Deadline deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
}

class SerialLink : public WinKeyLink {
public:
    QSerialPort port;

    bool Write(const uint8_t* bytes, size_t count) override {
        const auto size = static_cast<qint64>(count);
        if (port.write(reinterpret_cast<const char*>(bytes), size) != size) return false;
        const Deadline deadline = Clock::now() + std::chrono::milliseconds(500);
        while (port.bytesToWrite() > 0) {
            if (!port.waitForBytesWritten(MsUntil(deadline))) return false;
        }
        return true;
    }

    int ReadWaiting(uint8_t* into, size_t room) override {
        if (port.bytesAvailable() == 0) {
            port.clearError();
            port.waitForReadyRead(0);
        }
        const qint64 n = port.read(reinterpret_cast<char*>(into), static_cast<qint64>(room));
        if (n > 0) return static_cast<int>(n);
        return n < 0 || LineFailed() ? -1 : 0;
    }

    bool WaitForInput(Deadline deadline) override {
        return port.bytesAvailable() > 0 || port.waitForReadyRead(MsUntil(deadline));
    }

    void Drain(Deadline deadline) override {
        int queued = 0;
        while (ioctl(port.handle(), TIOCOUTQ, &queued) == 0 && queued > 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    int NativeHandle() const override { return port.handle(); }

private:
    // A device that went away reads as an error (USB) or as the end of input (pty).
    bool LineFailed() const {
        const auto error = port.error();
        return error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
    }
};

}  // namespace

int32_t OpenWinKeySerialLink(const QString& device, std::unique_ptr<WinKeyLink>& link) {
    struct stat info {};
    if (device.isEmpty() || stat(device.toLocal8Bit().constData(), &info) != 0 || !S_ISCHR(info.st_mode))
        return WkComOpenFailed;
    auto serial = std::make_unique<SerialLink>();
    QSerialPort& port = serial->port;
    port.setPortName(device);
    if (!port.open(QIODevice::ReadWrite)) return WkComOpenFailed;
    termios settings {};
    if (tcgetattr(port.handle(), &settings) != 0) return WkGetComStateFailed;
    if (!port.setBaudRate(1200) || !port.setDataBits(QSerialPort::Data8) ||
        !port.setParity(QSerialPort::NoParity) || !port.setStopBits(QSerialPort::TwoStop) ||
        !port.setFlowControl(QSerialPort::NoFlowControl))
        return WkSetComStateFailed;
    // A pty has no modem lines and refuses them; a real port takes them.
    port.setDataTerminalReady(true);
    port.setRequestToSend(false);
    port.clearError();
    port.setReadBufferSize(kReadBufferBytes);
    link = std::move(serial);
    return WkSuccess;
}
