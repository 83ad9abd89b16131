// Times writing the Cabrillo and ADIF files of a full 11000-contact log.
#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "model/state.h"
#include "reports/adif.h"
#include "reports/cabrillo.h"
#include "bench_support.h"

namespace {

// Fills slots 1 to Capacity; slot 0 is left alone. Contact times run 15 s apart from 3 December
// 2005, 22:00 UTC: contact 1 is W1ABC at 22:00:15, and contact 11000 falls 165000 s after the
// start, on 5 December at 19:50:00.
void FillLog(ContactLog& log) {
    const char* countries[] = {"USA", "Canada", "Fed. Rep. of Germany", "Japan", "Alaska"};
    const char* sections[] = {"CT", "ON", "14", "25", "AK"};
    const QDateTime start(QDate(2005, 12, 3), QTime(22, 0), Qt::UTC);
    for (int n = 1; n <= ContactLog::Capacity; ++n) {
        // One index picks both country and section, so the pairs stay matched: n = 1 gives Canada
        // with ON, n = 5 wraps to USA with CT.
        const int k = n % 5;
        const QDateTime t = start.addSecs(qint64(n) * 15);
        log.LogCall[n] = QStringLiteral("W%1ABC").arg(n);
        log.LogRstRcvd[n] = QStringLiteral("599");
        log.LogSection[n] = QString::fromLatin1(sections[k]);
        log.LogRstSent[n] = QStringLiteral("579");
        log.LogCountry[n] = QString::fromLatin1(countries[k]);
        log.LogDate[n] = t.toString(QStringLiteral("yyyy/MM/dd"));
        log.LogTime[n] = t.toString(QStringLiteral("HH:mm:ss"));
        log.LogPoints[n] = 2;
    }
    log.ContactCount = ContactLog::Capacity;
}

constexpr int kRuns = 5;

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Holds both output files and is deleted with them when main returns. The file names are the
    // same in each run, so only the first run writes into an empty folder.
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    ContactLog log;
    FillLog(log);

    CabrilloSummary summary;
    summary.section = "CT";
    summary.contestMode = "CW";
    summary.ownCall = "K1ABC";
    summary.ownSpc = "CT";
    summary.claimedScore = 1234567;
    const AdifExportValues values{QStringLiteral("Corvane's Kelvra Meter Contest Log 2.6"),
                                  GeneralDateText(QDateTime::currentDateTime()), QStringLiteral("CW"),
                                  QStringLiteral("100"), QStringLiteral("Kelvra Contest")};
    QString error;
    bool cabrilloOk = true;
    bool adifOk = true;
    std::vector<double> cabrilloMs, adifMs, cabrilloBuildMs, adifBuildMs;
    for (int run = 0; run < kRuns; ++run) {
        auto t0 = std::chrono::steady_clock::now();
        // The write stands left of the && so that it still runs after an earlier failure, while
        // one failure keeps the flag false to the end.
        cabrilloOk = WriteCabrilloFile(dir.filePath("K1ABC.log"), summary, log, &error) && cabrilloOk;
        cabrilloMs.push_back(Ms(std::chrono::steady_clock::now() - t0));

        // The export reads the DXCC table each time, so the timing includes it.
        t0 = std::chrono::steady_clock::now();
        AdifCountryCodes codes;
        // The table must load before the export can use it: a failed load skips the write and
        // clears adifOk.
        adifOk = LoadAdifCountryCodes(QStringLiteral(KELVRA_DATA_DIR "/ADIFCnt.txt"), &codes, &error) &&
                 WriteAdifFile(dir.filePath("Kelvra.adi"), log, codes, values, &error) && adifOk;
        adifMs.push_back(Ms(std::chrono::steady_clock::now() - t0));

        // The bytes alone, without the file.
        t0 = std::chrono::steady_clock::now();
        const QByteArray cabrillo = BuildCabrilloBytes(summary, log);
        cabrilloBuildMs.push_back(Ms(std::chrono::steady_clock::now() - t0));
        t0 = std::chrono::steady_clock::now();
        // Reuses the codes loaded above, so this figure leaves out the table read that the ADIF
        // file time includes.
        const QByteArray adif = BuildAdifBytes(log, codes, values);
        adifBuildMs.push_back(Ms(std::chrono::steady_clock::now() - t0));
    }
    if (!cabrilloOk || !adifOk) std::printf("write failed: %s\n", qPrintable(error));

    std::printf("contacts: %d, %d runs each (file written and synced to disk)\n", log.ContactCount, kRuns);
    // The first run is shown apart from the median. The byte figure comes from separate builds,
    // not from inside the timed writes.
    std::printf("Cabrillo file: first %.1f ms, median %.1f ms (goal 15 ms), of which building the bytes %.1f ms\n",
                cabrilloMs[0], Median(cabrilloMs), Median(cabrilloBuildMs));
    std::printf("ADIF file: first %.1f ms, median %.1f ms (goal 15 ms), of which building the bytes %.1f ms\n",
                adifMs[0], Median(adifMs), Median(adifBuildMs));
    return cabrilloOk && adifOk ? 0 : 1;
}
