#pragma once
// glance's command line: plain option values, checked up front so a bad run never starts.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Screenshot {
    std::string file;
    long frame = 0;

    bool operator==(const Screenshot&) const = default;
};

struct Options {
    bool headless = false;
    int scene = -1;    // -1: start the way the game does
    long frames = -1;  // -1: run until quit
    float fixedDt = 1.0f / 60;
    bool fixedDtGiven = false;
    uint64_t seed = 0;
    std::string dataDir;    // empty: SDL's user data folder
    std::string inputFile;  // empty: no script
    int screenW = 1920, screenH = 1080;
    float dpi = 400;
    bool screenGiven = false, dpiGiven = false;
    std::vector<Screenshot> screenshots;  // in command-line order
    bool dumpPrefs = false;
    std::string logLevel = "info";  // one of debug, info, warning, error, silent
    bool dev = false;
    bool help = false;  // the rest of the line is not read once --help is seen
};

inline constexpr int CLI_SCENE_MAX = 73;
inline constexpr int CLI_SCREEN_MAX = 16384;

// Takes "--opt value" and "--opt=value". On failure `out` is left untouched and `error` is one
// line naming the option, e.g. "--frames: expected a whole number, got 'x'".
bool ParseCommandLine(int argc, const char* const* argv, Options& out, std::string& error);
std::string UsageText();

}  // namespace eng
