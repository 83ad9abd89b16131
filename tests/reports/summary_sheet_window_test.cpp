/*
 * Drives the summary sheet window as an operator would, with real clicks and key presses, and
 * checks what it leaves behind: the submission file, the message boxes and beeps, the stored
 * settings and the shared preferences file. The fixture gives the program temporary folders, a
 * four-contact log and a score before a form is loaded. File dialogs are answered from a queue, so
 * an answer must be queued before the button that opens the dialog is pressed.
 */
#include "reports/summary_sheet_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/settings.h"
#include "platform/widgets/key_clicks.h"
#include "platform/widgets/vb_textbox.h"
#include "reports/report_test_log.h"
#include "startup/shared_prefs.h"
#include "support/program_folders.h"
#include "support/qt_printers.h"
#include "support/scoped_screen.h"
#include "support/scripted_dialogs.h"

namespace {

class Form2Test : public ::testing::Test {
protected:
    void SetUp() override {
        ResetState();
        ProgramState& s = State();
        UseTempProgramFolders(s);
        // The spaces show later that writing trims the call, both in the offered file name and in
        // the state itself.
        s.Own.OwnCall = " K1ABC ";
        s.Own.OwnSpc = "CT";
        s.Own.ContestMode = "CW";
        // 27 points x (2 + 2) multipliers is the 108 expected as the claimed score.
        s.Score.SectionMults = 2;
        s.Score.CountryMults = 2;
        s.Score.TotalPoints = 27;
        AddMixedContacts(s.Log);
    }
    QString Data(const char* name) const { return State().Folders.DataDir + "/" + name; }

    // Types into a box as the operator does.
    static void TypeInto(VbTextBox* box, const QString& text) {
        box->setFocus();
        keys::Type(box, text);
    }

    ScopedFixedScreen screen_{9600, 7200, 9600, 7200};
    ScopedScriptedDialogs dialogs_;
};

}  // namespace

TEST_F(Form2Test, LaysOutTheSheetAndScalesItAtLoad) {
    // Takes the place of the fixture's 9600 x 7200 screen for this test. Both sides grow by 1.5,
    // taken from the whole screen: the work area's height would give only 10200 / 7200 = 1.417.
    ScopedFixedScreen large(14400, 10800, 14400, 10200);
    class Form2 form;
    form.Load();
    EXPECT_EQ(form.objectName(), "Form2");
    EXPECT_EQ(form.windowTitle(), "Summary Sheet Information");
    EXPECT_TRUE(form.Option6->isChecked());
    EXPECT_TRUE(form.Option19->isChecked());
    EXPECT_EQ(form.Command4->text(), "Write Cabrillo Summary");
    EXPECT_EQ(form.Control("Label11").Font().name, "MS Sans Serif");
    EXPECT_EQ(form.Control("Label6").Font().name, "Arial");
    EXPECT_DOUBLE_EQ(form.Control("Text1").Left(), 7320 * 1.5);
    EXPECT_DOUBLE_EQ(form.Control("Option18").Left(), 2640 * 1.5);  // inside its frame
    EXPECT_DOUBLE_EQ(form.Control("Line2").Y2(), 4200 * 1.5);
    EXPECT_DOUBLE_EQ(form.Control("Label1").Font().size, 9.75 * 1.5);
    EXPECT_DOUBLE_EQ(form.FormLeft(), (14400 - form.FormWidth()) / 2);
    // Centred on the full screen height of 10800, not on the work area, then raised by 170 twips.
    EXPECT_DOUBLE_EQ(form.FormTop(), (10800 - form.FormHeight()) / 2 - 170);
    EXPECT_TRUE(dialogs_.Boxes().empty());
}

