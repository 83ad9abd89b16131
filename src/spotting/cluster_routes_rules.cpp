/*
 * Decides what the telnet and AGW routes show, post and send, while the window owns the sockets
 * and passes in what was typed or received. Received text goes to the given MonitorLog, and lines
 * recognised as spots come back for the caller to post. Telnet text arrives with its lines already
 * split off; an AGW frame is normalised and split here. No state is kept between calls: the link
 * is known only through connectedCall, and repeats are found by asking the log.
 */
#include "spotting/cluster_routes_rules.h"

#include <iterator>

#include "platform/ax25_call.h"
#include "platform/blanks.h"
#include "spotting/cluster_spot_line.h"
#include "spotting/dx_spotting_rules.h"

namespace {

const QString kParagraph = QStringLiteral("\r\n\r\n");

struct ErrorText {
    int number;
    const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {7, "ERROR: Out of memory."},
    {380, "ERROR: The property value is invalid."},
    {383, "ERROR: The property is read-only."},
    {394, "ERROR: The property can't be read."},
    {1004, "ERROR: The operation was canceled."},
    {10014, "ERROR: The requested address is a broadcast address, but flag is not set."},
    {10035, "ERROR: Socket is non-blocking and the specified operation will block."},
    {10036, "ERROR: A blocking Winsock operation in progress."},
    {10037, "ERROR: The operation is completed. No blocking operation in progress"},
    {10038, "ERROR: The descriptor is not a socket."},
    {10040, "ERROR: The datagram is too large to fit into the buffer and is truncated."},
    {10043, "ERROR: The specified port is not supported."},
    {10048, "ERROR: Address in use."},
    {10049, "ERROR: Address not available from the local machine."},
    {10050, "ERROR: Network subsystem failed."},
    {10051, "ERROR: The network cannot be reached from this host at this time."},
    {10052, "ERROR: Connection has timed out when SO_KEEPALIVE is set."},
    {10053, "ERROR: Connection is aborted due to timeout or other failure."},
    {10054, "ERROR: The connection is reset by remote side.!"},
    {10055, "ERROR: No buffer space is available."},
    {10056, "ERROR: Socket is already connected."},
    {10057, "ERROR: Socket is not connected."},
    {10058, "ERROR: Socket has been shut down."},
    {10060, "ERROR: Socket has been shut down."},
    {10061, "ERROR: Connection is forcefully rejected."},
    {10093, "ERROR: WinsockInit should be called first."},
    {11001, "ERROR: Authoritative answer: Host not found."},
    {11002, "ERROR: Non-Authoritative answer: Host not found."},
    {11003, "ERROR: Non-recoverable errors."},
    {11004, "ERROR: Valid name, no data record of requested type."},
};
// Adding or removing a row must change this count too, or the build stops.
static_assert(std::size(kErrorTexts) == 30);

void Show(MonitorLog& monitor, QStringView text) {
    monitor.Append(text);
    monitor.Trim();
}

// Every CR and every LF becomes CR LF (so a CR LF pair makes two line ends).
QString WithCrLf(QStringView text) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text)
        if (c == u'\r' || c == u'\n')
            out += QStringLiteral("\r\n");
        else
            out += c;
    return out;
}

// A spot line of this route: "DX" (any case) at its first or second character.
bool IsAgwSpotLine(QStringView line) {
    // The first match decides: " DX de" gives 1 and counts, "de DX" gives 3 and does not, and -1
    // means no match.
    const qsizetype dx = line.indexOf(u"DX", 0, Qt::CaseInsensitive);
    return dx == 0 || dx == 1;
}

// The pieces of a body: each line with its CR LF, and what follows the last one.
QStringList BodyLines(const QString& body) {
    QStringList lines;
    qsizetype start = 0;
    // Each step resumes behind the CR LF just found, so "A", CR LF, "B" gives "A" with its CR LF
    // here and leaves "B" for the line after the loop.
    for (qsizetype end; (end = body.indexOf(QStringLiteral("\r\n"), start)) >= 0; start = end + 2)
        lines.append(body.mid(start, end + 2 - start));
    if (start < body.size()) lines.append(body.mid(start));
    return lines;
}

}  // namespace

QString TelnetAttemptText(QStringView host, int port) {
    // One pass, so a "%" in the host text stays as it is.
    return QStringLiteral("Attempting connection to: %1:%2").arg(host, QString::number(port)) + kParagraph;
}

QString TelnetNotConnectedText() {
    return QStringLiteral("**  Connection not yet established.  Please wait a moment and try again.") + kParagraph;
}

QString TelnetErrorText(int number) {
    for (const ErrorText& e : kErrorTexts)
        if (e.number == number) return QString::fromLatin1(e.text);
    return QStringLiteral("Error number %1").arg(number);
}

