/*
 * Cuts a cluster line by character position, giving empty texts where the line is too short, and
 * recognises spot lines and blanks out control characters.
 */
#include "spotting/cluster_spot_line.h"

#include "platform/blanks.h"

namespace {

// Columns first..first+count-1 (from 1), up to the first line end inside them.
QString Column(QStringView line, qsizetype first, qsizetype count) {
    if (line.size() < first) return QString();
    // Columns count from 1 and mid from 0: column 16 with 9 characters takes positions 15 to 23,
    // fewer if the line ends sooner.
    QStringView cut = line.mid(first - 1, count);
    for (qsizetype i = 0; i < cut.size(); ++i)
        if (cut[i] == u'\r' || cut[i] == u'\n') {
            cut = cut.left(i);
            break;
        }
    return TrimBlanks(cut);
}

}  // namespace

ClusterSpotLine ClusterSpotLine::Cut(QStringView line) {
    ClusterSpotLine spot;
    spot.frequency = Column(line, 16, 9);
    spot.call = Column(line, 27, 13);
    if (line.size() > 3) spot.record = TrimBlanks(line.mid(3));
    return spot;
}

bool StartsWithDX(QStringView text) { return text.startsWith(u"DX", Qt::CaseInsensitive); }

bool ShowsAsBlank(QChar c) {
    return c.category() == QChar::Other_Control && c != u'\r' && c != u'\n' && c != u'\t';
}

QString CleanClusterText(QStringView text) {
    QString clean = text.toString();
    // One blank replaces one character, so the length stays.
    for (QChar& c : clean)
        if (ShowsAsBlank(c)) c = u' ';
    return clean;
}
