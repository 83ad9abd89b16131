// The main window's recent-contacts list: Last 20 / All, the sort, the
// buttons and the clipboard copy.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "log/form1_test_support.h"
#include "platform/widgets/vb_textbox.h"

namespace {

// Puts a contact log on disk, has the main window load it and compares the texts in ListView1 with
// the expected rows, working the window through simulated clicks, menu triggers and direct handler
// calls. A test that writes a log after LoadWindow calls mnuopen2 before it looks at the list
// again. Column and Rows read the widget in its shown order, so they notice a wrong sort as well
// as wrong contents. ListContacts, which refills the list, gives the reference the logging test
// compares against.
class Form1RecentTest : public Form1Fixture {};

QStringList Column(const QTreeWidget* list, int c) {
    QStringList texts;
    for (int r = 0; r < list->topLevelItemCount(); ++r) texts << list->topLevelItem(r)->text(c);
    return texts;
}

// Every row's texts, top to bottom.
std::vector<QStringList> Rows(const QTreeWidget* list) {
    std::vector<QStringList> rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QStringList row;
        for (int c = 0; c < list->columnCount(); ++c) row << list->topLevelItem(r)->text(c);
        rows.push_back(row);
    }
    return rows;
}

// Both ends are included: Numbers(25, 6) gives the twenty texts "25" to "6". A start below downTo
// gives an empty list.
QStringList Numbers(int from, int downTo) {
    QStringList n;
    for (int i = from; i >= downTo; --i) n << QString::number(i);
    return n;
}

// The section position is relative to the header's viewport, so the click has to go there. The
// middle of the section keeps clear of its edges, where a press may start a resize instead of a
// sort.
void ClickHeader(QTreeWidget* list, int column) {
    QHeaderView* header = list->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// A valid new contact logged as Enter logs it.
void LogK9ZZZ(class Form1& f) {
    f.txtCall->SetText("K9ZZZ");
    f.txtRSTR->SetText("599");
    f.txtSec->SetText("CT");
    f.txtRSTS->SetText("599");
    f.txtCntry->SetText("USA");
    // Logs from the boxes, so they all have to be filled before this call.
    f.Mains();
}

}  // namespace

TEST_F(Form1RecentTest, TheListHasItsNineColumns) {
    class Form1& f = LoadWindow();
    QStringList titles;
    for (int c = 0; c < f.ListView1->columnCount(); ++c) titles << f.ListView1->headerItem()->text(c);
    EXPECT_EQ(titles, QStringList({"Rec#", "Call", "Rec", "Sec", "Snt", "Date", "Time", "Country", "Pts"}));
}

TEST_F(Form1RecentTest, LastTwentyOrAllNewestFirst) {
    WriteAll(LogPath(), NumberedLog(25));
    class Form1& f = LoadWindow();
    EXPECT_EQ(f.cmdList->text(), "Last 20");
    // Of 25 contacts the last twenty are 25 down to 6, since 25 - 20 + 1 = 6.
    EXPECT_EQ(Column(f.ListView1, 0), Numbers(25, 6));

    QTest::mouseClick(f.cmdList, Qt::LeftButton);
    EXPECT_EQ(f.cmdList->text(), "All");
    EXPECT_EQ(State().Entry.ListAll, 1);
    EXPECT_EQ(Column(f.ListView1, 0), Numbers(25, 1));
    // The click must leave the focus in the call box, so that typing can go on at once.
    EXPECT_TRUE(f.txtCall->hasFocus());

    QTest::mouseClick(f.cmdList, Qt::LeftButton);
    EXPECT_EQ(f.cmdList->text(), "Last 20");
    EXPECT_EQ(State().Entry.ListAll, 0);
    EXPECT_EQ(Column(f.ListView1, 0), Numbers(25, 6));
}

TEST_F(Form1RecentTest, FewContactsAreAllShown) {
    WriteAll(LogPath(), NumberedLog(5));
    class Form1& f = LoadWindow();
    EXPECT_EQ(Column(f.ListView1, 0), Numbers(5, 1));
    f.cmdList_Click();
    EXPECT_EQ(Column(f.ListView1, 0), Numbers(5, 1));
}

TEST_F(Form1RecentTest, AColumnClickSortsOnceAsText) {
    WriteAll(LogPath(), NumberedLog(12));
    class Form1& f = LoadWindow();
    // Selected before the sort to show that the selection follows the record and not the row
    // number: record 10 is at index 2 here and at index 1 once sorted.
    f.ListView1->setCurrentItem(f.ListView1->topLevelItem(2));  // record 10
    ClickHeader(f.ListView1, 0);
    EXPECT_EQ(Column(f.ListView1, 0),
              QStringList({"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"}));
    ASSERT_EQ(f.ListView1->selectedItems().size(), 1);
    EXPECT_EQ(f.ListView1->selectedItems()[0]->text(0), "10");

    ClickHeader(f.ListView1, 1);  // calls W1AA .. W12AA as text
    // At the third character the digits 0, 1 and 2 come before the letter A, which puts W1AA
    // behind W12AA.
    EXPECT_EQ(Column(f.ListView1, 1).mid(0, 4), QStringList({"W10AA", "W11AA", "W12AA", "W1AA"}));

    // The next refill brings back the newest-first order.
    f.ListContacts();
    EXPECT_EQ(Column(f.ListView1, 0), Numbers(12, 1));
}

