/*
 * Turns the contact log into an ADIF text file in Windows-1252. The export asks for power and
 * comment, loads the country table, asks for a path, builds the whole file in memory and then has
 * it written. Records are appended to the header through a buffer writer that makes room once per
 * record, while small caches save working out repeated dates, countries and sections again. A
 * failure to load the table or write the file ends the export with a message.
 */
#include "reports/adif.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "log/log_datetime.h"
#include "platform/blanks.h"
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
    // Starts from the UTF-16 length and takes one off for each pair: a letter followed by one pair
    // has size 3 and counts as 2.
    qsizetype length = value.size();
    for (qsizetype i = 0; i + 1 < value.size(); ++i) {
        if (value[i].isHighSurrogate() && value[i + 1].isLowSurrogate()) {
            --length;
            ++i;
        }
    }
    return length;
}

// The records' bytes, written straight into the buffer: Windows-1252, at
// most one byte for each character of a value.
class AdifOut {
public:
    // Writing starts after what the array already holds, so the header stays in front of the
    // records.
    explicit AdifOut(QByteArray& bytes) : bytes_(bytes), used_(bytes.size()) {}
    // Until this runs the array may end in spare bytes that were never written, so it must not be
    // read or returned while the writer lives.
    ~AdifOut() { bytes_.resize(used_); }

    // Room for `more` bytes; the writes up to them need no check.
    void Room(qsizetype more) {
        // Growing to at least double keeps copying rare over a long log: 1000 bytes that must hold
        // 1010 become 2000. The array may move, so each write asks for data() afresh.
        if (used_ + more > bytes_.size()) bytes_.resize(std::max(used_ + more, 2 * bytes_.size()));
    }
    void Ascii(std::string_view text) {
        std::memcpy(bytes_.data() + used_, text.data(), text.size());
        used_ += static_cast<qsizetype>(text.size());
    }
    void Text(QStringView text) { used_ += WriteCp1252(bytes_.data() + used_, text); }
    void Number(qsizetype n) {
        char digits[24];
        int length = 0;
        // Digits come out last first, 120 as 0, 2, 1, and are turned round afterwards. The test
        // stands at the end so that 0 still gives one digit; n must not be negative.
        do {
            digits[length++] = char('0' + n % 10);
            n /= 10;
        } while (n > 0);
        std::reverse(digits, digits + length);
        Ascii(std::string_view(digits, length));
    }
    // tag ("<Call:") + count + ">" + value + after.
    void Field(std::string_view tag, QStringView value, std::string_view after) {
        Ascii(tag);
        // The count must equal the bytes Text() writes next, or a reader of the file loses its
        // place. The separator in `after` is not counted.
        Number(Cp1252Length(value));
        Ascii(">");
        Text(value);
        Ascii(after);
    }

private:
    QByteArray& bytes_;
    qsizetype used_;
};

// What a text works out to, worked out once; the text of the contact before
// is answered without a lookup, as a log's dates and countries run in series.
template <class Value>
class Memo {
public:
    // Values are remembered by text alone, so one Memo needs the same `make` on every call. The
    // reference returned is to lastValue_, which the next call with another text overwrites;
    // values in use together need a Memo each.
    template <class Make>
    const Value& Of(const QString& text, Make make) {
        // Without hasLast_, an empty first text would match the empty lastText_ and get a value
        // nobody worked out.
        if (hasLast_ && text == lastText_) return lastValue_;
        auto it = memo_.constFind(text);
        if (it == memo_.constEnd()) it = memo_.insert(text, make(text));
        lastText_ = text;
        lastValue_ = *it;
        hasLast_ = true;
        return lastValue_;
    }

private:
    QHash<QString, Value> memo_;
    QString lastText_;
    Value lastValue_{};
    bool hasLast_ = false;
};

void ReportFailure(const QString& error) {
    Beep();
    MsgBox(error, kUnableToWriteTitle);
}

}  // namespace

