// The main window's report commands: the summary sheet with the submission
// file, the ADIF export and the rate graph.
#include <QAction>

#include "log/form1.h"
#include "reports/adif.h"
#include "reports/rate_graph_window.h"
#include "reports/summary_sheet_window.h"

void Form1::ConnectReportMenus() {
    connect(mnuWriteSumm, &QAction::triggered, this, [this] { mnuWriteSumm_Click(); });
    connect(mnuADIF, &QAction::triggered, this, [this] { mnuADIF_Click(); });
    connect(mnuGraph, &QAction::triggered, this, [this] { mnuGraph_Click(); });
}

void Form1::mnuWriteSumm_Click() { ShowModalOverAndUnload(*this, Form2, Form2IfLoaded); }

void Form1::mnuADIF_Click() { RunAdifExport(windowTitle()); }

void Form1::mnuGraph_Click() { ShowModalOverAndUnload(*this, GraphQSO, GraphQSOIfLoaded); }
