/*
 * Turns text into numbers and numbers into text. Reading goes through Normalize, which checks the
 * grammar and rebuilds the text, and then Parse, which leaves the conversion to from_chars.
 * Writing goes through ShortestChars, shared by the QString and QByteArray variants so that both
 * give the same characters. ToInt16 and PatternText build on RoundHalfEven. No state is kept
 * between calls.
 */
#include "platform/vbnum.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Checks the number grammar and rewrites the text in the form from_chars
// takes: no blanks, no '+', "E" for the exponent, a digit on both sides of the point.
std::optional<std::string> Normalize(QStringView text) {
    qsizetype i = 0, n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    while (n > i && IsBlank(text[n - 1])) --n;

    std::string out;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-') out += '-';
        ++i;
    }
    std::string whole, fraction;
    while (i < n && IsDigit(text[i])) whole += char(text[i++].unicode());
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && IsDigit(text[i])) fraction += char(text[i++].unicode());
    }
    // A lone sign, a lone point or a bare exponent such as "E5" has no digit here and is refused.
    if (whole.empty() && fraction.empty()) return std::nullopt;
    out += whole.empty() ? "0" : whole;
    if (!fraction.empty()) out += '.' + fraction;

    if (i < n && QStringView(u"eEdD").contains(text[i])) {
        ++i;
        out += 'e';
        if (i < n && (text[i] == u'+' || text[i] == u'-')) out += char(text[i++].unicode());
        const qsizetype digitsStart = i;
        while (i < n && IsDigit(text[i])) out += char(text[i++].unicode());
        if (i == digitsStart) return std::nullopt;
    }
    // "1 2" and "1.2.3" stop early with text left over and are refused whole.
    if (i != n) return std::nullopt;
    return out;
}

template <typename T>
std::optional<T> Parse(QStringView text) {
    const std::optional<std::string> s = Normalize(text);
    if (!s) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), value);
    // A magnitude beyond the range of T makes from_chars report an error, so "1e39" reads as a
    // double but gives nullopt as a float.
    if (ec != std::errc() || end != s->data() + s->size()) return std::nullopt;
    return value;
}

// Fixed notation for ordinary magnitudes, "1E+20" form outside them; the
// digits are always the shortest that read back to the same value.
// The text into buf (64 bytes); its length.
template <typename T>
qsizetype ShortestChars(T value, char* buf) {
    if (value == 0) {  // also turns -0 into "0"
        buf[0] = '0';
        return 1;
    }
    const T magnitude = std::fabs(value);
    // 1e15 gives "1E+15", anything just below it plain digits. NaN fails both comparisons and
    // takes the scientific branch.
    const bool fixed = magnitude >= T(1e-5) && magnitude < T(1e15);
    const auto result = std::to_chars(buf, buf + 64, value,
                                      fixed ? std::chars_format::fixed
                                            : std::chars_format::scientific);
    std::replace(buf, result.ptr, 'e', 'E');
    return result.ptr - buf;
}

template <typename T>
QString ShortestText(T value) {
    char buf[64];
    return QString::fromLatin1(buf, ShortestChars(value, buf));
}

template <typename T>
void AppendShortest(QByteArray& bytes, T value) {
    char buf[64];
    bytes.append(buf, ShortestChars(value, buf));
}

}  // namespace

bool IsNumeric(QStringView text) { return ParseNumber(text).has_value(); }

std::optional<double> ParseNumber(QStringView text) { return Parse<double>(text); }

std::optional<float> ParseNumberFloat(QStringView text) { return Parse<float>(text); }

std::optional<double> ParseNumberOrHex(QStringView text) {
    const QStringView t = text.trimmed();
    if (!t.startsWith(u"&H", Qt::CaseInsensitive)) return ParseNumber(text);
    const QStringView digits = t.mid(2);
    // Eight digits reach at most &HFFFFFFFF, 4294967295, which a double holds exactly. The value
    // is unsigned: "&HFFFF" is 65535, not -1.
    if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, 16);
    if (!ok) return std::nullopt;
    return double(value);
}

std::optional<int16_t> ToInt16(double value) {
    const double rounded = RoundHalfEven(value);
    // Written as a negated test so that NaN, which fails every comparison, is refused before the
    // cast. 32766.5 rounds to 32766 and passes; 32767.5 rounds to 32768 and does not.
    if (!(rounded >= -32768 && rounded <= 32767)) return std::nullopt;
    return int16_t(rounded);
}

QString NumberText(double value) { return ShortestText(value); }

QString NumberText(float value) { return ShortestText(value); }

void AppendNumberText(QByteArray& bytes, double value) { AppendShortest(bytes, value); }

void AppendNumberText(QByteArray& bytes, float value) { AppendShortest(bytes, value); }

double RoundHalfEven(double value, int decimals) {
    // A double of this size has no fraction left; others are rounded on their
    // exact binary value, which only ties when the half is exact.
    if (!std::isfinite(value) || std::fabs(value) >= 4503599627370496.0) return value;
    // 1074 decimals hold every double exactly, so more cannot change anything.
    decimals = std::clamp(decimals, 0, 1074);
    // Room for the longest text: a sign, 16 digits, the point and 1074 decimals make 1092.
    char buf[1100];
    const auto result =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    double rounded = value;
    std::from_chars(buf, result.ptr, rounded);
    return rounded;
}

QString PatternText(double value, int decimals, bool grouped) {
    if (!std::isfinite(value)) return {};
    decimals = std::clamp(decimals, 0, 1074);
    const double rounded = RoundHalfEven(value, decimals);
    std::string digits(400 + decimals, '\0');
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(),
                                         std::fabs(rounded), std::chars_format::fixed, decimals);
    if (ec != std::errc()) return {};
    digits.resize(end - digits.data());
    const size_t point = std::min(digits.find('.'), digits.size());
    std::string whole = digits.substr(0, point);
    // 0.5 with three decimals becomes ".500"; 0 with no decimals becomes an empty text.
    if (whole == "0") whole.clear();
    // Works from the right, so positions still to come do not shift: "1234567" becomes "1234,567",
    // then "1,234,567".
    if (grouped)
        for (size_t i = whole.size(); i > 3; i -= 3) whole.insert(i - 3, 1, ',');
    // The sign comes from the rounded value: -0.0004 with three decimals rounds to -0, which is
    // not below 0, and shows ".000".
    const std::string text = (rounded < 0 ? "-" : "") + whole + digits.substr(point);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Goes by way of text: seven digits are printed, read back as a double and written in shortest
// form. 16777216 prints as "1.677722e+07" and so shows as "16777220".
QString SingleText(float value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                         std::chars_format::general, 7);
    const std::optional<double> rounded =
        ec == std::errc() ? ParseNumber(QString::fromLatin1(buffer, end - buffer)) : std::nullopt;
    return NumberText(rounded ? *rounded : 0.0);
}
