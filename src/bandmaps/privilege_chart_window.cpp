/*
 * Shows the privilege chart as labels that are made afresh for each class. Loading fits the
 * window, reads the file into the shared band-plan table and draws the Extra class; a class button
 * later draws from that same table without reading the file again. Each drawing removes the old
 * labels by their name prefixes, asks the chart rules for the geometry and adds a label for each
 * bar, name box and segment. The window has to be fitted before a chart is planned, since the plan
 * uses its current size and the rule's height.
 */
#include "bandmaps/privilege_chart_window.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "model/state.h"
#include "platform/colours.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/widgets/form_resize.h"
#include "platform/widgets/work_area_fit.h"

namespace {

constexpr char kNoBandData[] = "Band data not available.";
constexpr char kNoBandDataTitle[] = "Band Data Not Available.";
constexpr char kEffectivePrefix[] = "Frequencies Effective: ";

const TwipRect kClassButtons[] = {
    {120, 80, 855, 300},  {1080, 80, 975, 300}, {2160, 80, 975, 300},
    {3240, 80, 1095, 300}, {4440, 80, 975, 300}, {5520, 80, 975, 300},
};

// The chart's label families, each numbered from 1.
const QString kBarPrefix = QStringLiteral("blbl");
const QString kNameBoxPrefix = QStringLiteral("bnlb");
const QString kSegmentPrefix = QStringLiteral("priv");

DesignProps Look(int32_t fore, int32_t back, const DesignFont& font = {}) {
    DesignProps p;
    p.font = font;
    p.foreColor = fore;
    p.backColor = back;
    p.alignment = Qt::AlignHCenter;
    return p;
}

DesignProps Caption(const QString& caption) {
    DesignProps p;
    p.caption = caption;
    return p;
}

LazyForm<class frmBandPlan>& Slot() {
    static LazyForm<class frmBandPlan> slot;
    return slot;
}

}  // namespace

class frmBandPlan& frmBandPlan() { return Slot()(); }
class frmBandPlan* frmBandPlanIfLoaded() { return Slot().IfLoaded(); }

frmBandPlan::frmBandPlan()
    : DesignForm(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmBandPlan"));
    setWindowTitle(QStringLiteral("Frequency Privileges"));
    SetDesignClientSize(9480, 6690);

    // Done first: it leads the tab order.
    Command7 = AddButton(QStringLiteral("Command7"), {4080, 6360, 1215, 300}, Caption(QStringLiteral("Done")));
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    // Index i ties together three lists that must keep the same order: these members,
    // kLicenceClasses and kClassButtons.
    QPushButton** buttons[] = {&Command1, &Command2, &Command3, &Command4, &Command5, &Command6};
    for (int i = 0; i < 6; ++i) {
        const LicenceClass& c = kLicenceClasses[i];
        *buttons[i] = AddButton(QLatin1String(c.button), kClassButtons[i], Caption(QLatin1String(c.caption)));
        // The index is captured by value, because the loop variable is gone by the time a button
        // is clicked.
        connect(*buttons[i], &QPushButton::clicked, this, [this, i] { ClassButton_Click(i); });
    }

    DesignProps title = Look(kWhite, kNavy, {QStringLiteral("Arial Narrow"), 8.25, false});
    title.caption = QStringLiteral("Privelages");
    Label2 = AddLabel(QStringLiteral("Label2"), {6600, 120, 2775, 255}, title);
    DesignProps effective = Look(kWhite, kNavy, {QStringLiteral("Arial"), 9, false});
    effective.caption = QStringLiteral("Frequencies Effective");
    Label1 = AddLabel(QStringLiteral("Label1"), {120, 400, 6375, 300}, effective);
    DesignProps cw = Caption(QStringLiteral("CW"));
    cw.foreColor = kWhite;
    cw.alignment = Qt::AlignHCenter;
    Label3 = AddLabel(QStringLiteral("Label3"), {6600, 420, 1335, 255}, cw);
    DesignProps phone = Caption(QStringLiteral("Phone"));
    phone.alignment = Qt::AlignHCenter;
    Label4 = AddLabel(QStringLiteral("Label4"), {8040, 420, 1335, 255}, phone);
    for (QLabel* label : {Label1, Label2, Label3, Label4}) label->setFrameShape(QFrame::Box);
    // The line's height is read back at each drawing as the upper limit of the chart area.
    Line1 = &AddLine(QStringLiteral("Line1"), 120, 720, 9360, 720);
    AddNonVisual(QStringLiteral("SysInfo1"));
}

