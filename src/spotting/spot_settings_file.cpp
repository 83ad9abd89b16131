/*
 * Writes and reads the settings as a plain sequence of values without names, so the order of calls
 * in WriteSpotSettings and in the chain of ReadSpotSettings must stay the same. Reading stops at
 * the first bad value and reports how many were good. The check states and the list display come
 * back as raw text, which CheckStateValue and TruthValue interpret.
 */
#include "spotting/spot_settings_file.h"

#include "platform/record.h"
#include "platform/vbnum.h"

namespace {

bool ReadByte(RecordReader& reader, uint8_t* value) {
    qint64 number = 0;
    // The range test comes before the cast, which would otherwise wrap 256 to 0.
    if (!reader.ReadInt(&number) || number < 0 || number > 255) return false;
    *value = static_cast<uint8_t>(number);
    return true;
}

// A text line; an empty one reads as the design value.
bool ReadText(RecordReader& reader, QString* value, const QString& design) {
    if (!reader.ReadText(value)) return false;
    if (value->isEmpty()) *value = design;
    return true;
}

}  // namespace

// A value added, dropped or moved here needs the same change in ReadSpotSettings, or the values
// after it land in the wrong fields.
QByteArray WriteSpotSettings(const SpotVariables& v, const SpotControlValues& c) {
    RecordWriter w;
    w.Text(v.BaudText).EndRecord();
    w.Text(v.ParityText).EndRecord();
    w.Text(v.DataBitsText).EndRecord();
    w.Text(v.StopBitsText).EndRecord();
    w.Double(v.CommPortNumber).EndRecord();
    w.Text(v.PowerLine).EndRecord();
    w.Text(v.SpotRoute).EndRecord();
    w.Double(c.convToHex).EndRecord();
    w.Double(v.HandshakeOption).EndRecord();
    w.Double(c.dxOnly).EndRecord();
    w.Bool(c.listDisplay).EndRecord();
    w.Text(c.hexText).EndRecord();
    w.Text(c.telnetPort).EndRecord();
    w.Text(c.telnetHost).EndRecord();
    return w.Bytes();
}

int ReadSpotSettings(const QByteArray& bytes, SpotVariables& v, SpotFileValues& rest) {
    // A fresh set supplies the design values, whatever v holds on entry.
    const SpotVariables design;
    RecordReader r(bytes);
    int read = 0;
    uint8_t number = 0;
    const auto text = [&](QString* value, const QString& designValue) {
        if (!ReadText(r, value, designValue)) return false;
        ++read;
        return true;
    };
    // Goes through number, so a failed read leaves the target unchanged.
    const auto byte = [&](uint8_t* value, uint8_t designValue) {
        if (!ReadByte(r, &number)) return false;
        *value = number == 0 ? designValue : number;
        ++read;
        return true;
    };
    // Keeps an empty text as empty; for the route that means none was chosen.
    const auto untyped = [&](QString* value) {
        if (!r.ReadText(value)) return false;
        ++read;
        return true;
    };
    text(&v.BaudText, design.BaudText) && text(&v.ParityText, design.ParityText) &&
        text(&v.DataBitsText, design.DataBitsText) && text(&v.StopBitsText, design.StopBitsText) &&
        byte(&v.CommPortNumber, design.CommPortNumber) && text(&v.PowerLine, design.PowerLine) &&
        untyped(&v.SpotRoute) && untyped(&rest.convToHex) &&
        byte(&v.HandshakeOption, design.HandshakeOption) && untyped(&rest.dxOnly) &&
        untyped(&rest.listDisplay) && untyped(&rest.hexText) && untyped(&rest.telnetPort) &&
        untyped(&rest.telnetHost);
    return read;
}

std::optional<int> CheckStateValue(QStringView value) {
    if (value.isEmpty()) return 0;
    const std::optional<double> number = ParseNumber(value);
    if (!number) return std::nullopt;
    // Rounding comes before the range test: 2.5 rounds to 2 and is accepted, 2.6 rounds to 3 and
    // is refused.
    const double state = RoundHalfEven(*number);
    if (state < 0 || state > 2) return std::nullopt;
    return static_cast<int>(state);
}

// The words are tried before the number, in any letter case. An empty value is false, -1 is true,
// and text that is neither word nor number gives nullopt, so the caller can tell it from false.
std::optional<bool> TruthValue(QStringView value) {
    if (value.compare(u"#TRUE#", Qt::CaseInsensitive) == 0 || value.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(u"#FALSE#", Qt::CaseInsensitive) == 0 || value.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    if (value.isEmpty()) return false;
    const std::optional<double> number = ParseNumber(value);
    if (!number) return std::nullopt;
    return *number != 0;
}
