#include "platform/widgets/work_area_fit.h"

#include "platform/screen.h"
#include "platform/widgets/form_resize.h"

namespace {

constexpr float kDesignWidth = 9600;
constexpr float kDesignHeight = 7200;
constexpr float kFontCap = 1.5f;

template <class F>
void Try(F&& step) {
    try {
        step();
    } catch (const ScaleFailure&) {
        // A failing step leaves its value as it was.
    }
}

}  // namespace

void FitToWorkArea(DesignForm& form) {
    const auto h0 = static_cast<float>(form.FormHeight());
    const auto w0 = static_cast<float>(form.FormWidth());
    const auto workWidth = static_cast<float>(Screen().WorkAreaWidth());
    const auto workHeight = static_cast<float>(Screen().WorkAreaHeight());
    Try([&] { form.SetFormWidth(Mul(workWidth, Div(w0, kDesignWidth))); });
    Try([&] { form.SetFormHeight(Mul(workHeight, Div(h0, kDesignHeight))); });
    Try([&] { form.SetFormLeft(Checked((workWidth - static_cast<float>(form.FormWidth())) / 2)); });
    Try([&] { form.SetFormTop(Checked((workHeight - static_cast<float>(form.FormHeight())) / 2)); });
    const auto newWidth = static_cast<float>(form.FormWidth());
    const auto newHeight = static_cast<float>(form.FormHeight());
    Try([&] {
        form.SetFormFontSize(
            Mul(static_cast<float>(form.FormFont().size), Div(newWidth, kDesignWidth)));
    });

    ControlScaling s;
    s.kinds = KindTable::EveryKind;
    s.onFailure = OnFailure::Skip;
    s.fontRatio = kFontCap;
    Try([&] {
        const float f = Div(static_cast<float>(Screen().ScreenWidth()), kDesignWidth);
        s.fontRatio = f > kFontCap ? kFontCap : f;
    });
    // A ratio that cannot be formed leaves that direction unscaled.
    s.widthRatio = 1;
    s.heightRatio = 1;
    Try([&] { s.widthRatio = Div(newWidth, w0); });
    Try([&] { s.heightRatio = Div(newHeight, h0); });
    ScaleControls(form, s);
}
