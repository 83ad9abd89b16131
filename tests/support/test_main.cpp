// Every test runs in its own process (CTest runs one case per process), with
// a temporary start folder as the current folder and temporary HOME and XDG
// folders, so nothing of the developer's own files is touched. The window
// tests (KELVRA_WINDOW_TESTS) run in a QApplication with the Qt layers
// installed; the rules and device tests need no more than a QCoreApplication.
#ifdef KELVRA_WINDOW_TESTS
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

#include "model/state.h"
#include "platform/exit.h"
#ifdef KELVRA_WINDOW_TESTS
#include "platform/widgets/qt_layers.h"
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir root;
    if (!root.isValid()) return 2;
    const QString home = root.filePath("home");
    const QString start = root.filePath("start");
    QDir().mkpath(home);
    QDir().mkpath(start);
    QDir().mkpath(home + "/.config");
    QDir().mkpath(home + "/.local/share");
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toLocal8Bit());
    qunsetenv("XDG_DOCUMENTS_DIR");
    QDir::setCurrent(start);

#ifdef KELVRA_WINDOW_TESTS
    QApplication app(argc, argv);
    InstallQtLayers();
#else
    QCoreApplication app(argc, argv);
#endif
    ResetState();
    // A test that ends the program without catching it must not pass silently.
    SetExitHandler([](int code) { ADD_FAILURE() << "EndProgram(" << code << ") was not expected"; });
    return RUN_ALL_TESTS();
}
