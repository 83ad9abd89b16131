#include "platform/devices/agw_client.h"

#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QTcpSocket>

#include <algorithm>
#include <utility>

#include <poll.h>
#include <sys/socket.h>

#include "platform/ax25_call.h"
#include "platform/cp1252.h"
#include "platform/settings.h"

namespace {

constexpr uint8_t kTextPid = 0xF0;
// How long a closing session waits for the engine to take its last frames.
constexpr int kCloseTimeoutMs = 1000;
// One wait inside StartPoll, between two runs of the caller's pump.
constexpr int kWaitSliceMs = 10;

bool IsMonitorKind(char kind) { return kind == 'U' || kind == 'I' || kind == 'S' || kind == 'T'; }

}  // namespace

AgwClient::AgwClient(QObject* parent) : QObject(parent), socket_(new QTcpSocket(this)) {
    socket_->setProxy(QNetworkProxy::NoProxy);
    // Qt's own buffer stays small; the kernel holds the rest until the next read.
    socket_->setReadBufferSize(256 * 1024);
    connect(socket_, &QTcpSocket::readyRead, this, &AgwClient::OnReadyRead);
    connect(socket_, &QTcpSocket::disconnected, this, &AgwClient::OnLinkDown);
    connect(socket_, &QTcpSocket::errorOccurred, this, &AgwClient::OnLinkDown);
}

AgwClient::~AgwClient() { Close(); }

bool AgwClient::Fail(const QString& reason) {
    lastError_ = reason;
    return false;
}

bool AgwClient::StartPoll(const QString& ownCall, const Pump& pump) {
    if (starting_) return Fail(QStringLiteral("A registration is already under way."));
    Close();
    lastError_.clear();
    const QString call = Ax25CallOf(ownCall);
    if (call.isEmpty())
        return Fail(QStringLiteral("\"%1\" is no AX.25 call (1 to 6 letters or digits, SSID -0 to -15).")
                        .arg(ownCall.trimmed()));
    const QString host = GetSetting(QStringLiteral("AGWHost"), QStringLiteral("127.0.0.1")).trimmed();
    bool ok = false;
    const int port = GetSetting(QStringLiteral("AGWPort"), QStringLiteral("8000")).trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return Fail(QStringLiteral("The setting AGWPort is no port number (1 to 65535)."));

    starting_ = true;
    socket_->connectToHost(host, quint16(port));
    if (!WaitConnected(pump)) {
        const QString why = socket_->errorString();
        starting_ = false;
        Close();
        return Fail(QStringLiteral("No engine answers at %1:%2 (%3).").arg(host).arg(port).arg(why));
    }
    call_ = call;
    callBytes_ = call.toLatin1();
    answer_ = -1;
    const bool answered = Send('X', {}, {}, 0) && WaitFor([this] { return answer_ >= 0; }, pump);
    starting_ = false;
    if (!answered || answer_ != 1) {
        Close();
        return Fail(answered ? QStringLiteral("The engine refused the call %1.").arg(call)
                             : QStringLiteral("The engine did not answer the registration of %1.").arg(call));
    }
    // 'm' toggles the monitor frames; each connection starts with them off.
    if (!Send('m', {}, {}, 0)) {
        Close();
        return Fail(QStringLiteral("The engine's connection failed."));
    }
    registered_ = true;
    return true;
}

bool AgwClient::WaitConnected(const Pump& pump) {
    QElapsedTimer elapsed;
    elapsed.start();
    const auto remaining = [&] { return std::max(0, int(answerTimeout_.count() - elapsed.elapsed())); };
    while (socket_->state() != QAbstractSocket::ConnectedState) {
        if (socket_->state() == QAbstractSocket::UnconnectedState || remaining() == 0) return false;
        // Qt abandons a connect whose wait runs out, so a sliced wait cannot
        // drive it: without a pump one wait covers it all, with one the
        // connect (and a host lookup) finishes in the caller's events.
        if (!pump) {
            socket_->waitForConnected(remaining());
            continue;
        }
        pump();
        if (socket_->state() != QAbstractSocket::ConnectedState)
            ::poll(nullptr, 0, std::min(kWaitSliceMs, remaining()));
    }
    return true;
}

bool AgwClient::WaitFor(const std::function<bool()>& done, const Pump& pump) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        const qint64 left = answerTimeout_.count() - elapsed.elapsed();
        if (socket_->state() != QAbstractSocket::ConnectedState || left <= 0) return false;
        socket_->waitForReadyRead(int(std::min<qint64>(kWaitSliceMs, left)));
        if (pump) pump();
    }
    return true;
}

bool AgwClient::Send(char kind, const QByteArray& to, const QByteArray& data, uint8_t pid) {
    if (socket_->state() != QAbstractSocket::ConnectedState) return false;
    const QByteArray bytes =
        EncodeAgwFrame(AgwFrame{.port = 0, .kind = kind, .pid = pid, .callFrom = callBytes_, .callTo = to, .data = data});
    if (socket_->write(bytes) != bytes.size()) return false;
    socket_->flush();  // into the kernel now, not at the next pass of an event loop
    return true;
}

