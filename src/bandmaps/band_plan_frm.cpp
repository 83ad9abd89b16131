/*
 * A bare window with a fixed design size, held in one function-local slot that both accessors go
 * through.
 */
#include "bandmaps/band_plan_frm.h"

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
