/*
 * Cuts a call at the first other character: "K1ABC/P" gives "K1ABC", "k1abc" gives "YourCall".
 */
#include "startup/call_part.h"

QString CallPart(const QString& call) {
    qsizetype n = 0;
    while (n < call.size()) {
        const char16_t c = call[n].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))) break;
        ++n;
    }
    return n == 0 ? QStringLiteral("YourCall") : call.left(n);
}
