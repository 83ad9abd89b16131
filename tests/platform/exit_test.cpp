/*
 * Checks how the program ends: EndProgram runs the registered release hooks and then passes its
 * code to the exit handler. Hooks and handler are process-wide state, so the tests running in this
 * process remove their hooks and put the earlier handler back.
 */
#include "platform/exit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/exit_catcher.h"

TEST(EndProgram, RunsReleaseHooksInOrderThenTheHandler) {
    std::string order;
    const int a = AddReleaseHook([&] { order += "a"; });
    const int b = AddReleaseHook([&] { order += "b"; });
    const int c = AddReleaseHook([&] { order += "c"; });
    RemoveReleaseHook(b);
    const auto previous = SetExitHandler([&](int code) { order += "exit" + std::to_string(code); });
    EndProgram(3);
    SetExitHandler(previous);
    EXPECT_EQ(order, "acexit3");
    RemoveReleaseHook(a);
    RemoveReleaseHook(c);
}

TEST(EndProgram, EveryHookRunsEvenWhenOneFails) {
    int released = 0;
    const int a = AddReleaseHook([] { throw std::runtime_error("port gone"); });
    const int b = AddReleaseHook([&] { ++released; });
    RunReleaseHooks();
    EXPECT_EQ(released, 1);
    RemoveReleaseHook(a);
    RemoveReleaseHook(b);
}

TEST(EndProgram, HookMayRemoveItselfWhileTheHooksRun) {
    int runs = 0;
    int id = 0;
    // The hook captures id by reference because its value is known only after AddReleaseHook
    // returns.
    id = AddReleaseHook([&] {
        ++runs;
        RemoveReleaseHook(id);
    });
    RunReleaseHooks();
    RunReleaseHooks();
    EXPECT_EQ(runs, 1);
}

TEST(EndProgram, CatcherPutsThePreviousHandlerBack) {
    std::vector<int> outer;
    auto original = SetExitHandler([&](int code) { outer.push_back(code); });
    {
        ExitCatcher inner;
        // The catcher takes this call, so code 1 stays out of outer; code 2, sent after the scope
        // closes, reaches it.
        EndProgram(1);
        EXPECT_EQ(inner.Calls(), 1);
    }
    EndProgram(2);
    EXPECT_EQ(outer, std::vector<int>{2});
    SetExitHandler(original);
}

TEST(EndProgramDeathTest, RealExitEndsAtOnceWithTheCodeAfterReleasing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so its handler and hook do not leak into other tests.
    // Should EndProgram come back, the death test fails.
    EXPECT_EXIT(
        {
            SetExitHandler({});  // the real exit, not the test run's guard
            AddReleaseHook([] { std::fputs("lines released\n", stderr); });
            EndProgram(5);
            std::fputs("returned\n", stderr);
        },
        ::testing::ExitedWithCode(5), "lines released");
}
