// The privilege chart as the operator sees it: opened from the main window,
// fitted to the work area, and its class buttons pressed with the mouse.
#include "bandmaps/privilege_chart_window.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "log/form1_keys_support.h"
#include "model/state.h"
#include "platform/colours.h"
#include "platform/data_files.h"
#include "support/qt_printers.h"
#include "support/scoped_screen.h"
#include "support/scripted_dialogs.h"

namespace {

constexpr char kNoData[] = "Band data not available.";
constexpr char kNoDataTitle[] = "Band Data Not Available.";

// The chart's labels of one family, in the order of their numbers.
QStringList ChartNames(const class frmBandPlan& w, const QString& prefix) {
    QStringList names;
    // Names are gathered in the order Controls() gives them and are not sorted, so comparing the
    // result with Numbered checks count, order and gaps in one step.
    for (const auto& c : w.Controls())
        if (c->Name().startsWith(prefix)) names << c->Name();
    return names;
}

QStringList Numbered(const char* prefix, int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i) names << QLatin1String(prefix) + QString::number(i);
    return names;
}

// The word class is needed because a function of the same name hides the type. findChild gives
// null when no label has the name, so a test should know the label exists before it uses the
// result.
QLabel* Chart(const class frmBandPlan& w, const QString& name) { return w.findChild<QLabel*>(name); }

void WriteStartFile(const QByteArray& bytes) {
    // Opening for writing truncates, so a second call in the same test replaces the earlier plan.
    // The file is closed, and its bytes flushed, when f goes out of scope.
    QFile f(State().Folders.StartDir + "/BandPlan.txt");
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but carries
    // on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A folder without "BandPlan.txt" stands in for the installed data folder.
class NoInstalledPlan {
public:
    NoInstalledPlan() { SetInstalledDataDir(empty_.path()); }
    // Runs before the member folder is deleted, so the data folder setting does not go on pointing
    // at a directory that no longer exists.
    ~NoInstalledPlan() { SetInstalledDataDir(QString()); }

private:
    QTemporaryDir empty_;
};

// Each test starts from a reset state with the current directory as start folder, and ends with
// the window unloaded and any plan file removed. Both halves matter: a plan left behind in the
// start folder would be taken before the installed one by the next test.
class PrivilegeChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetState();
        State().Folders.StartDir = QDir::currentPath();
    }
    void TearDown() override {
        if (class frmBandPlan* w = frmBandPlanIfLoaded()) w->Unload();
        QFile::remove(State().Folders.StartDir + "/BandPlan.txt");
    }
    // Loads the chart afresh and shows it (not modally), as an opening does.
    class frmBandPlan& Open() {
        // The plan is read while the window loads, so a chart that is already loaded has to go
        // first, or a changed file would not be noticed. Tests take a new reference from each
        // call.
        if (class frmBandPlan* w = frmBandPlanIfLoaded()) w->Unload();
        class frmBandPlan& w = frmBandPlan();
        w.show();
        return w;
    }
    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // A 1024 x 768 screen with a 40-pixel panel.
    ScopedFixedScreen screen_{15360, 11520, 15360, 10920};
    // Records message boxes for the whole test, so the expected lists grow from one opening to the
    // next.
    ScopedScriptedDialogs dialogs_;
};

}  // namespace

