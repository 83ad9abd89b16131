#pragma once
// Duplicate checks over the log: the whole-call check, the partial-duplicate
// list shown while a call is typed, and the end of the pause after a
// duplicate. Calls are compared without regard to letter case.
#include <QDateTime>
#include <QString>

#include "model/state.h"

inline const QString kPossibleDuplicate = QStringLiteral("Possible Duplicate!");
inline const QString kNotNumeric = QStringLiteral("The second or third character is not numeric!");

// The earliest record 1..ContactCount whose call equals the whole call text
// (no blanks removed); 0 when the call is not in the log. Looked up in the
// log's call index; a log whose index does not cover it is scanned instead.
int FindDuplicate(const ContactLog& log, const QString& call);
// The rule itself, every call compared in record order: what the index must
// answer.
int ScanForDuplicate(const ContactLog& log, const QString& call);

// The partial-duplicate list of the text t typed so far (not empty): the calls
// beginning with t, taken in record order until the list is longer than 100
// characters, the last taken first, each followed by a blank. From the log's
// call index, or by the scan when the index does not cover the log.
QString PartialDupeList(const ContactLog& log, const QString& t);
// The rule itself: every record compared in order, each match put in front.
QString ScanPartialDupeList(const ContactLog& log, const QString& t);

// The message line's text for duplicate record i:
// "Duplicate K1ABC CT 2013/01/27 00:30:00  Rec# 12".
QString DuplicateMessage(const ContactLog& log, int record);

// What one key typed into the call box does to the list label lblDupe and the
// message line lblDialog. callText is the call box before the key, keyCode the
// key as the box will take it (already upper-cased; 0 for a swallowed key).
struct PartialDupeResult {
    QString list;                   // lblDupe caption: matching calls, most recent first, each + " "
    bool listShown = false;         // lblDupe background: &HC0C000 when true, button face otherwise
    bool setDialog = false;         // whether lblDialog changes
    QString dialog;                 // its new caption
    bool beep = false;              // the three-character check failed
};
PartialDupeResult PartialDupes(const ContactLog& log, const QString& callText, int keyCode,
                               bool showPartials, bool clockOn);

// The pause after a duplicate ends once the local time, read to the second,
// is at least 3 seconds after dupeTime (also read to the second).
bool DupePauseOver(const QDateTime& nowLocal, const QDateTime& dupeTime);
