// The menu commands that open the keyer, spotting, voice navigation and
// band-map windows, with the saves and reloads that follow them.
//
// A failed save has shown its own message and the command goes on; the
// reload after a settings window never ends the program.
#include <QAction>
#include <QDir>
#include <QFileInfo>

#include "bandmaps/privilege_chart_window.h"
#include "bandmaps/spectrum_map_window.h"
#include "log/form1.h"
#include "log/log_file.h"
#include "log/show_window.h"
#include "model/state.h"
#include "platform/dialogs.h"
#include "spotting/dx_spotting_window.h"
#include "transmit/cw_keyer_window.h"
#include "transmit/voice_keyer_window.h"
#include "transmit/voice_navigation_window.h"

void Form1::ConnectOpenWindowMenus() {
    connect(mnuCW, &QAction::triggered, this, [this] { mnuCW_Click(); });
    connect(mnuVoice, &QAction::triggered, this, [this] { mnuVoice_Click(); });
    connect(mnuDXSpotting, &QAction::triggered, this, [this] { mnuDXSpotting_Click(); });
    connect(mnuSpectrumMap, &QAction::triggered, this, [this] { mnuSpectrumMap_Click(); });
    connect(mnuBlind, &QAction::triggered, this, [this] { mnuBlind_Click(); });
    connect(mnuPrivileges, &QAction::triggered, this, [this] { mnuPrivileges_Click(); });
}

void Form1::ReloadAfterSettings() {
    // A missing "log.txt" reloads as an empty log. One that can no longer be
    // read is reported and the log in memory is kept: ending the program
    // here would lose nothing on disk but would throw away the session.
    const QString path = LogFilePath(State().Folders);
    QString error;
    if (QFileInfo::exists(path) && !CheckLogFile(path, &error)) {
        MsgBox(QString::fromLatin1(kFileErrorText), QString::fromLatin1(kFileErrorTitle));
        return;
    }
    mnuopen2();
}

void Form1::mnuCW_Click() {
    CWFrm().ShowModal();  // stays loaded and hidden after its Done
    EndStrandedKeyboardCW();  // the settings may have left no keying interface
    SavePref();
    ReloadAfterSettings();
}

void Form1::mnuVoice_Click() {
    PhoneFrm().ShowModal();  // stays loaded and hidden after its Done
    SavePref();
    ReloadAfterSettings();
}

void Form1::mnuDXSpotting_Click() {
    SavePref();
    // Its first show reads the spotting settings from the start folder.
    const QString& start = State().Folders.StartDir;
    if (!start.isEmpty()) QDir::setCurrent(start);
    ShowModeless(PacketSpotfrm());
}

void Form1::mnuSpectrumMap_Click() { ShowModalOverAndUnload(*this, SpectrumMap, SpectrumMapIfLoaded); }

void Form1::mnuBlind_Click() { ShowModeless(BlindFrm()); }

void Form1::mnuPrivileges_Click() {
    // The chart reads "BandPlan.txt" from the current folder as it loads.
    const QString& start = State().Folders.StartDir;
    if (!start.isEmpty()) QDir::setCurrent(start);
    ShowModalOverAndUnload(*this, frmBandPlan, frmBandPlanIfLoaded);
}
