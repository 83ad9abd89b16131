/*
 * Drives the edit window from the main window with key and button events, then compares the log
 * file, the program state and the recorded dialogs with what is expected. Start writes a log and
 * loads the main window on it. Edit selects a contact, gives the edit command and runs the steps
 * of the test from a timer while the window is up. Those steps must end with the window closed,
 * because the edit command returns only then. Checks on the file therefore come after Edit, and
 * checks on boxes and markers inside it.
 */
#include "log/edit_contact_window.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "log/form1.h"
#include "log/form1_test_support.h"
#include "platform/widgets/key_clicks.h"
#include "platform/widgets/vb_textbox.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"

namespace {

// The fields are call, report received, section, report sent, country, date, time and points, with
// only the points unquoted. Comparisons are byte for byte, so the line ends count too. Together
// the four lines carry 2 + 2 + 2 + 10 = 16 points.
const QByteArray kLine1 = "\"K1ABC\",\"599\",\"CT\",\"599\",\"USA\",\"2013/01/26\",\"22:15:03\",2\r\n";
const QByteArray kLine2 = "\"VE3XYZ\",\"599\",\"ON\",\"599\",\"Canada\",\"2013/01/26\",\"22:16:10\",2\r\n";
const QByteArray kLine3 = "\"W1AW\",\"599\",\"MA\",\"599\",\"USA\",\"2013/01/26\",\"22:17:00\",2\r\n";
const QByteArray kLine4 = "\"JA1XYZ\",\"599\",\"25\",\"599\",\"Japan\",\"2013/01/26\",\"22:20:00\",10\r\n";

// Holds the steps shared by the tests: loading a log, selecting a record, running an edit, and
// filling a box by typing or by pasting.
class EditContact : public Form1Fixture {
protected:
    // Loads the main window on the log and gives it a small country table.
    void Start(const QByteArray& log) {
        // The log has to be on disk before the window is loaded, since loading is what reads it.
        WriteAll(LogPath(), log);
        form = &LoadWindow();
        ProgramState& s = State();
        // The table is emptied and refilled so that the completion order is known: "C" finds Cuba
        // first and "Ca" finds Canada.
        s.Cty = CountryTable();
        for (const char* name : {"Cuba", "Canada", "Chile", "Japan", "USA"})
            s.Cty.CtyName[++s.Cty.CtyCount] = QString::fromLatin1(name);
        logPath = LogPath();
        // The tests use line positions as record numbers, counted from 1, which holds only if
        // every line became a contact.
        ASSERT_EQ(s.Log.ContactCount, LinesOf(log).size());
    }
    void Select(int record) {
        // The row is looked up by the number in its first column, because the list shows the
        // newest contact on top and row positions do not follow record numbers. The exact match
        // keeps 1 from also finding 10.
        const QList<QTreeWidgetItem*> rows =
            form->ListView1->findItems(QString::number(record), Qt::MatchExactly, 0);
        ASSERT_EQ(rows.size(), 1);
        form->ListView1->setCurrentItem(rows.first());
        rows.first()->setSelected(true);
    }
    // Edits `record` through the main window's edit command; `whileOpen` runs
    // with the window up and must close it.
    void Edit(int record, const std::function<void(class frmEditCon&)>& whileOpen) {
        Select(record);
        // This has to be queued before the command is given, because cmdEdit_Click does not return
        // while the window is open. The timer fires once events are handled there, and the
        // captured references stay valid because Edit is still waiting.
        QTimer::singleShot(0, [&] {
            ASSERT_NE(frmEditConIfLoaded(), nullptr);
            class frmEditCon& window = frmEditCon();
            // Qt reports a focus widget only for the active window, so the focus checks depend on
            // this.
            QApplication::setActiveWindow(&window);
            whileOpen(window);
            // A window left open would keep cmdEdit_Click from returning and hang the whole run,
            // so it is reported as a failure and then hidden.
            if (window.isVisible()) {
                ADD_FAILURE() << "the edit window is still open";
                window.hide();
            }
        });
        form->cmdEdit_Click();
        // The window is gone after each edit, so the next one loads its boxes from the log again.
        EXPECT_EQ(frmEditConIfLoaded(), nullptr);
    }
    // Selecting everything first makes the first key replace the old text. The text arrives key by
    // key and so meets the key filters, which SetText is used to get round.
    static void Retype(VbTextBox* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        keys::Type(box, text);
    }
    // The text arrives in one piece instead of key by key, so this reaches the cleaning done when
    // the record is written.
    static void Paste(VbTextBox* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QApplication::clipboard()->setText(text);
        keys::Click(box, Qt::Key_V, Qt::ControlModifier);
    }

