#pragma once
// Code practice's rules: the practice alphabet, the random groups, and what
// of a practice text may reach the keyer.
#include <QString>
#include <QStringView>

#include <functional>

// A-Z, 0-9, then ".", ",", "?", "/" and "-": 41 characters, the letters first.
QStringView PracticeAlphabet(bool lettersOnly);

struct PracticeGroups {
    QString groupsText;  // the boxes as Generate leaves them
    QString charactersText;
    QString text;        // the groups, each followed by one blank
};
// Groups and characters per group from their boxes: a box that is not a
// number becomes "10" or "5"; the counts are the boxes' whole parts, capped
// at 1000 groups of 100 characters; 0 or less gives no groups or blank ones.
// random gives uniform values in [0, 1).
PracticeGroups GeneratePractice(const QString& groupsText, const QString& charactersText, bool lettersOnly,
                                const std::function<double()>& random);

// "!" logs a contact when the keyer meets it; practice text never does.
inline bool MayReachKeyer(QChar c) { return c != u'!'; }
