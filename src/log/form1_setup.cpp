// The own-station setup of the main window.
#include <QLabel>

#include "log/form1.h"
#include "log/own_station_window.h"
#include "model/state.h"

void Form1::mnuSetup_Click() {
    class frmStationID& window = frmStationID();
    window.ShowModal();  // returns when Done has hidden it
    OwnStation& own = State().Own;
    CopyBoxesToOwnStation(window.Boxes(), own);
    Label2->setText(own.OwnCall);
    Label4->setText(own.OwnSpc);
    window.Unload();
    SavePref();  // reports its own failure; the log is not reloaded
}
