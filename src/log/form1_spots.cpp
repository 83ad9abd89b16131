// The main window's spot area: the spot store fed by the cluster link, the
// spot list, and the room the area takes at the bottom of the window.
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTreeWidget>

#include "bandmaps/spectrum_map_window.h"
#include "log/form1.h"
#include "model/state.h"
#include "platform/colours.h"
#include "platform/dialogs.h"
#include "platform/vbnum.h"
#include "platform/widgets/vb_textbox.h"
#include "spotting/band_scale.h"
#include "spotting/cluster_spot_line.h"
#include "spotting/dx_spotting_rules.h"
#include "spotting/dx_spotting_window.h"
#include "spotting/spot_area_layout.h"
#include "spotting/spot_country_lookup.h"
#include "spotting/spot_store.h"

namespace {

// Mouse events of the spot area: the list's clicks, the band map's
// background and its spot labels.
class SpotAreaMouse : public QObject {
public:
    // The form is the parent, so Qt deletes this object with the form and form_ does not outlive
    // its target.
    explicit SpotAreaMouse(class Form1* form) : QObject(form), form_(form) {
        // A tree widget's mouse events arrive at its viewport, so the filter goes there and not on
        // txtDX itself.
        form->txtDX->viewport()->installEventFilter(this);
        form->lblDX->installEventFilter(this);
        for (QLabel* label : form->lblDXSpot) {
            // Without tracking, move events would come only while a button is held down.
            label->setMouseTracking(true);
            label->installEventFilter(this);
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // A double click is press, release, double click, release: the
        // release that ends it is no second click.
        const bool click = type == QEvent::MouseButtonRelease && !afterDoubleClick_;
        // Cleared only after click was worked out. A double click thus gives one click call, one
        // double-click call, and nothing for its last release; the next release counts as a click
        // again.
        if (type == QEvent::MouseButtonRelease) afterDoubleClick_ = false;
        if (type == QEvent::MouseButtonDblClick) afterDoubleClick_ = true;
        if (watched == form_->txtDX->viewport()) {
            if (click) form_->txtDX_Click();
            if (type == QEvent::MouseButtonDblClick) form_->txtDX_DblClick();
            // The list still handles the event itself. It makes the pressed row current on the
            // press, so txtDX_Click finds that row on the release.
            return false;
        }
        if (watched == form_->lblDX) {
            if (click) form_->lblDX_Click();
            if (type == QEvent::MouseButtonDblClick) form_->lblDX_DblClick();
            // Taken here, so the release comes back to the background.
            return type == QEvent::MouseButtonPress;
        }
        for (int i = 0; i < SpotSlots::Count; ++i)
            if (watched == form_->lblDXSpot[i]) {
                if (type == QEvent::MouseButtonPress)
                    form_->lblDXSpot_MouseDown(i, static_cast<QMouseEvent*>(event)->buttons());
                if (type == QEvent::MouseMove || type == QEvent::Enter) form_->lblDXSpot_MouseMove(i);
                return false;
            }
        return false;
    }

private:
    class Form1* form_;
    bool afterDoubleClick_ = false;
};

// Kinds not named here become Other; PacketResize still gives them an entry, so that its numbering
// has no gaps.
LayoutKind LayoutKindOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::ListBox:
    case ControlKind::ListView:
    case ControlKind::CommandButton:
    case ControlKind::TextBox:
    case ControlKind::Label: return LayoutKind::Box;
    case ControlKind::Line: return LayoutKind::Line;
    default: return LayoutKind::Other;
    }
}

}  // namespace

void Form1::ConnectSpotArea() {
    eventRelays_.push_back(new SpotAreaMouse(this));
    // The control of each spot label is looked up by name once and kept under its slot number.
    for (int i = 0; i < SpotSlots::Count; ++i)
        spotLabelControls_[i] = &Control(ItemName(QStringLiteral("lblDXSpot"), i));
}

