/*
 * Builds windows from DesignForm out of controls given in twips, then reads the resulting Qt
 * widgets to see that position, font, colour and stacking follow the design values. SampleForm
 * serves many of the tests: they change a control through Control(name), which returns its design
 * side, and look at the widget through the stored pointers. ScopedFixedScreen sets how many twips
 * make a pixel, so it comes before the form wherever fixed pixels are expected. Other tests follow
 * a window's life through LazyForm, where an unloaded window is deleted by a posted event and not
 * at once.
 */
#include "platform/widgets/design_form.h"

#include <QApplication>
#include <QHelpEvent>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "platform/widgets/key_clicks.h"
#include "platform/widgets/vb_textbox.h"
#include "platform/widgets/vbcolor.h"
#include "support/scoped_screen.h"

namespace {

// Records what the window machinery calls: loads counts Form_Load, modes keeps the reason given
// with each question to unload, and refuse decides the answer. Rectangles are left, top, width and
// height in twips; a control with .frame set measures from the corner of its frame.
class SampleForm : public DesignForm {
public:
    SampleForm() {
        setObjectName("frmSample");
        SetDesignSize(4800, 3600);
        SetFormFontSize(8.25);
        lbl = AddLabel("lblDialog", {480, 360, 1095, 285},
                       {.caption = "<b>K1ABC</b>", .font = {"Arial", 12, true},
                        .foreColor = 0, .backColor = 0xC0C000});
        txt = AddTextBox("txtCall", {0, 2950, 1095, 285});
        frame = AddFrame("Frame1", {1500, 600, 3000, 1500}, {.caption = "Port"});
        AddOptionButton("Option1", {120, 240, 1005, 255}, {.caption = "RTS", .frame = frame});
        for (int i = 1; i <= 2; ++i)
            AddLabel(ItemName("Label10", i), {double(i) * 600, 2400, 495, 255});
        AddLine("Line1", 0, 1200, 1500, 1200, 0x0000FF, 2);
        list = AddListView("ListView1", {0, 480, 1500, 600});
        Control("ListView1").AddColumn("Rec#", 550);
        Control("ListView1").AddColumn("Call", 900);
        cmd = AddButton("cmdClear", {0, 3000, 495, 255}, {.caption = "&Clear"});
        AddNonVisual("Timer1");
    }
    void Form_Load() override { ++loads; }
    // Setting Cancel to 1 keeps the window open. The mode is noted whatever the answer, so a
    // refused attempt is counted too.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override {
        modes.push_back(UnloadMode);
        Cancel = refuse ? 1 : 0;
    }

    QLabel* lbl;
    VbTextBox* txt;
    QGroupBox* frame;
    QTreeWidget* list;
    QPushButton* cmd;
    int loads = 0;
    bool refuse = false;
    std::vector<int> modes;
};

// The list holds lines and non-visual items too, in the order the constructor added them.
// HasGeometry tells them from controls with a rectangle, and Find gives null for an unknown name.
TEST(DesignFormTest, ControlsAreFoundByNameInDesignOrder) {
    SampleForm form;
    QStringList names;
    for (const auto& c : form.Controls()) names << c->Name();
    EXPECT_EQ(names, (QStringList{"lblDialog", "txtCall", "Frame1", "Option1", "Label10_1",
                                  "Label10_2", "Line1", "ListView1", "cmdClear", "Timer1"}));
    EXPECT_EQ(form.findChild<QLabel*>("Label10_2"), form.Get<QLabel>("Label10_2"));
    EXPECT_EQ(form.findChild<VbTextBox*>("txtCall"), form.txt);
    EXPECT_EQ(form.Control("Frame1").Kind(), ControlKind::Frame);
    EXPECT_EQ(form.Control("Option1").Frame(), form.Find("Frame1"));
    EXPECT_EQ(form.Find("Nothing"), nullptr);
    EXPECT_FALSE(form.Control("Timer1").HasGeometry());
    EXPECT_FALSE(form.Control("Line1").HasGeometry());
}

