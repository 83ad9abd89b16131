/*
 * Turns the signals of one QTcpSocket into two events, data and error. Received bytes go through
 * the option filter, are decoded and gather in received_ until GetData takes them. Connect, Close
 * and the destructor share Drop, which clears what belongs to one connection and advances
 * generation_, the number that queued errors are checked against.
 */
#include "platform/devices/telnet_socket.h"

#include <QNetworkProxy>
#include <QTcpSocket>

#include <utility>

#include "platform/cp1252.h"

namespace {

constexpr int kTimedOut = 10060;
constexpr int kShutDown = 10058;

}  // namespace

int WinsockErrorNumber(int qtSocketError, QStringView qtErrorText) {
    switch (QAbstractSocket::SocketError(qtSocketError)) {
    case QAbstractSocket::ConnectionRefusedError: return 10061;
    case QAbstractSocket::RemoteHostClosedError: return kShutDown;
    case QAbstractSocket::HostNotFoundError: return 11001;
    case QAbstractSocket::SocketAccessError: return 10013;
    case QAbstractSocket::SocketResourceError: return 10055;
    case QAbstractSocket::SocketTimeoutError: return kTimedOut;
    case QAbstractSocket::AddressInUseError: return 10048;
    case QAbstractSocket::SocketAddressNotAvailableError: return 10049;
    case QAbstractSocket::UnsupportedSocketOperationError: return 10047;
    case QAbstractSocket::NetworkError:
        // Qt files these under one code and names them in its (untranslated) text.
        if (qtErrorText == u"Network unreachable") return 10051;
        if (qtErrorText == u"Host unreachable") return 10065;
        if (qtErrorText == u"Connection timed out") return kTimedOut;
        // Matched as a fragment in any letter case, unlike the exact comparisons above; text that
        // fits none of them gives 10050.
        if (qtErrorText.contains(u"reset", Qt::CaseInsensitive)) return 10054;
        return 10050;
    default: return 10050;
    }
}

TelnetSocket::TelnetSocket(QObject* parent) : QObject(parent), socket_(new QTcpSocket(this)) {
    // Overrides an application-wide proxy, so the connection goes straight to the host.
    socket_->setProxy(QNetworkProxy::NoProxy);
    // One arrival is at most this much: a flood waits in the kernel and is
    // taken in slices, each pass of the event loop one of them.
    socket_->setReadBufferSize(64 * 1024);
    connectTimer_.setSingleShot(true);
    connect(&connectTimer_, &QTimer::timeout, this, &TelnetSocket::OnConnectTimeout);
    connect(socket_, &QTcpSocket::connected, &connectTimer_, &QTimer::stop);
    connect(socket_, &QTcpSocket::readyRead, this, &TelnetSocket::OnReadyRead);
    connect(socket_, &QTcpSocket::errorOccurred, this, &TelnetSocket::OnSocketError);
}

TelnetSocket::~TelnetSocket() { Drop(); }

bool TelnetSocket::SetRemotePort(int port) {
    if (port < 1 || port > 65535) return false;
    port_ = port;
    return true;
}

// An empty host still returns true, since that failure arrives as an Error event. Drop has to run
// before ReportError: advancing the generation afterwards would discard the new error.
bool TelnetSocket::Connect() {
    Drop();
    if (port_ == 0) return false;
    if (host_.trimmed().isEmpty()) {
        ReportError(11001, QStringLiteral("Host not found"));
        return true;
    }
    // Started before connectToHost, because a connect that fails inside that call stops the timer
    // in OnSocketError; started later, it would be left running.
    connectTimer_.start(connectTimeout_);
    socket_->connectToHost(host_, quint16(port_));
    return true;
}

void TelnetSocket::Close() { Drop(); }

// Text not yet taken by GetData is lost here, as are bytes still waiting to be sent.
void TelnetSocket::Drop() {
    ++generation_;
    connectTimer_.stop();
    socket_->abort();
    peerClosed_ = false;
    options_.Reset();
    received_.clear();
}

int TelnetSocket::State() const {
    switch (socket_->state()) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState: return kConnecting;
    case QAbstractSocket::ConnectedState: return kConnected;
    case QAbstractSocket::ClosingState: return kClosing;
    // Qt reports a socket closed by the node as unconnected, so the flag keeps the state at 8
    // until Drop clears it.
    default: return peerClosed_ ? kClosing : kClosed;
    }
}

bool TelnetSocket::SendData(QStringView text) {
    if (State() != kConnected) return false;
    const QByteArray bytes = EncodeCp1252(text);
    // A full count means Qt accepted the bytes, not that the node received them.
    if (socket_->write(bytes) != bytes.size()) return false;
    socket_->flush();
    return true;
}

QString TelnetSocket::GetData() { return std::exchange(received_, QString()); }

void TelnetSocket::OnReadyRead() {
    QByteArray replies;
    const QByteArray data = options_.Filter(socket_->readAll(), replies);
    if (!replies.isEmpty()) {
        socket_->write(replies);
        socket_->flush();
    }
    // A block holding nothing but negotiation raises no event.
    if (data.isEmpty()) return;
    received_.append(DecodeCp1252(data));
    // The count covers all unread text: 10 characters waiting and 5 new ones give 15.
    emit DataArrival(received_.size());
}

void TelnetSocket::OnSocketError() {
    connectTimer_.stop();
    const QAbstractSocket::SocketError error = socket_->error();
    if (error == QAbstractSocket::RemoteHostClosedError) peerClosed_ = true;
    ReportError(WinsockErrorNumber(error, socket_->errorString()), socket_->errorString());
}

void TelnetSocket::OnConnectTimeout() {
    if (State() != kConnecting) return;
    socket_->abort();
    ReportError(kTimedOut, QStringLiteral("Connection timed out"));
}

// Reported from the event loop, never from inside the call that failed, so
// the caller finishes its own steps first (Qt fails some connects at once).
void TelnetSocket::ReportError(int number, const QString& description) {
    // If the call fails in generation 3 and Close then makes it 4, the queued call finds 3 against
    // 4 and emits nothing.
    const unsigned generation = generation_;
    QMetaObject::invokeMethod(
        this,
        [this, generation, number, description] {
            if (generation == generation_) emit Error(number, description);
        },
        Qt::QueuedConnection);
}
