/*
 * Opens a COM port as a Linux serial device for one user, drives its DTR and RTS lines and moves
 * bytes both ways. QSerialPort does the reading and writing, while handshaking and the lines are
 * set directly on its descriptor. An open port holds a slot in gOpen, by which a second open of
 * the same device is refused and the signal handler finds what to lower and close. Settings given
 * to a closed port wait for OpenDevice; an open port applies them at once. A device that goes away
 * is marked first and closed later from the event loop.
 */
#include "platform/devices/serial_port.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaObject>
#include <QSerialPort>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/cp1252.h"
#include "platform/settings.h"
#include "platform/signal_release.h"

namespace {

// Numbers for lastError_. 380 answers a value rejected here before the device is asked, 8015 one
// that the device or its driver turned down, so a caller can tell the two apart.
constexpr int kInvalidProperty = 380;
constexpr int kPortOpenNow = 8000;
constexpr int kInvalidPort = 8002;
constexpr int kAlreadyOpen = 8005;
constexpr int kNotAvailable = 8010;
constexpr int kNotOpen = 8012;
constexpr int kSettingsRefused = 8015;

// The open ports: the registry of who holds which device, and the handles
// a signal handler lowers and closes.
struct OpenSlot {
    // Opening stores this after the other fields and closing clears it before them, so a signal in
    // between meets either a slot that is filled in or one to skip.
    std::atomic<int> fd{-1};
    SerialPort* port = nullptr;
    QString device;  // canonical path, so a by-id link and its target match
    // The owner's release bytes, for the signal handler.
    char release[8] = {};
    std::atomic<int> releaseCount{0};
};
// A fixed table lets the signal handler walk it without a lock or an allocation. With all 16 slots
// taken, OpenDevice refuses the next port.
constexpr int kSlots = 16;
OpenSlot gOpen[kSlots];

struct ParsedSettings {
    qint32 baud;
    QSerialPort::Parity parity;
    QSerialPort::DataBits dataBits;
    QSerialPort::StopBits stopBits;
};

// Takes exactly four parts, with blanks around each allowed: "9600,n,8,1" gives 9600 baud, no
// parity, 8 data bits and 1 stop bit, while "9600,n,8" gives nullopt.
std::optional<ParsedSettings> ParseSettings(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 4) return std::nullopt;
    ParsedSettings s{};
    const QString baud = parts[0].trimmed();
    bool ok = !baud.isEmpty();
    // Only ASCII digits pass, so a sign or a digit of another script is refused. toInt then clears
    // ok for a number too large for an int, such as 99999999999.
    for (QChar c : baud) ok = ok && c.isDigit() && c.unicode() < 128;
    s.baud = ok ? baud.toInt(&ok) : 0;
    if (!ok || s.baud <= 0) return std::nullopt;

    const QString parity = parts[1].trimmed().toUpper();
    if (parity == u"N") s.parity = QSerialPort::NoParity;
    else if (parity == u"O") s.parity = QSerialPort::OddParity;
    else if (parity == u"E") s.parity = QSerialPort::EvenParity;
    else if (parity == u"M") s.parity = QSerialPort::MarkParity;
    else if (parity == u"S") s.parity = QSerialPort::SpaceParity;
    else return std::nullopt;

    const QString data = parts[2].trimmed();
    if (data == u"5") s.dataBits = QSerialPort::Data5;
    else if (data == u"6") s.dataBits = QSerialPort::Data6;
    else if (data == u"7") s.dataBits = QSerialPort::Data7;
    else if (data == u"8") s.dataBits = QSerialPort::Data8;
    else return std::nullopt;

    const QString stop = parts[3].trimmed();
    if (stop == u"1") s.stopBits = QSerialPort::OneStop;
    // A UART sends 1.5 stop bits when asked for 2 with 5 data bits; the
    // system has no other way to ask for them.
    else if (stop == u"1.5") s.stopBits = QSerialPort::TwoStop;
    else if (stop == u"2") s.stopBits = QSerialPort::TwoStop;
    else return std::nullopt;
    return s;
}

