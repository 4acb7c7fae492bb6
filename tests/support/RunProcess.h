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
// A fresh, empty folder under the test temp directory.
std::string MakeTempDir(const std::string& tag);
void WriteFile(const std::string& path, const std::string& text);
// The stored value of key in a --dump-prefs listing; empty when absent.
std::string DumpedPref(const std::string& dump, const std::string& key);
