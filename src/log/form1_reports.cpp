// The main window's report commands: the summary sheet with the submission
// file, the ADIF export and the rate graph.
#include <QAction>
#include <QWindow>

#include "log/form1.h"
#include "reports/adif.h"
#include "reports/form2.h"
#include "reports/graph_qso.h"

namespace {

// Shows a window modally as a dialog of the main window, so it stands over
// it and has no taskbar entry of its own, then unloads it.
template <class W>
void ShowModalAndUnload(Form1& owner, LazyForm<W>& slot) {
    W& window = slot();
    if (QWindow* over = owner.windowHandle()) {
        window.winId();
        if (QWindow* own = window.windowHandle()) own->setTransientParent(over);
    }
    window.ShowModal();
    // Closed by its close box, the window has already unloaded itself.
    if (W* still = slot.IfLoaded()) still->Unload();
}

}  // namespace

void Form1::ConnectReportMenus() {
    connect(mnuWriteSumm, &QAction::triggered, this, [this] { mnuWriteSumm_Click(); });
    connect(mnuADIF, &QAction::triggered, this, [this] { mnuADIF_Click(); });
    connect(mnuGraph, &QAction::triggered, this, [this] { mnuGraph_Click(); });
}

void Form1::mnuWriteSumm_Click() { ShowModalAndUnload(*this, Form2Slot); }

void Form1::mnuADIF_Click() { RunAdifExport(windowTitle()); }

void Form1::mnuGraph_Click() { ShowModalAndUnload(*this, GraphQSOSlot); }
