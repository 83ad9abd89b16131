/*
 * Drives the help page, a modal window that shows a read-me decoded from Windows-1252, and checks
 * its text, keys, scrolling and scaling. ShowHelp is the usual way in: it queues a callback,
 * enters the modal loop, and the callback acts on the page and closes it from inside. The text
 * comes from readKelvra.txt in the start folder or, where that is absent, from the shipped copy.
 * The page reads its text when it loads, so a test sets the state and writes that file before it
 * first touches Form5().
 */
#include "log/help_page_window.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

#include "log/form1.h"
#include "log/log_test_support.h"
#include "platform/cp1252.h"
#include "platform/widgets/key_clicks.h"
#include "support/qt_printers.h"
#include "support/scoped_screen.h"
#include "support/scripted_dialogs.h"

namespace {

// The decoded text gets plain LF line ends because toPlainText() separates lines with LF, and the
// tests compare the two directly.
QString ShippedReadMe() {
    QString text = DecodeCp1252(ReadAll(QStringLiteral(KELVRA_DATA_DIR "/readKelvra.txt")));
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Shows the page modally; `whileOpen` runs once it is up and must close it.
void ShowHelp(const std::function<void(class Form5&)>& whileOpen) {
    // The timer is queued before ShowModal blocks, so it fires inside the modal loop. Capturing by
    // reference holds because this function is still on the stack at that moment.
    QTimer::singleShot(0, [&] {
        class Form5& page = Form5();
        QApplication::setActiveWindow(&page);
        whileOpen(page);
        // Hiding a page that the callback left open ends the modal loop, so the test fails instead
        // of hanging.
        if (page.isVisible()) {
            ADD_FAILURE() << "the help page is still open";
            page.hide();
        }
    });
    Form5().ShowModal();
}

TEST(HelpPage, ShippedReadMeIsAnOperatorsGuideInWindows1252WithCrLf) {
    const QByteArray bytes = ReadAll(QStringLiteral(KELVRA_DATA_DIR "/readKelvra.txt"));
    ASSERT_GT(bytes.size(), 2000);
    // Equal counts mean that no LF stands without its CR.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    const QString text = DecodeCp1252(bytes);
    for (const char* needed :
         {"./kelvra.sh run", "~/Kelvra", "log.txt", "Kelvrapref.txt", "CW.txt", "wave2.txt",
          "PackSpot.txt", "BACKUP", "WK.txt", "SharedUserPreferences.xml", "splash.jpg", "F12",
          "Ctrl+W", "Appearance > Colors", "Delete Dupe"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(needed))) << needed;
}

TEST(HelpPage, WithoutAReadMeInTheStartFolderShowsTheShippedOne) {
    FreshLogState();
    ScopedScriptedDialogs dialogs;
    ShowHelp([](class Form5& page) {
        EXPECT_EQ(page.Text1->toPlainText(), ShippedReadMe());
        page.Command1->click();
    });
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST(HelpPage, ReadMeOfTheStartFolderIsShownAsPlainWindows1252Text) {
    ProgramState& s = FreshLogState();
    // In Windows-1252 the byte E9 is é, and 93 and 94 are the curly quotes. The tags must come out
    // as literal characters, which shows the text is not taken as HTML.
    WriteAll(s.Folders.StartDir + "/readKelvra.txt", "Caf\xE9 <b>bold</b>\r\n\x93quoted\x94\r\n");
    class Form5& page = Form5();
    EXPECT_EQ(page.Text1->toPlainText(), QString::fromUtf8("Café <b>bold</b>\n“quoted”\n"));
    EXPECT_TRUE(page.Text1->isReadOnly());
    page.Unload();
}

TEST(HelpPage, TypingChangesNothingAndEnterPressesClose) {
    FreshLogState();
    ShowHelp([](class Form5& page) {
        // Close has the focus when the page opens.
        EXPECT_EQ(QApplication::focusWidget(), page.Command1);
        const QString before = page.Text1->toPlainText();
        page.Text1->setFocus();
        keys::Type(page.Text1, "xyz");
        keys::Click(page.Text1, Qt::Key_Backspace);
        EXPECT_EQ(page.Text1->toPlainText(), before);
        page.Command1->setFocus();
        keys::Click(page.Command1, Qt::Key_Return);
    });
    // The page is opened a second time to show that the space bar presses Close too; if it did
    // not, ShowHelp would report the page as still open.
    ShowHelp([](class Form5& page) { keys::Click(page.Command1, Qt::Key_Space); });
}

TEST(HelpPage, LongReadMeScrollsToItsEnd) {
    ProgramState& s = FreshLogState();
    QByteArray text;
    for (int i = 0; i < 400; ++i) text += "line " + QByteArray::number(i) + "\r\n";
    WriteAll(s.Folders.StartDir + "/readKelvra.txt", text);
    ShowHelp([](class Form5& page) {
        QScrollBar* bar = page.Text1->verticalScrollBar();
        EXPECT_GT(bar->maximum(), 0);
        EXPECT_EQ(page.Text1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        page.Command1->click();
    });
}

TEST(HelpPage, ScaledToTheScreenAndCentredExactly) {
    FreshLogState();
    struct Case {
        double width, height, fontRatio;
    };
    // 4:3 keeps the design proportions; on a wide screen fonts follow the smaller ratio.
    for (const Case c : {Case{12000, 9000, 1.25}, Case{19200, 10800, 1.5}}) {
        // On 19200 by 10800 the ratios are 19200 / 9600 = 2 across and 10800 / 7200 = 1.5 down, so
        // positions stretch unevenly while fonts take 1.5.
        ScopedFixedScreen screen(c.width, c.height, c.width, c.height - 600);
        class Form5& page = Form5();
        const double w = 7725 * c.width / 9600, h = 6000 * c.height / 7200;
        EXPECT_NEAR(page.FormWidth(), w, 0.5);
        EXPECT_NEAR(page.FormHeight(), h, 0.5);
        EXPECT_NEAR(page.FormLeft(), (c.width - w) / 2, 0.5);
        EXPECT_NEAR(page.FormTop(), (c.height - h) / 2, 0.5);
        const DesignControl& box = page.Control("Text1");
        EXPECT_NEAR(box.Left(), 240 * c.width / 9600, 0.01);
        EXPECT_NEAR(box.Height(), 4935 * c.height / 7200, 0.01);
        EXPECT_NEAR(box.Font().size, 9.75 * c.fontRatio, 0.001);
        EXPECT_NEAR(page.Control("Command1").Font().size, 8.25 * c.fontRatio, 0.001);
        page.Unload();
        // No event loop runs between the two cases, so pending deferred deletions are carried out
        // here, before the next case loads the page for another screen size.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(HelpPage, HelpMenuShowsThePageAndUnloadsIt) {
    FreshLogState();
    class Form1& form = Form1();
    // trigger() blocks while the page is open, so these checks run from its modal loop. A failed
    // ASSERT leaves only this lambda.
    QTimer::singleShot(0, [] {
        ASSERT_NE(Form5IfLoaded(), nullptr);
        class Form5& page = Form5();
        EXPECT_TRUE(page.isVisible());
        EXPECT_EQ(page.Text1->toPlainText(), ShippedReadMe());
        page.Command1->click();
    });
    form.mnuHelp->trigger();
    EXPECT_EQ(Form5IfLoaded(), nullptr);
}

}  // namespace