QString CanonicalDevice(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The canonical path of a missing file is empty. The path as given takes its place, so that
    // two missing devices do not compare as equal.
    return canonical.isEmpty() ? path : canonical;
}

QString Errno(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

QString SerialUserName(SerialUser user) {
    switch (user) {
        case SerialUser::CwKeyer: return QStringLiteral("the CW keyer");
        case SerialUser::VoiceKeyer: return QStringLiteral("the voice keyer");
        case SerialUser::KeyerChip: return QStringLiteral("the keyer chip");
        case SerialUser::Tnc: return QStringLiteral("the DX spotting TNC");
    }
    return {};
}

QString SerialDevicePath(int commPort) {
    // COM ports count from 1 and the ttyS devices from 0, so COM1 is /dev/ttyS0 unless the setting
    // SerialDevice1 names another.
    return GetSetting(QStringLiteral("SerialDevice%1").arg(commPort),
                      QStringLiteral("/dev/ttyS%1").arg(commPort - 1));
}

SerialPort::SerialPort(SerialUser user, QObject* parent)
    : QObject(parent), user_(user), port_(new QSerialPort(this)) {
    // A static, so however many ports are made, the release functions are registered once.
    [[maybe_unused]] static const bool released = AddDeviceReleases(CloseAllSerialPorts, ReleaseSerialPortsFromSignal);
    connect(port_, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) { OnPortError(error); });
}

// Lowers the lines and closes, but does not send the release bytes. An owner that needs them sent
// calls Release first.
SerialPort::~SerialPort() { CloseDevice(); }

bool SerialPort::Fail(int number, const QString& description) {
    lastError_ = {number, description};
    return false;
}

bool SerialPort::SetCommPort(int commPort) {
    // The device is looked up from the number when the port opens, so changing it under an open
    // port would make the messages name the wrong one. The range is checked in OpenDevice, not
    // here.
    if (PortOpen())
        return Fail(kPortOpenNow, QStringLiteral("Operation not valid while the port is opened: "
                                                 "COM%1 is open.").arg(commPort_));
    commPort_ = commPort;
    return true;
}

bool SerialPort::SetSettings(const QString& settings) {
    if (!ParseSettings(settings))
        return Fail(kInvalidProperty,
                    QStringLiteral("Invalid property value: the settings \"%1\" are not "
                                   "speed,parity,data bits,stop bits.").arg(settings));
    // The Apply functions read the member, so the new value has to be stored before it is tried.
    // If the device refuses, the old value goes back both into the member and to the device, which
    // may have taken part of the new one.
    const QString old = std::exchange(settings_, settings);
    if (PortOpen() && !ApplySettings()) {
        settings_ = old;
        ApplySettings();
        return Fail(kSettingsRefused, QStringLiteral("COM%1 (%2) refused the settings \"%3\".")
                                          .arg(commPort_).arg(devicePath_, settings));
    }
    return true;
}

bool SerialPort::SetHandshaking(int mode) {
    if (mode < 0 || mode > 3)
        return Fail(kInvalidProperty,
                    QStringLiteral("Invalid property value: handshaking %1 is not 0 to 3.").arg(mode));
    // Same order as in SetSettings: store, try, and on refusal restore the old mode in the member
    // and on the device.
    const int old = std::exchange(handshaking_, mode);
    if (PortOpen() && !ApplyHandshaking()) {
        handshaking_ = old;
        ApplyHandshaking();
        return Fail(kSettingsRefused, QStringLiteral("COM%1 (%2) refused handshaking %3.")
                                          .arg(commPort_).arg(devicePath_).arg(mode));
    }
    return true;
}

// The wish is kept even while the port is closed, and OpenDevice raises the line from it. On an
// open port a refusal is only logged, so the caller does not learn of it.
void SerialPort::SetDTREnable(bool on) {
    dtrEnable_ = on;
    if (PortOpen()) ApplyLine(TIOCM_DTR, on, "DTR");
}

