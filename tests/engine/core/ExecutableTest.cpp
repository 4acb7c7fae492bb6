/*
 * Runs the built program as a child process and judges it from outside, by its exit status and the
 * text in r.err. Each test makes its own temporary directory for data and input files. The failure
 * tests want a non-zero status and a single line that names the cause, while the two good runs
 * must end with status 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunProcess.h"

namespace {
int LineCount(const std::string& s) {
    int n = 0;
    // The comparison adds 0 or 1. Text after the last newline is not counted, so a message that
    // lacks its final newline gives 0.
    for (char c : s) n += c == '\n';
    return n;
}
}  // namespace

TEST(Executable, HeadlessRunPrintsTheStore) {
    std::string data = MakeTempDir("exe");
    ProcessResult r = RunProcess({GLANCE_BINARY, "--headless", "--frames", "120", "--data-dir", data, "--dump-prefs"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("scene loaded: 0"), std::string::npos) << r.err;
}

TEST(Executable, BadInputIsOneLineAndNonZero) {
    std::string dir = MakeTempDir("exe-bad");
    // The comment on the second line still counts for numbering, so the bad word "sideways" has to
    // be reported as bad.in:3:.
    WriteFile(dir + "/bad.in", "0 key down Return\n# fine\n5 key sideways A\n");
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    const std::vector<Case> cases = {
        {{"--headless", "--frames", "x"}, "--frames"},
        {{"--headless", "--bogus"}, "--bogus"},
        {{"--headless", "--scene", "74"}, "--scene"},
        {{"--headless", "--frames", "3", "--input", dir + "/bad.in"}, "bad.in:3:"},
        {{"--headless", "--frames", "3", "--input", dir + "/missing.in"}, "missing.in"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {GLANCE_BINARY};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("--data-dir");
        args.push_back(dir + "/data");
        ProcessResult r = RunProcess(args);
        EXPECT_NE(r.status, 0) << c.fragment;
        EXPECT_EQ(LineCount(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
    }
}

TEST(Executable, WithoutDisplaySaysHowToRunHeadless) {
    std::string dir = MakeTempDir("exe-nodisplay");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    ProcessResult r = RunProcess({GLANCE_BINARY, "--data-dir", dir});
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos);
}

TEST(Executable, QuitEventEndsTheRun) {
    std::string dir = MakeTempDir("exe-quit");
    WriteFile(dir + "/quit.in", "10 quit\n");
    // No --frames limit is given, so the quit line in the input file is what has to end the run.
    ProcessResult r = RunProcess({GLANCE_BINARY, "--headless", "--input", dir + "/quit.in", "--data-dir", dir + "/d"});
    EXPECT_EQ(r.status, 0) << r.err;
}
