/*
 * Adapts the shared SerialPort to the WinKeyLink interface that the keyer driver works on. The
 * open function sets up a port object, opens it and only then hands it over; on a failure the
 * object is destroyed on return and the caller's link stays as it was.
 */
#include "platform/devices/winkey_serial_link.h"

#include <algorithm>
#include <thread>

#include "platform/devices/serial_port.h"
#include "platform/devices/winkey_driver.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the chip may send between two reads stays bounded however much it sends.
constexpr qint64 kInBufferBytes = 4096;
constexpr char kSettleChip[] = {0x0A, 0x00, 0x03};  // clear buffer, host close
constexpr int kSettingsRefused = 8015;

// Rounds up, so 0.3 ms left becomes a wait of 1 ms and not 0; a deadline already past gives 0, not
// a negative wait.
int MsUntil(WinKeyLink::Deadline deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
}

class SerialLink : public WinKeyLink {
public:
    SerialPort port{SerialUser::KeyerChip};

    bool Write(const uint8_t* bytes, size_t count) override {
        return port.OutputBytes(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(count));
    }

    int ReadWaiting(uint8_t* into, size_t room) override {
        return static_cast<int>(port.InputBytes(reinterpret_cast<char*>(into), static_cast<qsizetype>(room)));
    }

    bool WaitForInput(Deadline deadline) override { return port.WaitForInput(MsUntil(deadline)); }

    void Drain(Deadline deadline) override {
        // Polls in steps of 1 ms. Bytes still queued at the deadline are not reported, so a caller
        // cannot tell a timeout from a finished drain.
        while (port.OutBufferCount() > 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

}  // namespace

int32_t OpenWinKeySerialLink(int commPort, std::unique_ptr<WinKeyLink>& link) {
    auto serial = std::make_unique<SerialLink>();
    SerialPort& port = serial->port;
    if (!port.SetCommPort(commPort) || !port.SetSettings(QStringLiteral("1200,N,8,2")) || !port.SetHandshaking(0))
        return WkComOpenFailed;
    port.SetDTREnable(true);
    port.SetRTSEnable(false);
    port.SetInBufferSize(kInBufferBytes);
    // Set before the port opens, so it is not open for a moment without its release bytes.
    port.SetReleaseBytes(QByteArray(kSettleChip, sizeof kSettleChip));
    // This one error number gives -6; other failures to open give -4.
    if (!port.SetPortOpen(true))
        return port.LastError().number == kSettingsRefused ? WkSetComStateFailed : WkComOpenFailed;
    link = std::move(serial);
    return WkSuccess;
}
