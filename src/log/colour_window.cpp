/*
 * Shows the two multiplier colours on sample labels in a fixed-size dialog and lets the operator
 * change either one. Form_Load paints the samples from State().Display, and each change button
 * goes through ChooseColor, which writes the picked colour into that same state and repaints the
 * matching sample. Done only hides the dialog, so it has nothing left to apply or undo.
 */
#include "log/colour_window.h"

#include <QLabel>
#include <QPushButton>

#include "model/state.h"
#include "platform/dialogs.h"
#include "platform/widgets/form_resize.h"

namespace {
// The function-local static is built at the first call, and both accessors below share it. The
// name needs "class" in front because the function Form6() hides the class of the same name.
LazyForm<class Form6>& Slot() {
    static LazyForm<class Form6> slot;
    return slot;
}
}  // namespace

class Form6& Form6() { return Slot()(); }
class Form6* Form6IfLoaded() { return Slot().IfLoaded(); }

namespace {
const DesignFont kSampleFont{QStringLiteral("Arial"), 9, false};

DesignProps Caption(const QString& caption, const DesignFont& font = {}) {
    DesignProps p;
    p.caption = caption;
    p.font = font;
    return p;
}
}  // namespace

Form6::Form6()
    : DesignForm(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral(" Modify Multiplier Color Selections"));
    SetDesignClientSize(5595, 2115);

    Command1 = AddButton(QStringLiteral("Command1"), {120, 120, 2535, 495},
                         Caption(QStringLiteral("Change \"Remaining\" Color")));
    Command3 = AddButton(QStringLiteral("Command3"), {2880, 120, 2535, 495},
                         Caption(QStringLiteral("Change \"Worked\" Color")));
    Label2 = AddLabel(QStringLiteral("Label2"), {480, 840, 1935, 495},
                      Caption(QStringLiteral("Appearance of multiplier remaining"), kSampleFont));
    Label1 = AddLabel(QStringLiteral("Label1"), {3240, 840, 1935, 495},
                      Caption(QStringLiteral("Appearance of multiplier worked"), kSampleFont));
    Label2->setWordWrap(true);
    Label1->setWordWrap(true);
    AddLine(QStringLiteral("Line2"), 2760, 0, 2760, 1440);
    AddLine(QStringLiteral("Line1"), 120, 1440, 5520, 1440);
    Command6 = AddButton(QStringLiteral("Command6"), {2160, 1680, 1095, 375},
                         Caption(QStringLiteral("Done")));
    AddNonVisual(QStringLiteral("cmdColor"));

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    Command1->setFocus();
}

void Form6::Form_Load() {
    try {
        ScaleToScreenCentred(*this, FontRatioRule::Width);
    } catch (const ScaleFailure&) {
        // The samples still show the colours.
    }
    const DisplayPrefs& d = State().Display;
    Control(QStringLiteral("Label1")).SetForeColor(d.WorkedColor);
    Control(QStringLiteral("Label2")).SetForeColor(d.NeededColor);
}

// setting refers straight into the shared state, so the assignment is the change itself. sample
// must name the label that shows this setting, otherwise the wrong sample is repainted.
void Form6::ChooseColor(int32_t& setting, const QString& sample) {
    const std::optional<int32_t> chosen = Dialogs().PickColor(setting);
    if (!chosen) return;
    setting = *chosen;
    Control(sample).SetForeColor(setting);
}

// The numbers cross over: Command1 belongs to Label2 (needed) and Command3 to Label1 (worked), the
// same pairing that Form_Load uses.
void Form6::Command1_Click() { ChooseColor(State().Display.NeededColor, QStringLiteral("Label2")); }
void Form6::Command3_Click() { ChooseColor(State().Display.WorkedColor, QStringLiteral("Label1")); }
void Form6::Command6_Click() { hide(); }
