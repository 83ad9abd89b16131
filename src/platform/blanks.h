#pragma once
// Blanks (only the space character) trimmed from both ends, or from the
// right, as every value the program reads or shows is trimmed; CR, LF and
// tabs stay.
#include <QString>
#include <QStringView>

QStringView TrimBlanksView(QStringView text);
QStringView TrimRightBlanksView(QStringView text);
inline QString TrimBlanks(QStringView text) { return TrimBlanksView(text).toString(); }
inline QString TrimRightBlanks(QStringView text) { return TrimRightBlanksView(text).toString(); }
