#include "bandmaps/privilege_chart_window.h"

namespace {
LazyForm<frmBandPlanWindow>& Slot() {
    static LazyForm<frmBandPlanWindow> slot;
    return slot;
}
}  // namespace

frmBandPlanWindow::frmBandPlanWindow() {
    setObjectName(QStringLiteral("frmBandPlan"));
    SetDesignSize(9600, 7200);
}

frmBandPlanWindow& frmBandPlan() { return Slot()(); }
frmBandPlanWindow* frmBandPlanIfLoaded() { return Slot().IfLoaded(); }
