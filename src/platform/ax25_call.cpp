/*
 * Checks a call by splitting it at the first dash into base and SSID, and picks the registrable
 * part out of a call with slashes by the same check.
 */
#include "platform/ax25_call.h"

#include <QList>

bool IsAx25Call(QStringView call) {
    const qsizetype dash = call.indexOf(u'-');
    const QStringView base = dash < 0 ? call : call.left(dash);
    if (base.isEmpty() || base.size() > 6) return false;
    for (const QChar c : base)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) return false;
    if (dash < 0) return true;
    const QStringView ssid = call.mid(dash + 1);
    if (ssid.isEmpty() || ssid.size() > 2) return false;
    for (const QChar c : ssid)
        if (c < u'0' || c > u'9') return false;
    // A leading zero is refused in two digits: "-7" passes, "-07" does not.
    if (ssid.size() == 2 && ssid[0] == u'0') return false;
    return ssid.toInt() <= 15;
}

QString Ax25CallOf(QStringView ownCall) {
    const QString call = ownCall.trimmed().toString().toUpper();
    QStringView longest;
    // Only a strictly longer part replaces the earlier one, so "VE3/K1A" gives "VE3".
    for (const QStringView part : QStringView(call).split(u'/'))
        if (part.size() > longest.size()) longest = part;
    return IsAx25Call(longest) ? longest.toString() : QString();
}
