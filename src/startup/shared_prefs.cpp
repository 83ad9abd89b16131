#include "startup/shared_prefs.h"

#include <QByteArray>
#include <QFileInfo>

#include "model/state.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/record.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The value as element text the other programs' XML readers take: "&", "<"
// and ">" as entities, no control characters (the file holds one element per
// line), and no longer than the element's line may be.
QString ElementText(const QString& value, qsizetype room) {
    QString text;
    for (QChar c : value) {
        if (c.category() == QChar::Other_Control) continue;
        const QString piece = c == u'&'   ? QStringLiteral("&amp;")
                              : c == u'<' ? QStringLiteral("&lt;")
                              : c == u'>' ? QStringLiteral("&gt;")
                                          : QString(c);
        if (text.size() + piece.size() > room) break;
        text += piece;
    }
    return text;
}

qsizetype EndOfLine(const QString& text, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i)
        if (text[i] == '\r' || text[i] == '\n') return i;
    return text.size();
}
}  // namespace

void LoadSharedPrefs(const QString& path) {
    SharedPrefsStore& store = State().SharedPrefs;
    store.SharedPrefsPath = path;
    store.SaveBlocked = false;
    store.SharedPrefsText = QString::fromLatin1(kSharedPrefsDeclaration);

    if (!QFileInfo(path).isFile()) return;
    QByteArray bytes;
    QString error;
    if (!ReadFileBytes(path, &bytes, &error)) {
        // Saving later would replace the other programs' settings with ours alone.
        store.SaveBlocked = true;
        MsgBox(error + QStringLiteral("\nThe shared preferences will not be saved in this session."),
               QStringLiteral("Unable to read file."));
        return;
    }
    if (bytes.size() < 2) return;
    if (bytes.endsWith("\r\n")) bytes.chop(2);
    store.SharedPrefsText = DecodeCp1252(bytes);
}

bool SaveSharedPrefs(const QString& path, QString* error) {
    SharedPrefsStore& store = State().SharedPrefs;
    store.SharedPrefsPath = path;
    if (store.SaveBlocked) {
        if (error)
            *error = QStringLiteral("The shared preferences file could not be read at start-up, "
                                    "so it is not saved over: ") + path;
        return false;
    }
    QString reason;
    if (ReplaceFileAtomic(path, EncodeCp1252(store.SharedPrefsText + kCrLf), &reason)) return true;
    if (error) *error = reason;
    return false;
}

bool SetSharedPref(const QString& name, const QString& value, bool save, QString* error) {
    const QString upper = name.toUpper();
    const QString open = '<' + upper + '>';
    const QString close = QStringLiteral("</") + upper + '>';
    QString& text = State().SharedPrefs.SharedPrefsText;
    const QString element = ElementText(value, kMaxRecordLineBytes - open.size() - close.size());

    const qsizetype at = text.indexOf(open);
    if (at < 0) {
        text += kCrLf + open + element + close;
    } else {
        // Elements are one per line: the closing tag is looked for on the opening
        // tag's line only, and a line without one is rewritten to its end.
        const qsizetype valueStart = at + open.size();
        const qsizetype lineEnd = EndOfLine(text, valueStart);
        const qsizetype closeAt = text.indexOf(close, valueStart);
        if (closeAt >= 0 && closeAt + close.size() <= lineEnd)
            text = text.left(valueStart) + element + text.mid(closeAt);
        else
            text = text.left(valueStart) + element + close + text.mid(lineEnd);
    }
    if (!save) return true;
    return SaveSharedPrefs(State().SharedPrefs.SharedPrefsPath, error);
}
