// The window tests. Each case starts afresh (see support/fresh_case.h), so
// CTest's one case per process and one run of the whole binary agree.
#include <QApplication>
#include <gtest/gtest.h>

#include "support/fresh_case.h"
#include "support/fresh_windows.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new FreshCaseListener(&DestroyWindowsAndDoubles));
    return RUN_ALL_TESTS();
}