TEST(DesignFormTest, TwipsBecomePixelsOnlyWhenApplied) {
    ScopedFixedScreen screen(9600, 7200, 9600, 7200, 15);
    SampleForm form;
    // At 15 twips a pixel, 480, 360, 1095 and 285 twips become 32, 24, 73 and 19 pixels.
    EXPECT_EQ(form.lbl->geometry(), QRect(32, 24, 73, 19));
    EXPECT_EQ(form.size(), QSize(320, 240));

    // Scaling up and back down returns to the design values, pixels included.
    DesignControl& c = form.Control("lblDialog");
    // Seven steps of 1.37 make the label about nine times as large. The twips have to keep their
    // fractions: if rounded pixels were fed back, the errors would add up and the width would not
    // return to 1095 within 1e-9.
    for (int i = 0; i < 7; ++i) c.Move(c.Left() * 1.37, c.Top() * 1.37, c.Width() * 1.37, c.Height() * 1.37);
    for (int i = 0; i < 7; ++i) c.Move(c.Left() / 1.37, c.Top() / 1.37, c.Width() / 1.37, c.Height() / 1.37);
    EXPECT_NEAR(c.Width(), 1095, 1e-9);
    EXPECT_EQ(form.lbl->geometry(), QRect(32, 24, 73, 19));

    // Another pixel size: the same twips, other pixels.
    ScopedFixedScreen big(9600, 7200, 9600, 7200, 7.5);
    // The new scale reaches the widget when a value is set, here 480 / 7.5 = 64.
    c.SetLeft(480);
    EXPECT_EQ(form.lbl->x(), 64);
}

TEST(DesignFormTest, ControlsInAFrameStandRelativeToIt) {
    ScopedFixedScreen screen(9600, 7200, 9600, 7200, 15);
    SampleForm form;
    auto* option = form.Get<QWidget>("Option1");
    EXPECT_EQ(option->parentWidget(), form.frame);
    EXPECT_EQ(option->pos(), QPoint(8, 16));
    // Moving the frame carries the button along: 3000 twips are 200 pixels, plus the button's own
    // 8.
    form.Control("Frame1").SetLeft(3000);
    EXPECT_EQ(option->mapTo(&form, QPoint(0, 0)).x(), 200 + 8);
}

TEST(DesignFormTest, EveryControlKeepsItsOwnFont) {
    ScopedFixedScreen screen(9600, 7200, 9600, 7200, 15);
    SampleForm form;
    EXPECT_EQ(form.lbl->font().family(), "Liberation Sans");
    // A point is 20 twips, so 12 points are 240 twips, or 16 pixels at 15 twips each. The text box
    // gets 11 pixels from 8.25 points in the same way.
    EXPECT_EQ(form.lbl->font().pixelSize(), 16);
    EXPECT_TRUE(form.lbl->font().bold());
    EXPECT_EQ(form.txt->font().family(), "Liberation Sans");
    EXPECT_EQ(form.txt->font().pixelSize(), 11);

    // Neither the window's design font nor a Qt font set on the window reaches a control.
    form.SetFormFontSize(20);
    QFont big("Courier", 30);
    big.setItalic(true);
    // Qt normally hands a font set on a parent down to its children, so the controls have to be
    // shielded from this call.
    form.setFont(big);
    EXPECT_EQ(form.txt->font().pixelSize(), 11);
    EXPECT_EQ(form.txt->font().family(), "Liberation Sans");
    EXPECT_FALSE(form.txt->font().italic());

    form.Control("txtCall").SetFontSize(9.75);
    EXPECT_EQ(form.txt->font().pixelSize(), 13);
}