// The fit comes first, because ReadBandPlanFile goes on to draw the chart from the form's width
// and height and from the position of Line1.
void frmBandPlan::Form_Load() {
    FillWorkArea(*this, ScreenFontRatio());
    Control(QStringLiteral("Label4")).SetBackColor(kGreen);
    Control(QStringLiteral("Label3")).SetBackColor(kBlue);
    ReadBandPlanFile();
}

void frmBandPlan::ReadBandPlanFile() {
    const QString path = BandPlanPath(State().Folders.StartDir);
    QByteArray bytes;
    QString error;
    BandPlanReading reading;
    // With no path or an unreadable file, reading keeps its defaults: no effective text and ok
    // false, which leads to the message box and leaves the table untouched.
    if (!path.isEmpty() && ReadFileBytes(path, &bytes, &error)) reading = ReadBandPlan(bytes, State().BandPlan);
    // Set before the check on ok, because a reading can fail after its first value; the label then
    // shows the new file's text although no chart is drawn.
    if (reading.effective) Label1->setText(QLatin1String(kEffectivePrefix) + *reading.effective);
    if (!reading.ok) {
        MsgBox(QLatin1String(kNoBandData), QLatin1String(kNoBandDataTitle));
        return;
    }
    Label2->setText(QLatin1String(kExtraTitle));
    DrawPrivileges(QLatin1String(kExtraCode));
}

// The index must be 0 to 5; at() throws for anything else. The title is set even when the table
// yields no bars for the class.
void frmBandPlan::ClassButton_Click(int index) {
    const LicenceClass& c = kLicenceClasses.at(index);
    Label2->setText(QLatin1String(c.title));
    DrawPrivileges(QLatin1String(c.code));
}

void frmBandPlan::Command7_Click() { hide(); }

void frmBandPlan::RemoveChart() {
    // Names are copied into a list first, so that removing controls cannot disturb the walk over
    // Controls() or the name being used. Any control whose name begins with one of the three
    // prefixes is removed, so designed controls must not use them.
    QStringList chart;
    for (auto it = Controls().rbegin(); it != Controls().rend(); ++it) {
        const QString& name = (*it)->Name();
        if (name.startsWith(kBarPrefix) || name.startsWith(kSegmentPrefix) || name.startsWith(kNameBoxPrefix))
            chart << name;
    }
    for (const QString& name : chart) RemoveControl(name);
}

QLabel* frmBandPlan::AddChartLabel(const QString& name, const ChartLabel& geometry,
                                   const DesignProps& look) {
    // A copy, so one look can serve a whole family of labels while each gets its own caption.
    DesignProps p = look;
    p.caption = geometry.caption;
    QLabel* label = AddRuntimeLabel(name, {geometry.left, geometry.top, geometry.width, geometry.height}, p);
    label->setToolTip(geometry.toolTip);
    label->setFrameShape(QFrame::Box);
    return label;
}

void frmBandPlan::DrawPrivileges(const QString& classCode) {
    const float f = ScreenFontRatio();
    // Must come before any label is added: numbering starts again at 1, so the new "blbl1" would
    // otherwise meet the old one.
    RemoveChart();
    const PrivilegeChart chart =
        PlanPrivilegeChart(State().BandPlan, classCode, {FormWidth(), FormHeight(), Line1->Y1()});
    // Black on black hides the bar's own caption; the band name is readable in the name box beside
    // it.
    for (size_t n = 0; n < chart.bars.size(); ++n)
        AddChartLabel(kBarPrefix + QString::number(n + 1), chart.bars[n], Look(kBlack, kBlack, FormFont()));
    // The point size is multiplied by the screen's font ratio here, as these labels are made at
    // run time: at a ratio of 1.5 the 8 point font becomes 12 point.
    const DesignFont nameFont{QStringLiteral("ARIAL"), 8.0 * f, true};
    for (size_t k = 0; k < chart.nameBoxes.size(); ++k)
        AddChartLabel(kNameBoxPrefix + QString::number(k + 1), chart.nameBoxes[k], Look(kBlack, kYellow, nameFont));
    const DesignFont segmentFont{QStringLiteral("ARIAL NARROW"), 7.0 * f, false};
    for (size_t s = 0; s < chart.segments.size(); ++s) {
        const ChartSegment& segment = chart.segments[s];
        const QString name = kSegmentPrefix + QString::number(s + 1);
        AddChartLabel(name, segment.label,
                      segment.cw ? Look(kWhite, kBlue, segmentFont) : Look(kBlack, kGreen, segmentFont));
        // Keeps the segment above its bar; where two segments overlap, the later one covers the
        // earlier.
        Control(name).BringToFront();
    }
}
