/*
 * Drives an AgwClient against a fake engine over a local connection and checks both directions:
 * the bytes the client writes, and the frames it queues and hands out through GetData. Nearly
 * every test registers first, since sending depends on it, then has the engine send encoded frames
 * and waits until the client has queued them. The rest covers what happens at the edges: a full
 * queue, a lost engine, closing, registering again and failed registrations.
 */
#include "platform/devices/agw_client.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "support/fake_agw_engine.h"
#include "support/qt_printers.h"

namespace {

using namespace std::chrono_literals;

QByteArray Header(const char* hex) { return QByteArray::fromHex(hex); }

struct Got {
    char kind;
    QString from;
    QString data;
    bool operator==(const Got&) const = default;
};
void PrintTo(const Got& g, std::ostream* os) {
    *os << "{'" << g.kind << "', " << g.from.toStdString() << ", \"" << g.data.toStdString() << "\"}";
}

// GetData hands out one frame per call and returns false once the queue is empty, so this leaves
// nothing queued for the checks that follow.
QList<Got> Drain(AgwClient& client) {
    QList<Got> got;
    AgwReceived r;
    while (client.GetData(r)) got.append({r.kind, r.fromCall, r.data});
    return got;
}

class AgwClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.Ok());
        engine.BecomeTheEngine();
    }
    // Registered once the engine has the 'X' and the 'm'.
    void Register() {
        // Counts the 'm' frames relative to those already there, so that Register also works a
        // second time on the same engine, whose record still holds the earlier registration.
        const auto monitorToggles = [&] { return engine.Kinds().count('m'); };
        const qsizetype before = monitorToggles();
        ASSERT_TRUE(client.StartPoll("K1ABC")) << client.LastError().toStdString();
        ASSERT_TRUE(WaitUntil([&] { return monitorToggles() > before; }));
    }
    // The engine writes; the client has taken it in once the events ran.
    void EngineSends(const QByteArray& bytes, std::size_t queued) {
        // Waits for at least `queued` frames in total, not for that many new ones. A lost
        // connection also ends the wait, because no further frame can come then.
        ASSERT_TRUE(engine.Peer().Send(bytes));
        ASSERT_TRUE(WaitUntil([&] { return client.Queued() >= queued || client.Lost(); }));
    }
    // Members are destroyed in reverse order, so the client goes first, while the engine still
    // exists.
    FakeAgwEngine engine;
    AgwClient client;
};

