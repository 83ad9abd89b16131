// The main window's size: the stretch over the screen at load, the
// percentage scaling, the fit to the screen or work area, and the two
// Appearance commands.
#include <QAction>
#include <QListWidget>

#include "model/state.h"

#include "log/form1.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/vbnum.h"
#include "platform/widgets/form_resize.h"

namespace {

constexpr char kSizeTitle[] = "Please enter screen percentage.";
constexpr char kSizePrompt[] =
    "Enter the % of the screen you would like the form to cover.  Try between 90 and 100 for best "
    "results.  Values below 75 do not display well.";
constexpr char kRestartTitle[] = "For this setting to take effect please restart this program.";
constexpr char kRestartText[] =
    "This program must be closed and restarted for this setting to take effect.";
constexpr char kNumericTitle[] = "Numeric Values Required";
constexpr char kNumericText[] = "Please enter only numeric values.";
constexpr char kTaskbarTitle[] = "Please set your form size to 100% to use this option.";
constexpr char kTaskbarText[] =
    "The form size must be set to 100% to use the taskbar display option.";

}  // namespace

// The value is clamped before it is rounded, so the result is always within 30..100 and fits the
// byte: 120 becomes 100, 12 becomes 30 and 87.4 becomes 87.
uint8_t FormSizeAnswer(double value) {
    if (value > 100) value = 100;
    if (value < 30) value = 30;
    return static_cast<uint8_t>(RoundHalfEven(value));
}

// Ratios are taken against 9600 by 7200: a screen of 19200 by 10800 gives a width ratio of 2 and a
// height ratio of 1.5.
void Form1::StretchToScreen() {
    const float sw = static_cast<float>(Screen().ScreenWidth());
    const float sh = static_cast<float>(Screen().ScreenHeight());
    SetFormWidth(sw);
    SetFormHeight(sh);
    CentreForm(*this, sw, sh);
    // The form's own font follows the width ratio alone, while the controls' fonts get the result
    // of SmallerRatio.
    SetFormFontSize(Mul(static_cast<float>(FormFont().size), Div(sw, 9600)));
    ControlScaling s;
    s.widthRatio = Div(sw, 9600);
    s.heightRatio = Div(sh, 7200);
    s.fontRatio = SmallerRatio(s.widthRatio, s.heightRatio);
    s.kinds = KindTable::MainWindow;
    ScaleControls(*this, s);
}

// The height is the distance from the list's top to Line3, so the list ends on the line: a top of
// 1200 and a line at 5000 give 3800. Run it after both have been moved, as the callers here do.
void Form1::FitContactList() {
    DesignControl& list = Control(QStringLiteral("List1"));
    list.SetHeight(Line3->Y1() - list.Top());
}

// The form font is scaled from its present size, so a second call would shrink it again: 10 at 80
// percent gives 8, then 6.4. mnuFormSize_Click therefore only stores the percentage and does not
// call this.
void Form1::ScaleToPercent() {
    ProgramState& st = State();
    try {
        hide();
        const float scale = st.Display.FontScale;
        const float sw = static_cast<float>(Screen().ScreenWidth());
        const float sh = static_cast<float>(Screen().ScreenHeight());
        SetFormWidth(Div(Mul(scale, sw), 100));
        SetFormHeight(Div(Mul(scale, sh), 100));
        CentreForm(*this, sw, sh);
        SetFormFontSize(Div(Mul(static_cast<float>(FormFont().size), scale), 100));
        const float p = Div(scale, 100);
        ControlScaling s;
        s.widthRatio = s.heightRatio = s.fontRatio = p;
        s.kinds = KindTable::MainWindow;
        s.order = ScaleOrder::FontFirst;
        ScaleControls(*this, s);
        FitContactList();
        ScaleColumns(Control(QStringLiteral("ListView1")), p);
        ScaleColumns(Control(QStringLiteral("txtDX")), p);
        show();
    } catch (const std::exception&) {
        // The percentage goes back to 100 and is saved, so the next start does not meet the value
        // that failed. Steps already done are not undone, and show() is repeated because the
        // failure may have come while the window was hidden.
        st.Display.FontScale = 100;
        SavePref();
        show();
    }
}

void Form1::FitToScreen() {
    const DisplayPrefs& d = State().Display;
    // The check mark is set before the percentage test, so it matches the stored mode even when no
    // resizing follows.
    mnuTaskbar->setChecked(d.TaskbarMode != 0);
    if (d.FontScale != 100) return;
    hide();
    // From here a step that fails is passed over and the next one runs.
    const double oldHeight = FormHeight();
    // Both old sizes must be read before the form is resized, because the ratios below are new
    // over old: 12000 widened to 15000 gives 1.25. When the size does not change the ratios are 1.
    const double oldWidth = FormWidth();
    const bool workArea = d.TaskbarMode == 1;
    SetFormWidth(workArea ? Screen().WorkAreaWidth() : Screen().ScreenWidth());
    SetFormHeight(workArea ? Screen().WorkAreaHeight() : Screen().ScreenHeight());
    SetFormLeft(0);
    SetFormTop(0);
    try {
        ControlScaling s;
        s.widthRatio = Div(static_cast<float>(FormWidth()), static_cast<float>(oldWidth));
        s.heightRatio = Div(static_cast<float>(FormHeight()), static_cast<float>(oldHeight));
        s.kinds = KindTable::EveryKind;
        s.scaleFonts = false;
        s.onFailure = OnFailure::Skip;
        ScaleControls(*this, s);
        ScaleColumns(Control(QStringLiteral("txtDX")), s.widthRatio, OnFailure::Skip);
    } catch (const std::exception&) {
    }
    // This has its own try, so the contact list is still fitted to the line when the scaling above
    // was cut short.
    try {
        FitContactList();
    } catch (const std::exception&) {
    }
    show();
}

void Form1::mnuFormSize_Click() {
    DisplayPrefs& d = State().Display;
    const QString answer = Dialogs().InputBox(QString::fromLatin1(kSizePrompt), QString::fromLatin1(kSizeTitle),
                                              NumberText(static_cast<double>(d.FontScale)));
    const std::optional<double> value = ParseNumber(answer);
    // An answer that is no number changes nothing and saves nothing.
    if (!value) {
        MsgBox(QString::fromLatin1(kNumericText), QString::fromLatin1(kNumericTitle));
        return;
    }
    d.FontScale = FormSizeAnswer(*value);
    MsgBox(QString::fromLatin1(kRestartText), QString::fromLatin1(kRestartTitle));
    SavePref();
}

void Form1::mnuTaskbar_Click() {
    DisplayPrefs& d = State().Display;
    // FitToScreen returns early at any percentage but 100, so the option is refused here before
    // the mode is switched.
    if (d.FontScale != 100) {
        MsgBox(QString::fromLatin1(kTaskbarText), QString::fromLatin1(kTaskbarTitle));
        return;
    }
    // Mode 0 becomes 1 and every other value becomes 0. FitToScreen reads the mode from the state,
    // so it must be stored first.
    d.TaskbarMode = d.TaskbarMode == 0 ? 1 : 0;
    SavePref();
    FitToScreen();
}