// Rows are gathered in a local table and moved to *out only when all of them were good, so a
// failure leaves *out empty and never half filled.
bool AdifCountryCodes::Parse(const QByteArray& bytes, AdifCountryCodes* out, QString* error) {
    *out = AdifCountryCodes();
    AdifCountryCodes table;
    RecordReader reader(bytes);
    while (!reader.AtEnd()) {
        // The number of the row about to be read, counted from 1 for the messages. Row MaxRows is
        // still accepted; one more is refused before it is read.
        const int row = static_cast<int>(table.rows_.size()) + 1;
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
        // Tested while the number is still 64 bits wide, as the cast below would quietly turn
        // 65537 into 1.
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
        // When a name occurs twice, in whatever case, the first row decides the code; rows_ keeps
        // both.
        if (!table.firstByName_.contains(key)) table.firstByName_.insert(key, value);
    }
    *out = std::move(table);
    return true;
}

int AdifCountryCodes::Lookup(const QString& country) const {
    // The length is taken before trimming, so blanks count towards it. A result of 0 means no
    // code, both here and for a name that is not in the table.
    if (country.size() <= 2) return 0;
    return firstByName_.value(TrimBlanks(country).toCaseFolded(), 0);
}

QString FindAdifCountryFile(const AppFolders& folders) {
    const QString found =
        FindDataFile({folders.SharedDir, folders.DataDir, folders.StartDir}, kAdifCountryFileName);
    // A path comes back even when the file is nowhere, so the load that follows is what reports
    // the failure.
    return found.isEmpty() ? JoinPath(folders.StartDir, kAdifCountryFileName) : found;
}