TEST_F(AgwClientTest, RegistersWithXThenSwitchesTheMonitorOnOnce) {
    int pumps = 0;
    const auto pump = [&] {
        ++pumps;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The call is trimmed, put in capitals and stripped of its "/P" before it is registered, which
    // leaves K1ABC.
    ASSERT_TRUE(client.StartPoll(" k1abc/p ", pump)) << client.LastError().toStdString();
    EXPECT_GT(pumps, 0);  // the caller's events ran while it waited
    EXPECT_TRUE(client.Registered());
    EXPECT_EQ(client.RegisteredCall(), "K1ABC");
    // 72 bytes are two bare 36-byte headers, as neither frame carries data.
    ASSERT_TRUE(engine.Peer().WaitForReceived(72));
    // 'X' and 'm', each from the registered call; no application name, no login.
    EXPECT_EQ(engine.Received().toHex(),
              (Header("00000000" "58000000" "4b314142430000000000" "00000000000000000000" "00000000" "00000000") +
               Header("00000000" "6d000000" "4b314142430000000000" "00000000000000000000" "00000000" "00000000"))
                  .toHex());
}

TEST_F(AgwClientTest, PutSendsTheFramesOfTheWindowAndNothingElse) {
    Register();
    EXPECT_TRUE(client.PutData("k1xx-5", u"", 'c'));
    EXPECT_FALSE(client.PutData("K1XX-5", u"", 'P'));  // on the wire a login
    EXPECT_TRUE(client.PutData("K1XX-5", u"SH/DX\r", 'D'));
    EXPECT_TRUE(client.PutData("K1XX-5", u"", 'd'));
    // Unlike the own call given to StartPoll, a destination with "/P" is refused, not shortened.
    EXPECT_FALSE(client.PutData("K1XX-5/P", u"", 'c'));
    EXPECT_FALSE(client.PutData("K1XX-5", u"", 'M'));
    // Five headers ('X', 'm', 'C', 'D', 'd') and the 6 bytes of "SH/DX\r" make 186 bytes.
    ASSERT_TRUE(engine.Peer().WaitForReceived(2 * 36 + 3 * 36 + 6));
    // The condition is never true, so this runs the full 100 ms. A frame sent for one of the
    // refused calls would have time to arrive and show up in Kinds().
    WaitUntil([] { return false; }, 100);
    const QList<AgwFrame> frames = engine.Frames();
    // The caller's 'c' goes out as 'C'; 'D' and 'd' keep their letters.
    ASSERT_EQ(engine.Kinds(), QList<char>({'X', 'm', 'C', 'D', 'd'}));
    for (const AgwFrame& f : frames.mid(2)) {
        EXPECT_EQ(f.port, 0);
        EXPECT_EQ(f.callFrom, "K1ABC");
        EXPECT_EQ(f.callTo, "K1XX-5");
    }
    EXPECT_EQ(frames[2].data, "");
    EXPECT_EQ(frames[3].pid, 0xF0);
    EXPECT_EQ(frames[3].data, "SH/DX\r");
    EXPECT_EQ(frames[4].data, "");
    // The 'D' frame whole: PID F0 at byte 6, DataLen 6.
    EXPECT_EQ(engine.Received().mid(36 * 3, 42).toHex(),
              Header("00000000" "4400f000" "4b314142430000000000" "4b3158582d3500000000" "06000000" "00000000"
                     "53482f44580d")
                  .toHex());
}

TEST_F(AgwClientTest, GetHandsOutOneFrameAtATimeMappedAndCleaned) {
    Register();
    const QByteArray spot = "DX de K1XX:      1825.0  W1AW         cq test  1200Z\r";
    const QByteArray monitored = " 1:Fm K1XX-5 To DX <UI pid=F0 Len=52 PF=0 >[05:21:05]\r" + spot + "\r";
    QByteArray stream;
    // Of these 16 frames six come out. The 'S', 'T' and 'I' frames between K1ABC and K1XX-5 are
    // monitor copies of the client's own link and are held back; the 'I' repeats the spot that the
    // 'D' brings, so it would appear twice. The 'I' between two other stations passes. 'R', 'G',
    // 'y', 'H', 'K', 'Z' and the late 'X' queue nothing.
    for (const AgwFrame& f : {
             AgwFrame{.kind = 'U', .callFrom = "K1XX-5", .callTo = "DX", .data = monitored + QByteArray(3, '\0')},
             AgwFrame{.kind = 'R', .data = "\xd5\x07\x00\x00\x7f\x00\x00\x00"},
             AgwFrame{.kind = 'G', .data = "1;Port1 first soundcard mono;"},
             AgwFrame{.kind = 'C', .callFrom = "K1XX-5", .callTo = "K1ABC", .data = "*** CONNECTED With Station K1XX-5\r"},
             AgwFrame{.kind = 'S', .callFrom = "K1XX-5", .callTo = "K1ABC", .data = " 1:Fm K1XX-5 To K1ABC <UA F=1 >\r"},
             AgwFrame{.kind = 'T', .callFrom = "K1ABC", .callTo = "K1XX-5", .data = " 1:Fm K1ABC To K1XX-5 <RR R1 >\r"},
             AgwFrame{.kind = 'I', .callFrom = "K1XX-5", .callTo = "K1ABC", .data = " 1:Fm K1XX-5 To K1ABC <I>\r" + spot},
             AgwFrame{.kind = 'D', .pid = 0xF0, .callFrom = "K1XX-5", .callTo = "K1ABC", .data = spot},
             AgwFrame{.kind = 'I', .callFrom = "W2AAA", .callTo = "W3BBB", .data = " 1:Fm W2AAA To W3BBB <I>\rhi\r"},
             AgwFrame{.kind = 'y', .data = "\x01\x00\x00\x00"},
             AgwFrame{.kind = 'H'},
             AgwFrame{.kind = 'K', .data = "raw"},
             AgwFrame{.kind = 'Z', .data = "unknown"},
             AgwFrame{.kind = 'X', .data = "\x01"},
             AgwFrame{.kind = 'D', .callFrom = "ABCDEFGHIJ", .callTo = "K1ABC", .data = QByteArray(5000, 'y')},
             AgwFrame{.kind = 'd', .callFrom = "K1XX-5", .callTo = "K1ABC", .data = QByteArray("bye\r\0", 5)},
         })
        stream += EncodeAgwFrame(f);
    // Headers split, several frames in one write.
    ASSERT_TRUE(engine.Peer().Send(stream.left(20)));
    // 20 bytes are less than one header. The pause lets the client read them alone, so it has to
    // keep the partial header until the rest comes.
    WaitUntil([] { return false; }, 30);
    // This slice completes the 'U' frame, the first one to be queued; the remainder brings the
    // queue to six.
    EngineSends(stream.mid(20, 200), 1);
    EngineSends(stream.mid(220), 6);

    AgwReceived one;
    ASSERT_TRUE(client.GetData(one));  // one frame per call
    EXPECT_EQ(one.kind, 'U');
    EXPECT_EQ(one.fromCall, "K1XX-5");
    EXPECT_EQ(one.data, QString::fromLatin1(monitored));  // its trailing NULs gone
    // 'C' is handed out as 'c', the 5000 bytes are cut to kMaxData, the call of ten letters
    // survives without a NUL to end it, and the NUL after "bye\r" is gone.
    EXPECT_EQ(Drain(client), QList<Got>({
                                 {'c', "K1XX-5", "*** CONNECTED With Station K1XX-5\r"},
                                 {'D', "K1XX-5", QString::fromLatin1(spot)},
                                 {'I', "W2AAA", " 1:Fm W2AAA To W3BBB <I>\rhi\r"},
                                 {'D', "ABCDEFGHIJ", QString(AgwClient::kMaxData, u'y')},
                                 {'d', "K1XX-5", "bye\r"},
                             }));
    EXPECT_FALSE(client.GetData(one));
    EXPECT_TRUE(client.Registered());
}

TEST_F(AgwClientTest, AFullQueueDropsMonitorFramesFirstThenDataButNeverALinkChange) {
    Register();
    QByteArray stream = EncodeAgwFrame({.kind = 'C', .callFrom = "K1XX-5", .data = "connected"});
    for (int i = 0; i < 300; ++i) stream += EncodeAgwFrame({.kind = 'U', .callFrom = "W1AW", .data = QByteArray::number(i)});
    for (int i = 0; i < 300; ++i) stream += EncodeAgwFrame({.kind = 'D', .callFrom = "K1XX-5", .data = QByteArray::number(i)});
    EngineSends(stream, AgwClient::kMaxQueued);
    // Queued() reaches the limit while frames may still be on their way, so EngineSends can return
    // early. The pause lets the rest arrive and push out older ones.
    WaitUntil([] { return false; }, 100);
    // 601 frames came: the 101 oldest monitor frames made room.
    QList<Got> got = Drain(client);
    ASSERT_EQ(got.size(), 500);
    EXPECT_EQ(got[0].kind, 'c');
    // What stays is 1 link frame, 199 monitor frames (101 to 299) and 300 data frames, 500 in all.
    // The order of arrival is kept, so data starts at index 200.
    EXPECT_EQ(got[1], Got({'U', "W1AW", "101"}));
    EXPECT_EQ(got[199], Got({'U', "W1AW", "299"}));
    EXPECT_EQ(got[200], Got({'D', "K1XX-5", "0"}));

    stream.clear();
    // 501 data frames and one 'd' are 502, two over the limit, so data frames 0 and 1 go and "2"
    // is in front.
    for (int i = 0; i < 501; ++i) stream += EncodeAgwFrame({.kind = 'D', .callFrom = "K1XX-5", .data = QByteArray::number(i)});
    stream += EncodeAgwFrame({.kind = 'd', .callFrom = "K1XX-5"});
    EngineSends(stream, AgwClient::kMaxQueued);
    WaitUntil([] { return false; }, 100);
    got = Drain(client);
    ASSERT_EQ(got.size(), 500);
    EXPECT_EQ(got.front(), Got({'D', "K1XX-5", "2"}));  // no monitor frame left: the oldest data went
    EXPECT_EQ(got.back(), Got({'d', "K1XX-5", ""}));
}

TEST_F(AgwClientTest, ALostEngineStillHandsOutWhatWaitedThenTheLinksEnd) {
    struct Case {
        const char* name;
        bool hugeDataLen;  // else the engine closes the connection
    } const cases[] = {{"DataLen over 64 KiB", true}, {"the engine closed", false}};
    for (const Case& c : cases) {
        // Each case needs a new registration, because the one before it ended with the connection
        // lost and closed.
        Register();
        QByteArray stream = EncodeAgwFrame({.kind = 'C', .callFrom = "K1XX-5", .data = "*** CONNECTED\r"}) +
                            EncodeAgwFrame({.kind = 'D', .callFrom = "K1XX-5", .data = "DX de K1XX: spot\r"});
        // The DataLen bytes 01 00 01 00 are little-endian for 65,537, one more than 64 KiB.
        if (c.hugeDataLen) stream += Header("00000000" "44000000" "00000000000000000000" "00000000000000000000"
                                            "01000100" "00000000");
        EngineSends(stream, 2);
        if (!c.hugeDataLen) engine.Peer().CloseConnection();
        ASSERT_TRUE(WaitUntil([&] { return client.Lost(); })) << c.name;
        EXPECT_FALSE(client.Registered()) << c.name;
        EXPECT_FALSE(client.PutData("K1XX-5", u"SH/DX\r", 'D')) << c.name;
        // The engine never sent a 'd'. The client adds it, with empty data, for the link that the
        // 'C' opened, and puts it behind the frames already waiting so that no text is lost.
        EXPECT_EQ(Drain(client), QList<Got>({{'c', "K1XX-5", "*** CONNECTED\r"},
                                             {'D', "K1XX-5", "DX de K1XX: spot\r"},
                                             {'d', "K1XX-5", ""}}))
            << c.name;
        // Close also clears the lost state.
        client.Close();
        EXPECT_FALSE(client.Lost()) << c.name;
    }
}

TEST_F(AgwClientTest, ALostEngineWithNoLinkUpQueuesNoEnd) {
    Register();
    // The 'd' takes the link down before the connection is lost, so no link is left to end and
    // only the engine's own 'd' may appear.
    EngineSends(EncodeAgwFrame({.kind = 'C', .callFrom = "K1XX-5"}) + EncodeAgwFrame({.kind = 'd', .callFrom = "K1XX-5"}), 2);
    engine.Peer().CloseConnection();
    ASSERT_TRUE(WaitUntil([&] { return client.Lost(); }));
    EXPECT_EQ(Drain(client), QList<Got>({{'c', "K1XX-5", ""}, {'d', "K1XX-5", ""}}));
}

TEST_F(AgwClientTest, CloseWritesItsLastFramesBeforeTheSocketCloses) {
    Register();
    // Leaves a frame unread in the queue; Close discards it, unlike a lost connection, which keeps
    // waiting frames readable.
    EngineSends(EncodeAgwFrame({.kind = 'U', .callFrom = "W1AW", .data = "waiting"}), 1);
    ASSERT_TRUE(client.PutData("K1XX-5", u"", 'd'));
    client.Close();
    // No event ran since: the engine has both frames all the same.
    EXPECT_EQ(engine.Kinds(), QList<char>({'X', 'm', 'd', 'x'}));
    EXPECT_EQ(engine.Frames().back().callFrom, "K1ABC");
    EXPECT_FALSE(client.Registered());
    EXPECT_EQ(client.Queued(), 0u);
    EXPECT_FALSE(client.PutData("K1XX-5", u"", 'd'));
    client.Close();  // harmless when not connected
}

TEST_F(AgwClientTest, CloseWaitsForAnEngineThatNeverClosesOnlySoLong) {
    Register();
    engine.Peer().IgnoreClose();
    QElapsedTimer t;
    t.start();
    client.Close();
    // With a peer that does not close its side, Close must give up on its own. The 'x' has still
    // been written by then.
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_EQ(engine.Kinds().back(), 'x');
}

TEST_F(AgwClientTest, StartingAgainEndsTheOldConnectionFirst) {
    Register();
    Register();
    EXPECT_EQ(engine.Peer().Connections(), 2);
    // The 'x' in the middle shows that the second StartPoll closes the first connection before it
    // registers anew.
    EXPECT_EQ(engine.Kinds(), QList<char>({'X', 'm', 'x', 'X', 'm'}));
}

TEST(AgwClient, RegistrationFailures) {
    struct Case {
        const char* name;
        int answer;  // of the fake engine; -2: no engine at all
        const char* call;
        const char* reason;
        int connections;
    } const cases[] = {
        {"no AX.25 call", 1, "K1ABCDEF", "is no AX.25 call", 0},
        {"no engine", -2, "K1ABC", "No engine answers at 127.0.0.1:", 0},
        {"the engine refuses the call", 0, "K1ABC", "The engine refused the call K1ABC.", 1},
        {"the engine never answers", -1, "K1ABC", "did not answer", 1},
    };
    for (const Case& c : cases) {
        // The fake engine takes 1 for accept, 0 for refuse and -1 for silence, so the table's -2
        // is raised to -1 here.
        FakeAgwEngine engine(std::max(c.answer, -1));
        engine.BecomeTheEngine();
        // The fake engine still runs in this case, but the setting now leads to a port where
        // nobody listens, hence 0 connections.
        if (c.answer == -2) SaveSetting("AGWPort", QString::number(UnusedLocalPort()));
        AgwClient client;
        // Keeps the case of the silent engine short.
        client.SetAnswerTimeout(300ms);
        EXPECT_FALSE(client.StartPoll(c.call)) << c.name;
        EXPECT_TRUE(client.LastError().contains(c.reason)) << c.name << ": " << client.LastError().toStdString();
        EXPECT_FALSE(client.Registered()) << c.name;
        EXPECT_EQ(engine.Peer().Connections(), c.connections) << c.name;
        // The client is still in scope, so it must have dropped the connection itself when
        // registration failed, not through its destructor.
        if (c.connections) {
            EXPECT_TRUE(WaitUntil([&] { return !engine.Peer().Connected(); })) << c.name;
        }
    }
}

TEST(AgwClient, TheEngineIsWhereTheSettingsSay) {
    AgwClient client;
    // 80000 is above 65535, the highest TCP port, and the error has to name the setting at fault.
    SaveSetting("AGWPort", "80000");
    EXPECT_FALSE(client.StartPoll("K1ABC"));
    EXPECT_TRUE(client.LastError().contains("AGWPort")) << client.LastError().toStdString();
}

}  // namespace
