// The main window as it stands on the design surface, before its load.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "log/form1.h"
#include "model/state.h"
#include "platform/widgets/vb_textbox.h"
#include "support/qt_printers.h"
#include "support/scoped_screen.h"

namespace {

// Checks a newly constructed main window against literal design values: places and captions,
// colours, grid lines, hidden areas and menus. The fixture builds a fresh form for each test under
// a fixed screen, and Load is not called, so positions and fonts are read unscaled. Tables of
// expected values drive loops that look controls up by name through Control(), with ItemName()
// building the names of array items, while menus and single properties are read through the form's
// own members. The loops mostly use EXPECT with the control's name in the message, so one wrong
// control does not hide the others.
struct Placed {
    const char* name;
    double left, top, width, height;
    const char* caption;
};

// Uses four separate EXPECT checks, so a control that is wrong in several edges reports each of
// them under its name. The arguments follow the field order of the table rows: left, top, width,
// height.
void ExpectRect(const DesignControl& c, double l, double t, double w, double h) {
    EXPECT_DOUBLE_EQ(c.Left(), l) << c.Name().toStdString();
    EXPECT_DOUBLE_EQ(c.Top(), t) << c.Name().toStdString();
    EXPECT_DOUBLE_EQ(c.Width(), w) << c.Name().toStdString();
    EXPECT_DOUBLE_EQ(c.Height(), h) << c.Name().toStdString();
}

// Tries the widget types in turn and falls back to an empty string. Controls of other types, such
// as ListView1, therefore carry "" in the table, and for a text box the caption is its current
// text.
QString CaptionOf(const DesignControl& c) {
    if (auto* l = c.As<QLabel>()) return l->text();
    if (auto* b = c.As<QPushButton>()) return b->text();
    if (auto* t = c.As<VbTextBox>()) return t->Text();
    return {};
}

class Form1LayoutTest : public ::testing::Test {
protected:
    // Runs after the members below are constructed, so the form already exists when the state is
    // reset.
    void SetUp() override { ResetState(); }
    // Declared before the form: members are built in order and destroyed in reverse, so the fixed
    // screen is in place for the form's whole life.
    ScopedFixedScreen screen{9600, 7200, 9600, 6600};
    // The word class is needed because a function with the same name exists, which the load tests
    // call to get the window, and it hides the plain type name.
    class Form1 form;
};

TEST_F(Form1LayoutTest, ControlsOfEachAreaStandAtTheirDesignPlaces) {
    // A suffix such as _2 marks an item of a control array. Some areas overlap on purpose of the
    // design: the post-contest fields end at 3960 + 285 = 4245, inside lblDialog, which spans 3360
    // to 4335.
    const Placed table[] = {
        {"lblRecentContacts", 0, 0, 6375, 375, "Recent Contacts"},
        {"cmdList", 5160, 80, 825, 240, "Last 20"},
        {"ListView1", 0, 480, 6375, 1935, ""},
        {"cmdEdit", 2160, 1440, 1215, 855, "Edit Contact"},
        {"cmdDelete", 4200, 1440, 1215, 855, "Delete Contact"},
        {"lblScorStats", 6480, 0, 2895, 375, "Score Statistics"},
        {"Label5", 6480, 480, 1935, 255, "Total Contacts .............."},
        {"lblTotCon", 8400, 480, 975, 280, ""},
        {"Label9", 6480, 2280, 1935, 255, "QSOs / Hr (last 60 min)"},
        {"lblAQSO60", 8400, 2265, 975, 280, ""},
        {"Label15", 6480, 2580, 2895, 285, "Sections worked:"},
        {"lblStation_2", 0, 2520, 1095, 375, "Call"},
        {"lblStation_0", 3480, 2520, 975, 375, "RST Sn"},
        {"txtCall", 0, 2950, 1095, 285, ""},
        {"txtRSTR", 1200, 2950, 975, 285, ""},
        {"txtSec", 2280, 2950, 1095, 285, ""},
        {"txtRSTS", 3480, 2950, 975, 285, ""},
        {"txtCntry", 4560, 2950, 1575, 285, ""},
        {"cmdClear", 6240, 3000, 495, 255, "&Clear"},
        {"lblDialog", 0, 3360, 3975, 975, ""},
        {"lblPostConTime", 120, 3960, 735, 285, "Time"},
        {"txtPostConTime", 885, 3960, 540, 285, ""},
        {"lblPostConDate", 1560, 3960, 645, 285, "Date"},
        {"txtPostConDate", 2280, 3960, 885, 285, ""},
        {"lblPossDup", 0, 4560, 3975, 375, "               Possible Duplicates"},
        {"cmdDup", 3360, 4620, 495, 210, "On"},
        {"lblDupe", 0, 4920, 3975, 855, ""},
        {"Label12", 0, 6190, 1260, 255, " Total Op Time:"},
        {"lblttrack", 1270, 6180, 975, 270, "00:00:00"},
        {"cmdLogOn", 2280, 6170, 1710, 300, "Log \"Time On\""},
        {"Label2", 5925, 6090, 1030, 375, "CALL"},
        {"Label1", 6990, 6090, 615, 375, "RST"},
        {"Label4", 7635, 6090, 645, 375, "SEC"},
        {"lblCurTime", 8280, 6055, 735, 255, "Reg Time"},
        {"Label16", 9110, 6055, 375, 255, "am"},
        {"lblutctime", 8280, 6270, 735, 255, "UTC TIME"},
        {"Label11", 9110, 6270, 375, 255, "UTC"},
        {"lblStation_5", 7920, 2800, 1500, 375, "DX"},
        {"List1", 7920, 3240, 1485, 2790, ""},
        {"lblCallArea_7", 6000, 4800, 375, 280, "8"},
        {"lblCallArea_10", 6900, 4160, 855, 300, "Canada"},
    };
    for (const Placed& p : table) {
        const DesignControl& c = form.Control(p.name);
        ExpectRect(c, p.left, p.top, p.width, p.height);
        // The comparison is exact, so the leading blanks in captions such as the one of lblPossDup
        // count.
        EXPECT_EQ(CaptionOf(c), QString(p.caption)) << p.name;
        // ASSERT rather than EXPECT, because the next line dereferences the widget.
        ASSERT_NE(c.Widget(), nullptr);
        EXPECT_EQ(c.Widget()->objectName(), QString(p.name));
        EXPECT_TRUE(c.HasFont()) << p.name;
    }
    EXPECT_EQ(form.txtCall->MaxLength(), 12);
    EXPECT_EQ(form.txtCntry->MaxLength(), 30);
    EXPECT_EQ(form.txtPostConTime->MaxLength(), 5);
    EXPECT_EQ(form.txtPostConDate->MaxLength(), 10);
    EXPECT_EQ(form.lblStation[4]->toolTip(), "State for US, Province for Canada or Zone for DX");
    EXPECT_EQ(form.cmdLogOn->toolTip(), "Records On/Off times and controls duration clock.");
    EXPECT_EQ(form.ListView1->toolTip(), "Click record to edit or delete.");
    EXPECT_EQ(form.windowTitle(), "Corvane's Kelvra Meter Contest Log 2.6");
    // The post-contest row is hidden before the load.
    EXPECT_TRUE(form.txtPostConTime->isHidden());
    // isHidden reads the control's own hidden flag. isVisible would not do here, since it is also
    // false for a child whose window has not been shown.
    EXPECT_TRUE(form.lblPostConDate->isHidden());
}

TEST_F(Form1LayoutTest, ColoursOfHeadingsMessageLineAndGrid) {
    struct Colours {
        const char* name;
        int32_t fore, back;
    };
    // Red is in the low byte and blue in the high one, the reverse of the usual RRGGBB: 0x0000C0
    // is a red and 0x800000 a dark blue.
    const Colours table[] = {
        {"lblRecentContacts", 0xFFFFFF, 0x800000}, {"lblTotScore", 0xFFFFFF, 0x800000},
        {"lblttrack", 0xFFFFFF, 0x800000},         {"Label2", 0xFFFFFF, 0x800000},
        {"lblDialog", 0x000000, 0xC0C000},         {"Label3", 0xFFFFFF, 0x0000C0},
        {"txtDX", 0xFFFFFF, 0x800000},
    };
    for (const Colours& c : table) {
        EXPECT_EQ(form.Control(c.name).ForeColor(), c.fore) << c.name;
        EXPECT_EQ(form.Control(c.name).BackColor(), c.back) << c.name;
    }
    EXPECT_EQ(form.Control("Label5").BackColor(), 0xC0C0C0);
    // The section labels are numbered from 1. "WWW" is only the design text; the load replaces it
    // with the section's abbreviation.
    for (int i = 1; i <= 63; ++i) {
        EXPECT_EQ(form.Label10[i]->text(), "WWW");
        EXPECT_EQ(form.Control(DesignForm::ItemName("Label10", i)).BackColor(), 0xC0C0C0);
    }
}

TEST_F(Form1LayoutTest, TheFifteenLinesOfTheGrid) {
    struct LineEnds {
        const char* name;
        double x1, y1, x2, y2;
    };
    // The ends are kept in the direction the line was drawn, not sorted: Line1 runs from x 6840
    // back to 4020. Swapping the ends would look the same on screen but fail here.
    const LineEnds lines[] = {
        {"Line1", 6840, 3330, 4020, 3330},  {"Line8", 4020, 3330, 4020, 6480},
        {"Line24", 4920, 6480, 4920, 3330}, {"Line19", 5880, 3330, 5880, 6480},
        {"Line14", 6840, 2760, 6840, 6040}, {"Line9", 7800, 6040, 7800, 2760},
        {"Line2", 6360, 2760, 9480, 2760},  {"Line3", 5880, 6040, 9480, 6040},
        {"Line22", 4020, 4440, 4920, 4440}, {"Line4", 4020, 5160, 4920, 5160},
        {"Line7", 4920, 4680, 5880, 4680},  {"Line6", 5880, 5880, 4920, 5880},
        {"Line15", 5880, 4680, 6840, 4680}, {"Line12", 5880, 5360, 6840, 5360},
        {"Line10", 6840, 4080, 7800, 4080},
    };
    int count = 0;
    // LineDX belongs to the spot area and shares the prefix, so it is left out. The count catches
    // a grid line added to the form but not to the table.
    for (const auto& c : form.Controls())
        if (c->IsLine() && c->Name().startsWith("Line") && c->Name() != "LineDX") ++count;
    EXPECT_EQ(count, 15);
    for (const LineEnds& l : lines) {
        const DesignControl& c = form.Control(l.name);
        EXPECT_TRUE(c.IsLine());
        EXPECT_EQ(c.X1(), l.x1) << l.name;
        EXPECT_EQ(c.Y1(), l.y1) << l.name;
        EXPECT_EQ(c.X2(), l.x2) << l.name;
        EXPECT_EQ(c.Y2(), l.y2) << l.name;
        EXPECT_TRUE(c.Visible());
    }
}

TEST_F(Form1LayoutTest, TheSpotAreaIsHiddenAtItsDesignValues) {
    EXPECT_TRUE(form.txtDX->isHidden());
    EXPECT_TRUE(form.lblDX->isHidden());
    // A line is asked through its DesignControl, whereas the two controls above are asked as
    // widgets.
    EXPECT_FALSE(form.LineDX->Visible());
    EXPECT_EQ(form.LineDX->BorderColor(), 0xFFFFFF);
    // These items start at 0, unlike the section labels, which start at 1.
    for (int i = 0; i < 50; ++i) {
        const DesignControl& c = form.Control(DesignForm::ItemName("lblDXSpot", i));
        EXPECT_TRUE(c.Widget()->isHidden());
        EXPECT_EQ(c.Width(), 600);
        EXPECT_EQ(c.Height(), 255);
        EXPECT_EQ(c.Font().name, "MS Serif");
        // 6.75 is exact in binary, so plain equality holds whether the size is kept as float or
        // double.
        EXPECT_EQ(c.Font().size, 6.75);
        EXPECT_EQ(form.lblDXSpot[i]->text(), "DXLBL");
    }
    for (int j = 0; j < 5; ++j) {
        const DesignControl& c = form.Control(DesignForm::ItemName("lblFreqSpot", j));
        EXPECT_TRUE(c.Widget()->isHidden());
        EXPECT_EQ(c.Width(), 615);
    }
    EXPECT_EQ(form.Control("txtDX").Font().name, "Arial");
}

TEST_F(Form1LayoutTest, TheMenuBarInOrderWithNoShortcuts) {
    QStringList top;
    // The texts keep their ampersands, so a changed access key fails the test as well as a changed
    // word or order.
    for (QAction* a : form.MenuBar()->actions()) top << a->text();
    EXPECT_EQ(top, (QStringList{"&File", "&Options", "&Setup", "&Graph", "&Help"}));

    QStringList file;
    // Separators are written as "-", which makes their positions part of the comparison.
    for (QAction* a : form.mnuFile->actions()) file << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(file, (QStringList{"&New", "&Open", "-", "Archive Current &Log", "-",
                                 "&Restore from Archive or Backup", "-", "&Write Cabrillo Summary", "-",
                                 "&Export for Parvix Import", "Export &ADIF Format", "-",
                                 "&Copy Listed Items to Clipboard", "-", "E&xit"}));
    QStringList options;
    for (QAction* a : form.mnuOptions->actions()) options << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(options, (QStringList{"&Transmit", "-", "&Appearance", "-", "&DX Spotting", "-",
                                    "&Voice Navigation", "-", "&Privileges", "-", "P&ost Contest Mode"}));
    QStringList sub;
    // Joins the three submenus into one list, in the order they are named here.
    for (QMenu* m : {form.mnuTransmit, form.mnuAppearance, form.mnuDXSpot})
        for (QAction* a : m->actions()) sub << a->text();
    EXPECT_EQ(sub, (QStringList{"&CW", "&Voice", "&Form Size", "&Colors", "&Taskbar", "&Configure",
                                "&View Spectrum Map"}));

    EXPECT_FALSE(form.mnuOpen->isEnabled());
    EXPECT_FALSE(form.mnuExport->isEnabled());
    EXPECT_TRUE(form.mnuNew->isEnabled());
    EXPECT_EQ(form.mnuOpen->objectName(), "mnuOpen");
    EXPECT_EQ(form.mnuTaskbar->objectName(), "mnuTaskbar");
    // findChildren searches the whole tree, so actions inside submenus and separators are checked
    // too. The access keys marked by ampersands are not shortcuts in this sense.
    for (QAction* a : form.findChildren<QAction*>()) EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
    EXPECT_FALSE(form.mnuTaskbar->isChecked());
    EXPECT_FALSE(form.mnuPostContest->isChecked());
}

}  // namespace
