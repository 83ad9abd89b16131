// The main window's entry line typed with real keys: filters, carried keys,
// the country shown as a call is typed, default reports and provinces,
// duplicates with their pause, partial duplicates, Clear and the grid.
#include <QPushButton>
#include <QWindow>

#include "entry_window_fixture.h"
#include "log/dupe_rules.h"

// Queues a key press as the window system delivers it, to be handled when
// the event loop next takes input. Declared here as Qt's platform layer
// exports it (its header is not installed).
class QWindowSystemInterface {
public:
    struct AsynchronousDelivery;
    template <typename Delivery>
    static bool handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers mods,
                               const QString& text, bool autorep, ushort count);
};

namespace {

using EntryLineTest = EntryWindowTest;

void QueueWindowSystemKey(QWindow* window, int key, const QString& text) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, type, key, Qt::NoModifier, text, false, 1);
}

QByteArray K1abcLogged() { return LogLine("K1ABC", "599", "MA", "599", "USA", "2013/01/26", "20:00:00", 2); }

}  // namespace

TEST_F(EntryLineTest, FiltersCapitalsDigitsAndQuotes) {
    class Form1& f = Open();
    Type("k1\"abc");
    EXPECT_EQ(f.txtCall->Text(), "K1ABC");
    f.txtRSTR->setFocus();
    f.txtRSTR->SetText("");
    Type("5x");  // a letter in the report box goes on to the section box
    EXPECT_EQ(f.txtRSTR->Text(), "5");
    EXPECT_EQ(Focus(), f.txtSec);
    EXPECT_EQ(f.txtSec->Text(), "X");
    Type("\"y");
    EXPECT_EQ(f.txtSec->Text(), "XY");
    f.txtRSTS->setFocus();
    f.txtRSTS->SetText("");
    Type("5-9");
    EXPECT_EQ(f.txtRSTS->Text(), "59");
    f.txtCntry->setFocus();
    f.txtCntry->SetText("");
    Type("\"");
    EXPECT_EQ(f.txtCntry->Text(), "");
}

