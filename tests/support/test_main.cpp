// The test binaries' main. Each case starts afresh (see support/fresh_case.h),
// so CTest's one case per process and one run of the whole binary agree. The
// window tests (KELVRA_WINDOW_TESTS) run in a QApplication with the Qt layers
// installed and destroy every window between cases; the rules and device
// tests need no more than a QCoreApplication.
#ifdef KELVRA_WINDOW_TESTS
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

// glibc keeps a host lookup's resolver buffer with Qt's lookup thread, which
// an ending at once leaves running: not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:res_context_send\n"; }
#endif

#include "support/fresh_case.h"
#ifdef KELVRA_WINDOW_TESTS
#include "platform/widgets/qt_layers.h"
#include "support/fresh_windows.h"
#endif

// The sound server is found through the real HOME, which each case replaces:
// name its socket and cookie explicitly while that HOME is still known.
static void KeepSoundServerReachable() {
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER")) return;
    const QString pulse = QDir::homePath() + "/.config/pulse";
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR") + "/pulse";
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QStringList links = QDir(pulse).entryList({"*-runtime"}, QDir::System | QDir::AllEntries);
        if (links.isEmpty()) return;
        runtime = QFileInfo(pulse + "/" + links.first()).canonicalFilePath();
    }
    if (!QFileInfo::exists(runtime + "/native")) return;
    qputenv("PULSE_SERVER", ("unix:" + runtime + "/native").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("PULSE_COOKIE") && QFileInfo::exists(pulse + "/cookie"))
        qputenv("PULSE_COOKIE", (pulse + "/cookie").toLocal8Bit());
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    KeepSoundServerReachable();
    int result = 0;
    {
#ifdef KELVRA_WINDOW_TESTS
        QApplication app(argc, argv);
        InstallQtLayers();
        ::testing::UnitTest::GetInstance()->listeners().Append(
            new FreshCaseListener(&DestroyAllWindows));
#else
        QCoreApplication app(argc, argv);
        ::testing::UnitTest::GetInstance()->listeners().Append(new FreshCaseListener(nullptr));
#endif
        result = RUN_ALL_TESTS();
    }
    // Then ended at once, as the program ends (see platform/exit.h): the
    // teardown of Qt's global objects, which the program never runs, is where
    // the sound server's connection can race its own thread.
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::_Exit(result);
}
