/*
 * Exports the contact log as ADIF text in Windows-1252. RunAdifExport drives the work: it asks for
 * power and comment, loads the table of country numbers, asks for a path, then writes the file and
 * reports the outcome. The table comes before the save dialog, so an unusable one ends the export
 * before the user picks a file. BuildAdifBytes composes the text in one string and encodes it at
 * the end, so the length written in front of a value must already count encoded bytes.
 */
#include "reports/adif.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

#include "log/log_datetime.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/data_files.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/record.h"
#include "platform/vbnum.h"

namespace {

// A table of 1000 rows is a few tens of kilobytes; anything far larger is not one.
constexpr qint64 kMaxCountryFileBytes = 1 << 20;

// Bytes the value takes in Windows-1252: one per character, a surrogate pair
// (written as one '?') included.
qsizetype Cp1252Length(QStringView value) {
    // A reader takes exactly this many bytes as the value, so a wrong count would cut it short or
    // run into the next field. The letter "a" followed by an emoji is 3 UTF-16 units; the pair
    // found at i = 1 takes one off, which leaves 2.
    qsizetype length = value.size();
    for (qsizetype i = 0; i + 1 < value.size(); ++i) {
        if (value[i].isHighSurrogate() && value[i + 1].isLowSurrogate()) {
            --length;
            ++i;
        }
    }
    return length;
}

void AppendNumber(QString* out, qsizetype n) {
    // 24 places hold any 64-bit count. The digits come out lowest first, 160 as 0, 6, 1, and are
    // then reversed; the do loop writes a single 0 for zero. n must not be negative.
    char16_t digits[24];
    int length = 0;
    do {
        digits[length++] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    std::reverse(digits, digits + length);
    out->append(QStringView(digits, length));
}

// tag ("<Call:") + count + ">" + value + after; the whole text is encoded once at the end.
void AppendField(QString* out, QStringView tag, QStringView value, QStringView after) {
    out->append(tag);
    AppendNumber(out, Cp1252Length(value));
    out->append(u'>');
    out->append(value);
    out->append(after);
}

void ReportFailure(const QString& error) {
    Beep();
    MsgBox(error, kUnableToWriteTitle);
}

}  // namespace

bool AdifCountryCodes::Parse(const QByteArray& bytes, AdifCountryCodes* out, QString* error) {
    *out = AdifCountryCodes();
    // Rows collect in a local table and move to *out only after the last one is accepted, so a
    // failure leaves the caller an empty table and not half of one.
    AdifCountryCodes table;
    RecordReader reader(bytes);
    while (!reader.AtEnd()) {
        const int row = static_cast<int>(table.rows_.size()) + 1;
        // Tested only while input remains, so exactly MaxRows rows are accepted and one more is an
        // error.
        if (row > MaxRows) {
            *error = QStringLiteral("\"%1\" has more than %2 rows.").arg(kAdifCountryFileName).arg(MaxRows);
            return false;
        }
        QString name;
        qint64 number = 0;
        if (!reader.ReadText(&name) || !reader.ReadInt(&number)) {
            *error = QStringLiteral("\"%1\", row %2: a country name and a DXCC number were expected.")
                         .arg(kAdifCountryFileName)
                         .arg(row);
            return false;
        }
        // The range is checked before the cast, which would turn 65537 into 1.
        if (number < INT16_MIN || number > INT16_MAX) {
            *error = QStringLiteral("\"%1\", row %2: the DXCC number %3 is out of range.")
                         .arg(kAdifCountryFileName)
                         .arg(row)
                         .arg(number);
            return false;
        }
        const auto value = static_cast<int16_t>(number);
        table.rows_.push_back({name, value});
        const QString key = name.toCaseFolded();
        // When a name occurs twice, in whatever case, the first number stands; both rows stay in
        // rows_.
        if (!table.firstByName_.contains(key)) table.firstByName_.insert(key, value);
    }
    *out = std::move(table);
    return true;
}

int AdifCountryCodes::Lookup(const QString& country) const {
    // Names of up to two characters count as no country; the length is taken before blanks are
    // trimmed. An unknown name gives 0 as well, and BuildAdifBytes writes a DXCC field only for
    // numbers above 0.
    if (country.size() <= 2) return 0;
    return firstByName_.value(TrimBlanks(country).toCaseFolded(), 0);
}

QString FindAdifCountryFile(const AppFolders& folders) {
    // If the file is not found, the path in StartDir is returned all the same, so the load has a
    // path to try and its error reaches the user.
    const QString found =
        FindDataFile({folders.SharedDir, folders.DataDir, folders.StartDir}, kAdifCountryFileName);
    return found.isEmpty() ? JoinPath(folders.StartDir, kAdifCountryFileName) : found;
}

bool LoadAdifCountryCodes(const QString& path, AdifCountryCodes* out, QString* error) {
    const QFileInfo info(path);
    // A path that is not a file passes this test and is left to ReadFileBytes to report. A file of
    // exactly 1048576 bytes is still accepted.
    if (info.isFile() && info.size() > kMaxCountryFileBytes) {
        *error = QStringLiteral("\"%1\" is too large to be a DXCC table.").arg(path);
        return false;
    }
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes, error)) return false;
    return AdifCountryCodes::Parse(bytes, out, error);
}

