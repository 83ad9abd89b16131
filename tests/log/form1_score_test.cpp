// The main window's score block, rates, clocks and Log Time On/Off.
#include <gtest/gtest.h>

#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "log/form1_test_support.h"
#include "log/score.h"
#include "platform/widgets/vb_textbox.h"

namespace {
// Checks the figures around the entry fields: section marking, score, contact rates, clocks and
// operating time. Tests set the shared state or load a log, move the fake clock, call the handler
// or timer method that refreshes the labels, and compare the label text. Advance lets time pass,
// while SetUtc only changes the time of day, and the operating-time test relies on that
// difference.
class Form1ScoreTest : public Form1Fixture {};
}  // namespace

TEST_F(Form1ScoreTest, MarkSectionColoursANewlyWorkedLabelOnce) {
    WriteAll(LogPath(), Fixture("windows_log.txt"));
    class Form1& f = LoadWindow();
    const int ny = FindSection(State().Sect, "NY");
    ASSERT_EQ(f.Control(DesignForm::ItemName("Label10", ny)).ForeColor(), kTestNeeded);

    // Lower case must match as well. NY was still in the needed colour, so marking it raises the
    // count to 5, and a second call finds it worked and adds nothing.
    f.txtSec->SetText("ny");
    f.MarkSection();
    EXPECT_EQ(f.Control(DesignForm::ItemName("Label10", ny)).ForeColor(), kTestWorked);
    EXPECT_EQ(State().Score.SectionMults, 5);
    f.MarkSection();
    EXPECT_EQ(State().Score.SectionMults, 5);
    f.txtSec->SetText("14");  // a zone marks nothing
    f.MarkSection();
    EXPECT_EQ(State().Score.SectionMults, 5);

    f.Labeldisplay();
    // The label shows sections plus countries, here 5 + 3, and 544 is those 8 multipliers times 68
    // points.
    EXPECT_EQ(f.lblsectogo->text(), "8");
    EXPECT_EQ(f.lblTotScore->text(), "544");
    EXPECT_EQ(f.Label15->text(), "Sections Worked: 5");
}

TEST_F(Form1ScoreTest, ScoreIsPlainDigits) {
    ProgramState& s = State();
    class Form1& f = LoadWindow();
    s.Score.SectionMults = 60;
    s.Score.CountryMults = 15;
    s.Score.TotalPoints = 14000;
    s.Log.ContactCount = 2500;
    f.Labeldisplay();
    // 14000 points times 60 + 15 multipliers is 1050000, written without separators or an
    // exponent.
    EXPECT_EQ(f.lblTotScore->text(), "1050000");
    EXPECT_EQ(f.lblTotSec->text(), "14000");
    EXPECT_EQ(f.lblsectogo->text(), "75");
    EXPECT_EQ(f.lblTotCon->text(), "2500");
}

TEST_F(Form1ScoreTest, RatesCountTheLastTwentyAndSixtyMinutes) {
    // Contacts 70, 50, 21, 19, 5 and 1 minute before 01:20:00 UTC.
    QByteArray log;
    for (const char* t : {"00:10:00", "00:30:00", "00:59:00", "01:01:00", "01:15:00", "01:19:00"})
        log += ContactLine("W1AW", "CT", "USA", "2013/01/27", t, 2);
    WriteAll(LogPath(), log);
    class Form1& f = LoadWindow();
    // The rate is per hour: three contacts (19, 5 and 1 minute old) in twenty minutes make 3 x 3 =
    // 9. The hour holds five, as only the one 70 minutes old falls outside.
    EXPECT_EQ(f.lblAQSO20->text(), "9");
    EXPECT_EQ(f.lblAQSO60->text(), "5");

    // Twenty minutes later the walk stops at the first contact an hour old.
    clock_.Advance(20 * 60 * 1000);
    // The ages are now 90, 70, 41, 39, 25 and 21 minutes, so none is within twenty minutes and
    // four are within the hour.
    f.Timer1_Timer();
    EXPECT_EQ(f.lblAQSO20->text(), "0");
    EXPECT_EQ(f.lblAQSO60->text(), "4");

    // A record whose time cannot be read leaves both rates as they were.
    State().Log.LogTime[6] = "late";
    // Log entries count from 1, so index 6 is the newest contact.
    f.TimeStats();
    EXPECT_EQ(f.lblAQSO20->text(), "0");
    EXPECT_EQ(f.lblAQSO60->text(), "4");
}

