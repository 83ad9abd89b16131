#include "platform/record.h"

#include <algorithm>
#include <utility>

#include "platform/cp1252.h"
#include "platform/vbnum.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsSeparator(char c) { return c == ',' || IsLineEnd(c); }

QByteArrayView TrimBlanks(QByteArrayView raw) {
    qsizetype from = 0, to = raw.size();
    while (from < to && IsBlank(raw[from])) ++from;
    while (to > from && IsBlank(raw[to - 1])) --to;
    return raw.sliced(from, to - from);
}

// A number's bytes as text for the number rules, on the stack when short.
template <class Parse>
auto ParseBytes(QByteArrayView raw, Parse parse) {
    constexpr qsizetype kShort = 64;
    if (raw.size() > kShort) return parse(QString::fromLatin1(raw));
    char16_t text[kShort];
    for (qsizetype i = 0; i < raw.size(); ++i) text[i] = static_cast<unsigned char>(raw[i]);
    return parse(QStringView(text, raw.size()));
}

std::optional<double> NumberOf(QByteArrayView raw, bool quoted) {
    if (!quoted && raw.isEmpty()) return 0.0;
    return ParseBytes(raw, [](QStringView text) { return ParseNumber(text); });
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
        const qsizetype close = QByteArrayView(bytes_).first(limit).indexOf('"', i + 1);
        if (close < 0) {
            Fail();
            return std::nullopt;
        }
        raw.bytes = QByteArrayView(bytes_).sliced(i + 1, close - i - 1);
        j = close + 1;
        while (j < limit && IsBlank(bytes_[j])) ++j;
    } else {
        j = i;
        while (j < limit && !IsSeparator(bytes_[j])) ++j;
        raw.bytes = TrimBlanks(QByteArrayView(bytes_).sliced(i, j - i));
    }
    // The value must end at a separator (a stray quote inside a quoted value
    // does not) within the line's limit.
    if (j < n && !IsSeparator(bytes_[j])) {
        Fail();
        return std::nullopt;
    }

    raw.nextLine = lineStart_;
    if (j < n) {
        if (IsLineEnd(bytes_[j])) {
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
    return ReadValue(value, [](QByteArrayView raw, bool) -> std::optional<QString> {
        return DecodeCp1252(raw);
    });
}

bool RecordReader::ReadText(QString* value, const QString& same) {
    return ReadValue(value, [&same](QByteArrayView raw, bool) -> std::optional<QString> {
        // Below 0x80 a byte is its own character.
        const bool ascii = std::all_of(raw.begin(), raw.end(), [](char c) { return (c & 0x80) == 0; });
        if (ascii && !same.isNull() && same == QLatin1StringView(raw)) return same;
        return DecodeCp1252(raw);
    });
}

bool RecordReader::ReadDouble(double* value) {
    return ReadValue(value, NumberOf);
}

bool RecordReader::ReadFloat(float* value) {
    return ReadValue(value, [](QByteArrayView raw, bool quoted) -> std::optional<float> {
        if (!quoted && raw.isEmpty()) return 0.0f;
        return ParseBytes(raw, [](QStringView text) { return ParseNumberFloat(text); });
    });
}

bool RecordReader::ReadInt(qint64* value) {
    return ReadValue(value, [](QByteArrayView raw, bool quoted) -> std::optional<qint64> {
        const std::optional<double> number = NumberOf(raw, quoted);
        if (!number) return std::nullopt;
        const double rounded = RoundHalfEven(*number);
        // 2^63 is the first whole number a qint64 cannot hold.
        if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) return std::nullopt;
        return static_cast<qint64>(rounded);
    });
}

bool RecordReader::ReadBool(bool* value) {
    return ReadValue(value, [](QByteArrayView raw, bool quoted) -> std::optional<bool> {
        const QByteArray word = raw.toByteArray().toUpper();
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
    AppendNumberText(bytes_, value);
    return *this;
}

RecordWriter& RecordWriter::Float(float value) {
    Separate();
    AppendNumberText(bytes_, value);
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
