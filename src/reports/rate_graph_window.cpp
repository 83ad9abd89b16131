/*
 * Builds and paints the fixed-size graph window, four of whose drawn lines also supply the borders
 * the curve is plotted in. DrawRateGraph turns the log into a RateGraph, copies its captions into
 * the labels and converts it to a RatePlot in twips. DrawingLayer then has PaintInside render that
 * stored plot at each repaint, without going back to the log. Changing the background empties the
 * plot, so a scheme switch has to end with DrawRateGraph.
 */
#include "reports/rate_graph_window.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "model/state.h"
#include "platform/colours.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/widgets/vbcolor.h"
#include "platform/widgets/work_area_fit.h"

namespace {

// Left edges in twips. The steps are uneven (630, 630, 615, 630 and so on), so they are tabulated
// instead of computed.
constexpr std::array<double, kRateTicks> kTimeLefts = {120,  750,  1380, 1995, 2625, 3255, 3885, 4515,
                                                       5130, 5760, 6390, 7020, 7650, 8280, 8895};
// Each date sits level with its time label or 15 twips to the right: 135 against 120 at the first
// tick, 4515 in both at the eighth.
constexpr std::array<double, kRateTicks> kDateLefts = {135,  765,  1395, 2010, 2640, 3270, 3900, 4515,
                                                       5145, 5775, 6390, 7020, 7650, 8280, 8895};
// The dotted grid, top to bottom, every 360 twips from Y 480 to 5520.
constexpr std::array<const char*, 15> kGridLines = {"Line7",  "Line6",  "Line5",  "Line10", "Line11",
                                                    "Line12", "Line13", "Line14", "Line15", "Line16",
                                                    "Line17", "Line18", "Line19", "Line20", "Line21"};

// The window's own drawing layer: lies under every control, follows the size
// of the inside and paints it whole.
class DrawingLayer final : public QWidget {
public:
    DrawingLayer(class GraphQSO* form, QWidget* inside) : QWidget(inside), form_(form) {
        setObjectName(QStringLiteral("DrawingLayer"));
        // Tells Qt not to erase before painting, so PaintInside must cover every pixel itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(inside->rect());
        // No layout manages the layer; watching the parent's resize events is what keeps the two
        // the same size.
        inside->installEventFilter(this);
        // The layer is created after the labels and the button and would otherwise cover them.
        lower();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // False lets the watched widget go on to handle the event itself.
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        form_->PaintInside(painter);
    }

private:
    class GraphQSO* form_;
};

// Lets PaintInside pick out the dotted lines by control name; the borders and the two strip lines
// do not match.
bool IsGridLine(const QString& name) {
    for (const char* g : kGridLines)
        if (name == QLatin1String(g)) return true;
    return false;
}


LazyForm<class GraphQSO>& Slot() {
    static LazyForm<class GraphQSO> slot;
    return slot;
}
}  // namespace

// The function shares its name with the class and hides it, so the type has to be written with
// "class" in front wherever both are visible.
class GraphQSO& GraphQSO() { return Slot()(); }
class GraphQSO* GraphQSOIfLoaded() { return Slot().IfLoaded(); }

GraphQSO::GraphQSO() : DesignForm(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("GraphQSO"));
    setWindowTitle(kRateGraphCaption);
    SetDesignClientSize(9465, 6825);
    SetBackColor(0);

    AddLine(QStringLiteral("Line1"), 480, 120, 9240, 120, kWhite);
    AddLine(QStringLiteral("Line2"), 480, 5880, 9240, 5880, kWhite);
    AddLine(QStringLiteral("Line3"), 9240, 120, 9240, 5880, kWhite);
    AddLine(QStringLiteral("Line4"), 480, 120, 480, 5880, kWhite);
    for (size_t i = 0; i < kGridLines.size(); ++i) {
        const double y = 480 + 360.0 * double(i);
        // The first three lines run to the right border at 9240; the others stop 20 twips short of
        // it.
        AddLine(QLatin1String(kGridLines[i]), 500, y, i < 3 ? 9240 : 9220, y, kGrey);
    }
    // Both are hidden, so PaintInside skips them, but DrawRateGraph reads their Y values, 5900 and
    // 6000, as the edges of the strip.
    AddLine(QStringLiteral("Line8"), 480, 5900, 9240, 5900, kWhite).SetVisible(false);
    AddLine(QStringLiteral("Line9"), 480, 6000, 9240, 6000, kWhite).SetVisible(false);

    DesignProps rate;
    rate.caption = QStringLiteral("0");
    rate.foreColor = kWhite;
    rate.alignment = Qt::AlignRight;
    for (int i = 0; i < kRateLabels; ++i) {
        // Labels count upwards from the bottom: label 1 is at 30 + 360 x 15 = 5430 and label 16 at
        // 30. Label 0 is placed by hand, 50 twips above the 5790 the formula would give.
        const double top = i == 0 ? 5740 : 30 + 360.0 * (16 - i);
        lblY[i] = AddLabel(ItemName(QStringLiteral("lblY"), i), {0, top, 450, 255}, rate);
    }
    DesignProps time;
    time.caption = QStringLiteral("00:00");
    time.foreColor = kWhite;
    time.alignment = Qt::AlignHCenter;
    DesignProps date = time;
    date.caption = QStringLiteral("MM/DD");
    for (int i = 0; i < kRateTicks; ++i) {
        lblTime[i] = AddLabel(ItemName(QStringLiteral("lblTime"), i), {kTimeLefts[i], 6080, 615, 195}, time);
        lblDate[i] = AddLabel(ItemName(QStringLiteral("lblDate"), i), {kDateLefts[i], 6290, 615, 195}, date);
    }
    DesignProps button;
    button.caption = BlackRateScheme().caption;
    Command1 = AddButton(QStringLiteral("Command1"), {8040, 6600, 1215, 220}, button);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    AddNonVisual(QStringLiteral("SysInfo1"));

    // The layer needs the same parent as the controls, which is taken from a label, so the labels
    // must exist by now.
    drawing_ = new DrawingLayer(this, lblY[0]->parentWidget());
}

