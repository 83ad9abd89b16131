/*
 * Reruns the current gtest case in a child copy of the test program with the recorder library
 * preloaded, then hands back its exit status, output and recorded lines. The log path travels in
 * an environment variable, which also tells the child that it is the child, so the test body does
 * not spawn again. Log and output live in a temporary directory that goes when the run returns, so
 * both are read into the result first.
 */
#include "support/ioctl_recorder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Reading stops at the first line that does not parse, and a missing file gives an empty list.
std::vector<LineRecord> ReadRecords(const std::string& path) {
    std::vector<LineRecord> records;
    std::ifstream in(path);
    LineRecord r;
    while (in >> r.ns >> r.fd >> r.op >> r.bits >> r.state) records.push_back(r);
    return records;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

bool InRecorderChild() { return std::getenv("KELVRA_IOCTL_LOG") != nullptr; }

ChildRun RunInRecorderChild(const std::vector<std::string>& extraEnv) {
    ChildRun run;
    QTemporaryDir dir;
    const std::string log = dir.filePath("lines.log").toStdString();
    const std::string out = dir.filePath("output.txt").toStdString();
    // This is null outside a running test, so the function may only be called from a test body.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    const std::string program = QCoreApplication::applicationFilePath().toStdString();

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("LD_PRELOAD=" KELVRA_IOCTL_RECORDER);
#ifdef __SANITIZE_ADDRESS__
    // The recorder is preloaded ahead of the sanitizer's runtime, which the
    // runtime would otherwise refuse.
    std::erase_if(env, [](const std::string& e) { return e.starts_with("ASAN_OPTIONS="); });
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=verify_asan_link_order=0") + (asan ? std::string(":") + asan : ""));
#endif
    env.push_back("KELVRA_IOCTL_LOG=" + log);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // These pointers lead into the strings of env, so env must be complete before this loop and
    // outlive the spawn.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = program, arg1 = filter;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error follows standard output into the same file, so this must come after the open.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.output = "the child could not be started";
        return run;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // WNOHANG makes waitpid return 0 while the child still runs, so the loop can watch the
    // deadline.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // This reaps the killed child and fills status, normally giving exited false and
            // status 9.
            waitpid(pid, &status, 0);
            run.output = "the child did not end within 120 s\n";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    // Appended, so that a timeout message stays in front of the output.
    run.output += ReadAll(out);
    run.lines = ReadRecords(log);
    return run;
}

void ExpectPassedInRecorderChild() {
    const ChildRun run = RunInRecorderChild();
    EXPECT_TRUE(run.exited && run.status == 0) << run.output;
    // A filter that matched nothing would pass without running the test.
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
}

std::vector<LineRecord> RecordedLines() { return ReadRecords(std::getenv("KELVRA_IOCTL_LOG")); }
