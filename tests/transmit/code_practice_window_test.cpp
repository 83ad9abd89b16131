// The code practice window as the operator uses it, opened from the CW
// keyer window's "Send Code Practice": Generate, Send, Stop, the keyboard
// box, the speed buttons and the close box, with every keying interface.
#include <QClipboard>
#include <QMouseEvent>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

#include "platform/widgets/vb_text_area.h"
#include "transmit/cw_window_support.h"
#include "support/winkey_chip.h"

namespace {

// Tests that need focus or typed keys get their window from Shown, which waits until the window is
// active. Those for the keyer chip use ShownWithKeyerChip, which adds the simulator.
class CodePractice : public CWWindowTest {
protected:
    // The word "class" is needed wherever the type is meant, because a function of the same name
    // hides it.
    class frmCodePractice& Shown() {
        OpenCW();
        class frmCodePractice& p = frmCodePractice();
        p.show();
        p.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
        return p;
    }
    static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // The keyer chip chosen and open on the chip simulator.
    class frmCodePractice& ShownWithKeyerChip() {
        class frmCodePractice& p = Shown();
        // The option is chosen first and the chip opened after it, so the opening bytes are over
        // before a test sends any text.
        CWFrm().SelectOption(CWFrm().Option5);
        chip.emplace();
        chip->Open();
        return p;
    }
    // Empty until ShownWithKeyerChip fills it, so the other tests run without a simulator. It then
    // lives as long as the fixture.
    std::optional<ChipOnCom5> chip;
};

TEST_F(CodePractice, OpensWithItsDesignTextsAndTheKeyersSpeed) {
    OpenCW();
    // The speed goes into the keyer's box before the practice window is fetched, so Label8 must
    // take it over from there.
    CWFrm().Text11->SetText(QStringLiteral("13"));
    class frmCodePractice& p = frmCodePractice();
    EXPECT_EQ(p.windowTitle(), "On the Air Code Practice");
    EXPECT_EQ(p.Label8->text(), "13");
    EXPECT_EQ(p.Text3->Text(), "10");
    EXPECT_EQ(p.Text4->Text(), "5");
    EXPECT_TRUE(p.Option2->isChecked());
    EXPECT_EQ(p.Get<QLabel>("Label1")->text(),
              "You can transmit morse code practice using randomly generated characters, copying and pasting "
              "text or typing text into the \"Text to Send\" text box.  Click Send to send the characters. ");
    EXPECT_EQ(p.Control(QStringLiteral("Text1")).Font().name, "Courier New");
}

TEST_F(CodePractice, GenerateFillsTheBoxFromTheCountsAndTheAlphabet) {
    class frmCodePractice& p = Shown();
    // Neither "abc" nor an empty box is a number, so Generate falls back to 10 groups of 5 and
    // writes those counts into the boxes.
    p.Text3->SetText(QStringLiteral("abc"));
    p.Text4->SetText(QString());
    // Clicks near the left edge, on the round mark, since the middle of a wide radio button may
    // lie outside the part that takes clicks.
    QTest::mouseClick(p.Option1, Qt::LeftButton, {}, QPoint(8, p.Option1->height() / 2));
    Click(p.Command2);
    EXPECT_EQ(p.Text3->Text(), "10");
    EXPECT_EQ(p.Text4->Text(), "5");
    const QString text = p.Text1->Text();
    // Ten groups of five letters, each with a blank: 10 * (5 + 1) = 60.
    EXPECT_EQ(text.size(), 60);
    for (QChar c : text) EXPECT_TRUE(c == u' ' || c.isUpper());
}

TEST_F(CodePractice, SendKeysTheTextEchoingItWithoutLoggingAContact) {
    class frmCodePractice& p = Shown();
    Form1().txtCall->SetText(QStringLiteral("W1AW"));  // a "!" would log it
    p.Text1->setFocus();
    Type("tu!e");
    EXPECT_EQ(p.Text1->Text(), "TU!E");
    Click(p.Command3);
    // The "!" stays in the text box but is left out of both the keying and the echo.
    EXPECT_EQ(Keyed(), "TUE");
    EXPECT_EQ(p.Text2->Text(), "TUE");
    EXPECT_EQ(State().Log.ContactCount, 0);
    EXPECT_EQ(Form1().txtCall->Text(), "W1AW");
    // The caret ends behind the last of the four characters, the skipped "!" included.
    EXPECT_EQ(p.Text1->SelStart(), 4);
    EXPECT_EQ(QApplication::focusWidget(), p.Text1);
}

TEST_F(CodePractice, StopEndsTheSendLoopAfterTheCharacterBeingKeyed) {
    class frmCodePractice& p = Shown();
    p.Text1->SetText(QStringLiteral("CQ CQ CQ"));
    // Both events are queued before Send is clicked, so they wait until the send loop lets events
    // through while "C" is keyed. A space pressed and released on a button clicks it.
    QCoreApplication::postEvent(p.Command4, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
    QCoreApplication::postEvent(p.Command4, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
    Click(p.Command3);
    EXPECT_EQ(p.Text2->Text(), "C");
    EXPECT_EQ(Keyed(), "C");
    EXPECT_EQ(State().CW.CWBuffer, "");
    EXPECT_EQ(p.Text1->Text(), "CQ CQ CQ");  // the boxes stay
}

TEST_F(CodePractice, SendPressedDuringASendLoopIsIgnored) {
    class frmCodePractice& p = Shown();
    p.Text1->SetText(QStringLiteral("ABC"));
    // This queued press and release make a second click on Send, which arrives while the loop
    // started below is running. If it started a loop of its own, the characters would be echoed
    // and keyed more than once.
    QCoreApplication::postEvent(p.Command3, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5),
                                                            QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                                                            Qt::NoModifier));
    QCoreApplication::postEvent(p.Command3, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(5, 5),
                                                            QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                                                            Qt::NoModifier));
    Click(p.Command3);
    EXPECT_EQ(p.Text2->Text(), "ABC");
    EXPECT_EQ(Keyed(), "ABC");
}

