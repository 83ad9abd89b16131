// The voice keyer window's boxes and buttons, driven by real key events:
// what each box lets through, Browse, Done and "wave2.txt".
#include "transmit/voice_keyer_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "log/log_test_support.h"
#include "model/state.h"
#include "platform/devices/serial_port.h"
#include "platform/settings.h"
#include "platform/vbtimer.h"
#include "platform/widgets/vb_textbox.h"
#include "support/pty_pair.h"
#include "support/qt_printers.h"
#include "support/scripted_dialogs.h"

namespace {

class VoiceKeyerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        FreshLogState();
        ASSERT_TRUE(pty.Ok());
        pty.BecomeCom(3);
        phone = &PhoneFrm();
        phone->show();
        QApplication::setActiveWindow(phone);
        ASSERT_TRUE(QTest::qWaitForWindowActive(phone));
    }
    void TearDown() override { delete PhoneFrmIfLoaded(); }

    // Types into a box as the operator does: focus, select all, type, leave by Tab.
    void TypeInto(VbTextBox* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    QString StartFile(const char* name) const { return State().Folders.StartDir + "/" + name; }

    ScopedScriptedDialogs dialogs;
    PtyPair pty;
    class PhoneFrm* phone = nullptr;
};

TEST_F(VoiceKeyerWindow, DoneWritesTheThirteenLinesAndTheyLoadBack) {
    TypeInto(phone->Text1, QStringLiteral("  /home/op/waves/cq.wav  "));
    TypeInto(phone->Text10, QStringLiteral("3"));
    EXPECT_TRUE(phone->CommPhone->PortOpen()) << "leaving the port box opens the port";
    QTest::mouseClick(phone->Option2, Qt::LeftButton);
    TypeInto(phone->txtPHLoop, QStringLiteral("0.5"));
    TypeInto(phone->Text11, QStringLiteral("&h278"));
    EXPECT_EQ(phone->Text11->Text(), "&H278");
    QTest::mouseClick(phone->Command1, Qt::LeftButton);
    EXPECT_FALSE(phone->isVisible());
    EXPECT_EQ(ReadAll(StartFile("wave2.txt")),
              "\"/home/op/waves/cq.wav\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
              "\"3\"\r\n1\r\n\"0.5\"\r\n\"&H278\"\r\n");
    EXPECT_TRUE(dialogs.Boxes().empty());

    delete phone;
    class PhoneFrm& fresh = PhoneFrm();
    fresh.ApplySettings(ReadVoiceSettings(ReadAll(StartFile("wave2.txt"))));
    EXPECT_EQ(fresh.Text1->Text(), "/home/op/waves/cq.wav");
    EXPECT_EQ(fresh.Text10->Text(), "3");
    EXPECT_TRUE(fresh.Option2->isChecked());
    EXPECT_EQ(fresh.txtPHLoop->Text(), "0.5");
    EXPECT_EQ(fresh.tmrRepeat->Interval(), 500);
    EXPECT_EQ(fresh.Text11->Text(), "&H278");
}

// Mended: a failed write was silent; now the file is replaced whole or not at all.
TEST_F(VoiceKeyerWindow, ADoneThatCannotWriteSaysWhichFileAndWhy) {
    QFile::remove(StartFile("wave2.txt"));
    ASSERT_TRUE(QDir().mkpath(StartFile("wave2.txt")));  // a folder where the file goes
    phone->Command1->click();
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].title, "Error Saving Voice Keyer Settings");
    EXPECT_TRUE(dialogs.Boxes()[0].text.contains(StartFile("wave2.txt"))) << dialogs.Boxes()[0].text.toStdString();
    EXPECT_FALSE(phone->isVisible());
}

