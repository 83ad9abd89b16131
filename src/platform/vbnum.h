#pragma once
// The program's number rules, kept in one place: what counts as a
// number, how a number becomes text, and rounding half to even. Always the C
// locale, whatever the desktop's.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// Optional blanks, sign, digits with at most one point, optional exponent
// ("E"/"D" with sign and digits); at least one digit. "5", "-.5", "1e3", " 7 ".
// A number too large for a double is not numeric.
bool IsNumeric(QStringView text);
// The value of a text that IsNumeric accepts; nullopt otherwise.
std::optional<double> ParseNumber(QStringView text);
// A number as above, or "&H" and one to eight hexadecimal digits ("&H378" is
// 888); nullopt otherwise.
std::optional<double> ParseNumberOrHex(QStringView text);
// The same for a 32-bit float, rounded once from the text.
std::optional<float> ParseNumberFloat(QStringView text);
// Shortest text that reads back to the same value, no exponent for ordinary
// magnitudes, no ".0", a leading zero before the point: "1050", "0.5", "-2.25".
QString NumberText(double value);
QString NumberText(float value);
// The same text appended to bytes (its characters are ASCII).
void AppendNumberText(QByteArray& bytes, double value);
void AppendNumberText(QByteArray& bytes, float value);
// A 32-bit number as a box shows it: at most seven significant digits, then
// the shortest text of that value ("5", "-76.5"); not finite shows "0".
QString SingleText(float value);
// Round to the given number of decimals, an exact half going to the even digit.
double RoundHalfEven(double value, int decimals = 0);
// A 16-bit integer, rounded half to even; nullopt outside -32768..32767.
std::optional<int16_t> ToInt16(double value);
// A number as a "#.000" or "#,###.##0" pattern shows it: rounded to `decimals`
// (an exact half to the even digit), no digit before the point below 1, the
// thousands grouped with commas when `grouped`: ".500", "1,800.000". A value
// that rounds to 0 has no sign; one that is not finite gives "".
QString PatternText(double value, int decimals, bool grouped);
