#pragma once
// Every test case starts as the program starts, whether CTest runs it alone
// or the test binary runs all cases in one process (in order, or shuffled).
// Before each case the listener
//   - runs the clean-up it was given (the windows) and removes the test
//     doubles a case installed (dialog layer, screen, keyer calls, WinKey link,
//     a stand-in installed data folder),
//   - stands in a quiet copy of the installed data folder, its spoken prompts
//     silent: a case that makes a duplicate or loads the voice navigation
//     window would otherwise play them into the sound server another test
//     process is listening to (a listening test takes the real folder back),
//   - puts the program state back to its start values, the system clock back
//     in place and the exit handler back to the guard that fails a case
//     ending the program unexpectedly,
//   - gives the case a fresh temporary start folder as the current folder,
//     fresh HOME and XDG folders and an empty settings store.
// After each case and after the last one it runs the clean-up again, so no
// window outlives its case; at the end it removes the temporary folders.
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class FreshCaseListener : public ::testing::EmptyTestEventListener {
public:
    explicit FreshCaseListener(std::function<void()> cleanUp = {});

    void OnTestStart(const ::testing::TestInfo& info) override;
    void OnTestEnd(const ::testing::TestInfo& info) override;
    void OnTestProgramEnd(const ::testing::UnitTest& test) override;

private:
    void CleanUp();
    void FreshFolders();
    QString QuietDataDir();

    std::function<void()> cleanUp_;
    QString startedIn_;
    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<QTemporaryDir> quietData_;
};
