// Per-key work of the call box with a full log: the country lookup of the
// call typed so far and the partial-duplicate list, timed key by key over
// many typed calls with 11000 logged contacts and the shipped prefix table.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "log/country_lookup.h"
#include "log/country_table_file.h"
#include "log/dupe_rules.h"
#include "platform/files.h"
#include "bench_support.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

// Fills a log to capacity, then replays typed calls character by character, timing both steps on
// the same text. They are called directly, with no window, so key events and repainting are not in
// the figures.
int main() {
    const QString path = QStringLiteral(KELVRA_DATA_DIR "/arrlpre2.txt");
    QByteArray bytes;
    QString error;
    if (!ReadFileBytes(path, &bytes, &error)) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(path), qPrintable(error));
        return 1;
    }
    CountryTable table;
    const CountryTableLoad load = LoadCountryTable(bytes, table);
    // A load error is only reported; the run stops when no row was read, since RandomCall draws
    // from rows 1 to CtyCount and needs at least one.
    if (!load.error.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(load.error));
    if (load.rows == 0) return 1;

    // The fixed seed makes repeated runs of one build draw the same calls, so their figures can be
    // compared.
    std::mt19937 rng(160);
    ContactLog log;
    while (log.ContactCount < ContactLog::Capacity) {
        // Records count from 1: the increment comes first, so the last contact lands at index
        // Capacity.
        const int n = ++log.ContactCount;
        log.LogCall[n] = RandomCall(table, rng);
        log.LogSection[n] = "CT";
        log.LogDate[n] = "2013/01/27";
        log.LogTime[n] = "00:30:00";
    }

    OwnStation own;
    own.OwnCountry = "USA";
    own.OwnContinent = "NA";
    own.OwnLatitude = 42.36f;
    own.OwnLongitude = 71.06f;

    // Half the typed calls are in the log already, half are new.
    std::vector<QString> typed;
    std::uniform_int_distribution<int> record(1, log.ContactCount);
    for (int i = 0; i < 3000; ++i) typed.push_back(i % 2 ? log.LogCall[record(rng)] : RandomCall(table, rng));

    std::vector<double> total, lookup, partial;
    size_t sink = 0;
    for (const QString& call : typed) {
        // Typing K1AB gives four samples, from K after an empty text to B after K1A.
        for (qsizetype i = 0; i < call.size(); ++i) {
            const QString before = call.left(i);
            const int key = call[i].unicode();
            // t1 ends the partial list and starts the lookup, so each total covers both. Joining
            // the key to the text counts towards the lookup.
            const auto t0 = Clock::now();
            const PartialDupeResult dupes = PartialDupes(log, before, key, true, true);
            const auto t1 = Clock::now();
            const LookupResult country = CountryLookup(before + QChar(key), table, own);
            const auto t2 = Clock::now();
            // Using both results, and printing the sum below, keeps the compiler from dropping the
            // timed calls.
            sink += dupes.list.size() + country.country.size();
            partial.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            lookup.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
            total.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
        }
    }

    std::printf("prefix table: %d rows; log: %d contacts; keys timed: %zu (check %zu)\n", load.rows,
                log.ContactCount, total.size(), sink % 10);
    std::printf("per key (lookup + partial list): median %.4f ms, 90%% %.4f ms, max %.4f ms\n",
                Percentile(total, 0.5), Percentile(total, 0.9), Percentile(total, 1.0));
    // Each series is sorted on its own, so these medians need not add up to the median above.
    std::printf("  country lookup alone: median %.4f ms, 90%% %.4f ms\n", Percentile(lookup, 0.5),
                Percentile(lookup, 0.9));
    std::printf("  partial list alone:   median %.4f ms, 90%% %.4f ms\n", Percentile(partial, 0.5),
                Percentile(partial, 0.9));
    return 0;
}