// The digit typed after a call jumps to the report box only after a call
// whose last digit is behind it, with no "/" and the caret at the end.
TEST_F(EntryLineTest, DigitJumpToTheReportBox) {
    struct Case {
        const char* call;
        bool jumps;
    };
    const Case cases[] = {{"k1abc", true}, {"k1abc/", false}, {"k1", false}, {"k12", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        delete Form1IfLoaded();
        class Form1& f = Open();
        Type(c.call);
        Type("5");
        if (c.jumps) {
            EXPECT_EQ(Focus(), f.txtRSTR);
            EXPECT_EQ(f.txtRSTR->Text(), "5");
            EXPECT_EQ(f.txtRSTR->SelStart(), 1);
            EXPECT_EQ(f.txtCall->Text(), "K1ABC");
            EXPECT_EQ(f.txtRSTS->Text(), "599");  // leaving the call box filled it
        } else {
            EXPECT_EQ(Focus(), f.txtCall);
            EXPECT_EQ(f.txtCall->Text(), QString(c.call).toUpper() + "5");
        }
    }
}

TEST_F(EntryLineTest, LetterInReportSentStartsTheCountry) {
    class Form1& f = Open();
    f.txtRSTS->setFocus();
    Type("x");
    EXPECT_EQ(Focus(), f.txtCntry);
    EXPECT_EQ(f.txtCntry->Text(), "X");
    EXPECT_EQ(f.txtRSTS->Text(), "");
}

TEST_F(EntryLineTest, CountryCompletionTakesTheLastMatchingRow) {
    class Form1& f = Open();
    const CountryTable& cty = State().Cty;
    QString expected;
    for (int i = cty.CtyCount; i >= 1 && expected.isEmpty(); --i)
        if (cty.CtyName[i].startsWith("G", Qt::CaseInsensitive)) expected = cty.CtyName[i];
    ASSERT_FALSE(expected.isEmpty());

    f.txtCntry->setFocus();
    Type("g");
    EXPECT_EQ(f.txtCntry->Text(), expected);
    EXPECT_EQ(f.txtCntry->SelStart(), 1);
    EXPECT_EQ(f.txtCntry->SelLength(), expected.size() - 1);
    EXPECT_FALSE(f.Label19->text().isEmpty());

    // Space after text is part of the name; Space at the start moves on.
    f.txtCntry->SetText("");
    Type(" ");
    Settle();
    EXPECT_NE(Focus(), f.txtCntry);
    EXPECT_EQ(f.txtCntry->Text(), "");
}

TEST_F(EntryLineTest, CountryContinentBearingAndZoneAsTheCallIsTyped) {
    class Form1& f = Open();
    Type("dl1a");
    EXPECT_EQ(f.txtCntry->Text(), "Fed. Rep. of Germany");
    EXPECT_EQ(f.Label19->text(), "EU");
    EXPECT_EQ(f.txtSec->Text(), "14");
    EXPECT_FALSE(f.Label22->text().isEmpty());
    EXPECT_FALSE(f.Label23->text().isEmpty());
    EXPECT_EQ(f.txtCntry->SelLength(), f.txtCntry->Text().size());  // typing into it replaces it
    EXPECT_EQ(State().CW.CWCall, "DL1A");

    // Own country: bearing and miles keep their text.
    f.txtCall->SetText("");
    Type("k1");
    EXPECT_EQ(f.txtCntry->Text(), "USA");
    f.Label22->setText("kept");
    Type("a");
    EXPECT_EQ(f.Label22->text(), "kept");
}

TEST_F(EntryLineTest, LeavingTheCallBoxFillsReportsAndProvince) {
    struct Case {
        const char* call;
        const char* section;  // after Tab
    };
    const Case cases[] = {{"ve3xyz", "ON"}, {"ve8abc", "NWT"}, {"va7ab", "BC"}, {"vy2ab", "PE"}, {"ve0abc", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        delete Form1IfLoaded();
        class Form1& f = Open();
        Type(c.call);
        ASSERT_EQ(f.txtCntry->Text(), "Canada");
        Key(Qt::Key_Tab);
        EXPECT_EQ(Focus(), f.txtRSTR);
        EXPECT_EQ(f.txtSec->Text(), c.section);
        EXPECT_EQ(f.txtSec->SelLength(), QString(c.section).size());
        EXPECT_EQ(f.txtRSTR->Text(), "599");
        EXPECT_EQ(f.txtRSTS->Text(), "599");
        EXPECT_EQ(State().CW.CWRST, "599");
    }
}

TEST_F(EntryLineTest, EveryKeyWhileTheClockIsOffAsksForTimeOn) {
    class Form1& f = Open();
    Type("k");
    EXPECT_EQ(f.lblDialog->text(), "Click Log \"Time On\"!");
    EXPECT_EQ(dialogs_.Beeps(), 1);
    Type("1");
    EXPECT_EQ(dialogs_.Beeps(), 2);
}

TEST_F(EntryLineTest, DuplicateOnLeavingTheCallBox) {
    class Form1& f = Open(K1abcLogged());
    Type("k1abc");
    const int beeps = dialogs_.Beeps();
    Key(Qt::Key_Tab);
    EXPECT_EQ(f.lblDialog->text(), "Duplicate K1ABC MA 2013/01/26 20:00:00  Rec# 1");
    EXPECT_EQ(f.Control("lblDialog").BackColor(), 0xFF);
    EXPECT_EQ(dialogs_.Beeps() - beeps, 1);
    EXPECT_EQ(Focus(), f.txtCall);
    for (VbTextBox* box : {f.txtCall, f.txtSec, f.txtCntry}) EXPECT_EQ(box->Text(), "");
    EXPECT_EQ(f.Label19->text(), "");
    EXPECT_EQ(State().Entry.DupeFlag, 1);
}

// The next key after a duplicate waits until the clock shows 3 seconds past
// it, with the duplicate message in view; painting and timers go on.
TEST_F(EntryLineTest, PauseAfterADuplicateHoldsTheNextKey) {
    class Form1& f = Open(K1abcLogged());
    f.cmdLogOn_Click();  // the operating clock runs
    Type("k1abc");
    Key(Qt::Key_Tab);
    const QString message = f.lblDialog->text();
    ASSERT_TRUE(message.startsWith("Duplicate "));
    const QDateTime dupeTime = State().Entry.DupeTime;

    clock_.Advance(1000);
    QStringList shown;
    ClockDriver driver(clock_, 100, [&] { shown << f.lblDialog->text(); });
    Type("w");
    const qint64 waited = dupeTime.secsTo(LocalNow());
    EXPECT_GE(waited, 3);
    EXPECT_LT(waited, 4);
    ASSERT_FALSE(shown.isEmpty());  // timers ran during the pause
    EXPECT_EQ(shown.first(), message);
    EXPECT_EQ(f.txtCall->Text(), "W");
    EXPECT_EQ(State().Entry.DupeFlag, 0);
    EXPECT_EQ(f.Control("lblDialog").BackColor(), 0xC0C000);
}

TEST_F(EntryLineTest, KeyLongAfterADuplicateIsNotHeld) {
    class Form1& f = Open(K1abcLogged());
    Type("k1abc");
    Key(Qt::Key_Tab);
    clock_.Advance(5000);
    Type("w");
    EXPECT_EQ(f.txtCall->Text(), "W");
    EXPECT_EQ(State().Entry.DupeFlag, 0);
}

TEST_F(EntryLineTest, EnterOnADuplicateClearsTheLineAfterThePause) {
    class Form1& f = Open(K1abcLogged());
    f.cmdLogOn_Click();  // the operating clock runs
    Type("k1abc");
    f.txtRSTR->SetText("599");
    f.txtRSTS->SetText("599");
    f.txtSec->SetText("MA");
    f.txtCall->setFocus();
    QStringList shown;
    ClockDriver driver(clock_, 200, [&] { shown << f.lblDialog->text(); });
    Key(Qt::Key_Return);
    EXPECT_EQ(State().Log.ContactCount, 1);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.first().startsWith("Duplicate K1ABC")) << shown.first().toStdString();
    EXPECT_EQ(f.lblDialog->text(), "");
    EXPECT_EQ(f.Control("lblDialog").BackColor(), 0xC0C000);
    EXPECT_EQ(f.txtCall->Text(), "");
    EXPECT_EQ(Focus(), f.txtCall);
    EXPECT_EQ(LogBytes(), K1abcLogged());
}

TEST_F(EntryLineTest, PartialDuplicatesListAsTheCallIsTyped) {
    class Form1& f = Open(K1abcLogged() + LogLine("K1ABD", "599", "MA", "599", "USA", "2013/01/26", "20:01:00", 2));
    f.cmdLogOn_Click();
    Type("k");
    EXPECT_EQ(f.lblDupe->text(), "K1ABD K1ABC ");
    EXPECT_EQ(f.Control("lblDupe").BackColor(), 0xC0C000);
    Type("1a");
    EXPECT_EQ(f.lblDupe->text(), "K1ABD K1ABC ");
    EXPECT_EQ(f.lblDialog->text(), " ");
    Type("b");
    EXPECT_EQ(f.lblDialog->text(), "Possible Duplicate!");
    Type("x");
    EXPECT_EQ(f.lblDupe->text(), "");
    EXPECT_EQ(f.Control("lblDupe").BackColor(), static_cast<int32_t>(0x8000000Fu));
    EXPECT_EQ(f.lblDialog->text(), "");

    // Switched off: no list, the three-character check still runs.
    f.cmdDup->click();
    EXPECT_EQ(f.cmdDup->text(), "Off");
    EXPECT_EQ(Focus(), f.txtCall);
    f.txtCall->SetText("");
    const int beeps = dialogs_.Beeps();
    Type("vka");
    EXPECT_EQ(f.lblDupe->text(), "");
    EXPECT_EQ(f.lblDialog->text(), "The second or third character is not numeric!");
    EXPECT_EQ(dialogs_.Beeps() - beeps, 1);
    f.cmdDup->click();
    EXPECT_EQ(f.cmdDup->text(), "On");
}

TEST_F(EntryLineTest, ClearEmptiesTheLine) {
    class Form1& f = Open(K1abcLogged());
    Type("k1ab");
    f.Label22->setText("51 ");
    f.lblDialog->setText("something");
    f.cmdClear->click();
    for (VbTextBox* box : {f.txtCall, f.txtRSTR, f.txtSec, f.txtRSTS, f.txtCntry}) EXPECT_EQ(box->Text(), "");
    for (QLabel* label : {f.Label19, f.Label22, f.Label23, f.lblDupe, f.lblDialog}) EXPECT_EQ(label->text(), "");
    EXPECT_EQ(Focus(), f.txtCall);
    EXPECT_FALSE(f.Label3->isVisibleTo(&f));
    EXPECT_EQ(State().CW.CWCall, "");
}

TEST_F(EntryLineTest, GridClickCopiesAndHoverCounts) {
    class Form1& f = Open(K1abcLogged() + LogLine("K1ABD", "599", "ma", "599", "USA", "2013/01/26", "20:01:00", 2));
    QTest::mouseMove(f.Label10[1]);  // CT: nothing logged
    EXPECT_EQ(f.lblDupe->text(), " Connecticut    Total =");
    QTest::mouseMove(f.Label10[2]);
    EXPECT_EQ(f.lblDupe->text(), " Massachusetts    Total =2");
    QTest::mouseClick(f.Label10[56], Qt::LeftButton);
    EXPECT_EQ(f.txtSec->Text(), "ON");
    EXPECT_EQ(Focus(), f.txtCall);
}

// Mended: keys that arrive while Mains lets events run are handled after the
// entry line has been cleared, not inside the logging of the contact.
TEST_F(EntryLineTest, KeysArrivingDuringLoggingWaitForTheClearedLine) {
    class Form1& f = Open();
    Type("k1abc");
    Key(Qt::Key_Tab);
    Type("ma");
    f.txtCall->setFocus();
    QueueWindowSystemKey(f.windowHandle(), Qt::Key_W, "w");
    f.Mains();
    EXPECT_EQ(State().Log.ContactCount, 1);
    EXPECT_EQ(f.txtCall->Text(), "");  // not typed inside Mains
    Settle();
    EXPECT_EQ(f.txtCall->Text(), "W");
    EXPECT_EQ(LogBytes(), LogLine("K1ABC", "599", "MA", "599", "USA", "2013/01/26", "22:15:03", 2));
}
