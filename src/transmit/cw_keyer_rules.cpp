/*
 * Turns characters, speeds, port addresses and message texts into the figures and strings a keying
 * loop works from. PlanCharacter ties most of it together: it looks the character up with
 * MorseElements, parses the speed and word-space texts and gets the unit length from MorseUnitMs.
 * ExpandMessage works on a whole message instead, filling in its wildcards. No state is kept
 * between calls; apart from the return values, the caller's rst is what changes.
 */
#include "transmit/cw_keyer_rules.h"

#include <array>
#include <cmath>

#include "platform/blanks.h"
#include "platform/vbnum.h"

namespace {

struct MorseEntry {
    char c;
    const char* elements;
};

// International Morse code (ITU-R M.1677) and the prosigns the keyer adds:
// "-" and "=" BT, "[" AR, "]" SK, ";" KN, "\" CL.
constexpr std::array<MorseEntry, 47> kTable{{
    {'A', "10111000"},
    {'B', "111010101000"},
    {'C', "11101011101000"},
    {'D', "1110101000"},
    {'E', "1000"},
    {'F', "101011101000"},
    {'G', "111011101000"},
    {'H', "1010101000"},
    {'I', "101000"},
    {'J', "1011101110111000"},
    {'K', "111010111000"},
    {'L', "101110101000"},
    {'M', "1110111000"},
    {'N', "11101000"},
    {'O', "11101110111000"},
    {'P', "10111011101000"},
    {'Q', "1110111010111000"},
    {'R', "1011101000"},
    {'S', "10101000"},
    {'T', "111000"},
    {'U', "1010111000"},
    {'V', "101010111000"},
    {'W', "101110111000"},
    {'X', "11101010111000"},
    {'Y', "1110101110111000"},
    {'Z', "11101110101000"},
    {'0', "1110111011101110111000"},
    {'1', "10111011101110111000"},
    {'2', "101011101110111000"},
    {'3', "1010101110111000"},
    {'4', "10101010111000"},
    {'5', "101010101000"},
    {'6', "11101010101000"},
    {'7', "1110111010101000"},
    {'8', "111011101110101000"},
    {'9', "11101110111011101000"},
    {'.', "10111010111010111000"},
    {',', "1110111010101110111000"},
    {'?', "101011101110101000"},
    {'/', "1110101011101000"},
    {' ', "00000000"},
    {'-', "1110101010111000"},
    {'=', "1110101010111000"},
    {'[', "1011101011101000"},
    {']', "101010111010111000"},
    {';', "111010111011101000"},
    {'\\', "111010111010101110101000"},
}};

constexpr std::string_view kWordSpace = "00000000";

QString ReplaceAll(const QString& text, QChar wildcard, const QString& value) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == wildcard) out += value;
        else out += c;
    }
    return out;
}

}  // namespace

std::string_view MorseElements(QChar c) {
    const QChar upper = c.toUpper();
    for (const MorseEntry& e : kTable)
        if (upper == QLatin1Char(e.c)) return e.elements;
    return {};
}

// Comes to 1200 / wpm, so 20 WPM gives 60 ms. wpm must not be 0; PlanCharacter checks that before
// calling.
double MorseUnitMs(double wpm) { return 60.0 / (wpm * 50.0) * 1000.0; }

// A unit lasts 60 ms at 20 WPM, so the count scales by 20 / wpm: 1000 loops become 2000 at 10 WPM.
double LoopLimit(double loopsPer60ms, double wpm) { return loopsPer60ms / wpm * 20.0; }

std::optional<CharacterPlan> PlanCharacter(QChar c, QStringView speedText, QStringView wordSpaceText) {
    CharacterPlan plan;
    plan.elements = MorseElements(c);
    const std::optional<double> adjustment = ParseNumber(wordSpaceText);
    const std::optional<double> wpm = ParseNumber(speedText);
    // An unreadable word space rejects letters too, not just blanks. Written as !(x > 0), the
    // speed test also catches NaN.
    if (!adjustment || !wpm || !(*wpm > 0)) return std::nullopt;
    plan.wpm = *wpm;
    plan.unitMs = MorseUnitMs(*wpm);
    if (c == u' ') {
        const double a = *adjustment;
        if (a > 0) {
            const double whole = std::floor(a);
            // 2.7 gives 2 extra units. Huge values are capped first, because converting a double
            // beyond the int64_t range is undefined.
            plan.extraUp = whole >= 9.0e18 ? INT64_MAX : int64_t(whole);
        } else if (a < 0) {
            // -3 leaves 5 units; -2.5 leaves 6, as 5.5 rounds to even. -9 gives -1, which must
            // become 0 before the cast to an unsigned size.
            const double keep = RoundHalfEven(8 + a);
            plan.elements = kWordSpace.substr(0, keep > 0 ? size_t(keep) : 0);
        }
    }
    return plan;
}

std::optional<int> ParallelControlAddress(QStringView baseText) {
    const std::optional<double> base = ParseNumberOrHex(baseText);
    if (!base) return std::nullopt;
    const double address = RoundHalfEven(*base + 2);
    if (address < 0 || address > 0xFFFF) return std::nullopt;
    return int(address);
}

// The results are the numbers in the window's Text1 to Text9, Text12 and Text13. Text10 and Text11
// hold port and speed, so 10 and 11 are not returned.
int MessageBoxOfKey(int keyCode) {
    if (keyCode >= 112 && keyCode <= 120) return keyCode - 111;
    if (keyCode == 124) return 12;
    if (keyCode == 122) return 13;
    return 0;
}

QString ExpandMessage(const QString& message, const QString& call, const QString& number, QString& rst) {
    QString text = ReplaceAll(message, u'$', TrimBlanks(call));
    text = ReplaceAll(text, u'#', TrimBlanks(number));
    // "*" with the report made "5NN" first when it is empty or "599".
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c != u'*') {
            out += c;
            continue;
        }
        // rst is the caller's variable, so "5NN" outlasts the call; a message without "*" leaves
        // it alone.
        if (rst.isEmpty() || rst == u"599") rst = QStringLiteral("5NN");
        out += TrimBlanks(rst);
    }
    return out;
}
