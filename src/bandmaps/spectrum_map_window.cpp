/*
 * Draws the stored spots on band rows and handles clicks on them. The constructor makes a fixed
 * pool of labels, one for each tick and each spot slot, and a redraw only changes, moves, shows or
 * hides them. Each redraw first fits the scales and writes the tick captions, then reads the end
 * captions back as the scale against which spots are placed. Showing or activating the window
 * redraws it, and so does a click that drops a spot. Label i stands for slot i throughout, which
 * is how a click finds its spot.
 */
#include "bandmaps/spectrum_map_window.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "log/form1.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/colours.h"
#include "platform/widgets/form_resize.h"
#include "platform/widgets/key_adapter.h"
#include "platform/widgets/vb_textbox.h"
#include "platform/widgets/work_area_fit.h"
#include "spotting/cluster_spot_line.h"
#include "spotting/spot_store.h"

namespace {

const DesignFont kMapFont{QStringLiteral("MS Serif"), 6.75, false};

// The mouse buttons as the designed handler numbers them.
constexpr int kRightButton = 2;
int ButtonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return kRightButton;
    case Qt::MiddleButton: return 4;
    // Any other button becomes 0, which lblDXSpot_MouseDown treats like a left click.
    default: return 0;
    }
}

// A mouse button pressed on a spot label.
class SpotLabelPresses final : public QObject {
public:
    // Needs a map whose spot labels already exist, since it installs itself on each of them. The
    // map is its parent and so deletes it.
    explicit SpotLabelPresses(class SpectrumMap* map) : QObject(map), map_(map) {
        for (QLabel* label : map->lblDXSpot) label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        for (int i = 0; i < SpotSlots::Count; ++i)
            if (watched == map_->lblDXSpot[i]) {
                map_->lblDXSpot_MouseDown(i, ButtonCode(static_cast<QMouseEvent*>(event)->button()));
                // The press is used up here, so the label does not handle it as well; other events
                // pass through.
                return true;
            }
        return false;
    }

private:
    class SpectrumMap* map_;
};

// The hourglass for the length of a redraw, the arrow again however it ends.
class WaitCursor {
public:
    explicit WaitCursor(QWidget& window) : window_(window) { window_.setCursor(Qt::WaitCursor); }
    ~WaitCursor() { window_.setCursor(Qt::ArrowCursor); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    QWidget& window_;
};

LazyForm<class SpectrumMap>& Slot() {
    static LazyForm<class SpectrumMap> slot;
    return slot;
}

}  // namespace

class SpectrumMap& SpectrumMap() { return Slot()(); }
class SpectrumMap* SpectrumMapIfLoaded() { return Slot().IfLoaded(); }

SpectrumMap::SpectrumMap()
    : DesignForm(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("SpectrumMap"));
    setWindowTitle(QStringLiteral(" HF Spectrum Map"));
    SetDesignClientSize(9480, 6795);

    // In stacking order: the bars, the lines over them, the ticks and spots over those.
    DesignProps bar;
    bar.backColor = kNavy;
    // Rows stand 600 apart: row 2 has its bar at 120 + 1200 = 1320 and its line at 360 + 1200 =
    // 1560, inside the bar's height of 495.
    for (int k = 0; k < kSpectrumRows; ++k) {
        lblHFSpots[k] = AddLabel(ItemName(QStringLiteral("lblHFSpots"), k), {120, 120.0 + 600 * k, 9255, 495}, bar);
        lblHFSpots[k]->setFrameShape(QFrame::Box);
    }
    for (int k = 0; k < kSpectrumRows; ++k) {
        const double y = 360.0 + 600 * k;
        lineHF[k] = &AddLine(ItemName(QStringLiteral("lineHF"), k), 360, y, 9120, y, kWhite);
    }
    DesignProps text;
    text.font = kMapFont;
    text.foreColor = kWhite;
    text.alignment = Qt::AlignHCenter;
    for (int t = 0; t < kSpectrumTicks; ++t) {
        lblFreqSpot[t] = AddLabel(ItemName(QStringLiteral("lblFreqSpot"), t), {0, 0, 615, 255}, text);
        lblFreqSpot[t]->hide();
        // Must follow AddLabel directly, because the control just added is taken from the end of
        // the list.
        tickControls_[t] = Controls().back().get();
    }
    for (int i = 0; i < SpotSlots::Count; ++i) {
        lblDXSpot[i] = AddLabel(ItemName(QStringLiteral("lblDXSpot"), i), {0, 0, 600, 180}, text);
        lblDXSpot[i]->hide();
        spotControls_[i] = Controls().back().get();
    }
    StackLinesUnder(*tickControls_[0]);
    AddNonVisual(QStringLiteral("SysInfo1"));
    // Made last, when every entry of lblDXSpot has been filled.
    new SpotLabelPresses(this);
}

