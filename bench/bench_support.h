#pragma once
// What the timing programs share: order statistics of measured times and the
// random calls they type, and the contest state the window timings run with.
#include <QChar>
#include <QString>
#include <algorithm>
#include <random>
#include <vector>

#include <QByteArray>
#include <QString>
#include <cstdio>

#include "log/country_table_file.h"
#include "log/log_file.h"
#include "model/state.h"
#include "platform/files.h"

inline double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * (v.size() - 1))];
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A call built on a random prefix of the table: prefix, a digit when the
// prefix has none at its end, and one to three letters.
inline QString RandomCall(const CountryTable& table, std::mt19937& rng) {
    std::uniform_int_distribution<int> row(1, table.CtyCount), letters(1, 3), letter(0, 25), digit(0, 9);
    QString call = table.CtyPrefix[row(rng)];
    if (call.isEmpty() || !call.back().isDigit()) call += QChar(u'0' + digit(rng));
    for (int n = letters(rng); n > 0; --n) call += QChar(u'A' + letter(rng));
    return call;
}

// The contest state the window timings run with: the shipped prefix table,
// the sections, the own station in Massachusetts on CW, full size, the
// partial list on, and a "log.txt" of `contacts` random contacts in
// startDir. False, with the reason on standard error, when a file fails.
inline bool PrepareContest(ProgramState& s, const QString& startDir, int contacts, std::mt19937& rng) {
    QByteArray bytes;
    QString error;
    if (!ReadFileBytes(QStringLiteral(KELVRA_DATA_DIR "/arrlpre2.txt"), &bytes, &error)) {
        std::fprintf(stderr, "cannot read the prefix table: %s\n", qPrintable(error));
        return false;
    }
    LoadCountryTable(bytes, s.Cty);
    BuildSectionTable(s.Sect);
    s.Folders.StartDir = startDir;
    s.Own.OwnCall = "W1XX";
    s.Own.OwnCountry = "USA";
    s.Own.OwnContinent = "NA";
    s.Own.OwnLatitude = 42.36f;
    s.Own.OwnLongitude = 71.06f;
    s.Own.ContestMode = "CW";
    s.Display.FontScale = 100;
    s.Entry.ShowPartials = 1;
    QByteArray log;
    for (int i = 0; i < contacts; ++i)
        log += "\"" + RandomCall(s.Cty, rng).toLatin1() +
               "\",\"599\",\"CT\",\"599\",\"USA\",\"2013/01/27\",\"00:30:00\",2\r\n";
    if (!ReplaceFileAtomic(LogFilePath(s.Folders), log, &error)) {
        std::fprintf(stderr, "cannot write log.txt: %s\n", qPrintable(error));
        return false;
    }
    return true;
}
