#pragma once
// The main window for the log, score, recent-contacts and backup tests: a
// fresh state with the section table, start, data and shared folders, a
// "Kelvrapref.txt" with known colours and UTC offset, and the real load with
// the own-station window closed by its Done button and the start-up question
// answered.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>

#include "log/contest_prefs.h"
#include "log/form1.h"
#include "log/log_file.h"
#include "log/log_test_support.h"
#include "log/own_station_window.h"
#include "startup/shared_prefs.h"
#include "support/fake_clock.h"
#include "support/qt_printers.h"
#include "support/scoped_screen.h"
#include "support/scripted_dialogs.h"

inline constexpr int32_t kTestWorked = 0x0000FF;  // red
inline constexpr int32_t kTestNeeded = 0xFF0000;  // blue

class Form1Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramState& s = FreshLogState();
        s.Folders.SharedDir = QDir::currentPath() + QStringLiteral("/Shared");
        QDir().mkpath(s.Folders.SharedDir);
        LoadSharedPrefs(s.Folders.SharedDir + QStringLiteral("/SharedUserPreferences.xml"));
        // 01:20:00 UTC on 27 January 2013; the computer's clock five hours behind.
        clock_.SetUtc(QDate(2013, 1, 27), QTime(1, 20, 0), -5 * 3600);
        clock_.SetMonotonic(1'000'000);
    }

    // The preferences the load reads: own call K1ABC in CT, UTC offset 5
    // (matching the clock, so no offset question), the test colours.
    void WritePrefs(float priorOpSeconds = 0) {
        ProgramState prefs;
        prefs.Own.OwnCall = QStringLiteral("K1ABC");
        prefs.Own.OwnSpc = QStringLiteral("CT");
        prefs.Own.UtcOffset = 5;
        prefs.Own.OwnCountry = QStringLiteral("USA");
        prefs.Own.ContestMode = QStringLiteral("CW");
        prefs.Own.OwnContinent = QStringLiteral("NA");
        prefs.Display.FontScale = fontScale_;
        prefs.Display.WorkedColor = kTestWorked;
        prefs.Display.NeededColor = kTestNeeded;
        prefs.Clock.PriorOpSeconds = priorOpSeconds;
        WriteAll(PrefFilePath(State().Folders), ContestPrefsBytes(prefs));
    }

    // Loads the main window, answering "Open existing log?" with `answer`
    // (and a new log's confirmation with `typed`).
    class Form1& LoadWindow(MsgResult answer = MsgResult::Yes, const QString& typed = QString()) {
        WritePrefs();
        dialogs_.QueueMsgResult(answer);
        if (answer == MsgResult::No) dialogs_.QueueInput(typed);
        // Done on the own-station window as soon as it stands open.
        QTimer done;
        QObject::connect(&done, &QTimer::timeout, [&done] {
            class frmStationID* w = frmStationIDIfLoaded();
            if (!w || !w->isVisible()) return;
            done.stop();
            w->Command1_Click();
        });
        done.start(5);
        class Form1& f = Form1();
        f.Load();
        f.show();
        QApplication::setActiveWindow(&f);
        loadBoxes_ = dialogs_.Boxes();
        dialogs_.Clear();
        return f;
    }

    uint8_t fontScale_ = 100;  // the form size the preferences give
    std::vector<BoxRecord> loadBoxes_;  // the boxes the load showed

    QString LogPath() const { return LogFilePath(State().Folders); }
    QString BackupDir() const { return State().Folders.DataDir + QStringLiteral("/BACKUP"); }

    ScopedFixedScreen screen_{15360, 11520, 15360, 10920};
    ScopedFakeClock clock_;
    ScopedScriptedDialogs dialogs_;
};

// One contact line of "log.txt".
inline QByteArray ContactLine(const QString& call, const QString& section, const QString& country,
                              const QString& date, const QString& time, int points) {
    return QStringLiteral("\"%1\",\"599\",\"%2\",\"599\",\"%3\",\"%4\",\"%5\",%6\r\n")
        .arg(call, section, country, date, time)
        .arg(points)
        .toLatin1();
}

// `count` contacts W1AA, W2AA ... in MA, a minute apart from 22:00:00 on 26 January 2013.
inline QByteArray NumberedLog(int count) {
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += ContactLine(QStringLiteral("W%1AA").arg(i), QStringLiteral("MA"), QStringLiteral("USA"),
                             QStringLiteral("2013/01/26"),
                             QStringLiteral("22:%1:00").arg(i, 2, 10, QLatin1Char('0')), 2);
    return bytes;
}
