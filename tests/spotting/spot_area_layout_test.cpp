/*
 * Checks the geometry that makes room for the spot area in the main window and gives it back.
 * PacketResizeLayout takes a request holding the controls, their roles and the window size, and
 * returns new controls or nothing. The Window helper builds such a request and stores each result
 * as the next input, so a run of Done calls acts like a user opening, switching and closing the
 * area. The order of those calls matters, since whether the area is already open is read from the
 * controls themselves.
 */
#include "spotting/spot_area_layout.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace {

// A main window of a few controls, the spot area parked as designed.
struct Window {
    SpotAreaRequest request;
    // Indices into request.controls for the ordinary controls under test. Indices stay valid while
    // the vector grows, which pointers would not.
    int button = -1, hiddenBox = -1, timer = -1, line = -1;

    Window() {
        auto& c = request.controls;
        auto add = [&](LayoutKind kind, double left, double top, double width, double height, bool visible) {
            LayoutControl control;
            control.kind = kind;
            control.left = left;
            control.top = top;
            control.width = width;
            control.height = height;
            control.visible = visible;
            c.push_back(control);
            return static_cast<int>(c.size()) - 1;
        };
        auto addLine = [&](double x1, double y1, double x2, double y2) {
            LayoutControl control;
            control.kind = LayoutKind::Line;
            control.x1 = x1, control.y1 = y1, control.x2 = x2, control.y2 = y2;
            control.visible = true;
            c.push_back(control);
            return static_cast<int>(c.size()) - 1;
        };
        SpotAreaRoles& r = request.roles;
        r.contactList = add(LayoutKind::Box, 7000, 500, 2000, 3000, true);
        r.contactLine = addLine(7000, 4000, 9000, 4000);
        button = add(LayoutKind::Box, 100, 6000, 1000, 400, true);
        hiddenBox = add(LayoutKind::Box, 100, 6500, 1000, 300, false);  // lowest, though hidden
        timer = add(LayoutKind::Other, 0, 0, 0, 0, false);
        line = addLine(0, 5000, 9600, 5000);
        // The list and the band map share one rectangle and only one is shown at a time. Their
        // parked top of 1000 is the value closing must restore.
        r.spotList = add(LayoutKind::Box, 96, 1000, 9312, 1000, false);
        r.bandMap = add(LayoutKind::Box, 96, 1000, 9312, 1000, false);
        r.axis = addLine(0, 1000, 0, 1000);
        // addLine makes its lines visible, but a parked axis has to be hidden.
        c[r.axis].visible = false;
        for (int i = 0; i < kSpotLabelCount; ++i) r.spotLabels[i] = add(LayoutKind::Box, 0, 1000, 600, 255, false);
        for (int j = 0; j < kTickCount; ++j) r.ticks[j] = add(LayoutKind::Box, 0, 1000, 615, 255, false);
        // Inner and outer height differ so that a mix-up shows: the strip reaches down to the
        // inner height, while the gap above the ticks is a share of the outer one.
        request.innerHeight = 7000;
        request.outerWidth = 9600;
        request.outerHeight = 7200;
        request.scale = {kMainBandLow, kMainBandHigh};
    }
    LayoutControl& At(int i) { return request.controls[static_cast<size_t>(i)]; }

    // Runs the layout and takes its result as the window's new state.
    void Done(bool routeNone, bool optionList, std::optional<std::array<QString, kTickCount>>* captions = nullptr) {
        request.routeNone = routeNone;
        request.optionList = optionList;
        std::optional<SpotAreaLayout> layout = PacketResizeLayout(request);
        // A fatal assertion leaves only this function. The calling test would go on with the
        // previous state.
        ASSERT_TRUE(layout);
        request.controls = layout->controls;
        // Captions are returned only when the area is newly laid out, so the caller's optional can
        // end up empty.
        if (captions) *captions = layout->tickCaptions;
    }
};

TEST(SpotAreaLayout, OpeningSqueezesAndLaysTheBandMapOutBelowTheLowestControl) {
    Window w;
    std::optional<std::array<QString, kTickCount>> captions;
    w.Done(false, false, &captions);
    const SpotAreaRoles& r = w.request.roles;
    // Opening scales vertical positions and heights by 0.9: 6000 becomes 5400 and 400 becomes 360.
    EXPECT_DOUBLE_EQ(w.At(w.button).top, 5400);
    EXPECT_DOUBLE_EQ(w.At(w.button).height, 360);
    EXPECT_DOUBLE_EQ(w.At(w.button).left, 100);  // no left edge or width changes
    EXPECT_DOUBLE_EQ(w.At(w.line).y1, 4500);
    EXPECT_DOUBLE_EQ(w.At(w.line).x2, 9600);
    // Plain scaling would give 3000 x 0.9 = 2700. Instead the list is stretched to meet its line
    // at 4000 x 0.9 = 3600, from its new top of 450, so it is 3150 high.
    EXPECT_DOUBLE_EQ(w.At(r.contactList).height, 3600 - 450);  // down to its line again

    // The strip starts under the hidden box: 0.9 x (6500 + 300).
    const LayoutControl& map = w.At(r.bandMap);
    EXPECT_DOUBLE_EQ(map.top, 6120);
    EXPECT_DOUBLE_EQ(map.height, 7000 - 6120);
    EXPECT_DOUBLE_EQ(map.left, 96);
    EXPECT_DOUBLE_EQ(map.width, 0.97 * 9600);
    EXPECT_TRUE(map.visible);
    EXPECT_FALSE(w.At(r.spotList).visible);
    EXPECT_DOUBLE_EQ(w.At(r.spotList).top, 6120);

    const LayoutControl& axis = w.At(r.axis);
    EXPECT_DOUBLE_EQ(axis.x1, 96 + 300);  // half a spot label's width in
    EXPECT_DOUBLE_EQ(axis.x2, 96 + 0.97 * 9600 - 300);
    // The axis runs through the middle of the strip: 440 is half of its height of 880.
    EXPECT_DOUBLE_EQ(axis.y1, 6120 + 440);
    EXPECT_TRUE(axis.visible);
    for (int j = 0; j < kTickCount; ++j) {
        const LayoutControl& tick = w.At(r.ticks[j]);
        EXPECT_DOUBLE_EQ(tick.top, axis.y1 + 0.004 * 7200);
        // Ticks are centred on the quarter points of the axis, 307.5 being half their width of
        // 615. The axis runs from 396 to 9108, so they stand 2178 apart, the first with its left
        // edge at 88.5.
        EXPECT_DOUBLE_EQ(tick.left, axis.x1 + j * 0.25 * (axis.x2 - axis.x1) - 307.5);
        EXPECT_TRUE(tick.visible);
    }
    for (int s : r.spotLabels) EXPECT_FALSE(w.At(s).visible);  // until the next redraw
    ASSERT_TRUE(captions);
    EXPECT_EQ(*captions, (std::array<QString, kTickCount>{"1.800", "1.850", "1.900", "1.950", "2.000"}));
    EXPECT_DOUBLE_EQ(w.At(w.timer).top, 0);
}

