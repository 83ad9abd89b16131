// The DX spotting window end to end: the real main window and setup window,
// driven by clicks and keys, with a socat pty pair as the TNC on COM 3.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "log/form1_test_support.h"
#include "platform/widgets/key_clicks.h"
#include "platform/devices/serial_port.h"
#include "platform/vbtimer.h"
#include "platform/widgets/vb_textbox.h"
#include "spotting/dx_spotting_rules.h"
#include "spotting/dx_spotting_window.h"
#include "spotting/spot_lines.h"
#include "spotting/spotting_window_fixture.h"
#include "support/program_folders.h"
#include "support/socat_pty.h"

namespace {

// The whole text box after a successful open. Tests compare it for equality, so a second open or a
// stray message makes them fail.
const QByteArray kAttemptAndOpen = "** Attempting to Open Port **\r\n\r\n** TNC Serial Port Open **\r\n\r\n";

// Builds the 14 lines of the settings file: texts in quotes, numbers bare, the list flag as
// #FALSE#. Each arg() call fills the lowest markers left, so the calls must follow the order of
// the lines. The handshake counts from 1: 4 stands for Option4, which the port reports as 3.
QByteArray SettingsFile(const char* baud, const char* parity, const char* data, const char* stop, int port,
                        const char* power, const char* route, int handshake, const char* dxOnly = "0",
                        const char* list = "#FALSE#") {
    return QStringLiteral("\"%1\"\r\n\"%2\"\r\n\"%3\"\r\n\"%4\"\r\n%5\r\n\"%6\"\r\n\"%7\"\r\n0\r\n%8\r\n%9\r\n")
               .arg(baud, parity, data, stop)
               .arg(port)
               .arg(power, route)
               .arg(handshake)
               .arg(QString::fromLatin1(dxOnly))
               .toLatin1() +
           QByteArray(list) + "\r\n\"03\"\r\n\"\"\r\n\"\"\r\n";
}

class SpottingTest : public SpottingWindowFixture {
protected:
    void SetUp() override {
        SpottingWindowFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running without a pty pair.
        ASSERT_TRUE(tnc_.Ok());
        tnc_.BecomeCom(3);
    }

    // The TNC route chosen and opened the way a new user does it: TNC, COM 3, DTR, Done.
    class PacketSpotfrm& OpenTncAsNewUser() {
        // The word "class" is needed because a function of the same name hides the type.
        class PacketSpotfrm& w = Configure();
        ClickRoute(w, QStringLiteral("TNC"));
        // The buttons count from 0, so index 2 is COM 3.
        Click(w.optComm[2]);
        Click(w.optPowerDTR);
        Click(w.cmdDone);
        return w;
    }