void Form1::BandMapSpots(const QString& qDXSpotCall, const QString& qDXSpotFreq, const QString& qDXSpotRecord) {
    ProgramState& st = State();
    // The own-call alert comes before the frequency is read, so it appears even for a spot whose
    // frequency cannot be read and which is then not stored.
    if (IsOwnCallSpot(qDXSpotCall, st.Own.OwnCall)) {
        Beep();
        lblDialog->setText(QStringLiteral("You've been spotted! "));
        Control(QStringLiteral("lblDialog")).SetBackColor(kWhite);
        lblDupe->setText(QStringLiteral("You've been spotted!  ") + CleanClusterText(qDXSpotRecord));
        Control(QStringLiteral("lblDupe")).SetBackColor(kWhite);
    }
    const std::optional<double> kHz = SpotFrequencyKHz(qDXSpotFreq);
    if (!kHz) return;
    const QStringView spotText = SpotTextBeforeCR(qDXSpotRecord);
    // The store is given the frequency divided by 1000, so 14025 goes in as 14.025, while the list
    // row below is made from the undivided value. The store comes first because the row takes its
    // status from the last slot.
    StoreSpot(st.Spots, qDXSpotCall, static_cast<float>(*kHz / 1000));
    // While redraws are held a spot only leaves a mark, so a batch of spots costs one redraw at
    // the release.
    if (redrawsHeld_) redrawPending_ = true;
    else RedrawBandMaps();

    const SpotRow row = MakeSpotRow(qDXSpotCall, *kHz, spotText, LookupSpotCountry(qDXSpotCall, st.Cty),
                                    st.Spots.SpotStatus[SpotSlots::Count - 1]);
    // The tree must keep the same rows in the same order as SpotRows, since txtDX_Click uses a
    // tree index to look up a row there. takeTopLevelItem only detaches the item, so it is deleted
    // here.
    if (SpotRows.Insert(row)) delete txtDX->takeTopLevelItem(txtDX->topLevelItemCount() - 1);
    auto* item = new QTreeWidgetItem(QStringList(row.text.begin(), row.text.end()));
    item->setTextAlignment(SpotRow::Frequency, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(SpotRow::Status, Qt::AlignHCenter | Qt::AlignVCenter);
    txtDX->insertTopLevelItem(0, item);
}

void Form1::RedrawBandMaps() {
    // isHidden() asks about the label's own hidden flag, so the labels are also redrawn while the
    // main window is hidden. The map below is tested with isVisible(), which needs its window to
    // be showing.
    if (!lblDX->isHidden()) DisplayBandMapLabels();
    // Asked without loading it: a map nobody opened stays unloaded.
    if (class SpectrumMap* map = SpectrumMapIfLoaded(); map && map->isVisible()) map->BandMapLabelDisplay();
}

// This is a flag and not a counter: with two holds in a row, the first release ends both.
void Form1::HoldBandMapRedraws() { redrawsHeld_ = true; }

void Form1::ReleaseBandMapRedraws() {
    redrawsHeld_ = false;
    if (redrawPending_) {
        // The mark is cleared before the redraw, and when no spot came during the hold nothing is
        // redrawn.
        redrawPending_ = false;
        RedrawBandMaps();
    }
}

void Form1::txtDX_Click() {
    // The focus goes to the call box first, so this happens even when the list is empty or the row
    // is not usable.
    txtCall->setFocus();
    if (txtDX->topLevelItemCount() == 0) return;
    QTreeWidgetItem* item = txtDX->currentItem();
    if (!item || !IsNumeric(item->text(SpotRow::Frequency))) return;
    // The call is taken from the stored row at the same index, not from the text shown in the
    // tree.
    TakeSpottedCall(SpotRows.Row(txtDX->indexOfTopLevelItem(item)).text[SpotRow::Call]);
}

void Form1::txtDX_DblClick() { ShowModalOverAndUnload(*this, SpectrumMap, SpectrumMapIfLoaded); }

// Works in three passes: copy the controls' geometry into a request, have the layout worked out
// from it, then write back what differs. Route and option list are read from the setup window, so
// nothing is done unless that is loaded.
void Form1::PacketResize() {
    const class PacketSpotfrm* setup = PacketSpotfrmIfLoaded();
    if (!setup) return;
    SpotAreaRequest request;
    std::vector<DesignControl*> controls;
    for (const auto& c : Controls()) {
        LayoutControl l;
        l.kind = LayoutKindOf(c->Kind());
        if (c->IsLine()) {
            l.x1 = c->X1(), l.y1 = c->Y1(), l.x2 = c->X2(), l.y2 = c->Y2();
        } else if (c->HasGeometry()) {
            l.left = c->Left(), l.top = c->Top(), l.width = c->Width(), l.height = c->Height();
        }
        l.visible = c->Visible();
        // The same index serves controls, request.controls and the roles, so every control must
        // add one entry to both lists, even one without geometry.
        const int index = static_cast<int>(controls.size());
        SpotAreaRoles& r = request.roles;
        const QString& name = c->Name();
        if (name == u"List1") r.contactList = index;
        if (name == u"Line3") r.contactLine = index;
        if (name == u"txtDX") r.spotList = index;
        if (name == u"lblDX") r.bandMap = index;
        if (name == u"LineDX") r.axis = index;
        // Members of the two label arrays are recognised by widget pointer, and the place in the
        // array gives the slot.
        for (int i = 0; i < kSpotLabelCount; ++i)
            if (c->Widget() == lblDXSpot[i]) r.spotLabels[i] = index;
        for (int j = 0; j < kTickCount; ++j)
            if (c->Widget() == lblFreqSpot[j]) r.ticks[j] = index;
        request.controls.push_back(l);
        controls.push_back(c.get());
    }
    request.routeNone = RouteOf(setup->RouteListText()) == Route::None;
    request.optionList = setup->OptList->isChecked();
    request.innerHeight = ScaleHeight();
    request.outerWidth = FormWidth();
    request.outerHeight = FormHeight();
    request.scale = ZoomToSpots(State().Spots, kMainBandLow, kMainBandHigh);

    // The whole layout first; nothing moves when it cannot be made.
    const std::optional<SpotAreaLayout> layout = PacketResizeLayout(request);
    if (!layout) return;
    for (size_t i = 0; i < controls.size(); ++i) {
        DesignControl& c = *controls[i];
        const LayoutControl& was = request.controls[i];
        const LayoutControl& now = layout->controls[i];
        if (c.IsLine()) {
            // Compared with the copy taken above, so a line that stays put gets no calls; if one
            // coordinate differs, all four are set.
            if (now.y1 != was.y1 || now.y2 != was.y2 || now.x1 != was.x1 || now.x2 != was.x2) {
                c.SetX1(now.x1);
                c.SetY1(now.y1);
                c.SetX2(now.x2);
                c.SetY2(now.y2);
            }
        } else if (c.HasGeometry() && (now.left != was.left || now.top != was.top || now.width != was.width ||
                                       now.height != was.height)) {
            c.Move(now.left, now.top, now.width, now.height);
        }
        // Visibility is written apart from the geometry, so a control can be shown or hidden
        // without being moved.
        if (now.visible != was.visible) c.SetVisible(now.visible);
    }
    // When the layout carries no captions the old ones stay.
    if (layout->tickCaptions)
        for (int j = 0; j < kTickCount; ++j) lblFreqSpot[j]->setText((*layout->tickCaptions)[j]);
}