void SerialPort::SetRTSEnable(bool on) {
    rtsEnable_ = on;
    if (PortOpen()) ApplyLine(TIOCM_RTS, on, "RTS");
}

// fd_ is the one mark of an open port: OpenDevice sets it after QSerialPort has opened, and
// CloseDevice resets it before QSerialPort closes.
bool SerialPort::PortOpen() const { return fd_ >= 0; }

bool SerialPort::SetPortOpen(bool open) {
    if (!open) {
        CloseDevice();
        return true;
    }
    if (PortOpen())
        return Fail(kAlreadyOpen, QStringLiteral("Port already open: COM%1 (%2).")
                                      .arg(commPort_).arg(devicePath_));
    return OpenDevice();
}

bool SerialPort::OpenDevice() {
    devicePath_.clear();
    if (commPort_ < 1 || commPort_ > 255)
        return Fail(kInvalidPort, QStringLiteral("Invalid port number: COM%1.").arg(commPort_));
    devicePath_ = SerialDevicePath(commPort_);
    const QString com = QStringLiteral("COM%1 (%2)").arg(commPort_).arg(devicePath_);
    const QString device = CanonicalDevice(devicePath_);
    // One pass both finds the first free slot and looks for the device in the others. It cannot
    // stop at a free slot, as the holder may sit in a later one.
    int freeSlot = -1;
    for (int i = 0; i < kSlots; ++i) {
        if (!gOpen[i].port) {
            if (freeSlot < 0) freeSlot = i;
        } else if (gOpen[i].device == device) {
            return Fail(kNotAvailable, QStringLiteral("The port %1 is in use by %2.")
                                           .arg(com, SerialUserName(gOpen[i].port->user_)));
        }
    }
    if (freeSlot < 0)
        return Fail(kNotAvailable, QStringLiteral("Too many serial ports are open to open %1.").arg(com));

    // Checked before the real open: a device that is not a serial port
    // (a FIFO, /dev/zero) is never opened for use, and nothing waits.
    const QByteArray path = devicePath_.toLocal8Bit();
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        const int error = errno;
        // Without search permission on a directory of the path, stat cannot tell whether the
        // device exists, so this is reported as not available and not as a wrong port number.
        if (error == EACCES)
            return Fail(kNotAvailable, QStringLiteral("%1 cannot be reached: %2 (the user needs the "
                                                      "dialout group).").arg(com, Errno(error)));
        return Fail(kInvalidPort, QStringLiteral("Invalid port number: %1 does not exist.").arg(com));
    }
    if (!S_ISCHR(st.st_mode))
        return Fail(kInvalidPort,
                    QStringLiteral("Invalid port number: %1 is not a character device.").arg(com));
    // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the device from
    // becoming the program's controlling terminal.
    const int probe = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM)
            return Fail(kNotAvailable, QStringLiteral("%1 cannot be opened: %2 (the user needs the "
                                                      "dialout group).").arg(com, Errno(error)));
        if (error == EBUSY)
            return Fail(kNotAvailable, QStringLiteral("The port %1 is in use.").arg(com));
        return Fail(kInvalidPort, QStringLiteral("Invalid port number: %1: %2.").arg(com, Errno(error)));
    }
    termios t {};
    // Only a terminal device answers tcgetattr; /dev/zero is a character device too and is sorted
    // out here.
    const bool isSerial = ::tcgetattr(probe, &t) == 0;
    ::close(probe);
    if (!isSerial)
        return Fail(kInvalidPort, QStringLiteral("Invalid port number: %1 is not a serial port.").arg(com));

    // Dereferenced below without a check, so settings_ must hold text that parses. SetSettings
    // keeps to this by parsing before it stores.
    const std::optional<ParsedSettings> s = ParseSettings(settings_);
    port_->setPortName(devicePath_);
    port_->setBaudRate(s->baud);
    port_->setParity(s->parity);
    port_->setDataBits(s->dataBits);
    port_->setStopBits(s->stopBits);
    port_->setFlowControl(QSerialPort::NoFlowControl);  // handshaking is set below, by termios
    if (!port_->open(QIODevice::ReadWrite)) {
        // Error and text are taken before clearError resets them. OnPortError ignores the failure
        // itself, since fd_ is still -1.
        const QSerialPort::SerialPortError error = port_->error();
        const QString reason = port_->errorString();
        port_->clearError();
        if (error == QSerialPort::PermissionError)
            return Fail(kNotAvailable, QStringLiteral("The port %1 is in use or not permitted: %2.")
                                           .arg(com, reason));
        if (error == QSerialPort::UnsupportedOperationError)
            return Fail(kSettingsRefused, QStringLiteral("%1 refused the settings \"%2\": %3.")
                                              .arg(com, settings_, reason));
        if (error == QSerialPort::DeviceNotFoundError)
            return Fail(kInvalidPort, QStringLiteral("Invalid port number: %1 does not exist.").arg(com));
        return Fail(kNotAvailable, QStringLiteral("The port %1 cannot be opened: %2.").arg(com, reason));
    }
    // From here on the port counts as open, and a failure has to go through CloseDevice to give
    // the slot back.
    fd_ = port_->handle();
    slot_ = freeSlot;
    gOpen[slot_].port = this;
    gOpen[slot_].device = device;
    // Needs slot_ to be set, and comes before the descriptor is stored, so that the signal handler
    // finds the bytes as soon as it finds the port.
    SetReleaseBytes(releaseBytes_);
    gOpen[slot_].fd.store(fd_);
    vanished_ = false;
    if (!ApplyHandshaking()) {
        CloseDevice();
        return Fail(kSettingsRefused, QStringLiteral("%1 refused handshaking %2.").arg(com).arg(handshaking_));
    }
    // Linux raised both lines on open: both go down at once, then the
    // enabled ones up.
    int both = TIOCM_DTR | TIOCM_RTS;
    if (::ioctl(fd_, TIOCMBIC, &both) != 0) {
        std::fprintf(stderr, "%s: cannot set the DTR and RTS lines (%s); going on without them.\n",
                     qPrintable(com), std::strerror(errno));
    } else {
        // Raised one by one from the stored wishes. A line that cannot be set does not fail the
        // open, since the port can still carry data.
        if (dtrEnable_) ApplyLine(TIOCM_DTR, true, "DTR");
        if (rtsEnable_) ApplyLine(TIOCM_RTS, true, "RTS");
    }
    lastError_ = {};
    return true;
}

