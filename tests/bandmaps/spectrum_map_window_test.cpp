// The spectrum map as the operator meets it: opened from the main window by
// Ctrl+B, spots stored through the main window (once through a TNC), and the
// spot labels pressed with the mouse.
#include "bandmaps/spectrum_map_window.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include <gtest/gtest.h>

#include "bandmaps/spectrum_ticks.h"
#include "log/form1_test_support.h"
#include "platform/colours.h"
#include "platform/widgets/key_clicks.h"
#include "platform/widgets/vb_textbox.h"
#include "platform/widgets/vbcolor.h"
#include "spotting/dx_spotting_window.h"
#include "spotting/spot_lines.h"
#include "support/socat_pty.h"

namespace {

// The fitted window: design inside 9480 x 6795 over the 15360 x 10920 work area.
constexpr double kSx = 15360.0 / 9480, kSy = 10920.0 / 6795;

class SpectrumMapTest : public Form1Fixture {
protected:
    void SetUp() override {
        Form1Fixture::SetUp();
        main_ = &LoadWindow();
    }

    void Spot(const QString& call, const QString& kHz) {
        main_->BandMapSpots(call, kHz, SpotLine(kHz, call).mid(3));
    }

    // Ctrl+B in the call box; `whileOpen` runs once the map stands open
    // modally, then the map is closed by its close box unless it closed itself.
    void WithMapOpen(const std::function<void(class SpectrumMap&)>& whileOpen) {
        bool ran = false;
        QTimer poll;
        poll.setInterval(2);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            class SpectrumMap* map = SpectrumMapIfLoaded();
            if (!map || QApplication::activeModalWidget() != map) return;
            poll.stop();
            ran = true;
            whileOpen(*map);
            if (SpectrumMapIfLoaded() && map->isVisible()) map->close();
        });
        poll.start();
        QApplication::setActiveWindow(main_);
        main_->txtCall->setFocus();
        keys::Click(main_->txtCall, Qt::Key_B, Qt::ControlModifier);
        ASSERT_TRUE(keys::WaitFor([&] { return ran && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(SpectrumMapIfLoaded(), nullptr);  // unloaded once it closed
    }

    static QStringList Ticks(const class SpectrumMap& map, int row) {
        QStringList t;
        for (int j = 0; j < 5; ++j) t << map.lblFreqSpot[5 * row + j]->text();
        return t;
    }
    static const DesignControl& Item(const class SpectrumMap& map, const char* name, int index) {
        return map.Control(DesignForm::ItemName(QLatin1String(name), index));
    }
    static double Centre(const DesignControl& c) { return c.Left() + c.Width() / 2; }

    class Form1* main_ = nullptr;
};

}  // namespace

TEST_F(SpectrumMapTest, CtrlBWithoutSpotsShowsElevenRowsOverTheWorkArea) {
    WithMapOpen([&](class SpectrumMap& map) {
        EXPECT_EQ(map.windowTitle(), " HF Spectrum Map");
        EXPECT_EQ(map.frameGeometry(), QRect(0, 0, 1024, 728));
        const QImage shown = map.grab().toImage();
        for (int k = 0; k < 11; ++k) {
            SCOPED_TRACE(k);
            for (int j = 0; j < 5; ++j) EXPECT_EQ(Ticks(map, k)[j], kUnzoomedSpectrumTicks[k][j]);
            const DesignControl& bar = Item(map, "lblHFSpots", k);
            const DesignControl& line = *map.lineHF[k];
            EXPECT_EQ(bar.BackColor(), kNavy);
            EXPECT_NEAR(bar.Top(), (120 + 600 * k) * kSy, 0.5);
            EXPECT_NEAR(bar.Width(), 9255 * kSx, 0.5);
            EXPECT_EQ(line.BorderColor(), kWhite);
            EXPECT_NEAR(line.X1(), 360 * kSx, 0.5);
            EXPECT_NEAR(line.X2(), 9120 * kSx, 0.5);
            EXPECT_NEAR(line.Y1(), (360 + 600 * k) * kSy, 0.5);
            for (int j = 0; j < 5; ++j) {
                const DesignControl& tick = Item(map, "lblFreqSpot", 5 * k + j);
                EXPECT_TRUE(tick.Visible());
                EXPECT_NEAR(Centre(tick), line.X1() + j * 0.25 * (line.X2() - line.X1()), 1e-6);
                EXPECT_NEAR(tick.Top(), line.Y1() + 0.004 * map.FormHeight(), 1e-6);
            }
            // The white line is drawn over its navy bar, between the ticks.
            const QPoint onLine(qRound((line.X1() + 0.125 * (line.X2() - line.X1())) / 15), qRound(line.Y1() / 15));
            EXPECT_EQ(shown.pixelColor(onLine), QColor(Qt::white));
            EXPECT_EQ(shown.pixelColor(onLine - QPoint(0, 4)), VbColor(kNavy));
        }
        for (QLabel* label : map.lblDXSpot) EXPECT_TRUE(label->isHidden());
        // The fonts grew with the screen's width, capped at 1.5, and stayed through the fit.
        EXPECT_DOUBLE_EQ(Item(map, "lblFreqSpot", 0).Font().size, 6.75 * 1.5);
        EXPECT_EQ(QFontInfo(map.lblFreqSpot[0]->font()).family(), "Liberation Serif");
        QWidget* inside = map.lblDXSpot[49]->parentWidget();
        EXPECT_EQ(inside->children().indexOf(map.lblDXSpot[49]), inside->children().size() - 1);
        EXPECT_EQ(map.cursor().shape(), Qt::ArrowCursor);
    });
}

TEST_F(SpectrumMapTest, ThreeSpotsZoomTheirRowAndSitOnTheLine) {
    Spot("K1ABC", "1832");
    Spot("W2XYZ", "1855");
    Spot("N3QRP", "1878");
    // 21:05:09 local, five hours behind UTC.
    clock_.SetLocal(QDate(2013, 1, 26), QTime(21, 5, 9), -5 * 3600);
    Spot("W1AW", "14025.3");
    WithMapOpen([&](class SpectrumMap& map) {
        EXPECT_EQ(Ticks(map, 0), (QStringList{"1.831", "1.843", "1.855", "1.867", "1.879"}));
        const DesignControl& line = *map.lineHF[0];
        const double length = line.X2() - line.X1();
        const int filled[] = {46, 47, 48};
        const double centres[] = {line.X1() + length / 48, line.X1() + length / 2, line.X2() - length / 48};
        const char* captions[] = {"K1", "W2", "N3"};
        for (int n = 0; n < 3; ++n) {
            SCOPED_TRACE(captions[n]);
            const DesignControl& label = Item(map, "lblDXSpot", filled[n]);
            EXPECT_TRUE(label.Visible());
            EXPECT_NEAR(Centre(label), centres[n], 0.5);
            EXPECT_DOUBLE_EQ(label.Top(), line.Y1() - label.Height());
            EXPECT_EQ(map.lblDXSpot[filled[n]]->text(), captions[n]);
            EXPECT_EQ(label.ForeColor(), 0x80FFFF);
        }
        EXPECT_NEAR(Centre(Item(map, "lblDXSpot", 47)), Centre(Item(map, "lblFreqSpot", 2)), 0.5);
        EXPECT_EQ(map.lblDXSpot[49]->toolTip(), "W1AW  14.025  02:05:09");
        EXPECT_DOUBLE_EQ(Item(map, "lblDXSpot", 49).Top(), map.lineHF[4]->Y1() - Item(map, "lblDXSpot", 49).Height());
    });
}

TEST_F(SpectrumMapTest, AgesColourTheLabelsAndAnHourOldSpotEndsTheWalk) {
    Spot("K1OLD", "3600");   // older than the hour-old one: hidden with it
    Spot("K2OLD", "7100");   // 3600 s old at the end
    clock_.Advance(1800'000);
    Spot("K3AAA", "14100");  // 1800 s
    clock_.Advance(1200'000);
    Spot("K4AAA", "21100");  // 600 s
    clock_.Advance(1'000);
    Spot("K5AAA", "28100");  // 599 s
    clock_.Advance(599'000);
    WithMapOpen([&](class SpectrumMap& map) {
        const struct {
            int slot;
            bool shown;
            int32_t color;
        } labels[] = {{49, true, 0x80FFFF}, {48, true, kWhite}, {47, true, kSilver}, {46, false, 0}, {45, false, 0}};
        for (const auto& l : labels) {
            SCOPED_TRACE(l.slot);
            EXPECT_EQ(!map.lblDXSpot[l.slot]->isHidden(), l.shown);
            if (l.shown) {
                EXPECT_EQ(Item(map, "lblDXSpot", l.slot).ForeColor(), l.color);
            }
        }
    });
}

// Mended: the call went into the call box as the cluster sent it.
TEST_F(SpectrumMapTest, ARightClickPutsTheCleanedCallInTheCallBoxAndMovesOn) {
    Spot("<b>g3xyz/p</b>qrp", "1830");
    WithMapOpen([&](class SpectrumMap& map) {
        EXPECT_EQ(map.lblDXSpot[49]->toolTip(), "<b>g3xyz/p</b>qrp  1.830  01:20:00");
        QTest::mouseClick(map.lblDXSpot[49], Qt::RightButton);
        EXPECT_TRUE(map.isHidden());
    });
    EXPECT_EQ(main_->txtCall->Text(), "BG3XYZ/P/BQR");
    // The Tab reached the main window once it was active again: the call box
    // was left, and its leave handling filled the reports.
    ASSERT_TRUE(keys::WaitFor([&] { return QApplication::focusWidget() == main_->txtRSTR; }));
    EXPECT_EQ(main_->txtRSTS->Text(), "599");
    EXPECT_EQ(State().Spots.SpotFreq[49], 1.83f);  // the spot stays
}

TEST_F(SpectrumMapTest, OtherButtonsDropTheSpotAndTheRowRefitsAtOnce) {
    Spot("K1ABC", "1832");
    Spot("W2XYZ", "1855");
    Spot("N3QRP", "1878");
    WithMapOpen([&](class SpectrumMap& map) {
        QTest::mouseClick(map.lblDXSpot[49], Qt::LeftButton);
        EXPECT_TRUE(map.lblDXSpot[49]->isHidden());
        EXPECT_EQ(State().Spots.SpotFreq[49], 0);
        EXPECT_EQ(Ticks(map, 0), (QStringList{"1.831", "1.837", "1.844", "1.850", "1.856"}));
        QTest::mouseClick(map.lblDXSpot[48], Qt::MiddleButton);
        EXPECT_TRUE(map.lblDXSpot[48]->isHidden());
        EXPECT_EQ(Ticks(map, 0)[0], "1.800");  // one spot left: the band unzoomed
        EXPECT_FALSE(map.lblDXSpot[47]->isHidden());
        EXPECT_TRUE(map.isVisible());
    });
    EXPECT_EQ(main_->txtDX->topLevelItemCount(), 3);  // the spot list keeps its rows
}

// Mended: the load let pending events run, so a spot handled inside it was
// stored in the middle of another spot's handling.
TEST_F(SpectrumMapTest, LoadingTheMapLetsNoEventRun) {
    bool stored = false;
    QTimer::singleShot(0, main_, [&] {
        Spot("G3XYZ", "1830");
        stored = true;
    });
    class SpectrumMap& map = SpectrumMap();
    EXPECT_FALSE(stored);
    QCoreApplication::processEvents();
    EXPECT_TRUE(stored);
    map.Unload();
}

TEST_F(SpectrumMapTest, ADoubleClickOnASpotListRowTakesTheCallThenOpensTheMap) {
    class PacketSpotfrm& setup = PacketSpotfrm();
    setup.List1->setCurrentRow(2);  // "Telnet": chosen, not opened
    setup.OptList->setChecked(true);
    main_->PacketResize();
    Spot("G3XYZ", "1830");
    QString callWhileOpen;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!SpectrumMapIfLoaded() || QApplication::activeModalWidget() != SpectrumMapIfLoaded()) return;
        poll.stop();
        callWhileOpen = main_->txtCall->Text();
        SpectrumMapIfLoaded()->close();
    });
    poll.start();
    QTreeWidget* list = main_->txtDX;
    const QPoint row = list->visualItemRect(list->topLevelItem(0)).center();
    list->setCurrentItem(list->topLevelItem(0));
    // As the window system gives a double click: press, release, double click, release.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, row);
    ASSERT_TRUE(keys::WaitFor([&] { return !callWhileOpen.isEmpty() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(callWhileOpen, "G3XYZ");
    EXPECT_EQ(SpectrumMapIfLoaded(), nullptr);
}

// ---- A spot from a TNC while the map is open ----------------------------------

TEST_F(SpectrumMapTest, ASpotFromTheClusterWhileTheMapIsOpenAppearsAtOnce) {
    SocatPty tnc;
    ASSERT_TRUE(tnc.Ok());
    tnc.BecomeCom(3);
    // The TNC route on COM 3 with the band map, as a first Done saves it.
    WriteAll(QDir::current().filePath(QStringLiteral("PackSpot.txt")),
             "\"9600\"\r\n\"N\"\r\n\"8\"\r\n\"1\"\r\n3\r\n\"D\"\r\n\"TNC\"\r\n0\r\n3\r\n0\r\n#FALSE#\r\n"
             "\"03\"\r\n\"\"\r\n\"\"\r\n");
    main_->mnuDXSpotting->trigger();  // loading the window opens the saved route
    PacketSpotfrm().hide();
    Spot("K1ABC", "14010");
    WithMapOpen([&](class SpectrumMap& map) {
        EXPECT_FALSE(map.lblDXSpot[49]->isHidden());
        tnc.Send(SpotLine(QStringLiteral("21025.0"), QStringLiteral("JA1XYZ")).toLatin1());
        ASSERT_TRUE(keys::WaitFor([&] { return State().Spots.SpotCall[49] == "JA1XYZ"; }));
        // Redrawn as the spot was stored: the new spot on 15 m, the old one a slot down.
        EXPECT_FALSE(map.lblDXSpot[49]->isHidden());
        EXPECT_EQ(map.lblDXSpot[49]->text(), "JA1");
        EXPECT_DOUBLE_EQ(Item(map, "lblDXSpot", 49).Top(), map.lineHF[6]->Y1() - Item(map, "lblDXSpot", 49).Height());
        EXPECT_FALSE(map.lblDXSpot[48]->isHidden());
        EXPECT_EQ(map.lblDXSpot[48]->text(), "K1");
    });
}
