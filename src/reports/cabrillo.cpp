/*
 * Turns the summary sheet's values and the contact log into the bytes of a Cabrillo file.
 * SummaryFromState supplies the values the program already knows, the window adds the rest, and
 * BuildCabrilloBytes writes header, contact lines and end line into one string that is encoded
 * last. Contact lines are laid out by column through PlaceAt, which relies on its values arriving
 * from left to right.
 */
#include "reports/cabrillo.h"

#include <array>
#include <charconv>
#include <cmath>

#include "log/log_datetime.h"
#include "log/score.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "startup/call_part.h"

namespace {

// Appends value to the line that starts at lineStart so that the value begins
// at the 1-based column; a value before it that reaches the column still gets
// one blank, so values never run together.
void PlaceAt(QString* text, qsizetype lineStart, int column, QStringView value) {
    const qsizetype length = text->size() - lineStart;
    // After "QSO:" the length is 4, so column 7 gives max(6, 5) = 6 and two blanks are added. A
    // 14-character call placed at column 31 ends at 44; column 45 then gives max(44, 45) = 45, and
    // the value slips to column 46. Later values return to their own columns as soon as there is
    // room.
    const qsizetype target = std::max<qsizetype>(column - 1, length == 0 ? 0 : length + 1);
    if (target > length) text->resize(lineStart + target, u' ');
    text->append(value);
}

QString CabrilloDate(const QString& logDate) {
    if (const auto d = ParseLogDate(logDate)) return DateDigits(*d, u"-");
    // Text that does not parse keeps its parts in the order they were logged; only the slashes
    // change.
    QString fallback = logDate;
    return fallback.replace(u'/', u'-');
}

// Hours and minutes as four digits; a time the log's forms do not cover keeps
// characters 1-2 and 4-5 of the text.
QString CabrilloTime(const QString& logTime) {
    if (const auto t = ParseLogTime(logTime)) return HoursMinutesDigits(*t);
    // "12:34" would give "1234": index 2, the separator, is skipped whatever it is. Shorter text
    // simply yields fewer characters.
    return logTime.mid(0, 2) + logTime.mid(3, 2);
}

QString CategoryValue(const CabrilloSummary& s) {
    // Returns before power is looked at, so a multi-operator entry carries no power level. An
    // assisted single operator gets the same value as an unassisted one; the difference is the
    // extra header line in BuildCabrilloBytes.
    if (s.operatorCategory == OperatorCategory::Multiple) return QStringLiteral("MULTI-ONE");
    const char* power = s.power == PowerCategory::High  ? "HIGH"
                        : s.power == PowerCategory::QRP ? "QRP"
                                                        : "LOW";
    return QStringLiteral("SINGLE-OP 160M ") + QLatin1String(power);
}

}  // namespace

// Fields not set here keep their defaults: single operator, low power and empty box texts.
CabrilloSummary SummaryFromState(const ProgramState& state) {
    CabrilloSummary s;
    s.contestMode = state.Own.ContestMode;
    s.ownCall = state.Own.OwnCall;
    s.ownSpc = state.Own.OwnSpc;
    s.claimedScore = ClaimedScore(state.Score);
    return s;
}

QString ClaimedScoreText(double score) {
    // The zero test also catches negative zero, which to_chars would write as "-0".
    if (!std::isfinite(score) || score == 0) return QStringLiteral("0");
    // A finite double in fixed form can have 309 digits before the point, which fits here.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, score, std::chars_format::fixed);
    if (result.ec != std::errc()) return QStringLiteral("0");
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// One "QSO:" line for record n, without its line end.
static void AppendQsoLine(QString* text, const ContactLog& log, int n, const QString& contestMode,
                          const QString& ownCall, const QString& ownSpc) {
    const QString section = log.LogSection[n].isEmpty() ? QStringLiteral("DX") : log.LogSection[n];
    // Pairs of 1-based start column and value. Keep the columns ascending, because PlaceAt can
    // only append. Any mode other than "SSB" is written as CW.
    const std::array<std::pair<int, QString>, 11> fields = {{
        {1, QStringLiteral("QSO:")},
        {7, QStringLiteral("1800")},
        {12, contestMode == u"SSB" ? QStringLiteral("PH") : QStringLiteral("CW")},
        {15, CabrilloDate(log.LogDate[n])},
        {26, CabrilloTime(log.LogTime[n])},
        {31, ownCall},
        {45, log.LogRstSent[n]},
        {49, ownSpc},
        {56, log.LogCall[n]},
        {70, log.LogRstRcvd[n]},
        {74, section},
    }};
    const qsizetype start = text->size();
    // OneLine runs before placing, so the widths are counted on the text that is really written.
    for (const auto& [column, value] : fields) PlaceAt(text, start, column, OneLine(value));
}

QByteArray BuildCabrilloBytes(const CabrilloSummary& s, const ContactLog& log) {
    const QString ownCall = TrimBlanks(s.ownCall);
    const QString ownSpc = OneLine(s.ownSpc);
    QString text;
    const int count = ReportRecordCount(log);
    // An estimate to avoid repeated growth; longer values still fit because the string can grow.
    text.reserve(600 + count * 90);
    // Adds no blank of its own: each keyword brings its trailing blank, and the contest keyword
    // ends in "-" so that mode "CW" gives "CQ-160-CW".
    const auto line = [&text](QStringView keyword, const QString& value) {
        text += keyword;
        text += OneLine(value);
        text += QStringLiteral("\r\n");
    };
    line(u"START-OF-LOG: 2.0", QString());
    line(u"ARRL-SECTION: ", s.section);
    line(u"CONTEST: CQ-160-", s.contestMode);
    line(u"CALLSIGN: ", ownCall);
    line(u"CATEGORY: ", CategoryValue(s));
    if (s.operatorCategory == OperatorCategory::SingleAssisted)
        line(u"CATEGORY-ASSISTED: ASSISTED", QString());
    line(u"CLAIMED-SCORE: ", ClaimedScoreText(s.claimedScore));
    line(u"OPERATORS: ", s.operators.isEmpty() ? ownCall : s.operators);
    line(u"CLUB: ", s.club);
    line(u"NAME: ", s.name);
    line(u"ADDRESS: ", s.address1);
    line(u"ADDRESS: ", s.address2);
    line(u"EMAIL: ", s.email);
    line(u"SOAPBOX: ", s.soapbox);
    // Log records are numbered from 1, so the count itself is included.
    for (int n = 1; n <= count; ++n) {
        AppendQsoLine(&text, log, n, s.contestMode, ownCall, ownSpc);
        text += QStringLiteral("\r\n");
    }
    line(u"END-OF-LOG:", QString());
    return EncodeCp1252(text);
}

QString CabrilloDefaultPath(const QString& dataDir, const QString& ownCall) {
    return JoinPath(dataDir, CallPart(TrimBlanks(ownCall)) + QStringLiteral(".log"));
}

bool WriteCabrilloFile(const QString& path, const CabrilloSummary& summary, const ContactLog& log,
                       QString* error) {
    // The bytes are complete before the file is touched.
    return ReplaceFileAtomic(path, BuildCabrilloBytes(summary, log), error);
}

QString CabrilloWrittenText(const QString& path) {
    return QStringLiteral("The file was successfully written to the directory:\r\n\r\n") + path +
           QStringLiteral(
               ".\r\n\r\nAttach this file to an e-mail addressed for contest submission.  If you "
               "wish to print this file, you can open it with Notepad or Wordpad to print.");
}
