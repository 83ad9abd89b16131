/*
 * Trims by narrowing a view, copying nothing, so the caller's text must outlive the result. Text
 * of blanks alone gives an empty view.
 */
#include "platform/blanks.h"

QStringView TrimBlanksView(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ') ++begin;
    while (end > begin && text[end - 1] == u' ') --end;
    return text.mid(begin, end - begin);
}

QStringView TrimRightBlanksView(QStringView text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ') --end;
    return text.left(end);
}
