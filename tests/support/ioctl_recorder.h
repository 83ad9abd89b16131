#pragma once
// Tests that need the modem lines of a pseudo-terminal run again in a child
// process with the preloaded ioctl recorder (support/preload/): the child
// runs the test body, the parent checks its verdict.
//
//   TEST(Suite, Name) {
//       if (!InRecorderChild()) return ExpectPassedInRecorderChild();
//       ... the test, reading RecordedLines() ...
//   }
#include <cstdint>
#include <string>
#include <vector>

struct LineRecord {
    int64_t ns;  // CLOCK_MONOTONIC
    int fd;
    std::string op;  // OPEN, BIS, BIC, SET
    int bits;
    int state;  // TIOCM_* after the call
};

struct ChildRun {
    bool exited = false;  // ended by itself (else by a signal)
    int status = -1;      // exit code, or the signal number
    std::string output;   // its standard output and error
    std::vector<LineRecord> lines;  // everything the recorder wrote
};

// True in the child process the recorder runs in.
bool InRecorderChild();
// Runs the current test again in a child with the recorder (time limit 120 s).
// extraEnv: "NAME=value" entries added to the child's environment.
ChildRun RunInRecorderChild(const std::vector<std::string>& extraEnv = {});
// Runs the current test in a child and expects it to pass.
void ExpectPassedInRecorderChild();
// In the child: the records written so far.
std::vector<LineRecord> RecordedLines();
