// Every stored fuzz input through every reader's entry, under the build's own sanitizers: a
// finding once fixed stays fixed, and an input made for one reader is rough data for the others.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "fuzz/FuzzEntries.h"

namespace {

namespace fs = std::filesystem;

const fs::path& CorpusDir() {
    // Built once, on the first call. parent_path drops the last part, so a data folder
    // /a/tests/data leads to /a/tests/fuzz/corpus; with a trailing slash only the slash would go.
    static const fs::path dir = fs::path(GLANCE_TEST_DATA).parent_path() / "fuzz" / "corpus";
    return dir;
}

std::string ReadAll(const fs::path& p) {
    // Binary mode keeps every byte as stored, with no newline translation. A file that can't be
    // opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<fs::path> AllInputs() {
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(CorpusDir()))
        if (e.is_regular_file()) files.push_back(e.path());
    // Directory iteration has no set order; sorting gives each run the same sequence.
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzCorpusReplay : public ::testing::TestWithParam<fuzz::Entry> {};

TEST_P(FuzzCorpusReplay, EveryStoredInputIsReadWithoutFault) {
    const fuzz::Entry& entry = GetParam();
    ASSERT_TRUE(fs::is_directory(CorpusDir() / entry.name)) << "no corpus folder for " << entry.name;
    size_t own = 0;
    for (auto& e : fs::directory_iterator(CorpusDir() / entry.name)) own += e.is_regular_file();
    EXPECT_GE(own, 2u) << entry.name << " needs a real input and a rough one";

    eng::Log::SetLevel(eng::LogLevel::Silent);
    for (const fs::path& file : AllInputs()) {
        std::string data = ReadAll(file);
        // EXPECT lets the loop go on to the other files after a throw, and so reach the line that
        // sets the log level again.
        EXPECT_NO_THROW(entry.run(data)) << entry.name << " on " << file;
    }
    eng::Log::SetLevel(eng::LogLevel::Warning);
}

// The entry's name is both its corpus folder and its test name, so it must be unique and fit
// googletest's naming rules.
INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpusReplay, ::testing::ValuesIn(fuzz::Entries()),
                         [](const ::testing::TestParamInfo<fuzz::Entry>& info) { return std::string(info.param.name); });

}  // namespace