TEST(DesignFormTest, DesignedFacesAreDrawnWithTheirStandInsCondensedInWholePixels) {
    // Pixels are points * 20 / twipsPerPixel, cut to a whole number and never below 1: 10 points
    // at 15 give 13.33, so 13, and 0.01 points still give 1.
    struct Case {
        const char* face;
        double points, twipsPerPixel;
        const char* family;
        int pixels;
    } const cases[] = {
        {"MS Sans Serif", 8.25, 15, "Liberation Sans", 11},
        {"ms sans serif", 16.5, 15, "Liberation Sans", 22},
        {"Arial", 9.75, 15, "Liberation Sans", 13},
        {"Arial", 12.375, 15, "Liberation Sans", 16},  // 16.5 px: never rounded up
        {"Arial", 9, 7.5, "Liberation Sans", 24},       // 192 dpi
        {"MS Serif", 6.75, 15, "Liberation Serif", 9},
        {"Times New Roman", 12, 15, "Liberation Serif", 16},
        {"Courier New", 10, 15, "Liberation Mono", 13},
        {"DejaVu Sans", 10, 15, "DejaVu Sans", 13},  // not a designed face: as it is
        {"Arial", 0.01, 15, "Liberation Sans", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.points));
        const QFont f = StandInFont({c.face, c.points, true}, c.twipsPerPixel);
        EXPECT_EQ(f.family(), c.family);
        EXPECT_EQ(f.pixelSize(), c.pixels);
        // The same narrowing is expected for DejaVu Sans, although its family name passes through
        // unchanged.
        EXPECT_EQ(f.stretch(), kStandInWidth);
        EXPECT_TRUE(f.bold());
        EXPECT_FALSE(f.italic());
    }
    // The condensed stand-in is narrower than the face it stands for.
    QFont natural("Liberation Sans");
    natural.setPixelSize(11);
    EXPECT_LT(QFontMetrics(StandInFont({}, 15)).horizontalAdvance("2013/01/26"),
              QFontMetrics(natural).horizontalAdvance("2013/01/26") * 0.9);
}

// A one-line label keeps a caption too long for it on its line, cut at its
// edge ("Total Contacts ......" keeps its dots in view); a label designed for
// two lines wraps, and its font is drawn smaller where the scaling makes it
// taller than the two lines' room.
TEST(DesignFormTest, LabelsWrapOnlyWhenDesignedForSeveralLines) {
    ScopedFixedScreen screen(9600, 7200, 9600, 7200, 15);
    DesignForm form;
    // The three labels are 17, 25 and 33 pixels high. Two lines of 12-pixel type fit the last,
    // while the heading's 25 pixels still count as room for one line.
    QLabel* one = form.AddLabel("Label5", {0, 0, 600, 255}, {.caption = "Total Contacts .............."});
    QLabel* heading = form.AddLabel("lblScorStats", {0, 300, 600, 375}, {.caption = "Score Statistics"});
    QLabel* two = form.AddLabel("Label2", {0, 700, 1935, 495},
                                {.caption = "Appearance of multiplier remaining", .font = {"Arial", 9}});
    EXPECT_FALSE(one->wordWrap());
    EXPECT_FALSE(heading->wordWrap());
    EXPECT_TRUE(two->wordWrap());
    EXPECT_EQ(two->font().pixelSize(), 12);

    DesignControl& sample = form.Control("Label2");
    // 27 points ask for 36 pixels, but 495 * 2.25 twips leave about 74 pixels of height, too
    // little for two lines of that size.
    sample.SetFontSize(27);                          // fonts three times, height 2.25 times
    sample.SetHeight(495 * 2.25);
    sample.SetWidth(1935 * 3);
    EXPECT_EQ(sample.Font().size, 27);               // the design value stays as the scaling set it
    EXPECT_LT(two->font().pixelSize(), 36);          // drawn smaller, so both lines show
    // The measured height leaves out the descent of the last line, which may hang below the edge
    // of the label.
    const QFontMetrics fm(two->font());
    EXPECT_LE(fm.boundingRect(two->contentsRect(), Qt::TextWordWrap, two->text()).height() - fm.descent(),
              two->height());
    // Changing the height alone brings the size back, so the drawn size must be worked out from
    // the design value and not from the last drawn one.
    sample.SetHeight(495 * 3);
    EXPECT_EQ(two->font().pixelSize(), 36);          // room again: the full size
}