void SpectrumMap::Form_Load() {
    // No event runs inside the load: a spot arriving now is stored after it.
    try {
        ScaleToScreenCentred(*this, FontRatioRule::Width, 1.5f);  // fonts: screen width / 9600, at most 1.5
    } catch (const ScaleFailure&) {
        // On a scaling failure the rest of the load is skipped: the ticks are neither placed nor
        // shown here, and the window is not fitted to the work area.
        return;
    }
    lblDXSpot[SpotSlots::Count - 1]->raise();
    ScaleBands();
    // The ticks were made hidden at 0, 0 and are shown only once ScaleBands has given them
    // captions and places.
    for (QLabel* tick : lblFreqSpot) tick->show();
    FitToWorkArea();
}

void SpectrumMap::FitToWorkArea() { FillWorkArea(*this, 1); }

void SpectrumMap::ScaleBands() {
    for (int k = 0; k < kSpectrumRows; ++k) {
        const std::array<QString, kTickCount> captions = RowTickCaptions(ZoomBandToSpots(State().Spots, k));
        const DesignControl& line = *lineHF[k];
        for (int j = 0; j < kTickCount; ++j) {
            // Ticks are numbered through all the rows, five to a row: tick 3 of row 2 is 5 x 2 + 3
            // = 13.
            const int t = kTickCount * k + j;
            if (lblFreqSpot[t]->text() != captions[j]) lblFreqSpot[t]->setText(captions[j]);
            DesignControl& tick = *tickControls_[t];
            tick.Move(TickLeft(j, line.X1(), line.X2(), tick.Width()), TickTop(line.Y1(), FormHeight()),
                      tick.Width(), tick.Height());
        }
    }
}

void SpectrumMap::BandMapLabelDisplay() {
    const WaitCursor hourglass(*this);
    // Has to run before the captions are read below, or spots would be placed against the scale of
    // the previous redraw.
    ScaleBands();
    std::array<std::optional<BandScale>, kSpectrumRows> printed;
    // The first and last tick of each row give its scale, for row 3 ticks 15 and 19. Using the
    // captions keeps the spots in line with the numbers on show.
    for (int k = 0; k < kSpectrumRows; ++k)
        printed[k] = ReadPrintedScale(lblFreqSpot[kTickCount * k]->text(), lblFreqSpot[kTickCount * k + 4]->text());
    const ProgramState& st = State();
    const SpotSlots& spots = st.Spots;
    // Every label ends hidden but those the walk places; a label keeps what
    // has not changed.
    std::array<bool, SpotSlots::Count> placed{};
    for (const SpectrumSpot& s : WalkSpectrum(spots, printed, MonotonicMs())) {
        const int i = s.slot;
        QLabel* shown = lblDXSpot[i];
        DesignControl& label = *spotControls_[i];
        const QString tip = SpotToolTip(spots, i, st.Own.UtcOffset);
        if (shown->toolTip() != tip) shown->setToolTip(tip);
        const QString caption = CleanClusterText(spots.SpotLabel[i]);
        if (shown->text() != caption) shown->setText(caption);
        if (label.ForeColor() != s.color) label.SetForeColor(s.color);
        // A walked spot without a row still gets its tool tip, caption and colour, but placed
        // stays false and the loop below hides it.
        if (!s.row) continue;
        const DesignControl& line = *lineHF[*s.row];
        const double left = LabelLeft(spots.SpotFreq[i], *printed[*s.row], line.X1(), line.X2(), label.Width());
        const double top = LabelTopOnLine(line.Y1(), label.Height());
        if (left != label.Left() || top != label.Top()) label.Move(left, top, label.Width(), label.Height());
        placed[i] = true;
    }
    // Equal values mean the label is in the wrong state: hidden though placed, or shown though not
    // placed. isHidden() looks at the label's own flag, so this also works while the window itself
    // is not visible.
    for (int i = 0; i < SpotSlots::Count; ++i)
        if (lblDXSpot[i]->isHidden() == placed[i]) lblDXSpot[i]->setVisible(placed[i]);
}

void SpectrumMap::Form_Activate() { BandMapLabelDisplay(); }

bool SpectrumMap::event(QEvent* e) {
    // Opening the map can redraw twice, once from showEvent and once from here; the comparisons in
    // the redraw spare labels that have not changed.
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return DesignForm::event(e);
}

// Shown is as good as active: a window system may activate the map late, or
// not at all, and it must not stand open undrawn.
void SpectrumMap::showEvent(QShowEvent* e) {
    DesignForm::showEvent(e);
    Form_Activate();
}

void SpectrumMap::lblDXSpot_MouseDown(int Index, int Button) {
    SpotSlots& spots = State().Spots;
    if (Button != kRightButton) {
        // 0 lies below the low edge of every row, the lowest being 1.8, so the redraw finds no row
        // for this slot and hides its label. The slot's other fields stay as they are.
        spots.SpotFreq[Index] = 0;
        BandMapLabelDisplay();
        return;
    }
    // The main window may not be loaded; the map then still closes, but no call is handed over.
    class Form1* main = Form1IfLoaded();
    if (main) main->txtCall->SetText(CleanSpottedCall(spots.SpotCall[Index]));
    hide();  // ends the modal display; the opener unloads the map
    if (!main) return;
    // The focus must be in the call box before the Tab is sent, as it is that box the Tab has to
    // leave.
    main->txtCall->setFocus();
    // The call box is left through the Tab once the main window is active again.
    SendTabKeystrokeAfterActivation(main->txtCall);
}