    ScriptedDialogs& dialogs = dialogs_;
    QString logPath;
    // The word class is needed because a function of the same name hides the type. The pointer is
    // set by Start and is null before it.
    class Form1* form = nullptr;
};

TEST_F(EditContact, OpensOnTheSelectedContactWithTheCallBoxFocused) {
    Start(kLine1 + kLine2 + kLine3 + kLine4);
    Edit(4, [&](class frmEditCon& w) {
        EXPECT_EQ(w.windowTitle(), "Edit Contact Entry");
        EXPECT_EQ(w.EditRecord, 4);
        EXPECT_EQ(QApplication::focusWidget(), w.txtEditCall);
        EXPECT_EQ(w.txtEditCall->Text(), "JA1XYZ");
        EXPECT_EQ(w.txtEditCk->Text(), "599");
        EXPECT_EQ(w.txtEditSec->Text(), "25");
        EXPECT_EQ(w.txtEditNum->Text(), "599");
        EXPECT_EQ(w.txtEditPre->Text(), "Japan");
        EXPECT_EQ(w.txtEditDate->Text(), "2013/01/26");
        EXPECT_EQ(w.txtEditTime->Text(), "22:20:00");
        EXPECT_EQ(w.Text1->Text(), "10");
        EXPECT_FALSE(w.Label1->isVisible());
        EXPECT_FALSE(w.Label2->isVisible());
        EXPECT_FALSE(w.cmdDeleteDupe->isVisible());
        keys::Click(w.txtEditCall, Qt::Key_Return);  // no change: the same values go back
    });
    // Done writes even when nothing was edited, so equal bytes show that the values survive the
    // trip through the boxes, such as 10 points coming back as "10" without decimals.
    EXPECT_EQ(ReadAll(logPath), kLine1 + kLine2 + kLine3 + kLine4);
    EXPECT_FALSE(form->cmdEdit->isVisible());
    EXPECT_FALSE(form->cmdDelete->isVisible());
}

TEST_F(EditContact, CorrectedContactIsWrittenBackAndOnlyItsLineChanges) {
    Start(kLine1 + kLine2 + kLine3 + kLine4);
    Edit(3, [&](class frmEditCon& w) {
        Retype(w.txtEditSec, "nh");
        EXPECT_EQ(w.txtEditSec->Text(), "NH");
        Retype(w.txtEditCk, "579");
        // Enter in this box acts as Done: it checks the boxes, writes the record and closes the
        // window.
        keys::Click(w.txtEditCk, Qt::Key_Return);
    });
    const QByteArray changed = "\"W1AW\",\"579\",\"NH\",\"599\",\"USA\",\"2013/01/26\",\"22:17:00\",2\r\n";
    EXPECT_EQ(ReadAll(logPath), kLine1 + kLine2 + changed + kLine4);
    // The log was reloaded from the file: NH is worked now, MA no longer.
    const ProgramState& s = State();
    EXPECT_EQ(s.Log.ContactCount, 4);
    EXPECT_EQ(s.Log.LogSection[3], "NH");
    EXPECT_TRUE(s.Score.SectionWorked[4]);   // NH
    // Only record 3 had MA, so this flag clears only if the worked sections are counted afresh
    // instead of being added to.
    EXPECT_FALSE(s.Score.SectionWorked[2]);  // MA
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(EditContact, DuplicateIsMarkedWithOneBeepPerMatchAndNothingIsWritten) {
    Start(kLine1 + kLine2 + kLine1 + kLine4);  // K1ABC twice
    Edit(2, [&](class frmEditCon& w) {
        Retype(w.txtEditCall, "k1abc");
        keys::Click(w.txtEditCall, Qt::Key_Return);
        // Records 1 and 3 both hold the call, hence two beeps for one press of Enter.
        EXPECT_EQ(dialogs.Beeps(), 2);
        EXPECT_TRUE(w.Label1->isVisible());
        EXPECT_EQ(w.Label1->text(), "  Dupe!");
        EXPECT_TRUE(w.cmdDeleteDupe->isVisible());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(State().Log.LogCall[2], "VE3XYZ");

        // Back to its own call: the marker goes, Delete Dupe stays, the record is written.
        Retype(w.txtEditCall, "ve3xyz");
        keys::Click(w.txtEditCall, Qt::Key_Return);
        // The count runs on from the first attempt, so still 2 means that the second Done gave no
        // beep.
        EXPECT_EQ(dialogs.Beeps(), 2);
        EXPECT_FALSE(w.Label1->isVisible());
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(ReadAll(logPath), kLine1 + kLine2 + kLine1 + kLine4);
}

TEST_F(EditContact, DeleteDupeDeletesTheRecordBeingEditedWhateverRowIsSelectedBy) {
    Start(kLine1 + kLine2 + kLine1 + kLine4);
    Edit(3, [&](class frmEditCon& w) {
        // Nothing was edited, yet record 3 already repeats the call of record 1. That single match
        // gives one beep and brings up Delete Dupe.
        keys::Click(w.txtEditCall, Qt::Key_Return);
        ASSERT_TRUE(w.cmdDeleteDupe->isVisible());
        EXPECT_EQ(dialogs.Beeps(), 1);
        Select(1);  // the list's selection has moved on meanwhile
        // The answer is queued before the click because the question is asked and answered while
        // the click is being handled.
        dialogs.QueueMsgResult(MsgResult::Yes);
        w.cmdDeleteDupe->click();
    });
    ASSERT_EQ(dialogs.MsgTexts(), QStringList{"Are you sure?"});
    EXPECT_EQ(dialogs.Boxes()[0].title, "Are you sure?");
    EXPECT_EQ(dialogs.Boxes()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ReadAll(logPath), kLine1 + kLine2 + kLine4);
    EXPECT_EQ(State().Log.ContactCount, 3);
}

TEST_F(EditContact, DeleteDupeAnsweredNoClosesWithoutWriting) {
    Start(kLine1 + kLine2 + kLine3 + kLine4);
    Edit(3, [&](class frmEditCon& w) {
        Retype(w.txtEditCall, "K1ABC");
        Retype(w.txtEditSec, "CT");
        // The call now matches record 1, so nothing is written and Delete Dupe appears.
        keys::Click(w.txtEditSec, Qt::Key_Return);
        dialogs.QueueMsgResult(MsgResult::No);
        w.cmdDeleteDupe->click();
    });
    // Answering No drops the typed call and section as well: neither the file nor the log in
    // memory has them.
    EXPECT_EQ(ReadAll(logPath), kLine1 + kLine2 + kLine3 + kLine4);
    EXPECT_EQ(State().Log.LogCall[3], "W1AW");
}

TEST_F(EditContact, DeleteDupeDeletesNothingWhenTheRecordNoLongerHoldsItsCall) {
    Start(kLine1 + kLine2 + kLine1 + kLine4);
    Edit(3, [&](class frmEditCon& w) {
        keys::Click(w.txtEditCall, Qt::Key_Return);
        // There are still four contacts, so 3 remains a valid record number. Only the changed call
        // shows that it is no longer the contact being edited.
        State().Log.LogCall[3] = "N0NE";  // the log changed under the window
        dialogs.QueueMsgResult(MsgResult::Yes);
        w.cmdDeleteDupe->click();
        EXPECT_EQ(State().Log.ContactCount, 4);
    });
    // The first message is the usual question and the second is the refusal, so the mismatch is
    // reported after Yes.
    ASSERT_EQ(dialogs.MsgTexts().size(), 2);
    EXPECT_TRUE(dialogs.MsgTexts()[1].contains("nothing was deleted"));
}

TEST_F(EditContact, PastedFieldsAreStoredCleanAndDatesAndTimesZeroPadded) {
    Start(kLine1 + kLine2 + kLine3 + kLine4);
    Edit(1, [&](class frmEditCon& w) {
        Paste(w.txtEditCall, "k1\"xyz");
        Paste(w.txtEditPre, "  Ca\"nada  ");
        Paste(w.txtEditSec, "O\"N");
        Retype(w.txtEditDate, "2005/1/2");
        Retype(w.txtEditTime, "9:05");
        keys::Click(w.txtEditTime, Qt::Key_Return);
    });
    EXPECT_EQ(ReadAll(logPath),
              "\"K1XYZ\",\"599\",\"ON\",\"599\",\"Canada\",\"2005/01/02\",\"09:05\",2\r\n" + kLine2 +
                  kLine3 + kLine4);
    // This edit opens on the record as reloaded, with its time lacking seconds, and shows that
    // seconds typed later are kept.
    Edit(1, [&](class frmEditCon& w) {
        Retype(w.txtEditTime, "9:05:07");
        keys::Click(w.txtEditTime, Qt::Key_Return);
    });
    EXPECT_TRUE(ReadAll(logPath).startsWith(
        "\"K1XYZ\",\"599\",\"ON\",\"599\",\"Canada\",\"2005/01/02\",\"09:05:07\",2\r\n"));
}

TEST_F(EditContact, KeyFiltersOfTheBoxes) {
    Start(kLine1 + kLine2 + kLine3 + kLine4);
    Edit(2, [&](class frmEditCon& w) {
        Retype(w.Text1, "123");
        EXPECT_EQ(w.Text1->Text(), "12");  // at most two characters
        // A valid value is put back before the focus moves on, because leaving the box checks it
        // and a message would break the test for no dialogs below. The date and time are put back
        // for the same reason.
        w.Text1->SetText("2");
        Retype(w.txtEditCall, "ve3\"ab");
        EXPECT_EQ(w.txtEditCall->Text(), "VE3AB");
        Retype(w.txtEditNum, "5x9");
        EXPECT_EQ(w.txtEditNum->Text(), "5X9");  // capitals, not digits only
        // Digits and "/" pass while "-" and "x" are dropped. The time box differs in taking ":"
        // and dropping "/".
        Retype(w.txtEditDate, "2013-01/2x6");
        EXPECT_EQ(w.txtEditDate->Text(), "201301/26");
        w.txtEditDate->SetText("2013/01/26");
        Retype(w.txtEditTime, "22/1:5a0");
        EXPECT_EQ(w.txtEditTime->Text(), "221:50");
        w.txtEditTime->SetText("22:15:00");
        EXPECT_TRUE(dialogs.Boxes().empty());
        w.hide();
    });
}

TEST_F(EditContact, CountryBoxCompletesInTableOrder) {
    Start(kLine1 + kLine2 + kLine3 + kLine4);
    Edit(2, [&](class frmEditCon& w) {
        VbTextBox* box = w.txtEditPre;
        box->setFocus();
        box->SetSelStart(0);
        keys::Click(box, Qt::Key_Backspace);  // at the start: the box empties
        EXPECT_EQ(box->Text(), "");
        keys::Type(box, "c");
        EXPECT_EQ(box->Text(), "Cuba");
        EXPECT_EQ(box->SelStart(), 1);
        EXPECT_EQ(box->SelText(), "uba");
        // The "a" replaces the selected "uba", so the lookup moves from "C" to "Ca" and finds
        // Canada. The "n" then moves the caret to 3, leaving "ada" selected.
        keys::Type(box, "an");
        EXPECT_EQ(box->Text(), "Canada");
        EXPECT_EQ(box->SelText(), "ada");
        // The completed part is ordinary text that happens to be selected, so Enter stores the
        // whole name.
        keys::Click(box, Qt::Key_Return);
    });
    EXPECT_EQ(State().Log.LogCountry[2], "Canada");
}

TEST_F(EditContact, BadTimeOrDateRefusesDoneWithItsMessage) {
    Start(kLine1 + kLine2 + kLine3 + kLine4);
    Edit(3, [&](class frmEditCon& w) {
        Retype(w.txtEditTime, "25:00");
        w.txtEditTime->SetSelStart(0);
        w.txtEditCall->setFocus();  // leaving the box checks it
        ASSERT_EQ(dialogs.MsgTexts(), QStringList{"You have entered an invalid time format!"});
        EXPECT_EQ(dialogs.Boxes()[0].title, "Invalid Time Format!");
        EXPECT_EQ(QApplication::focusWidget(), w.txtEditTime);
        // The focus was sent back to the time box, and Enter there runs the check again for a
        // second message.
        keys::Click(w.txtEditTime, Qt::Key_Return);
        EXPECT_EQ(dialogs.MsgTexts().size(), 2);
        EXPECT_TRUE(w.isVisible());

        // The time has to be right before the date box is entered, or leaving it would bring its
        // message and take the focus back.
        Retype(w.txtEditTime, "22:17:00");
        Retype(w.txtEditDate, "2005/13/01");
        keys::Click(w.txtEditDate, Qt::Key_Return);
        ASSERT_EQ(dialogs.MsgTexts().size(), 3);
        EXPECT_EQ(dialogs.MsgTexts()[2], "You have entered an invalid date format!");
        EXPECT_EQ(dialogs.Boxes()[2].title, "Invalid Date Format!");
        EXPECT_EQ(QApplication::focusWidget(), w.txtEditDate);
        // One beep for each of the three messages so far.
        EXPECT_EQ(dialogs.Beeps(), 3);
        EXPECT_TRUE(w.isVisible());
        Retype(w.txtEditDate, "2013/01/26");
        keys::Click(w.txtEditDate, Qt::Key_Return);
    });
    EXPECT_EQ(ReadAll(logPath), kLine1 + kLine2 + kLine3 + kLine4);
}

TEST_F(EditContact, BadSectionShowsInvalidAndBeeps) {
    Start(kLine1 + kLine2 + kLine3 + kLine4);
    Edit(3, [&](class frmEditCon& w) {
        Retype(w.txtEditSec, "xx");
        keys::Click(w.txtEditSec, Qt::Key_Return);
        EXPECT_TRUE(w.Label2->isVisible());
        EXPECT_EQ(w.Label2->text(), "   Invalid!");
        EXPECT_EQ(dialogs.Beeps(), 1);
        // A bad section is answered by the marker and one beep alone, unlike a bad time, date or
        // point value, which also opens a message box.
        EXPECT_TRUE(dialogs.Boxes().empty());
        Retype(w.txtEditSec, "3");  // a zone: no lookup
        keys::Click(w.txtEditSec, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(State().Log.LogSection[3], "3");
}

TEST_F(EditContact, PointsBoxTakesOnlyTheValuesAContactCanCarry) {
    Start(kLine1 + kLine2 + kLine3 + kLine4);
    Edit(3, [&](class frmEditCon& w) {
        // Leaving with 7: beep, the message, the focus back.
        Retype(w.Text1, "7");
        w.txtEditCall->setFocus();
        ASSERT_EQ(dialogs.MsgTexts(), QStringList{"Valid point values are 0, 2, 5 or 10."});
        EXPECT_EQ(dialogs.Boxes()[0].title, "Invalid point value!");
        EXPECT_EQ(dialogs.Beeps(), 1);
        EXPECT_EQ(QApplication::focusWidget(), w.Text1);
        // Enter in the points box does nothing; Done refuses 7 as well.
        keys::Click(w.Text1, Qt::Key_Return);
        EXPECT_EQ(dialogs.MsgTexts().size(), 1);
        w.cmdDone->click();
        // Done makes the same check as leaving the box, so the second message comes from the
        // button.
        EXPECT_EQ(dialogs.MsgTexts().size(), 2);
        EXPECT_TRUE(w.isVisible());
        // Not a number: 0, silently.
        Retype(w.Text1, "x");
        w.txtEditCall->setFocus();
        EXPECT_EQ(w.Text1->Text(), "0");
        EXPECT_EQ(dialogs.MsgTexts().size(), 2);
        Retype(w.Text1, "5");
        // Enter is ignored in the points box, so the focus has to move before Enter can finish the
        // edit.
        w.txtEditCall->setFocus();
        keys::Click(w.txtEditCall, Qt::Key_Return);
    });
    EXPECT_EQ(ReadAll(logPath), kLine1 + kLine2 +
                                    "\"W1AW\",\"599\",\"MA\",\"599\",\"USA\",\"2013/01/26\",\"22:17:00\",5\r\n" +
                                    kLine4);
}

TEST_F(EditContact, ZeroPointsAreStored) {
    Start(kLine1 + kLine2 + kLine3 + kLine4);
    Edit(1, [&](class frmEditCon& w) {
        Retype(w.Text1, "0");
        w.txtEditCall->setFocus();
        keys::Click(w.txtEditCall, Qt::Key_Return);
    });
    EXPECT_TRUE(ReadAll(logPath).startsWith(
        "\"K1ABC\",\"599\",\"CT\",\"599\",\"USA\",\"2013/01/26\",\"22:15:03\",0\r\n"));
    // Record 1 falls from 2 points to 0, so 16 becomes 14. A stored zero counts as a value, not as
    // an empty box.
    EXPECT_EQ(State().Score.TotalPoints, 14);
}

TEST_F(EditContact, CloseRequestIsRefused) {
    Start(kLine1 + kLine2 + kLine3 + kLine4);
    Edit(1, [&](class frmEditCon& w) {
        w.close();
        EXPECT_TRUE(w.isVisible());
        // Done still works after the refused close, and it is needed here because Edit fails a
        // window left open.
        w.cmdDone->click();
    });
}

}  // namespace