TEST(DesignFormTest, AButtonWrapsACaptionOneLineCannotHold) {
    ScopedFixedScreen screen(9600, 7200, 9600, 7200, 15);
    DesignForm form;
    // This button is 49 pixels wide and 33 high, the next 89 by 25, so the same two words need a
    // second line just here.
    QPushButton* tall = form.AddButton("cmdDeleteDupe", {0, 0, 735, 495}, {.caption = "Delete Dupe"});
    QPushButton* wide = form.AddButton("cmdDone", {0, 600, 1335, 375}, {.caption = "Delete Dupe"});
    // Draws the button and returns the height of the band between its first and last row of ink,
    // where ink is over 80 grey levels darker than the face. Two rows and three columns at the
    // edges are skipped, so the border doesn't count. A blank button gives minus the image height,
    // which fails the first check below.
    const auto inked = [](QPushButton* b) {
        const QImage image = b->grab().toImage();
        int top = image.height(), bottom = -1;
        const QColor face = image.pixelColor(image.width() / 2, 3);
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 3; x < image.width() - 3; ++x)
                if (qGray(image.pixel(x, y)) < qGray(face.rgb()) - 80) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    const int line = QFontMetrics(tall->font()).ascent();
    EXPECT_GT(inked(tall), line + QFontMetrics(tall->font()).height() / 2);  // two lines of ink
    EXPECT_LE(inked(wide), QFontMetrics(wide->font()).height());             // one line
    // The text stays in one piece: the line break belongs to the drawing and is not put into the
    // property.
    EXPECT_EQ(tall->text(), "Delete Dupe");
}

TEST(DesignFormTest, LabelsShowPlainTextInTheirColours) {
    SampleForm form;
    EXPECT_EQ(form.lbl->textFormat(), Qt::PlainText);
    EXPECT_EQ(form.Control("lblDialog").BackColor(), 0xC0C000);
    EXPECT_EQ(form.lbl->palette().color(QPalette::Window), VbColor(0xC0C000));
    // Colours hold red in the lowest byte, so 0xC0 is dark red and 0xC0C000 is green and blue
    // without red.
    form.Control("lblDialog").SetBackColor(0xC0);
    EXPECT_EQ(form.lbl->palette().color(QPalette::Window), QColor(0xC0, 0, 0));
    // Untouched colours read as the designed system colours.
    EXPECT_EQ(form.Control("txtCall").BackColor(), static_cast<int32_t>(0x80000005u));
}

