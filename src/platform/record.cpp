/*
 * Reads and writes comma-separated records held in one byte array. Each typed read goes through
 * ReadValue: NextRaw finds the bytes of the next value, a converter turns them into the wanted
 * type, and the position moves past the value once both have succeeded. After a failed read the
 * same value can therefore be asked for again as another type. The writer appends to one buffer,
 * and recordOpen_ tells whether the next value needs a comma before it.
 */
#include "platform/record.h"

#include <algorithm>
#include <utility>

#include "platform/cp1252.h"
#include "platform/vbnum.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsSeparator(char c) { return c == ',' || IsLineEnd(c); }

QByteArray TrimBlanks(QByteArray raw) {
    qsizetype from = 0, to = raw.size();
    while (from < to && IsBlank(raw[from])) ++from;
    while (to > from && IsBlank(raw[to - 1])) --to;
    return raw.mid(from, to - from);
}

std::optional<double> NumberOf(const QByteArray& raw, bool quoted) {
    // An empty bare value counts as 0, while an empty quoted one goes on to ParseNumber, which
    // refuses it for want of a digit.
    if (!quoted && raw.isEmpty()) return 0.0;
    return ParseNumber(QString::fromLatin1(raw));
}

}  // namespace

RecordReader::RecordReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

bool RecordReader::Fail() {
    failedAt_ = pos_;
    return false;
}

std::optional<RecordReader::Raw> RecordReader::NextRaw() {
    const qsizetype n = bytes_.size();
    qsizetype i = pos_;
    // lineStart_ follows each line end crossed, so the length limit counts from the line the value
    // stands on, not from the blank lines before it.
    for (; i < n && (IsBlank(bytes_[i]) || IsLineEnd(bytes_[i])); ++i)
        if (IsLineEnd(bytes_[i])) lineStart_ = i + 1;
    pos_ = i;
    // Past this a value's line is too long; nothing beyond it is looked at.
    const qsizetype limit = std::min(n, lineStart_ + kMaxRecordLineBytes);
    if (i == n || i >= limit) {
        Fail();
        return std::nullopt;
    }

    Raw raw;
    qsizetype j;
    raw.quoted = bytes_[i] == '"';
    if (raw.quoted) {
        // The search stops at the limit, so an unclosed quote does not scan the rest of the data.
        // Commas and line ends before the closing quote belong to the value.
        const qsizetype close = QByteArrayView(bytes_).first(limit).indexOf('"', i + 1);
        if (close < 0) {
            Fail();
            return std::nullopt;
        }
        raw.bytes = bytes_.mid(i + 1, close - i - 1);
        j = close + 1;
        while (j < limit && IsBlank(bytes_[j])) ++j;
    } else {
        // In "1,,2" the second read starts on the second comma, so the value is empty and next
        // lands on the 2.
        j = i;
        while (j < limit && !IsSeparator(bytes_[j])) ++j;
        raw.bytes = TrimBlanks(bytes_.mid(i, j - i));
    }
    // The value must end at a separator (a stray quote inside a quoted value
    // does not) within the line's limit.
    if (j < n && !IsSeparator(bytes_[j])) {
        // With lineStart_ at 0 the limit is 4096: a value that runs up to it passes when byte 4096
        // is a separator and fails here when it is any other byte.
        Fail();
        return std::nullopt;
    }

    raw.nextLine = lineStart_;
    if (j < n) {
        if (IsLineEnd(bytes_[j])) {
            // CR LF counts as one line end: stepping onto the LF makes next and nextLine both land
            // after the pair.
            if (bytes_[j] == '\r' && j + 1 < n && bytes_[j + 1] == '\n') ++j;
            raw.nextLine = j + 1;
        }
        ++j;
    }
    raw.next = j;
    return raw;
}

template <class T, class Convert>
bool RecordReader::ReadValue(T* value, Convert convert) {
    const std::optional<Raw> raw = NextRaw();
    // NextRaw has already noted the failing position.
    if (!raw) return false;
    const std::optional<T> converted = convert(raw->bytes, raw->quoted);
    // NextRaw left pos_ on the value's first byte (the opening quote of a quoted one), so that is
    // the offset FailedAt gives.
    if (!converted) return Fail();
    *value = *converted;
    pos_ = raw->next;
    lineStart_ = raw->nextLine;
    return true;
}

bool RecordReader::ReadText(QString* value) {
    return ReadValue(value, [](const QByteArray& raw, bool) -> std::optional<QString> {
        return DecodeCp1252(raw);
    });
}

bool RecordReader::ReadDouble(double* value) {
    return ReadValue(value, NumberOf);
}

bool RecordReader::ReadFloat(float* value) {
    return ReadValue(value, [](const QByteArray& raw, bool quoted) -> std::optional<float> {
        if (!quoted && raw.isEmpty()) return 0.0f;
        return ParseNumberFloat(QString::fromLatin1(raw));
    });
}

bool RecordReader::ReadInt(qint64* value) {
    return ReadValue(value, [](const QByteArray& raw, bool quoted) -> std::optional<qint64> {
        const std::optional<double> number = NumberOf(raw, quoted);
        if (!number) return std::nullopt;
        const double rounded = RoundHalfEven(*number);
        // 2^63 is the first whole number a qint64 cannot hold.
        if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) return std::nullopt;
        // The cast is undefined for a number outside the range, hence the check before it.
        return static_cast<qint64>(rounded);
    });
}

bool RecordReader::ReadBool(bool* value) {
    return ReadValue(value, [](const QByteArray& raw, bool quoted) -> std::optional<bool> {
        const QByteArray word = raw.toUpper();
        // The words count bare only; a quoted "#TRUE#" goes on to NumberOf and is refused as no
        // number.
        if (!quoted && (word == "#TRUE#" || word == "#FALSE#")) return word == "#TRUE#";
        const std::optional<double> number = NumberOf(raw, quoted);
        if (!number) return std::nullopt;
        return *number != 0;
    });
}

bool RecordReader::AtEnd() const {
    for (qsizetype i = pos_; i < bytes_.size(); ++i)
        if (!IsBlank(bytes_[i]) && !IsLineEnd(bytes_[i])) return false;
    return true;
}

// Each value method calls this before its own bytes, so three values get two commas and the first
// gets none.
void RecordWriter::Separate() {
    if (recordOpen_) bytes_ += ',';
    recordOpen_ = true;
}

RecordWriter& RecordWriter::Text(QStringView value) {
    Separate();
    bytes_ += '"';
    const auto unsafe = [](QChar c) { return c == u'"' || c == u'\r' || c == u'\n'; };
    if (std::any_of(value.begin(), value.end(), unsafe)) {
        QString clean = value.toString();
        clean.removeIf(unsafe);
        AppendCp1252(bytes_, clean);
    } else {
        AppendCp1252(bytes_, value);  // the usual case: no copy of the text
    }
    bytes_ += '"';
    return *this;
}

RecordWriter& RecordWriter::Double(double value) {
    Separate();
    bytes_ += NumberText(value).toLatin1();
    return *this;
}

RecordWriter& RecordWriter::Float(float value) {
    Separate();
    bytes_ += NumberText(value).toLatin1();
    return *this;
}

RecordWriter& RecordWriter::Bool(bool value) {
    Separate();
    bytes_ += value ? "#TRUE#" : "#FALSE#";
    return *this;
}

RecordWriter& RecordWriter::EndRecord() {
    bytes_ += "\r\n";
    // The next value then starts a record without a comma.
    recordOpen_ = false;
    return *this;
}