std::optional<int> TelnetPortOf(QStringView text) {
    const QStringView digits = text.trimmed();
    // At most five digits keeps toInt far from overflow; 99999 still passes here and is refused by
    // the range test.
    if (digits.isEmpty() || digits.size() > 5) return std::nullopt;
    // toInt alone would also take a sign, so "+23" has to be stopped here.
    for (const QChar c : digits)
        if (c < u'0' || c > u'9') return std::nullopt;
    const int port = digits.toInt();
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

QStringList IntakeTelnetArrival(MonitorLog& monitor, const QString& arrival, const QStringList& lines, bool dxOnly) {
    // An arrival may end in mid-line, so it is shown as it is, without waiting for whole lines;
    // the spot lines below are then not shown a second time.
    if (!dxOnly) Show(monitor, arrival);
    QStringList spots;
    for (const QString& line : lines) {
        if (!StartsWithDX(line)) continue;
        spots.append(line);
        if (dxOnly) Show(monitor, line);
    }
    return spots;
}

QString AgwFailedBoxText() {
    return QStringLiteral("Unable to connect to the AGW Packet Engine.  To use the AGW Packet Engine to send and "
                          "receive packet with your soundcard or devices such a Baypac:") +
           kParagraph + AgwDownloadLine() + kParagraph +
           QStringLiteral("- Make sure the AGW Packet Engine software is running and configure it as described on the "
                          "AGW Packet Engine website.");
}

QString AgwFailedMonitorText() {
    return QStringLiteral("Unable to connect to the AGW Packet Engine.  To use the AGW Packet Engine to send and "
                          "receive packet with your soundcard or devices such a Baypac:") +
           kParagraph + AgwDownloadLine() + kParagraph + AgwRunEngineLine() + kParagraph + AgwClickOpenLine() +
           kParagraph;
}

QString AgwRegisteredText() {
    return QStringLiteral("\r\n** Successfully connected to AGW Packet Engine **") + kParagraph;
}
QString AgwLostText() { return QStringLiteral("\r\n** AGW Packet Engine connection lost **\r\n"); }
QString AgwLinkUpText(QStringView call) { return QStringLiteral("** Connected to %1 **").arg(call); }
QString AgwLinkDownText(QStringView call) {
    return QStringLiteral("\r\n** Disconnected from %1 **\r\n").arg(call);
}
QString AgwLinkCaption(QStringView call) {
    return QString::fromLatin1(kUnlinkedCaption) + QStringLiteral(" - Connected to ") + call.toString();
}

AgwSendAction AgwSendActionOf(QStringView text) {
    if (!text.startsWith(u':')) return {AgwSendAction::Text, {}};
    // A lone ":" leaves a null character, which matches neither letter and so ends as Nothing.
    const QChar letter = text.size() > 1 ? text[1].toUpper() : QChar();
    if (letter == u'D') return {AgwSendAction::Disconnect, {}};
    if (letter != u'C') return {};
    // Everything behind the letter is taken, so ":c corvane" and ":Ccorvane" both give CORVANE.
    const QString target = TrimBlanks(text.mid(2)).toUpper();
    // Only an AX.25 call can be connected; anything else asks for one.
    if (!IsAx25Call(target)) return {AgwSendAction::ConnectWithoutCall, {}};
    return {AgwSendAction::Connect, target};
}

std::optional<QString> AgwLongLine(QStringView text) {
    // The length test comes first because back() needs a non-empty text. Of 71 characters ending
    // in a blank, 70 go out; a text of exactly 70 is left alone.
    if (text.size() <= 70 || text.back() != u' ') return std::nullopt;
    return text.chopped(1).toString();
}

QStringList IntakeAgwFrame(MonitorLog& monitor, char kind, const QString& from, const QString& data,
                           const QString& connectedCall, bool dxOnly) {
    // Kind and sender stand in front, so the search for "DX " at the end covers them too.
    const QString whole = WithCrLf(QString(QChar(kind)) + from + u' ' + data);
    QString body = WithCrLf(data);
    const bool monitoring = connectedCall.isEmpty();
    if (monitoring) {
        // A monitored frame's first line is the engine's header.
        const qsizetype lf = body.indexOf(u'\n');
        // Line ends were made CR LF first, so a header ended by a CR alone is also found by its
        // LF. Without any line end the whole body is kept.
        body = TrimBlanks(lf < 0 ? QStringView(body) : QStringView(body).mid(lf + 1));
    }
    QStringList spots;
    for (QString line : BodyLines(body)) {
        // WithCrLf doubles a CR LF pair from the data, which leaves a bare line end after the real
        // line; clearing it keeps the doubled ends out of the monitor.
        if (line == QStringLiteral("\r\n")) line.clear();
        const bool spot = IsAgwSpotLine(line);
        // The log is asked before the line is shown, since afterwards it could find the line
        // itself. A repeat is neither shown nor returned.
        if (spot && !monitor.HoldsRecently(line)) {
            Show(monitor, line);
            spots.append(line);
        }
        // The linked station's other text; a spot line was shown above once.
        if (!dxOnly && !monitoring && !spot && from.compare(connectedCall, Qt::CaseInsensitive) == 0)
            Show(monitor, line);
    }
    // With no link, a frame is shown whole, header included, only if nothing in it looks like a
    // spot. The body test also catches a leading "DX" that has no blank after it.
    if (!dxOnly && monitoring && !whole.contains(QStringLiteral("DX "), Qt::CaseInsensitive) && !IsAgwSpotLine(body))
        Show(monitor, whole);
    return spots;
}
