#pragma once
// Scaling windows from the 9600 x 7200-twip design surface.
//
// ResizeForm and ResizeFormTo are the two shared procedures; each shows a
// "Form Resize Error" box with the failure's description when a step fails
// and keeps the changes made up to then.
//
// The engine under them is public for the windows that scale themselves their
// own way (the main window's stretch and percentage, the help page, the colour
// window, the rate graph). A window does its own window-level steps with the
// checked arithmetic below and lets ScaleControls walk its controls:
//
//   // main window stretch: window over the screen, control fonts by the
//   // smaller screen ratio, only labels, boxes, buttons, lists and lines
//   const float sw = Screen().ScreenWidth(), sh = Screen().ScreenHeight();
//   SetFormWidth(sw); SetFormHeight(sh); CentreForm(*this, sw, sh);
//   SetFormFontSize(Mul(float(FormFont().size), Div(sw, 9600)));
//   ControlScaling s;
//   s.widthRatio = Div(sw, 9600); s.heightRatio = Div(sh, 7200);
//   s.fontRatio = SmallerRatio(s.widthRatio, s.heightRatio);
//   s.kinds = KindTable::MainWindow;
//   ScaleControls(*this, s);   // throws ScaleFailure
//
// Every ratio and product is a 32-bit float; a division by zero or a result
// that is not finite is a failure (ScaleFailure, with the description).
#include <QString>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "platform/widgets/design_form.h"

class ScaleFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Checked 32-bit arithmetic: "Division by zero", "Overflow".
float Checked(float value);
float Div(float a, float b);
float Mul(float a, float b);
// The smaller of two ratios; the width ratio when they are equal.
float SmallerRatio(float widthRatio, float heightRatio);
// Places the window's frame centred in an area of the given size measured
// from (0, 0), raised by `raise` twips above the vertical centre.
void CentreForm(DesignForm& form, float areaWidth, float areaHeight, float raise = 0);

// Which controls a scaling touches, by kind.
enum class KindTable {
    // The shared table: labels, text boxes, buttons, check and option
    // buttons, frames, list boxes, combo boxes and list views are moved,
    // sized and get their fonts scaled; list-view columns widen by the width
    // ratio; images are moved and sized; lines have their ends scaled;
    // non-visual and other controls are untouched.
    Shared,
    // Labels, text boxes, buttons, list boxes and list views (geometry and
    // font) and lines; nothing else, and no columns.
    MainWindow,
    // Every control: whatever geometry, font and line ends it has. No columns.
    EveryKind,
};

// Within a control: height, left, top, width, font (name before size), then
// X1, X2, Y1, Y2, then the columns; FontFirst moves the font before height.
enum class ScaleOrder { GeometryFirst, FontFirst };
// Stop: the first failing product ends the scaling (ScaleFailure propagates).
// Skip: a failing product is left as it was and the scaling goes on.
enum class OnFailure { Stop, Skip };

struct ControlScaling {
    float widthRatio = 1;
    float heightRatio = 1;
    float fontRatio = 1;
    KindTable kinds = KindTable::Shared;
    bool scaleFonts = true;
    bool keepComboHeight = false;
    QString fontName;  // not empty: every font that is scaled takes this name first
    ScaleOrder order = ScaleOrder::GeometryFirst;
    OnFailure onFailure = OnFailure::Stop;
};

// Applies the scaling to every control of the window in design order.
void ScaleControls(DesignForm& form, const ControlScaling& scaling);

// The font ratio of windows fitted to the screen: screen width / 9600, at
// most 1.5 (1.5 when it cannot be formed).
float ScreenFontRatio();

// The design rule for a window centred exactly on the screen: the window and
// every control grow by the screen's width and height ratios, fonts by the
// chosen ratio, never above fontCap. Throws ScaleFailure.
enum class FontRatioRule { Smaller, Width };
void ScaleToScreenCentred(DesignForm& form, FontRatioRule fontRatio,
                          float fontCap = std::numeric_limits<float>::infinity());
// Every column of a list view: width x ratio.
void ScaleColumns(DesignControl& listView, float ratio, OnFailure onFailure = OnFailure::Stop);

// The window and all its controls from the design surface to the screen,
// placed centred and 170 twips above the vertical centre.
void ResizeForm(DesignForm& form);
// The window sized for (sizeMode 1) or grown to the target area and centred in
// it; controls follow the change of its inside; fonts follow the growth by
// fontFactor and take fontName when it is not empty.
void ResizeFormTo(DesignForm& form, float targetWidth, float targetHeight, float designWidth,
                  float designHeight, uint8_t sizeMode, float fontFactor, const QString& fontName);
