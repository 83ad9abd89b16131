/*
 * Loads and saves the settings as a fixed sequence of records, and works out the UTC offset that
 * the computer's clock suggests. The records carry no names, so PrefReaders and ContestPrefsBytes
 * must list the same fields in the same order. LoadContestPrefs fetches the bytes, lets
 * ReadContestPrefs fill the state and reports a failure, while SaveContestPrefs takes the opposite
 * path. The offset functions change no state: CheckUtcOffset prepares the question,
 * UtcOffsetAnswer interprets the reply, and storing it is up to the caller.
 */
#include "log/contest_prefs.h"

#include <QFileInfo>
#include <QTime>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "log/save_report.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/record.h"
#include "platform/vbnum.h"

namespace {

// The range is checked on the 64-bit value before the callers narrow it, so 256 for a byte field
// is refused instead of wrapping to 0. On failure the caller's field keeps its old value.
bool ReadWhole(RecordReader& r, qint64 low, qint64 high, qint64* out) {
    qint64 v = 0;
    if (!r.ReadInt(&v) || v < low || v > high) return false;
    *out = v;
    return true;
}

bool ReadByteValue(RecordReader& r, uint8_t* field) {
    qint64 v = 0;
    if (!ReadWhole(r, 0, 255, &v)) return false;
    *field = static_cast<uint8_t>(v);
    return true;
}

bool ReadInt32Value(RecordReader& r, int32_t* field) {
    qint64 v = 0;
    if (!ReadWhole(r, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), &v))
        return false;
    *field = static_cast<int32_t>(v);
    return true;
}

// The 14 values in file order, each read straight into its field.
std::array<std::function<bool(RecordReader&, ProgramState&)>, kPrefValueCount> PrefReaders() {
    // Keep this order in step with ContestPrefsBytes. Swapping two entries of the same kind, such
    // as the two colours, would load without an error and put the values in the wrong fields. A
    // list shorter than kPrefValueCount still compiles, but its empty functions throw when called.
    return {{
        [](RecordReader& r, ProgramState& s) { return r.ReadText(&s.Own.OwnCall); },
        [](RecordReader& r, ProgramState& s) { return r.ReadText(&s.Own.OwnSpc); },
        [](RecordReader& r, ProgramState& s) { return r.ReadFloat(&s.Own.UtcOffset); },
        [](RecordReader& r, ProgramState& s) { return r.ReadText(&s.Own.OwnCountry); },
        [](RecordReader& r, ProgramState& s) { return r.ReadFloat(&s.Own.OwnLongitude); },
        [](RecordReader& r, ProgramState& s) { return r.ReadFloat(&s.Own.OwnLatitude); },
        [](RecordReader& r, ProgramState& s) { return ReadByteValue(r, &s.Display.FontScale); },
        [](RecordReader& r, ProgramState& s) { return ReadInt32Value(r, &s.Display.WorkedColor); },
        [](RecordReader& r, ProgramState& s) { return ReadInt32Value(r, &s.Display.NeededColor); },
        [](RecordReader& r, ProgramState& s) { return r.ReadText(&s.Own.ContestMode); },
        [](RecordReader& r, ProgramState& s) { return r.ReadText(&s.Own.OwnContinent); },
        [](RecordReader& r, ProgramState& s) { return r.ReadFloat(&s.Clock.PriorOpSeconds); },
        [](RecordReader& r, ProgramState& s) { return ReadByteValue(r, &s.Voice.VoiceNavMode); },
        [](RecordReader& r, ProgramState& s) { return ReadByteValue(r, &s.Display.TaskbarMode); },
    }};
}

QString TwoDigitClock(const QDateTime& t) {
    return QStringLiteral("%1:%2")
        .arg(t.time().hour(), 2, 10, QLatin1Char('0'))
        .arg(t.time().minute(), 2, 10, QLatin1Char('0'));
}

// A wall-clock reading cut to the whole minute, as a plain calendar value.
QDateTime WallMinute(const QDateTime& t) {
    // Labelling both readings as UTC makes secsTo compare what the clocks show. Left as they were,
    // local time and UTC of the same instant would differ by 0 seconds.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()), Qt::UTC);
}

}  // namespace

QString PrefFilePath(const AppFolders& folders) { return JoinPath(folders.StartDir, kPrefFileName); }

PrefLoadResult ReadContestPrefs(const QByteArray& bytes, ProgramState& s) {
    PrefLoadResult result;
    result.found = true;
    RecordReader reader(bytes);
    const auto readers = PrefReaders();
    for (const auto& read : readers) {
        // Taken before the read, because a failed read may already have moved the reader. It
        // separates a file that is too short from a value that is malformed.
        const bool atEnd = reader.AtEnd();
        if (!read(reader, s)) {
            // valuesRead counts only successes, so after 9 good values the message names value 10.
            const int n = result.valuesRead + 1;
            result.error = atEnd
                ? QStringLiteral("The file ends before value %1 of %2.").arg(n).arg(kPrefValueCount)
                : QStringLiteral("Value %1 of %2 cannot be read.").arg(n).arg(kPrefValueCount);
            return result;
        }
        ++result.valuesRead;
    }
    // Anything after the last expected value is not looked at.
    return result;
}

