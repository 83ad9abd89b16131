// The CW message list: its rows show the stored messages when it is
// activated, a click sends a row's message, Done minimises it, the close box
// unloads it (also in the middle of a message it sent), and it is fitted to
// the screen.
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "support/scoped_screen.h"
#include "transmit/cw_window_support.h"

namespace {

class CWMessageList : public CWWindowTest {
protected:
    class frmCWStrings& Shown() {
        class frmCWStrings& list = frmCWStrings();
        list.show();
        list.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&list));
        return list;
    }
    static void ClickRow(class frmCWStrings& list, int row, bool onText = false) {
        QTest::mouseClick(onText ? list.lblCWString[row] : list.Label1[row], Qt::LeftButton);
    }
};

TEST_F(CWMessageList, RowsShowTheMessagesAsStoredFromEachActivation) {
    OpenCW();
    class CWFrm& k = CWFrm();
    Message(k.Text1, "CQ TEST $");
    Message(k.Text12, "F TEN");
    Message(k.Text13, "AGN?");
    class frmCWStrings& list = Shown();
    EXPECT_EQ(list.windowTitle(), "CW Strings");
    EXPECT_EQ(list.lblCWString[0]->text(), "CQ TEST $");
    EXPECT_EQ(list.lblCWString[9]->text(), "F TEN");
    EXPECT_EQ(list.lblCWString[10]->text(), "AGN?");
    EXPECT_EQ(list.lblCWString[11]->text(), "Keyboard");
    EXPECT_EQ(list.Label1[9]->text(), "F10");
    EXPECT_TRUE(list.Label1[0]->font().bold());
    Message(k.Text1, "CQ CQ");
    EXPECT_EQ(list.lblCWString[0]->text(), "CQ TEST $");  // until it is activated again
    QTest::mouseClick(list.Command1, Qt::LeftButton);
    EXPECT_TRUE(list.windowState() & Qt::WindowMinimized);
    ASSERT_EQ(frmCWStringsIfLoaded(), &list);  // Done keeps it loaded
    // Ctrl+W on the main window restores it, up to date.
    class Form1& f = Form1();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.txtCall->setFocus();
    QTest::keyClick(f.txtCall, Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    EXPECT_FALSE(list.windowState() & Qt::WindowMinimized);
    EXPECT_EQ(list.lblCWString[0]->text(), "CQ CQ");
}

TEST_F(CWMessageList, AClickOnAKeyOrItsMessageSendsIt) {
    OpenCW();
    class CWFrm& k = CWFrm();
    Message(k.Text2, "TU");
    Message(k.Text12, "NR");
    class frmCWStrings& list = Shown();
    ClickRow(list, 1);
    EXPECT_EQ(Keyed(), "TU");
    line.Clear();
    ClickRow(list, 9, true);  // F10: sent as 124
    EXPECT_EQ(Keyed(), "NR");
    line.Clear();
    ClickRow(list, 11);  // "F12" and "Keyboard" do nothing
    ClickRow(list, 11, true);
    EXPECT_TRUE(line.Entries().empty());
    EXPECT_EQ(State().CW.KeyboardCWMode, 0);
    // An empty row stops a message being sent and sends nothing.
    State().CW.CWBuffer = QStringLiteral("LEFT OVER");
    ClickRow(list, 4);
    EXPECT_EQ(State().CW.CWBuffer, "");
    EXPECT_TRUE(line.Entries().empty());
}

TEST_F(CWMessageList, WithoutAKeyingInterfaceClicksDoNothingButKeysStillGoToTheMainWindow) {
    class Form1& f = Open();
    Message(CWFrm().Text2, "TU");
    State().CW.CWBuffer = QStringLiteral("KEPT");
    class frmCWStrings& list = Shown();
    ClickRow(list, 1);
    EXPECT_EQ(State().CW.CWBuffer, "KEPT");
    f.txtCall->SetText(QStringLiteral("K1ABC"));
    QTest::keyClick(list.focusWidget(), Qt::Key_Escape);  // nothing sent: Esc clears the entry line
    EXPECT_EQ(f.txtCall->Text(), "");
}

TEST_F(CWMessageList, F12PressedHereTogglesKeyboardCwAndTypedKeysAreSent) {
    OpenCW();
    class frmCWStrings& list = Shown();
    QTest::keyClick(list.focusWidget(), Qt::Key_F12);
    EXPECT_EQ(State().CW.KeyboardCWMode, 1);
    QTest::keyClicks(list.focusWidget(), QStringLiteral("tu"));
    EXPECT_EQ(Keyed(), "TU");
}

TEST_F(CWMessageList, TheCloseBoxDuringAMessageItSentUnloadsItAfterTheClick) {
    OpenCW();
    Message(CWFrm().Text1, "CQ TEST");
    QPointer<class frmCWStrings> list = &Shown();
    QCoreApplication::postEvent(list, new QCloseEvent);  // arrives after the first character
    ClickRow(*list, 0);
    EXPECT_EQ(Keyed(), "CQ TEST");  // the message goes on
    EXPECT_EQ(frmCWStringsIfLoaded(), nullptr);
    ASSERT_FALSE(list.isNull());  // not destroyed under its own click
    for (int i = 0; i < 5 && !list.isNull(); ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(list.isNull());
    EXPECT_NE(&frmCWStrings(), nullptr);  // the next show loads it afresh
}

TEST_F(CWMessageList, FittedToTheScreenWithFontsGrowingAtMostHalf) {
    const struct {
        double screenWidth;
        double fontSize;
    } cases[] = {{9600, 8.25}, {12000, 8.25 * 1.25}, {14400, 8.25 * 1.5}, {19200, 8.25 * 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        ScopedFixedScreen screen(c.screenWidth, c.screenWidth * 0.75, c.screenWidth, c.screenWidth * 0.7);
        class frmCWStrings& list = frmCWStrings();
        const DesignControl& row = list.Control(QStringLiteral("lblCWString_0"));
        EXPECT_NEAR(row.Font().size, c.fontSize, 1e-4);
        EXPECT_NEAR(row.Width(), 2760 * c.screenWidth / 9600, 0.01);
        EXPECT_NEAR(list.FormLeft(), (c.screenWidth - list.FormWidth()) / 2, 0.01);
        delete frmCWStringsIfLoaded();
    }
}

}  // namespace
