#pragma once
// The telnet and AGW routes' rules that need no window: their texts, what an
// arrival or a frame adds to the monitor and which of its lines are spots,
// and what the send box's text asks the AGW engine to do.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "spotting/monitor_log.h"

// ---- Telnet ------------------------------------------------------------------------------

// Replaces the monitor text when a connection is tried.
QString TelnetAttemptText(QStringView host, int port);
// Appended when Enter finds no connection.
QString TelnetNotConnectedText();
// The message of a socket error number; "Error number N" for a number
// without a text of its own.
QString TelnetErrorText(int number);
// The port box read as a port: digits (blanks around them allowed), 1 to 65535.
std::optional<int> TelnetPortOf(QStringView text);

// One arrival: shown as it came unless only spots are wanted. Of the whole
// lines it completed, each beginning with "DX" is returned for posting (and
// shown, with its CR LF, when only spots are wanted).
QStringList IntakeTelnetArrival(MonitorLog& monitor, const QString& arrival, const QStringList& lines, bool dxOnly);

// ---- AGW Packet Engine --------------------------------------------------------------------

inline constexpr char kCallSignRequiredTitle[] = "Call Sign Required!";
inline constexpr char kCallSignRequiredText[] = "Please enter your call sign on the setup form to transmit!";
inline constexpr char kAgwFailedTitle[] = "Unable to connect to the AGW Packet Engine.";
inline constexpr char kConnectCallTitle[] = "Call sign Required";
inline constexpr char kConnectCallText[] = "You must enter a call sign to connect to such as :C Corvane";
// The window's caption while no station is connected.
inline constexpr char kUnlinkedCaption[] = "DX Spotting Setup";

QString AgwFailedBoxText();
QString AgwFailedMonitorText();
QString AgwRegisteredText();
QString AgwLostText();
QString AgwLinkUpText(QStringView call);
QString AgwLinkDownText(QStringView call);
QString AgwLinkCaption(QStringView call);

// What Enter (or a long line) in the send box does on the AGW route.
struct AgwSendAction {
    enum Kind { Nothing, Text, Connect, ConnectWithoutCall, Disconnect } kind = Nothing;
    QString target;  // Connect: the call after ":C", in capitals
};
AgwSendAction AgwSendActionOf(QStringView text);
// A send box text longer than 70 characters whose last one is a blank goes
// out without that blank: the text to send, or nullopt.
std::optional<QString> AgwLongLine(QStringView text);

// One received frame (kind, from-call, data) through the intake: shows what
// the frame's kind, the link and the DX-only box call for and returns the
// lines to post as spots, in order. A body of several lines is taken line by
// line, so each spot of a packed frame is posted. Link changes ('c', 'd')
// are the caller's.
QStringList IntakeAgwFrame(MonitorLog& monitor, char kind, const QString& from, const QString& data,
                           const QString& connectedCall, bool dxOnly);
