/*
 * Stretches a window and the controls on it from design size to a screen or target size. The entry
 * points change the window itself first, then fill a ControlScaling with ratios and hand it to
 * ScaleControls, which takes the controls one by one. For each control a rule derived from its
 * kind decides which properties are multiplied. Changes are applied as they are computed and
 * nothing is rolled back, so a ScaleFailure leaves a partly scaled window. ResizeForm and
 * ResizeFormTo turn that failure into a message box, while ScaleToScreenCentred lets it reach the
 * caller.
 */
#include "platform/widgets/form_resize.h"

#include <cmath>

#include "platform/dialogs.h"
#include "platform/screen.h"

namespace {

constexpr float kDesignWidth = 9600;
constexpr float kDesignHeight = 7200;
constexpr float kRaise = 170;  // ResizeForm sets windows this far above the centre

// Flags left out of the designated initialisers in RuleFor stay false, so an empty rule leaves the
// control untouched.
struct KindRule {
    bool geometry = false;
    bool font = false;
    bool lineEnds = false;
    bool columns = false;
};

KindRule RuleFor(KindTable table, const DesignControl& c) {
    const ControlKind kind = c.Kind();
    // Lines are settled before the table is looked at, so under every table they get their end
    // points scaled and never the geometry or font steps.
    if (kind == ControlKind::Line) return {.lineEnds = true};
    switch (table) {
    case KindTable::Shared:
        switch (kind) {
        case ControlKind::Image: return {.geometry = true};
        case ControlKind::ListView: return {.geometry = true, .font = true, .columns = true};
        case ControlKind::NonVisual:
        case ControlKind::Other: return {};
        default: return {.geometry = true, .font = true};
        }
    case KindTable::MainWindow:
        switch (kind) {
        case ControlKind::Label:
        case ControlKind::TextBox:
        case ControlKind::CommandButton:
        case ControlKind::ListBox:
        case ControlKind::ListView: return {.geometry = true, .font = true};
        default: return {};
        }
    case KindTable::EveryKind: return {.geometry = c.HasGeometry(), .font = c.HasFont()};
    }
    return {};
}

// Runs one property change; under Skip a failing one is passed over.
template <class F>
void Step(OnFailure onFailure, F&& change) {
    // The product is formed inside the change before its setter is called, so a failing one leaves
    // the property at its old value. Exceptions other than ScaleFailure pass through even under
    // Skip.
    try {
        change();
    } catch (const ScaleFailure&) {
        if (onFailure == OnFailure::Stop) throw;
    }
}

float Product(double value, float ratio) { return Mul(static_cast<float>(value), ratio); }

void ScaleFont(DesignControl& c, const ControlScaling& s) {
    if (!s.fontName.isEmpty()) c.SetFontName(s.fontName);
    Step(s.onFailure, [&] { c.SetFontSize(Product(c.Font().size, s.fontRatio)); });
}

void ScaleControl(DesignControl& c, const ControlScaling& s) {
    const KindRule rule = RuleFor(s.kinds, c);
    // A font is touched only if the kind's rule, the caller's scaleFonts and the control itself
    // all agree.
    const bool font = rule.font && s.scaleFonts && c.HasFont();
    const OnFailure f = s.onFailure;
    if (font && s.order == ScaleOrder::FontFirst) ScaleFont(c, s);
    if (rule.geometry && c.HasGeometry()) {
        // A combo box kept at its height is still moved, widened and given its new font.
        const bool keepHeight = s.keepComboHeight && c.Kind() == ControlKind::ComboBox;
        if (!keepHeight) Step(f, [&] { c.SetHeight(Product(c.Height(), s.heightRatio)); });
        Step(f, [&] { c.SetLeft(Product(c.Left(), s.widthRatio)); });
        Step(f, [&] { c.SetTop(Product(c.Top(), s.heightRatio)); });
        Step(f, [&] { c.SetWidth(Product(c.Width(), s.widthRatio)); });
    }
    if (font && s.order == ScaleOrder::GeometryFirst) ScaleFont(c, s);
    if (rule.lineEnds) {
        Step(f, [&] { c.SetX1(Product(c.X1(), s.widthRatio)); });
        Step(f, [&] { c.SetX2(Product(c.X2(), s.widthRatio)); });
        Step(f, [&] { c.SetY1(Product(c.Y1(), s.heightRatio)); });
        Step(f, [&] { c.SetY2(Product(c.Y2(), s.heightRatio)); });
    }
    if (rule.columns) ScaleColumns(c, s.widthRatio, f);
}

void ShowFailure(const ScaleFailure& failure) {
    MsgBox(QString::fromUtf8(failure.what()), QStringLiteral("Form Resize Error"));
}

}  // namespace

float Checked(float value) {
    // Catches NaN as well as infinity; both are reported as "Overflow".
    if (!std::isfinite(value)) throw ScaleFailure("Overflow");
    return value;
}

float Div(float a, float b) {
    // Tested before dividing, so 0 / 0 is reported as a division by zero and not as an overflow.
    if (b == 0) throw ScaleFailure("Division by zero");
    return Checked(a / b);
}

float Mul(float a, float b) { return Checked(a * b); }

float SmallerRatio(float widthRatio, float heightRatio) {
    return heightRatio < widthRatio ? heightRatio : widthRatio;
}

