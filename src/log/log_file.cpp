/*
 * Keeps the contact log in memory and its file in step, and derives the score from the records. A
 * load parses everything into staging columns, swaps them into the state only on success, then
 * rebuilds the call index and the score. Appending, rewriting and deleting are refused until a
 * load has set LogLoaded. Where file and memory both change, the file goes first, so a failed
 * write leaves memory as it was. Records count from 1 in every column.
 */
#include "log/log_file.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

#include "log/contest_prefs.h"
#include "log/safety_copy.h"
#include "log/save_report.h"
#include "log/score.h"
#include "platform/files.h"
#include "platform/record.h"

namespace {

const QString kNotLoaded =
    QStringLiteral("The log was not loaded in this run, so the file is not changed.");

// Each text shares the one of the record before when it is the same.
bool ReadRecord(RecordReader& r, ContactLog& log, int n) {
    const int p = n - 1;  // record 0 holds nothing
    // The reads follow the field order of the line, and && stops at the first one that fails,
    // leaving the later fields of record n unread. WriteRecord must keep the same order, or a
    // saved log no longer loads.
    return r.ReadText(&log.LogCall[n]) && r.ReadText(&log.LogRstRcvd[n], log.LogRstRcvd[p]) &&
           r.ReadText(&log.LogSection[n], log.LogSection[p]) && r.ReadText(&log.LogRstSent[n], log.LogRstSent[p]) &&
           r.ReadText(&log.LogCountry[n], log.LogCountry[p]) && r.ReadText(&log.LogDate[n], log.LogDate[p]) &&
           r.ReadText(&log.LogTime[n]) && r.ReadFloat(&log.LogPoints[n]);
}

void WriteRecord(RecordWriter& w, const ContactLog& log, int n) {
    w.Text(log.LogCall[n]).Text(log.LogRstRcvd[n]).Text(log.LogSection[n]).Text(log.LogRstSent[n])
        .Text(log.LogCountry[n]).Text(log.LogDate[n]).Text(log.LogTime[n]).Float(log.LogPoints[n])
        .EndRecord();
}

template <typename Column>
void MoveDown(Column& column, int k, int count) {
    // Moves slots k+1..count one place down. With count 5 and k 3, records 4 and 5 land in 3 and
    // 4; with k equal to count nothing moves. Slot count is left with a stale value, which the
    // lowered ContactCount puts out of reach.
    std::move(column.begin() + k + 1, column.begin() + count + 1, column.begin() + k);
}

// The columns a load reads into, kept from load to load so that a reload
// makes no new arrays: they take the place of the log's only once the whole
// file has read.
ContactLog& Staging() {
    static ContactLog staged;
    // Each load swaps the log's former columns in here, so their sizes are checked again every
    // time. ReadLogRecords writes by index up to Capacity, and a shorter column would be overrun;
    // one column of the wrong size replaces them all.
    const auto whole = [](const auto& column) { return column.size() == size_t(ContactLog::Capacity) + 1; };
    if (!whole(staged.LogCall) || !whole(staged.LogRstRcvd) || !whole(staged.LogSection) ||
        !whole(staged.LogRstSent) || !whole(staged.LogCountry) || !whole(staged.LogDate) ||
        !whole(staged.LogTime) || !whole(staged.LogPoints))
        staged = ContactLog();
    return staged;
}

// After the swap the staging columns hold the log before: its texts go now.
void EmptyStaging(ContactLog& staged) {
    // The slots are cleared but the columns keep their size, as Staging expects at the next load.
    // LogPoints holds no text and is simply overwritten.
    for (auto* column : {&staged.LogCall, &staged.LogRstRcvd, &staged.LogSection, &staged.LogRstSent,
                         &staged.LogCountry, &staged.LogDate, &staged.LogTime})
        std::fill(column->begin(), column->end(), QString());
}

}  // namespace

// Case is ignored but blanks are not: "yes" passes, " yes" does not.
bool NewLogConfirmed(const QString& typed) { return typed.toUpper() == QStringLiteral("YES"); }

QString LogFilePath(const AppFolders& folders) { return JoinPath(folders.StartDir, kLogFileName); }