TEST(DesignFormTest, LinesArePaintedByTheWindow) {
    ScopedFixedScreen screen(9600, 7200, 9600, 7200, 15);
    SampleForm form;
    QImage image(form.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    form.render(&image);
    EXPECT_EQ(image.pixelColor(40, 80), QColor(255, 0, 0));  // Line1 at y 1200 twips, red

    // The line is part of the window's own painting, so hiding it has to show in the next render
    // of the window.
    form.Control("Line1").SetVisible(false);
    image.fill(Qt::white);
    form.render(&image);
    EXPECT_NE(image.pixelColor(40, 80), QColor(255, 0, 0));
}

TEST(DesignFormTest, ListViewColumnsKeepTwipWidths) {
    ScopedFixedScreen screen(9600, 7200, 9600, 7200, 15);
    SampleForm form;
    DesignControl& c = form.Control("ListView1");
    ASSERT_EQ(c.ColumnCount(), 2);
    EXPECT_EQ(form.list->headerItem()->text(0), "Rec#");
    // 550 twips are 36.67 pixels and give 37: column widths are rounded to the nearest pixel,
    // while font sizes are cut off.
    EXPECT_EQ(form.list->header()->sectionSize(0), 37);
    // Columns count from 1 here and from 0 in the Qt header, so column 2 is section 1.
    c.SetColumnWidth(2, 1500);
    EXPECT_EQ(form.list->header()->sectionSize(1), 100);
    // A width the user drags is the column's width from then on.
    form.list->header()->resizeSection(0, 50);
    // The dragged 50 pixels read back as 50 * 15 = 750 twips and replace the designed 550.
    EXPECT_DOUBLE_EQ(c.ColumnWidth(1), 750);
}

TEST(DesignFormTest, TheMenuBarAndItsMenusTakeTheWindowsFont) {
    ScopedFixedScreen screen(9600, 7200, 9600, 7200, 15);
    SampleForm form;
    QMenuBar* bar = form.MenuBar();
    QMenu* file = bar->addMenu("&File");
    QMenu* sub = file->addMenu("&Transmit");
    form.show();
    EXPECT_EQ(bar->font().family(), "Liberation Sans");
    EXPECT_EQ(bar->font().pixelSize(), 11);
    const double before = form.ScaleHeight();
    // 16.5 points are 22 pixels. Menus are popup windows of their own, so the new size has to be
    // carried to the submenu as well as the bar.
    form.SetFormFontSize(8.25 * 2);  // as the window grows twice
    for (QWidget* w : std::initializer_list<QWidget*>{bar, file, sub}) EXPECT_EQ(w->font().pixelSize(), 22);
    EXPECT_LT(form.ScaleHeight(), before);  // a taller bar leaves less inside
    EXPECT_EQ(form.lbl->mapTo(&form, QPoint(0, 0)).y(), 24 + bar->sizeHint().height());
}

TEST(DesignFormTest, TheFrameIsTheOuterSizeAndTheInsideExcludesTheMenuBar) {
    ScopedFixedScreen screen(9600, 7200, 9600, 7200, 15);
    SampleForm form;
    form.SetFormLeft(1500);
    form.SetFormTop(750);
    EXPECT_EQ(form.pos(), QPoint(100, 50));
    EXPECT_DOUBLE_EQ(form.ScaleWidth(), 4800);  // no frame metrics offscreen
    EXPECT_DOUBLE_EQ(form.ScaleHeight(), 3600);
    QMenuBar* menu = form.MenuBar();
    // The bar takes its room from the inside of the window: ScaleHeight falls by the bar's pixels
    // times 15, and the controls move down by the same pixels.
    EXPECT_DOUBLE_EQ(form.ScaleHeight(), 3600 - menu->sizeHint().height() * 15.0);
    EXPECT_EQ(form.lbl->mapTo(&form, QPoint(0, 0)).y(), 24 + menu->sizeHint().height());
}

TEST(DesignFormTest, AFocusedButtonIsPressedByEnterAndSpace) {
    SampleForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    // The button needs the focus for this test, and focus needs an active window. Enter is the
    // harder key: a QPushButton answers it by itself just when it is a default or auto-default
    // button.
    form.cmd->setFocus();
    int clicks = 0;
    QObject::connect(form.cmd, &QPushButton::clicked, [&] { ++clicks; });
    keys::Click(form.cmd, Qt::Key_Return);
    keys::Click(form.cmd, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
}

TEST(DesignFormTest, AWindowLoadsOnFirstTouchAndComesBackFreshAfterUnload) {
    // Calling slot() makes the window if there is none; IsLoaded and IfLoaded look without making
    // one.
    LazyForm<SampleForm> slot;
    EXPECT_FALSE(slot.IsLoaded());
    SampleForm& first = slot();
    EXPECT_TRUE(slot.IsLoaded());
    EXPECT_EQ(first.loads, 1);
    EXPECT_FALSE(first.isVisible());  // loaded hidden
    slot().txt->SetText("K1ABC");
    EXPECT_EQ(&slot(), &first);
    EXPECT_EQ(first.loads, 1);

    // Unloaded from inside one of its own handlers: it lives until the handler is done.
    QPointer<SampleForm> old(&first);
    // The slot lets go of the window at once but the object stays, so the rest of this handler and
    // the button that sent the click still exist. The QPointer turns null when the window is
    // really gone.
    QObject::connect(first.cmd, &QPushButton::clicked, [&] {
        EXPECT_TRUE(old->Unload());
        EXPECT_FALSE(old.isNull());
        old->txt->SetText("still here");
    });
    first.cmd->click();
    EXPECT_FALSE(slot.IsLoaded());
    EXPECT_EQ(slot.IfLoaded(), nullptr);
    // No event loop runs at this point, so the waiting deletion is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());

    SampleForm& fresh = slot();
    EXPECT_EQ(fresh.txt->Text(), "");
    EXPECT_EQ(fresh.loads, 1);
    fresh.Unload();
}

TEST(DesignFormTest, TheCloseBoxAsksTheWindowAndMayBeRefused) {
    LazyForm<SampleForm> slot;
    slot().show();
    slot().refuse = true;
    slot().close();
    EXPECT_TRUE(slot.IsLoaded());
    EXPECT_TRUE(slot().isVisible());
    // Taken before the closing, since slot() afterwards would build a new window. Reading modes
    // after close() works because the deletion still waits in the event queue.
    SampleForm* form = &slot();
    form->refuse = false;
    form->close();
    EXPECT_EQ(form->modes, (std::vector<int>{0, 0}));  // 0: the close box
    EXPECT_FALSE(slot.IsLoaded());
    EXPECT_EQ(slot.IfLoaded(), nullptr);
}

TEST(DesignFormTest, DestroyingAllFormsTakesLoadedAndUnloadedWindowsWithoutAsking) {
    LazyForm<SampleForm> open, refusing, unloaded, untouched;
    // Three states are covered: open, refusing to unload, and unloaded but still waiting for
    // deletion. The fourth slot is never called, which shows that DestroyAllForms builds no window
    // of its own.
    QPointer<SampleForm> a(&open()), b(&refusing()), c(&unloaded());
    refusing().refuse = true;
    unloaded().Unload();  // waits to be deleted
    DestroyAllForms();
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(c.isNull());
    EXPECT_FALSE(untouched.IsLoaded());
    EXPECT_EQ(open().loads, 1);  // built fresh on the next touch
    // Removes the window that open() has just built again.
    DestroyAllForms();
}

TEST(DesignFormTest, ShowModalReturnsWhenTheWindowIsHidden) {
    SampleForm form;
    // The zero timer fires once ShowModal runs its event loop. Hiding the window there is what
    // lets ShowModal return; without it the test would wait for ever.
    QTimer::singleShot(0, &form, [&] {
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.isModal());
        form.hide();
    });
    form.ShowModal();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isModal());
}

