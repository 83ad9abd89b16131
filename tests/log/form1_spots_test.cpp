// The main window's spot area: spots stored through BandMapSpots, the spot
// list, the band map with its labels, and the room PacketResize makes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "bandmaps/spectrum_map_window.h"
#include "log/form1_test_support.h"
#include "platform/widgets/key_clicks.h"
#include "platform/widgets/vb_textbox.h"
#include "platform/widgets/vbcolor.h"
#include "spotting/dx_spotting_window.h"
#include "spotting/spot_lines.h"

namespace {

// Sends spots through BandMapSpots and checks where they end up: the rows of txtDX, the slots of
// State().Spots, and the labels and ticks of the band map. SetUp fills a small country table
// before it loads the window, so G and K calls have a country. Tests that look at the map call
// OpenArea first; rows and slots are filled without it. A new spot takes slot 49 and moves the
// earlier ones down, and lblDXSpot[n] shows slot n. Spot ages follow the fixture's clock_, which
// the tests move by hand.
class SpotAreaTest : public Form1Fixture {
protected:
    void SetUp() override {
        Form1Fixture::SetUp();
        State().Cty.CtyPrefix[1] = "G";
        State().Cty.CtyName[1] = "England";
        State().Cty.CtyPrefix[2] = "K";
        State().Cty.CtyName[2] = "USA";
        State().Cty.CtyCount = 2;
        main_ = &LoadWindow();
    }

    // The spot area opened by the setup window's choice, as Done lays it out.
    void OpenArea(bool list = false) {
        class PacketSpotfrm& setup = PacketSpotfrm();
        // The choice has to be made before PacketResize, which lays the window out by it; row 0
        // would close the area instead.
        setup.List1->setCurrentRow(2);  // "Telnet": chosen, not opened
        if (list) setup.OptList->setChecked(true);
        else setup.OptBand->setChecked(true);
        main_->PacketResize();
    }

    // Dropping the first three characters of the built line moves its columns by three, so what
    // stands at 71 in the full line arrives at 68.
    void Spot(const QString& call, const QString& kHz, const QString& comment = {}) {
        const QString line = SpotLine(kHz, call, comment);
        main_->BandMapSpots(call, kHz, line.mid(3));
    }

    QLabel* SpotLabel(int slot) { return main_->lblDXSpot[slot]; }
    int32_t ForeColor(int slot) {
        return main_->Control(DesignForm::ItemName(QStringLiteral("lblDXSpot"), slot)).ForeColor();
    }
    QStringList Ticks() {
        QStringList t;
        for (QLabel* l : main_->lblFreqSpot) t << l->text();
        return t;
    }

