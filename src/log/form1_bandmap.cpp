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

namespace {

// A tool tip Qt shows as plain text, blanks kept, whatever the cluster sent.
QString PlainToolTip(const QString& text) {
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace

void Form1::RefreshBandMap() {
    if (!lblDX->isHidden()) DisplayBandMapLabels();
}

void Form1::ScaleBandMap() {
    const std::array<QString, kTickCount> captions =
        TickCaptions(ZoomToSpots(State().Spots, kMainBandLow, kMainBandHigh));
    for (int j = 0; j < kTickCount; ++j) lblFreqSpot[j]->setText(captions[j]);
}

void Form1::DisplayBandMapLabels() {
    if (lblDX->isHidden()) return;
    for (QLabel* label : lblDXSpot) label->hide();
    ScaleBandMap();
    const std::optional<BandScale> printed = ReadPrintedScale(lblFreqSpot[0]->text(), lblFreqSpot[4]->text());
    if (!printed) return;
    const ProgramState& st = State();
    const SpotSlots& spots = st.Spots;
    for (const WalkedSpot& w : WalkBandMap(spots, *printed, MonotonicMs())) {
        const int i = w.slot;
        DesignControl& label = Control(ItemName(QStringLiteral("lblDXSpot"), i));
        spotToolTips_[i] = SpotToolTip(spots, i, st.Own.UtcOffset);
        lblDXSpot[i]->setToolTip(PlainToolTip(spotToolTips_[i]));
        lblDXSpot[i]->setText(CleanClusterText(spots.SpotLabel[i]));
        label.SetLeft(LabelLeft(spots.SpotFreq[i], *printed, LineDX->X1(), LineDX->X2(), label.Width()));
        label.SetTop(LabelTopAboveAxis(LineDX->Y1(), label.Height(), FormHeight()));
        label.SetForeColor(w.color);
        lblDXSpot[i]->show();
    }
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
