// The DX spotting window's telnet and AGW routes: connect, send, receive,
// errors and the end of the link. The frame they run in (Open Port, Close
// Port, the timer, the send box keys) is in dx_spotting_window.cpp.
#include "spotting/dx_spotting_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <cstdio>

#include "log/form1.h"
#include "model/state.h"
#include "platform/blanks.h"
#include "platform/devices/agw_client.h"
#include "platform/devices/telnet_socket.h"
#include "platform/dialogs.h"
#include "platform/vbtimer.h"
#include "platform/widgets/vb_textbox.h"
#include "spotting/cluster_routes_rules.h"
#include "spotting/cluster_spot_line.h"
#include "spotting/dx_spotting_rules.h"

// ---- Telnet ------------------------------------------------------------------------------

void PacketSpotfrm::TelnetConnect() {
    Winsock1->Close();
    TelnetLines = ClusterLineBuffer();
    Winsock1->SetRemoteHost(txtTelnetHost->Text());
    const std::optional<int> port = TelnetPortOf(txtTelnetPort->Text());
    if (!port) {
        // The open stops here: "Listening" must not stand over a link never tried.
        Label4->hide();
        return;
    }
    Winsock1->SetRemotePort(*port);
    Winsock1->Connect();
    txtUnProcessed->Log().SetText(TelnetAttemptText(Winsock1->RemoteHost(), Winsock1->RemotePort()));
    Timer1->SetEnabled(true);
}

void PacketSpotfrm::TelnetSendLine() {
    if (Winsock1->State() == TelnetSocket::kConnected) {
        Winsock1->SendData(txtSent->Text() + QStringLiteral("\r\n"));
        return;
    }
    txtUnProcessed->Log().Append(TelnetNotConnectedText());
    TrimMonitorLog();
}

void PacketSpotfrm::Winsock1_DataArrival(qsizetype) {
    const QString data = Winsock1->GetData();
    const QStringList spots = IntakeTelnetArrival(txtUnProcessed->Log(), data, TelnetLines.Take(data), chkDX->isChecked());
    if (spots.isEmpty()) return;
    // A node sends its spots an arrival at a time: the band map is drawn at
    // the link's next tick, once for all of them, as for the TNC's reads.
    if (!telnetRedrawsHeld_) {
        Form1().HoldBandMapRedraws();
        telnetRedrawsHeld_ = true;
    }
    for (const QString& line : spots) {
        const ClusterSpotLine spot = ClusterSpotLine::Cut(line);
        PostSpotToBandMap(spot.frequency, spot.call, line);
    }
}

void PacketSpotfrm::ReleaseTelnetRedraws() {
    if (!telnetRedrawsHeld_) return;
    telnetRedrawsHeld_ = false;
    if (class Form1* main = Form1IfLoaded()) main->ReleaseBandMapRedraws();
}

void PacketSpotfrm::Winsock1_Error(int number) {
    const QString message = TelnetErrorText(number);
    Winsock1->Close();
    txtUnProcessed->Log().Append(message);
    Command2_Click();
    TrimMonitorLog();
    Beep();
}

void PacketSpotfrm::CloseTelnetSocket() {
    Winsock1->Close();
    ReleaseTelnetRedraws();
}

// ---- AGW Packet Engine --------------------------------------------------------------------

void PacketSpotfrm::AgwConnect() {
    AgwOwnCall = State().Own.OwnCall;
    const QString call = TrimBlanks(AgwOwnCall);
    if (call.isEmpty()) {
        Beep();
        MsgBox(QString::fromLatin1(kCallSignRequiredText), QString::fromLatin1(kCallSignRequiredTitle));
        // Nothing was tried: "Listening" must not stand over it.
        Label4->hide();
        return;
    }
    // Registering again starts a new connection to the engine, which ends a
    // link of the old one: the station hears its end, the caption drops it.
    if (!ConnectedCall.isEmpty()) {
        Agw->PutData(ConnectedCall, {}, 'd');
        setWindowTitle(QString::fromLatin1(kUnlinkedCaption));
        ConnectedCall.clear();
    }
    // While the engine answers, the window paints and its timers run; keys
    // and clicks wait for the answer.
    const auto pump = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    if (!Agw->StartPoll(call, pump)) return AgwConnectFailed();
    Timer1->SetEnabled(true);
    txtUnProcessed->Log().Append(AgwRegisteredText());
}

