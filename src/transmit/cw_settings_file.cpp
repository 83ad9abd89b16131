/*
 * Turns the bytes of the settings file into a CWSettings and back. The reader takes the values in
 * one fixed order, repairs those the keyer could not use and counts what it has applied; at the
 * first value it cannot take it returns what it has so far. The writer emits the same order, so a
 * value added or moved in one function has to be added or moved in the other.
 */
#include "transmit/cw_settings_file.h"

#include "platform/record.h"
#include "platform/vbnum.h"
#include "transmit/repeat_seconds_rules.h"

namespace {

QString NumberOrZero(const QString& text) { return IsNumeric(text) ? text : QStringLiteral("0"); }

}  // namespace

QString ClampWordSpace(const QString& text) {
    const std::optional<double> value = ParseNumber(text);
    return value && *value < -8 ? QStringLiteral("-8") : text;
}

CWSettingsRead ReadCWSettings(const QByteArray& bytes) {
    CWSettingsRead out;
    CWSettings& s = out.settings;
    RecordReader reader(bytes);
    // Reads into a local first, so a failed read leaves the setting's initial value and the count
    // as they were.
    auto text = [&](QString* into) {
        QString value;
        if (!reader.ReadText(&value)) return false;
        *into = value;
        ++out.itemsApplied;
        return true;
    };
    for (int i = 0; i < 9; ++i)
        if (!text(&s.messages[i])) return out;
    // An empty F9 message does not survive a round trip: written empty, it comes back as this
    // text.
    if (s.messages[8].isEmpty()) s.messages[8] = QStringLiteral("VVV DE ");
    if (!text(&s.port) || !text(&s.speed)) return out;
    s.speed = NumberOrZero(s.speed);
    if (!text(&s.messageF10) || !text(&s.messageF11) || !text(&s.wordSpace)) return out;
    s.wordSpace = ClampWordSpace(NumberOrZero(s.wordSpace));

    qint64 mode = 0;
    if (!reader.ReadInt(&mode) || mode < 0 || mode > 255) return out;
    s.keyingMode = (mode <= 3 || mode == 5) ? int(mode) : 0;
    ++out.itemsApplied;
    if (!text(&s.parallelAddress)) return out;
    qint64 display = 0;
    if (!reader.ReadInt(&display) || (display != 0 && display != 1)) return out;
    s.display = display == 1;
    ++out.itemsApplied;

    QString repeat;
    if (!reader.ReadText(&repeat)) return out;
    // "1.5" gives 1500 ms; "70" would need 70000 ms, so the text becomes "0" and the interval
    // stays 0.
    if (const std::optional<int> ms = StoredRepeatInterval(repeat)) {
        s.repeat = repeat;
        out.repeatIntervalMs = *ms;
    } else {
        s.repeat = QStringLiteral("0");
    }
    ++out.itemsApplied;
    return out;
}

QByteArray WriteCWSettings(const CWSettings& s) {
    RecordWriter w;
    for (const QString& message : s.messages) w.Text(message).EndRecord();
    w.Text(s.port).EndRecord();
    w.Text(s.speed).EndRecord();
    w.Text(s.messageF10).EndRecord();
    w.Text(s.messageF11).EndRecord();
    w.Text(s.wordSpace).EndRecord();
    w.Double(s.keyingMode).EndRecord();
    w.Text(s.parallelAddress).EndRecord();
    w.Double(s.display ? 1 : 0).EndRecord();
    w.Text(s.repeat).EndRecord();
    return w.Bytes();
}
