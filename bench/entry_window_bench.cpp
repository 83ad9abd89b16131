// The main window's entry line with a full log and the shipped prefix table:
// the time of one key typed into the call box (key rules, country lookup,
// bearing and partial-duplicate list) and of Enter on a valid contact until
// the entry line is clear and the score, grid and recent-contacts list are
// updated. Key events go through the application's key handling, as typed.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "log/country_lookup.h"
#include "log/dupe_rules.h"
#include "log/form1.h"
#include "model/state.h"
#include "platform/files.h"
#include "platform/widgets/qt_layers.h"
#include "platform/widgets/vb_textbox.h"
#include "bench_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// One key as the keyboard gives it, to the focused widget; milliseconds taken.
double Press(int key, const QString& text) {
    QWidget* w = QApplication::focusWidget();
    if (!w) return 0;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    const auto t0 = Clock::now();
    QApplication::sendEvent(w, &press);
    const auto t1 = Clock::now();
    QApplication::sendEvent(w, &release);
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double TypeChar(QChar c) { return Press(c.toUpper().unicode(), QString(c.toLower())); }

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallQtLayers();
    const auto tStart = Clock::now();
    QTemporaryDir start;
    if (!start.isValid()) return 1;
    QDir::setCurrent(start.path());

    ProgramState& s = State();
    // The log: 11000 contacts less the ones the Enter timing adds.
    constexpr int kLogged = 200;
    std::mt19937 rng(160);
    if (!PrepareContest(s, start.path(), ContactLog::Capacity - kLogged, rng)) return 1;
    QString error;

    class Form1& form = Form1();
    for (int i = 1; i <= s.Sect.SectionCount; ++i) form.Label10[i]->setText(s.Sect.Sections[i]);
    form.mnuopen2();
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    form.cmdLogOn_Click();
    form.txtCall->setFocus();

    const auto tKeys = Clock::now();
    const double setupMs = std::chrono::duration<double, std::milli>(tKeys - tStart).count();
    // Keys: typed calls, half of them in the log already (long partial lists).
    std::vector<double> keys;
    std::uniform_int_distribution<int> record(1, s.Log.ContactCount);
    for (int i = 0; i < 2000; ++i) {
        const QString call = i % 2 ? s.Log.LogCall[record(rng)] : RandomCall(s.Cty, rng);
        for (QChar c : call) keys.push_back(TypeChar(c));
        form.cmdClear_Click();
    }

    const auto tEnters = Clock::now();
    const double keysMs = std::chrono::duration<double, std::milli>(tEnters - tKeys).count();
    // Enter on valid new contacts.
    std::vector<double> enters;
    while (static_cast<int>(enters.size()) < kLogged && s.Log.ContactCount < ContactLog::Capacity) {
        const QString call = RandomCall(s.Cty, rng);
        if (FindDuplicate(s.Log, call) != 0) continue;
        for (QChar c : call) TypeChar(c);
        if (form.txtCall->Text() != call) {  // a digit after the call jumped on to the report
            form.cmdClear_Click();
            continue;
        }
        Press(Qt::Key_Tab, QStringLiteral("\t"));
        const bool usa = form.txtCntry->Text() == QStringLiteral("USA");
        if (usa && form.txtSec->Text().isEmpty()) form.txtSec->SetText(QStringLiteral("MA"));
        if (form.txtSec->Text().isEmpty() || form.txtCntry->Text() == QStringLiteral("Canada")) {
            form.cmdClear_Click();
            continue;
        }
        const int before = s.Log.ContactCount;
        const double ms = Press(Qt::Key_Return, QStringLiteral("\r"));
        if (s.Log.ContactCount != before + 1 || !form.txtCall->Text().isEmpty()) {
            std::fprintf(stderr, "%s not logged: %s\n", qPrintable(call), qPrintable(form.lblDialog->text()));
            return 1;
        }
        enters.push_back(ms);
    }

    // Where Enter's time goes: the steps of logging a contact, each timed alone.
    const auto timeEach = [](auto step) {
        std::vector<double> v;
        for (int i = 0; i < 200; ++i) {
            const auto t0 = Clock::now();
            step();
            v.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        return Percentile(v, 0.5);
    };
    const QByteArray line = "\"K1ABC\",\"599\",\"MA\",\"599\",\"USA\",\"2013/01/26\",\"22:15:03\",2\r\n";
    const QString scratch = start.filePath(QStringLiteral("scratch.txt"));
    const double appendMs = timeEach([&] { AppendChecked(scratch, line, &error); });
    const double listMs = timeEach([&] { form.ListContacts(); });
    const double ratesMs = timeEach([&] { form.TimeStats(); });
    const double totalsMs = timeEach([&] { form.Labeldisplay(); });
    const double dupeMs = timeEach([&] { FindDuplicate(s.Log, QStringLiteral("K1ZZZ")); });
    const double markMs = timeEach([&] { form.MarkSection(); });
    const double eventsMs = timeEach([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    const double listPaintMs = timeEach([&] {
        form.ListContacts();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    const double linePaintMs = timeEach([&] {
        form.lblDialog->setText(QStringLiteral("x"));
        form.lblDialog->clear();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    const double entersMs = std::chrono::duration<double, std::milli>(Clock::now() - tEnters).count();
    std::fprintf(stderr, "setup %.0f ms, keys %.0f ms, enters and breakdown %.0f ms\n", setupMs, keysMs,
                 entersMs);
    std::printf("prefix table: %d rows; log: %d contacts after the run\n", s.Cty.CtyCount, s.Log.ContactCount);
    std::printf("one key into the call box: median %.3f ms, 90%% %.3f ms, max %.3f ms (%zu keys; target 1 ms)\n",
                Percentile(keys, 0.5), Percentile(keys, 0.9), Percentile(keys, 1.0), keys.size());
    std::printf("Enter on a valid contact:  median %.3f ms, 90%% %.3f ms, max %.3f ms (%zu contacts; target 5 ms)\n",
                Percentile(enters, 0.5), Percentile(enters, 0.9), Percentile(enters, 1.0), enters.size());
    std::printf("  of which (medians): append with sync %.3f ms, ListContacts %.3f ms, TimeStats %.3f ms, "
                "Labeldisplay %.3f ms, MarkSection %.3f ms, letting events run %.3f ms,\n"
                "  whole-call duplicate check %.3f ms (runs once on leaving the call box, once in Mains)\n"
                "  repainting (medians): ListContacts and its repaint %.3f ms, one label's repaint %.3f ms\n",
                appendMs, listMs, ratesMs, totalsMs, markMs, eventsMs, dupeMs, listPaintMs, linePaintMs);
    return 0;
}