// The lines go down while the descriptor is still valid. The slot is emptied before the close, so
// the signal handler cannot use a number the system has given away again. With fd_ already -1, an
// error that QSerialPort reports while closing is not taken for a vanished device.
void SerialPort::CloseDevice() {
    if (!PortOpen()) return;
    int both = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd_, TIOCMBIC, &both);
    gOpen[slot_].fd.store(-1);
    gOpen[slot_].releaseCount.store(0);
    gOpen[slot_].port = nullptr;
    gOpen[slot_].device.clear();
    slot_ = -1;
    fd_ = -1;
    port_->close();
    port_->clearError();
}

bool SerialPort::ApplySettings() {
    const std::optional<ParsedSettings> s = ParseSettings(settings_);
    // Stops at the first value refused, so the earlier ones may already be in force; SetSettings
    // then applies the old settings again.
    return s && port_->setBaudRate(s->baud) && port_->setParity(s->parity) &&
           port_->setDataBits(s->dataBits) && port_->setStopBits(s->stopBits);
}

bool SerialPort::ApplyHandshaking() {
    termios t {};
    if (::tcgetattr(fd_, &t) != 0) return false;
    // All flow control is cleared first, so going from mode 3 to mode 1 leaves no RTS/CTS behind.
    // Mode 1 is XON/XOFF, 2 is RTS/CTS and 3 is both.
    t.c_cflag &= ~CRTSCTS;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (handshaking_ == 1 || handshaking_ == 3) t.c_iflag |= IXON | IXOFF;
    if (handshaking_ == 2 || handshaking_ == 3) t.c_cflag |= CRTSCTS;
    return ::tcsetattr(fd_, TCSANOW, &t) == 0;
}

