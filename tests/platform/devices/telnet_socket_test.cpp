/*
 * Runs TelnetSocket against a real TCP peer on the loopback interface and checks what each side
 * sees: state, bytes, arrivals and errors. Outcomes come through the event loop, so a test starts
 * an action, spins in WaitUntil until a signal spy or the peer shows the result, and only then
 * looks. A WaitUntil whose condition is always false is a plain pause that keeps handling events,
 * used to show that nothing more arrives. Errors are checked by their Winsock numbers, from live
 * failures first and then from a table of Qt errors.
 */
#include "platform/devices/telnet_socket.h"

#include <gtest/gtest.h>

#include <QAbstractSocket>
#include <QSignalSpy>

#include "support/private_network.h"
#include "support/qt_printers.h"
#include "support/tcp_peer.h"

namespace {

using namespace std::chrono_literals;

// The node's side of a telnet session, on a connection the test drives.
class TelnetNode : public ::testing::Test {
protected:
    // Only stores the target; each test connects for itself, so the states before and during the
    // connect can be checked too.
    void SetUp() override {
        ASSERT_TRUE(node.Ok());
        socket.SetRemoteHost("127.0.0.1");
        ASSERT_TRUE(socket.SetRemotePort(node.Port()));
    }
    // Both ends are waited for, because the socket can report connected before the node has
    // accepted the connection.
    void ConnectAndWait() {
        ASSERT_TRUE(socket.Connect());
        ASSERT_TRUE(WaitUntil([&] { return socket.State() == TelnetSocket::kConnected; }));
        ASSERT_TRUE(WaitUntil([&] { return node.Connected(); }));
    }
    // The node writes once; the test waits until that arrival is in.
    QString Arrival(QByteArrayView bytes) {
        // Counted before the write, so the wait ends on a new arrival and not on an earlier one.
        const int before = arrivals.count();
        EXPECT_TRUE(node.Send(bytes));
        EXPECT_TRUE(WaitUntil([&] { return arrivals.count() > before; }));
        return socket.GetData();
    }
    TcpPeer node;
    TelnetSocket socket;
    // The spies are declared after the socket they attach to, since members are initialized in
    // declaration order.
    QSignalSpy arrivals{&socket, &TelnetSocket::DataArrival};
    QSignalSpy errors{&socket, &TelnetSocket::Error};
};

TEST_F(TelnetNode, ASessionAsTheNodeSeesIt) {
    EXPECT_EQ(socket.State(), TelnetSocket::kClosed);
    ASSERT_TRUE(socket.Connect());
    EXPECT_EQ(socket.State(), TelnetSocket::kConnecting);
    // Text sent while connecting is refused, not queued: the node has still received nothing after
    // the pause below.
    EXPECT_FALSE(socket.SendData(u"early\r\n"));
    ASSERT_TRUE(WaitUntil([&] { return socket.State() == TelnetSocket::kConnected; }));
    ASSERT_TRUE(WaitUntil([&] { return node.Connected(); }));

    // Nothing is sent on connect.
    WaitUntil([] { return false; }, 200);
    EXPECT_EQ(node.Received(), "");

    EXPECT_EQ(Arrival("login: "), "login: ");
    ASSERT_TRUE(socket.SendData(u"K1ABC\r\n"));
    // K1ABC plus CR and LF makes 7 bytes.
    ASSERT_TRUE(node.WaitForReceived(7));
    EXPECT_EQ(node.Received(), "K1ABC\r\n");

    // Spot lines split across writes, then several joined in one: each
    // arrival as it came.
    EXPECT_EQ(Arrival("DX de K1XX:      1825.0  W1AW         cq test  1200Z\r"),
              "DX de K1XX:      1825.0  W1AW         cq test  1200Z\r");
    // The socket does no line framing: a leading LF and an unfinished spot are handed over just as
    // they came.
    EXPECT_EQ(Arrival("\nDX de K2YY:      1826.5  VE3ABC       up 2\r\nDX de K3ZZ:  18"),
              "\nDX de K2YY:      1826.5  VE3ABC       up 2\r\nDX de K3ZZ:  18");
    // Two writes that are in before the socket reads come as one arrival.
    const int before = arrivals.count();
    // No events are handled between these two sends, so the socket cannot read the first one
    // alone.
    node.Send("40.0  G3XYZ\r\n");
    node.Send("DX de K4AA:      1833.0  W4BBB\r\n");
    ASSERT_TRUE(WaitUntil([&] { return arrivals.count() > before; }));
    WaitUntil([] { return false; }, 50);
    // The 50 ms pause gives a second arrival time to show up, so the count proves that both writes
    // were joined.
    EXPECT_EQ(arrivals.count(), before + 1);
    EXPECT_EQ(socket.GetData(), "40.0  G3XYZ\r\nDX de K4AA:      1833.0  W4BBB\r\n");

    // One byte per character, both ways.
    EXPECT_EQ(Arrival("\x80 caf\xE9"), QString::fromUtf8("€ café"));
    ASSERT_TRUE(socket.SendData(QString::fromUtf8("73 é€\r")));
    // The first 7 bytes are the earlier K1ABC line; the 6 new ones are 7, 3, space, é, € and CR,
    // one byte each, with € as 80 and é as E9.
    ASSERT_TRUE(node.WaitForReceived(7 + 6));
    EXPECT_EQ(node.Received().mid(7), "73 \xE9\x80\r");
    EXPECT_EQ(errors.count(), 0);

    // The node closes: 10058, and the socket reports closing until it is closed.
    node.CloseConnection();
    ASSERT_TRUE(WaitUntil([&] { return errors.count() == 1; }));
    EXPECT_EQ(errors[0][0].toInt(), 10058);
    // The peer's close does not bring the socket to kClosed by itself; that takes the Close call
    // below.
    EXPECT_EQ(socket.State(), TelnetSocket::kClosing);
    socket.Close();
    EXPECT_EQ(socket.State(), TelnetSocket::kClosed);
}

TEST_F(TelnetNode, OptionsAreTakenOutAndRefusedOnce) {
    ConnectAndWait();
    EXPECT_EQ(Arrival("\xFF\xFD\x01\xFF\xFB\x03login: \xFF\xFD\x01"), "login: ");
    // Two replies of 3 bytes: WONT 1 for the DO and DONT 3 for the WILL. The second DO 1 gets no
    // answer, which the pause below gives time to disprove.
    ASSERT_TRUE(node.WaitForReceived(6));
    WaitUntil([] { return false; }, 100);
    EXPECT_EQ(node.Received(), "\xFF\xFC\x01\xFF\xFE\x03");
    // An arrival of negotiation alone is no data.
    const int before = arrivals.count();
    node.Send("\xFF\xFB\x01");
    // Option 1 was refused only as a DO, so WILL 1 is still answered with DONT 1, bringing the
    // total to 6 + 3 = 9 bytes. That reply also shows that the negotiation has been read before
    // the arrivals are counted.
    ASSERT_TRUE(node.WaitForReceived(9));
    EXPECT_EQ(arrivals.count(), before);
    EXPECT_EQ(socket.GetData(), "");
}

TEST_F(TelnetNode, CloseDropsTheLinkAndWhatWasNotRead) {
    ConnectAndWait();
    node.Send("half a line\xFF");  // and half a telnet command
    ASSERT_TRUE(WaitUntil([&] { return arrivals.count() == 1; }));
    socket.Close();
    EXPECT_EQ(socket.State(), TelnetSocket::kClosed);
    // Close throws away the text that had arrived but was never fetched.
    EXPECT_EQ(socket.GetData(), "");
    // The node must see the old link go first, or ConnectAndWait could take the old connection for
    // the new one.
    ASSERT_TRUE(WaitUntil([&] { return !node.Connected(); }));
    // A new connection starts afresh: the half command is gone.
    ConnectAndWait();
    // A kept FF would pair with the x as a telnet command, and the x would be missing here.
    EXPECT_EQ(Arrival("x\r\n"), "x\r\n");
    socket.Close();
    socket.Close();  // harmless
    WaitUntil([] { return false; }, 50);
    // Closing from this side raises no Error, unlike a close by the node.
    EXPECT_EQ(errors.count(), 0);
}

struct FailureCase {
    const char* name;
    QString host;
    int number;
};

TEST(TelnetSocket, FailuresComeAsOneErrorEventWithTheirWinsockNumber) {
    const FailureCase cases[] = {
        {"refused", "127.0.0.1", 10061},
        {"host not found", "node.kelvra.invalid", 11001},
        {"no host", "", 11001},
    };
    for (const FailureCase& c : cases) {
        TelnetSocket socket;
        QSignalSpy errors(&socket, &TelnetSocket::Error);
        socket.SetRemoteHost(c.host);
        // Every case gets a valid port, since Connect returns false without one; the two host
        // cases then fail on the host alone.
        socket.SetRemotePort(UnusedLocalPort());
        // Connect returns true even for an empty host: the failure is reported only by the later
        // Error event.
        ASSERT_TRUE(socket.Connect()) << c.name;
        EXPECT_EQ(errors.count(), 0) << c.name << ": reported inside Connect()";
        // The long limit leaves room for a name lookup that is slow to fail.
        ASSERT_TRUE(WaitUntil([&] { return errors.count() > 0; }, 10000)) << c.name;
        WaitUntil([] { return false; }, 50);
        ASSERT_EQ(errors.count(), 1) << c.name;
        EXPECT_EQ(errors[0][0].toInt(), c.number) << c.name;
        EXPECT_EQ(socket.State(), TelnetSocket::kClosed) << c.name;
    }
}

TEST(TelnetSocket, AConnectionNotMadeInTimeIsDroppedAs10060) {
    // A listener whose one-place accept queue is taken: the next connect hangs.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Loopback();
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // Nothing ever accepts on this listener, so the filler connection keeps its place in the queue
    // for the whole test.
    ASSERT_EQ(::listen(listener, 0), 0);
    // getsockname puts the port actually bound into a, which both the filler and the socket under
    // test connect to.
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);

