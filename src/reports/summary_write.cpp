/*
 * Carries a submission from the summary sheet's values to the written file, then keeps the
 * entrant's details for the next opening. RunSummaryWrite joins the sheet's values with those in
 * the program state, asks for a path, writes, and last stores the details. One table ties each
 * detail to its two storage names, so loading and saving walk the same entries.
 */
#include "reports/summary_write.h"

#include <array>

#include "log/log_datetime.h"
#include "platform/blanks.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "startup/shared_prefs.h"

namespace {

struct DetailKeys {
    QString RememberedDetails::*box;
    const char* setting;
    const char* element;
};

// In the order they are stored.
const std::array<DetailKeys, 6> kDetailKeys = {{
    {&RememberedDetails::name, "UserAddressName", "OWN_ADDRESS_NAME"},
    {&RememberedDetails::address1, "UserAddressLine1", "OWN_ADDRESS_Line1"},
    {&RememberedDetails::address2, "UserAddressLine2", "OWN_ADDRESS_Line2"},
    {&RememberedDetails::email, "UserEMail", "OWN_EMAIL"},
    {&RememberedDetails::section, "UserARRLSection", "OWN_ARRL_SECTION"},
    {&RememberedDetails::club, "UserClubName", "OWN_CLUB_NAME"},
}};

void ReportFailure(const QString& text) {
    Beep();
    MsgBox(text, kUnableToWriteTitle);
}

}  // namespace

// Reads the settings alone; the shared preferences are only written here.
RememberedDetails LoadRememberedDetails() {
    RememberedDetails details;
    for (const DetailKeys& k : kDetailKeys) details.*k.box = GetSetting(QLatin1String(k.setting), QString());
    return details;
}

bool SaveRememberedDetails(const RememberedDetails& details, QString* error) {
    std::array<QString, kDetailKeys.size()> values;
    // Cleans every value before the first store, so both stores get the same text. Line breaks
    // turn into blanks first, so one at the end is trimmed too.
    for (size_t i = 0; i < kDetailKeys.size(); ++i)
        values[i] = TrimBlanks(OneLine(details.*kDetailKeys[i].box));
    // The first failure ends the save: settings already stored stay, and the shared preferences
    // are not touched.
    for (size_t i = 0; i < kDetailKeys.size(); ++i) {
        QString reason;
        if (!SaveSetting(QLatin1String(kDetailKeys[i].setting), values[i], &reason)) {
            *error = QStringLiteral("The file was written, but the setting \"%1\" could not be saved: %2")
                         .arg(QLatin1String(kDetailKeys[i].setting), reason);
            return false;
        }
    }
    for (size_t i = 0; i < kDetailKeys.size(); ++i) {
        // True only for the club name, where i is 5 and 5 + 1 equals 6.
        const bool last = i + 1 == kDetailKeys.size();
        QString reason;
        if (!SetSharedPref(QLatin1String(kDetailKeys[i].element), values[i], last, &reason)) {
            *error = QStringLiteral("The file was written, but the shared preferences could not be saved: %1")
                         .arg(reason);
            return false;
        }
    }
    return true;
}

SummaryWriteOutcome RunSummaryWrite(const CabrilloSummary& boxes, const RememberedDetails& details) {
    ProgramState& state = State();
    // Must come before SummaryFromState, which copies the call. The trimmed call stays in the
    // program state even after a cancel.
    state.Own.OwnCall = TrimBlanks(state.Own.OwnCall);
    const CabrilloSummary fromState = SummaryFromState(state);
    CabrilloSummary summary = boxes;
    summary.contestMode = fromState.contestMode;
    summary.ownCall = fromState.ownCall;
    summary.ownSpc = fromState.ownSpc;
    summary.claimedScore = fromState.claimedScore;

    FileDialogRequest request;
    request.initialFolder = state.Folders.DataDir;
    request.fileName = CabrilloDefaultPath(state.Folders.DataDir, summary.ownCall);
    request.filter = kCabrilloFilter;
    request.promptOverwrite = true;
    const std::optional<QString> path = Dialogs().SaveFile(request);
    if (!path) return SummaryWriteOutcome::Cancelled;

    QString error;
    if (!WriteCabrilloFile(*path, summary, state.Log, &error)) {
        ReportFailure(error);
        return SummaryWriteOutcome::Failed;
    }
    Beep();
    MsgBox(CabrilloWrittenText(*path), kFileWrittenTitle);
    Beep();
    MsgBox(kThanksText, kThanksTitle);
    // The file is already on disk, so a failure here is shown but the outcome remains Written.
    if (!SaveRememberedDetails(details, &error)) ReportFailure(error);
    return SummaryWriteOutcome::Written;
}
