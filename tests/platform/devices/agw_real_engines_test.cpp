// The AGW client against two real engines joined by audio, in a private
// network namespace: our client registers on engine A, a station on engine B
// plays the packet cluster.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/devices/agw_client.h"
#include "platform/settings.h"
#include "support/agw_engines.h"
#include "support/private_network.h"
#include "support/tcp_peer.h"

namespace {

const QByteArray kSpot = "DX de K1XX:      1825.0  W1AW         cq test                 1200Z\r";
const QByteArray kLinkSpot = "DX de K1XX:      1826.0  W2XYZ        up 2                    1201Z\r";

struct Got {
    char kind;
    QString from;
    QString data;
};

TEST(AgwClientWithRealEngines, MonitorsASpotThenConnectsChatsAndDisconnects) {
    if (!InPrivateNetwork()) return RunThisTestInPrivateNetwork();
    AgwEngines engines;
    ASSERT_TRUE(engines.Error().isEmpty()) << engines.Error().toStdString() << "\n" << engines.Logs();

    AgwClient client;
    SaveSetting("AGWPort", QString::number(AgwEngines::kPortA));
    ASSERT_TRUE(client.StartPoll("k1abc", [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }))
        << client.LastError().toStdString();
    AgwStation cluster;
    ASSERT_TRUE(cluster.Register(AgwEngines::kPortB, "K1XX-5"));

    QList<Got> got;
    const auto poll = [&] {
        AgwReceived r;
        while (client.GetData(r)) got.append({r.kind, r.fromCall, r.data});
    };
    const auto waitFor = [&](auto&& done, int ms = 20000) {
        return WaitUntil([&] { poll(); return done(); }, ms);
    };
    const auto count = [&](char kind, const QByteArray& text) {
        int n = 0;
        for (const Got& g : got) n += g.kind == kind && g.data.contains(QString::fromLatin1(text));
        return n;
    };

    // A spot beaconed as a UI frame comes as one monitor frame with its header line.
    cluster.SendUnproto(kSpot);
    ASSERT_TRUE(waitFor([&] { return count('U', kSpot) > 0; })) << engines.Logs();
    const Got spot = got.back();
    EXPECT_EQ(spot.from, "K1XX-5");
    EXPECT_TRUE(spot.data.startsWith(" 1:Fm K1XX-5 To DX <UI pid=F0")) << spot.data.toStdString();
    EXPECT_TRUE(spot.data.endsWith("\r" + QString::fromLatin1(kSpot) + "\r")) << spot.data.toStdString();

    // ":c k1xx-5": the link is made and reported once, as 'c'.
    ASSERT_TRUE(client.PutData("k1xx-5", u"", 'c'));
    ASSERT_TRUE(waitFor([&] { return count('c', "K1XX-5") > 0; })) << engines.Logs();
    EXPECT_EQ(got.back().from, "K1XX-5");

    // Data both ways.
    ASSERT_TRUE(client.PutData("K1XX-5", u"SH/DX\r", 'D'));
    ASSERT_TRUE(WaitUntil([&] { return cluster.Has('D'); }, 20000)) << engines.Logs();
    for (const AgwFrame& f : cluster.Frames())
        if (f.kind == 'D') {
            EXPECT_EQ(f.data, "SH/DX\r");
            EXPECT_EQ(f.pid, 0xF0);
            EXPECT_EQ(f.callFrom, "K1ABC");
        }
    cluster.SendData("K1ABC", kLinkSpot);
    ASSERT_TRUE(waitFor([&] { return count('D', kLinkSpot) > 0; })) << engines.Logs();
    EXPECT_EQ(got.back().from, "K1XX-5");

    // ":D": the engine ends the link and says so.
    ASSERT_TRUE(client.PutData("K1XX-5", u"", 'd'));
    ASSERT_TRUE(waitFor([&] { return count('d', "K1XX-5") > 0; })) << engines.Logs();
    ASSERT_TRUE(WaitUntil([&] { return cluster.Has('d'); }, 20000)) << engines.Logs();

    // Each text came once, and no monitor copy of our own link came at all.
    WaitUntil([] { return false; }, 1000);
    poll();
    EXPECT_EQ(count('U', kSpot) + count('I', kSpot), 1);
    EXPECT_EQ(count('D', kLinkSpot) + count('I', kLinkSpot), 1);
    for (const Got& g : got)
        if (g.kind == 'I' || g.kind == 'S' || g.kind == 'T')
            ADD_FAILURE() << "own link's monitor frame: " << g.data.toStdString();
    EXPECT_TRUE(client.Registered());
    client.Close();
}

}  // namespace