bool ReadLogRecords(const QByteArray& bytes, ContactLog& log, QString* error) {
    RecordReader reader(bytes);
    int n = 0;
    while (!reader.AtEnd()) {
        // Tested before the read, so slot Capacity + 1 is never written. A file with exactly
        // Capacity records leaves the loop through AtEnd and succeeds.
        if (n == ContactLog::Capacity) {
            *error = QStringLiteral("The log holds more than %1 contacts.").arg(ContactLog::Capacity);
            log.ContactCount = n;
            return false;
        }
        if (!ReadRecord(reader, log, n + 1)) {
            *error = QStringLiteral("Contact %1 (byte %2) cannot be read: a value is missing, out of "
                                    "order or holds a stray quote.")
                         .arg(n + 1)
                         .arg(reader.FailedAt());
            // Record n + 1 may be partly filled by now, but it is not counted.
            log.ContactCount = n;
            return false;
        }
        ++n;
    }
    log.ContactCount = n;
    return true;
}

bool CheckLogFile(const QString& path, QString* error) {
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes, error)) return false;
    // A log of its own takes the records, so neither the program's log nor the staging columns
    // change.
    ContactLog scratch;
    return ReadLogRecords(bytes, scratch, error);
}

bool LoadLog(ProgramState& s, QString* error) {
    const QString path = LogFilePath(s.Folders);
    QByteArray bytes;
    // A missing file skips the read and leaves bytes empty, which then parses as zero records.
    if (QFileInfo::exists(path) && !ReadFileBytes(path, &bytes, error)) return false;
    ContactLog& staged = Staging();
    if (!ReadLogRecords(bytes, staged, error)) return false;

    ContactLog& log = s.Log;
    // Every step that can fail lies above this point, so the log never mixes old and new columns.
    log.LogCall.swap(staged.LogCall);
    log.LogRstRcvd.swap(staged.LogRstRcvd);
    log.LogSection.swap(staged.LogSection);
    log.LogRstSent.swap(staged.LogRstSent);
    log.LogCountry.swap(staged.LogCountry);
    log.LogDate.swap(staged.LogDate);
    log.LogTime.swap(staged.LogTime);
    log.LogPoints.swap(staged.LogPoints);
    log.ContactCount = staged.ContactCount;
    EmptyStaging(staged);
    // The index and the score read the columns and ContactCount, so both rebuilds must come after
    // the swaps.
    log.Calls.Rebuild(log.LogCall, log.ContactCount);
    log.LogLoaded = true;
    RebuildScore(s);
    // Zero means not set yet. A start with an empty log leaves it at 0, a later load of 12
    // contacts sets 12, and a reload with 13 keeps 12.
    if (log.LoadedContactCount == 0) log.LoadedContactCount = static_cast<float>(log.ContactCount);
    return true;
}

bool IsDxCountry(const QString& country) {
    return !country.isEmpty() && country.compare(QLatin1String("USA"), Qt::CaseInsensitive) != 0 &&
           country.compare(QLatin1String("Canada"), Qt::CaseInsensitive) != 0 &&
           country.compare(QLatin1String("Not Found"), Qt::CaseInsensitive) != 0;
}

void RebuildScore(ProgramState& s) {
    const ContactLog& log = s.Log;
    ContestScore& score = s.Score;
    // The loops below add to these values, so they must be cleared first or a second rebuild would
    // count everything twice.
    score.TotalPoints = 0;
    score.SectionMults = 0;
    score.SectionWorked.fill(false);
    for (int n = 1; n <= log.ContactCount; ++n) {
        score.TotalPoints += log.LogPoints[n];
        MarkSection(score, s.Sect, log.LogSection[n]);
    }

    score.CountryMults = 0;
    QHash<QString, bool> seen;
    // Stops once the country list is full. Points and sections have their own loop above, so they
    // still cover every record.
    for (int n = 1; n <= log.ContactCount && score.CountryMults < ContestScore::Capacity; ++n) {
        const QString& country = log.LogCountry[n];
        if (!IsDxCountry(country)) continue;
        // The folded key finds repeats while the list keeps the first spelling: "Italy" followed
        // by "ITALY" gives one entry, "Italy".
        const QString key = country.toCaseFolded();
        if (seen.contains(key)) continue;
        seen.insert(key, true);
        // The count goes up before the store, so entries start at slot 1. Entries beyond
        // CountryMults may be left from an earlier rebuild and must not be read.
        score.WorkedCountries[++score.CountryMults] = country;
    }
}

