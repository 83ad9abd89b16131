#pragma once
// Received text in, whole lines out, for a link that delivers a stream in
// arbitrary pieces. A line ends at LF, CR LF or a CR alone; a CR that ends a
// piece waits for the next one, so a CR LF split across two pieces is one
// line end. Every line comes out with CR LF. Text still waiting for its end
// is held to 16 KiB; what reaches that is taken as a line of its own.
#include <QString>
#include <QStringList>
#include <QStringView>

class TextLineBuffer {
public:
    static constexpr qsizetype kMaxPending = 16 * 1024;

    // Adds one piece; returns the lines it completed, oldest first.
    QStringList Take(QStringView piece);
    const QString& Pending() const { return pending_; }
    void Clear() { pending_.clear(); }

private:
    QString pending_;  // no line end inside; possibly a CR as its last character
};