void SerialPort::ApplyLine(int line, bool on, const char* name) {
    if (!SetLineFast(line, on))
        std::fprintf(stderr, "COM%d (%s): cannot set the %s line (%s); going on without it.\n",
                     commPort_, qPrintable(devicePath_), name, std::strerror(errno));
}

// One system call with no log and no text built, so that the Morse keyer can use it inside a
// character. TIOCMBIS and TIOCMBIC change only the line named and leave the other as it is.
bool SerialPort::SetLineFast(int line, bool on) noexcept {
    return fd_ >= 0 && ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line) == 0;
}

// Unlike SetDTREnable this reports a refusal to the caller and logs nothing. On a closed port it
// returns false but still stores the wish for the next open.
bool SerialPort::SetDTR(bool on) noexcept {
    dtrEnable_ = on;
    return SetLineFast(TIOCM_DTR, on);
}

bool SerialPort::SetRTS(bool on) noexcept {
    rtsEnable_ = on;
    return SetLineFast(TIOCM_RTS, on);
}

bool SerialPort::Output(const QString& text) {
    if (!PortOpen())
        return Fail(kNotOpen, QStringLiteral("The device is not open: COM%1.").arg(commPort_));
    // The text goes out as one byte per character in code page 1252, so the count compared below
    // is in bytes of that encoding.
    const QByteArray bytes = EncodeCp1252(text);
    if (port_->write(bytes) != bytes.size())
        return Fail(kNotAvailable, QStringLiteral("COM%1 (%2) cannot be written: %3.")
                                       .arg(commPort_).arg(devicePath_, port_->errorString()));
    // Whatever the device takes now goes at once; the rest when it is ready.
    port_->flush();
    return true;
}

void SerialPort::SetReadBufferSize(qint64 bytes) { port_->setReadBufferSize(bytes); }

QString SerialPort::Input() {
    // More than a test for empty: InBufferCount also brings in what the kernel holds, so readAll
    // returns that as well.
    if (InBufferCount() == 0) return {};
    return DecodeCp1252(port_->readAll());
}

int SerialPort::InBufferCount() {
    if (!PortOpen()) return 0;
    // Bytes the kernel holds are taken in now, without waiting for the event
    // loop to deliver them.
    int waiting = 0;
    if (::ioctl(fd_, FIONREAD, &waiting) == 0 && waiting > 0) port_->waitForReadyRead(0);
    return PortOpen() ? int(port_->bytesAvailable()) : 0;
}

// Unlike Output, this waits until QSerialPort has handed all bytes to the system, and returns
// false if that fails or takes too long. It sets no error text of its own.
bool SerialPort::OutputBytes(const char* bytes, qsizetype count) {
    if (!PortOpen() || vanished_ || port_->write(bytes, count) != count) return false;
    QElapsedTimer waited;
    waited.start();
    while (port_->bytesToWrite() > 0) {
        // The 500 ms are for the whole call, not for each wait: after 120 ms the next wait may
        // last 380 ms at most.
        const int left = 500 - int(waited.elapsed());
        if (left <= 0 || !port_->waitForBytesWritten(left)) return false;
    }
    return PortOpen() && !vanished_;
}

qsizetype SerialPort::InputBytes(char* into, qsizetype room) {
    if (!PortOpen() || vanished_) return -1;
    // A device that went away shows here: its read fails and OnPortError marks it.
    if (port_->bytesAvailable() == 0) port_->waitForReadyRead(0);
    if (vanished_) return -1;
    // -1 is kept for a port that is closed or gone. A failed read that did not mark the device as
    // gone becomes 0, the same as no data.
    return std::max<qint64>(port_->read(into, room), 0);
}

bool SerialPort::WaitForInput(int ms) {
    if (!PortOpen() || vanished_) return false;
    // Bytes already taken in count as input. Without that test the wait would be for new ones and
    // could time out with data at hand.
    return port_->bytesAvailable() > 0 || port_->waitForReadyRead(ms);
}

