#pragma once
// Catches EndProgram for the length of a scope: records each call's code
// instead of ending the test process, then puts the previous handler back.
//
//   ExitCatcher exits;
//   RunTheCode();
//   EXPECT_EQ(exits.Codes(), std::vector<int>{0});
#include <vector>

#include "platform/exit.h"

class ExitCatcher {
public:
    ExitCatcher() : previous_(SetExitHandler([this](int code) { codes_.push_back(code); })) {}
    ~ExitCatcher() { SetExitHandler(previous_); }
    ExitCatcher(const ExitCatcher&) = delete;
    ExitCatcher& operator=(const ExitCatcher&) = delete;

    const std::vector<int>& Codes() const { return codes_; }
    int Calls() const { return static_cast<int>(codes_.size()); }

private:
    std::vector<int> codes_;
    std::function<void(int)> previous_;
};
