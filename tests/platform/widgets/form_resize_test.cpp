/*
 * Scales a small window holding a sample of control kinds and checks that places, sizes, fonts and
 * list columns come out as the designed value times a ratio. ResizeForm takes its target from the
 * screen in force, ResizeFormTo gets target and design surface as arguments, and ScaleControls is
 * handed the ratios directly. A ScopedFixedScreen must therefore stand before ResizeForm runs.
 * Expected values come from a second, unscaled Form, and failures are read back either from
 * scripted message boxes or as ScaleFailure.
 */
#include "platform/widgets/form_resize.h"

#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/scoped_screen.h"
#include "support/scripted_dialogs.h"

namespace {

// One control of every kind, on a 4800 x 3600 window of the design surface.
class Form : public DesignForm {
public:
    // The size arguments change only the window; the controls keep the same designed places. A
    // test can thus ask for a full-screen window or one of height 0 and still compare with
    // DesignOf.
    explicit Form(double width = 4800, double height = 3600) {
        SetDesignSize(width, height);
        SetFormFontSize(8);
        // Controls start at font size 10 and the window at 8, so a test can tell which of the two
        // fonts was scaled and by what ratio.
        const DesignProps p{.font = {"MS Sans Serif", 10, false}};
        AddLabel("Label1", {480, 360, 1095, 285}, p);
        AddTextBox("Text1", {480, 720, 1095, 285}, p);
        AddButton("Command1", {480, 1080, 975, 375}, p);
        AddCheckBox("Check1", {480, 1500, 1500, 255}, p);
        auto* frame = AddFrame("Frame1", {2400, 360, 2000, 1200}, p);
        // An option's place counts from the corner of its frame, not of the window, so scaling
        // must not add the frame's own offset.
        AddOptionButton("Option1", {120, 240, 1005, 255}, {.font = p.font, .frame = frame});
        AddListBox("List1", {480, 1800, 1485, 795}, p);
        AddComboBox("Combo1", {2400, 1800, 1500, 315}, p);
        AddListView("ListView1", {0, 2700, 2400, 600}, p);
        Control("ListView1").AddColumn("Rec#", 550);
        Control("ListView1").AddColumn("Call", 1000);
        AddImage("Image1", {2400, 2700, 600, 450});
        // The two ends differ in height by 10 twips, so Y1 and Y2 cannot be mixed up without a
        // check failing.
        AddLine("Line1", 120, 2650, 4680, 2660);
        AddNonVisual("Timer1");
    }
};

// The controls that carry a font. Image1, Line1 and Timer1 are left out because the shared loop
// reads a font and a box from each name listed here.
const char* const kFontKinds[] = {"Label1", "Text1", "Command1", "Check1",  "Frame1",
                                  "Option1", "List1", "Combo1",   "ListView1"};

struct Design {
    double left, top, width, height;
};

// Builds a fresh form on each call and never resizes it, so the numbers are the designed twips
// even after the form under test has been scaled.
Design DesignOf(const QString& name) {
    const Form design;
    const DesignControl& c = design.Control(name);
    return {c.Left(), c.Top(), c.Width(), c.Height()};
}

// w and h are the width and height ratios and font is the ratio for control fonts, which need not
// equal either. Pass comboKeepsHeight as true after ResizeForm, which leaves a combo box at its
// designed height, and false after ResizeFormTo, which scales it like the rest.
void ExpectScaled(const Form& f, double w, double h, double font, bool comboKeepsHeight) {
    for (const char* name : kFontKinds) {
        SCOPED_TRACE(name);
        const DesignControl& c = f.Control(name);
        const Design d = DesignOf(name);
        EXPECT_NEAR(c.Left(), d.left * w, 1e-3);
        EXPECT_NEAR(c.Width(), d.width * w, 1e-3);
        EXPECT_NEAR(c.Top(), d.top * h, 1e-3);
        const double wantHeight = comboKeepsHeight && QString(name) == "Combo1" ? d.height : d.height * h;
        EXPECT_NEAR(c.Height(), wantHeight, 1e-3);
        EXPECT_NEAR(c.Font().size, 10 * font, 1e-4);
    }
    const DesignControl& image = f.Control("Image1");
    EXPECT_NEAR(image.Left(), 2400 * w, 1e-3);
    EXPECT_NEAR(image.Height(), 450 * h, 1e-3);
    EXPECT_FALSE(image.HasFont());
    const DesignControl& line = f.Control("Line1");
    EXPECT_NEAR(line.X1(), 120 * w, 1e-3);
    EXPECT_NEAR(line.X2(), 4680 * w, 1e-3);
    EXPECT_NEAR(line.Y1(), 2650 * h, 1e-3);
    EXPECT_NEAR(line.Y2(), 2660 * h, 1e-3);
    const DesignControl& view = f.Control("ListView1");
    EXPECT_NEAR(view.ColumnWidth(1), 550 * w, 1e-3);
    EXPECT_NEAR(view.ColumnWidth(2), 1000 * w, 1e-3);
}

// Screen size in twips, twips per pixel, then the expected ratios. w and h are the screen over a
// 9600 x 7200 surface: 19200 x 15360 gives 2 and 2.1333. Control fonts take the smaller of the
// two, here 2, while the window's own font follows the height, here 2.1333.
struct ScreenCase {
    const char* name;
    double screenWidth, screenHeight, tpp;
    double w, h, controlFont, formFont;
};

TEST(ResizeFormTest, ScalesEveryKindFromTheDesignSurfaceToTheScreen) {
    const ScreenCase cases[] = {
        {"9600 x 7200", 9600, 7200, 15, 1, 1, 1, 1},
        {"640 x 480 px", 640 * 15, 480 * 15, 15, 1, 1, 1, 1},
        {"14400 x 10800", 14400, 10800, 15, 1.5, 1.5, 1.5, 1.5},
        {"28800 x 16200", 28800, 16200, 15, 3, 2.25, 2.25, 2.25},
        {"1920 x 1080 px", 1920 * 15, 1080 * 15, 15, 3, 2.25, 2.25, 2.25},
        {"19200 x 15360", 19200, 15360, 15, 2, 15360.0 / 7200, 2, 15360.0 / 7200},
        {"1280 x 1024 px", 1280 * 15, 1024 * 15, 15, 2, 15360.0 / 7200, 2, 15360.0 / 7200},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The work area is passed as large as the screen, so no taskbar takes part in the
        // centring.
        ScopedFixedScreen screen(c.screenWidth, c.screenHeight, c.screenWidth, c.screenHeight, c.tpp);
        ScopedScriptedDialogs dialogs;
        Form f;
        ResizeForm(f);
        EXPECT_TRUE(dialogs.Boxes().empty());
        EXPECT_NEAR(f.FormWidth(), 4800 * c.w, 1e-3);
        EXPECT_NEAR(f.FormHeight(), 3600 * c.h, 1e-3);
        EXPECT_NEAR(f.FormLeft(), (c.screenWidth - f.FormWidth()) / 2, 1e-3);
        EXPECT_NEAR(f.FormTop(), (c.screenHeight - f.FormHeight()) / 2 - 170, 1e-3);
        EXPECT_NEAR(f.FormFont().size, 8 * c.formFont, 1e-4);
        ExpectScaled(f, c.w, c.h, c.controlFont, true);
        // Pixels follow the twips.
        EXPECT_EQ(f.Get<QLabel>("Label1")->x(), std::lround(480 * c.w / 15));
        // Rounded to the nearest pixel: on 1280 x 1024 the top is 360 * 2.1333 = 768 twips, and
        // 768 / 15 = 51.2 gives 51.
        EXPECT_EQ(f.Get<QLabel>("Label1")->y(), std::lround(360 * c.h / 15));
        // The combo box keeps its height, the timer is untouched.
        EXPECT_DOUBLE_EQ(f.Control("Combo1").Height(), 315);
        EXPECT_EQ(f.Control("Timer1").Object(), nullptr);
    }
}

TEST(ResizeFormTest, AControlAtLeft480Top360MovesTo960And768OnA1280By1024Screen) {
    ScopedFixedScreen screen(19200, 15360, 19200, 15360);
    Form f;
    ResizeForm(f);
    EXPECT_NEAR(f.Control("Label1").Left(), 960, 1e-3);
    EXPECT_NEAR(f.Control("Label1").Top(), 768, 1e-3);
}

// The window fills the screen, so centring gives 0 and the fixed lift of 170 twips alone pushes
// the top edge off the screen. The result is not clamped to 0.
TEST(ResizeFormTest, AFullHeightWindowStandsAboveTheScreen) {
    ScopedFixedScreen screen(9600, 7200, 9600, 7200);
    Form f(9600, 7200);
    ResizeForm(f);
    EXPECT_DOUBLE_EQ(f.FormLeft(), 0);
    EXPECT_DOUBLE_EQ(f.FormTop(), -170);
    EXPECT_EQ(f.pos(), QPoint(0, -11));  // -170 / 15, rounded
}

TEST(ResizeFormTest, ControlsInAFrameKeepTheirPlaceInIt) {
    ScopedFixedScreen screen(14400, 10800, 14400, 10800);
    Form f;
    ResizeForm(f);
    const DesignControl& option = f.Control("Option1");
    EXPECT_NEAR(option.Left(), 180, 1e-3);
    EXPECT_NEAR(option.Top(), 360, 1e-3);
    EXPECT_EQ(option.Widget()->parentWidget(), f.Control("Frame1").Widget());
    // 180 / 15 and 360 / 15, measured within the frame. Adding the frame's scaled left of 3600
    // twips would put the option at 252 instead.
    EXPECT_EQ(option.Widget()->pos(), QPoint(12, 24));
}

TEST(ResizeFormTest, AFailureStopsWithAMessageAndKeepsWhatWasDone) {
    ScopedFixedScreen screen(14400, 10800, 14400, 10800);
    ScopedScriptedDialogs dialogs;
    Form f;
    // A width no 32-bit float can hold once multiplied.
    f.Control("Command1").SetWidth(3e38);
    // Command1's width becomes 3e38 * 1.5 = 4.5e38, beyond the float limit of about 3.4e38.
    ResizeForm(f);
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].title, "Form Resize Error");
    EXPECT_EQ(dialogs.Boxes()[0].text, "Overflow");
    EXPECT_EQ(dialogs.Boxes()[0].buttons, MsgButtons::OK);
    // Earlier controls and the failing control's earlier steps are done.
    EXPECT_NEAR(f.FormWidth(), 7200, 1e-3);
    EXPECT_NEAR(f.Control("Text1").Width(), 1642.5, 1e-3);
    // These values pin the order of steps within one control: height, left and top are already
    // multiplied by 1.5 when the width fails, and the font, which comes after the width, is still
    // 10.
    const DesignControl& cmd = f.Control("Command1");
    EXPECT_NEAR(cmd.Height(), 562.5, 1e-3);
    EXPECT_NEAR(cmd.Left(), 720, 1e-3);
    EXPECT_NEAR(cmd.Top(), 1620, 1e-3);
    EXPECT_DOUBLE_EQ(cmd.Width(), 3e38);
    EXPECT_DOUBLE_EQ(cmd.Font().size, 10);
    // Later controls stay as designed.
    EXPECT_DOUBLE_EQ(f.Control("Check1").Left(), 480);
    EXPECT_DOUBLE_EQ(f.Control("Line1").X1(), 120);
}