TEST_F(PrivilegeChartTest, OpensOverTheWorkAreaOnTheExtraChartOfTheShippedPlan) {
    class frmBandPlan& w = Open();
    EXPECT_TRUE(dialogs_.Boxes().empty());
    EXPECT_EQ(w.windowTitle(), "Frequency Privileges");
    EXPECT_EQ(w.FormLeft(), 0);
    EXPECT_EQ(w.FormTop(), 0);
    EXPECT_EQ(w.FormWidth(), 15360);
    EXPECT_EQ(w.FormHeight(), 10920);
    // Form sizes are in units of 15 to the pixel: 15360 / 15 = 1024 and 10920 / 15 = 728, the
    // screen's height less the panel.
    EXPECT_EQ(w.frameGeometry(), QRect(0, 0, 1024, 728));
    EXPECT_EQ(w.Label2->text(), "Extra Frequency Privileges");
    EXPECT_EQ(w.Label1->text(), "Frequencies Effective: 47 CFR 97.301 and 97.305 as of 2024");
    // The legend uses the same two colours as the segments checked further down, blue for CW and
    // green for phone.
    EXPECT_EQ(w.Control("Label3").BackColor(), kBlue);
    EXPECT_EQ(w.Control("Label4").BackColor(), kGreen);
    // Done leads the tab order, then the class buttons left to right.
    QWidget* next = w.Command7;
    for (QPushButton* b : {w.Command1, w.Command2, w.Command3, w.Command4, w.Command5, w.Command6}) {
        // Starts from Done and follows Qt's focus chain one widget at a time, so any other widget
        // between two buttons would fail the test.
        next = next->nextInFocusChain();
        EXPECT_EQ(next, b);
    }

    // Every control followed the window from its design size.
    const double sx = 15360.0 / 9480, sy = 10920.0 / 6690;
    EXPECT_NEAR(w.Control("Command4").Left(), 3240 * sx, 0.01);
    EXPECT_NEAR(w.Control("Command4").Height(), 300 * sy, 0.01);
    // The rule's place is read back from the window, about 1175 after the fit, and the bar
    // positions below are derived from it rather than from a constant.
    const double y1 = w.Line1->Y1();
    EXPECT_NEAR(y1, 720 * sy, 0.01);
    EXPECT_NEAR(w.Line1->X2(), 9360 * sx, 0.01);
    // The font grows by 1.5, not by the 1.62 of the window's width, because font growth has its
    // own limit.
    EXPECT_DOUBLE_EQ(w.Control("Label1").Font().size, 9 * 1.5);

    // Thirteen bands, 160 m at the top and 70 cm at the bottom, one pitch apart.
    EXPECT_EQ(ChartNames(w, "blbl"), Numbered("blbl", 13));
    EXPECT_EQ(ChartNames(w, "bnlb"), Numbered("bnlb", 13));
    // 0.8 * (10920 - 1175) / 13, or about 600 units from one bar to the next.
    const double pitch = 0.8 * (10920 - y1) / 13;
    for (int k = 1; k <= 13; ++k) {
        // Control gives the item with its place in form units and as fractions, which allows the
        // tight tolerance; Chart gives the Qt label, with its text and tool tip.
        const DesignControl& bar = w.Control("blbl" + QString::number(k));
        EXPECT_NEAR(bar.Top(), y1 + k * pitch, 1e-6);
        EXPECT_EQ(w.Control("bnlb" + QString::number(k)).Top(), bar.Top());
    }
    EXPECT_EQ(Chart(w, "blbl1")->text(), "160 m");
    EXPECT_EQ(Chart(w, "blbl1")->toolTip(), "160 m  1,800.000 - 2,000.000");
    EXPECT_EQ(Chart(w, "bnlb13")->text(), "70 cm");
    EXPECT_EQ(w.Control("bnlb13").BackColor(), kYellow);

    // 80 m: Morse from the band edge, phone from 3.6 MHz on.
    const DesignControl& bar80 = w.Control("blbl2");
    // Segments are numbered through the whole chart, not per band. 160 m has taken priv1 for its
    // single phone segment, so 80 m starts at priv2.
    QLabel* cw = Chart(w, "priv2");
    QLabel* phone = Chart(w, "priv3");
    // Stops the test here if either label is missing, since the next lines dereference both.
    ASSERT_TRUE(cw && phone);
    EXPECT_EQ(cw->text(), "3,500.000 - 3,600.000");
    EXPECT_EQ(cw->toolTip(), "CW  3,500.000 - 3,600.000");
    EXPECT_EQ(phone->toolTip(), "PH  3,600.000 - 4,000.000");
    EXPECT_EQ(w.Control("priv2").BackColor(), kBlue);
    EXPECT_EQ(w.Control("priv2").ForeColor(), kWhite);
    EXPECT_EQ(w.Control("priv3").BackColor(), kGreen);
    EXPECT_EQ(w.Control("priv3").ForeColor(), kBlack);
    EXPECT_EQ(w.Control("priv2").Left(), bar80.Left());
    // 3600 lies (3600 - 3500) / (4000 - 3500) = 0.2 of the way along the bar.
    EXPECT_NEAR(w.Control("priv3").Left(), bar80.Left() + bar80.Width() * 0.2f, 1e-3);
    EXPECT_EQ(w.Control("priv3").Top(), bar80.Top());
    // The segments stand in front of their bars.
    EXPECT_EQ(w.childAt(w.mapFromGlobal(cw->mapToGlobal(cw->rect().center()))), cw);
}

