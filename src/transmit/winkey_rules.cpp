/*
 * Turns the text of the keyer window's boxes into byte values for the chip, or into no value when
 * the text does not qualify. The functions keep no state and touch no control: the caller puts the
 * returned text back and sends what is returned.
 */
#include "transmit/winkey_rules.h"

#include "platform/key_codes.h"
#include "platform/vbnum.h"

namespace {

// A number that rounds into 0..255.
std::optional<uint8_t> AsByte(const QString& text) {
    const std::optional<double> value = ParseNumber(text);
    if (!value) return std::nullopt;
    // Rounding comes before the range test, so 255.4 is taken as 255, while 255.5 goes to the even
    // 256 and is refused.
    const double rounded = RoundHalfEven(*value);
    if (rounded < 0 || rounded > 255) return std::nullopt;
    return static_cast<uint8_t>(rounded);
}

}  // namespace

// The limits are tested on the unrounded number: with `high` 99, 99.4 is refused although it would
// round to 99. `low` and `high` must lie within 0..255 for the cast to hold.
SettingCheck CheckSettingBox(const QString& text, int low, int high, const QString& replacement) {
    const std::optional<double> value = ParseNumber(text);
    if (!value) return {replacement, std::nullopt};
    if (*value < low || *value > high) return {text, std::nullopt};
    return {text, static_cast<uint8_t>(RoundHalfEven(*value))};
}

std::optional<std::pair<uint8_t, uint8_t>> CheckLeadTail(const QString& leadIn, const QString& tail) {
    const std::optional<uint8_t> lead = AsByte(leadIn), after = AsByte(tail);
    if (!lead || !after) return std::nullopt;
    return std::pair{*lead, *after};
}

// The text and the port can differ: "300" stays in the box while the port becomes 0, whereas "abc"
// turns both into 0.
PortCheck CheckPortBox(const QString& text) {
    const QString shown = IsNumeric(text) ? text : QStringLiteral("0");
    const std::optional<uint8_t> port = AsByte(shown);
    return {shown, port ? int{*port} : 0};
}

int DigitsOnly(int keyAscii) { return keyAscii == kAsciiBackspace || (keyAscii >= '0' && keyAscii <= '9') ? keyAscii : 0; }

// Both ends are excluded: 4 and 100 fail, 5 and 99 pass.
bool IsChipSpeed(const QString& cwSpeed) {
    const std::optional<double> value = ParseNumber(cwSpeed);
    return value && *value > 4 && *value < 100;
}

std::optional<QString> OpenStatusText(int32_t code) {
    switch (code) {
        case 0: return QStringLiteral("WK Success!");
        case -1: return QStringLiteral("No Echo Response");
        case -2: return QStringLiteral("Echo Mismatch");
        case -3: return QStringLiteral("No Open Response");
        case -4: return QStringLiteral("Com Open Failed");
        case -5: return QStringLiteral("Get Com ST Failed");
        case -6: return QStringLiteral("Set Com ST Failed");
        case -8: return QStringLiteral("WK Already Open");
        case -9: return QStringLiteral("WK Not Open");
        default: return std::nullopt;
    }
}

QString OpenFailedText(int port) {
    return QStringLiteral("Unable to establish connection with WinKey on com port %1.  Please check to make sure "
                          "that you have specified the correct port and that the Winkey device is properly "
                          "connected.")
        .arg(port);
}