QString PrefLoadProblemText(const QString& path, const PrefLoadResult& result) {
    return FileProblemText(path, result.error + QStringLiteral(
        "  The settings read before it are kept; the others keep their start values "
        "and the file is written again at the next settings change."));
}

PrefLoadResult LoadContestPrefs(ProgramState& s) {
    const QString path = PrefFilePath(s.Folders);
    PrefLoadResult result;
    if (QFileInfo::exists(path)) {
        QByteArray bytes;
        QString error;
        if (ReadFileBytes(path, &bytes, &error)) {
            result = ReadContestPrefs(bytes, s);
        } else {
            // ReadContestPrefs did not run here, so found is set by hand. valuesRead stays 0,
            // which makes Complete() false and brings up the box below.
            result.found = true;
            result.error = error;
        }
        if (!result.Complete()) MsgBox(PrefLoadProblemText(path, result), kPrefLoadTitle);
    } else {
        // Both colours start at 0, which would show worked and needed alike.
        s.Display.NeededColor = kFirstStartNeededColor;
        s.Display.WorkedColor = kFirstStartWorkedColor;
    }
    // Runs after every outcome above, because ReadByteValue lets 0 to 255 through and a load that
    // stops early leaves FontScale as it was.
    if (s.Display.FontScale < 30 || s.Display.FontScale > 100) s.Display.FontScale = 100;
    return result;
}

QByteArray ContestPrefsBytes(const ProgramState& s) {
    RecordWriter w;
    w.Text(s.Own.OwnCall).EndRecord();
    w.Text(s.Own.OwnSpc).EndRecord();
    w.Float(s.Own.UtcOffset).EndRecord();
    w.Text(s.Own.OwnCountry).EndRecord();
    w.Float(s.Own.OwnLongitude).EndRecord();
    w.Float(s.Own.OwnLatitude).EndRecord();
    // The whole-number fields are written through Double, which holds every uint8_t and int32_t
    // exactly; PrefReaders reads them back as integers.
    w.Double(s.Display.FontScale).EndRecord();
    w.Double(s.Display.WorkedColor).EndRecord();
    w.Double(s.Display.NeededColor).EndRecord();
    w.Text(s.Own.ContestMode).EndRecord();
    w.Text(s.Own.OwnContinent).EndRecord();
    w.Float(s.Clock.PriorOpSeconds).EndRecord();
    w.Double(s.Voice.VoiceNavMode).EndRecord();
    w.Double(s.Display.TaskbarMode).EndRecord();
    return w.Bytes();
}

bool SaveContestPrefs(const ProgramState& s) {
    const QString path = PrefFilePath(s.Folders);
    QString error;
    const bool ok = ReplaceFileAtomic(path, ContestPrefsBytes(s), &error);
    return ReportFileResult(ok, path, error, kSavePrefsErrorTitle);
}

UtcOffsetCheck CheckUtcOffset(float storedOffset, const QDateTime& local, const QDateTime& utc) {
    UtcOffsetCheck check;
    // The sign is UTC minus local: local 18:00 with UTC 12:30 gives -330 minutes, so the
    // recommended offset is -5.5. Cutting both readings to the minute first keeps seconds out of
    // the result.
    const qint64 minutes = WallMinute(local).secsTo(WallMinute(utc)) / 60;
    check.recommended = static_cast<float>(RoundHalfEven(static_cast<double>(minutes) / 60.0, 2));
    // An exact comparison works because both sides are floats. A 20-minute difference rounds to
    // 0.33, and a stored 0.33f would never equal the double 0.33, so the question would come up
    // each time.
    check.ask = storedOffset != check.recommended;
    check.preset = NumberText(check.recommended);
    const QString gap = QStringLiteral("\r\n\r\n");
    check.prompt =
        QStringLiteral("Would you like to adjust the UTC offset in this program for your local time setting?") +
        gap + QStringLiteral("Current System Time: ") + TwoDigitClock(utc) +
        gap + QStringLiteral("Current Local Time: ") + TwoDigitClock(local) +
        gap + QStringLiteral("Recommended Offset Setting: ") + NumberText(check.recommended) +
        gap + QStringLiteral("Current Offset Setting: ") + NumberText(storedOffset) +
        gap + QStringLiteral("Please click OK to accept the recommended change or Cancel to keep the current setting.");
    return check;
}

std::optional<float> UtcOffsetAnswer(const QString& answer) {
    const auto value = ParseNumber(answer);
    if (!value) return std::nullopt;
    const float offset = static_cast<float>(*value);
    // A number too large for a float turns infinite in the cast and is treated like non-numeric
    // text.
    if (!std::isfinite(offset)) return std::nullopt;
    return offset;
}