TEST_F(CodePractice, WithoutAKeyingInterfaceSendWalksTheTextAndKeysNothing) {
    class frmCodePractice& p = Shown();
    CWFrm().SelectOption(CWFrm().Option4);
    p.Text1->SetText(QStringLiteral("VVV"));
    Click(p.Command3);
    EXPECT_EQ(p.Text2->Text(), "VVV");
    // No change of the key line may have been recorded, although the echo shows that the loop went
    // through all the text.
    EXPECT_TRUE(line.Entries().empty());
    p.Text1->SetText(QString());
    Click(p.Command3);  // nothing to send: only the focus moves
    EXPECT_EQ(p.Text2->Text(), "VVV");
    EXPECT_EQ(QApplication::focusWidget(), p.Text1);
}

TEST_F(CodePractice, TheKeyboardBoxSendsEachKeyAndBackspaceTakesTheLastBack) {
    class frmCodePractice& p = Shown();
    p.Text5->setFocus();
    // The posted keys wait until "a" is being keyed. By then "A" is out of reach, "b" and "c" line
    // up in the box and the Backspace takes the "c" back, so "AB" is keyed.
    Post(Qt::Key_B, QStringLiteral("b"));
    Post(Qt::Key_C, QStringLiteral("c"));
    Post(Qt::Key_Backspace, QStringLiteral("\b"));
    Type("a");
    EXPECT_EQ(Keyed(), "AB");
    EXPECT_EQ(p.Text2->Text(), "AB");
    EXPECT_EQ(p.Text5->Text(), "");
    Key(Qt::Key_Backspace);  // nothing waiting: only the sent box loses its last
    EXPECT_EQ(p.Text2->Text(), "A");
    Click(p.Command5);
    Key(Qt::Key_Backspace);
    p.Text5->setFocus();
    // The sent box is empty already, so this Backspace has nothing to take and must leave it so.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(p.Text2->Text(), "");
    Type("!");
    EXPECT_EQ(p.Text2->Text(), "");  // never a "!" for the keyer
}

TEST_F(CodePractice, PasteClearAndTheSpeedButtons) {
    class frmCodePractice& p = Shown();
    QGuiApplication::clipboard()->setText(QStringLiteral("PARIS PARIS"));
    Click(p.Command1);
    EXPECT_EQ(p.Text1->Text(), "PARIS PARIS");
    p.Text2->SetText(QStringLiteral("SENT"));
    // Command5 empties only the sent box and Command6 below only the text to send, so each is
    // checked while the other box still holds something or is known to be empty.
    Click(p.Command5);
    EXPECT_EQ(p.Text2->Text(), "");
    EXPECT_EQ(p.Text1->Text(), "PARIS PARIS");
    Click(p.Command6);
    EXPECT_EQ(p.Text1->Text(), "");
    CWFrm().Text11->SetText(QStringLiteral("13"));
    // Two steps up from 13 give 15 and one down gives 14. The keyer window's own speed box must
    // follow, as both windows show one speed.
    Click(p.Command7);
    Click(p.Command7);
    EXPECT_EQ(p.Label8->text(), "15");
    Click(p.Command8);
    EXPECT_EQ(p.Label8->text(), "14");
    EXPECT_EQ(CWFrm().Text11->Text(), "14");
}

