/*
 * Reads and writes the voice keyer's settings and filters what its boxes may hold. Reading first
 * cuts the bytes into lines and then parses each line by itself, so item n comes from line n
 * whatever the line before it held. The writer has to keep the order the reader expects.
 */
#include "transmit/voice_keyer_rules.h"

#include <QList>

#include "platform/blanks.h"
#include "platform/key_codes.h"
#include "platform/record.h"
#include "transmit/repeat_seconds_rules.h"

namespace {

// One item per line; an empty line is an empty item.
class ItemLines {
public:
    explicit ItemLines(const QByteArray& bytes) {
        qsizetype start = 0;
        // CR LF, a lone CR and a lone LF each end one line: "A\r\n\r\nB" gives A, an empty line
        // and B. A line break at the very end adds no further line.
        while (start < bytes.size()) {
            qsizetype end = start;
            while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
            lines_.push_back(bytes.mid(start, end - start));
            if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ++end;
            start = end + 1;
        }
    }
    bool Text(QString* value) {
        if (next_ >= lines_.size()) return false;
        const QByteArray& line = lines_[next_++];
        if (line.trimmed().isEmpty()) return value->clear(), true;
        return RecordReader(line).ReadText(value);
    }
    bool Number(double* value) {
        if (next_ >= lines_.size()) return false;
        const QByteArray& line = lines_[next_++];
        // A blank line reads as 0, which for the push-to-talk item means RTS and not "leave the
        // choice as it is".
        if (line.trimmed().isEmpty()) return *value = 0, true;
        return RecordReader(line).ReadDouble(value);
    }

private:
    QList<QByteArray> lines_;
    qsizetype next_ = 0;
};

}  // namespace

VoiceSettingsRead ReadVoiceSettings(const QByteArray& bytes) {
    VoiceSettingsRead out;
    VoiceSettings& v = out.values;
    ItemLines items(bytes);
    for (QString& text : v.texts) {
        if (!items.Text(&text)) return out;
        ++out.itemsApplied;
    }
    double line = 0;
    if (!items.Number(&line)) return out;
    // Compared as a double before the cast, so 1.5 is not cut down to 1 and a huge number does not
    // overflow the int; both give -1.
    v.pttLine = (line == 0 || line == 1 || line == 2) ? static_cast<int>(line) : -1;
    ++out.itemsApplied;
    if (!items.Text(&v.repeatText)) return out;
    if (const std::optional<int> ms = StoredRepeatInterval(v.repeatText)) {
        v.repeatIntervalMs = *ms;
    } else {
        // Ending here would leave the parallel address at &H378: maybe the
        // wrong port. The repeat is dropped instead and the address read.
        v.repeatText = QStringLiteral("0");
        v.repeatIntervalMs = 0;
    }
    ++out.itemsApplied;
    if (!items.Text(&v.parallelAddress)) return out;
    ++out.itemsApplied;
    return out;
}

QByteArray VoiceSettingsBytes(const VoiceSettings& s) {
    RecordWriter w;
    for (int i = 0; i < 9; ++i) w.Text(TrimBlanks(s.texts[i])).EndRecord();
    w.Text(s.texts[9]).EndRecord();
    w.Double(s.pttLine).EndRecord();
    w.Text(s.repeatText).EndRecord();
    w.Text(s.parallelAddress).EndRecord();
    return w.Bytes();
}

void AddressKeyPress(int& k) {
    if (k == kAsciiQuote) k = 0;
    // Only a to z change: 'c' (99) becomes 'C' (67).
    if (k >= 'a' && k <= 'z') k -= 32;
}

bool StorableWavePath(const QString& path) { return !path.contains(u'"'); }
