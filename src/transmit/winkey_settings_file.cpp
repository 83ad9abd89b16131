/*
 * Converts the keyer settings to and from their record form, one value per record. Writer and
 * reader share one fixed order, so a change to either needs the same change in the other.
 */
#include "transmit/winkey_settings_file.h"

#include "platform/record.h"

WinKeySettingsRead ReadWinKeySettings(const QByteArray& bytes) {
    WinKeySettingsRead out;
    WinKeySettings& s = out.settings;
    RecordReader reader(bytes);
    const auto byte = [&](int* into) {
        qint64 value = 0;
        if (!reader.ReadInt(&value) || value < 0 || value > 255) return false;
        *into = static_cast<int>(value);
        ++out.itemsRead;
        return true;
    };
    const auto text = [&](QString* into) {
        if (!reader.ReadText(into)) return false;
        ++out.itemsRead;
        return true;
    };
    // The && chain stops at the first failure, so itemsRead counts the values before it: a bad
    // port gives 0, a missing weight 2. A file of exactly six values is complete and not damaged.
    const bool six = byte(&s.port) && text(&s.speed) && text(&s.weight) && text(&s.leadIn) && text(&s.tail) &&
                     text(&s.ratio);
    if (!six) {
        out.damaged = true;
        return out;
    }
    // Files written before the pin and mode were kept end here.
    if (!reader.AtEnd() && !byte(&s.pinConfig)) out.damaged = true;
    if (!out.damaged && !reader.AtEnd() && !byte(&s.mode)) out.damaged = true;
    return out;
}

QByteArray WriteWinKeySettings(const WinKeySettings& s) {
    RecordWriter w;
    w.Double(s.port).EndRecord();
    for (const QString* box : {&s.speed, &s.weight, &s.leadIn, &s.tail, &s.ratio}) w.Text(*box).EndRecord();
    w.Double(s.pinConfig).EndRecord();
    w.Double(s.mode).EndRecord();
    return w.Bytes();
}