void CentreForm(DesignForm& form, float areaWidth, float areaHeight, float raise) {
    // Uses the window's current size, so callers must resize before centring. A 7200-high window
    // in an 11520-high area with a raise of 170 gets top (11520 - 7200) / 2 - 170 = 1990. A window
    // larger than the area gets a negative position.
    form.SetFormLeft(Checked((areaWidth - static_cast<float>(form.FormWidth())) / 2));
    form.SetFormTop(Checked((areaHeight - static_cast<float>(form.FormHeight())) / 2 - raise));
}

void ScaleControls(DesignForm& form, const ControlScaling& scaling) {
    const auto& controls = form.Controls();
    for (size_t i = 0; i < controls.size(); ++i) ScaleControl(*controls[i], scaling);
}

void ScaleColumns(DesignControl& listView, float ratio, OnFailure onFailure) {
    // Columns are numbered from 1, so the count itself is the last valid index.
    for (int i = 1; i <= listView.ColumnCount(); ++i)
        Step(onFailure, [&] { listView.SetColumnWidth(i, Product(listView.ColumnWidth(i), ratio)); });
}

void ResizeForm(DesignForm& form) {
    try {
        const auto sw = static_cast<float>(Screen().ScreenWidth());
        const auto sh = static_cast<float>(Screen().ScreenHeight());
        // The window keeps its share of the design surface: 4800 wide on a 19200 screen becomes
        // 4800 / 9600 * 19200 = 9600.
        form.SetFormWidth(Mul(Div(static_cast<float>(form.FormWidth()), kDesignWidth), sw));
        form.SetFormHeight(Mul(Div(static_cast<float>(form.FormHeight()), kDesignHeight), sh));
        CentreForm(form, sw, sh, kRaise);
        // The window's own font follows the height ratio alone, while control fonts take the
        // smaller of the two ratios.
        form.SetFormFontSize(Div(Mul(static_cast<float>(form.FormFont().size), sh), kDesignHeight));
        ControlScaling s;
        s.widthRatio = Div(sw, kDesignWidth);
        s.heightRatio = Div(sh, kDesignHeight);
        s.fontRatio = SmallerRatio(s.widthRatio, s.heightRatio);
        s.keepComboHeight = true;
        ScaleControls(form, s);
    } catch (const ScaleFailure& failure) {
        ShowFailure(failure);
    }
}

void ResizeFormTo(DesignForm& form, float targetWidth, float targetHeight, float designWidth,
                  float designHeight, uint8_t sizeMode, float fontFactor, const QString& fontName) {
    try {
        // The inside size must be read before the window is resized, because the control ratios
        // below divide the new inside by this old one.
        const auto insideHeight = static_cast<float>(form.ScaleHeight());
        const auto insideWidth = static_cast<float>(form.ScaleWidth());
        // In mode 1 the target is the window's size outright and the design sizes are not used;
        // otherwise the window takes the same share of the target as it had of the design size.
        if (sizeMode == 1) {
            form.SetFormWidth(Checked(targetWidth));
            form.SetFormHeight(Checked(targetHeight));
        } else {
            form.SetFormWidth(
                Mul(Div(static_cast<float>(form.FormWidth()), designWidth), targetWidth));
            form.SetFormHeight(
                Mul(Div(static_cast<float>(form.FormHeight()), designHeight), targetHeight));
        }
        CentreForm(form, targetWidth, targetHeight);
        ControlScaling s;
        s.widthRatio = Div(static_cast<float>(form.ScaleWidth()), insideWidth);
        s.heightRatio = Div(static_cast<float>(form.ScaleHeight()), insideHeight);
        const float r = SmallerRatio(s.widthRatio, s.heightRatio);
        // Fonts are damped only when the window grew past its old inside.
        s.fontRatio = static_cast<float>(form.FormHeight()) > insideHeight
                          ? Checked(1 + (r - 1) * fontFactor)
                          : r;
        if (!fontName.isEmpty()) form.SetFormFontName(fontName);
        form.SetFormFontSize(Mul(static_cast<float>(form.FormFont().size), s.fontRatio));
        s.fontName = fontName;
        ScaleControls(form, s);
    } catch (const ScaleFailure& failure) {
        ShowFailure(failure);
    }
}

float ScreenFontRatio() {
    constexpr float kFontCap = 1.5f;
    try {
        const float f = Div(static_cast<float>(Screen().ScreenWidth()), kDesignWidth);
        // A 12000-wide screen gives 1.25, and a 19200-wide one gives 2, which is cut to 1.5.
        return f > kFontCap ? kFontCap : f;
    } catch (const ScaleFailure&) {
        return kFontCap;
    }
}

void ScaleToScreenCentred(DesignForm& form, FontRatioRule fontRatio, float fontCap) {
    const auto sw = static_cast<float>(Screen().ScreenWidth());
    const auto sh = static_cast<float>(Screen().ScreenHeight());
    form.SetFormWidth(Mul(static_cast<float>(form.FormWidth()), Div(sw, 9600)));
    form.SetFormHeight(Mul(static_cast<float>(form.FormHeight()), Div(sh, 7200)));
    CentreForm(form, sw, sh);
    ControlScaling s;
    s.widthRatio = Div(sw, 9600);
    s.heightRatio = Div(sh, 7200);
    s.fontRatio = fontRatio == FontRatioRule::Width ? s.widthRatio
                                                    : SmallerRatio(s.widthRatio, s.heightRatio);
    // The default cap is infinity, which no checked ratio exceeds, so fonts are then unlimited.
    if (s.fontRatio > fontCap) s.fontRatio = fontCap;
    // keepComboHeight stays false here, so combo box heights are scaled too, unlike in ResizeForm.
    // The window's own font is not changed.
    s.kinds = KindTable::EveryKind;
    ScaleControls(form, s);
}
