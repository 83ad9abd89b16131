#pragma once
// The main window with its entry line, on the shipped prefix table and a log
// loaded from the start folder's "log.txt", shown and active so that keys
// typed by the tests reach the focused box as the operator's would.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "log/country_table_file.h"
#include "log/form1.h"
#include "log/log_file.h"
#include "log/log_test_support.h"
#include "model/state.h"
#include "platform/widgets/vb_textbox.h"
#include "support/fake_clock.h"
#include "support/qt_printers.h"
#include "support/scoped_screen.h"
#include "support/scripted_dialogs.h"

struct OwnStationCase {
    const char* country;
    const char* continent;
    const char* section;
    float latitude, longitude;
};
inline constexpr OwnStationCase kOwnUsa{"USA", "NA", "CT", 41.7f, 72.7f};
inline constexpr OwnStationCase kOwnCanada{"Canada", "NA", "ON", 43.7f, 79.4f};
inline constexpr OwnStationCase kOwnGermany{"Fed. Rep. of Germany", "EU", "14", 51.0f, -10.0f};

// One log line as "log.txt" holds it.
inline QByteArray LogLine(const char* call, const char* rcvd, const char* section, const char* sent,
                          const char* country, const char* date, const char* time, int points) {
    return QByteArray("\"") + call + "\",\"" + rcvd + "\",\"" + section + "\",\"" + sent + "\",\"" +
           country + "\",\"" + date + "\",\"" + time + "\"," + QByteArray::number(points) + "\r\n";
}

class EntryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramState& s = FreshLogState();
        QByteArray table = ReadAll(QStringLiteral(KELVRA_DATA_DIR "/arrlpre2.txt"));
        ASSERT_GT(LoadCountryTable(table, s.Cty).rows, 7000);
        s.Entry.ShowPartials = 1;
        s.Display.FontScale = 100;
        s.Display.WorkedColor = 0xFF;
        s.Display.NeededColor = 0;
        SetOwn(kOwnUsa);
        clock_.SetUtc(QDate(2013, 1, 26), QTime(22, 15, 3), 0);
    }

    static void SetOwn(const OwnStationCase& own) {
        OwnStation& o = State().Own;
        o.OwnCall = QStringLiteral("W1XX");
        o.OwnSpc = QString::fromLatin1(own.section);
        o.OwnCountry = QString::fromLatin1(own.country);
        o.OwnContinent = QString::fromLatin1(own.continent);
        o.OwnLatitude = own.latitude;
        o.OwnLongitude = own.longitude;
        o.UtcOffset = 0;
        o.ContestMode = QStringLiteral("CW");
    }

    static QString LogPath() { return LogFilePath(State().Folders); }

    // The window on the log in "log.txt" (none: an empty log), focus in the call box.
    class Form1& Open(const QByteArray& logBytes = QByteArray()) {
        if (!logBytes.isEmpty()) WriteAll(LogPath(), logBytes);
        class Form1& f = Form1();
        const ProgramState& s = State();
        for (int i = 1; i <= s.Sect.SectionCount; ++i) f.Label10[i]->setText(s.Sect.Sections[i]);
        f.mnuopen2();
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.txtCall->setFocus();
        return f;
    }

public:
    // Types each character into whichever widget has the focus at that moment.
    static void Type(const QString& text) {
        for (QChar c : text) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, c.toLatin1());
        }
    }
    static void Key(Qt::Key key) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, key);
    }
    // Lets posted events (a sent Tab keystroke) run.
    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }

protected:

    static QByteArray LogBytes() { return ReadAll(LogPath()); }

    // Moves the fake clock on by `stepMs` every 20 ms of real time while it
    // lives, so waits on the program's clock can end.
    struct ClockDriver {
        ClockDriver(FakeClock& clock, int stepMs, std::function<void()> onTick = {}) {
            timer.setInterval(20);
            QObject::connect(&timer, &QTimer::timeout, [&clock, stepMs, onTick] {
                clock.Advance(stepMs);
                if (onTick) onTick();
            });
            timer.start();
        }
        QTimer timer;
    };

    ScopedFixedScreen screen_{15360, 11520, 15360, 10920};
    ScopedFakeClock clock_;
    ScopedScriptedDialogs dialogs_;
};
