/*
 * Resizes a form designed for a 9600 x 7200 surface to the work area or the screen, then scales
 * its controls. Each function notes the form's outer size first, then sets size and position, and
 * passes the ratios to ScaleControls last. The steps fail one by one, so later steps work from the
 * size the form really has by then.
 */
#include "platform/widgets/work_area_fit.h"

#include "platform/screen.h"
#include "platform/widgets/form_resize.h"

namespace {

constexpr float kDesignWidth = 9600;
constexpr float kDesignHeight = 7200;

// Swallows ScaleFailure alone; other exceptions reach the caller. A step works out its value
// before it calls the setter, so a failed calculation changes nothing.
template <class F>
void Try(F&& step) {
    try {
        step();
    } catch (const ScaleFailure&) {
        // A failing step leaves its value as it was.
    }
}

// Every control follows the window's frame from w0 x h0 to its size now.
void FollowFrame(DesignForm& form, float w0, float h0, float fontRatio) {
    ControlScaling s;
    s.kinds = KindTable::EveryKind;
    s.onFailure = OnFailure::Skip;
    s.fontRatio = fontRatio;
    // A ratio that cannot be formed leaves that direction unscaled.
    s.widthRatio = 1;
    s.heightRatio = 1;
    // Measured from the frame as it now stands, not from the size asked for: if the resize failed,
    // the ratio is 1 and the controls keep their width.
    Try([&] { s.widthRatio = Div(static_cast<float>(form.FormWidth()), w0); });
    Try([&] { s.heightRatio = Div(static_cast<float>(form.FormHeight()), h0); });
    ScaleControls(form, s);
}

}  // namespace

void FitToWorkArea(DesignForm& form) {
    // Both sizes must be read before the first setter runs, as FollowFrame needs the old frame to
    // see the growth.
    const auto h0 = static_cast<float>(form.FormHeight());
    const auto w0 = static_cast<float>(form.FormWidth());
    const auto workWidth = static_cast<float>(Screen().WorkAreaWidth());
    const auto workHeight = static_cast<float>(Screen().WorkAreaHeight());
    // On a work area 19200 wide, a form 4800 wide becomes 19200 * (4800 / 9600) = 9600, so its
    // controls get a width ratio of 2.
    Try([&] { form.SetFormWidth(Mul(workWidth, Div(w0, kDesignWidth))); });
    Try([&] { form.SetFormHeight(Mul(workHeight, Div(h0, kDesignHeight))); });
    // Has to follow the sizing: in the same example the left edge is (19200 - 9600) / 2 = 4800.
    Try([&] { form.SetFormLeft(Checked((workWidth - static_cast<float>(form.FormWidth())) / 2)); });
    Try([&] { form.SetFormTop(Checked((workHeight - static_cast<float>(form.FormHeight())) / 2)); });
    const auto newWidth = static_cast<float>(form.FormWidth());
    Try([&] {
        // The form's own font follows its new width over the design width; the control fonts take
        // ScreenFontRatio() instead.
        form.SetFormFontSize(
            Mul(static_cast<float>(form.FormFont().size), Div(newWidth, kDesignWidth)));
    });
    FollowFrame(form, w0, h0, ScreenFontRatio());
}

void FillWorkArea(DesignForm& form, float fontRatio) {
    const auto h0 = static_cast<float>(form.FormHeight());
    const auto w0 = static_cast<float>(form.FormWidth());
    Try([&] { form.SetFormWidth(Checked(static_cast<float>(Screen().WorkAreaWidth()))); });
    Try([&] { form.SetFormHeight(Checked(static_cast<float>(Screen().WorkAreaHeight()))); });
    form.SetFormLeft(0);
    form.SetFormTop(0);
    FollowFrame(form, w0, h0, fontRatio);
}

void FitToWholeScreen(DesignForm& form) {
    const auto w0 = static_cast<float>(form.FormWidth());
    const auto h0 = static_cast<float>(form.FormHeight());
    const auto sw = static_cast<float>(Screen().ScreenWidth());
    const auto sh = static_cast<float>(Screen().ScreenHeight());
    Try([&] { form.SetFormWidth(Mul(Div(w0, kDesignWidth), sw)); });
    Try([&] { form.SetFormHeight(Mul(Div(h0, kDesignHeight), sh)); });
    Try([&] { CentreForm(form, sw, sh); });
    Try([&] {
        form.SetFormFontSize(Mul(static_cast<float>(form.FormFont().size),
                                 Div(static_cast<float>(form.FormWidth()), kDesignWidth)));
    });
    ControlScaling s;
    s.kinds = KindTable::Shared;
    s.onFailure = OnFailure::Skip;
    s.fontRatio = ScreenFontRatio();
    s.widthRatio = 1;
    s.heightRatio = 1;
    // These ratios come from the screen and not from the form's growth, so they hold even when
    // resizing the form failed.
    Try([&] { s.widthRatio = Div(sw, kDesignWidth); });
    Try([&] { s.heightRatio = Div(sh, kDesignHeight); });
    ScaleControls(form, s);
}