    TelnetSocket socket;
    QSignalSpy errors(&socket, &TelnetSocket::Error);
    // The checks sit on both sides of this limit: still connecting after 150 ms, then failed
    // within the 3 s that follow.
    socket.SetConnectTimeout(300ms);
    socket.SetRemoteHost("127.0.0.1");
    // sin_port is in network byte order, while SetRemotePort takes a plain number.
    socket.SetRemotePort(ntohs(a.sin_port));
    ASSERT_TRUE(socket.Connect());
    WaitUntil([] { return false; }, 150);
    EXPECT_EQ(socket.State(), TelnetSocket::kConnecting);
    ASSERT_TRUE(WaitUntil([&] { return errors.count() > 0; }, 3000));
    EXPECT_EQ(errors[0][0].toInt(), 10060);
    EXPECT_EQ(socket.State(), TelnetSocket::kClosed);
    ::close(filler);
    ::close(listener);
}

// Where no route leads anywhere (a namespace with only loopback), Qt fails the
// connect inside connectToHost itself; the error still comes afterwards.
TEST(TelnetSocket, AnUnreachableNetworkIs10051AndComesAfterConnectReturned) {
    // Outside the private network this only starts the test again inside one and returns; the
    // lines below run in that second run.
    if (!InPrivateNetwork()) return RunThisTestInPrivateNetwork();
    TelnetSocket socket;
    QSignalSpy errors(&socket, &TelnetSocket::Error);
    socket.SetRemoteHost("192.0.2.1");
    socket.SetRemotePort(7300);
    ASSERT_TRUE(socket.Connect());
    EXPECT_EQ(errors.count(), 0);
    ASSERT_TRUE(WaitUntil([&] { return errors.count() > 0; }));
    EXPECT_EQ(errors[0][0].toInt(), 10051);
}

