/*
 * Loads real rate graph windows against the shared program state and checks captions, layout,
 * colours and the curve down to single pixels. A test fills State().Log first and then calls
 * Load(), and reads the result through Graph(), Plot(), the labels or a grabbed image. The fixture
 * fixes the screen size, because the expected positions follow from it, and records message boxes
 * so that their presence or absence can be checked.
 */
#include "reports/rate_graph_window.h"

#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/widgets/vbcolor.h"
#include "reports/report_test_log.h"
#include "support/qt_printers.h"
#include "support/scoped_screen.h"
#include "support/scripted_dialogs.h"

namespace {

const QDateTime kStart(QDate(2024, 12, 6), QTime(22, 0), Qt::UTC);

// Both byte arrays are named locals because TestContact holds bare pointers, which must stay valid
// until AddContact has copied the text into the log.
void AddAt(ContactLog& log, const QDateTime& t) {
    const QByteArray date = t.toString("yyyy/MM/dd").toLatin1();
    const QByteArray time = t.toString("HH:mm:ss").toLatin1();
    AddContact(log, {"W1AW", "599", "CT", "599", "USA", date.constData(), time.constData(), 2});
}

// A contest weekend: 48 hours, busy evenings, quiet days and a three-hour
// sleep, some 5000 contacts.
void AddWeekend(ContactLog& log) {
    // The step depends on s alone, so each run builds the same log. Hours count from kStart: hours
    // 0 to 5 are 22:00 to 04:00 UTC and step 20 to 36 seconds, quiet hours step 45 to 105.
    for (qint64 s = 0; s <= 48 * 3600 && log.ContactCount < 6000; ) {
        AddAt(log, kStart.addSecs(s));
        const int hour = static_cast<int>((s / 3600) % 24);
        const bool busy = hour < 6 || hour >= 22;
        s += busy ? 20 + (s % 17) : 45 + (s % 61);
        // Tests the offset from the start, not the hour of the day, so the gap comes once: between
        // 20 and 23 hours in, no contact is added, long enough to bring the ten-minute rate to 0.
        if (s > 20 * 3600 && s < 23 * 3600) s = 23 * 3600;  // asleep
    }
}

// Takes a scaled position in twips, at 15 to the pixel: 15360 twips is 1024 pixels. The fraction
// is cut off, so 426.67 reads column 426.
QColor Pixel(const QImage& image, double xTwips, double yTwips) {
    return image.pixelColor(int(xTwips / 15), int(yTwips / 15));
}

// Counts pixels of a colour inside a rectangle given in pixels.
int CountColour(const QImage& image, QRect r, QColor colour) {
    int n = 0;
    r = r.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y) == colour) ++n;
    return n;
}

class GraphQSOTest : public ::testing::Test {
protected:
    void SetUp() override { ResetState(); }
    // A 1024 x 768 screen whose work area leaves 40 pixels for a panel.
    ScopedFixedScreen screen_{15360, 11520, 15360, 10920};
    ScopedScriptedDialogs dialogs_;
};

}  // namespace

TEST_F(GraphQSOTest, SixContactsGetTheBoxAndTheDesignCaptions) {
    for (int i = 0; i < 6; ++i) AddAt(State().Log, kStart.addSecs(i * 120));
    class GraphQSO graph;
    graph.Load();
    const auto boxes = dialogs_.BoxesOf(BoxKind::Msg);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Not Enough Contacts to Graph.");
    EXPECT_EQ(boxes[0].text,
              "The graph will not display with less than 7 contacts.  The graph becomes more "
              "meaningful as several hours of contest logging are accumulated.");
    EXPECT_EQ(graph.lblTime[0]->text(), "00:00");
    EXPECT_EQ(graph.lblDate[14]->text(), "MM/DD");
    EXPECT_EQ(graph.lblY[16]->text(), "0");
    EXPECT_TRUE(graph.Plot().segments.empty());

    // The seventh contact makes a graph, and no box.
    AddAt(State().Log, kStart.addSecs(6 * 120));
    class GraphQSO seven;
    seven.Load();
    EXPECT_EQ(dialogs_.BoxesOf(BoxKind::Msg).size(), 1u);
    EXPECT_EQ(seven.Graph().stop, RateGraphStop::Complete);
    // One contact every two minutes is five in ten minutes, and times 6 that gives 30.0 an hour.
    EXPECT_EQ(seven.lblY[16]->text(), "30.0");
    EXPECT_EQ(seven.Plot().segments.size(), size_t(kRateColumns));
}