TEST(DesignFormTest, ControlsMadeAtRunTimeFollowTheDesignOnesAndCanBeRemoved) {
    SampleForm form;
    // ItemName joins name and index, so this control is lblDXSpot_0. It counts as a design control
    // although it is added late; AddRuntimeLabel is what sets the RunTime mark.
    QPointer<QLabel> spot = form.AddLabel(DesignForm::ItemName("lblDXSpot", 0), {0, 0, 900, 255});
    QLabel* bar = form.AddRuntimeLabel("blbl1", {0, 0, 900, 255}, {.caption = "160 m", .font = {"Arial", 8, true}});
    EXPECT_EQ(form.Controls().back()->Name(), "blbl1");
    EXPECT_TRUE(form.Control("blbl1").RunTime());
    EXPECT_FALSE(form.Control("lblDXSpot_0").RunTime());
    EXPECT_EQ(bar->text(), "160 m");
    EXPECT_EQ(bar->textFormat(), Qt::PlainText);
    EXPECT_TRUE(form.Control("blbl1").Font().bold);
    EXPECT_EQ(form.Controls()[form.Controls().size() - 2]->Name(), "lblDXSpot_0");
    // The old widget still waits for its deletion after this call, so it must also drop out of the
    // search by name, or findChildren below would give two labels.
    form.RemoveControl("lblDXSpot_0");
    EXPECT_EQ(form.Find("lblDXSpot_0"), nullptr);
    // A label of the same name made at once is the only one found by name.
    QLabel* again = form.AddLabel("lblDXSpot_0", {0, 0, 900, 255});
    EXPECT_EQ(form.findChildren<QLabel*>("lblDXSpot_0"), QList<QLabel*>{again});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(spot.isNull());
    // The list follows the order of adding, so the label made anew stands behind blbl1, where the
    // first one stood before it.
    EXPECT_EQ(form.Controls().back()->Name(), "lblDXSpot_0");
}

TEST(DesignFormTest, AControlBroughtToFrontStandsOverTheOthers) {
    SampleForm form;
    QLabel* under = form.AddLabel("priv1", {0, 0, 900, 255});
    QLabel* over = form.AddLabel("priv2", {0, 0, 900, 255});
    QWidget* surface = under->parentWidget();
    // Qt draws sibling widgets in the order of the child list, so the last child is on top.
    EXPECT_EQ(surface->children().indexOf(over), surface->children().size() - 1);
    form.Control("priv1").BringToFront();
    EXPECT_EQ(surface->children().indexOf(under), surface->children().size() - 1);
    EXPECT_EQ(surface->childAt(under->geometry().center()), under);
}