    SocatPty tnc_;
};

TEST_F(SpottingTest, ANewUserOpensTheTncAndSpotsBecomeRowsAndLabels) {
    class PacketSpotfrm& w = OpenTncAsNewUser();
    // The user chose only route, port and power; 9600, N, 8, 1, handshake 3 and "03" come from the
    // preset that the TNC route brings.
    EXPECT_EQ(SettingsBytes(),
              QByteArray("\"9600\"\r\n\"N\"\r\n\"8\"\r\n\"1\"\r\n3\r\n\"D\"\r\n\"TNC\"\r\n0\r\n3\r\n0\r\n#FALSE#\r\n"
                         "\"03\"\r\n\"\"\r\n\"\"\r\n"));
    EXPECT_EQ(w.txtUnProcessed->Text(), QString::fromLatin1(kAttemptAndOpen));
    EXPECT_TRUE(w.isHidden());
    EXPECT_FALSE(w.Label4->isHidden());
    EXPECT_FALSE(Main().lblDX->isHidden());
    EXPECT_TRUE(Main().txtDX->isHidden());
    EXPECT_EQ(tnc_.Received(100), QByteArray());  // opening sends nothing

    // A node's traffic: a prompt ended by CR alone, a spot, the spot again in
    // other letter case, a spot whose CR LF comes in two reads.
    const QString spot = SpotLine(QStringLiteral("1823.5"), QStringLiteral("G3XYZ"), QStringLiteral("CQ"));
    // The lower-case copy must be recognised as the same spot, so the comparison may not depend on
    // letter case.
    tnc_.Send("K1XX-5> \r" + spot.toLatin1() + spot.toLower().toLatin1());
    ASSERT_TRUE(Within([&] { return Main().txtDX->topLevelItemCount() == 1; }));
    const QString second = SpotLine(QStringLiteral("1830.0"), QStringLiteral("K1ABD"));
    // Everything but the final LF goes out first. The pause lets the CR be read by itself, and the
    // LF that follows must not count as another line end.
    tnc_.Send(second.left(second.size() - 1).toLatin1());
    QTest::qWait(400);
    tnc_.Send("\n");
    ASSERT_TRUE(Within([&] { return Main().txtDX->topLevelItemCount() == 2; }));
    // Time for a late repeat to turn up; checked at once, the count could be right only because
    // nothing had been read yet.
    QTest::qWait(700);
    EXPECT_EQ(Main().txtDX->topLevelItemCount(), 2);  // the repeat showed nothing
    // The lone CR after the prompt is shown as CR LF, the repeated spot is missing, and the split
    // CR LF is still a single line end.
    EXPECT_EQ(w.txtUnProcessed->Text(), QString::fromLatin1(kAttemptAndOpen) + QStringLiteral("K1XX-5> \r\n") + spot + second);
    // New spots go in at the top, so the first one is now in row 1.
    EXPECT_EQ(Main().txtDX->topLevelItem(1)->text(0), "G3XYZ");
    EXPECT_EQ(Main().lblDXSpot[49]->text(), "K1");
    EXPECT_EQ(Main().lblDXSpot[48]->text(), "G3");
    EXPECT_FALSE(Main().lblDXSpot[48]->isHidden());

    // A right click on a label: the call in the call box, the focus moved on.
    QApplication::setActiveWindow(&Main());
    // The label shows only the prefix "G3", yet the click must deliver the full call.
    QTest::mouseClick(Main().lblDXSpot[48], Qt::RightButton);
    EXPECT_TRUE(Within([&] { return Main().txtCall->Text() == "G3XYZ" && !Main().txtCall->hasFocus(); }));
}

TEST_F(SpottingTest, EscSendsTheCommandByteAndEnterTheLineWithACarriageReturn) {
    OpenTncAsNewUser();
    // Done hid the window but left the link open.
    class PacketSpotfrm& w = Configure();  // shown again: nothing reloads
    EXPECT_EQ(w.txtUnProcessed->Text(), QString::fromLatin1(kAttemptAndOpen));
    w.txtSent->setFocus();
    keys::Click(w.txtSent, Qt::Key_Escape);
    // The hex box holds "03", which goes out as one byte without a carriage return.
    EXPECT_EQ(tnc_.Received(300), QByteArray("\x03"));
    keys::Type(w.txtSent, QStringLiteral("C K1XX-5"));
    keys::Click(w.txtSent, Qt::Key_Return);
    EXPECT_EQ(tnc_.Received(300), QByteArray("C K1XX-5\r"));
    EXPECT_EQ(w.txtSent->Text(), "");
    keys::Click(w.txtSent, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(tnc_.Received(300), QByteArray("\x03"));
    keys::Click(w.txtSent, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);  // not the command key
    w.txtHex->SetText(QStringLiteral("G1"));
    keys::Click(w.txtSent, Qt::Key_Escape);  // no hexadecimal digits: nothing
    // One wait covers both keys: neither Ctrl+Shift+C nor Esc with "G1" in the box has sent a
    // byte.
    EXPECT_EQ(tnc_.Received(300), QByteArray());
    EXPECT_FALSE(w.chkDX->isChecked());
}

TEST_F(SpottingTest, TheSavedRouteOpensWhenTheWindowIsFirstShown) {
    // The route is in lower case on purpose: it must still select the "TNC" row.
    WriteSettings(SettingsFile("4800", "E", "7", "2", 3, "D", "tnc", 4, "1"));
    Main();
    EXPECT_EQ(PacketSpotfrmIfLoaded(), nullptr);  // not at program start
    QApplication::setActiveWindow(&Main());
    Main().txtCall->setFocus();
    QTest::keyClick(Main().txtCall, Qt::Key_D, Qt::ControlModifier);
    QTest::qWait(20);
    class PacketSpotfrm* w = PacketSpotfrmIfLoaded();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isHidden());
    EXPECT_EQ(w->txtUnProcessed->Text(), QString::fromLatin1(kAttemptAndOpen));
    EXPECT_EQ(w->RouteListText(), "TNC");
    for (QRadioButton* on : {w->optComm[2], w->optBaud48, w->optParityEven, w->optData7, w->optStop2,
                             w->optPowerDTR, w->Option4})
        EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
    // 19200 is the design setting, so a cleared button shows that the file's speed replaced it.
    EXPECT_FALSE(w->optBaud192->isChecked());
    EXPECT_FALSE(w->chkDX->isChecked());  // whatever the file says
    EXPECT_TRUE(w->fraBaud->isEnabled());
    EXPECT_FALSE(w->txtTelnetHost->isEnabled());
    EXPECT_EQ(w->comComm1->Settings(), "4800,E,7,2");
    // The file's 4 counts from 1, the port's property from 0.
    EXPECT_EQ(w->comComm1->Handshaking(), 3);
    EXPECT_TRUE(w->comComm1->DTREnable());
    EXPECT_TRUE(w->comComm1->RTSEnable());
}

TEST_F(SpottingTest, RouteNoneAndDoneGiveTheRoomBackTenTimesOver) {
    struct Geometry {
        QString name;
        double top, height;
    };
    // Positions before the spotting area first opens. Controls with DX in their name and the
    // frequency labels are left out, as they belong to that area. A line has no top, so its Y1 is
    // kept.
    std::vector<Geometry> before;
    for (const auto& c : Main().Controls())
        if (!c->Name().contains(u"DX") && !c->Name().startsWith(u"lblFreqSpot"))
            before.push_back({c->Name(), c->IsLine() ? c->Y1() : c->Top(), c->Height()});
    class PacketSpotfrm& w = Configure();
    for (int cycle = 0; cycle < 10; ++cycle) {
        // The first round uses the window opened above; later rounds must show it again because
        // Done hid it.
        if (cycle > 0) Configure();
        ClickRoute(w, QStringLiteral("TNC"));
        // Even rounds open the band labels, odd ones the list, so the room taken by either layout
        // has to be given back.
        Click(cycle % 2 ? w.OptList : w.OptBand);
        Click(w.cmdDone);
        ASSERT_FALSE(w.Label4->isHidden());
        EXPECT_TRUE(Main().lblDX->isHidden() == (cycle % 2 == 1));
        Configure();
        ClickRoute(w, QStringLiteral("None"));
        Click(w.cmdDone);
        EXPECT_TRUE(Main().lblDX->isHidden());
        EXPECT_TRUE(Main().txtDX->isHidden());
    }
    for (const Geometry& g : before) {
        const DesignControl& c = Main().Control(g.name);
        // The tolerance of 15 allows for rounding only. An error of two pixels in each round would
        // add up to twenty and fail.
        EXPECT_NEAR(c.IsLine() ? c.Y1() : c.Top(), g.top, 15) << g.name.toStdString();  // within a pixel
        EXPECT_NEAR(c.Height(), g.height, 15) << g.name.toStdString();
    }
}

TEST_F(SpottingTest, ARouteNoneFileShowsTheWholeHelpAndOpensNothing) {
    WriteSettings(SettingsFile("19200", "N", "8", "1", 1, "N", "None", 1));
    class PacketSpotfrm& w = Configure();
    EXPECT_EQ(w.txtUnProcessed->Text(), RouteHelpText(u"None"));
    EXPECT_EQ(w.txtUnProcessed->Caret(), 1);
    EXPECT_TRUE(w.Label4->isHidden());
    // With no route there is nothing to set or send, but Done must stay usable to leave the
    // window.
    for (QWidget* off : std::initializer_list<QWidget*>{w.Frame2, w.txtSent, w.Command1, w.fraPort, w.txtTelnetHost})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_TRUE(w.cmdDone->isEnabled());
}

TEST_F(SpottingTest, TheSpeedIsComparedWithTrailingBlanksRemovedOnly) {
    WriteSettings(SettingsFile(" 9600", "N", "8", "1", 3, "N", "Telnet", 1));
    class PacketSpotfrm& w = Configure();
    // The leading blank makes " 9600" match no speed, and the designed 19200 does not stay
    // selected in its place.
    for (QRadioButton* b : {w.optBaud12, w.optBaud24, w.optBaud48, w.optBaud96, w.optBaud144, w.optBaud192})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_EQ(w.Label6->text(), "Type text to send and press enter:");
    EXPECT_TRUE(w.txtTelnetHost->isEnabled());
    // The telnet route is opened at once; its empty port box stops it there.
    EXPECT_EQ(w.txtUnProcessed->Text(), AttemptingToOpenText());
    EXPECT_TRUE(w.Label4->isHidden());
}

TEST_F(SpottingTest, APortOutsideOneToTenStopsTheRestoreAfterTheRoute) {
    WriteSettings(SettingsFile("4800", "E", "7", "2", 11, "D", "Telnet", 4));
    class PacketSpotfrm& w = Configure();
    // The route is applied before the port is checked, so Telnet is selected although the port,
    // 11, ends the restore.
    EXPECT_EQ(w.RouteListText(), "Telnet");
    // The help text stands here alone, without the attempt message that opening would have
    // written.
    EXPECT_EQ(w.txtUnProcessed->Text(), RouteHelpText(u"Telnet"));
    EXPECT_TRUE(w.txtTelnetHost->isEnabled());
    EXPECT_TRUE(w.optBaud192->isChecked());  // serial buttons as designed
    EXPECT_TRUE(w.optComm[0]->isChecked());
    EXPECT_TRUE(w.Label4->isHidden());      // not opened
}

TEST_F(SpottingTest, AnUnknownRouteCountsAsNoneAndIsSavedAsItStands) {
    WriteSettings(SettingsFile("9600", "N", "8", "1", 3, "N", "Packet", 1));
    class PacketSpotfrm& w = Configure();
    // "Packet" matches no row of the list, so nothing is selected.
    EXPECT_EQ(w.RouteListText(), "");
    EXPECT_TRUE(w.Label4->isHidden());  // the restore does not open it
    Click(w.cmdDone);                   // nor does Done
    EXPECT_TRUE(w.Label4->isHidden());
    EXPECT_TRUE(w.isHidden());
    // The save writes the route text as it was read, not the empty selection; otherwise Done would
    // wipe the file's value.
    EXPECT_TRUE(SettingsBytes().contains("\r\n\"Packet\"\r\n"));
    EXPECT_TRUE(Main().lblDX->isHidden());
    EXPECT_TRUE(Main().txtDX->isHidden());
}

TEST_F(SpottingTest, ADamagedFileStopsTheRestoreQuietly) {
    // The fifth value has to be a number. The four texts before it are already stored when reading
    // fails, but the route after it is not reached.
    WriteSettings("\"9600\"\r\n\"N\"\r\n\"8\"\r\n\"1\"\r\n\"three\"\r\n");
    class PacketSpotfrm& w = Configure();
    EXPECT_EQ(w.RouteListText(), "");
    EXPECT_EQ(w.txtUnProcessed->Text(), "");
    EXPECT_TRUE(dialogs_.Boxes().empty());
    EXPECT_EQ(w.Vars.BaudText, "9600");  // read before the failure
}

TEST_F(SpottingTest, AFirstSaveBeforeTheTncWasOpenedRestoresNextTime) {
    // Choosing Telnet does not run the TNC preset, so the design values 19200 and port 1 are
    // saved, and the command byte stays empty.
    class PacketSpotfrm& w = Configure();
    ClickRoute(w, QStringLiteral("Telnet"));
    Click(w.cmdDone);
    EXPECT_EQ(SettingsBytes(),
              QByteArray("\"19200\"\r\n\"N\"\r\n\"8\"\r\n\"1\"\r\n1\r\n\"N\"\r\n\"Telnet\"\r\n0\r\n1\r\n0\r\n#FALSE#\r\n"
                         "\"\"\r\n\"\"\r\n\"\"\r\n"));
    // A file of the original program's first save: the empty texts and zeros read as design values.
    WriteSettings("\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n0\r\n\"\"\r\n\"TNC\"\r\n0\r\n0\r\n0\r\n#FALSE#\r\n\"03\"\r\n\"\"\r\n\"\"\r\n");
    // A window that is merely shown again does not read the file, so it has to be unloaded first.
    w.Unload();
    QCoreApplication::processEvents();
    // A port of 0 is read as COM 1, whereas the fixture put the pty on COM 3.
    SaveSetting(QStringLiteral("SerialDevice1"), tnc_.DevicePath());
    class PacketSpotfrm& again = Configure();
    EXPECT_EQ(again.txtUnProcessed->Text(), QString::fromLatin1(kAttemptAndOpen));
    EXPECT_EQ(again.comComm1->Settings(), "19200,N,8,1");
    EXPECT_TRUE(again.optComm[0]->isChecked());
}

TEST_F(SpottingTest, ClickingTncAgainResetsThePresetButKeepsPortAndPower) {
    class PacketSpotfrm& w = OpenTncAsNewUser();
    Configure();
    Click(w.optBaud24);  // a serial option closes the link
    EXPECT_TRUE(w.Label4->isHidden());
    EXPECT_TRUE(w.txtUnProcessed->Text().endsWith(u"\r\n\r\n** Port Closed **"));
    Click(w.optParityOdd);
    w.txtHex->SetText(QStringLiteral("1B"));
    // A click on the selected row changes no selection but must still apply the preset, undoing
    // 2400, odd parity and "1B".
    ClickRoute(w, QStringLiteral("TNC"));  // the row already selected
    EXPECT_TRUE(w.optBaud96->isChecked());
    EXPECT_TRUE(w.optParityNone->isChecked());
    EXPECT_TRUE(w.Option3->isChecked());
    EXPECT_EQ(w.txtHex->Text(), "03");
    EXPECT_TRUE(w.optComm[2]->isChecked());
    EXPECT_TRUE(w.optPowerDTR->isChecked());
    // The help text replaces the port messages rather than following them.
    EXPECT_EQ(w.txtUnProcessed->Text(), RouteHelpText(u"TNC"));

    Click(w.optStop2);
    Click(w.cmdDone);  // reopens with the new settings and saves them
    // The stop bits chosen after the preset survive Done, so reopening does not apply the preset
    // again.
    EXPECT_EQ(w.comComm1->Settings(), "9600,N,8,2");
    EXPECT_TRUE(SettingsBytes().startsWith("\"9600\"\r\n\"N\"\r\n\"8\"\r\n\"2\"\r\n3\r\n"));
}

TEST_F(SpottingTest, AFailedOpenClosesThePortBeforeTheWindowShowsModally) {
    SaveSetting(QStringLiteral("SerialDevice3"), QDir::current().filePath(QStringLiteral("no-such-tty")));
    WriteSettings(SettingsFile("9600", "N", "8", "1", 3, "N", "TNC", 3));
    Main();
    // The menu action does not return while the window is modal, so its state is sampled by a
    // timer that runs inside the modal loop.
    bool closedBeforeModal = false;
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, [&] {
        class PacketSpotfrm* w = PacketSpotfrmIfLoaded();
        // The first ticks may come before the window exists or is visible; the timer then simply
        // tries again.
        if (!w || !w->isVisible()) return;
        during.stop();
        closedBeforeModal = w->Label4->isHidden() && !w->Timer1->Enabled();
        w->hide();  // ends the modal display
    });
    // It must be running before the menu action, which blocks. Without the hide() above, the test
    // would hang there.
    during.start(5);
    Main().mnuDXSpotting->trigger();
    EXPECT_TRUE(closedBeforeModal);
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    EXPECT_EQ(dialogs_.Boxes()[0].title, "Invalid Comm Settings.");
    EXPECT_EQ(dialogs_.Beeps(), 1);
    // The failure message ends with two line ends and the closing message begins with two, hence
    // four in a row.
    EXPECT_EQ(PacketSpotfrm().txtUnProcessed->Text(),
              "** Attempting to Open Port **\r\n\r\n** Unable to open TNC Serial Port **\r\n\r\n\r\n\r\n** Port Closed **");
}

