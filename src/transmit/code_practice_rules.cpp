/*
 * Builds the random practice text from the two count boxes, replacing text that is not a number
 * before WholeCount reads it.
 */
#include "transmit/code_practice_rules.h"

#include <algorithm>
#include <cmath>

#include "platform/vbnum.h"

namespace {

constexpr char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,?/-";
constexpr int kMaxGroups = 1000;
constexpr int kMaxCharacters = 100;

// The caller must have checked the text, since the parsed value is dereferenced untested. The cap
// comes before the cast because a huge double does not fit an int: "7.9" gives 7, "-3" gives 0.
int WholeCount(const QString& text, int cap) {
    const double value = std::trunc(*ParseNumber(text));
    return value <= 0 ? 0 : int(std::min<double>(value, cap));
}

}  // namespace

QStringView PracticeAlphabet(bool lettersOnly) {
    return QStringView(kAlphabet, lettersOnly ? 26 : 41);
}

PracticeGroups GeneratePractice(const QString& groupsText, const QString& charactersText, bool lettersOnly,
                                const std::function<double()>& random) {
    PracticeGroups out{groupsText, charactersText, {}};
    if (!IsNumeric(out.groupsText)) out.groupsText = QStringLiteral("10");
    if (!IsNumeric(out.charactersText)) out.charactersText = QStringLiteral("5");
    const int groups = WholeCount(out.groupsText, kMaxGroups);
    const int characters = WholeCount(out.charactersText, kMaxCharacters);
    const QStringView alphabet = PracticeAlphabet(lettersOnly);
    out.text.reserve(groups * (characters + 1));
    for (int g = 0; g < groups; ++g) {
        for (int c = 0; c < characters; ++c) {
            // A random value of 0.5 gives 41 * 0.5 = 20, the letter U. The upper clamp matters if
            // rounding makes random return 1.0, which would index one past the end.
            const int index = std::min<int>(int(alphabet.size() * random()), int(alphabet.size()) - 1);
            out.text += alphabet[index];
        }
        out.text += u' ';
    }
    return out;
}
