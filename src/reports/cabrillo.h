#pragma once
// The Cabrillo 2.0 submission file written from the summary sheet: its bytes,
// its default name and its write. The summary-sheet window collects the values
// and shows the messages below.
#include <QByteArray>
#include <QString>

#include "model/state.h"
#include "reports/report_texts.h"

enum class OperatorCategory { Single, SingleAssisted, Multiple };
enum class PowerCategory { QRP, Low, High };

// The values of one submission, as the summary sheet holds them. Box texts go in
// as typed; the writer trims only the own call.
struct CabrilloSummary {
    OperatorCategory operatorCategory = OperatorCategory::Single;
    PowerCategory power = PowerCategory::Low;
    QString section;    // Text1, ARRL section
    QString operators;  // Text2; empty means the own call
    QString club;       // Text10
    QString name;       // Text5
    QString address1;   // Text6
    QString address2;   // Text7
    QString email;      // Text8
    QString soapbox;    // Text11
    QString contestMode;  // ContestMode, "CW" or "SSB"
    QString ownCall;      // OwnCall
    QString ownSpc;       // OwnSpc, the sent exchange
    double claimedScore = 0;  // (SectionMults + CountryMults) x TotalPoints
};

// The summary values that come from the program state (mode, own call and
// exchange, claimed score); the window adds its boxes.
CabrilloSummary SummaryFromState(const ProgramState& state);

// The claimed score as plain C-locale digits: no exponent, no grouping, no ".0".
QString ClaimedScoreText(double score);

// The whole file in Windows-1252 with CR LF line ends: header, one "QSO:" line
// per record 1..ContactCount, "END-OF-LOG:".
QByteArray BuildCabrilloBytes(const CabrilloSummary& summary, const ContactLog& log);

// CallPart of the own call (trimmed) + ".log", in the data folder.
QString CabrilloDefaultPath(const QString& dataDir, const QString& ownCall);

// Replaces path with the whole file at once; on failure the earlier file at path
// is left as it was and error names the reason.
bool WriteCabrilloFile(const QString& path, const CabrilloSummary& summary, const ContactLog& log,
                       QString* error);

// Texts of the summary sheet's write.
inline const QString kCabrilloFilter = QStringLiteral("LOG Files (*.log)");
inline const QString kThanksTitle = QStringLiteral("  Thanks!");
inline const QString kThanksText = QStringLiteral(
    "Thanks for using this program.  I hope that you enjoyed it!  If so, please tell a friend!");
// "The file was successfully written to the directory:", the path and ".", and
// the submission hint, separated by empty lines.
QString CabrilloWrittenText(const QString& path);