// In size mode 1 the window takes the target size as it is, and the 9600 x 7200 surface does not
// set the ratio: 12000 / 9600 would give 1.25, not the 2.5 expected below.
TEST(ResizeFormToTest, SizeModeOneMakesTheWindowTheTargetAtTheOrigin) {
    ScopedFixedScreen screen(9600, 7200, 9600, 7200);
    Form f;
    ResizeFormTo(f, 12000, 9000, 9600, 7200, 1, 1.0f, "");
    EXPECT_DOUBLE_EQ(f.FormWidth(), 12000);
    EXPECT_DOUBLE_EQ(f.FormHeight(), 9000);
    EXPECT_DOUBLE_EQ(f.FormLeft(), 0);
    EXPECT_DOUBLE_EQ(f.FormTop(), 0);
    // Controls follow the inside: 12000 / 4800 and 9000 / 3600.
    ExpectScaled(f, 2.5, 2.5, 2.5, false);
    EXPECT_NEAR(f.FormFont().size, 20, 1e-4);
}

// The factor applies to the growth beyond 1, not to the whole ratio. With a ratio of 2, a factor
// of 0.5 gives 1 + (2 - 1) * 0.5 = 1.5, and 0 keeps the designed size. Places and sizes still
// double.
TEST(ResizeFormToTest, TheFontFactorDampsTheGrowthOfFonts) {
    ScopedFixedScreen screen(19200, 14400, 19200, 14400);
    const struct {
        float factor;
        double font;
    } cases[] = {{1.0f, 2}, {0.5f, 1.5}, {0.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        Form f;
        ResizeFormTo(f, 19200, 14400, 9600, 7200, 0, c.factor, "");
        EXPECT_NEAR(f.FormLeft(), (19200 - 9600) / 2.0, 1e-3);
        EXPECT_NEAR(f.FormTop(), (14400 - 7200) / 2.0, 1e-3);  // centred exactly
        ExpectScaled(f, 2, 2, c.font, false);
        EXPECT_NEAR(f.FormFont().size, 8 * c.font, 1e-4);
        EXPECT_NEAR(f.Control("Combo1").Height(), 630, 1e-3);
    }
}

// Damping applies to growth only. With ratios of 0.5 and 0.6 the font is 10 * 0.5 = 5 for each
// factor, since text kept larger would outgrow its shrunken control.
TEST(ResizeFormToTest, AShrinkingWindowTakesTheSmallerRatioWhateverTheFactor) {
    ScopedFixedScreen screen(9600, 7200, 9600, 7200);
    for (float factor : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(factor);
        Form f;
        ResizeFormTo(f, 4800, 4320, 9600, 7200, 0, factor, "");  // width 0.5, height 0.6
        EXPECT_NEAR(f.Control("Label1").Font().size, 5, 1e-4);
        EXPECT_NEAR(f.Control("Label1").Top(), 360 * 0.6, 1e-3);
    }
}

TEST(ResizeFormToTest, AFontNameReachesEveryControlWithAFont) {
    ScopedFixedScreen screen(9600, 7200, 9600, 7200);
    Form f;
    // Target and design surface are equal, so the ratios are 1 and the sizes stay put while the
    // font name is tested.
    ResizeFormTo(f, 9600, 7200, 9600, 7200, 0, 1.0f, "");
    for (const char* name : kFontKinds) EXPECT_EQ(f.Control(name).Font().name, "MS Sans Serif");
    ResizeFormTo(f, 9600, 7200, 9600, 7200, 0, 1.0f, "Arial");
    EXPECT_EQ(f.FormFont().name, "Arial");
    for (const char* name : kFontKinds) {
        EXPECT_EQ(f.Control(name).Font().name, "Arial") << name;
        EXPECT_EQ(f.Control(name).Widget()->font().family(), "Liberation Sans") << name;  // Arial's stand-in
    }
    EXPECT_FALSE(f.Control("Image1").HasFont());
}

TEST(ResizeFormToTest, ADesignWidthOfZeroIsReportedAndChangesNothing) {
    ScopedFixedScreen screen(19200, 14400, 19200, 14400);
    ScopedScriptedDialogs dialogs;
    Form f;
    // A place that centring would not produce: had the window been moved, its left would no longer
    // be 300. The ratios must be worked out before the window or its font is touched.
    f.SetFormLeft(300);
    f.SetFormTop(200);
    ResizeFormTo(f, 19200, 14400, 0, 7200, 0, 1.0f, "Arial");
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].title, "Form Resize Error");
    EXPECT_EQ(dialogs.Boxes()[0].text, "Division by zero");
    EXPECT_DOUBLE_EQ(f.FormWidth(), 4800);
    EXPECT_DOUBLE_EQ(f.FormHeight(), 3600);
    EXPECT_DOUBLE_EQ(f.FormLeft(), 300);
    EXPECT_DOUBLE_EQ(f.FormTop(), 200);
    EXPECT_EQ(f.FormFont().name, "MS Sans Serif");
    EXPECT_DOUBLE_EQ(f.Control("Label1").Left(), 480);
}

