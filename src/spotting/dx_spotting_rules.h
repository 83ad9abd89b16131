#pragma once
// The DX spotting window's rules that need no window: routes, the texts it
// shows, the TNC command character, Spot Last and the serial intake of one
// line.
#include <QString>
#include <QStringView>
#include <optional>

#include "spotting/cluster_spot_line.h"
#include "spotting/monitor_log.h"

// The engine download address named in the AGW help and failure texts.
inline constexpr char kAgwEngineAddress[] = "https://github.com/wb2osz/direwolf";

// The route list's rows, in this order.
inline constexpr const char* kRouteNames[] = {"None", "TNC", "Telnet", "AGW Packet Engine"};

enum class Route { None, Tnc, Telnet, Agw };
// A route text, letter case ignored; an empty or unknown text counts as None.
Route RouteOf(QStringView text);

// The monitor's help text for the route list's text (case ignored); the
// empty text while no row is selected.
QString RouteHelpText(QStringView listText);
// Lines of the AGW help that the AGW failure text repeats (no line ends).
QString AgwDownloadLine();
QString AgwRunEngineLine();
QString AgwClickOpenLine();

// The send box caption for a route; nullopt for "None": it stays as it is.
std::optional<QString> SendCaption(Route route);

// The monitor's link messages, each with its line ends.
QString AttemptingToOpenText();  // replaces the monitor text
QString TncPortOpenText();
QString TncOpenFailedText();
QString PortClosedText();  // appended by Close Port
inline constexpr char kInvalidCommTitle[] = "Invalid Comm Settings.";
QString InvalidCommText();

// The character that puts the TNC in command mode: the box's one or two
// hexadecimal digits; nothing for any other text.
std::optional<char> CommandCharacter(QStringView hexText);

// Spot Last: the send box text and the placeholder it selects (start, length).
QString SpotLastText(const QString& lastCall);
inline constexpr int kSpotLastSelectStart = 3;
inline constexpr int kSpotLastSelectLength = 16;

// The serial settings text "9600,N,8,1": the speed with trailing blanks removed.
QString CommSettingsText(QStringView baud, QStringView parity, QStringView dataBits, QStringView stopBits);

// One complete TNC line through the intake: a line standing in the last 800
// characters of the monitor is dropped; a spot line is shown and returned
// for posting; any other line is shown unless only spots are wanted.
std::optional<ClusterSpotLine> IntakeTncLine(MonitorLog& monitor, const QString& line, bool dxOnly);