// A tool tip holding markup (a call from the cluster, a band name from a
// file) shows its characters, never formatting.
TEST(DesignFormTest, ToolTipsShowAsPlainText) {
    SampleForm form;
    form.show();
    form.lbl->setToolTip("<b>K1ABC</b>  1.825");
    // Sent straight to the label, so the test need not wait for the hover delay.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), form.lbl->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(form.lbl, &help);
    ASSERT_TRUE(QToolTip::isVisible());
    QTextDocument shown;
    // The tip is read back as HTML: if its markup was escaped, the plain text gives the original
    // characters again, both spaces included.
    shown.setHtml(QToolTip::text());
    EXPECT_EQ(shown.toPlainText(), "<b>K1ABC</b>  1.825");
    QToolTip::hideText();
}

// Counts the events of one type a widget gets.
class EventCount : public QObject {
public:
    // Watches the widget as an event filter; returning false below lets the events go on to it.
    EventCount(QWidget* w, QEvent::Type type) : type_(type) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == type_) ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

TEST(DesignFormTest, AColourSetAgainAsItStandsChangesNothing) {
    SampleForm form;
    // A palette change costs events and a repaint, so a setter given the present colour must leave
    // the palette alone.
    EventCount changes(form.lbl, QEvent::PaletteChange);
    form.Control("lblDialog").SetBackColor(0xC0C000);  // as designed
    form.Control("lblDialog").SetForeColor(0);
    EXPECT_EQ(changes.count, 0);
    form.Control("lblDialog").SetBackColor(0xFF);
    EXPECT_EQ(changes.count, 1);
}

// Controls of a container stand on the pixels they would stand on without
// it; the gaps between them stay the window's, the container follows the
// design values of its members and is hidden while none of them is shown.
TEST(DesignFormTest, AContainerKeepsItsControlsWhereTheyStandAndShowsTheLinesUnderIt) {
    ScopedFixedScreen screen(9600, 7200, 9600, 7200, 15);
    SampleForm form;
    ControlGroup* group = form.AddGroup("Grid");
    QLabel* a = form.AddLabel("Label20_1", {1800, 2250, 495, 255}, {.backColor = 0xC0C0C0, .group = group});
    QLabel* b = form.AddLabel("Label20_2", {2400, 2550, 495, 255}, {.backColor = 0xC0C0C0, .group = group});
    form.AddLine("Line2", 1800, 2475, 2895, 2475, 0x0000FF);  // through the gap between them
    form.show();
    QWidget* surface = form.lbl->parentWidget();
    EXPECT_EQ(a->parentWidget(), group);
    EXPECT_EQ(a->mapTo(surface, QPoint()), QPoint(120, 150));
    EXPECT_EQ(b->mapTo(surface, QPoint()), QPoint(160, 170));
    // The box around both labels, from 120 to 193 across and from 150 to 187 down.
    EXPECT_EQ(group->geometry(), QRect(120, 150, 73, 37));

    QImage image(form.size(), QImage::Format_RGB32);
    form.render(&image);
    // The first label ends before x 153 and the second begins at 160, so x 156 lies between them;
    // y 165 is the line's 2475 twips.
    const QPoint gap(156, 165);
    EXPECT_EQ(image.pixelColor(surface->mapTo(&form, gap)), QColor(255, 0, 0));
    EXPECT_EQ(surface->childAt(gap), nullptr);  // the window's background, to a mouse move

    // The corner goes from x 120 to 60, so the second label's place inside the container must
    // change from 40 to 100 for it to stand still on the window.
    form.Control("Label20_1").Move(900, 2250, 495, 255);  // moves the container's corner
    EXPECT_EQ(a->mapTo(surface, QPoint()), QPoint(60, 150));
    EXPECT_EQ(b->mapTo(surface, QPoint()), QPoint(160, 170));
    a->hide();
    b->hide();
    EXPECT_TRUE(group->isHidden());
    b->show();
    EXPECT_FALSE(group->isHidden());
    // With one label shown the box shrinks to that label, since hidden members don't count.
    EXPECT_EQ(group->geometry(), QRect(160, 170, 33, 17));
    EXPECT_EQ(b->mapTo(surface, QPoint()), QPoint(160, 170));
}