TEST_F(SpottingTest, AVanishedTncClosesThePortWithABeep) {
    class PacketSpotfrm& w = OpenTncAsNewUser();
    // Ends the pty pair, so the device disappears while the port is open.
    tnc_.Stop();
    ASSERT_TRUE(Within([&] { return w.Label4->isHidden(); }, 3000));
    EXPECT_FALSE(w.comComm1->PortOpen());
    EXPECT_TRUE(w.txtUnProcessed->Text().endsWith(u"\r\n\r\n** Port Closed **"));
    // One beep only: the timer stops with the port, so the loss is not reported again at each
    // tick.
    EXPECT_EQ(dialogs_.Beeps(), 1);
    EXPECT_FALSE(w.Timer1->Enabled());
}

TEST_F(SpottingTest, EnterWhileClosedOpensThePortFirst) {
    class PacketSpotfrm& w = OpenTncAsNewUser();
    Configure();
    // Closes the link by hand, leaving the window open to type in.
    Click(w.Command2);
    ASSERT_TRUE(w.Label4->isHidden());
    w.txtSent->setFocus();
    keys::Type(w.txtSent, QStringLiteral("SH/DX"));
    keys::Click(w.txtSent, Qt::Key_Return);
    // The line typed while the port was closed must arrive whole and once after the opening.
    EXPECT_EQ(tnc_.Received(300), QByteArray("SH/DX\r"));
    EXPECT_FALSE(w.Label4->isHidden());
}

