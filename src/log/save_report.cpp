/*
 * Builds the message for a failed file operation and shows it, passing the result through so that
 * a caller can return it directly.
 */
#include "log/save_report.h"

#include "platform/dialogs.h"

QString FileProblemText(const QString& path, const QString& reason) {
    // The platform's reasons often name the file already.
    if (reason.contains(path)) return reason;
    return path + QStringLiteral("\r\n\r\n") + reason;
}

bool ReportFileResult(bool ok, const QString& path, const QString& reason, const QString& title) {
    if (!ok) MsgBox(FileProblemText(path, reason), title);
    return ok;
}