// The whole road: details typed with real keys, the options clicked, the button
// pressed with Space, the save dialog answered, then the file byte for byte.
TEST_F(Form2Test, TypedDetailsWriteTheSubmissionFileAndAreRemembered) {
    class Form2 form;
    form.Load();
    form.show();
    // Qt gives keyboard focus only to widgets of the active window, so the form is made active
    // before typing.
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(form.Text5->Text(), "");

    // Each choice shows in the file: this one adds the CATEGORY-ASSISTED line, the next puts HIGH
    // in the CATEGORY line.
    QTest::mouseClick(form.Option1, Qt::LeftButton);  // Single Assisted
    QTest::mouseClick(form.Option18, Qt::LeftButton);  // High
    TypeInto(form.Text2, "k1abc w1xyz");
    TypeInto(form.Text1, "ct");
    // The spaces around the name and after the club stay in the submission file but are trimmed
    // when the details are remembered.
    TypeInto(form.Text10, "Yankee Clipper Contest Club ");
    TypeInto(form.Text5, "  Jane Roe ");
    TypeInto(form.Text6, "12 Main St");
    TypeInto(form.Text7, "Springfield, CT 06001");
    TypeInto(form.Text8, "k1abc@example.com");
    TypeInto(form.Text11, "Great conditions!");
    EXPECT_EQ(form.Text1->Text(), "CT");  // typed in capitals
    EXPECT_EQ(form.Text2->Text(), "K1ABC W1XYZ");
    EXPECT_EQ(form.Text11->Text(), "Great conditions!");  // the other boxes as typed

    dialogs_.QueueFile(Data("K1ABC.log"));
    form.Command4->setFocus();
    keys::Click(form.Command4, Qt::Key_Space);

    const auto saves = dialogs_.BoxesOf(BoxKind::SaveFile);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].preset, Data("K1ABC.log"));  // the own call trimmed
    EXPECT_TRUE(saves[0].promptOverwrite);
    EXPECT_EQ(State().Own.OwnCall, "K1ABC");

    // The last log entry is stored as 2005/12/4 and 9:05 with no section, and must come out as
    // 2005-12-04, 0905 and DX. The report sent goes before the own section and the report received
    // after the other call, so W1AW's 579 and 599 would show a mix-up.
    const QByteArray expected =
        "START-OF-LOG: 2.0\r\n"
        "ARRL-SECTION: CT\r\n"
        "CONTEST: CQ-160-CW\r\n"
        "CALLSIGN: K1ABC\r\n"
        "CATEGORY: SINGLE-OP 160M HIGH\r\n"
        "CATEGORY-ASSISTED: ASSISTED\r\n"
        "CLAIMED-SCORE: 108\r\n"
        "OPERATORS: K1ABC W1XYZ\r\n"
        "CLUB: Yankee Clipper Contest Club \r\n"
        "NAME:   Jane Roe \r\n"
        "ADDRESS: 12 Main St\r\n"
        "ADDRESS: Springfield, CT 06001\r\n"
        "EMAIL: k1abc@example.com\r\n"
        "SOAPBOX: Great conditions!\r\n"
        "QSO:  1800 CW 2005-12-03 0012 K1ABC         579 CT     W1AW          599 MA\r\n"
        "QSO:  1800 CW 2005-12-03 0015 K1ABC         599 CT     VE3XYZ        599 ON\r\n"
        "QSO:  1800 CW 2005-12-03 0102 K1ABC         599 CT     DL1ABC        599 14\r\n"
        "QSO:  1800 CW 2005-12-04 0905 K1ABC         599 CT     JA1XX         559 DX\r\n"
        "END-OF-LOG:\r\n";
    EXPECT_EQ(FileBytes(Data("K1ABC.log")), expected);

    const auto msgs = dialogs_.BoxesOf(BoxKind::Msg);
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0].title, "File Written Successfully.");
    EXPECT_EQ(msgs[0].text, "The file was successfully written to the directory:\r\n\r\n" + Data("K1ABC.log") +
                                ".\r\n\r\nAttach this file to an e-mail addressed for contest submission.  If "
                                "you wish to print this file, you can open it with Notepad or Wordpad to print.");
    EXPECT_EQ(msgs[1].title, "  Thanks!");
    EXPECT_EQ(msgs[1].text,
              "Thanks for using this program.  I hope that you enjoyed it!  If so, please tell a friend!");
    // One beep for each of the two messages.
    EXPECT_EQ(dialogs_.Beeps(), 2);
    EXPECT_EQ(form.focusWidget(), form.Command3);
    EXPECT_TRUE(form.isVisible());  // writing does not close the sheet

    // Remembered trimmed, in the settings and in the shared preferences file.
    EXPECT_EQ(GetSetting("UserAddressName"), "Jane Roe");
    EXPECT_EQ(GetSetting("UserAddressLine1"), "12 Main St");
    EXPECT_EQ(GetSetting("UserAddressLine2"), "Springfield, CT 06001");
    EXPECT_EQ(GetSetting("UserEMail"), "k1abc@example.com");
    EXPECT_EQ(GetSetting("UserARRLSection"), "CT");
    EXPECT_EQ(GetSetting("UserClubName"), "Yankee Clipper Contest Club");
    const QByteArray prefs = FileBytes(State().Folders.SharedDir + "/SharedUserPreferences.xml");
    // Each element is looked for together with its closing line break, and streaming it names the
    // missing one on failure.
    for (const char* element :
         {"<OWN_ADDRESS_NAME>Jane Roe</OWN_ADDRESS_NAME>\r\n", "<OWN_ADDRESS_LINE1>12 Main St</OWN_ADDRESS_LINE1>\r\n",
          "<OWN_ADDRESS_LINE2>Springfield, CT 06001</OWN_ADDRESS_LINE2>\r\n",
          "<OWN_EMAIL>k1abc@example.com</OWN_EMAIL>\r\n", "<OWN_ARRL_SECTION>CT</OWN_ARRL_SECTION>\r\n",
          "<OWN_CLUB_NAME>Yankee Clipper Contest Club</OWN_CLUB_NAME>\r\n"})
        EXPECT_TRUE(prefs.contains(element)) << element;

    // Done hides the sheet; the next opening shows the remembered details and
    // starts the rest afresh.
    keys::Click(form.Command3, Qt::Key_Space);
    EXPECT_FALSE(form.isVisible());
    // A new form has to get these values from storage, not from the first window. Options 1 and 18
    // were chosen before, yet Option6 and Option19 are checked again, and Text2 and Text11 are
    // empty.
    class Form2 again;
    again.Load();
    EXPECT_EQ(again.Text5->Text(), "Jane Roe");
    EXPECT_EQ(again.Text10->Text(), "Yankee Clipper Contest Club");
    EXPECT_EQ(again.Text1->Text(), "CT");
    EXPECT_EQ(again.Text2->Text(), "");
    EXPECT_EQ(again.Text11->Text(), "");
    EXPECT_TRUE(again.Option6->isChecked());
    EXPECT_TRUE(again.Option19->isChecked());
}

