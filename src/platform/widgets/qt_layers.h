#pragma once
// The Qt implementations of the layers the rules reach without widgets: the
// dialog boxes and the screen metrics. The program and the window tests call
// InstallQtLayers() once, after the QApplication exists.
#include "platform/dialogs.h"
#include "platform/screen.h"

void InstallQtLayers();

// Qt boxes and file, input and colour dialogs.
DialogLayer& QtDialogLayer();
// The primary screen, read fresh on each call; without one a 640 x 480 screen at 96 dpi.
ScreenMetrics& QtScreenMetrics();