TEST(SpotAreaLayout, DoneAgainMovesNothingAndSwitchingKeepsTheRectangle) {
    Window w;
    w.Done(false, false);
    // A copy, because the next Done replaces the controls.
    const std::vector<LayoutControl> opened = w.request.controls;
    std::optional<std::array<QString, kTickCount>> captions;
    w.Done(false, false, &captions);
    // An area that is already open is not laid out again. Without that rule a second Done would
    // squeeze the button from 5400 to 4860.
    EXPECT_FALSE(captions);
    for (size_t i = 0; i < opened.size(); ++i) EXPECT_DOUBLE_EQ(w.request.controls[i].top, opened[i].top) << i;

    const SpotAreaRoles& r = w.request.roles;
    w.Done(false, true);  // to the list
    EXPECT_TRUE(w.At(r.spotList).visible);
    EXPECT_FALSE(w.At(r.bandMap).visible);
    EXPECT_FALSE(w.At(r.axis).visible);
    EXPECT_DOUBLE_EQ(w.At(r.spotList).top, opened[static_cast<size_t>(r.bandMap)].top);
    // Switching the view must not squeeze a second time either.
    EXPECT_DOUBLE_EQ(w.At(w.button).top, 5400);

    w.Done(false, false);  // back to the band map: every spot label shows until redrawn
    EXPECT_TRUE(w.At(r.bandMap).visible);
    for (int s : r.spotLabels) EXPECT_TRUE(w.At(s).visible);
}

TEST(SpotAreaLayout, ClosingGivesTheRoomBackAndParksTheArea) {
    Window w;
    w.Done(true, false);  // absent and route "None": nothing changes
    EXPECT_DOUBLE_EQ(w.At(w.button).top, 6000);

    w.Done(false, true);
    w.Done(true, false);  // band map chosen and None in the same Done: closed all the same
    const SpotAreaRoles& r = w.request.roles;
    // The stretch falls just short of undoing the squeeze: 6000 comes back as 5999.99994. The
    // tolerance of 1e-6 is tight enough to tell that from an exact 6000.
    EXPECT_NEAR(w.At(w.button).top, 6000 * 0.99999999, 1e-6);
    EXPECT_NEAR(w.At(w.line).y1, 5000 * 0.99999999, 1e-6);
    // The contact list is fitted to its line again after the stretch, just as on opening.
    EXPECT_DOUBLE_EQ(w.At(r.contactList).height, w.At(r.contactLine).y1 - w.At(r.contactList).top);
    for (int i : {r.spotList, r.bandMap}) {
        EXPECT_FALSE(w.At(i).visible);
        EXPECT_DOUBLE_EQ(w.At(i).top, 1000);
    }
    EXPECT_FALSE(w.At(r.axis).visible);
    EXPECT_DOUBLE_EQ(w.At(r.axis).y1, 1000);
    for (int i : r.spotLabels) EXPECT_FALSE(w.At(i).visible);
    for (int i : r.ticks) EXPECT_DOUBLE_EQ(w.At(i).top, 1000);
}

// Each cycle loses a factor of 0.99999999, about 0.0006 twips on 6000 after ten. The allowance of
// 15 is far above that, but would catch a single squeeze left in place.
TEST(SpotAreaLayout, TenCyclesStayWithinAPixel) {
    Window w;
    for (int i = 0; i < 10; ++i) {
        w.Done(false, i % 2 == 0);
        w.Done(true, false);
    }
    EXPECT_NEAR(w.At(w.button).top, 6000, 15);  // 1 px is 15 twips at 96 dpi
    EXPECT_NEAR(w.At(w.button).height, 400, 15);
}

TEST(SpotAreaLayout, AMissingRoleOrANonFiniteValueLeavesTheLayoutAlone) {
    Window w;
    // An index with no control behind it. The layout must refuse the request as a whole, not move
    // some of the controls.
    w.request.roles.axis = 999;
    EXPECT_FALSE(PacketResizeLayout(w.request));
    // A fresh window, so that the bad axis index above cannot be the cause of this refusal.
    Window v;
    v.request.innerHeight = std::numeric_limits<double>::infinity();
    v.request.routeNone = false;
    EXPECT_FALSE(PacketResizeLayout(v.request));
}

}  // namespace
