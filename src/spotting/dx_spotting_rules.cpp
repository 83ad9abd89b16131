/*
 * Supplies the spotting window's texts and the small decisions behind them: which route a list
 * entry means, how typed settings are read, and what a TNC line leads to. RouteOf turns the list
 * text into a Route, which the help and the send caption then switch on. The help is put together
 * from sections that each end with an empty line, so they can be joined in any order. Only
 * IntakeTncLine touches lasting state, the caller's MonitorLog; the other functions depend on
 * their arguments alone.
 */
#include "spotting/dx_spotting_rules.h"

#include <QStringList>
#include <initializer_list>

namespace {

const QString kParagraph = QStringLiteral("\r\n\r\n");

// The last line gets its paragraph end too; without it the next section's first line would run on
// from this one.
QString Paragraphs(std::initializer_list<QString> lines) {
    QString text;
    for (const QString& line : lines) text += line + kParagraph;
    return text;
}

QString GeneralHelp() {
    return Paragraphs({
        QStringLiteral("Use this form to configure your DX spotting options.  After you make your selections, a list "
                       "or band map will display on the main form (as selected here) to keep you updated on the latest "
                       "packet spots."),
        QStringLiteral("The list will show the last 2-3 posts on the main form depending on your screen size.  The band "
                       "map will display the prefixes posted for your current band.  To see the whole call and "
                       "frequency, move your mouse over the prefix and observe either the tool tip or the Possible "
                       "Duplicates box."),
        QStringLiteral("The program keeps the last 50 DX posts regardless of band in memory. Your band map will cycle "
                       "through these posts as they are received.  Posts received within the last 10 minutes will be "
                       "yellow; posts 10-30 minutes old will be white and posts 30-60 minutes old will be gray."),
    });
}

QString TelnetHelp() {
    return Paragraphs({
        QStringLiteral("If you have an Internet connection (either telephone line or high speed), the Telnet option is "
                       "very easy to implement.  Just connect to the Internet by your regular ISP and click Open on this "
                       "form.  Type your call sign when prompted and press enter."),
    });
}

QString TncHelp() {
    return Paragraphs({
        QStringLiteral("To use a Packet TNC, you will have to check your modem documentation for the proper serial port "
                       "settings.  Use either Crtl C or the Esc key to send the Hex character to put your TNC in "
                       "command mode (you do not have to press enter to send the Hex character).  Otherwise, just type "
                       "and press enter to send text."),
        QStringLiteral("One nice feature with the packet option is that you don't actually have to connect to another "
                       "packet station.  Just click the DX Only check box so that only packets identified as DX will be "
                       "displayed.  As long as DX posts are being transmitted the software will check recent posts to "
                       "eliminate duplicate posts.  Even if you are connected, it is a good idea to check this box to "
                       "eliminate miscellaneous comments, etc."),
    });
}

// The download, run and open steps come from functions of their own because the AGW connection
// failure texts use them as well; a change there shows in both places.
QString AgwHelp() {
    return Paragraphs({
        QStringLiteral("This program will also interface with the AGW Packet Engine.  The AGW Packet engine will "
                       "interface with your existing sound card (or TNC including Baypac) to send and receive Packet.  "
                       "To use the AGW Packet Engine:"),
        AgwDownloadLine(),
        QStringLiteral("The file to download is AGWPE.zip.  Instructions for use are on this website as well."),
        AgwRunEngineLine(),
        AgwClickOpenLine(),
        QStringLiteral("To send a connect request using the AGW packet engine, type in the format of"),
        QStringLiteral(":C Corvane     or to disconnect :D"),
        QStringLiteral("and press enter (you can also use the Esc key to add a colon)."),
    });
}

QString ClosingHelp() {
    return Paragraphs({
        QStringLiteral("When you have configured your DX spotting options, click Open to initiate the communication.  "
                       "Then click Done to return to the main form."),
        QStringLiteral("If the list is being displayed on the main form, you can click on it to quickly return to this "
                       "form.  To return the main form to the original display, select None from the spotting options."),
    });
}

QString HardwareHelp() {
    return Paragraphs({
        QStringLiteral("This code was developed and tested with a Kantronics KPC3+ TNC.  I look forward to hearing "
                       "about your experiences with different hardware."),
    });
}

// Takes plain ASCII digits and letters only, so the conversion in CommandCharacter cannot fail on
// a character passed here.
bool IsHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

}  // namespace

QString AgwDownloadLine() {
    return QStringLiteral("- Download the freely available software from ") + QString::fromLatin1(kAgwEngineAddress);
}
QString AgwRunEngineLine() {
    return QStringLiteral("- Run the Packet Engine software and configure it as described on the AGW Packet Engine website "
                          "for your sound card or TNC.");
}
QString AgwClickOpenLine() { return QStringLiteral("- Click Open from this program."); }