void PacketSpotfrm::AgwConnectFailed() {
    std::fprintf(stderr, "AGW packet engine: %s\n", qPrintable(Agw->LastError()));
    MsgBox(AgwFailedBoxText(), QString::fromLatin1(kAgwFailedTitle));
    Label4->hide();
    txtUnProcessed->Log().Append(AgwFailedMonitorText());
    if (!isVisible()) show();
    Command2_Click();
    Timer1->SetEnabled(false);
}

void PacketSpotfrm::AgwSendLine() { AgwSend(txtSent->Text()); }

void PacketSpotfrm::AgwSend(const QString& text) {
    const AgwSendAction action = AgwSendActionOf(text);
    switch (action.kind) {
    case AgwSendAction::Disconnect:
        if (!ConnectedCall.isEmpty()) Agw->PutData(ConnectedCall, {}, 'd');
        break;
    case AgwSendAction::Connect: Agw->PutData(action.target, {}, 'c'); break;
    case AgwSendAction::ConnectWithoutCall:
        MsgBox(QString::fromLatin1(kConnectCallText), QString::fromLatin1(kConnectCallTitle));
        break;
    case AgwSendAction::Text:
        if (!ConnectedCall.isEmpty()) Agw->PutData(ConnectedCall, text + u'\r', 'D');
        break;
    case AgwSendAction::Nothing: break;
    }
}

void PacketSpotfrm::txtSent_Change() {
    if (sendingLongLine_ || !Timer1->Enabled() || RouteOf(Vars.SpotRoute) != Route::Agw) return;
    const std::optional<QString> line = AgwLongLine(txtSent->Text());
    if (!line) return;
    sendingLongLine_ = true;
    AgwSend(*line);
    txtSent->SetText(QString());
    sendingLongLine_ = false;
}

void PacketSpotfrm::AgwPoll() {
    AgwReceived frame;
    if (!Agw->GetData(frame)) {
        // Everything the engine sent before it went is shown first.
        if (Agw->Lost()) {
            txtUnProcessed->Log().Append(AgwLostText());
            TrimMonitorLog();
            Command2_Click();
        }
        return;
    }
    MonitorLog& monitor = txtUnProcessed->Log();
    PostSpotLines(IntakeAgwFrame(monitor, frame.kind, frame.fromCall, frame.data, ConnectedCall, chkDX->isChecked()));
    if (frame.kind == 'd' && frame.fromCall.compare(ConnectedCall, Qt::CaseInsensitive) == 0) {
        Beep();
        Beep();
        monitor.Append(AgwLinkDownText(ConnectedCall));
        TrimMonitorLog();
        setWindowTitle(QString::fromLatin1(kUnlinkedCaption));
        ConnectedCall.clear();
    }
    if (frame.kind == 'c' && ConnectedCall.isEmpty()) {
        ConnectedCall = frame.fromCall;
        monitor.Append(AgwLinkUpText(ConnectedCall));
        setWindowTitle(AgwLinkCaption(CleanClusterText(ConnectedCall)));
        TrimMonitorLog();
        Beep();
    }
}

void PacketSpotfrm::EndAgwLink() {
    if (!ConnectedCall.isEmpty()) {
        Agw->PutData(ConnectedCall, {}, 'd');
        setWindowTitle(QString::fromLatin1(kUnlinkedCaption));
        ConnectedCall.clear();
    }
    Agw->Close();
}

void PacketSpotfrm::UnloadRoutes() {
    if (!ConnectedCall.isEmpty()) Agw->PutData(ConnectedCall, {}, 'd');
    if (RouteOf(Vars.SpotRoute) == Route::Agw) Agw->Close();
}
