#include "bandmaps/privilege_chart_window.h"

namespace {
LazyForm<class frmBandPlan>& Slot() {
    static LazyForm<class frmBandPlan> slot;
    return slot;
}
}  // namespace

frmBandPlan::frmBandPlan() {
    setObjectName(QStringLiteral("frmBandPlan"));
    SetDesignSize(9600, 7200);
}

class frmBandPlan& frmBandPlan() { return Slot()(); }
class frmBandPlan* frmBandPlanIfLoaded() { return Slot().IfLoaded(); }
