/*
 * Keeps the link's exact text with a caret and a count of replacements, and converts pieces of it
 * for display. Appending touches neither caret nor count, so a view can add just the new tail
 * until SetText or a cut in Trim raises the count.
 */
#include "spotting/monitor_log.h"

#include <algorithm>

#include "spotting/cluster_spot_line.h"

void MonitorLog::SetText(const QString& text) {
    text_ = text;
    caret_ = 0;
    ++replacements_;
}

void MonitorLog::Append(QStringView text) { text_.append(text); }

void MonitorLog::Trim() {
    if (text_.size() > kMaxLength) {
        // Cutting to 9000 rather than 10000 leaves room for 1000 more characters before the next
        // cut, so the view is not rebuilt on each append.
        text_ = text_.right(kKeptLength);
        ++replacements_;
    }
    // A text of 2 characters or fewer leaves the caret where it was.
    if (text_.size() > 2) SetCaret(text_.size() - 1);
}

void MonitorLog::SetCaret(qsizetype position) {
    caret_ = std::clamp<qsizetype>(position, 0, text_.size());
}

bool MonitorLog::HoldsRecently(QStringView text) const {
    // Turns the rule's count from 1 into an index from 0: length 1000 searches from index 199,
    // length 800 or less from index 0.
    const qsizetype from = std::max<qsizetype>(1, text_.size() - kRepeatWindow) - 1;
    return QStringView(text_).indexOf(text, from, Qt::CaseInsensitive) >= 0;
}

QString MonitorDisplayText(QStringView text, QChar previous) {
    QString shown;
    shown.reserve(text.size());
    QChar before = previous;
    for (const QChar c : text) {
        if (c == u'\n') {
            // The CR in front has already made the line break.
            if (before != u'\r') shown.append(u'\n');
        } else if (c == u'\r') {
            shown.append(u'\n');
        } else {
            shown.append(ShowsAsBlank(c) ? QChar(u' ') : c);
        }
        before = c;
    }
    return shown;
}

qsizetype MonitorDisplayPosition(QStringView text, qsizetype position) {
    position = std::clamp<qsizetype>(position, 0, text.size());
    qsizetype shown = position;
    // Only a pair that lies wholly before position shortens the result: in "a", CR, LF, "b",
    // positions 2 and 3 both give 2.
    for (qsizetype i = 1; i < position; ++i)
        if (text[i] == u'\n' && text[i - 1] == u'\r') --shown;
    return shown;
}
