#pragma once
// The monitor box's text, kept exactly as the routes append it (CR LF
// pairs and all), so that trimming, the repeat search and the caret count
// characters the way the link rules do. The window shows it through
// MonitorDisplayText: one line break per CR LF, cleaned of control characters.
#include <QString>
#include <QStringView>

class MonitorLog {
public:
    static constexpr qsizetype kMaxLength = 10000;  // longer text is cut back ...
    static constexpr qsizetype kKeptLength = 9000;  // ... to its last 9000 characters
    static constexpr qsizetype kRepeatWindow = 800;

    const QString& Text() const { return text_; }
    // Replaces the whole text; the caret goes to its start.
    void SetText(const QString& text);
    void Append(QStringView text);
    // TrimMonitorLog: bounds the text and puts the caret before its last
    // character, which brings the end into view.
    void Trim();

    qsizetype Caret() const { return caret_; }
    void SetCaret(qsizetype position);

    // The repeat test: whether text stands (letter case ignored) in the
    // monitor text from position max(1, length - 800) on, counted from 1.
    bool HoldsRecently(QStringView text) const;

    // Counts the changes that were not appends (a replacement, a cut), so a
    // view that saw the same count only needs the text added since.
    quint64 Replacements() const { return replacements_; }

private:
    QString text_;
    qsizetype caret_ = 0;
    quint64 replacements_ = 0;
};

// The text as the box shows it: CR LF, a lone CR and a lone LF each make one
// line break; other control characters show as blanks. previous is the
// character in front of text (a CR there makes a leading LF part of its line end).
QString MonitorDisplayText(QStringView text, QChar previous = QChar());
// Where position (in the exact text) falls in the shown text.
qsizetype MonitorDisplayPosition(QStringView text, qsizetype position);
