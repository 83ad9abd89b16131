#include "platform/widgets/design_form.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "platform/widgets/key_clicks.h"
#include "platform/widgets/vb_textbox.h"
#include "platform/widgets/vbcolor.h"
#include "support/scoped_screen.h"

namespace {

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
    EXPECT_EQ(form.lbl->geometry(), QRect(32, 24, 73, 19));
    EXPECT_EQ(form.size(), QSize(320, 240));

    // Scaling up and back down returns to the design values, pixels included.
    DesignControl& c = form.Control("lblDialog");
    for (int i = 0; i < 7; ++i) c.Move(c.Left() * 1.37, c.Top() * 1.37, c.Width() * 1.37, c.Height() * 1.37);
    for (int i = 0; i < 7; ++i) c.Move(c.Left() / 1.37, c.Top() / 1.37, c.Width() / 1.37, c.Height() / 1.37);
    EXPECT_NEAR(c.Width(), 1095, 1e-9);
    EXPECT_EQ(form.lbl->geometry(), QRect(32, 24, 73, 19));

    // Another pixel size: the same twips, other pixels.
    ScopedFixedScreen big(9600, 7200, 9600, 7200, 7.5);
    c.SetLeft(480);
    EXPECT_EQ(form.lbl->x(), 64);
}

TEST(DesignFormTest, ControlsInAFrameStandRelativeToIt) {
    ScopedFixedScreen screen(9600, 7200, 9600, 7200, 15);
    SampleForm form;
    auto* option = form.Get<QWidget>("Option1");
    EXPECT_EQ(option->parentWidget(), form.frame);
    EXPECT_EQ(option->pos(), QPoint(8, 16));
    form.Control("Frame1").SetLeft(3000);
    EXPECT_EQ(option->mapTo(&form, QPoint(0, 0)).x(), 200 + 8);
}

TEST(DesignFormTest, EveryControlKeepsItsOwnFont) {
    SampleForm form;
    EXPECT_EQ(form.lbl->font().family(), "Arial");
    EXPECT_DOUBLE_EQ(form.lbl->font().pointSizeF(), 12);
    EXPECT_TRUE(form.lbl->font().bold());
    EXPECT_EQ(form.txt->font().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(form.txt->font().pointSizeF(), 8.25);

    // Neither the window's design font nor a Qt font set on the window reaches a control.
    form.SetFormFontSize(20);
    QFont big("Courier", 30);
    big.setItalic(true);
    form.setFont(big);
    EXPECT_DOUBLE_EQ(form.txt->font().pointSizeF(), 8.25);
    EXPECT_EQ(form.txt->font().family(), "MS Sans Serif");
    EXPECT_FALSE(form.txt->font().italic());

    form.Control("txtCall").SetFontSize(9.75);
    EXPECT_DOUBLE_EQ(form.txt->font().pointSizeF(), 9.75);
}

TEST(DesignFormTest, LabelsShowPlainTextInTheirColours) {
    SampleForm form;
    EXPECT_EQ(form.lbl->textFormat(), Qt::PlainText);
    EXPECT_EQ(form.Control("lblDialog").BackColor(), 0xC0C000);
    EXPECT_EQ(form.lbl->palette().color(QPalette::Window), VbColor(0xC0C000));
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
    EXPECT_EQ(form.list->header()->sectionSize(0), 37);
    c.SetColumnWidth(2, 1500);
    EXPECT_EQ(form.list->header()->sectionSize(1), 100);
    // A width the user drags is the column's width from then on.
    form.list->header()->resizeSection(0, 50);
    EXPECT_DOUBLE_EQ(c.ColumnWidth(1), 750);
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
    EXPECT_DOUBLE_EQ(form.ScaleHeight(), 3600 - menu->sizeHint().height() * 15.0);
    EXPECT_EQ(form.lbl->mapTo(&form, QPoint(0, 0)).y(), 24 + menu->sizeHint().height());
}

TEST(DesignFormTest, AFocusedButtonIsPressedByEnterAndSpace) {
    SampleForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.cmd->setFocus();
    int clicks = 0;
    QObject::connect(form.cmd, &QPushButton::clicked, [&] { ++clicks; });
    keys::Click(form.cmd, Qt::Key_Return);
    keys::Click(form.cmd, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
}

TEST(DesignFormTest, AWindowLoadsOnFirstTouchAndComesBackFreshAfterUnload) {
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
    QObject::connect(first.cmd, &QPushButton::clicked, [&] {
        EXPECT_TRUE(old->Unload());
        EXPECT_FALSE(old.isNull());
        old->txt->SetText("still here");
    });
    first.cmd->click();
    EXPECT_FALSE(slot.IsLoaded());
    EXPECT_EQ(slot.IfLoaded(), nullptr);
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
    SampleForm* form = &slot();
    form->refuse = false;
    form->close();
    EXPECT_EQ(form->modes, (std::vector<int>{0, 0}));  // 0: the close box
    EXPECT_FALSE(slot.IsLoaded());
    EXPECT_EQ(slot.IfLoaded(), nullptr);
}

TEST(DesignFormTest, ShowModalReturnsWhenTheWindowIsHidden) {
    SampleForm form;
    QTimer::singleShot(0, &form, [&] {
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.isModal());
        form.hide();
    });
    form.ShowModal();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isModal());
}

TEST(DesignFormTest, ControlsMadeAtRunTimeCanBeRemoved) {
    SampleForm form;
    QPointer<QLabel> spot = form.AddLabel(DesignForm::ItemName("lblDXSpot", 0), {0, 0, 900, 255});
    EXPECT_NE(form.Find("lblDXSpot_0"), nullptr);
    form.RemoveControl("lblDXSpot_0");
    EXPECT_EQ(form.Find("lblDXSpot_0"), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(spot.isNull());
}

}  // namespace
