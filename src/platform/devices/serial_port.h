#pragma once
// A serial port as the program's windows use one: a COM number, a settings
// text, handshaking, the DTR and RTS lines, open and close, text out and in.
//
// COM N is the device named by the per-user setting "SerialDevice<N>"
// (default /dev/ttyS<N-1>; a USB adapter is best named by its
// /dev/serial/by-id/... link). Only a character device that answers
// tcgetattr is opened, never waiting on the open, and exclusively.
//
// Each port object belongs to one user of the program. One registry knows
// which device each user holds; a user that must take the port of another
// calls CloseSerialPortOf(that user) first, and opening a device another user
// of the program holds fails with a message naming that user.
//
// Failures are reported as an error number and a description, like the
// run-time errors of the original serial control:
//   380  invalid property value (a settings text or handshaking mode)
//   8000 operation not valid while the port is open (changing the COM number)
//   8002 invalid port number (no device, not a character device, not a serial port)
//   8005 port already open
//   8010 the device is not available (in use, no permission, disappeared)
//   8012 the device is not open
//   8015 the device refused the settings
//
// Lines inside a Morse character: SetDTR/SetRTS are one ioctl each on the
// port's handle (no allocation, no signal, no slot on line changes); they
// return false when the device refuses, so the caller can take its failure
// path. Every open port is also released (both lines low, then closed) on
// every way out of the program: the release hooks of platform/exit.h and the
// signal handlers of platform/signal_release.h. A user of SerialPort needs to
// register nothing for that.
//
// Everything runs on the user-interface thread.
#include <QByteArray>
#include <QObject>
#include <QString>

class QSerialPort;

enum class SerialUser { CwKeyer, VoiceKeyer, KeyerChip, Tnc };

// "the CW keyer", "the voice keyer", "the keyer chip", "the DX spotting TNC".
QString SerialUserName(SerialUser user);
// The device of COM n: the setting "SerialDevice<n>", else /dev/ttyS<n-1>.
QString SerialDevicePath(int commPort);

struct SerialError {
    int number = 0;  // 0: no error
    QString description;
};

class SerialPort : public QObject {
    Q_OBJECT
public:
    explicit SerialPort(SerialUser user, QObject* parent = nullptr);
    ~SerialPort() override;  // closes the port, lines low

    SerialUser User() const { return user_; }

    int CommPort() const { return commPort_; }
    // Refused (8000) while the port is open.
    bool SetCommPort(int commPort);

    // "baud,P,D,S": speed (any whole number above 0; 14400 too), parity
    // N/O/E/M/S, data bits 5 to 8, stop bits 1, 1.5 or 2. Initially
    // "9600,N,8,1". Refused (380) when malformed; applied at once while open
    // (8015 when the device refuses; the old text stays).
    QString Settings() const { return settings_; }
    bool SetSettings(const QString& settings);

    // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both. Anything else is refused (380).
    int Handshaking() const { return handshaking_; }
    bool SetHandshaking(int mode);

    // Kept while closed and applied right after open (Linux raises both lines
    // on open: both are cleared at once, then the enabled ones raised). While
    // open the line follows at once. A device that has no modem lines (a
    // pseudo-terminal) is noted on standard error, not a failure.
    bool DTREnable() const { return dtrEnable_; }
    void SetDTREnable(bool on);
    bool RTSEnable() const { return rtsEnable_; }
    void SetRTSEnable(bool on);

    bool PortOpen() const;
    // true opens (8002, 8005, 8010, 8015 on failure), false closes (lines low
    // first; closing a closed port does nothing). Returns false on failure,
    // with LastError() set and the port closed.
    bool SetPortOpen(bool open);
    const SerialError& LastError() const { return lastError_; }
    // The device path used by the last open attempt.
    const QString& DevicePath() const { return devicePath_; }

    // Each character as one Windows-1252 byte, nothing added. 8012 when closed.
    bool Output(const QString& text);
    // Every byte waiting at the port, as text; empty when nothing waits or closed.
    QString Input();
    // At most this many received bytes are held for Input (0: no bound);
    // past it the device is not read until Input takes them, so a flood
    // waits in the device and the sender instead of in memory.
    void SetReadBufferSize(qint64 bytes);
    int InBufferCount();

    // Inside a Morse character: one ioctl, false when the device refuses or
    // the port is closed.
    bool SetDTR(bool on) noexcept;
    bool SetRTS(bool on) noexcept;

    // True once the device went away while open (unplugged); the port is
    // closed then. Cleared by the next successful open.
    bool Vanished() const { return vanished_; }

    // For a device that speaks a byte protocol (the keyer chip), driven
    // without the event loop:
    // Raw bytes, handed to the device before this returns (half a second at
    // most); false when closed, gone or not taken.
    bool OutputBytes(const char* bytes, qsizetype count);
    // Up to `room` bytes waiting now, without blocking: the count (0 none),
    // -1 when the port is closed or the device went away.
    qsizetype InputBytes(char* into, qsizetype room);
    // Waits up to `ms` for input; true when some is waiting.
    bool WaitForInput(int ms);
    // Bytes written that the device has not sent yet.
    int OutBufferCount();
    // At most this many received bytes are held until read (0: no limit), so
    // a flooding device cannot grow the program.
    void SetInBufferSize(qint64 bytes);
    // Up to 8 bytes written to the device before its lines drop whenever the
    // port is taken from its owner: by CloseSerialPortOf, on every way out of
    // the program and from the signal handlers. Not written by SetPortOpen(false).
    void SetReleaseBytes(const QByteArray& bytes);
    // Writes the release bytes, then closes (lines low).
    void Release();

signals:
    // The device went away while open; the port is already closed.
    void DeviceVanished();

private:
    bool Fail(int number, const QString& description);
    bool OpenDevice();
    void CloseDevice();
    bool ApplySettings();
    bool ApplyHandshaking();
    void ApplyLine(int line, bool on, const char* name);
    bool SetLineFast(int line, bool on) noexcept;
    void OnPortError(int error);

    SerialUser user_;
    int commPort_ = 1;
    QString settings_ = QStringLiteral("9600,N,8,1");
    int handshaking_ = 0;
    bool dtrEnable_ = false;
    bool rtsEnable_ = false;
    bool vanished_ = false;
    SerialError lastError_;
    QString devicePath_;
    QSerialPort* port_;
    int fd_ = -1;
    int slot_ = -1;  // entry in the release table while open
    QByteArray releaseBytes_;
};

// Closes the open port of that user, if any (its release bytes, then lines low).
void CloseSerialPortOf(SerialUser user);
// The open port of that user; nullptr when it holds none.
SerialPort* SerialPortOf(SerialUser user);
// Every open port: release bytes, lines low, closed. Runs from the release hooks.
void CloseAllSerialPorts();
// From a signal handler: the release bytes written, both lines of every open
// port low and its handle closed, with async-signal-safe calls only.
void ReleaseSerialPortsFromSignal() noexcept;
