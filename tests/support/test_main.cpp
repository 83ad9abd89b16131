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
#include <gtest/gtest.h>

#include "support/fresh_case.h"
#ifdef KELVRA_WINDOW_TESTS
#include "platform/widgets/qt_layers.h"
#include "support/fresh_windows.h"
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef KELVRA_WINDOW_TESTS
    QApplication app(argc, argv);
    InstallQtLayers();
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new FreshCaseListener(&DestroyAllWindows));
#else
    QCoreApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshCaseListener(nullptr));
#endif
    return RUN_ALL_TESTS();
}