    class Form1* main_ = nullptr;
};

TEST_F(SpotAreaTest, ASpotBecomesTheTopRowWithItsColumns) {
    Spot("G3XYZ", "1823.5", "CQ CQ");
    ASSERT_EQ(main_->txtDX->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = main_->txtDX->topLevelItem(0);
    EXPECT_EQ(row->text(0), "G3XYZ");
    EXPECT_EQ(row->text(1), "1.8235");
    EXPECT_EQ(row->text(2), "England");
    EXPECT_EQ(row->text(3), "");
    EXPECT_EQ(row->text(4), "de K1XX:  CQ CQ");
    EXPECT_EQ(row->text(6), "2359");  // 71-74 of the line: its columns 68-71
    EXPECT_EQ(main_->txtDX->headerItem()->text(3), "Status");
    // The Status column has no width but still counts, so the comment text stays at index 4.
    EXPECT_EQ(main_->txtDX->columnWidth(3), 0);

    Spot("K1ABD", "1830", "");
    EXPECT_EQ(main_->txtDX->topLevelItem(0)->text(0), "K1ABD");
    EXPECT_EQ(main_->txtDX->topLevelItem(1)->text(0), "G3XYZ");
    EXPECT_EQ(State().Spots.SpotCall[49], "K1ABD");
    // Frequencies are stored in MHz as float: 1823.5 kHz becomes 1.8235. The literal needs its f,
    // because the double 1.8235 is a different number and the comparison would fail.
    EXPECT_EQ(State().Spots.SpotFreq[48], 1.8235f);
}

TEST_F(SpotAreaTest, TheListKeepsTwoHundredRowsAndTheStoreFifty) {
    // The calls run from K0AA to K200AA. Two hundred rows keep K200AA down to K1AA, and fifty
    // slots keep K200AA down to K151AA, the oldest in slot 0.
    for (int i = 0; i < 201; ++i) Spot(QStringLiteral("K%1AA").arg(i), "1830");
    EXPECT_EQ(main_->txtDX->topLevelItemCount(), 200);
    EXPECT_EQ(main_->txtDX->topLevelItem(199)->text(0), "K1AA");
    EXPECT_EQ(State().Spots.SpotCall[0], "K151AA");
}

TEST_F(SpotAreaTest, OwnCallAlertEvenWithoutAFrequency) {
    // The call is in lower case and the frequency is no number, yet the alert must still come.
    Spot("k1abc", "abc");
    ASSERT_EQ(dialogs_.Beeps(), 1);
    EXPECT_EQ(main_->lblDialog->text(), "You've been spotted! ");
    EXPECT_EQ(main_->Control("lblDialog").BackColor(), 0xFFFFFF);
    EXPECT_TRUE(main_->lblDupe->text().startsWith(u"You've been spotted!  de K1XX:"));
    EXPECT_EQ(main_->txtDX->topLevelItemCount(), 0);  // no number: no row, no slot
    EXPECT_FALSE(State().Spots.SpotTime[49].isValid());

    main_->BandMapSpots("", "1830", "x");  // an empty call is nobody's
    EXPECT_EQ(dialogs_.Beeps(), 1);
}

TEST_F(SpotAreaTest, StoringSpotsNeverLoadsTheSpectrumMap) {
    OpenArea();
    Spot("G3XYZ", "1830");
    EXPECT_EQ(SpectrumMapIfLoaded(), nullptr);
}

TEST_F(SpotAreaTest, BandMapZoomsLabelsAndColoursByAge) {
    OpenArea();
    EXPECT_FALSE(main_->lblDX->isHidden());
    EXPECT_EQ(Ticks(), (QStringList{"1.800", "1.850", "1.900", "1.950", "2.000"}));
    Spot("G3XYZ", "1823.5");
    // The clock moves in milliseconds, so the first spot is 700 s old when the second one arrives.
    clock_.Advance(700'000);
    Spot("K1ABD/P", "1830.0");
    // With two spots the scale closes in from the whole band to the stretch around 1.8235 and
    // 1.830.
    EXPECT_EQ(Ticks(), (QStringList{"1.823", "1.825", "1.827", "1.829", "1.831"}));
    EXPECT_FALSE(SpotLabel(49)->isHidden());
    EXPECT_FALSE(SpotLabel(48)->isHidden());
    // A label carries only the start of the call, up to its digit: K1ABD/P shows as K1.
    EXPECT_EQ(SpotLabel(49)->text(), "K1");
    EXPECT_EQ(SpotLabel(48)->text(), "G3");
    EXPECT_EQ(ForeColor(49), 0x80FFFF);
    EXPECT_EQ(ForeColor(48), 0xFFFFFF);  // 700 s old

    // Centred one sixteenth of the axis from its left end.
    const DesignControl& label = main_->Control("lblDXSpot_48");
    const DesignControl& axis = *main_->LineDX;
    EXPECT_NEAR(label.Left() + label.Width() / 2, axis.X1() + (axis.X2() - axis.X1()) / 16, 1);
    EXPECT_NEAR(label.Top() + label.Height(), axis.Y1() - 0.004 * main_->FormHeight(), 0.01);

    // The ages add up: 700 s + 2950 s = 3650 s for slot 48, which is now hidden, while slot 49 at
    // 2950 s is still shown in another colour.
    clock_.Advance(2'950'000);  // 3650 s and 2950 s
    main_->RefreshBandMap();
    EXPECT_EQ(ForeColor(49), 0xC0C0C0);
    EXPECT_TRUE(SpotLabel(48)->isHidden());
}

// The axis runs along the middle of the navy bar and shows on it in white.
TEST_F(SpotAreaTest, TheAxisIsDrawnWhiteAcrossTheNavyBar) {
    OpenArea();
    ASSERT_TRUE(main_->LineDX->Visible());
    // grab() draws the label with its children only, so the axis is found here only if it is
    // painted on the bar itself and not on the window behind it.
    const QImage bar = main_->lblDX->grab().toImage();
    const int middle = bar.height() / 2;
    int white = 0, navy = 0;
    // Two pixel rows at the top and bottom are left out, so the edge of the bar is not counted.
    for (int y = 2; y < bar.height() - 2; ++y) {
        const QRgb px = bar.pixel(bar.width() / 2, y) & 0xFFFFFF;
        if (px == 0xFFFFFF) {
            ++white;
            EXPECT_NEAR(y, middle, 1);
        } else if (px == 0x000080) {
            ++navy;
        }
    }
    EXPECT_EQ(white, 1);
    EXPECT_GT(navy, bar.height() / 2);
}

TEST_F(SpotAreaTest, HeldRedrawsDrawTheEndStateOnceTheHoldEnds) {
    OpenArea();
    main_->HoldBandMapRedraws();
    Spot("G3XYZ", "1823.5");
    Spot("K1ABD", "1830");
    EXPECT_TRUE(SpotLabel(49)->isHidden());
    EXPECT_EQ(main_->txtDX->topLevelItemCount(), 2);  // rows go in at once
    main_->ReleaseBandMapRedraws();
    EXPECT_FALSE(SpotLabel(49)->isHidden());
    EXPECT_FALSE(SpotLabel(48)->isHidden());
    // This is the scale for both spots; a redraw that knew only one of them would start at 1.800.
    EXPECT_EQ(Ticks()[0], "1.823");
}

TEST_F(SpotAreaTest, AClockChangeDoesNotAgeTheSpots) {
    OpenArea();
    Spot("G3XYZ", "1830");
    // Only the time of day changes. If ages came from it, the spot would be about 86400 s old and
    // hidden, as one of 3650 s already is.
    clock_.SetUtc(QDate(2013, 1, 28), QTime(1, 20, 0), -5 * 3600);  // a day on, no time passed
    main_->RefreshBandMap();
    EXPECT_FALSE(SpotLabel(49)->isHidden());
    EXPECT_EQ(ForeColor(49), 0x80FFFF);
}

TEST_F(SpotAreaTest, ToolTipsArePlainTextAndTheHoverShowsThemInTheDupeLine) {
    OpenArea();
    main_->BandMapSpots("<b>W1AW</b>", "1825.3", "x");
    QLabel* label = SpotLabel(49);
    // Shown as written (the window shows tool tips as plain text), angle
    // brackets and both double blanks included.
    EXPECT_EQ(label->toolTip(), "<b>W1AW</b>  1.825  01:20:00");
    QTest::mouseMove(label);
    EXPECT_EQ(main_->lblDupe->text(), "<b>W1AW</b>  1.825  01:20:00");
}

TEST_F(SpotAreaTest, RightClickTakesTheCallLeftClickDropsTheSpot) {
    OpenArea();
    Spot("G3XYZ", "1823.5");
    Spot("k1abd/p", "1830");
    QTest::mouseClick(SpotLabel(49), Qt::RightButton);
    // The call reaches the box through events after the click, so the test waits for it. Both the
    // text and the focus having left the box are needed to show that the entry moved on.
    EXPECT_TRUE(keys::WaitFor([&] { return main_->txtCall->Text() == "K1ABD/P" && !main_->txtCall->hasFocus(); }));
    EXPECT_FALSE(SpotLabel(49)->isHidden());

    QTest::mouseClick(SpotLabel(48), Qt::LeftButton);
    // A frequency of zero marks the slot as empty. The other spot keeps its slot, and the list
    // keeps both rows.
    EXPECT_EQ(State().Spots.SpotFreq[48], 0.0f);
    EXPECT_TRUE(SpotLabel(48)->isHidden());
    EXPECT_EQ(Ticks()[0], "1.800");  // one spot left: the scale is the band again
    EXPECT_EQ(main_->txtDX->topLevelItemCount(), 2);
}

TEST_F(SpotAreaTest, ARowClickTakesTheCallAndMovesOn) {
    OpenArea(true);
    EXPECT_FALSE(main_->txtDX->isHidden());
    Spot("g3xyz", "1823.5");
    main_->txtDX->setCurrentItem(main_->txtDX->topLevelItem(0));
    QTest::mouseClick(main_->txtDX->viewport(), Qt::LeftButton, {},
                      main_->txtDX->visualItemRect(main_->txtDX->topLevelItem(0)).center());
    EXPECT_TRUE(keys::WaitFor([&] { return main_->txtCall->Text() == "G3XYZ" && !main_->txtCall->hasFocus(); }));
}

TEST_F(SpotAreaTest, ADoubleClickOnTheMapShowsTheSetupWindowThenTheSpectrumMap) {
    OpenArea();
    // OpenArea has already created the setup window; hiding it here means that only the double
    // click can make it visible again.
    PacketSpotfrm().hide();
    bool setupShownFirst = false;
    QTimer modal;
    // The spectrum map is modal, so the double click below does not return until the map closes.
    // This timer fires inside that modal loop, notes what is visible and hides the map; without it
    // the test would hang. Ticks before the map opens find no modal window and do nothing.
    QObject::connect(&modal, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown) return;
        modal.stop();
        setupShownFirst = shown->objectName() == u"SpectrumMap" && PacketSpotfrm().isVisible();
        shown->hide();
    });
    modal.start(2);
    // As the window system gives a double click: press, release, double click, release.
    QTest::mousePress(main_->lblDX, Qt::LeftButton);
    QTest::mouseRelease(main_->lblDX, Qt::LeftButton);
    QTest::mouseDClick(main_->lblDX, Qt::LeftButton);
    QTest::mouseRelease(main_->lblDX, Qt::LeftButton);
    EXPECT_TRUE(setupShownFirst);
    EXPECT_EQ(SpectrumMapIfLoaded(), nullptr);  // unloaded once it closed
}

TEST_F(SpotAreaTest, OpeningSqueezesTheWindowAndTenCyclesGiveTheRoomBack) {
    struct Geometry {
        double top, height;
    };
    std::vector<Geometry> before;
    // Kept in the order of Controls(), which the comparison at the end relies on. A line is placed
    // by its Y1, other controls by their Top.
    for (const auto& c : main_->Controls()) before.push_back({c->IsLine() ? c->Y1() : c->Top(), c->Height()});
    const DesignControl& call = main_->Control("txtCall");
    const double callTop = call.Top();

    OpenArea();
    EXPECT_NEAR(call.Top(), 0.9 * callTop, 1e-9);
    const DesignControl& map = main_->Control("lblDX");
    EXPECT_NEAR(map.Left(), 0.01 * main_->FormWidth(), 1e-9);
    EXPECT_NEAR(map.Width(), 0.97 * main_->FormWidth(), 1e-9);
    EXPECT_NEAR(map.Top() + map.Height(), main_->ScaleHeight(), 1e-9);

    class PacketSpotfrm& setup = PacketSpotfrm();
    // Ten rounds let a small loss in each one add up until it exceeds the tolerance below. Odd
    // rounds open the list and even ones the band map, so both layouts are covered.
    for (int cycle = 0; cycle < 10; ++cycle) {
        setup.List1->setCurrentRow(0);  // "None"
        main_->PacketResize();
        EXPECT_TRUE(main_->lblDX->isHidden());
        EXPECT_TRUE(main_->txtDX->isHidden());
        EXPECT_EQ(map.Top(), 1000);
        OpenArea(cycle % 2 == 1);
    }
    // The last round left the area open, so it is closed once more before the positions are
    // compared.
    setup.List1->setCurrentRow(0);
    main_->PacketResize();
    size_t i = 0;
    for (const auto& c : main_->Controls()) {
        const double top = c->IsLine() ? c->Y1() : c->Top();
        if (c->Name().startsWith(u"lblDXSpot") || c->Name().startsWith(u"lblFreqSpot") || c->Name() == u"LineDX" ||
            c->Name() == u"txtDX" || c->Name() == u"lblDX") {
            // The index has to advance for skipped controls too, or each later one would be
            // compared with another control's geometry.
            ++i;
            continue;  // parked at 1000
        }
        EXPECT_NEAR(top, before[i].top, 15) << c->Name().toStdString();  // within a pixel
        EXPECT_NEAR(c->Height(), before[i].height, 15) << c->Name().toStdString();
        ++i;
    }
}

}  // namespace
