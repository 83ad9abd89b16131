// The telnet and AGW routes end to end: the real main window and DX spotting
// window driven by clicks and keys, a local node for telnet, a stand-in
// engine for the fine points of AGW and two real engines for the whole road.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/devices/agw_client.h"
#include "platform/vbtimer.h"
#include "platform/widgets/key_clicks.h"
#include "platform/widgets/vb_textbox.h"
#include "spotting/cluster_routes_rules.h"
#include "spotting/dx_spotting_rules.h"
#include "spotting/spot_lines.h"
#include "spotting/spotting_window_fixture.h"
#include "support/agw_engines.h"
#include "support/fake_agw_engine.h"
#include "support/private_network.h"
#include "support/tcp_peer.h"

namespace {

// The whole monitor text after a successful AGW open. Comparing for equality after a second open
// also shows that the monitor starts empty again.
QString Registered() { return AttemptingToOpenText() + AgwRegisteredText(); }

// Drives the window as a user would and waits on what can be seen of it. Label4 is visible while
// the port is open, Timer1 is stopped once it closes, and txtUnProcessed is the monitor that the
// tests read back.
class ClusterRoutesTest : public SpottingWindowFixture {
protected:
    // The telnet route chosen and its host and port typed, as a new user does.
    class PacketSpotfrm& ChooseTelnet(const QString& host, const QString& port) {
        class PacketSpotfrm& w = Configure();
        ClickRoute(w, QStringLiteral("Telnet"));
        w.txtTelnetHost->setFocus();
        keys::Type(w.txtTelnetHost, host);
        w.txtTelnetPort->setFocus();
        keys::Type(w.txtTelnetPort, port);
        return w;
    }
    // Typed into the send box, then Enter.
    void SendLine(class PacketSpotfrm& w, const QString& text) {
        w.txtSent->setFocus();
        keys::Type(w.txtSent, text);
        keys::Click(w.txtSent, Qt::Key_Return);
    }
    // The node writes once; its text is in the monitor when this returns.
    void NodeSends(TcpPeer& node, class PacketSpotfrm& w, const QString& text) {
        const qsizetype before = w.txtUnProcessed->Text().size();
        ASSERT_TRUE(node.Send(text.toLatin1()));
        // A hidden Label4 ends the wait too: once the port has closed, no more text would come.
        ASSERT_TRUE(Within([&] { return w.txtUnProcessed->Text().size() > before || w.Label4->isHidden(); }));
    }
    int Rows() { return Main().txtDX->topLevelItemCount(); }
};

// ---- Telnet ------------------------------------------------------------------------------

// On port 7300 as the operator types it: in a network namespace of its own,
// so no other program's port 7300 is in the way.
TEST_F(ClusterRoutesTest, ANewUserReadsATelnetNode) {
    // Must come before anything binds port 7300; outside a private network the rest of the body is
    // not run here.
    if (!InPrivateNetwork()) return RunThisTestInPrivateNetwork();
    TcpPeer node({}, 7300);
    ASSERT_TRUE(node.Ok());
    class PacketSpotfrm& w = ChooseTelnet(QStringLiteral("127.0.0.1"), QStringLiteral("7300"));
    Click(w.Command1);
    EXPECT_EQ(w.txtUnProcessed->Text(), "Attempting connection to: 127.0.0.1:7300\r\n\r\n");
    EXPECT_FALSE(w.Label4->isHidden());
    ASSERT_TRUE(Within([&] { return node.Connected(); }));
    // A condition that is never true turns Within into a fixed wait, here 200 ms in which an
    // unwanted greeting could still arrive.
    Within([] { return false; }, 200);
    EXPECT_EQ(node.Received(), "");  // nothing on connect

    NodeSends(node, w, QStringLiteral("login: "));
    SendLine(w, QStringLiteral("K1ABC"));
    // K1ABC and the CR LF that the route adds make 7 bytes.
    ASSERT_TRUE(node.WaitForReceived(7));
    EXPECT_EQ(node.Received(), "K1ABC\r\n");
    EXPECT_EQ(w.txtSent->Text(), "");
    Click(w.cmdDone);  // the band map comes up; the link stays open
    ASSERT_FALSE(w.Label4->isHidden());

    // Spots split across arrivals (a CR LF torn in two), then two in one.
    const QString a = SpotLine(QStringLiteral("1825.0"), QStringLiteral("W1AW"));
    const QString b = SpotLine(QStringLiteral("1831.5"), QStringLiteral("G3XYZ"));
    const QString c = SpotLine(QStringLiteral("1840.0"), QStringLiteral("VE3ABC"));
    NodeSends(node, w, QStringLiteral("\r\nHello K1ABC\r\n") + a.left(30));
    // From index 30, size - 31 characters end just before the last one, so this arrival stops at
    // the CR and holds back the LF. The text is shown at once, but the CR alone completes no spot.
    NodeSends(node, w, a.mid(30, a.size() - 31));
    EXPECT_EQ(Rows(), 0);
    // The LF completes the first spot, and two whole spots follow it in the same arrival, giving
    // three rows.
    NodeSends(node, w, QStringLiteral("\n") + b + c);
    ASSERT_TRUE(Within([&] { return Rows() == 3; }));
    // New spots go in at the top, so the last one sent is row 0 and the first one row 2.
    EXPECT_EQ(Main().txtDX->topLevelItem(0)->text(0), "VE3ABC");
    EXPECT_EQ(Main().txtDX->topLevelItem(2)->text(0), "W1AW");
    EXPECT_TRUE(Within([&] { return Main().lblDXSpot[49]->text() == "VE3"; }));  // drawn at the next tick
    EXPECT_EQ(w.txtUnProcessed->Text(),
              "Attempting connection to: 127.0.0.1:7300\r\n\r\nlogin: \r\nHello K1ABC\r\n" + a + b + c);

    // DX only: the spot lines alone, each with its CR LF.
    Configure();
    Click(w.chkDX);
    ASSERT_TRUE(w.chkDX->isChecked());
    const QString d = SpotLine(QStringLiteral("1836.0"), QStringLiteral("JA1XYZ"));
    // chopped(1) leaves off the LF. This is sent directly, as NodeSends would wait for monitor
    // text that DX only does not show for an unfinished line.
    ASSERT_TRUE(node.Send((QStringLiteral("K1ABC de node >\r\n") + d.chopped(1)).toLatin1()));
    Within([] { return false; }, 300);
    EXPECT_EQ(Rows(), 3);  // its CR may be half of a CR LF
    ASSERT_TRUE(node.Send("\n"));
    ASSERT_TRUE(Within([&] { return Rows() == 4; }));
    EXPECT_TRUE(w.txtUnProcessed->Text().endsWith(c + d)) << w.txtUnProcessed->Text().toStdString();

    // The node closes: an error like any other, not "Listening" over a dead link.
    node.CloseConnection();
    // A close by the node has to reach the same end as a failed connection: an error text, the
    // port-closed line, one beep and a stopped timer.
    ASSERT_TRUE(Within([&] { return w.Label4->isHidden(); }));
    EXPECT_TRUE(w.txtUnProcessed->Text().endsWith(u"ERROR: Socket has been shut down.\r\n\r\n** Port Closed **"));
    EXPECT_EQ(dialogs_.Beeps(), 1);
    EXPECT_FALSE(w.Timer1->Enabled());
}

TEST_F(ClusterRoutesTest, ARefusedTelnetConnectionClosesThePortWithABeep) {
    // Nothing listens on this port, so the local system refuses the connection.
    class PacketSpotfrm& w = ChooseTelnet(QStringLiteral("127.0.0.1"), QString::number(UnusedLocalPort()));
    Click(w.Command1);
    ASSERT_TRUE(Within([&] { return w.Label4->isHidden(); }));
    EXPECT_TRUE(w.txtUnProcessed->Text().endsWith(u"ERROR: Connection is forcefully rejected.\r\n\r\n** Port Closed **"))
        << w.txtUnProcessed->Text().toStdString();
    EXPECT_EQ(dialogs_.Beeps(), 1);
    EXPECT_FALSE(w.Timer1->Enabled());
}

TEST_F(ClusterRoutesTest, EnterBeforeTheConnectionIsMadeSaysSoAndSendsNothing) {
    // The .invalid domain is reserved and never resolves, so the lookup is bound to fail, and the
    // connection cannot be up when Enter is pressed.
    class PacketSpotfrm& w = ChooseTelnet(QStringLiteral("node.kelvra.invalid"), QStringLiteral("23"));
    Click(w.Command1);
    SendLine(w, QStringLiteral("K1ABC"));  // the name is still being looked up
    EXPECT_EQ(w.txtUnProcessed->Text(), "Attempting connection to: node.kelvra.invalid:23\r\n\r\n" +
                                            TelnetNotConnectedText());
    ASSERT_TRUE(Within([&] { return w.Label4->isHidden(); }, 10000));
    EXPECT_TRUE(w.txtUnProcessed->Text().endsWith(u"ERROR: Authoritative answer: Host not found.\r\n\r\n** Port Closed **"));
}

TEST_F(ClusterRoutesTest, APortBoxThatIsNoPortStopsTheOpenWithoutListening) {
    // Zero, a letter in the number, a value above 65535 and an empty box: each one ends the open
    // right after its first text.
    for (const char* port : {"0", "7a", "70000", ""}) {
        class PacketSpotfrm& w = Configure();
        ClickRoute(w, QStringLiteral("Telnet"));
        w.txtTelnetHost->SetText(QStringLiteral("127.0.0.1"));
        w.txtTelnetPort->SetText(QString::fromLatin1(port));
        Click(w.Command1);
        // Only the opening text may stand here: no attempt line, no error and no port-closed line,
        // as nothing was opened.
        EXPECT_EQ(w.txtUnProcessed->Text(), AttemptingToOpenText()) << port;
        EXPECT_TRUE(w.Label4->isHidden()) << port;
        EXPECT_FALSE(w.Timer1->Enabled()) << port;
    }
    EXPECT_EQ(dialogs_.Beeps(), 0);
}

TEST_F(ClusterRoutesTest, NodeTextIsShownPlainAndOnlyOptionRefusalsGoBack) {
    TcpPeer node;
    class PacketSpotfrm& w = ChooseTelnet(QStringLiteral("127.0.0.1"), QString::number(node.Port()));
    Click(w.Command1);
    ASSERT_TRUE(Within([&] { return node.Connected(); }));
    // The literal is split after \x07 because b and e are hex digits and would be read as part of
    // the escape.
    const QString spot = SpotLine(QStringLiteral("1825.0"), QStringLiteral("W1AW"), QStringLiteral("tst\x07" "bell"));
    // FF FD 18 is telnet's IAC DO TERMINAL-TYPE, a request to be answered and not shown. The
    // markup checks that the monitor treats node text as plain, and the bell that a control
    // character shows as a blank.
    NodeSends(node, w, QStringLiteral("\xFF\xFD\x18") + QChar(0) + QStringLiteral("<b>node</b>\r\n") + spot);
    ASSERT_TRUE(Within([&] { return Rows() == 1; }));
    EXPECT_EQ(Main().txtDX->topLevelItem(0)->text(0), "W1AW");
    Within([] { return false; }, 100);
    const QString shown = w.txtUnProcessed->toPlainText();
    EXPECT_TRUE(shown.contains(u"<b>node</b>"));
    EXPECT_TRUE(shown.contains(u"tst bell"));
    EXPECT_FALSE(shown.contains(QChar(0)));
    EXPECT_FALSE(shown.contains(QChar(0xFF)));
    EXPECT_EQ(node.Received(), "\xFF\xFC\x18");  // WONT terminal type, and nothing else
}

// ---- AGW Packet Engine, with a stand-in engine --------------------------------------------

class AgwRouteTest : public ClusterRoutesTest {
protected:
    void SetUp() override {
        ClusterRoutesTest::SetUp();
        ASSERT_TRUE(engine.Ok());
        engine.BecomeTheEngine();
    }
    class PacketSpotfrm& OpenAgw() {
        class PacketSpotfrm& w = Configure();
        ClickRoute(w, QStringLiteral("AGW Packet Engine"));
        Click(w.Command1);
        return w;
    }
    // Esc starts a colon command on this route.
    void Command(class PacketSpotfrm& w, const QString& rest) {
        // Esc puts the colon in the box, so rest is typed without it: c k1xx-5 becomes :c k1xx-5.
        w.txtSent->setFocus();
        keys::Click(w.txtSent, Qt::Key_Escape);
        SendLine(w, rest);
    }
    // The stand-in engine's frames the window has taken once this returns.
    void EngineSends(class PacketSpotfrm& w, const AgwFrame& frame) {
        ASSERT_TRUE(engine.Send(frame));
        // First the frame must be seen waiting in the queue, then the queue empty. Waiting for 0
        // alone could succeed at once, before the frame had arrived.
        ASSERT_TRUE(Within([&] { return w.Agw->Queued() > 0; }));
        ASSERT_TRUE(Within([&] { return w.Agw->Queued() == 0; }));
    }
    // Frames counts from the start of the test, across reconnects, so callers pass a running
    // total.
    bool EngineGets(qsizetype frames) {
        return Within([&] { return engine.Frames().size() >= frames; });
    }
    // Links the window with K1XX-5 as the engine reports it.
    void Link(class PacketSpotfrm& w) {
        // Measured beforehand, so that Link can be used whatever frames have gone before.
        const qsizetype before = engine.Frames().size();
        Command(w, QStringLiteral("c k1xx-5"));
        ASSERT_TRUE(EngineGets(before + 1));
        // The window takes the link from this report, not from its own command, so the frame must
        // be handled before ConnectedCall is checked.
        EngineSends(w, {.kind = 'C', .callFrom = "K1XX-5", .callTo = "K1ABC", .data = "*** CONNECTED With Station K1XX-5\r"});
        ASSERT_EQ(w.ConnectedCall, "K1XX-5");
    }
    FakeAgwEngine engine;
};

TEST_F(AgwRouteTest, ConnectChatAndDisconnectAsTheEngineReportsThem) {
    class PacketSpotfrm& w = OpenAgw();
    EXPECT_EQ(w.txtUnProcessed->Text(), Registered());
    EXPECT_FALSE(w.Label4->isHidden());
    EXPECT_TRUE(w.Timer1->Enabled());
    ASSERT_TRUE(EngineGets(2));
    // X registers the own call and m asks for monitored frames; the open sends these two and
    // nothing more.
    EXPECT_EQ(engine.Kinds(), QList<char>({'X', 'm'}));

    Command(w, QStringLiteral("c k1xx-5"));
    ASSERT_TRUE(EngineGets(3));
    Within([] { return false; }, 100);
    ASSERT_EQ(engine.Kinds(), QList<char>({'X', 'm', 'C'}));  // no 'P' after it
    EXPECT_EQ(engine.Frames()[2].callTo, "K1XX-5");
    EXPECT_EQ(w.windowTitle(), " DX Spotting Setup");  // nothing changes until the engine says so
    EngineSends(w, {.kind = 'C', .callFrom = "K1XX-5", .callTo = "K1ABC", .data = "*** CONNECTED With Station K1XX-5\r"});
    EXPECT_EQ(w.windowTitle(), "DX Spotting Setup - Connected to K1XX-5");
    EXPECT_TRUE(w.txtUnProcessed->Text().endsWith(u"** Connected to K1XX-5 **"));
    EXPECT_EQ(dialogs_.Beeps(), 1);

    SendLine(w, QStringLiteral("SH/DX"));
    ASSERT_TRUE(EngineGets(4));
    // With a link up, a plain line goes to the station as a D frame. PID F0 means no layer 3
    // protocol, and the line ends in CR alone.
    EXPECT_EQ(engine.Frames()[3].kind, 'D');
    EXPECT_EQ(engine.Frames()[3].pid, 0xF0);
    EXPECT_EQ(engine.Frames()[3].data, "SH/DX\r");
    const QString spot = SpotLine(QStringLiteral("1826.0"), QStringLiteral("W2XYZ"));
    EngineSends(w, {.kind = 'D', .pid = 0xF0, .callFrom = "K1XX-5", .callTo = "K1ABC", .data = spot.chopped(2).toLatin1() + "\r"});
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(w.txtUnProcessed->Text().endsWith(spot));

    // A long line goes at the first blank after the 70th character, without it.
    const QString line(71, u'x');
    w.txtSent->setFocus();
    // The typed blank is the 72nd character and sends the 71 before it without Enter.
    keys::Type(w.txtSent, line + u' ');
    ASSERT_TRUE(EngineGets(5));
    EXPECT_EQ(engine.Frames()[4].data, line.toLatin1() + "\r");
    EXPECT_EQ(w.txtSent->Text(), "");

    Command(w, QStringLiteral("D"));
    ASSERT_TRUE(EngineGets(6));
    EXPECT_EQ(engine.Frames()[5].kind, 'd');
    // The command carried no call, yet the frame names K1XX-5: the window fills in the linked
    // station.
    EXPECT_EQ(engine.Frames()[5].callTo, "K1XX-5");
    EngineSends(w, {.kind = 'd', .callFrom = "K1XX-5", .callTo = "K1ABC", .data = "*** DISCONNECTED From Station K1XX-5\r"});
    EXPECT_TRUE(w.txtUnProcessed->Text().endsWith(u"\r\n** Disconnected from K1XX-5 **\r\n"));
    // This caption lacks the leading blank that it had before the first link.
    EXPECT_EQ(w.windowTitle(), "DX Spotting Setup");
    EXPECT_EQ(w.ConnectedCall, "");
    EXPECT_EQ(dialogs_.Beeps(), 3);
}

TEST_F(AgwRouteTest, ColonCommandsWithoutAStationSendNothing) {
    class PacketSpotfrm& w = OpenAgw();
    Command(w, QStringLiteral("C K1XX/P"));  // no AX.25 call
    Command(w, QStringLiteral("C"));
    Command(w, QString());     // ":" alone
    Command(w, QStringLiteral("D"));  // nobody to leave
    SendLine(w, QStringLiteral("hello"));  // nobody to hear it
    EXPECT_EQ(w.txtSent->Text(), "");
    Within([] { return false; }, 200);
    // X and m come from the open, so none of the five lines reached the engine.
    EXPECT_EQ(engine.Kinds(), QList<char>({'X', 'm'}));
    // Only the two C commands bring up the box: K1XX/P fails as a call just as a missing one does.
    // The lone colon, D and hello pass without a box.
    ASSERT_EQ(dialogs_.Boxes().size(), 2u);
    for (const BoxRecord& box : dialogs_.Boxes()) {
        EXPECT_EQ(box.title, "Call sign Required");
        EXPECT_EQ(box.text, "You must enter a call sign to connect to such as :C Corvane");
    }
}

TEST_F(AgwRouteTest, ALostEngineShowsWhatCameFirstThenClosesThePort) {
    class PacketSpotfrm& w = OpenAgw();
    Link(w);
    const QString spot = SpotLine(QStringLiteral("1830.0"), QStringLiteral("K1ABD"));
    ASSERT_TRUE(engine.Send({.kind = 'D', .callFrom = "K1XX-5", .data = spot.chopped(2).toLatin1() + "\r"}));
    // The frame has to be in the queue when the connection drops, for that is the case tested:
    // text received before the loss is still handled, and only then is the port closed.
    ASSERT_TRUE(Within([&] { return w.Agw->Queued() > 0; }));
    engine.Peer().CloseConnection();
    ASSERT_TRUE(Within([&] { return w.Label4->isHidden(); }, 3000));
    EXPECT_EQ(Rows(), 1);
    // The order is part of the check: the spot first, then the end of the link, the loss of the
    // engine and the closed port.
    EXPECT_TRUE(w.txtUnProcessed->Text().endsWith(spot + "\r\n** Disconnected from K1XX-5 **\r\n" + AgwLostText() +
                                                  PortClosedText()))
        << w.txtUnProcessed->Text().toStdString();
    EXPECT_EQ(w.windowTitle(), "DX Spotting Setup");
    EXPECT_FALSE(w.Timer1->Enabled());
}

TEST_F(AgwRouteTest, ClosePortAndUnloadLeaveTheStationDisconnected) {
    class PacketSpotfrm& w = OpenAgw();
    Link(w);
    Click(w.Command2);
    // Closing sends d to end the link and then x to take back the registration made by X.
    EXPECT_EQ(engine.Kinds(), QList<char>({'X', 'm', 'C', 'd', 'x'}));  // written before the socket closed
    EXPECT_EQ(w.windowTitle(), "DX Spotting Setup");

    Click(w.Command1);
    ASSERT_EQ(w.txtUnProcessed->Text(), Registered());
    Link(w);
    w.Unload();  // program end: no event runs after it
    // The first five frames belong to the session closed above; the second session must give the
    // same five.
    EXPECT_EQ(engine.Kinds().mid(5), QList<char>({'X', 'm', 'C', 'd', 'x'}));
}

TEST_F(AgwRouteTest, NoEngineGivesTheBoxAndTheHowTo) {
    SaveSetting(QStringLiteral("AGWPort"), QString::number(UnusedLocalPort()));
    class PacketSpotfrm& w = OpenAgw();
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    EXPECT_EQ(dialogs_.Boxes()[0].title, "Unable to connect to the AGW Packet Engine.");
    EXPECT_EQ(dialogs_.Boxes()[0].text,
              "Unable to connect to the AGW Packet Engine.  To use the AGW Packet Engine to send and receive packet "
              "with your soundcard or devices such a Baypac:\r\n\r\n- Download the freely available software from "
              "https://github.com/wb2osz/direwolf\r\n\r\n- Make sure the AGW Packet Engine software is running and "
              "configure it as described on the AGW Packet Engine website.");
    // The monitor has its own wording: its second step says to run the engine, and a third step,
    // to click Open, is added. So the two texts are compared apart.
    EXPECT_EQ(w.txtUnProcessed->Text(),
              AttemptingToOpenText() +
                  "Unable to connect to the AGW Packet Engine.  To use the AGW Packet Engine to send and receive "
                  "packet with your soundcard or devices such a Baypac:\r\n\r\n- Download the freely available "
                  "software from https://github.com/wb2osz/direwolf\r\n\r\n- Run the Packet Engine software and "
                  "configure it as described on the AGW Packet Engine website for your sound card or TNC.\r\n\r\n"
                  "- Click Open from this program.\r\n\r\n");
    EXPECT_TRUE(w.Label4->isHidden());
    EXPECT_FALSE(w.Timer1->Enabled());
}

TEST_F(AgwRouteTest, AnEmptyOwnCallTriesNothing) {
    Main();
    // Blanks alone count as no call.
    State().Own.OwnCall = QStringLiteral("  ");
    class PacketSpotfrm& w = OpenAgw();
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    EXPECT_EQ(dialogs_.Boxes()[0].title, "Call Sign Required!");
    EXPECT_EQ(dialogs_.Boxes()[0].text, "Please enter your call sign on the setup form to transmit!");
    EXPECT_EQ(dialogs_.Beeps(), 1);
    // The call is checked before the engine is contacted, so there is not even a connection.
    EXPECT_EQ(engine.Peer().Connections(), 0);
    EXPECT_TRUE(w.Label4->isHidden());
    EXPECT_FALSE(w.Timer1->Enabled());
}

// ---- AGW Packet Engine, two real engines ----------------------------------------------------

TEST_F(ClusterRoutesTest, ThePacketClusterThroughTwoRealEngines) {
    if (!InPrivateNetwork()) return RunThisTestInPrivateNetwork();
    AgwEngines engines;
    ASSERT_TRUE(engines.Error().isEmpty()) << engines.Error().toStdString() << "\n" << engines.Logs();
    AgwStation cluster;
    // The cluster station sits on the second engine, so what passes between it and the window goes
    // through both.
    ASSERT_TRUE(cluster.Register(AgwEngines::kPortB, "K1XX-5"));

    class PacketSpotfrm& w = Configure();
    ClickRoute(w, QStringLiteral("AGW Packet Engine"));
    Click(w.Command1);
    ASSERT_EQ(w.txtUnProcessed->Text(), Registered()) << engines.Logs();

    // A spot beaconed as a UI frame: one row, and only its line in the monitor.
    const QString spot = SpotLine(QStringLiteral("1825.0"), QStringLiteral("W1AW"));
    cluster.SendUnproto(spot.chopped(2).toLatin1() + "\r");
    ASSERT_TRUE(Within([&] { return Rows() == 1; }, 20000)) << engines.Logs();
    // A second for a repeat to show up; the wait above ends as soon as the first row is there.
    Within([] { return false; }, 1000);
    EXPECT_EQ(w.txtUnProcessed->Text(), Registered() + spot);
    EXPECT_EQ(Rows(), 1);

    // ":c k1xx-5": the caption changes once B has taken the link.
    w.txtSent->setFocus();
    keys::Click(w.txtSent, Qt::Key_Escape);
    SendLine(w, QStringLiteral("c k1xx-5"));
    ASSERT_TRUE(Within([&] { return w.windowTitle() == "DX Spotting Setup - Connected to K1XX-5"; }, 20000))
        << engines.Logs();
    ASSERT_TRUE(cluster.Has('C'));

    SendLine(w, QStringLiteral("SH/DX"));
    ASSERT_TRUE(Within([&] { return cluster.Has('D'); }, 20000)) << engines.Logs();
    for (const AgwFrame& f : cluster.Frames())
        if (f.kind == 'D') {
            EXPECT_EQ(f.data, "SH/DX\r");
            EXPECT_EQ(f.pid, 0xF0);
        }

    const QString linked = SpotLine(QStringLiteral("1826.0"), QStringLiteral("W2XYZ"));
    cluster.SendData("K1ABC", linked.chopped(2).toLatin1() + "\r");
    ASSERT_TRUE(Within([&] { return Rows() == 2; }, 20000)) << engines.Logs();
    // Time for a second copy of the linked text to arrive; it must make neither another row nor
    // another line in the monitor.
    Within([] { return false; }, 1000);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(w.txtUnProcessed->Text().count(linked), 1);

    w.txtSent->setFocus();
    keys::Click(w.txtSent, Qt::Key_Escape);
    SendLine(w, QStringLiteral("D"));
    ASSERT_TRUE(Within([&] { return w.windowTitle() == "DX Spotting Setup"; }, 20000)) << engines.Logs();
    EXPECT_TRUE(w.txtUnProcessed->Text().endsWith(u"\r\n** Disconnected from K1XX-5 **\r\n"));
    ASSERT_TRUE(Within([&] { return cluster.Has('d'); }, 20000));
}

}  // namespace