TEST_F(CodePractice, TheCloseBoxIsRefusedWhileACharacterIsKeyedAndStopsThePractice) {
    class frmCodePractice& p = Shown();
    p.Text5->setFocus();
    QCoreApplication::postEvent(&p, new QCloseEvent);  // arrives while "A" is keyed
    Post(Qt::Key_B, QStringLiteral("b"));
    Type("a");
    EXPECT_FALSE(p.IsUnloaded());
    EXPECT_EQ(Keyed(), "AB");  // B was typed after the refused close
    // close() returns whether the window accepted the close event, so the same request that was
    // refused during keying must now go through.
    EXPECT_TRUE(p.close());    // nothing being keyed: it closes
    EXPECT_TRUE(p.IsUnloaded());
}

TEST_F(CodePractice, ClosedInTheMiddleOfASendLoopItEndsTheLoopAndUnloadsAfterIt) {
    // With the keyer chip nothing is keyed here, so the close goes through
    // between two characters, while the Send loop still runs.
    class frmCodePractice& p = ShownWithKeyerChip();
    p.Text1->SetText(QStringLiteral("CQ CQ CQ"));
    // A QPointer turns null when its object is destroyed, so the test can ask whether the window
    // still exists without touching it. The reference p may be used only while this is not null.
    QPointer<class frmCodePractice> window = &p;
    QCoreApplication::postEvent(&p, new QCloseEvent);
    // The loop sends "C", which is 43 in hex, and then handles the queued close, which adds the
    // 0A. The seven characters left are never sent.
    Click(p.Command3);
    ASSERT_FALSE(window.isNull());  // not destroyed under its own Send
    EXPECT_TRUE(p.IsUnloaded());
    // The close empties the chip's buffer too.
    EXPECT_EQ(chip->SentAfterOpen(2), "43 0A");
    EXPECT_EQ(State().CW.CWBuffer, "");
    // A deferred delete is normally carried out by a running event loop, and the test has none, so
    // it is asked for by name here. The limit of five rounds lets the test fail instead of
    // hanging.
    for (int i = 0; i < 5 && !window.isNull(); ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(window.isNull());
}

TEST_F(CodePractice, WithTheKeyerChipStopAndTheCloseEmptyTheChipAndNoExclamationMarkGoesToIt) {
    class frmCodePractice& p = ShownWithKeyerChip();
    p.Text1->SetText(QStringLiteral("TU!73"));
    Click(p.Command3);
    // The bytes are the ASCII codes of T, U, 7 and 3. A "!" would show as 21 between 55 and 37.
    EXPECT_EQ(chip->SentAfterOpen(4), "54 55 37 33");
    EXPECT_EQ(p.Text2->Text(), "TU73");
    Click(p.Command4);
    // Stop adds one 0A and the close below adds another, so the number of bytes asked for grows
    // from 4 to 5 to 6.
    EXPECT_EQ(chip->SentAfterOpen(5), "54 55 37 33 0A");
    EXPECT_TRUE(p.close());  // never refused with the chip: CWSending stays 0
    EXPECT_EQ(chip->SentAfterOpen(6), "54 55 37 33 0A 0A");
}

TEST_F(CodePractice, SendCodePracticeShowsItModallyAndEmptiesTheBufferAfter) {
    OpenCW();
    class CWFrm& k = CWFrm();
    k.show();
    QWidget* seen = nullptr;
    // The click on Command7 returns only when the modal window has closed, so the look at it and
    // its closing must be set up beforehand in a timer. "LEFT" stands for text still waiting,
    // which must be gone afterwards.
    QTimer::singleShot(20, [&] {
        seen = QApplication::activeModalWidget();
        State().CW.CWBuffer = QStringLiteral("LEFT");
        if (seen) seen->close();
    });
    Click(k.Command7);
    EXPECT_EQ(seen ? seen->objectName() : QString(), "frmCodePractice");
    EXPECT_EQ(frmCodePracticeIfLoaded(), nullptr);
    EXPECT_EQ(State().CW.CWBuffer, "");
}

}  // namespace
