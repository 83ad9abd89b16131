// Logging contacts from the main window's entry line by keyboard alone, the
// points and score they give, post-contest entry, and the contacts the log
// must refuse without losing anything.
#include <QAction>
#include <QClipboard>
#include <QTreeWidget>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include "entry_window_fixture.h"
#include "log/contact_rules.h"

namespace {

using MainsTest = EntryWindowTest;

// The program's own boxes, as the operator sees them, while it lives.
class RealBoxes {
public:
    RealBoxes() : previous_(&Dialogs()) { SetDialogs(nullptr); }
    ~RealBoxes() { SetDialogs(previous_); }

private:
    DialogLayer* previous_;
};

// The message box on the screen, if one is up.
QMessageBox* ShownMessageBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

// Presses Enter in the next message box that comes up, on the control with the focus.
void AnswerNextBoxWithEnter(QString* title, int triesLeft = 6000) {  // up to 30 s on a slow machine
    QTimer::singleShot(5, [title, triesLeft] {
        QMessageBox* box = ShownMessageBox();
        if (!box) {
            if (triesLeft > 0) AnswerNextBoxWithEnter(title, triesLeft - 1);
            else ADD_FAILURE() << "no box came up";
            return;
        }
        *title = box->windowTitle();
        // The box may not have the focus yet: the key goes to the box then,
        // never to the window behind it.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == box ? focus : box, Qt::Key_Return);
    });
}

// Types a call, leaves the box with Tab (default reports, province, zone),
// types what the section box still needs, and logs with Enter.
void LogByKeys(const QString& call, const QString& section = QString()) {
    EntryWindowTest::Type(call.toLower());
    EntryWindowTest::Key(Qt::Key_Tab);
    if (!section.isEmpty()) EntryWindowTest::Type(section.toLower());  // carried on from the report box
    EntryWindowTest::Key(Qt::Key_Return);
}

}  // namespace

