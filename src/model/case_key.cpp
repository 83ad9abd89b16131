/*
 * Builds the key in one pass, returning the text itself when folding would change nothing.
 * Surrogate pairs are joined before folding, so letters beyond 16 bits fold as whole characters.
 */
#include "model/case_key.h"

#include <QChar>
#include <algorithm>

namespace {

bool IsOwnKeyUnit(char16_t c) { return c < 0x80 && !(c >= u'a' && c <= u'z'); }

char32_t KeyOf(char32_t c) {
    // Folding yields small letters, and a to z are then raised, so "k1abc" gets the key "K1ABC",
    // which the shortcut in CaseKey returns unchanged.
    const char32_t folded = QChar::toCaseFolded(c);
    return folded >= U'a' && folded <= U'z' ? folded - (U'a' - U'A') : folded;
}

}  // namespace

QString CaseKey(const QString& text) {
    if (std::all_of(text.utf16(), text.utf16() + text.size(), IsOwnKeyUnit)) return text;
    QString key;
    key.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            const char32_t folded = KeyOf(QChar::surrogateToUcs4(c, text[++i].unicode()));
            key.append(QChar(QChar::highSurrogate(folded))).append(QChar(QChar::lowSurrogate(folded)));
        } else {
            key.append(QChar(static_cast<char16_t>(KeyOf(c))));
        }
    }
    return key;
}