TEST_F(Form2Test, AFolderInTheWayIsReportedAndNothingIsRemembered) {
    // A folder with the file's own name can't be opened for writing as a file, and the folder
    // inside keeps it from being empty, so a plain remove of it fails too.
    QDir().mkpath(Data("K1ABC.log") + "/inside");
    class Form2 form;
    form.Load();
    form.show();
    QApplication::setActiveWindow(&form);
    TypeInto(form.Text5, "Jane Roe");
    dialogs_.QueueFile(Data("K1ABC.log"));
    QTest::mouseClick(form.Command4, Qt::LeftButton);

    const auto msgs = dialogs_.BoxesOf(BoxKind::Msg);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].title, "Unable to write file.");
    EXPECT_FALSE(msgs[0].text.isEmpty());
    for (const BoxRecord& b : dialogs_.Boxes()) EXPECT_NE(b.title, "File Written Successfully.");
    EXPECT_EQ(dialogs_.Beeps(), 1);
    // The second argument comes back when nothing is stored, so "unset" shows that no name was
    // saved.
    EXPECT_EQ(GetSetting("UserAddressName", "unset"), "unset");
    EXPECT_FALSE(QFile::exists(State().Folders.SharedDir + "/SharedUserPreferences.xml"));
    EXPECT_TRUE(QDir(Data("K1ABC.log") + "/inside").exists());
    EXPECT_TRUE(form.isVisible());

    // Cancel in the save dialog: nothing at all.
    dialogs_.Clear();
    dialogs_.QueueFileCancel();
    QTest::mouseClick(form.Command4, Qt::LeftButton);
    EXPECT_TRUE(dialogs_.BoxesOf(BoxKind::Msg).empty());
    EXPECT_EQ(dialogs_.Beeps(), 0);
}
