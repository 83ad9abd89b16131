#include "spotting/cluster_line_buffer.h"

QStringList ClusterLineBuffer::Take(QStringView chunk) {
    QStringList lines;
    if (chunk.isEmpty()) return lines;
    // Only a CR at the end of the text held so far still needs a look.
    qsizetype i = pending_.endsWith(u'\r') ? pending_.size() - 1 : pending_.size();
    pending_.append(chunk);

    const qsizetype n = pending_.size();
    qsizetype start = 0;
    const auto endLine = [&](qsizetype end, qsizetype next) {
        lines.append(QStringView(pending_).mid(start, end - start).toString() + QStringLiteral("\r\n"));
        start = next;
    };
    while (i < n) {
        if (i - start == kMaxPending) endLine(i, i);
        const QChar c = pending_[i];
        if (c == u'\n') {
            endLine(i, i + 1);
        } else if (c == u'\r') {
            if (i + 1 == n) break;  // waits for the next byte: it may be the LF
            const bool pair = pending_[i + 1] == u'\n';
            endLine(i, i + (pair ? 2 : 1));
            if (pair) ++i;
        }
        ++i;
    }
    if (n - start >= kMaxPending && !pending_.endsWith(u'\r')) endLine(start + kMaxPending, start + kMaxPending);
    pending_.remove(0, start);
    return lines;
}