bool LoadAdifCountryCodes(const QString& path, AdifCountryCodes* out, QString* error) {
    const QFileInfo info(path);
    // Keeps a wrongly chosen huge file from being read into memory. A path that is no plain file
    // passes this test and is left to ReadFileBytes.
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
    // Adds the seconds when the locale's short form has none: h:mm AP becomes h:mm:ss AP. A format
    // without mm stays as it is.
    if (!timeFormat.contains(u's')) {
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
    // A text such as 123:456 becomes 12345 here and 1234 after the cut below; 9:30 would become
    // 930 and be padded to 0930.
    if (colon >= 0) text = text.left(colon) + text.mid(colon + 1, 2);
    text = text.left(4);
    while (text.size() < 4) text.prepend(u'0');
    return text;
}

QString AdifStateText(const QString& country, const QString& section) {
    // For the USA the section itself serves as the state, except that DC goes out as MD. Countries
    // not named here give an empty text, which leaves the state field out.
    if (country.compare(u"USA", Qt::CaseInsensitive) == 0)
        return section.compare(u"DC", Qt::CaseInsensitive) == 0 ? QStringLiteral("MD") : section;
    if (country.compare(u"Alaska", Qt::CaseInsensitive) == 0) return QStringLiteral("AK");
    if (country.compare(u"Hawaii", Qt::CaseInsensitive) == 0) return QStringLiteral("HI");
    return QString();
}

static QString AdifHeaderText(const AdifExportValues& values) {
    // The title is trimmed after the cut to 52 characters, so blanks left at the cut end go as
    // well.
    return QStringLiteral("ADIF Export from ") + TrimBlanks(OneLine(values.windowTitle.left(52))) +
           QStringLiteral("\r\nLog exported on: ") + OneLine(values.exportedOn) +
           QStringLiteral("\r\n\r\n<EOH>\r\n\r\n");
}

QByteArray BuildAdifHeader(const AdifExportValues& values) { return EncodeCp1252(AdifHeaderText(values)); }

QByteArray BuildAdifBytes(const ContactLog& log, const AdifCountryCodes& codes,
                          const AdifExportValues& values) {
    // The log's arrays are read from index 1 up to and including this count.
    const int count = ReportRecordCount(log);
    QByteArray bytes = BuildAdifHeader(values);
    // Only an estimate to save regrowing; Room() makes up for longer records.
    bytes.reserve(bytes.size() + qsizetype(count) * 240);
    // Any contest mode other than SSB, an empty one included, is exported as CW.
    const QString mode =
        values.contestMode.compare(u"SSB", Qt::CaseInsensitive) == 0 ? QStringLiteral("SSB") : QStringLiteral("CW");
    const QString powerText = OneLine(values.power);
    // A view into powerText, which therefore has to outlive the loop.
    const QStringView power = TrimRightBlanksView(powerText);
    const QString comment = OneLine(values.comment);
    // Dates, countries and sections repeat from contact to contact: each text
    // is worked out once.
    Memo<QString> dateDigits, dxccText;
    Memo<bool> zones;
    {
        AdifOut out(bytes);  // cut to what was written when it goes
        for (int n = 1; n <= count; ++n) {
            const QString& date = dateDigits.Of(log.LogDate[n], [](const QString& text) {
                const auto d = ParseLogDate(text);
                // A date that cannot be read becomes an empty text, and its record then goes out
                // without a date field.
                return d ? DateDigits(*d, u"") : QString();
            });
            const QString time = AdifTimeText(log.LogTime[n]);
            const QString& dxcc = dxccText.Of(log.LogCountry[n], [&codes](const QString& text) {
                const int number = codes.Lookup(text);
                // Zero, for an unknown country, and negative table numbers both leave the DXCC
                // field out.
                return number > 0 ? QString::number(number) : QString();
            });
            const QString state = AdifStateText(log.LogCountry[n], log.LogSection[n]);
            const QStringView sent = TrimRightBlanksView(log.LogRstSent[n]);
            const QStringView rcvd = TrimRightBlanksView(log.LogRstRcvd[n]);
            // Each field's tag, count and line end take less than 40 bytes.
            out.Room(12 * 40 + log.LogCall[n].size() + date.size() + power.size() + time.size() + dxcc.size() +
                     state.size() + log.LogSection[n].size() + sent.size() + rcvd.size() + comment.size());

            if (!log.LogCall[n].isEmpty()) out.Field("<Call:", log.LogCall[n], " ");
            if (!date.isEmpty()) {
                // The date alone carries its type letter.
                out.Ascii("<Qso_Date:8:d>");
                // The tag above states a fixed length of 8, so this text must be exactly eight
                // characters long.
                out.Text(date);
                out.Ascii(" ");
            }
            out.Field("<Band:", u"160M", " ");
            out.Field("<Mode:", mode, "\r\n");
            if (!power.isEmpty()) out.Field("<Tx_Pwr:", power, " ");
            // A comparison of text, not of numbers: midnight, 0000, is written, while a time text
            // like 00-1 sorts below it and is left out.
            if (time.compare(u"0000", Qt::CaseInsensitive) >= 0) out.Field("<Time_On:", time, " ");
            if (!dxcc.isEmpty()) out.Field("<DXCC:", dxcc, " ");
            if (!state.isEmpty()) out.Field("<State:", state, " ");
            // A section that reads as a number is taken for a zone: 14 is written with the count
            // 2.
            if (zones.Of(log.LogSection[n], [](const QString& text) { return IsNumeric(text); }))
                out.Field("<Cqz:", log.LogSection[n], " ");
            if (!sent.isEmpty()) out.Field("<RST_Sent:", sent, " ");
            if (!rcvd.isEmpty()) out.Field("<RST_Rcvd:", rcvd, " ");
            if (!comment.isEmpty()) out.Field("<Comment:", comment, "\r\n");
            out.Ascii("<eor>\r\n\r\n");
        }
    }
    return bytes;
}

QString AdifDefaultPath(const QString& dataDir) { return JoinPath(dataDir, kAdifDefaultName); }

bool WriteAdifFile(const QString& path, const ContactLog& log, const AdifCountryCodes& codes,
                   const AdifExportValues& values, QString* error) {
    // All bytes exist before the file is touched, so building the records cannot leave a partly
    // written file.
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
    // An empty answer here or to the next question leaves that field out of every record.
    values.power = Dialogs().InputBox(kAdifPowerPrompt, kAdifPowerTitle, kAdifPowerPreset);
    values.comment = Dialogs().InputBox(kAdifCommentPrompt, kAdifCommentTitle, kAdifCommentPreset);

    AdifCountryCodes codes;
    QString error;
    // Loaded before a path is asked for, so a bad table ends the export without a file dialog.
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
    // No path chosen ends the export without a message, and nothing is written.
    if (!path) return;

    // Taken after the dialogs have closed, so the header shows the time of writing and not the
    // time the export was started.
    values.exportedOn = GeneralDateText(LocalNow());
    if (!WriteAdifFile(*path, state.Log, codes, values, &error)) {
        ReportFailure(error);
        return;
    }
    MsgBox(AdifWrittenText(*path), kFileWrittenTitle);
}