bool AgwClient::PutData(const QString& toCall, QStringView data, char kind) {
    if (!Registered()) return false;
    const QString to = toCall.trimmed().toUpper();
    if (!IsAx25Call(to)) return false;
    const QByteArray toBytes = to.toLatin1();
    switch (kind) {
    case 'D': return Send('D', toBytes, EncodeCp1252(data), kTextPid);
    case 'd': return Send('d', toBytes, {}, 0);
    // A wire 'c' would take its PID from the header: 'C' is the plain connect.
    case 'c': return Send('C', toBytes, {}, 0);
    // Anything else, 'P' among them (on the wire it is a login), is not sent.
    default: return false;
    }
}

bool AgwClient::GetData(AgwReceived& frame) {
    if (queue_.empty()) return false;
    Waiting& w = queue_.front();
    frame.kind = w.kind;
    frame.fromCall = DecodeCp1252(w.from);
    frame.data = DecodeCp1252(w.data);
    queue_.pop_front();
    return true;
}

void AgwClient::Close() {
    closing_ = true;
    if (socket_->state() == QAbstractSocket::ConnectedState) {
        if (!callBytes_.isEmpty()) Send('x', {}, {}, 0);
        // Everything written goes out, then our end is shut; reading on to the
        // engine's own close keeps unread input from turning the close into a
        // reset that could cost the engine our last frames.
        QElapsedTimer elapsed;
        elapsed.start();
        while (socket_->bytesToWrite() > 0 && elapsed.elapsed() < kCloseTimeoutMs)
            socket_->waitForBytesWritten(int(kCloseTimeoutMs - elapsed.elapsed()));
        ::shutdown(int(socket_->socketDescriptor()), SHUT_WR);
        while (socket_->state() == QAbstractSocket::ConnectedState && elapsed.elapsed() < kCloseTimeoutMs)
            socket_->waitForReadyRead(int(kCloseTimeoutMs - elapsed.elapsed()));
    }
    socket_->abort();
    closing_ = false;
    reader_.Clear();
    queue_.clear();
    call_.clear();
    callBytes_.clear();
    linkCall_.clear();
    answer_ = -1;
    registered_ = false;
    lost_ = false;
}

void AgwClient::OnReadyRead() {
    const QByteArray bytes = socket_->readAll();
    if (closing_ || lost_) return;
    reader_.Append(bytes);
    AgwFrame frame;
    while (reader_.Next(frame)) Take(frame);
    if (reader_.Broken()) MarkLost();
}

void AgwClient::OnLinkDown() {
    if (closing_ || starting_ || !registered_ || lost_) return;
    if (socket_->state() == QAbstractSocket::ConnectedState) return;  // a wait that ran out, say
    if (socket_->bytesAvailable() > 0) OnReadyRead();
    if (!lost_) MarkLost();
}

void AgwClient::MarkLost() {
    lost_ = true;
    socket_->abort();
    if (!linkCall_.isEmpty()) Enqueue(Waiting{'d', std::exchange(linkCall_, QByteArray()), {}});
}

void AgwClient::Take(const AgwFrame& frame) {
    switch (frame.kind) {
    case 'X':
        if (starting_) answer_ = frame.data.isEmpty() ? 0 : static_cast<unsigned char>(frame.data[0]);
        return;
    case 'C':
        if (linkCall_.isEmpty()) linkCall_ = frame.callFrom;
        Enqueue(Waiting{'c', frame.callFrom, frame.data});
        return;
    case 'd':
        if (frame.callFrom.compare(linkCall_, Qt::CaseInsensitive) == 0) linkCall_.clear();
        Enqueue(Waiting{'d', frame.callFrom, frame.data});
        return;
    case 'I':
    case 'S':
    case 'T':
        if (frame.callFrom == callBytes_ || frame.callTo == callBytes_) return;  // our own link
        [[fallthrough]];
    case 'D':
    case 'U': Enqueue(Waiting{frame.kind, frame.callFrom, frame.data}); return;
    default: return;  // the engine's answers to questions we never ask, and unknown kinds
    }
}

void AgwClient::Enqueue(Waiting waiting) {
    QByteArray& data = waiting.data;
    qsizetype n = data.size();
    while (n > 0 && data[n - 1] == '\0') --n;
    data.truncate(std::min(n, kMaxData));
    queue_.push_back(std::move(waiting));
    if (queue_.size() <= kMaxQueued) return;
    auto drop = std::find_if(queue_.begin(), queue_.end(), [](const Waiting& w) { return IsMonitorKind(w.kind); });
    if (drop == queue_.end())
        drop = std::find_if(queue_.begin(), queue_.end(), [](const Waiting& w) { return w.kind == 'D'; });
    if (drop != queue_.end()) queue_.erase(drop);
}
