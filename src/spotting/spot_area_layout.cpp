/*
 * Plans the spot area on a copy of the controls and returns it only when every coordinate is
 * finite. Run checks the roles, applies a change of display, then opens or closes the area
 * according to the route. Whether the spot list or the band map is visible is the sole record that
 * the area is open, so ShowList and Close must keep those flags right.
 */
#include "spotting/spot_area_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// Only vertical values change, and Other controls stay as they are: at 0.9 a box with top 1000 and
// height 200 gets 900 and 180.
void ScaleVertically(std::vector<LayoutControl>& controls, double factor) {
    for (LayoutControl& c : controls) {
        if (c.kind == LayoutKind::Box) {
            c.height *= factor;
            c.top *= factor;
        } else if (c.kind == LayoutKind::Line) {
            c.y1 *= factor;
            c.y2 *= factor;
        }
    }
}

// The lowest bottom (top + height) of every box, starting from 0.
double LowestBottom(const std::vector<LayoutControl>& controls) {
    double lowest = 0;
    for (const LayoutControl& c : controls)
        if (c.kind == LayoutKind::Box) lowest = std::max(lowest, c.top + c.height);
    return lowest;
}

// Checks all eight numbers whatever the kind, so a bad x1 on a box also refuses the layout.
bool Finite(const LayoutControl& c) {
    for (double v : {c.left, c.top, c.width, c.height, c.x1, c.y1, c.x2, c.y2})
        if (!std::isfinite(v)) return false;
    return true;
}

bool RolesFit(const SpotAreaRoles& r, int count) {
    const auto ok = [count](int i) { return i >= 0 && i < count; };
    return ok(r.contactList) && ok(r.contactLine) && ok(r.spotList) && ok(r.bandMap) && ok(r.axis) &&
           std::all_of(r.spotLabels.begin(), r.spotLabels.end(), ok) &&
           std::all_of(r.ticks.begin(), r.ticks.end(), ok);
}

class Planner {
public:
    explicit Planner(const SpotAreaRequest& request) : q_(request), c_(request.controls) {}

    std::optional<SpotAreaLayout> Run() {
        // Must come first: At indexes without a check, and a role left at -1 would reach outside
        // the list.
        if (!RolesFit(q_.roles, static_cast<int>(c_.size()))) return std::nullopt;
        SwitchDisplay();
        // Opening and closing need opposite values of routeNone, so at most one of them runs. With
        // a route chosen and the area already open, neither does, and the controls are not
        // squeezed twice.
        if (!ListShown() && !BandMapShown() && !q_.routeNone) Open();
        if (q_.routeNone && (ListShown() || BandMapShown())) Close();
        if (!std::all_of(c_.begin(), c_.end(), Finite)) return std::nullopt;
        return SpotAreaLayout{std::move(c_), captions_};
    }

private:
    LayoutControl& At(int index) { return c_[static_cast<size_t>(index)]; }
    bool ListShown() { return At(q_.roles.spotList).visible; }
    bool BandMapShown() { return At(q_.roles.bandMap).visible; }

    // The list and the band map exclude each other; axis and ticks go with the map. Spot labels
    // have a flag of their own because Open, which gives them no positions, keeps them hidden.
    void ShowList(bool list, bool spotLabels) {
        At(q_.roles.spotList).visible = list;
        At(q_.roles.bandMap).visible = !list;
        At(q_.roles.axis).visible = !list;
        for (int t : q_.roles.ticks) At(t).visible = !list;
        for (int s : q_.roles.spotLabels) At(s).visible = !list && spotLabels;
    }

    // Needs list and line in the same scale, so it runs after ScaleVertically: a line at 900 and a
    // list top of 90 give height 810.
    void FitContactList() {
        LayoutControl& list = At(q_.roles.contactList);
        list.height = At(q_.roles.contactLine).y1 - list.top;
    }

    // Does nothing while the area is closed, since neither control is visible then.
    void SwitchDisplay() {
        if (ListShown() && !q_.optionList) ShowList(false, true);
        else if (q_.optionList && BandMapShown()) ShowList(true, false);
    }

    void Open() {
        ScaleVertically(c_, kSqueezeFactor);
        // Measured after the squeeze and before the area is placed; the strip runs from here to
        // the client bottom, so an inner height of 7000 and a top of 6300 leave 700.
        const double top = LowestBottom(c_);
        FitContactList();

        const double left = 0.01 * q_.outerWidth, width = 0.97 * q_.outerWidth;
        const double height = q_.innerHeight - top;
        for (int area : {q_.roles.spotList, q_.roles.bandMap}) {
            LayoutControl& a = At(area);
            a.top = top;
            a.height = height;
            a.left = left;
            a.width = width;
        }
        // Insetting the axis by half a label keeps a label centred on either end inside the area.
        // With outer width 10000 and label width 600, the area spans 100 to 9800 and the axis 400
        // to 9500.
        const double halfLabel = At(q_.roles.spotLabels[0]).width / 2;
        LayoutControl& axis = At(q_.roles.axis);
        axis.x1 = left + halfLabel;
        axis.x2 = left + width - halfLabel;
        // Set before the tick loop, which reads the axis position.
        axis.y1 = axis.y2 = top + height / 2;
        for (int j = 0; j < kTickCount; ++j) {
            LayoutControl& tick = At(q_.roles.ticks[j]);
            tick.top = TickTop(axis.y1, q_.outerHeight);
            tick.left = TickLeft(j, axis.x1, axis.x2, tick.width);
        }
        captions_ = TickCaptions(q_.scale);
        ShowList(q_.optionList, false);
    }

    // The two factors multiply to 0.99999999, so a top of 1000 comes back as 999.99999 after one
    // opening and closing. Parking follows the scaling, so that the parked tops are exactly 1000.
    void Close() {
        ScaleVertically(c_, kGiveBackFactor);
        FitContactList();
        for (int area : {q_.roles.spotList, q_.roles.bandMap}) At(area).top = kParkingTop;
        LayoutControl& axis = At(q_.roles.axis);
        axis.y1 = axis.y2 = kParkingTop;
        axis.visible = false;
        for (int area : {q_.roles.spotList, q_.roles.bandMap}) At(area).visible = false;
        // The two arrays differ in length and so in type; copying both into vectors lets one loop
        // handle them.
        for (const auto& group : {std::vector<int>(q_.roles.spotLabels.begin(), q_.roles.spotLabels.end()),
                                  std::vector<int>(q_.roles.ticks.begin(), q_.roles.ticks.end())})
            for (int i : group) {
                At(i).top = kParkingTop;
                At(i).visible = false;
            }
    }

    const SpotAreaRequest& q_;
    std::vector<LayoutControl> c_;
    std::optional<std::array<QString, kTickCount>> captions_;
};

}  // namespace

std::optional<SpotAreaLayout> PacketResizeLayout(const SpotAreaRequest& request) {
    return Planner(request).Run();
}