TEST(ResizeFormToTest, AWindowWithNoInsideIsReported) {
    ScopedFixedScreen screen(9600, 7200, 9600, 7200);
    ScopedScriptedDialogs dialogs;
    // With a height of 0 the ratio of target to inside is 7200 / 0. Unlike a zero design width,
    // this is met only after the window has taken its new size, so the controls alone stay as
    // designed.
    Form f(4800, 0);
    ResizeFormTo(f, 9600, 7200, 9600, 7200, 1, 1.0f, "");
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].text, "Division by zero");
    EXPECT_DOUBLE_EQ(f.FormWidth(), 9600);  // sized and placed before the failure
    EXPECT_DOUBLE_EQ(f.Control("Label1").Left(), 480);
}

// The engine as the windows with their own rules use it.
TEST(ScaleControlsTest, TheMainWindowTableLeavesOtherKindsAsDesigned) {
    Form f;
    ControlScaling s;
    // Unequal ratios expose a swapped axis: Label1's left must be 480 * 2 = 960, where the height
    // ratio would give 1440.
    s.widthRatio = 2;
    s.heightRatio = 3;
    s.fontRatio = 2;
    s.kinds = KindTable::MainWindow;
    ScaleControls(f, s);
    EXPECT_DOUBLE_EQ(f.Control("Label1").Left(), 960);
    EXPECT_DOUBLE_EQ(f.Control("ListView1").Height(), 1800);
    EXPECT_DOUBLE_EQ(f.Control("Line1").Y1(), 7950);
    for (const char* name : {"Check1", "Frame1", "Option1", "Combo1", "Image1"}) {
        EXPECT_DOUBLE_EQ(f.Control(name).Left(), DesignOf(name).left) << name;
        EXPECT_DOUBLE_EQ(f.Control(name).Height(), DesignOf(name).height) << name;
    }
    EXPECT_DOUBLE_EQ(f.Control("Check1").Font().size, 10);
    // This table scales the list view's box but not its columns, though the width ratio is 2.
    EXPECT_DOUBLE_EQ(f.Control("ListView1").ColumnWidth(1), 550);
}

