#pragma once
// A DX cluster announcement cut by its fixed columns, counted from 1:
// "DX" in columns 1-2 (any letter case) marks a spot, the frequency in kHz
// stands in 16-24, the spotted call in 27-39 and the announcement from
// column 4 on. Cluster text is untrusted: it is only cut and cleaned here.
#include <QString>
#include <QStringView>

struct ClusterSpotLine {
    QString frequency;  // columns 16-24, blanks trimmed
    QString call;       // columns 27-39, blanks trimmed
    QString record;     // from column 4, blanks trimmed; a line end at its end stays

    // A short line gives empty texts. A line end inside a column belongs to
    // neither text: the column is cut there.
    static ClusterSpotLine Cut(QStringView line);
};

// "DX" in any letter case at the start.
bool StartsWithDX(QStringView text);

// Cluster text as the windows show it: control characters other than CR, LF
// and TAB (NUL included) become blanks.
QString CleanClusterText(QStringView text);
bool ShowsAsBlank(QChar c);
