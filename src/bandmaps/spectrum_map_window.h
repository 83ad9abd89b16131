#pragma once
// The spectrum map: the stored spots on eleven band rows from 160 m to 2 m,
// each a white scale line over a navy bar with five ticks under it and the
// spots of the last hour above it, the scale fitted to the row's spots. It
// fills the work area; the main window shows it modally and unloads it once
// it closes, and every spot stored meanwhile redraws it. A right click on a
// spot takes its call into the call box and closes the map; any other click
// drops the spot.
#include <array>

#include "bandmaps/spectrum_map_rules.h"
#include "platform/widgets/design_form.h"

class QLabel;

class SpectrumMap : public DesignForm {
    Q_OBJECT
public:
    SpectrumMap();

    std::array<QLabel*, kSpectrumRows> lblHFSpots{};        // the navy bars
    std::array<DesignControl*, kSpectrumRows> lineHF{};     // the scale lines
    std::array<QLabel*, kSpectrumTicks> lblFreqSpot{};      // row k: ticks 5k to 5k + 4
    std::array<QLabel*, SpotSlots::Count> lblDXSpot{};      // label i shows slot i

    // Redraws the spots of SpotSlots on the rows; the spot store calls it for
    // each new spot while the map is visible.
    void BandMapLabelDisplay();
    // Fits every row's scale to its spots and writes and places its ticks.
    void ScaleBands();
    void FitToWorkArea();
    // A mouse button (1 left, 2 right, 4 middle) pressed on spot label Index.
    void lblDXSpot_MouseDown(int Index, int Button);

protected:
    void Form_Load() override;
    // Runs each time the window is shown or becomes active: it redraws.
    void Form_Activate();
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::array<DesignControl*, kSpectrumTicks> tickControls_{};     // lblFreqSpot(t)'s design values
    std::array<DesignControl*, SpotSlots::Count> spotControls_{};   // lblDXSpot(i)'s
};

class SpectrumMap& SpectrumMap();
class SpectrumMap* SpectrumMapIfLoaded();