// List cells are copied from pictures of themselves: the list looks as the
// style draws it, plain rows and a selected one alike.
TEST(DesignFormTest, AListViewLooksAsTheStyleDrawsIt) {
    SampleForm form;
    for (int r = 0; r < 6; ++r)
        form.list->addTopLevelItem(new QTreeWidgetItem({QString::number(r + 1), QStringLiteral("K%1ABC").arg(r)}));
    form.show();
    // The steps build on one another: the selection stays while a row is put in above it, so a
    // picture kept by row number would no longer match.
    const std::function<void()> looks[] = {
        [] {},
        [&] { form.list->setCurrentItem(form.list->topLevelItem(2)); },
        [&] { form.list->insertTopLevelItem(0, new QTreeWidgetItem({"7", "W1AW"})); },
    };
    for (const auto& look : looks) {
        look();
        const QImage copied = form.list->viewport()->grab().toImage();
        // The list is drawn again with the stock delegate for comparison. setItemDelegate takes no
        // ownership, so the first delegate must be put back before plain is destroyed at the end
        // of the round.
        QAbstractItemDelegate* pictures = form.list->itemDelegate();
        QStyledItemDelegate plain;
        form.list->setItemDelegate(&plain);
        EXPECT_EQ(copied, form.list->viewport()->grab().toImage());
        form.list->setItemDelegate(pictures);
    }
}

}  // namespace

namespace {

// A navy bar with a white axis across it and a label standing on the axis.
class BarForm : public DesignForm {
public:
    // In pixels the bar covers 10 to 190 across and 10 to 50 down, the axis runs along y 30, and
    // the label covers 80 to 120 across.
    BarForm() {
        SetDesignSize(3000, 1500);
        bar = AddLabel("lblHFSpots_0", {150, 150, 2700, 600}, {.backColor = 0x800000});
        AddLine("lineHF_0", 300, 450, 2700, 450, 0xFFFFFF);
        label = AddLabel("lblDXSpot_0", {1200, 300, 600, 300}, {.caption = "K1", .foreColor = 0xFFFFFF});
    }
    QLabel* bar;
    QLabel* label;
};

}  // namespace

TEST(DesignFormTest, LinesStackedUnderAControlStandOverTheOnesBefore) {
    ScopedFixedScreen screen(9600, 7200, 9600, 7200, 15);
    BarForm form;
    form.show();
    const QPoint onAxis(30, 30);  // 450 twips down, over the bar but clear of the label
    EXPECT_EQ(form.grab().toImage().pixelColor(onAxis), VbColor(0x800000));  // the bar hides it

    // Lines are otherwise painted on the window beneath its child widgets. This call lifts the
    // axis above the bar but keeps it below the named control.
    form.StackLinesUnder(form.Control("lblDXSpot_0"));
    const QImage shown = form.grab().toImage();
    EXPECT_EQ(shown.pixelColor(onAxis), QColor(Qt::white));
    // Ten pixels above the axis the bar still shows, so nothing but the line itself is painted
    // over it.
    EXPECT_EQ(shown.pixelColor(onAxis + QPoint(0, -10)), VbColor(0x800000));
    // The label still stands over the line, and the mouse still finds the bar.
    QWidget* inside = form.bar->parentWidget();
    EXPECT_EQ(inside->children().indexOf(form.label), inside->children().size() - 1);
    EXPECT_EQ(inside->childAt(onAxis), form.bar);
    // A line moved later is painted where it went.
    form.Control("lineHF_0").SetY1(600);
    // Both ends move, so the line stays level: 600 twips are y 40. The old place must show the bar
    // again, with no trace of the line left there.
    form.Control("lineHF_0").SetY2(600);
    const QImage moved = form.grab().toImage();
    EXPECT_EQ(moved.pixelColor(onAxis), VbColor(0x800000));
    EXPECT_EQ(moved.pixelColor(QPoint(30, 40)), QColor(Qt::white));
}