TEST(TelnetSocket, RefusesWhatCannotBeConnected) {
    TelnetSocket socket;
    socket.SetRemoteHost("127.0.0.1");
    EXPECT_FALSE(socket.Connect());  // no port yet
    EXPECT_FALSE(socket.SetRemotePort(0));
    EXPECT_FALSE(socket.SetRemotePort(65536));
    // Refused values leave the port as it was, here still 0; 65535 is the highest one accepted.
    EXPECT_EQ(socket.RemotePort(), 0);
    EXPECT_TRUE(socket.SetRemotePort(65535));
    EXPECT_EQ(socket.RemotePort(), 65535);
}

}  // namespace

// The failures a real session can only rarely be made to show, by the number
// the window's error texts are keyed on; Qt names the network ones in its text.
TEST(TelnetSocket, QtErrorsTakeTheirWinsockNumbers) {
    // The text decides only among the NetworkError rows, where one Qt code stands for five
    // numbers: "Host unreachable" gives 10065, "Connection reset by peer" 10054. An unknown error
    // ends up as 10050, the same number as "Network down".
    const struct {
        QAbstractSocket::SocketError error;
        const char* text;
        int number;
    } cases[] = {
        {QAbstractSocket::ConnectionRefusedError, "Connection refused", 10061},
        {QAbstractSocket::RemoteHostClosedError, "The remote host closed the connection", 10058},
        {QAbstractSocket::HostNotFoundError, "Host not found", 11001},
        {QAbstractSocket::SocketAccessError, "Permission denied", 10013},
        {QAbstractSocket::SocketResourceError, "Out of resources", 10055},
        {QAbstractSocket::SocketTimeoutError, "Socket operation timed out", 10060},
        {QAbstractSocket::AddressInUseError, "Address in use", 10048},
        {QAbstractSocket::SocketAddressNotAvailableError, "The address is not available", 10049},
        {QAbstractSocket::UnsupportedSocketOperationError, "Unsupported socket operation", 10047},
        {QAbstractSocket::NetworkError, "Network unreachable", 10051},
        {QAbstractSocket::NetworkError, "Host unreachable", 10065},
        {QAbstractSocket::NetworkError, "Connection timed out", 10060},
        {QAbstractSocket::NetworkError, "Connection reset by peer", 10054},
        {QAbstractSocket::NetworkError, "Network down", 10050},
        {QAbstractSocket::ProxyConnectionRefusedError, "Proxy refused", 10050},
        {QAbstractSocket::UnknownSocketError, "Unknown error", 10050},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WinsockErrorNumber(c.error, QString::fromLatin1(c.text)), c.number) << c.text;
}