// The whole text must match apart from letter case: "tnc" is the TNC route, but "TNC " with a
// blank is None. Callers compare the result instead of the text, so a renamed list entry has to be
// changed here too.
Route RouteOf(QStringView text) {
    if (text.compare(u"TNC", Qt::CaseInsensitive) == 0) return Route::Tnc;
    if (text.compare(u"Telnet", Qt::CaseInsensitive) == 0) return Route::Telnet;
    if (text.compare(u"AGW Packet Engine", Qt::CaseInsensitive) == 0) return Route::Agw;
    return Route::None;
}

QString RouteHelpText(QStringView listText) {
    // Must come before the switch: RouteOf gives None for an empty text as well, and that would
    // bring up the full help where nothing is chosen.
    if (listText.isEmpty()) return QString();
    switch (RouteOf(listText)) {
    case Route::Tnc: return TncHelp() + ClosingHelp() + HardwareHelp();
    case Route::Telnet: return TelnetHelp() + ClosingHelp();
    case Route::Agw: return AgwHelp() + ClosingHelp() + HardwareHelp();
    // Any other text, such as "None", leaves the switch and gets every section below.
    case Route::None: break;
    }
    return GeneralHelp() + TelnetHelp() + TncHelp() + AgwHelp() + ClosingHelp() + HardwareHelp();
}

// No route has no caption, which is told apart from an empty one by nullopt.
std::optional<QString> SendCaption(Route route) {
    switch (route) {
    case Route::Tnc: return QStringLiteral("Send text  (Ctrl C or Esc for TNC Command mode):");
    case Route::Agw: return QStringLiteral("Send text (use : to send cmds such as :C Corvane or :D)");
    case Route::Telnet: return QStringLiteral("Type text to send and press enter:");
    case Route::None: break;
    }
    return std::nullopt;
}

QString AttemptingToOpenText() { return QStringLiteral("** Attempting to Open Port **") + kParagraph; }
QString TncPortOpenText() { return QStringLiteral("** TNC Serial Port Open **") + kParagraph; }
QString TncOpenFailedText() { return QStringLiteral("** Unable to open TNC Serial Port **") + kParagraph; }
// The paragraph stands in front here, unlike in the texts above, so the notice starts on a fresh
// line even after a half-finished one.
QString PortClosedText() { return kParagraph + QStringLiteral("** Port Closed **"); }

QString InvalidCommText() {
    return QStringLiteral(
        "The comm port that you selected for DX Spotting is either in use, invalid or the settings that you have "
        "selected are invalid.  Please select another combination or choose None for your DX Spot selection.");
}

// Reads one or two hex digits from the left: "1B" is 1 * 16 + 11 = 27, and "3" is 3. Empty, longer
// or non-hex text gives nullopt, which differs from "00", a valid NUL character.
std::optional<char> CommandCharacter(QStringView hexText) {
    if (hexText.isEmpty() || hexText.size() > 2) return std::nullopt;
    int value = 0;
    for (const QChar c : hexText) {
        if (!IsHexDigit(c)) return std::nullopt;
        value = value * 16 + QString(c).toInt(nullptr, 16);
    }
    // Two digits reach at most 255, so the value fits one byte. From "80" on it is negative where
    // char is signed; compare it as unsigned char.
    return static_cast<char>(value);
}

QString SpotLastText(const QString& lastCall) { return QStringLiteral("DX Frequency in kHz ") + lastCall; }

// Joins the four settings with commas in the order baud, parity, data bits, stop bits: "9600 ",
// "N", "8" and "1" give "9600,N,8,1". Only the baud text loses its trailing blanks; the other
// three go in unchanged.
QString CommSettingsText(QStringView baud, QStringView parity, QStringView dataBits, QStringView stopBits) {
    qsizetype end = baud.size();
    while (end > 0 && baud[end - 1] == u' ') --end;
    return QStringList{baud.left(end).toString(), parity.toString(), dataBits.toString(), stopBits.toString()}.join(
        u',');
}

std::optional<ClusterSpotLine> IntakeTncLine(MonitorLog& monitor, const QString& line, bool dxOnly) {
    // Asked before the append below, as the line would otherwise be compared with itself. Repeats
    // of ordinary text are dropped here too, not just those of spots.
    if (monitor.HoldsRecently(line)) return std::nullopt;
    const bool spot = StartsWithDX(line);
    // A spot is shown whatever the DX-only choice; other text only without it. Text held back this
    // way is not added to the log.
    if (spot || !dxOnly) {
        monitor.Append(line);
        monitor.Trim();
    }
    // Ordinary text ends here after being shown: nullopt means nothing to post, not that the line
    // was refused.
    if (!spot) return std::nullopt;
    return ClusterSpotLine::Cut(line);
}