TEST_F(PrivilegeChartTest, ChartFontsFollowTheScreenWidthUpToOneAndAHalf) {
    // From 12000 to 15360 the width grows 1.28 times, which would take 10 points to 12.8 and 8.75
    // to 11.2. The limit holds them at 12 and 10.5.
    const struct {
        double screenWidth;
        double nameBoxPoints, segmentPoints;
    } cases[] = {{12000, 10, 8.75}, {15360, 12, 10.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        // Stands in for the fixture's screen during one pass. It must exist before Open, because
        // the window takes its size and fonts from the screen as it loads.
        ScopedFixedScreen screen(c.screenWidth, 9000, c.screenWidth, 8400);
        class frmBandPlan& w = Open();
        const DesignControl& box = w.Control("bnlb1");
        const DesignControl& segment = w.Control("priv1");
        EXPECT_DOUBLE_EQ(box.Font().size, c.nameBoxPoints);
        EXPECT_TRUE(box.Font().bold);
        EXPECT_DOUBLE_EQ(segment.Font().size, c.segmentPoints);
        // QFontInfo reports the font Qt really found, not the one asked for, so this check needs
        // the Liberation fonts on the machine.
        EXPECT_EQ(QFontInfo(Chart(w, "bnlb1")->font()).family(), "Liberation Sans");
        EXPECT_EQ(QFontInfo(Chart(w, "priv1")->font()).family(), "Liberation Sans Narrow");
    }
}

TEST_F(PrivilegeChartTest, EachClassButtonDrawsItsChartAndLeavesNoOther) {
    class frmBandPlan& w = Open();
    // The last case goes back from 13 bars to 5, so labels surviving from the larger chart would
    // show up.
    const struct {
        QPushButton* button;
        const char* title;
        int bars;
        const char* firstBar;
        const char* firstSegment;
    } cases[] = {
        {w.Command1, "Novice Frequency Privileges", 5, "80 m", "CW  3,525.000 - 3,600.000"},
        {w.Command2, "Technician Frequency Privileges", 8, "80 m", "CW  3,525.000 - 3,600.000"},
        {w.Command3, "Technician Plus Frequency Privileges", 8, "80 m", "CW  3,525.000 - 3,600.000"},
        {w.Command4, "General Frequency Privileges", 13, "160 m", "PH  1,800.000 - 2,000.000"},
        {w.Command5, "Advanced Frequency Privileges", 13, "160 m", "PH  1,800.000 - 2,000.000"},
        {w.Command6, "Extra Frequency Privileges", 13, "160 m", "PH  1,800.000 - 2,000.000"},
        {w.Command1, "Novice Frequency Privileges", 5, "80 m", "CW  3,525.000 - 3,600.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Click(c.button);
        EXPECT_EQ(w.Label2->text(), c.title);
        EXPECT_EQ(ChartNames(w, "blbl"), Numbered("blbl", c.bars));
        EXPECT_EQ(ChartNames(w, "bnlb"), Numbered("bnlb", c.bars));
        // The number of segments is not fixed here; the check is that their numbers start again
        // from 1 without gaps after each press.
        const int segments = ChartNames(w, "priv").size();
        EXPECT_EQ(ChartNames(w, "priv"), Numbered("priv", segments));
        EXPECT_EQ(Chart(w, "blbl1")->text(), c.firstBar);
        EXPECT_EQ(Chart(w, "priv1")->toolTip(), c.firstSegment);
        // Only the latest chart's labels are left, the removed ones unfindable.
        EXPECT_EQ(w.findChildren<QLabel*>("blbl" + QString::number(c.bars + 1)).size(), 0);
        // Searches the Qt children rather than the form's own list, so an old label dropped from
        // the list but still findable in the window would be counted.
        EXPECT_EQ(w.findChildren<QLabel*>("blbl1").size(), 1);
    }
    Click(w.Command7);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PrivilegeChartTest, WithoutAPlanAnywhereTheBoxComesAndTheDesignCaptionsStay) {
    NoInstalledPlan none;
    class frmBandPlan& w = Open();
    ASSERT_EQ(dialogs_.MsgTexts(), QStringList{kNoData});
    EXPECT_EQ(dialogs_.Boxes()[0].title, kNoDataTitle);
    EXPECT_EQ(w.Label2->text(), "Privelages");
    EXPECT_EQ(w.Label1->text(), "Frequencies Effective");
    EXPECT_TRUE(ChartNames(w, "blbl").isEmpty());
    // A class button changes the title even with no records to draw. It does not try the file
    // again, so the count of boxes below stays at one.
    Click(w.Command6);
    EXPECT_EQ(w.Label2->text(), "Extra Frequency Privileges");
    EXPECT_TRUE(ChartNames(w, "blbl").isEmpty());
    EXPECT_EQ(dialogs_.Boxes().size(), 1u);
}

TEST_F(PrivilegeChartTest, TheTableOfTheLastGoodOpeningOutlivesAFileThatCannotBeRead) {
    // Has to live through the whole test; otherwise the openings without a start file would fall
    // back on the installed plan.
    NoInstalledPlan none;
    // The start folder's plan comes before the installed one.
    WriteStartFile("\"Own plan\"\r\n\"160 m\",\"O\",\"\",1800,2000\r\n\"160 m\",\"G\",\"CW\",1800,1900\r\n");
    // The opening succeeds and draws the Extra chart, which is empty because the plan has only a
    // General record. An empty chart by itself brings no box.
    class frmBandPlan& first = Open();
    EXPECT_EQ(first.Label1->text(), "Frequencies Effective: Own plan");
    EXPECT_TRUE(ChartNames(first, "blbl").isEmpty());  // no Extra record
    EXPECT_TRUE(dialogs_.Boxes().empty());

    // Gone at the next opening: the box, the design captions, then the old table.
    ASSERT_TRUE(QFile::remove(State().Folders.StartDir + "/BandPlan.txt"));
    class frmBandPlan& gone = Open();
    EXPECT_EQ(dialogs_.MsgTexts(), QStringList{kNoData});
    EXPECT_EQ(gone.Label2->text(), "Privelages");
    EXPECT_EQ(gone.Label1->text(), "Frequencies Effective");
    // The failed opening drew nothing, but it left the table alone, so the General record of the
    // deleted file can still be drawn.
    Click(gone.Command4);
    EXPECT_EQ(ChartNames(gone, "blbl"), QStringList{"blbl1"});
    EXPECT_EQ(Chart(gone, "priv1")->toolTip(), "CW  1,800.000 - 1,900.000");

    // A record cut short: the effective text shows, the whole records draw.
    WriteStartFile("\"Cut plan\"\r\n\"40 m\",\"O\",\"\",7000,7300\r\n\"40 m\",\"G\",\"PH\",7175,7300\r\n\"40 m\",\"G\"\r\n");
    class frmBandPlan& cut = Open();
    EXPECT_EQ(dialogs_.MsgTexts(), (QStringList{kNoData, kNoData}));
    EXPECT_EQ(cut.Label1->text(), "Frequencies Effective: Cut plan");
    // A partly read file counts as failed: the box comes and no chart is drawn on opening, so the
    // title keeps its design caption although the effective text is already shown.
    EXPECT_EQ(cut.Label2->text(), "Privelages");
    Click(cut.Command4);
    // The 40 m records have replaced the 160 m ones, unlike the opening that found no file.
    EXPECT_EQ(Chart(cut, "priv1")->toolTip(), "PH  7,175.000 - 7,300.000");
    EXPECT_TRUE(ChartNames(cut, "priv2").isEmpty());

    // A 201st record: the box, and every class draws nothing.
    QByteArray many = "\"Long plan\"\r\n\"160 m\",\"O\",\"\",1800,2000\r\n";
    // With the "O" record above, these make 201. The first 200 are whole and include General ones,
    // yet Command4 draws nothing either, because an overfull table is refused altogether.
    for (int i = 0; i < 200; ++i) many += "\"160 m\",\"G\",\"CW\",1800,1810\r\n";
    WriteStartFile(many);
    class frmBandPlan& full = Open();
    EXPECT_EQ(dialogs_.MsgTexts().size(), 3);
    for (QPushButton* b : {full.Command1, full.Command4, full.Command6}) {
        Click(b);
        EXPECT_TRUE(ChartNames(full, "blbl").isEmpty());
    }
}

// ---- Opened from the main window ----------------------------------------------

namespace {

class PrivilegeOpenersTest : public MainWindowKeys {
protected:
    // Reads the chart while it stands open modally, then presses Done.
    void ReadAndCloseChart() {
        // Must be started before the chart is opened: the modal chart holds up the caller until it
        // closes, and this timer goes on firing in the event loop that runs meanwhile. Having no
        // parent, the timer deletes itself after its one reading.
        auto* poll = new QTimer;
        poll->setInterval(2);
        QObject::connect(poll, &QTimer::timeout, [this, poll] {
            class frmBandPlan* w = frmBandPlanIfLoaded();
            // Keeps polling until the chart is both loaded and the active modal window; pressing
            // Done any earlier could come before the modal loop has begun.
            if (!w || QApplication::activeModalWidget() != w) return;
            poll->stop();
            poll->deleteLater();
            // Title and bar count are copied before Done is pressed, since the window is unloaded
            // once it closes and cannot be asked afterwards.
            titles.push_back(w->Label2->text());
            bars.push_back(ChartNames(*w, "blbl").size());
            QTest::mouseClick(w->Command7, Qt::LeftButton);
        });
        poll->start();
    }
    // One entry for each opening, in order, in both lists.
    std::vector<QString> titles;
    std::vector<qsizetype> bars;
};

}  // namespace

TEST_F(PrivilegeOpenersTest, PrivilegesMenuAndCtrlFShowTheExtraChartAndUnloadIt) {
    ReadAndCloseChart();
    for (QAction* a : form->findChildren<QAction*>())
        if (a->objectName() == "mnuPrivileges") a->trigger();
    EXPECT_EQ(frmBandPlanIfLoaded(), nullptr);

    FocusCall();
    // The first timer stopped after its reading, so the second opening needs one of its own.
    ReadAndCloseChart();
    Key(Qt::Key_F, Qt::ControlModifier);
    // Waits for the second reading and for the modal window to be gone; the reading alone is
    // recorded while the chart is still open, too early for the unload check below.
    ASSERT_TRUE(keys_wait([&] { return titles.size() == 2 && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(titles, (std::vector<QString>{"Extra Frequency Privileges", "Extra Frequency Privileges"}));
    EXPECT_EQ(bars, (std::vector<qsizetype>{13, 13}));
    EXPECT_EQ(frmBandPlanIfLoaded(), nullptr);
    EXPECT_TRUE(dialogs.Boxes().empty());
}
