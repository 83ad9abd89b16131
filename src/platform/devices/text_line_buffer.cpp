/*
 * Keeps the unfinished tail in pending_ between calls; a CR is stored there and resolved only when
 * the next character arrives.
 */
#include "platform/devices/text_line_buffer.h"

QStringList TextLineBuffer::Take(QStringView piece) {
    QStringList lines;
    for (const QChar c : piece) {
        // A held CR ends its line whatever follows: "a\r" then "b" gives "a\r\n" and leaves "b"
        // pending.
        if (pending_.endsWith(u'\r')) {
            pending_.chop(1);
            lines.append(pending_ + QStringLiteral("\r\n"));
            pending_.clear();
            if (c == u'\n') continue;  // the LF of a split CR LF
        }
        if (c == u'\n') {
            lines.append(pending_ + QStringLiteral("\r\n"));
            pending_.clear();
        } else if (pending_.size() == kMaxPending) {
            lines.append(pending_ + QStringLiteral("\r\n"));
            // The character that found the buffer full starts the next line, so it is not lost.
            pending_ = c;
        } else {
            pending_.append(c);
        }
    }
    return lines;
}
