#pragma once
// A cluster link's receive buffer: reads of the TNC's serial port or of a
// telnet node come in, whole lines go out.
//
// A line ends at LF, at CR LF or at a CR alone (packet nodes end their lines
// with CR). A CR that is the last character of a read waits for the next
// byte, so a CR LF split over two reads is one line end. Every line comes
// out with CR LF as its end. Text still waiting for a line end is held to
// 16 KiB; what reaches that is taken as a line of its own.
#include <QString>
#include <QStringList>
#include <QStringView>

class ClusterLineBuffer {
public:
    static constexpr qsizetype kMaxPending = 16 * 1024;

    // Adds one read and returns the lines it completed, oldest first.
    QStringList Take(QStringView chunk);
    // The text still waiting for its line end.
    const QString& Pending() const { return pending_; }

private:
    QString pending_;  // holds no line end but possibly a CR as its last character
};