TEST_F(Form1ScoreTest, ClocksShowLocalTwelveHourAndUtcTime) {
    class Form1& f = LoadWindow();
    clock_.SetUtc(QDate(2013, 1, 27), QTime(1, 20, 5), -5 * 3600);  // local 20:20:05
    f.Timer2_Timer();
    // The local hour has no leading zero, while the UTC label keeps two digits.
    EXPECT_EQ(f.lblCurTime->text(), "8:20:05");
    EXPECT_EQ(f.Label16->text(), AmPmText(LocalNow()));
    EXPECT_EQ(f.lblutctime->text(), "01:20:05");
    EXPECT_EQ(f.lblttrack->text(), "00:00:00");  // the clock is off

    State().Own.UtcOffset = 5.5f;
    clock_.SetUtc(QDate(2013, 1, 27), QTime(14, 3, 9), -5 * 3600);  // local 09:03:09
    f.Timer2_Timer();
    EXPECT_EQ(f.lblCurTime->text(), "9:03:09");
    // The UTC label is local time plus UtcOffset: 09:03:09 + 5:30 = 14:33:09, not the 14:03:09 of
    // the clock itself.
    EXPECT_EQ(f.lblutctime->text(), "14:33:09");
}

TEST_F(Form1ScoreTest, LogTimeOnAndOffCountsTheOperatingTimeAndSavesIt) {
    class Form1& f = LoadWindow();
    State().Clock.PriorOpSeconds = 100;
    ASSERT_EQ(f.cmdLogOn->text(), "Log \"Time On\"");

    QTest::mouseClick(f.cmdLogOn, Qt::LeftButton);
    EXPECT_EQ(State().Clock.ClockOn, 1);
    EXPECT_EQ(f.cmdLogOn->text(), "Log \"Time Off\"");
    EXPECT_EQ(f.lblDialog->text(), " ");
    EXPECT_TRUE(f.txtCall->hasFocus());

    // This is 3625.4 seconds; with the earlier 100 the label shows 3725 whole seconds, or 1 h 2
    // min 5 s.
    clock_.Advance(3625'400);
    f.Timer2_Timer();
    EXPECT_EQ(f.lblttrack->text(), "01:02:05");  // 100 + 3625 seconds

    // A change of the computer's clock does not alter the period.
    clock_.SetUtc(QDate(2013, 1, 27), QTime(4, 0, 0), -5 * 3600);
    f.Timer2_Timer();
    EXPECT_EQ(f.lblttrack->text(), "01:02:05");
    // Puts the time of day back in step with the time passed, 01:20:00 plus 3625 seconds, for the
    // "Logged Off" text below.
    clock_.SetUtc(QDate(2013, 1, 27), QTime(2, 20, 25), -5 * 3600);

    QTest::mouseClick(f.cmdLogOn, Qt::LeftButton);
    EXPECT_EQ(State().Clock.ClockOn, 0);
    // The fraction of 0.4 seconds is dropped when the period is added to the total.
    EXPECT_EQ(State().Clock.PriorOpSeconds, 3725.0f);
    EXPECT_EQ(f.cmdLogOn->text(), "Log \"Time On\"");
    EXPECT_EQ(f.lblDialog->text(),
              "Logged Off at " + QLocale::system().toString(QDate(2013, 1, 27), QLocale::ShortFormat) +
                  " 02:20:25");
    EXPECT_TRUE(f.txtCall->hasFocus());
    // Reading the file into a fresh state shows that logging off wrote the total to disk and did
    // not only change memory.
    ProgramState saved;
    ASSERT_TRUE(ReadContestPrefs(ReadAll(PrefFilePath(State().Folders)), saved).Complete());
    EXPECT_EQ(saved.Clock.PriorOpSeconds, 3725.0f);

    // Off: the label keeps the last total; on again it counts on from it.
    clock_.Advance(10'000);
    f.Timer2_Timer();
    EXPECT_EQ(f.lblttrack->text(), "01:02:05");
    f.cmdLogOn_Click();
    clock_.Advance(2'000);
    f.Timer2_Timer();
    // Only the two seconds after the restart count; the ten seconds spent off do not.
    EXPECT_EQ(f.lblttrack->text(), "01:02:07");
    EXPECT_TRUE(dialogs_.Boxes().empty());
}

TEST_F(Form1ScoreTest, StoppingWithinTheSecondKeepsTheSavedTotal) {
    class Form1& f = LoadWindow();
    State().Clock.PriorOpSeconds = 3725;
    f.cmdLogOn_Click();
    clock_.Advance(400);
    // A period of 0.4 seconds adds no whole second, so the total must come out unchanged, neither
    // rounded up nor lost.
    f.cmdLogOn_Click();
    EXPECT_EQ(State().Clock.PriorOpSeconds, 3725.0f);
}