QString GeneralDateText(const QDateTime& local) {
    const QLocale locale;
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    if (!timeFormat.contains(u's')) {
        // Seconds go right behind the minutes, so "h:mm AP" becomes "h:mm:ss AP" with the marker
        // still last. A format without "mm" stays as it is.
        const qsizetype minutes = timeFormat.indexOf(QStringLiteral("mm"));
        if (minutes >= 0) timeFormat.insert(minutes + 2, QStringLiteral(":ss"));
    }
    return locale.toString(local.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(local.time(), timeFormat);
}

QString AdifTimeText(const QString& logTime) {
    if (const auto t = ParseLogTime(logTime)) return HoursMinutesDigits(*t);
    // Not one of the log's forms: hours and up to two characters after the colon.
    QString text = TrimBlanks(logTime);
    const qsizetype colon = text.indexOf(u':');
    // For example "7:305" becomes "7" + "30" = "730", and the padding below makes it "0730". An
    // empty text ends as "0000".
    if (colon >= 0) text = text.left(colon) + text.mid(colon + 1, 2);
    text = text.left(4);
    while (text.size() < 4) text.prepend(u'0');
    return text;
}

// For the USA the log's section serves as the state, with DC given as MD. A country other than
// these three gives an empty string, and the State field is then left out.
QString AdifStateText(const QString& country, const QString& section) {
    if (country.compare(u"USA", Qt::CaseInsensitive) == 0)
        return section.compare(u"DC", Qt::CaseInsensitive) == 0 ? QStringLiteral("MD") : section;
    if (country.compare(u"Alaska", Qt::CaseInsensitive) == 0) return QStringLiteral("AK");
    if (country.compare(u"Hawaii", Qt::CaseInsensitive) == 0) return QStringLiteral("HI");
    return QString();
}

static QString AdifHeaderText(const AdifExportValues& values) {
    // ADIF treats text before <EOH> as a header when the file does not begin with "<", so these
    // lines are not read as contact data. The title is cut to 52 characters before it is trimmed.
    return QStringLiteral("ADIF Export from ") + TrimBlanks(OneLine(values.windowTitle.left(52))) +
           QStringLiteral("\r\nLog exported on: ") + OneLine(values.exportedOn) +
           QStringLiteral("\r\n\r\n<EOH>\r\n\r\n");
}

QByteArray BuildAdifHeader(const AdifExportValues& values) { return EncodeCp1252(AdifHeaderText(values)); }

QByteArray BuildAdifBytes(const ContactLog& log, const AdifCountryCodes& codes,
                          const AdifExportValues& values) {
    const int count = ReportRecordCount(log);
    QString out = AdifHeaderText(values);
    // 200 characters a record is only an estimate to save regrowing; a longer text still fits.
    out.reserve(out.size() + qsizetype(count) * 200);
    // A contest mode other than SSB, an empty one included, is exported as CW.
    const QString mode =
        values.contestMode.compare(u"SSB", Qt::CaseInsensitive) == 0 ? QStringLiteral("SSB") : QStringLiteral("CW");
    // The power view below points into this string, so it must outlive the loop unchanged.
    const QString powerText = OneLine(values.power);
    const QStringView power = TrimRightBlanksView(powerText);
    const QString comment = OneLine(values.comment);
    constexpr QStringView blank(u" ");
    constexpr QStringView lineEnd(u"\r\n");
    for (int n = 1; n <= count; ++n) {
        if (!log.LogCall[n].isEmpty()) AppendField(&out, u"<Call:", log.LogCall[n], blank);
        // A date that cannot be parsed costs the record only this field. The fixed length 8 holds
        // only as long as DateDigits returns eight characters.
        if (const auto date = ParseLogDate(log.LogDate[n])) {
            // The date alone carries its type letter.
            out.append(u"<Qso_Date:8:d>");
            out.append(DateDigits(*date, u""));
            out.append(blank);
        }
        AppendField(&out, u"<Band:", u"160M", blank);
        AppendField(&out, u"<Mode:", mode, lineEnd);
        if (!power.isEmpty()) AppendField(&out, u"<Tx_Pwr:", power, blank);
        const QString time = AdifTimeText(log.LogTime[n]);
        // This compares text, not numbers: "0000" itself is written, while a text starting with
        // "-" sorts lower and gets no field.
        if (time.compare(u"0000", Qt::CaseInsensitive) >= 0)
            AppendField(&out, u"<Time_On:", time, blank);
        if (const int dxcc = codes.Lookup(log.LogCountry[n]); dxcc > 0)
            AppendField(&out, u"<DXCC:", QString::number(dxcc), blank);
        const QString state = AdifStateText(log.LogCountry[n], log.LogSection[n]);
        if (!state.isEmpty()) AppendField(&out, u"<State:", state, blank);
        // A numeric section is written as the CQ zone, whatever the country.
        if (IsNumeric(log.LogSection[n])) AppendField(&out, u"<Cqz:", log.LogSection[n], blank);
        const QStringView sent = TrimRightBlanksView(log.LogRstSent[n]);
        if (!sent.isEmpty()) AppendField(&out, u"<RST_Sent:", sent, blank);
        const QStringView rcvd = TrimRightBlanksView(log.LogRstRcvd[n]);
        if (!rcvd.isEmpty()) AppendField(&out, u"<RST_Rcvd:", rcvd, blank);
        if (!comment.isEmpty()) AppendField(&out, u"<Comment:", comment, lineEnd);
        // Ends the record even when the optional fields were left out; Band and Mode are in every
        // record.
        out.append(u"<eor>\r\n\r\n");
    }
    return EncodeCp1252(out);
}

QString AdifDefaultPath(const QString& dataDir) { return JoinPath(dataDir, kAdifDefaultName); }

bool WriteAdifFile(const QString& path, const ContactLog& log, const AdifCountryCodes& codes,
                   const AdifExportValues& values, QString* error) {
    // The bytes are complete in memory before the file at this path is touched.
    return ReplaceFileAtomic(path, BuildAdifBytes(log, codes, values), error);
}

QString AdifWrittenText(const QString& path) {
    return QStringLiteral("The file was successfully written to the directory:\r\n\r\n") + path + u'.';
}

void RunAdifExport(const QString& windowTitle) {
    ProgramState& state = State();
    AdifExportValues values;
    values.windowTitle = windowTitle;
    values.contestMode = state.Own.ContestMode;
    // A cancelled Qt input box gives an empty text, which does not stop the export.
    values.power = Dialogs().InputBox(kAdifPowerPrompt, kAdifPowerTitle, kAdifPowerPreset);
    values.comment = Dialogs().InputBox(kAdifCommentPrompt, kAdifCommentTitle, kAdifCommentPreset);

    AdifCountryCodes codes;
    QString error;
    if (!LoadAdifCountryCodes(FindAdifCountryFile(state.Folders), &codes, &error)) {
        ReportFailure(error);
        return;
    }

    FileDialogRequest request;
    request.initialFolder = state.Folders.DataDir;
    request.fileName = AdifDefaultPath(state.Folders.DataDir);
    request.filter = kAdifFilter;
    request.promptOverwrite = true;
    const std::optional<QString> path = Dialogs().SaveFile(request);
    // A cancelled save dialog ends the export without a message, and nothing is written.
    if (!path) return;

    // Taken after the dialogs have closed, so the header shows when the file was written and not
    // when the export was started.
    values.exportedOn = GeneralDateText(LocalNow());
    if (!WriteAdifFile(*path, state.Log, codes, values, &error)) {
        ReportFailure(error);
        return;
    }
    MsgBox(AdifWrittenText(*path), kFileWrittenTitle);
}
