#pragma once
// The record form shared by the log and every settings file: values separated
// by commas, text in double quotes with no escape, numbers bare with a point,
// #TRUE# / #FALSE#, CR LF after each record.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

// The longest line a file of this form may hold, in bytes without its line end.
// The program writes lines of a few hundred bytes at most, so a longer one is
// damage (or worse) and is refused, never taken in whole.
inline constexpr qsizetype kMaxRecordLineBytes = 4096;

class RecordReader {
public:
    explicit RecordReader(QByteArray bytes);

    // Each call takes the next value. A comma or a line end (CR LF, LF or CR)
    // ends an unquoted value, whose blanks around are dropped; a quoted value
    // runs to its closing quote, and only blanks may stand between that and
    // the next comma or line end. Blank lines between values are skipped. An
    // empty unquoted value reads as "" or 0. Numbers may be quoted. On
    // failure (end of file, or a value that is not of the asked type) the
    // reader stays at the failing value and returns false. A value that does
    // not end within kMaxRecordLineBytes of the start of its line fails too.
    bool ReadText(QString* value);
    // The same, sharing `same` when the value is that text (a log repeats
    // its reports, countries and dates from line to line).
    bool ReadText(QString* value, const QString& same);
    bool ReadDouble(double* value);  // accepts "5", ".5", "-.5", "1E+20", blanks around
    bool ReadFloat(float* value);
    bool ReadInt(qint64* value);     // a number, rounded half to even
    bool ReadBool(bool* value);      // #TRUE# / #FALSE# (and a number: non-zero is true)

    // True when nothing but blank lines and blanks remains.
    bool AtEnd() const;
    // Byte offset of the value the last failed read stopped at.
    qsizetype FailedAt() const { return failedAt_; }
    qsizetype Position() const { return pos_; }

private:
    struct Raw {
        QByteArrayView bytes;  // in the reader's buffer; inside the quotes for a quoted value
        bool quoted = false;
        qsizetype next = 0;       // the position after its separator
        qsizetype nextLine = 0;   // where the line of the next value begins
    };
    // The next value; moves only past blanks and line ends.
    std::optional<Raw> NextRaw();
    bool Fail();
    template <class T, class Convert>
    bool ReadValue(T* value, Convert convert);
    QByteArray bytes_;
    qsizetype pos_ = 0;
    qsizetype lineStart_ = 0;
    qsizetype failedAt_ = -1;
};

class RecordWriter {
public:
    // Text in double quotes; '"', CR and LF are dropped, since the form has no escape.
    RecordWriter& Text(QStringView value);
    // Shortest C-locale text that reads back to the same value: "2", "0.5", "-0.5".
    RecordWriter& Double(double value);
    RecordWriter& Float(float value);
    RecordWriter& Bool(bool value);
    // Ends the current record with CR LF.
    RecordWriter& EndRecord();
    // Room for this many bytes in all, so a long file is not copied as it grows.
    void Reserve(qsizetype bytes) { bytes_.reserve(bytes); }
    const QByteArray& Bytes() const { return bytes_; }

private:
    void Separate();
    QByteArray bytes_;
    bool recordOpen_ = false;
};
