#pragma once
// Runs the glance binary and collects its output, for end-to-end tests.
#include <string>
#include <vector>

struct ProcessResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

ProcessResult RunProcess(const std::vector<std::string>& args);
namespace testing {
class TestEventListener;
}

// A fresh, empty folder under the test temp directory, removed when the test that made it ends
// (pass or fail), or its suite when made in a suite's set-up; TestMain installs the cleaner.
std::string MakeTempDir(const std::string& tag);
::testing::TestEventListener* NewTempDirCleaner();
void WriteFile(const std::string& path, const std::string& text);
// The stored value of key in a --dump-prefs listing; empty when absent.
std::string DumpedPref(const std::string& dump, const std::string& key);
