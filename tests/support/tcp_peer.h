#pragma once
// The far end of a TCP link for tests: a listener on 127.0.0.1 served by its
// own thread, so it answers while the test's thread is blocked in a wait of
// the code under test. One connection at a time; every byte received is
// recorded; an optional responder sees each received piece (on the peer's
// thread) and returns what to send back. When the other side closes, the
// peer closes its end too (unless told to ignore that) and waits for the
// next connection.
#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// Runs the events of the test's thread until `done` holds or `ms` passed.
inline bool WaitUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        usleep(1000);
    }
    return true;
}

// 127.0.0.1:port (0: any free port, for bind).
inline sockaddr_in Loopback(uint16_t port = 0) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    return a;
}

// A port on 127.0.0.1 that nobody listens on (for a refused connection).
inline uint16_t UnusedLocalPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Loopback();
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

class TcpPeer {
public:
    using Responder = std::function<QByteArray(QByteArrayView piece)>;

    explicit TcpPeer(Responder responder = {}, uint16_t port = 0) : responder_(std::move(responder)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a = Loopback(port);
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 4) != 0) return;
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TcpPeer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        CloseConnection();
        if (listen_ >= 0) ::close(listen_);
    }
    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;

    bool Ok() const { return port_ != 0; }
    uint16_t Port() const { return port_; }
    int Connections() const { return connections_; }
    bool Connected() const {
        std::lock_guard lock(mutex_);
        return conn_ >= 0;
    }
    QByteArray Received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // Each call is one write, so the other side sees it as one arrival when
    // it reads in between.
    bool Send(QByteArrayView bytes) {
        std::lock_guard lock(mutex_);
        return conn_ >= 0 && ::send(conn_, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    void CloseConnection() {
        std::lock_guard lock(mutex_);
        if (conn_ >= 0) ::close(conn_);
        conn_ = -1;
    }
    // A peer that never closes its end on its own, to test the time limit of a close.
    void IgnoreClose() { ignoreClose_ = true; }
    bool WaitForReceived(qsizetype count, int ms = 5000) const {
        return WaitUntil([&] { return Received().size() >= count; }, ms);
    }

private:
    void Serve() {
        char buf[65536];
        while (!stop_) {
            pollfd fds[2] = {{listen_, POLLIN, 0}, {-1, POLLIN, 0}};
            {
                std::lock_guard lock(mutex_);
                fds[1].fd = conn_;
            }
            if (::poll(fds, 2, 10) <= 0) continue;
            if (fds[0].revents & POLLIN) {
                const int c = ::accept(listen_, nullptr, nullptr);
                std::lock_guard lock(mutex_);
                if (conn_ >= 0) ::close(conn_);
                conn_ = c;
                ++connections_;
            }
            if (fds[1].fd >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::recv(fds[1].fd, buf, sizeof buf, 0);
                std::lock_guard lock(mutex_);
                if (conn_ != fds[1].fd) continue;
                if (n <= 0) {
                    if (ignoreClose_) {
                        usleep(10000);
                        continue;
                    }
                    ::close(conn_);
                    conn_ = -1;
                    continue;
                }
                received_.append(buf, n);
                if (responder_) {
                    const QByteArray reply = responder_(QByteArrayView(buf, n));
                    if (!reply.isEmpty()) ::send(conn_, reply.data(), size_t(reply.size()), MSG_NOSIGNAL);
                }
            }
        }
    }

    Responder responder_;
    int listen_ = -1;
    uint16_t port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ignoreClose_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    int conn_ = -1;
    QByteArray received_;
};
