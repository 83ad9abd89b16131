#pragma once
// The telnet cluster link: a TCP client socket with the states, events and
// error numbers of the socket control the DX spotting window was designed
// around, on QTcpSocket.
//
// States: 0 closed, 6 connecting (the host lookup included), 7 connected,
// 8 closing (the node closed its end; Close() or Connect() clears it).
// Connect() returns at once; the outcome comes later as data or as one Error
// event, never from inside Connect() itself. A connection not made within
// the connect time-out (30 s) is dropped and reported as 10060.
//
// Errors carry Winsock numbers: 10061 refused, 11001 host not found, 10051
// network unreachable, 10065 host unreachable, 10060 timed out, 10058 the
// node closed the connection, 10054 reset, 10048 and 10049 address faults,
// 10013 access denied, 10055 no buffer space, 10050 any other network
// failure.
//
// Each character is one Windows-1252 byte both ways. Telnet option
// negotiation is taken out of the received data and refused (see
// telnet_options.h); those refusals are the only bytes the socket sends of
// its own, and nothing at all is sent on connect.
#include <QObject>
#include <QString>
#include <QStringView>
#include <QTimer>

#include <chrono>

#include "platform/devices/telnet_options.h"

class QTcpSocket;

class TelnetSocket : public QObject {
    Q_OBJECT
public:
    static constexpr int kClosed = 0;
    static constexpr int kConnecting = 6;
    static constexpr int kConnected = 7;
    static constexpr int kClosing = 8;
    static constexpr std::chrono::milliseconds kConnectTimeout{30000};

    explicit TelnetSocket(QObject* parent = nullptr);
    ~TelnetSocket() override;

    const QString& RemoteHost() const { return host_; }
    void SetRemoteHost(const QString& host) { host_ = host; }
    int RemotePort() const { return port_; }
    // 1 to 65535; anything else is refused (false) and the port stays.
    bool SetRemotePort(int port);
    void SetConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }

    // Drops any connection, then starts connecting to RemoteHost:RemotePort
    // (an empty host is not found). False, nothing started, while no port is set.
    bool Connect();
    // Drops any connection; harmless when there is none.
    void Close();
    int State() const;

    // Only while connected; false otherwise or when the write fails.
    bool SendData(QStringView text);
    // All data received and not yet read, options taken out.
    QString GetData();

signals:
    // Data arrived (the count of characters waiting for GetData).
    void DataArrival(qsizetype bytesTotal);
    void Error(int number, const QString& description);

private:
    void OnReadyRead();
    void OnSocketError();
    void OnConnectTimeout();
    void ReportError(int number, const QString& description);
    void Drop();

    QTcpSocket* socket_;
    QTimer connectTimer_;
    std::chrono::milliseconds connectTimeout_ = kConnectTimeout;
    QString host_;
    int port_ = 0;
    bool peerClosed_ = false;
    unsigned generation_ = 0;  // an error of an earlier connection is not reported
    TelnetOptionFilter options_;
    QString received_;
};

// The Winsock number of a Qt socket error; Qt's text tells the network
// failures apart.
int WinsockErrorNumber(int qtSocketError, QStringView qtErrorText);
