// Times the log load of a full 11000-contact "log.txt" (read, parse, score,
// worked sections and countries), the main window's whole reload of it (score
// block, grid, worked-country list and recent-contacts list), and the edit path
// as the program runs it after an edit: Done's checks and the record written,
// the recent list, the file rewritten, then reloaded whole.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "log/edit_contact_rules.h"
#include "log/form1.h"
#include "log/log_file.h"
#include "model/state.h"
#include "platform/record.h"
#include "platform/vbnum.h"
#include "platform/widgets/qt_layers.h"
#include "bench_support.h"

namespace {

// Builds the log text in memory, one record per contact, with the number i in each call so that no
// two calls are equal.
QByteArray FullLog() {
    RecordWriter w;
    for (int i = 0; i < ContactLog::Capacity; ++i) {
        // Every third contact is DX. Records 1 and 2 share the first section, 4 and 5 the second,
        // and the 63 sections start over at record 189; the 300 country names start over at record
        // 900.
        const bool dx = i % 3 == 0;
        const QString call = QStringLiteral("K%1ABC").arg(i);
        const QString section = dx ? QStringLiteral("14") : QString::fromLatin1(kSectionList[(i / 3) % 63].abbreviation);
        const QString country = dx ? QStringLiteral("Country %1").arg((i / 3) % 300) : QStringLiteral("USA");
        // The time is i in seconds, padded to two digits: 3725 gives 01:02:05.
        const QString time = QStringLiteral("%1:%2:%3")
                                 .arg((i / 3600) % 24, 2, 10, QLatin1Char('0'))
                                 .arg((i / 60) % 60, 2, 10, QLatin1Char('0'))
                                 .arg(i % 60, 2, 10, QLatin1Char('0'));
        w.Text(call).Text(u"599").Text(section).Text(u"599").Text(country).Text(u"2013/01/26").Text(time)
            .Float(dx ? 10.0f : 2.0f).EndRecord();
    }
    return w.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallQtLayers();
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    ProgramState& s = State();
    BuildSectionTable(s.Sect);
    s.Folders.StartDir = dir.path();
    {
        QFile f(LogFilePath(s.Folders));
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(FullLog());
    }

    std::vector<double> loads, rewrites, builds;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer t;
        t.start();
        QString error;
        if (!LoadLog(s, &error)) {
            std::printf("load failed: %s\n", qPrintable(error));
            return 1;
        }
        loads.push_back(t.nsecsElapsed() / 1e6);

        s.Log.LogCall[5000] = run % 2 ? QStringLiteral("K5000ABC") : QStringLiteral("W5000XYZ");
        t.restart();
        if (!RewriteLog(s)) return 1;
        rewrites.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        const QByteArray bytes = LogBytes(s.Log);
        builds.push_back(t.nsecsElapsed() / 1e6);
    }
    // The window's reload: the last 20 contacts listed, as at every start, and
    // for comparison the whole log listed ("All"); then the edit path: an
    // edited record written out with the whole file, and the reload.
    class Form1& form = Form1();
    std::vector<double> windowLoads, windowLoadsAll, editPaths;
    for (int all = 0; all <= 1; ++all) {
        s.Entry.ListAll = static_cast<uint8_t>(all);
        for (int run = 0; run < 7; ++run) {
            QElapsedTimer t;
            t.start();
            form.mnuopen2();
            (all ? windowLoadsAll : windowLoads).push_back(t.nsecsElapsed() / 1e6);
        }
    }
    s.Entry.ListAll = 0;
    for (int run = 0; run < 7; ++run) {
        const int r = 5001;  // a US contact: its section is edited
        const ContactLog& log = s.Log;
        const EditBoxes boxes{log.LogCall[r], log.LogRstRcvd[r], run % 2 ? QStringLiteral("ME") : QStringLiteral("MA"),
                              log.LogRstSent[r], log.LogCountry[r], log.LogDate[r], log.LogTime[r],
                              NumberText(log.LogPoints[r])};
        QElapsedTimer t;
        t.start();
        // Done's checks and the record written, then what the main window does
        // once the edit window is gone.
        const EditCheck check = CheckEdit(s.Log, s.Sect, r, boxes);
        if (check.duplicates > 0 || check.badSection || !WriteEditedRecord(s.Log, r, boxes)) return 1;
        form.ListContacts();
        if (!RewriteLog(s)) return 1;
        form.mnuopen2();
        editPaths.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("contacts %d, section mults %d, country mults %d, points %.0f\n", s.Log.ContactCount,
                s.Score.SectionMults, s.Score.CountryMults, s.Score.TotalPoints);
    std::printf("load + score rebuild (no window): median %.1f ms\n", Median(loads));
    std::printf("rewrite after edit:   median %.1f ms, of which building the bytes %.1f ms (the rest "
                "writing and syncing)\n", Median(rewrites), Median(builds));
    std::printf("window reload (Form1.mnuopen2: score, grid, countries, last 20 listed): median %.1f ms "
                "(goal 15 ms)\n", Median(windowLoads));
    std::printf("window reload with all %d contacts listed: median %.1f ms\n", s.Log.ContactCount,
                Median(windowLoadsAll));
    std::printf("edit path (Done's checks, the record, rewrite, the window's reload): median %.1f ms (goal 25 ms)\n",
                Median(editPaths));
    return 0;
}
