/*
 * Makes the Qt dialogs and screen metrics the program's defaults.
 */
#include "platform/widgets/qt_layers.h"

void InstallQtLayers() {
    SetDefaultDialogs(&QtDialogLayer());
    SetDefaultScreen(&QtScreenMetrics());
}
