/*
 * Runs a program in a forked child with its output sent to files, waits for it and returns status
 * and text. MakeTempDir records each folder in one of the lists held by Made, and the listener
 * empties that list when gtest reports the end of the test, suite or run. The listener must be
 * appended to gtest's listeners for this to happen.
 */
#include "support/RunProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "support/HeadlessChild.h"

namespace {
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

namespace {
// Folders made inside a test go when it ends; those made in a suite's set-up when the suite ends,
// and any other at the end of the run, passed or failed.
struct MadeDirs {
    std::vector<std::string> test, suite, program;
};
MadeDirs& Made() {
    static MadeDirs made;
    return made;
}

void RemoveAll(std::vector<std::string>& dirs) {
    for (const std::string& d : dirs) {
        std::error_code ec;
        // The error_code form does not throw, and a folder already gone, such as RunProcess's own,
        // is no error.
        std::filesystem::remove_all(d, ec);
    }
    dirs.clear();
}

class TempDirCleaner : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { RemoveAll(Made().test); }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { RemoveAll(Made().suite); }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { RemoveAll(Made().program); }
};
}  // namespace

::testing::TestEventListener* NewTempDirCleaner() { return new TempDirCleaner; }

std::string MakeTempDir(const std::string& tag) {
    static int counter = 0;
    // The process id separates test binaries running at once, the counter separates calls within
    // one.
    std::string dir = ::testing::TempDir() + "glance-" + tag + "-" + std::to_string(getpid()) + "-" +
                      std::to_string(counter++);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
    // The test is checked first because a suite is current during a test too.
    if (unit->current_test_info()) Made().test.push_back(dir);
    else if (unit->current_test_suite()) Made().suite.push_back(dir);
    else Made().program.push_back(dir);
    return dir;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

ProcessResult RunProcess(const std::vector<std::string>& args) {
    std::string dir = MakeTempDir("proc");
    std::string outPath = dir + "/out", errPath = dir + "/err";
    pid_t pid = fork();
    if (pid == 0) {
        // Never returns, so the child cannot fall through into the parent's code below.
        ExecHeadless(args, open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
                     open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    }
    ProcessResult r;
    int st = 0;
    waitpid(pid, &st, 0);
    if (WIFEXITED(st)) r.status = WEXITSTATUS(st);
    // Read after the wait, when the output is complete; unlike a pipe, a file does not fill up and
    // block the child.
    r.out = ReadAll(outPath);
    r.err = ReadAll(errPath);
    std::filesystem::remove_all(dir);
    return r;
}

std::string DumpedPref(const std::string& dump, const std::string& key) {
    std::istringstream in(dump);
    std::string line;
    // The tab after the key stops "vol" matching "volume"; the value is what follows the last tab.
    while (std::getline(in, line))
        if (line.rfind(key + "\t", 0) == 0) return line.substr(line.rfind('\t') + 1);
    return {};
}