TEST_F(Form1RecentTest, ARowClickOrLeavingTheListShowsEditAndDelete) {
    class Form1& f = LoadWindow();
    // An empty list shows nothing, and a right click on it does nothing.
    f.ListView1_LostFocus();
    QTest::mouseClick(f.ListView1->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(f.cmdEdit->isVisible());
    EXPECT_EQ(dialogs_.Beeps(), 0);

    WriteAll(LogPath(), NumberedLog(3));
    f.mnuopen2();
    QTreeWidgetItem* row = f.ListView1->topLevelItem(1);
    QTest::mouseClick(f.ListView1->viewport(), Qt::LeftButton, {}, f.ListView1->visualItemRect(row).center());
    EXPECT_TRUE(f.cmdEdit->isVisible());
    EXPECT_TRUE(f.cmdDelete->isVisible());

    // Hidden again so that the checks below can only pass through the list losing the focus, not
    // through the earlier row click.
    f.cmdEdit->hide();
    f.cmdDelete->hide();
    f.ListView1->setFocus();
    f.cmdList->setFocus();
    EXPECT_TRUE(f.cmdEdit->isVisible());
    EXPECT_TRUE(f.cmdDelete->isVisible());
}

TEST_F(Form1RecentTest, CopyPutsTitlesThenRowsFromTheLastToTheFirst) {
    class Form1& f = LoadWindow();
    f.mnuCopyListtoClipboard->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Rec#\tCall\tRec\tSec\tSnt\tDate\tTime\tCountry\tPts\r\n");

    // The log holds the oldest contact first and the list shows the newest first, so copying from
    // the bottom up gives record 1 first. The year and the seconds are left out: 2013/01/26
    // 22:15:03 becomes 01/26 and 22:15, while 01:05 stays as it is.
    WriteAll(LogPath(), ContactLine("K1ABC", "MA", "USA", "2013/01/26", "22:15:03", 2) +
                            ContactLine("VE3AAA", "ON", "Canada", "2013/01/26", "22:17:00", 5) +
                            ContactLine("G3ABC", "14", "England", "2013/01/27", "01:05", 10));
    f.mnuopen2();
    f.mnuCopyListtoClipboard->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Rec#\tCall\tRec\tSec\tSnt\tDate\tTime\tCountry\tPts\r\n"
              "1\tK1ABC\t599\tMA\t599\t01/26\t22:15\tUSA\t2\r\n"
              "2\tVE3AAA\t599\tON\t599\t01/26\t22:17\tCanada\t5\r\n"
              "3\tG3ABC\t599\t14\t599\t01/27\t01:05\tEngland\t10\r\n");

    // After a sort the rows are copied bottom to top of the sorted order.
    ClickHeader(f.ListView1, 1);  // G3ABC, K1ABC, VE3AAA
    f.mnuCopyListtoClipboard_Click();
    // Element 0 is the title line, so element 1 is the bottom row of the list and element 3 the
    // top one.
    const QStringList lines = QGuiApplication::clipboard()->text().split("\r\n");
    EXPECT_TRUE(lines[1].startsWith("2\tVE3AAA"));
    EXPECT_TRUE(lines[3].startsWith("3\tG3ABC"));
}

// A logged contact leaves the list as a refill would: the new row on top,
// the 21st gone, nothing selected, also after a sort or with all shown.
TEST_F(Form1RecentTest, ALoggedContactLeavesTheListAsARefillWould) {
    class Form1& f = LoadWindow();
    // With 19 logged the new contact is the 20th and no row drops out; with 25 it is record 26 and
    // record 6 has to go. The case with all shown comes last because its click switches the list
    // mode for good, and the cases before it need Last 20.
    const struct {
        const char* what;
        int logged;
        std::function<void()> before;
    } cases[] = {
        {"a few contacts", 5, [] {}},
        {"the 20th contact", 19, [] {}},
        {"a full list", 25, [] {}},
        {"a selected row", 25, [&] { f.ListView1->setCurrentItem(f.ListView1->topLevelItem(3)); }},
        {"sorted by a column", 12, [&] { ClickHeader(f.ListView1, 1); }},
        {"all shown", 25, [&] { f.cmdList_Click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(LogPath(), NumberedLog(c.logged));
        f.mnuopen2();
        // Runs after the log is reopened, because a refill would undo the selection or the sort it
        // sets up.
        c.before();
        LogK9ZZZ(f);
        ASSERT_EQ(State().Log.ContactCount, c.logged + 1);
        // Taken before ListContacts refills the list; read later, the rows would only be compared
        // with themselves.
        const std::vector<QStringList> rows = Rows(f.ListView1);
        EXPECT_TRUE(f.ListView1->selectedItems().isEmpty());
        f.ListContacts();
        EXPECT_EQ(rows, Rows(f.ListView1));
    }
}

// A full list that moves its rows down for a new contact shows on screen what
// drawing it whole shows.
TEST_F(Form1RecentTest, TheMovedRowsShowWhatAWholeRepaintShows) {
    WriteAll(LogPath(), NumberedLog(25));
    class Form1& f = LoadWindow();
    QWidget* rows = f.ListView1->viewport();
    const auto onScreen = [&] {
        // Lets waiting paint events run first. The picture is then taken from the screen, as
        // grabbing the widget would draw it afresh and hide a badly moved row.
        QApplication::processEvents();
        const QPoint at = rows->mapTo(&f, QPoint(0, 0));
        return f.screen()->grabWindow(f.winId(), at.x(), at.y(), rows->width(), rows->height()).toImage();
    };
    // The picture is dropped; the call makes sure the old rows are painted before logging moves
    // them.
    onScreen();
    LogK9ZZZ(f);
    ASSERT_EQ(f.ListView1->topLevelItem(0)->text(1), "K9ZZZ");
    const QImage moved = onScreen();
    // Marks the whole viewport for repainting, which the next onScreen carries out before it takes
    // its picture.
    rows->update();
    EXPECT_EQ(moved, onScreen());
}