int SerialPort::OutBufferCount() {
    if (!PortOpen()) return 0;
    int queued = 0;
    if (::ioctl(fd_, TIOCOUTQ, &queued) != 0) queued = 0;
    // Adds the bytes QSerialPort still holds to those waiting in the driver: 10 and 4 give 14. If
    // the driver cannot tell, its share counts as 0.
    return int(port_->bytesToWrite()) + queued;
}

void SerialPort::SetInBufferSize(qint64 bytes) { port_->setReadBufferSize(bytes); }

void SerialPort::SetReleaseBytes(const QByteArray& bytes) {
    // Cut to the 8 bytes a slot has room for, so Release and the signal handler send the same
    // bytes. On a closed port they are only kept, and OpenDevice copies them into the slot.
    releaseBytes_ = bytes.left(int(sizeof OpenSlot::release));
    if (slot_ < 0) return;
    OpenSlot& slot = gOpen[slot_];
    // With the count at 0 during the copy, a signal in the middle sends no release bytes instead
    // of a mixture of old and new ones.
    slot.releaseCount.store(0);
    std::memcpy(slot.release, releaseBytes_.constData(), size_t(releaseBytes_.size()));
    slot.releaseCount.store(int(releaseBytes_.size()));
}

void SerialPort::Release() {
    // The bytes go first, as CloseDevice ends the connection. Their result is not looked at: the
    // port is closed even when the device no longer takes them, after 500 ms of waiting at most.
    if (PortOpen() && !releaseBytes_.isEmpty()) OutputBytes(releaseBytes_.constData(), releaseBytes_.size());
    CloseDevice();
}

void SerialPort::OnPortError(int error) {
    // A serial port reads only when the device has something: a failed or
    // empty read there means the device hung up (unplugged, far end gone),
    // whatever error the read reported.
    if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError) || !PortOpen() ||
        vanished_)
        return;
    // Set at once, so that OutputBytes, InputBytes and WaitForInput give up before the queued
    // close has run, and a second error does not queue another.
    vanished_ = true;
    lastError_ = {kNotAvailable, QStringLiteral("The port COM%1 (%2) went away.")
                                     .arg(commPort_).arg(devicePath_)};
    // Closed once the serial port's own handling has returned.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A port closed and opened again in the meantime has the mark cleared, and this late
            // call must not close the new connection.
            if (!vanished_) return;
            CloseDevice();
            emit DeviceVanished();
        },
        Qt::QueuedConnection);
}

void CloseSerialPortOf(SerialUser user) {
    // Goes on after a match, so a user holding several ports loses them all. Release empties the
    // slot it is called from, which is harmless to a walk over a fixed array.
    for (OpenSlot& slot : gOpen)
        if (slot.port && slot.port->User() == user) slot.port->Release();
}

SerialPort* SerialPortOf(SerialUser user) {
    // Gives the port in the lowest slot if the user has more than one open.
    for (OpenSlot& slot : gOpen)
        if (slot.port && slot.port->User() == user) return slot.port;
    return nullptr;
}

void CloseAllSerialPorts() {
    // Ports that have release bytes send them one after another, so the waits of up to 500 ms can
    // add up.
    for (OpenSlot& slot : gOpen)
        if (slot.port) slot.port->Release();
}

void ReleaseSerialPortsFromSignal() noexcept {
    for (OpenSlot& slot : gOpen) {
        // Taking the descriptor out in one atomic step means that a second signal finds -1 here
        // and does not close the same number twice.
        const int fd = slot.fd.exchange(-1);
        if (fd < 0) continue;
        // Written straight to the descriptor, since Qt's buffers cannot be used in a signal
        // handler. There is no wait and no second try: lowering the lines follows whatever the
        // write returned.
        if (const int n = slot.releaseCount.load(); n > 0) {
            [[maybe_unused]] const ssize_t written = ::write(fd, slot.release, size_t(n));
        }
        int both = TIOCM_DTR | TIOCM_RTS;
        ::ioctl(fd, TIOCMBIC, &both);
        ::close(fd);
    }
}
