// The main window's 160 m band map: spot labels over a frequency axis that
// zooms to the spots, coloured by age; a right click takes a spot's call, any
// other click drops the spot; the background opens the DX spotting window
// and, on a double-click, the spectrum map.
#include <QLabel>

#include "bandmaps/spectrum_map_window.h"
#include "log/form1.h"
#include "log/show_window.h"
#include "model/state.h"
#include "platform/clock.h"
#include "platform/widgets/vb_textbox.h"
#include "spotting/band_scale.h"
#include "spotting/cluster_spot_line.h"
#include "spotting/dx_spotting_window.h"
#include "spotting/spot_store.h"

void Form1::RefreshBandMap() {
    if (!lblDX->isHidden()) DisplayBandMapLabels();
}

void Form1::ScaleBandMap() {
    const std::array<QString, kTickCount> captions =
        TickCaptions(ZoomToSpots(State().Spots, kMainBandLow, kMainBandHigh));
    for (int j = 0; j < kTickCount; ++j)
        if (lblFreqSpot[j]->text() != captions[j]) lblFreqSpot[j]->setText(captions[j]);
}

void Form1::DisplayBandMapLabels() {
    if (lblDX->isHidden()) return;
    ScaleBandMap();
    // Every label ends hidden but the drawable ones of the walk; a label keeps
    // what has not changed, so a redraw costs only what moved.
    std::array<bool, SpotSlots::Count> drawn{};
    const std::optional<BandScale> printed = ReadPrintedScale(lblFreqSpot[0]->text(), lblFreqSpot[4]->text());
    const ProgramState& st = State();
    const SpotSlots& spots = st.Spots;
    if (printed) {
        for (const WalkedSpot& w : WalkBandMap(spots, *printed, MonotonicMs())) {
            const int i = w.slot;
            drawn[i] = true;
            QLabel* shown = lblDXSpot[i];
            DesignControl& label = *spotLabelControls_[i];
            const QString tip = SpotToolTip(spots, i, st.Own.UtcOffset);
            if (tip != spotToolTips_[i] || shown->toolTip().isEmpty()) {
                spotToolTips_[i] = tip;
                shown->setToolTip(tip);  // shown as plain text, whatever the cluster sent
            }
            const QString caption = CleanClusterText(spots.SpotLabel[i]);
            if (shown->text() != caption) shown->setText(caption);
            const double left = LabelLeft(spots.SpotFreq[i], *printed, LineDX->X1(), LineDX->X2(), label.Width());
            const double top = LabelTopAboveAxis(LineDX->Y1(), label.Height(), FormHeight());
            if (left != label.Left() || top != label.Top()) label.Move(left, top, label.Width(), label.Height());
            if (label.ForeColor() != w.color) label.SetForeColor(w.color);
        }
    }
    for (int i = 0; i < SpotSlots::Count; ++i)
        if (lblDXSpot[i]->isHidden() == drawn[i]) lblDXSpot[i]->setVisible(drawn[i]);
}

void Form1::lblDXSpot_MouseDown(int Index, Qt::MouseButtons Buttons) {
    SpotSlots& spots = State().Spots;
    if (Buttons == Qt::RightButton) {
        TakeSpottedCall(spots.SpotCall[Index]);
        return;
    }
    spots.SpotFreq[Index] = 0;
    DisplayBandMapLabels();
}

void Form1::lblDXSpot_MouseMove(int Index) { lblDupe->setText(spotToolTips_[Index]); }

void Form1::lblDX_Click() { ShowModeless(PacketSpotfrm()); }

void Form1::lblDX_DblClick() { ShowModalOverAndUnload(*this, SpectrumMap, SpectrumMapIfLoaded); }

void Form1::TakeSpottedCall(const QString& call) {
    txtCall->setFocus();
    txtCall->SetText(CleanSpottedCall(call));
    SendTabKeystroke();
}