TEST_F(SpottingTest, SpotLastSelectsThePlaceholder) {
    class PacketSpotfrm& w = Configure();
    Click(w.Command3);
    EXPECT_EQ(w.txtSent->Text(), "DX Frequency in kHz ");
    // The selection leaves out "DX " and the final blank, so typing a frequency replaces just the
    // placeholder.
    EXPECT_EQ(w.txtSent->SelText(), "Frequency in kHz");
}

TEST_F(SpottingTest, AFailedSaveShowsOneMessageAndDoneGoesOn) {
    QDir().mkpath(QDir::current().filePath(QStringLiteral("PackSpot.txt")));  // a folder stands in its way
    class PacketSpotfrm& w = Configure();
    ClickRoute(w, QStringLiteral("Telnet"));
    Click(w.cmdDone);
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    EXPECT_TRUE(dialogs_.Boxes()[0].text.contains(u"PackSpot.txt"));
    EXPECT_TRUE(w.isHidden());
    // The failed save must not stop the rest of Done: the room for the spots is opened all the
    // same.
    EXPECT_FALSE(Main().lblDX->isHidden());
}

TEST_F(SpottingTest, HostPortAndHexBoxesTakeNoQuoteOrLineEnd) {
    // The settings file keeps these values in quotes, one to a line, so a quote or line end inside
    // one would shift what is read back.
    class PacketSpotfrm& w = Configure();
    const struct {
        const char* route;
        VbTextBox* box;
        const char* typed;
        const char* pasted;
        const char* shown;
    } cases[] = {
        {"Telnet", w.txtTelnetHost, "dx\"node", ".ex\"am\r\nple", "dxnode.example"},
        {"Telnet", w.txtTelnetPort, "7\"3", "0\r\n\"0", "7300"},
        {"TNC", w.txtHex, "0\"", "\r\n3\"", "03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        // The route comes first, as it decides which boxes are enabled, and TNC also puts "03"
        // into the hex box; the box is therefore emptied only afterwards.
        ClickRoute(w, QString::fromLatin1(c.route));
        c.box->setFocus();
        c.box->SetText(QString());
        keys::Type(c.box, QString::fromLatin1(c.typed));
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        // Pasting takes another way in than typing and needs the same filter: 7"3 typed gives 73,
        // and the pasted part adds 00, making 7300.
        c.box->paste();
        EXPECT_EQ(c.box->Text(), c.shown);
    }
}

TEST_F(SpottingTest, TheWindowIgnoresAWindowManagerClose) {
    class PacketSpotfrm& w = Configure();
    w.close();
    // The window is neither unloaded nor hidden, so its link and settings are not lost by a close
    // from outside.
    EXPECT_EQ(PacketSpotfrmIfLoaded(), &w);
    EXPECT_FALSE(w.isHidden());
}

TEST_F(SpottingTest, TheTimerRedrawsTheLabelsAfter361QuietTicks) {
    class PacketSpotfrm& w = OpenTncAsNewUser();
    Main().BandMapSpots(QStringLiteral("G3XYZ"), QStringLiteral("1830"), QStringLiteral("x"));
    // The spot ages on the test clock alone; its label keeps the old colour until a redraw.
    clock_.Advance(700'000);
    const DesignControl& label = Main().Control(QStringLiteral("lblDXSpot_49"));
    // The timer has been running since the port was opened and may have counted already, so the
    // count starts afresh.
    w.LabelUpdateTimeCounter = 0;
    for (int i = 0; i < 360; ++i) w.Timer1_Timer();
    EXPECT_EQ(label.ForeColor(), 0x80FFFF);
    // Call 361 passes the limit: it redraws the label, which turns white, and sets the counter
    // back to 0.
    w.Timer1_Timer();
    EXPECT_EQ(label.ForeColor(), 0xFFFFFF);
    EXPECT_EQ(w.LabelUpdateTimeCounter, 0);
}

TEST_F(SpottingTest, ControlCharactersShowAsBlanksAndNothingIsSentBack) {
    class PacketSpotfrm& w = OpenTncAsNewUser();
    // The length 9 covers "bell", the bell byte, a blank and "nul". The zero byte is added
    // separately because a plain literal would end at it.
    tnc_.Send(QByteArray("bell\x07 nul", 9) + QByteArray(1, '\0') + "\x1b[2J end\r\n");
    ASSERT_TRUE(Within([&] { return w.txtUnProcessed->Text().endsWith(u"end\r\n"); }));
    // The widget can lag behind Text(), so it is brought up to date before its contents are read.
    w.txtUnProcessed->Sync();
    // Each control byte becomes one blank: bell plus the real blank make two, and so do the zero
    // byte and the escape. The escape sequence is shown, not carried out.
    EXPECT_TRUE(w.txtUnProcessed->toPlainText().endsWith(u"bell  nul  [2J end\n"));
    EXPECT_EQ(tnc_.Received(300), QByteArray());
}

}  // namespace
