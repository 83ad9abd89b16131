#pragma once
// The main window's spot area as Done lays it out (PacketResize), computed
// whole on the window's design values in twips before anything is applied,
// so a failure part way leaves the old layout.
//
// Opening squeezes every list box, list view, command button, text box and
// label (their heights and tops) and every line (Y1, Y2) to 0.9 and lays
// the spot list and band map out in the freed strip at the bottom; closing
// gives back by 1.1111111 (not 10/9) and parks the area at top 1000; a
// change of display while the area is shown only switches what is visible.
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "spotting/band_scale.h"

inline constexpr double kSqueezeFactor = 0.9;
inline constexpr double kGiveBackFactor = 1.1111111;
inline constexpr double kParkingTop = 1000;
inline constexpr int kSpotLabelCount = 50;

enum class LayoutKind {
    Box,    // list box, list view, command button, text box, label
    Line,
    Other,  // left alone
};

struct LayoutControl {
    LayoutKind kind = LayoutKind::Other;
    double left = 0, top = 0, width = 0, height = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // lines
    bool visible = false;
};

// Where the controls that take part stand in the control list.
struct SpotAreaRoles {
    int contactList = -1;  // List1, stretched down to Line3 after each squeeze or give-back
    int contactLine = -1;  // Line3
    int spotList = -1;     // txtDX
    int bandMap = -1;      // lblDX
    int axis = -1;         // LineDX
    std::array<int, kSpotLabelCount> spotLabels{};  // lblDXSpot 0..49
    std::array<int, kTickCount> ticks{};            // lblFreqSpot 0..4
};

struct SpotAreaRequest {
    std::vector<LayoutControl> controls;  // the main window's controls in control order
    SpotAreaRoles roles;
    bool routeNone = true;   // the route list reads "None" (or nothing known)
    bool optionList = false; // "List" chosen, else "Band Map"
    double innerHeight = 0;  // the window's client height
    double outerWidth = 0, outerHeight = 0;  // its frame
    BandScale scale;         // the band map's scale, for the tick captions
};

struct SpotAreaLayout {
    std::vector<LayoutControl> controls;  // every control as it is to be
    std::optional<std::array<QString, kTickCount>> tickCaptions;  // set when the area opened
};

// nullopt when a role is missing or a value would not be finite.
std::optional<SpotAreaLayout> PacketResizeLayout(const SpotAreaRequest& request);