TEST_F(VoiceKeyerWindow, TheBoxesLetThroughWhatTheyHold) {
    // Mended: a double quote reached the path boxes by paste and broke the file.
    phone->Text1->setFocus();
    QTest::keyClicks(phone->Text1, QStringLiteral("/w/\"a\".wav"));
    EXPECT_EQ(phone->Text1->Text(), "/w/a.wav");
    QApplication::clipboard()->setText(QStringLiteral("\"/w/b.wav\""));
    phone->Text2->setFocus();
    phone->Text2->paste();
    EXPECT_EQ(phone->Text2->Text(), "/w/b.wav");

    phone->Text11->setFocus();
    phone->Text11->selectAll();
    QTest::keyClicks(phone->Text11, QStringLiteral("&h3\"bc"));
    EXPECT_EQ(phone->Text11->Text(), "&H3BC");

    const struct {
        const char* typed;
        const char* left;  // after the box loses the focus
        int intervalMs;
    } repeats[] = {{"0.5", "0.5", 500}, {"59.9", "59.9", 59900}, {"60", "0", 0}, {"1-2e", "12", 12000},
                   {"1.2.3", "0", 0}};
    for (const auto& r : repeats) {
        TypeInto(phone->txtPHLoop, QString::fromLatin1(r.typed));
        EXPECT_EQ(phone->txtPHLoop->Text(), r.left) << r.typed;
        EXPECT_EQ(phone->tmrRepeat->Interval(), r.intervalMs) << r.typed;
    }

    // The port box selects its text as it gets the focus, and keeps a number.
    phone->Text10->SetText(QStringLiteral("12"));
    phone->Text10->setFocus();
    EXPECT_EQ(phone->Text10->SelLength(), 2);
    QTest::keyClicks(phone->Text10, QStringLiteral("x"));
    QTest::keyClick(phone->Text10, Qt::Key_Tab);
    EXPECT_EQ(phone->Text10->Text(), "0");
    EXPECT_TRUE(dialogs.Boxes().empty()) << "port 0 opens nothing";
}

TEST_F(VoiceKeyerWindow, LeavingThePortBoxReopensThePortWithBothLinesLow) {
    SerialPort cw(SerialUser::CwKeyer);
    cw.SetCommPort(3);
    ASSERT_TRUE(cw.SetPortOpen(true));
    TypeInto(phone->Text10, QStringLiteral("3"));
    EXPECT_FALSE(cw.PortOpen()) << "the CW keyer's port is closed first";
    ASSERT_TRUE(phone->CommPhone->PortOpen());
    EXPECT_EQ(phone->CommPhone->CommPort(), 3);
    EXPECT_FALSE(phone->CommPhone->RTSEnable());
    EXPECT_FALSE(phone->CommPhone->DTREnable());

    // Port 0 leaves an open port as it is.
    TypeInto(phone->Text10, QStringLiteral("0"));
    EXPECT_TRUE(phone->CommPhone->PortOpen());

    // A port that cannot be opened: the box, once.
    SaveSetting(QStringLiteral("SerialDevice7"), QStringLiteral("/nonexistent/tty"));
    TypeInto(phone->Text10, QStringLiteral("7"));
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].title, "Invalid port.");
    EXPECT_EQ(dialogs.Beeps(), 1);
    EXPECT_FALSE(phone->CommPhone->PortOpen());
}

TEST_F(VoiceKeyerWindow, EachBrowseFillsItsOwnBox) {
    for (int button = 2; button <= 10; ++button) {
        const QString path = QStringLiteral("/home/op/waves/F%1.WAV").arg(button - 1);
        dialogs.QueueFile(path);
        phone->Command[button]->click();
        EXPECT_EQ(phone->Text[button - 1]->Text(), path);
        EXPECT_EQ(QApplication::focusWidget(), phone->Command1);
    }
    const BoxRecord& box = dialogs.Boxes().back();
    EXPECT_EQ(box.kind, BoxKind::OpenFile);
    EXPECT_EQ(box.filter, "(*.wav) (*.wav *.WAV)");
    EXPECT_TRUE(box.hidePatterns) << "the dialog shows the filter as (*.wav)";
    EXPECT_EQ(box.preset, "");
    EXPECT_EQ(dialogs.Beeps(), 0);
}

TEST_F(VoiceKeyerWindow, ACancelledBrowseOrAPathWithAQuoteBeepsAndChangesNothing) {
    phone->Text1->SetText(QStringLiteral("/w/old.wav"));
    dialogs.QueueFileCancel();
    phone->Command[2]->click();
    // Mended: the settings file cannot hold a double quote.
    dialogs.QueueFile(QStringLiteral("/w/\"new\".wav"));
    phone->Command[2]->click();
    EXPECT_EQ(phone->Text1->Text(), "/w/old.wav");
    EXPECT_EQ(dialogs.Beeps(), 2);
}

// The boxes are the live settings: closing the window must not lose them.
TEST_F(VoiceKeyerWindow, TheCloseBoxHidesTheWindowAndKeepsItsSettings) {
    phone->Text1->SetText(QStringLiteral("/w/cq.wav"));
    phone->close();
    EXPECT_FALSE(phone->isVisible());
    ASSERT_EQ(PhoneFrmIfLoaded(), phone);
    EXPECT_EQ(PhoneFrm().Text1->Text(), "/w/cq.wav");
}

}  // namespace
