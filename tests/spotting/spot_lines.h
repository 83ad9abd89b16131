#pragma once
// Cluster spot lines for tests, in the columns a node sends them:
// "DX de <spotter>:" from column 1, the frequency ending in column 24, the
// call from column 27, the comment from column 40, the time from column 71.
#include <QString>

inline QString SpotLine(const QString& frequency, const QString& call, const QString& comment = {},
                        const QString& spotter = QStringLiteral("K1XX"),
                        const QString& time = QStringLiteral("2359Z")) {
    QString line(75, u' ');
    const QString head = QStringLiteral("DX de ") + spotter + u':';
    line.replace(0, head.size(), head);
    line.replace(24 - frequency.size(), frequency.size(), frequency);
    line.replace(26, call.size(), call);
    line.replace(39, comment.size(), comment);
    line.replace(70, time.size(), time);
    return line + QStringLiteral("\r\n");
}