void GraphQSO::Form_Load() {
    // Fitting comes first because DrawRateGraph reads its frame from the positions of the lines.
    FitToWorkArea(*this);
    DrawRateGraph();
}

void GraphQSO::SetGraphBackColor(int32_t bgr) {
    SetBackColor(bgr);
    // With an empty plot, PaintInside shows just the background and the lines until the next
    // drawing.
    plot_ = RatePlot();
    drawing_->update();
}

void GraphQSO::Command1_Click() {
    setCursor(Qt::WaitCursor);
    // The button's caption is the record of the current scheme: it is read here to choose the
    // other one and then replaced by that scheme's caption.
    const RateColourScheme scheme = SwitchRateScheme(Command1->text());
    Command1->setText(scheme.caption);
    // Must precede DrawRateGraph, which hands the current background colour to the computation.
    SetGraphBackColor(scheme.background);
    for (const auto& c : Controls()) {
        if (c->Kind() == ControlKind::Label) c->SetForeColor(scheme.text);
        if (c->IsLine()) c->SetBorderColor(scheme.lines);
    }
    DrawRateGraph();
    setCursor(Qt::ArrowCursor);
}

void GraphQSO::DrawRateGraph() {
    graph_ = ComputeRateGraph(State().Log, BackColor());
    if (graph_.stop == RateGraphStop::TooFewContacts) {
        MsgBox(kNotEnoughContactsText, kNotEnoughContactsTitle);
        // The plot and captions stay as they were. The plot is empty at this point both on loading
        // and after a scheme switch, which has just cleared it.
        return;
    }
    // Captions are copied only if the computation set them; otherwise the labels keep their
    // earlier text.
    if (graph_.timeLabelsSet) {
        for (int i = 0; i < kRateTicks; ++i) {
            lblTime[i]->setText(graph_.timeLabels[i]);
            lblDate[i]->setText(graph_.dateLabels[i]);
        }
    }
    if (graph_.rateLabelsSet)
        for (int i = 0; i < kRateLabels; ++i) lblY[i]->setText(graph_.rateLabels[i]);
    // The frame is read from the lines themselves, not from the design numbers, so the curve stays
    // within them if they have been moved.
    RatePlotFrame frame;
    frame.left = Control(QStringLiteral("Line4")).X1();
    frame.right = Control(QStringLiteral("Line3")).X1();
    frame.top = Control(QStringLiteral("Line1")).Y1();
    frame.bottom = Control(QStringLiteral("Line2")).Y1();
    frame.stripTop = Control(QStringLiteral("Line8")).Y1();
    frame.stripBottom = Control(QStringLiteral("Line9")).Y1();
    plot_ = PlotRateGraph(graph_, frame);
    drawing_->update();
}

void GraphQSO::PaintInside(QPainter& p) const {
    const double tx = Screen().TwipsPerPixelX(), ty = Screen().TwipsPerPixelY();
    // Converts twips to pixels: at 15 twips per pixel, X 480 becomes 32.
    const auto px = [&](double x, double y) { return QPointF(x / tx, y / ty); };
    p.fillRect(p.window(), VbColor(BackColor()));

    // Boxes go first, then the curve, then the lines, so that later items stay visible on top.
    // Normalizing accepts box corners in either order.
    for (const RateStripBox& b : plot_.boxes) {
        const QColor colour = VbColor(b.colour);
        p.setPen(QPen(colour, 1));
        p.setBrush(colour);
        p.drawRect(QRectF(px(b.x1, b.y1), px(b.x2, b.y2)).normalized());
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(VbColor(kBlue), 1));
    for (const RateSegment& s : plot_.segments) p.drawLine(px(s.x1, s.y1), px(s.x2, s.y2));

    for (const auto& c : Controls()) {
        if (!c->IsLine() || !c->Visible()) continue;
        QPen pen(VbColor(c->BorderColor()), std::max(1, c->BorderWidth()));
        if (IsGridLine(c->Name())) pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        // Lines are rounded to whole pixels while the curve keeps its fractions: at 15 twips per
        // pixel, X 500 is drawn at 33, not 33.33.
        p.drawLine(QPointF(std::round(c->X1() / tx), std::round(c->Y1() / ty)),
                   QPointF(std::round(c->X2() / tx), std::round(c->Y2() / ty)));
    }
}
