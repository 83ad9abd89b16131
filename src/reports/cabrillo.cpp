#include "reports/cabrillo.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "log/log_datetime.h"
#include "log/score.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "startup/call_part.h"

namespace {

// The "QSO:" lines written straight into the file's bytes. Columns count the
// characters of the values (one outside the basic plane counts two, though it
// is written as one '?').
class QsoLineOut {
public:
    explicit QsoLineOut(QByteArray& bytes) : bytes_(bytes), used_(bytes.size()) {}
    ~QsoLineOut() { bytes_.resize(used_); }

    // Room for a line whose values have `chars` characters in all: the
    // columns, a blank before each value and the line end take under 100.
    void BeginLine(qsizetype chars) {
        const qsizetype more = 100 + chars;
        if (used_ + more > bytes_.size()) bytes_.resize(std::max(used_ + more, 2 * bytes_.size()));
        column_ = 0;
    }
    // The value, its line breaks made blanks, begins at the 1-based column;
    // a value before it that reaches the column still gets one blank, so
    // values never run together.
    void Place(int column, QStringView value) {
        const qsizetype target = std::max<qsizetype>(column - 1, column_ == 0 ? 0 : column_ + 1);
        if (target > column_) {
            std::memset(bytes_.data() + used_, ' ', size_t(target - column_));
            used_ += target - column_;
            column_ = target;
        }
        const auto isBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
        if (std::any_of(value.begin(), value.end(), isBreak)) Write(OneLine(value.toString()));
        else Write(value);
    }
    void EndLine() {
        std::memcpy(bytes_.data() + used_, "\r\n", 2);
        used_ += 2;
    }

private:
    void Write(QStringView value) {
        used_ += WriteCp1252(bytes_.data() + used_, value);
        column_ += value.size();
    }

    QByteArray& bytes_;
    qsizetype used_;
    qsizetype column_ = 0;
};

QString CabrilloDate(const QString& logDate) {
    if (const auto d = ParseLogDate(logDate)) return DateDigits(*d, u"-");
    // Text that does not parse keeps its parts in the order they were logged; only the slashes
    // change.
    QString fallback = logDate;
    return fallback.replace(u'/', u'-');
}

// Hours and minutes as four digits, in `digits`; a time the log's forms do
// not cover keeps characters 1-2 and 4-5 of the text.
QStringView CabrilloTime(const QString& logTime, std::array<char16_t, 4>& digits) {
    if (const auto t = ParseLogTime(logTime)) {
        const int h = t->hour(), m = t->minute();
        digits = {char16_t(u'0' + h / 10), char16_t(u'0' + h % 10), char16_t(u'0' + m / 10), char16_t(u'0' + m % 10)};
        return {digits.data(), 4};
    }
    qsizetype kept = 0;
    for (qsizetype i : {0, 1, 3, 4})
        if (i < logTime.size()) digits[kept++] = logTime[i].unicode();
    return {digits.data(), kept};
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

// One "QSO:" line for record n. The dates of the log repeat from line to
// line: each is worked out once, in `dates`.
static void WriteQsoLine(QsoLineOut& out, const ContactLog& log, int n, QStringView mode, QStringView ownCall,
                         QStringView ownSpc, QHash<QString, QString>& dates) {
    const QStringView section = log.LogSection[n].isEmpty() ? QStringView(u"DX") : QStringView(log.LogSection[n]);
    auto date = dates.constFind(log.LogDate[n]);
    if (date == dates.constEnd()) date = dates.insert(log.LogDate[n], CabrilloDate(log.LogDate[n]));
    std::array<char16_t, 4> digits;
    const std::array<std::pair<int, QStringView>, 11> fields = {{
        {1, u"QSO:"},
        {7, u"1800"},
        {12, mode},
        {15, *date},
        {26, CabrilloTime(log.LogTime[n], digits)},
        {31, ownCall},
        {45, log.LogRstSent[n]},
        {49, ownSpc},
        {56, log.LogCall[n]},
        {70, log.LogRstRcvd[n]},
        {74, section},
    }};
    qsizetype chars = 0;
    for (const auto& field : fields) chars += field.second.size();
    out.BeginLine(chars);
    for (const auto& [column, value] : fields) out.Place(column, value);
    out.EndLine();
}

QByteArray BuildCabrilloBytes(const CabrilloSummary& s, const ContactLog& log) {
    const QString ownCall = TrimBlanks(s.ownCall);
    const QString ownSpc = OneLine(s.ownSpc);
    QString text;
    const int count = ReportRecordCount(log);
    text.reserve(600);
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
    QByteArray bytes = EncodeCp1252(text);
    bytes.reserve(bytes.size() + qsizetype(count) * 90 + 16);
    {
        QsoLineOut out(bytes);  // cut to what was written when it goes
        const QStringView mode = s.contestMode == u"SSB" ? u"PH" : u"CW";
        QHash<QString, QString> dates;
        for (int n = 1; n <= count; ++n) WriteQsoLine(out, log, n, mode, ownCall, ownSpc, dates);
    }
    bytes += "END-OF-LOG:\r\n";
    return bytes;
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
