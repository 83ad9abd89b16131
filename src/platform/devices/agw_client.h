#pragma once
// The AGW packet engine, reached over its TCP interface at the per-user
// settings AGWHost (default 127.0.0.1) and AGWPort (default 8000), radio
// port 0. The four calls of the engine's client library the DX spotting
// window was designed around:
//
//   StartPoll  registers the own call: ends an old connection first, connects,
//              sends 'X' and waits (5 s at most) for the engine's answer, then
//              'm' once, which switches the monitor frames on for this
//              connection. The application name is not sent.
//   GetData    one received frame from the queue, never waiting.
//   PutData    sends a frame from the registered call.
//   Close      'x' and the end of the connection; the queue is emptied.
//
// Received frames: the engine's 'C' comes out as 'c' (a link was made), 'd'
// (it ended) and 'D' (link data) as they are, and the monitor frames 'U',
// 'I', 'S' and 'T' with their header line. The monitor copies of our own
// link ('I', 'S', 'T' from or to the registered call) are dropped, since its
// text comes as 'D' too; so are the engine's answers ('R', 'G', 'g', 'y',
// 'Y', 'H', 'K', 'X') and kinds it has no business sending. Trailing NULs are
// stripped and the data is cut at 4000 characters.
//
// At most 500 frames wait: when a frame arrives with the queue full, the
// oldest monitor frame goes, else the oldest 'D'; a 'c' or 'd' is never
// dropped. A connection that ends or fails, or a DataLen over 64 KiB, marks
// the session lost: a 'd' from the station of the engine's last 'C' (when
// that link is still up) is queued after the waiting frames, and GetData
// goes on handing out everything queued.
//
// StartPoll's waits run no events themselves: it calls the given pump, which
// runs the caller's events (a window: all but user input, so it keeps
// painting while keys wait), between short waits; the connect itself
// finishes in those events. Without a pump it waits without any events. The 'd' and 'x' a closing session writes reach the engine
// before the socket closes, also when no event loop runs afterwards.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringView>

#include <chrono>
#include <deque>
#include <functional>

#include "platform/devices/agw_frame.h"

class QTcpSocket;

struct AgwReceived {
    char kind = 0;  // 'c', 'd', 'D', 'U', 'I', 'S' or 'T'
    QString fromCall;
    QString data;
};

class AgwClient : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t kMaxQueued = 500;
    static constexpr qsizetype kMaxData = 4000;
    static constexpr std::chrono::milliseconds kAnswerTimeout{5000};
    using Pump = std::function<void()>;

    explicit AgwClient(QObject* parent = nullptr);
    ~AgwClient() override;  // Close()

    // True once the engine accepted the call; on false LastError() says why.
    bool StartPoll(const QString& ownCall, const Pump& pump = {});
    bool GetData(AgwReceived& frame);
    // 'D' data (PID F0), 'd' (no data) and 'c' (sent as 'C', no data) to
    // toCall in capitals. False, nothing sent, for any other kind, a to-call
    // that is no AX.25 call, or no registered session.
    bool PutData(const QString& toCall, QStringView data, char kind);
    void Close();

    bool Registered() const { return registered_ && !lost_; }
    bool Lost() const { return lost_; }
    const QString& RegisteredCall() const { return call_; }
    const QString& LastError() const { return lastError_; }
    std::size_t Queued() const { return queue_.size(); }

    void SetAnswerTimeout(std::chrono::milliseconds timeout) { answerTimeout_ = timeout; }

private:
    struct Waiting {
        char kind;
        QByteArray from;
        QByteArray data;
    };
    bool Fail(const QString& reason);
    bool WaitConnected(const Pump& pump);
    bool WaitFor(const std::function<bool()>& done, const Pump& pump);
    bool Send(char kind, const QByteArray& to, const QByteArray& data, uint8_t pid);
    void OnReadyRead();
    void OnLinkDown();
    void Take(const AgwFrame& frame);
    void Enqueue(Waiting waiting);
    void MarkLost();

    QTcpSocket* socket_;
    AgwFrameReader reader_;
    std::deque<Waiting> queue_;
    QString call_;
    QByteArray callBytes_;
    QByteArray linkCall_;  // station of the engine's last 'C' whose link is up
    QString lastError_;
    int answer_ = -1;  // the data byte of the engine's 'X' answer, -1 while none
    bool starting_ = false;
    bool closing_ = false;
    bool registered_ = false;
    bool lost_ = false;
    std::chrono::milliseconds answerTimeout_ = kAnswerTimeout;
};