TEST_F(GraphQSOTest, FitsTheWorkAreaWithFontsCappedAtOneAndAHalf) {
    class GraphQSO graph;  // no log: the box, and the design layout fitted
    graph.Load();
    EXPECT_EQ(graph.objectName(), "GraphQSO");
    EXPECT_EQ(graph.windowTitle(), " Activity Graph - QSOs per Hour Rate   (# QSOs over 10 minutes X 6)");
    // The designed inside, 9465 x 6825, in the same share of the work area.
    EXPECT_FLOAT_EQ(float(graph.FormWidth()), 15360 * (9465.0f / 9600));
    EXPECT_FLOAT_EQ(float(graph.FormHeight()), 10920 * (6825.0f / 7200));
    EXPECT_FLOAT_EQ(float(graph.FormLeft()), (15360 - 15360 * (9465.0f / 9600)) / 2);
    EXPECT_FLOAT_EQ(float(graph.FormTop()), (10920 - 10920 * (6825.0f / 7200)) / 2);
    // Controls are placed by separate factors: 15360 / 9600 = 1.6 across and 10920 / 7200 = 1.517
    // down, so 9240 becomes 14784.
    const DesignControl& right = graph.Control("Line3");
    EXPECT_FLOAT_EQ(float(right.X1()), 9240 * 1.6f);
    EXPECT_FLOAT_EQ(float(right.Y2()), 5880 * (10920.0f / 7200));
    const DesignControl& button = graph.Control("Command1");
    EXPECT_FLOAT_EQ(float(button.Left()), 8040 * 1.6f);
    EXPECT_FLOAT_EQ(float(button.Top()), 6600 * (10920.0f / 7200));
    // The screen is 1.6 design surfaces wide: fonts stop at 1.5.
    EXPECT_FLOAT_EQ(float(graph.Control("lblY_3").Font().size), 8.25f * 1.5f);
    // The form's own font is not held at 1.5: 15144 / 9600 is 1.5775, which makes about 13.0
    // points.
    EXPECT_FLOAT_EQ(float(graph.FormFont().size), 8.25f * float(graph.FormWidth() / 9600));  // by the new width

    // A smaller screen, centred in a work area that is not the screen's size.
    ScopedFixedScreen small(12000, 9000, 11000, 8400);
    class GraphQSO fitted;
    fitted.Load();
    EXPECT_FLOAT_EQ(float(fitted.FormLeft()), (11000 - 11000 * (9465.0f / 9600)) / 2);
    // Fonts follow the screen width, 12000 / 9600 = 1.25, while positions follow the work area,
    // 11000 / 9600.
    EXPECT_FLOAT_EQ(float(fitted.Control("lblTime_0").Font().size), 8.25f * 1.25f);
    EXPECT_FLOAT_EQ(float(fitted.Control("lblTime_7").Left()), 4515 * (11000.0f / 9600));
}