TEST(ScaleControlsTest, SkipPassesOverAFailingProductAndGoesOn) {
    Form f;
    f.Control("Command1").SetWidth(3e38);
    ControlScaling s;
    s.widthRatio = 2;
    s.heightRatio = 2;
    s.kinds = KindTable::EveryKind;
    s.scaleFonts = false;
    // With Skip, a failing product leaves just that one value alone. The width would be 6e38 and
    // stays 3e38, yet the same button's left and the controls after it are still doubled.
    s.onFailure = OnFailure::Skip;
    ScaleControls(f, s);
    EXPECT_DOUBLE_EQ(f.Control("Command1").Width(), 3e38);
    EXPECT_DOUBLE_EQ(f.Control("Command1").Left(), 960);
    EXPECT_DOUBLE_EQ(f.Control("Image1").Left(), 4800);
    EXPECT_DOUBLE_EQ(f.Control("Combo1").Height(), 630);
    EXPECT_DOUBLE_EQ(f.Control("Label1").Font().size, 10);
}

TEST(ScaleControlsTest, RatiosAreCheckedThirtyTwoBitFloats) {
    // Plain float division by zero and overflow yield infinity without any error, so each result
    // has to be tested before it reaches a control. NaN needs its own case because it compares
    // false with every limit.
    EXPECT_THROW(Div(1, 0), ScaleFailure);
    EXPECT_THROW(Mul(3e38f, 2), ScaleFailure);
    EXPECT_THROW(Checked(std::numeric_limits<float>::quiet_NaN()), ScaleFailure);
    EXPECT_FLOAT_EQ(SmallerRatio(2, 2.1333334f), 2);
    EXPECT_FLOAT_EQ(SmallerRatio(3, 2.25f), 2.25f);
    // 15360 / 7200 as a 32-bit float is the ratio the controls get.
    EXPECT_EQ(Div(15360, 7200), 15360.0f / 7200.0f);
}

}  // namespace
