#include <QApplication>

#include "log/form1.h"
#include "platform/signal_release.h"
#include "platform/widgets/qt_layers.h"
#include "platform/widgets/vb_textbox.h"
#include "startup/logo_window.h"
#include "startup/startup.h"

int main(int argc, char** argv) {
    // Window placement needs X11; an explicit choice of platform is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    // A logout, a closed terminal or a kill (SIGHUP, SIGTERM, SIGINT) never
    // leaves the transmitter keyed: the keying and push-to-talk lines go first.
    InstallReleaseSignalHandlers();
    InstallQtLayers();
    // The program ends through the main window's terminate step or Exit.
    app.setQuitOnLastWindowClosed(false);
    RunStartUp(ShowLogoWindow);
    class Form1& form = Form1();
    form.Load();
    form.show();
    // The first control of the tab order takes the focus, as a shown window's does.
    form.activateWindow();
    form.txtCall->setFocus();
    return app.exec();
}