QByteArray ContactRecordBytes(const ContactLog& log, int n) {
    RecordWriter w;
    WriteRecord(w, log, n);
    return w.Bytes();
}

QByteArray LogBytes(const ContactLog& log, int skip) {
    RecordWriter w;
    w.Reserve(qsizetype(log.ContactCount) * 72);  // a line is 60 to 80 bytes
    for (int n = 1; n <= log.ContactCount; ++n)
        if (n != skip) WriteRecord(w, log, n);
    return w.Bytes();
}

bool AppendContact(const ProgramState& s, int n) {
    // The limit is Capacity rather than ContactCount, because the record being appended is not
    // counted yet.
    if (n < 1 || n > ContactLog::Capacity) return false;
    const QString path = LogFilePath(s.Folders);
    if (!s.Log.LogLoaded) return ReportFileResult(false, path, kNotLoaded, kSaveLogErrorTitle);
    QString error;
    const bool ok = AppendChecked(path, ContactRecordBytes(s.Log, n), &error);
    return ReportFileResult(ok, path, error, kSaveLogErrorTitle);
}

namespace {
// Shared by RewriteLog, which skips nothing, and DeleteContact, which has record k left out while
// memory still holds it.
bool WriteWholeLog(const ProgramState& s, int skip) {
    const QString path = LogFilePath(s.Folders);
    if (!s.Log.LogLoaded) return ReportFileResult(false, path, kNotLoaded, kSaveLogErrorTitle);
    QString error;
    const bool ok = ReplaceFileAtomic(path, LogBytes(s.Log, skip), &error);
    return ReportFileResult(ok, path, error, kSaveLogErrorTitle);
}
}  // namespace

bool RewriteLog(const ProgramState& s) { return WriteWholeLog(s, 0); }

bool DeleteContact(ProgramState& s, int k) {
    ContactLog& log = s.Log;
    if (k < 1 || k > log.ContactCount) return false;
    // If the records were moved first and the write then failed, memory would lack a contact that
    // the file still has.
    if (!WriteWholeLog(s, k)) return false;
    const int count = log.ContactCount;
    MoveDown(log.LogCall, k, count);
    MoveDown(log.LogRstRcvd, k, count);
    MoveDown(log.LogSection, k, count);
    MoveDown(log.LogRstSent, k, count);
    MoveDown(log.LogCountry, k, count);
    MoveDown(log.LogDate, k, count);
    MoveDown(log.LogTime, k, count);
    MoveDown(log.LogPoints, k, count);
    --log.ContactCount;
    // Takes the columns already moved and the lowered count, so it must stay last. The score is
    // not touched here; it keeps the old totals until RebuildScore runs.
    log.Calls.Removed(log.LogCall, log.ContactCount, k);
    return true;
}

bool StartNewLogFiles(ProgramState& s) {
    const QString path = LogFilePath(s.Folders);
    QString error;
    // The copy comes before the erasing, and a failure returns while the log file still has its
    // contacts.
    if (!SafetyCopyOfLog(s, nullptr, &error)) {
        return ReportFileResult(false, path,
                                QStringLiteral("The log cannot be copied into BACKUP, so it is not "
                                               "erased: %1").arg(error),
                                kNewLogErrorTitle);
    }
    if (!ReplaceFileAtomic(path, QByteArray(), &error))
        return ReportFileResult(false, path, error, kNewLogErrorTitle);
    // The old texts stay in the columns; the count of 0 is what makes the log empty, and the index
    // is rebuilt to match.
    s.Log.ContactCount = 0;
    s.Log.Calls.Rebuild(s.Log.LogCall, 0);
    s.Clock.OpSeconds = 0;
    s.Clock.PriorOpSeconds = 0;
    // Saved last, after the operating-time counters have been set to 0.
    SaveContestPrefs(s);
    return true;
}