// A run of US, Canadian and DX contacts with Space, the digit jump, the
// carried letters and Enter, as a new operator types them.
TEST_F(MainsTest, KeyboardRunWritesExactLines) {
    class Form1& f = Open();
    ProgramState& s = State();

    // K1ABC: Space moves to the report (599 preset and selected), "m" is
    // carried into the section box, Enter logs.
    Type("k1abc");
    EXPECT_EQ(f.txtCall->Text(), "K1ABC");
    EXPECT_EQ(f.txtCntry->Text(), "USA");
    EXPECT_EQ(f.Label19->text(), "NA");
    Type(" ");
    ASSERT_EQ(Focus(), f.txtRSTR);
    EXPECT_EQ(f.txtRSTR->Text(), "599");
    EXPECT_EQ(f.txtRSTR->SelLength(), 3);
    Type("ma");
    ASSERT_EQ(Focus(), f.txtSec);
    EXPECT_EQ(f.txtSec->Text(), "MA");
    Key(Qt::Key_Return);
    EXPECT_EQ(s.Log.ContactCount, 1);
    EXPECT_EQ(Focus(), f.txtCall);
    for (VbTextBox* box : {f.txtCall, f.txtRSTR, f.txtSec, f.txtRSTS, f.txtCntry}) EXPECT_EQ(box->Text(), "");
    EXPECT_EQ(s.Clock.ClockOn, 1);  // the first Enter started the operating clock

    // VE3XYZ a minute later: Tab fills the reports and the province.
    clock_.Advance(60'000);
    Type("ve3xyz");
    EXPECT_EQ(f.txtCntry->Text(), "Canada");
    Key(Qt::Key_Tab);
    EXPECT_EQ(f.txtSec->Text(), "ON");
    Key(Qt::Key_Return);

    // DL1ABC: the zone comes from the table; typing the report after the
    // call jumps into the report box; Space, Space, Enter.
    clock_.Advance(60'000);
    Type("dl1abc");
    EXPECT_EQ(f.txtSec->Text(), "14");
    EXPECT_TRUE(f.Label3->isVisibleTo(&f));  // a new DX country
    Type("579");
    EXPECT_EQ(Focus(), f.txtRSTR);
    EXPECT_EQ(f.txtRSTR->Text(), "579");
    Type("  ");
    EXPECT_EQ(Focus(), f.txtRSTS);
    EXPECT_EQ(f.txtRSTS->Text(), "599");
    Key(Qt::Key_Return);

    EXPECT_EQ(LogBytes(), LogLine("K1ABC", "599", "MA", "599", "USA", "2013/01/26", "22:15:03", 2) +
                              LogLine("VE3XYZ", "599", "ON", "599", "Canada", "2013/01/26", "22:16:03", 5) +
                              LogLine("DL1ABC", "579", "14", "599", "Fed. Rep. of Germany", "2013/01/26",
                                      "22:17:03", 10));
    EXPECT_EQ(s.Log.ContactCount, 3);
    EXPECT_EQ(f.lblTotCon->text(), "3");
    EXPECT_EQ(f.lblTotSec->text(), "17");
    EXPECT_EQ(f.lblsectogo->text(), "3");
    EXPECT_EQ(f.lblTotScore->text(), "51");
    ASSERT_EQ(f.List1->count(), 1);
    EXPECT_EQ(f.List1->item(0)->text(), "Fed. Rep. of Germany");
    EXPECT_EQ(f.lblStation[5]->text(), "DX  1");
    EXPECT_FALSE(f.Label3->isVisibleTo(&f));
    // The worked MA and ON labels take the worked colour.
    EXPECT_EQ(f.Control("Label10_2").ForeColor(), 0xFF);
    EXPECT_EQ(f.Control("Label10_56").ForeColor(), 0xFF);
    EXPECT_EQ(f.Control("Label10_1").ForeColor(), 0);
}

// Points, multipliers and the claimed score for one run of contacts, seen
// from a station in the USA, in Canada and in Europe.
TEST_F(MainsTest, PointsAndScoreByOwnStation) {
    struct Case {
        OwnStationCase own;
        std::array<int, 5> points;  // K1ABC, VE3XYZ, DL1ABC, JA1ABC, K2XYZ/MM
    };
    const Case cases[] = {
        {kOwnUsa, {2, 5, 10, 10, 5}},
        {kOwnCanada, {5, 2, 10, 10, 5}},
        {kOwnGermany, {10, 10, 2, 10, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own.country);
        delete Form1IfLoaded();
        QFile::remove(LogPath());
        SetOwn(c.own);
        class Form1& f = Open();
        LogByKeys("K1ABC", "MA");
        LogByKeys("VE3XYZ");
        LogByKeys("DL1ABC");
        LogByKeys("JA1ABC");
        LogByKeys("K2XYZ/MM");  // looked up as MM: Scotland, zone 14
        const ProgramState& s = State();
        ASSERT_EQ(s.Log.ContactCount, 5) << f.lblDialog->text().toStdString();
        int total = 0;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(s.Log.LogPoints[i + 1], c.points[i]) << s.Log.LogCall[i + 1].toStdString();
            total += c.points[i];
        }
        // MA and ON; Germany, Japan and Scotland (USA and Canada are no DX countries).
        EXPECT_EQ(f.lblsectogo->text(), "5");
        EXPECT_EQ(f.lblTotSec->text(), QString::number(total));
        EXPECT_EQ(f.lblTotScore->text(), QString::number(5 * total));
    }
}

TEST_F(MainsTest, RequiredFieldsAndSectionChecks) {
    class Form1& f = Open();
    ProgramState& s = State();

    // An empty line: five beeps, the last message and focus stand, the clock starts.
    f.txtSec->setFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(dialogs_.Beeps(), 5);
    EXPECT_EQ(f.lblDialog->text(), "Need Report Sent!");
    EXPECT_EQ(Focus(), f.txtRSTS);
    EXPECT_EQ(s.Clock.ClockOn, 1);

    struct Case {
        const char* call;
        const char* section;
        const char* country;
        const char* message;  // nullptr: logged
        int beeps;
    };
    const Case cases[] = {
        {"K1", "MA", "USA", "Need Call Sign!", 1},
        {"K1ABC", "5", "USA", "Invalid Section!", 0},
        {"JA1ABC", "EU", "Japan", "Invalid Section!", 1},
        {"KL7AB", "AK", "Alaska", "Invalid Section!", 1},
        {"W6AB", "", "USA", "Need State / Province!", 1},
        {"JA1XYZ", "25", "Japan", nullptr, 0},
        {"KL7XY", "1", "Alaska", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        f.txtCall->SetText(c.call);
        f.txtCntry->SetText(c.country);
        f.txtSec->SetText(c.section);
        f.txtRSTR->SetText("599");
        f.txtRSTS->SetText("599");
        const int before = s.Log.ContactCount;
        const int beeps = dialogs_.Beeps();
        f.txtRSTS->setFocus();
        Key(Qt::Key_Return);
        EXPECT_EQ(dialogs_.Beeps() - beeps, c.beeps);
        if (c.message) {
            EXPECT_EQ(f.lblDialog->text(), c.message);
            EXPECT_EQ(s.Log.ContactCount, before);
            EXPECT_EQ(f.txtCall->Text(), c.call);  // kept for correction
        } else {
            EXPECT_EQ(s.Log.ContactCount, before + 1);
            EXPECT_EQ(f.txtCall->Text(), "");
        }
    }
    // A zone marks no grid label and no section multiplier.
    EXPECT_EQ(s.Score.SectionMults, 0);
}

TEST_F(MainsTest, UtcOffsetMovesTheStampIntoTheNextDay) {
    State().Own.UtcOffset = 5;
    clock_.SetLocal(QDate(2013, 1, 26), QTime(19, 30, 0), -5 * 3600);
    Open();
    LogByKeys("K1ABC", "MA");
    EXPECT_EQ(LogBytes(), LogLine("K1ABC", "599", "MA", "599", "USA", "2013/01/27", "00:30:00", 2));
}

TEST_F(MainsTest, SsbReportsAreFiftyNine) {
    State().Own.ContestMode = "SSB";
    Open();
    LogByKeys("K1ABC", "MA");
    EXPECT_EQ(LogBytes(), LogLine("K1ABC", "59", "MA", "59", "USA", "2013/01/26", "22:15:03", 2));
}

TEST_F(MainsTest, PostContestContactsCarryTheTypedDateAndTime) {
    class Form1& f = Open();
    f.mnuPostContest->trigger();
    EXPECT_TRUE(f.mnuPostContest->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(f.lblPostConTime), static_cast<QWidget*>(f.txtPostConTime),
                       static_cast<QWidget*>(f.lblPostConDate), static_cast<QWidget*>(f.txtPostConDate)})
        EXPECT_TRUE(w->isVisible());

    // Letters and blanks are dropped; Space moves on to the date box, which
    // fills itself with today's date, selected, so typing replaces it.
    f.txtPostConTime->setFocus();
    Type("2a1-30");
    EXPECT_EQ(f.txtPostConTime->Text(), "2130");
    f.txtPostConDate->setFocus();
    EXPECT_EQ(f.txtPostConDate->Text(), "2013/01/26");
    EXPECT_EQ(f.txtPostConDate->SelLength(), 10);
    Type("2013.01-25x");  // "." and "-" dropped
    EXPECT_EQ(f.txtPostConDate->Text(), "20130125");
    f.txtPostConDate->SetText("2013/1/25");

    f.txtCall->setFocus();
    LogByKeys("K1ABC", "MA");
    EXPECT_EQ(f.txtPostConTime->Text(), "21:30");
    EXPECT_EQ(f.txtPostConDate->Text(), "2013/01/25");

    // The boxes keep their text: the next contact needs only a new time.
    f.txtPostConTime->setFocus();
    f.txtPostConTime->SetText("");
    Type("915");
    f.txtCall->setFocus();
    LogByKeys("K2XYZ", "NY");
    EXPECT_EQ(f.txtPostConTime->Text(), "09:15");
    EXPECT_EQ(LogBytes(), LogLine("K1ABC", "599", "MA", "599", "USA", "2013/01/25", "21:30", 2) +
                              LogLine("K2XYZ", "599", "NY", "599", "USA", "2013/01/25", "09:15", 2));
    EXPECT_EQ(f.ListView1->topLevelItem(0)->text(6), "09:15");

    // Switching the mode off hides the boxes, which keep their text.
    f.mnuPostContest->trigger();
    EXPECT_FALSE(f.mnuPostContest->isChecked());
    EXPECT_TRUE(f.txtPostConTime->isHidden());
    EXPECT_EQ(f.txtPostConTime->Text(), "09:15");
}

TEST_F(MainsTest, PostContestSpaceMovesOnAndBadDatesAreRefused) {
    class Form1& f = Open();
    f.mnuPostContest_Click();
    f.txtPostConTime->setFocus();
    Type("21 ");
    Settle();
    EXPECT_NE(Focus(), f.txtPostConTime);
    EXPECT_EQ(f.txtPostConTime->Text(), "21");

    // A date that does not read: message, beep, no clock start, nothing logged.
    f.txtPostConDate->SetText("2013/13/45");
    f.txtCall->SetText("K1ABC");
    f.txtPostConDate->setFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(f.lblDialog->text(), "Invalid date format!");
    EXPECT_EQ(dialogs_.Beeps(), 1);
    EXPECT_EQ(State().Clock.ClockOn, 0);
    EXPECT_EQ(State().Log.ContactCount, 0);

    f.txtPostConDate->SetText("2013/01/25");
    f.txtPostConTime->SetText("25:99");
    Key(Qt::Key_Return);
    EXPECT_EQ(f.lblDialog->text(), "Invalid time format!");
    EXPECT_EQ(State().Log.ContactCount, 0);
}

// Mended: the log holds 11000 contacts; the next one is refused before
// anything is written.
TEST_F(MainsTest, ContactBeyondCapacityIsRefused) {
    QByteArray full;
    for (int i = 0; i < ContactLog::Capacity; ++i)
        full += LogLine("W1AW", "599", "CT", "599", "USA", "2013/01/26", "20:00:00", 2);
    class Form1& f = Open(full);
    ASSERT_EQ(State().Log.ContactCount, ContactLog::Capacity);
    LogByKeys("K1ABC", "MA");
    EXPECT_EQ(f.lblDialog->text(), kLogFull);
    EXPECT_GE(dialogs_.Beeps(), 1);
    EXPECT_EQ(State().Log.ContactCount, ContactLog::Capacity);
    EXPECT_EQ(LogBytes(), full);
    EXPECT_EQ(f.txtCall->Text(), "K1ABC");  // kept, nothing lost
}

// Mended: a line that cannot be written whole is cut back, not counted and
// reported on the message line.
TEST_F(MainsTest, FailedAppendIsNotCounted) {
    const QByteArray first = LogLine("W1AW", "599", "CT", "599", "USA", "2013/01/26", "20:00:00", 2);
    class Form1& f = Open(first);
    Type("k1abc");
    Key(Qt::Key_Tab);
    Type("ma");
    {
        FileSizeLimit limit(first.size() + 10);  // the disk fills in the middle of the line
        Key(Qt::Key_Return);
    }
    EXPECT_EQ(LogBytes(), first);
    EXPECT_EQ(State().Log.ContactCount, 1);
    EXPECT_DOUBLE_EQ(State().Score.TotalPoints, 2);
    EXPECT_EQ(f.lblTotCon->text(), "1");
    EXPECT_TRUE(f.lblDialog->text().contains("not logged")) << f.lblDialog->text().toStdString();
    EXPECT_GE(dialogs_.Beeps(), 1);
    EXPECT_EQ(f.txtCall->Text(), "K1ABC");

    // Once the disk has room again, Enter logs it.
    Key(Qt::Key_Return);
    EXPECT_EQ(State().Log.ContactCount, 2);
    EXPECT_EQ(LogBytes(), first + LogLine("K1ABC", "599", "MA", "599", "USA", "2013/01/26", "22:15:03", 2));
}

// Mended: once the box closed, no window was active, and Enter did nothing
// until the call box was clicked. The box here is the real one, answered by
// Enter, and the keys after it go where the focus is.
TEST_F(MainsTest, AfterTheBoxOfAFailedWriteEnterAndTypingGoToTheCallBox) {
    const QByteArray first = LogLine("W1AW", "599", "CT", "599", "USA", "2013/01/26", "20:00:00", 2);
    class Form1& f = Open(first);
    f.cmdLogOn_Click();  // the clock runs, so logging does not start it
    Type("k1abc");
    Key(Qt::Key_Tab);
    Type("ma");
    ASSERT_EQ(Focus(), f.txtSec);
    QString boxTitle;
    {
        const RealBoxes real;
        const FileSizeLimit limit(first.size() + 10);
        AnswerNextBoxWithEnter(&boxTitle);
        Key(Qt::Key_Return);
        Settle();
    }
    EXPECT_EQ(boxTitle, "Error Saving Log");
    ASSERT_EQ(State().Log.ContactCount, 1);
    EXPECT_EQ(Focus(), f.txtCall);

    Key(Qt::Key_Return);  // the disk has room again
    EXPECT_EQ(State().Log.ContactCount, 2);
    Type("w");
    EXPECT_EQ(f.txtCall->Text(), "W");
}

// Mended: text put into the boxes by other means than typing (pasted, set by
// another window) never brings a quote, CR or LF into "log.txt", and the
// country is stored without surrounding blanks.
TEST_F(MainsTest, PastedQuotesAndLineBreaksNeverReachTheFile) {
    class Form1& f = Open();
    QApplication::clipboard()->setText("JA1\"ABC");
    f.txtCall->paste();
    EXPECT_EQ(f.txtCntry->Text(), "Japan");
    EXPECT_EQ(f.txtSec->Text(), "25");
    f.txtRSTR->SetText("5\r\n79");
    f.txtRSTS->SetText("599");
    f.txtCntry->SetText(" Japan  ");
    f.txtRSTS->setFocus();
    Key(Qt::Key_Return);
    ASSERT_EQ(State().Log.ContactCount, 1) << f.lblDialog->text().toStdString();
    EXPECT_EQ(LogBytes(), LogLine("JA1ABC", "579", "25", "599", "Japan", "2013/01/26", "22:15:03", 10));
    EXPECT_EQ(State().Log.LogCountry[1], "Japan");
    EXPECT_EQ(State().Score.WorkedCountries[1], "Japan");
}

// A new country joins the worked-country list as a refill leaves it: the
// countries in order and nothing selected.
TEST_F(MainsTest, ANewCountryLeavesTheWorkedListAsARefillWould) {
    class Form1& f = Open(LogLine("DL1ABC", "599", "14", "599", "Fed. Rep. of Germany", "2013/01/26", "20:00:00", 10) +
                          LogLine("G3ABC", "599", "14", "599", "England", "2013/01/26", "20:01:00", 10));
    ASSERT_EQ(f.List1->count(), 2);
    f.List1->setCurrentRow(1);
    ASSERT_EQ(f.List1->selectedItems().size(), 1);
    LogByKeys("F5ABC");
    ASSERT_EQ(State().Log.ContactCount, 3);
    QStringList shown;
    for (int r = 0; r < f.List1->count(); ++r) shown << f.List1->item(r)->text();
    EXPECT_EQ(shown, QStringList({"Fed. Rep. of Germany", "England", "France"}));
    EXPECT_TRUE(f.List1->selectedItems().isEmpty());
    EXPECT_EQ(f.List1->currentRow(), -1);
    EXPECT_EQ(f.lblStation[5]->text(), "DX  3");
}
