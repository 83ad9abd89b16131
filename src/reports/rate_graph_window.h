#pragma once
// The rate graph window: contacts per hour over the whole log (contacts in the
// last ten minutes x 6), in a black or a white scheme. The window fits itself
// to the desktop work area at load and draws once; its button switches the
// scheme and draws again. The drawing is kept and repainted until the
// background colour changes.
#include <QWidget>
#include <array>

#include "platform/widgets/design_form.h"
#include "reports/rate_graph.h"

class QLabel;
class QPushButton;

class GraphQSO : public DesignForm {
    Q_OBJECT
public:
    GraphQSO();

    std::array<QLabel*, kRateLabels> lblY{};
    std::array<QLabel*, kRateTicks> lblTime{};
    std::array<QLabel*, kRateTicks> lblDate{};
    QPushButton* Command1 = nullptr;

    void Command1_Click();

    // What the last drawing worked out and drew.
    const RateGraph& Graph() const { return graph_; }
    const RatePlot& Plot() const { return plot_; }

    // Paints the window's inside: background, the kept drawing, then the lines.
    void PaintInside(QPainter& painter) const;

protected:
    void Form_Load() override;

private:
    void DrawRateGraph();
    // Setting the background clears the drawing.
    void SetGraphBackColor(int32_t bgr);

    QWidget* drawing_ = nullptr;
    RateGraph graph_;
    RatePlot plot_;
};

// The one rate graph window.
// The one GraphQSO window, loaded on first use.
class GraphQSO& GraphQSO();
class GraphQSO* GraphQSOIfLoaded();