TEST_F(GraphQSOTest, RealSizedLogDrawsInBothSchemes) {
    AddWeekend(State().Log);
    const int n = State().Log.ContactCount;
    ASSERT_GT(n, 3000);
    class GraphQSO graph;
    graph.Load();
    EXPECT_TRUE(dialogs_.Boxes().empty());
    ASSERT_EQ(graph.Graph().stop, RateGraphStop::Complete);
    EXPECT_EQ(graph.lblTime[0]->text(), "22:00");
    EXPECT_EQ(graph.lblDate[0]->text(), "12/06");
    // Dates are stored as yyyy/MM/dd, so characters 5 and 8 start the month and the day. The last
    // label must show the last contact, slot n.
    EXPECT_EQ(graph.lblDate[14]->text(), State().Log.LogDate[n].mid(5, 2) + "/" + State().Log.LogDate[n].mid(8, 2));
    EXPECT_EQ(graph.lblTime[14]->text(), State().Log.LogTime[n].left(5));
    EXPECT_EQ(graph.lblY[0]->text(), "0.0");  // the sleep drops the rate to 0
    EXPECT_NE(graph.lblY[16]->text(), "0.0");

    const double sx = 1.6, sy = 10920.0 / 7200;
    // The inside of the plot in pixels, drawn in by two so that the frame is not counted: left 53,
    // top 14, 930 wide, 578 high.
    const QRect plot(int(480 * sx / 15) + 2, int(120 * sy / 15) + 2, int(8760 * sx / 15) - 4,
                     int(5760 * sy / 15) - 4);
    const QRect strip(int(480 * sx / 15) + 1, int(5900 * sy / 15) + 1, int(8760 * sx / 15) - 2,
                      int(100 * sy / 15) - 2);
    const QColor blue(0, 0, 255), white(255, 255, 255), black(0, 0, 0);

    QImage image = graph.grab().toImage();
    EXPECT_EQ(image.size(), QSize(1010, 690));
    EXPECT_GT(CountColour(image, plot, blue), 1000);
    EXPECT_EQ(Pixel(image, 4000 * sx, 120 * sy), white);  // the top of the frame
    EXPECT_EQ(Pixel(image, 90 * sx, 3000 * sy), black);  // background beside the rate labels
    EXPECT_EQ(CountColour(image, strip, white), 0);

    // The button's caption names the scheme in force after the click, not the one a further click
    // would bring.
    QTest::mouseClick(graph.Command1, Qt::LeftButton);
    EXPECT_EQ(graph.Command1->text(), "White Background");
    EXPECT_EQ(graph.BackColor(), 0xFFFFFF);
    EXPECT_EQ(graph.lblTime[3]->palette().color(QPalette::WindowText), black);
    EXPECT_EQ(graph.Control("Line10").BorderColor(), 0);
    image = graph.grab().toImage();
    EXPECT_GT(CountColour(image, plot, blue), 1000);
    EXPECT_EQ(Pixel(image, 4000 * sx, 120 * sy), black);
    EXPECT_EQ(Pixel(image, 90 * sx, 3000 * sy), white);
    // The black strip runs from the first column to where the rate first drops to 0.
    EXPECT_GT(CountColour(image, strip, black), 100);
    EXPECT_GT(CountColour(image, strip, white), 100);
    EXPECT_EQ(image.pixelColor(strip.left() + 3, strip.center().y()), black);
    EXPECT_EQ(image.pixelColor(strip.right() - 3, strip.center().y()), white);
    EXPECT_EQ(graph.lblY[0]->text(), "0.0");

    // Back to black: the grid comes back white, not grey.
    QTest::mouseClick(graph.Command1, Qt::LeftButton);
    EXPECT_EQ(graph.Command1->text(), "Black Background");
    EXPECT_EQ(graph.Control("Line10").BorderColor(), 0xFFFFFF);
    EXPECT_EQ(graph.lblY[5]->palette().color(QPalette::WindowText), white);
    image = graph.grab().toImage();
    EXPECT_EQ(CountColour(image, plot, QColor(0x80, 0x80, 0x80)), 0);
    EXPECT_GT(CountColour(image, plot, blue), 1000);
    EXPECT_TRUE(dialogs_.Boxes().empty());
}

TEST_F(GraphQSOTest, LogsWhereTheArithmeticFailsDrawNoCurve) {
    // topRateLabel shows how far the work got before it stopped: "0" is the design caption left
    // alone, "6.0" a rate already written.
    struct Case {
        const char* name;
        void (*build)(ContactLog&);
        RateGraphStop stop;
        const char* topRateLabel;
    };
    // Contacts 660 seconds apart never share a ten-minute window, so no rate can exceed 1 x 6 =
    // 6.0. In the third case the last contact is at 21:00, an hour before the first at 22:00. The
    // lambdas capture nothing, so that they convert to plain function pointers.
    const Case cases[] = {
        {"same second", [](ContactLog& log) { for (int i = 0; i < 9; ++i) AddAt(log, kStart); },
         RateGraphStop::ZeroSpan, "0"},
        {"equal maximum and minimum",
         [](ContactLog& log) { for (int i = 0; i < 101; ++i) AddAt(log, kStart.addSecs(i * 660)); },
         RateGraphStop::FlatRates, "6.0"},
        {"post-contest contact before the first",
         [](ContactLog& log) {
             for (int i = 0; i < 20; ++i) AddAt(log, kStart.addSecs(i * 60));
             AddContact(log, {"K9XX", "599", "IL", "599", "USA", "2024/12/06", "21:00", 2});
         },
         RateGraphStop::ColumnOutOfRange, "0"},
        {"unreadable date",
         [](ContactLog& log) {
             for (int i = 0; i < 20; ++i) AddAt(log, kStart.addSecs(i * 60));
             log.LogDate[7] = "2024/13/45";
         },
         RateGraphStop::UnreadableTime, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test body and so one SetUp, which makes a reset needed before each
        // build.
        ResetState();
        c.build(State().Log);
        class GraphQSO graph;
        graph.Load();
        EXPECT_EQ(graph.Graph().stop, c.stop);
        EXPECT_TRUE(graph.Plot().segments.empty());
        EXPECT_EQ(graph.lblY[16]->text(), c.topRateLabel);
        QTest::mouseClick(graph.Command1, Qt::LeftButton);
        const QImage image = graph.grab().toImage();
        EXPECT_EQ(CountColour(image, image.rect(), QColor(0, 0, 255)), 0);
    }
    // Each case has at least nine contacts, above the limit of seven, so the box for short logs
    // must not appear.
    EXPECT_TRUE(dialogs_.Boxes().empty());
}
