/*
 * Turns argv into an Options value by looking each argument's name up in one table of options.
 * ParseCommandLine walks the arguments, finds the value after '=' or in the next argument, and
 * passes it to the option's handler, which checks it and writes its field. Handlers return
 * messages without the option's name, which the loop puts in front. All results gather in a local
 * Options, handed over only after the last check. A check that spans two options waits until the
 * loop is done, since they may come in either order.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>
#include <system_error>

#include "engine/core/TextParse.h"

namespace eng {
namespace {

// Each handler checks one value and stores it; a non-empty return is the message.
using Handler = std::string (*)(std::string_view value, Options& o);

// The field's default of -1 is refused as a value, so the normal start is had only by leaving the
// option out.
std::string SetScene(std::string_view v, Options& o) {
    int scene = 0;
    if (!ParseWhole(v, scene) || scene < 0 || scene > CLI_SCENE_MAX)
        return "expected a scene number from 0 to " + std::to_string(CLI_SCENE_MAX) + ", got " + Quoted(v);
    o.scene = scene;
    return {};
}

std::string SetFrames(std::string_view v, Options& o) {
    long frames = 0;
    if (!ParseWhole(v, frames)) return "expected a whole number, got " + Quoted(v);
    // Zero passes; a negative count is refused because a negative frames field means no limit.
    if (frames < 0) return "must not be negative, got " + Quoted(v);
    o.frames = frames;
    return {};
}

std::string SetFixedDt(std::string_view v, Options& o) {
    float dt = 0;
    if (!ParseFinite(v, dt)) return "expected a number of seconds, got " + Quoted(v);
    if (!(dt > 0 && dt <= 1)) return "must be more than 0 and at most 1 second, got " + Quoted(v);
    o.fixedDt = dt;
    // Kept apart from the value, since a step given by the user may equal the default.
    o.fixedDtGiven = true;
    return {};
}

std::string SetSeed(std::string_view v, Options& o) {
    uint64_t seed = 0;
    if (!ParseWhole(v, seed)) return "expected a non-negative whole number up to 2^64-1, got " + Quoted(v);
    o.seed = seed;
    return {};
}

// The system refuses such a name only when the file is written, long after the run began.
std::string PathTooLong(std::string_view path) {
    // PATH_MAX counts the terminating null, so a path of exactly that many bytes is already too
    // long.
    if (path.size() >= PATH_MAX) return "the path is longer than the system allows (" + Quoted(path) + ")";
    size_t start = 0;
    // Measures each piece between slashes: "a/bc" gives lengths 1 and 2. The <= lets a path ending
    // in '/' finish with an empty piece, which passes.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        size_t end = slash == std::string_view::npos ? path.size() : slash;
        // NAME_MAX leaves out the terminating null, so a name of exactly that length still passes.
        if (end - start > NAME_MAX)
            return "a file or folder name is longer than " + std::to_string(NAME_MAX) + " bytes (" + Quoted(path) + ")";
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return {};
}

std::string SetDataDir(std::string_view v, Options& o) {
    // An empty dataDir stands for the default folder, so "--data-dir=" would otherwise be ignored
    // without a word.
    if (v.empty()) return "expected a folder";
    if (std::string why = PathTooLong(v); !why.empty()) return why;
    o.dataDir = v;
    return {};
}

std::string SetInput(std::string_view v, Options& o) {
    // An empty inputFile means no script, so an empty value must not reach the field.
    if (v.empty()) return "expected a file";
    o.inputFile = v;
    return {};
}

std::string SetScreen(std::string_view v, Options& o) {
    std::size_t x = v.find_first_of("xX");
    int w = 0, h = 0;
    // The npos test has to come first: npos + 1 wraps to 0, so a plain "800" would be read as both
    // width and height.
    bool ok = x != std::string_view::npos && ParseWhole(v.substr(0, x), w) && ParseWhole(v.substr(x + 1), h) &&
              w >= 1 && h >= 1 && w <= CLI_SCREEN_MAX && h <= CLI_SCREEN_MAX;
    if (!ok) return "expected WIDTHxHEIGHT, each from 1 to " + std::to_string(CLI_SCREEN_MAX) + ", got " + Quoted(v);
    o.screenW = w;
    o.screenH = h;
    o.screenGiven = true;
    return {};
}

std::string SetDpi(std::string_view v, Options& o) {
    float dpi = 0;
    if (!ParseFinite(v, dpi) || !(dpi > 0)) return "expected a positive number, got " + Quoted(v);
    o.dpi = dpi;
    o.dpiGiven = true;
    return {};
}

// Appends, so the option may repeat. The frame is not held against --frames here, because --frames
// may still follow on the line.
std::string AddScreenshot(std::string_view v, Options& o) {
    // The last '@' splits, so file names may hold '@' themselves.
    std::size_t at = v.rfind('@');
    Screenshot shot;
    if (at == std::string_view::npos || at == 0) return "expected FILE@FRAME, got " + Quoted(v);
    shot.file = v.substr(0, at);
    if (std::string why = PathTooLong(shot.file); !why.empty()) return why;
    std::string_view frame = v.substr(at + 1);
    if (!ParseWhole(frame, shot.frame) || shot.frame < 0)
        return "expected a frame number 0 or more after '@', got " + Quoted(frame);
    o.screenshots.push_back(std::move(shot));
    return {};
}

std::string SetLogLevel(std::string_view v, Options& o) {
    // The match is exact, so "Debug" is refused.
    constexpr std::array<std::string_view, 5> levels = {"debug", "info", "warning", "error", "silent"};
    if (std::find(levels.begin(), levels.end(), v) == levels.end())
        return "expected debug, info, warning, error or silent, got " + Quoted(v);
    o.logLevel = v;
    return {};
}

// One row of the table. A row needs either a handler or a flag: with a null handler,
// ParseCommandLine writes through flag, which must then point at a field.
struct OptionDef {
    std::string_view name;
    Handler handler;  // null for a flag
    bool Options::*flag;
};

// The size has to follow the rows: too small does not compile, too large adds an empty row.
constexpr std::array<OptionDef, 15> OPTION_TABLE = {{
    {"--headless", nullptr, &Options::headless},
    {"--scene", SetScene, nullptr},
    {"--frames", SetFrames, nullptr},
    {"--fixed-dt", SetFixedDt, nullptr},
    {"--seed", SetSeed, nullptr},
    {"--data-dir", SetDataDir, nullptr},
    {"--input", SetInput, nullptr},
    {"--screen", SetScreen, nullptr},
    {"--dpi", SetDpi, nullptr},
    {"--screenshot", AddScreenshot, nullptr},
    {"--dump-prefs", nullptr, &Options::dumpPrefs},
    {"--log-level", SetLogLevel, nullptr},
    {"--dev", nullptr, &Options::dev},
    {"--help", nullptr, &Options::help},
    {"-h", nullptr, &Options::help},
}};

// Names must match in full, so "--frame" does not find "--frames". The pointer stays valid, as the
// table is static.
const OptionDef* FindOption(std::string_view name) {
    for (const OptionDef& def : OPTION_TABLE)
        if (def.name == name) return &def;
    return nullptr;
}

// A screenshot past the last frame would silently never be taken.
std::string CheckScreenshots(const Options& o) {
    if (o.frames < 0) return {};
    // The last frame itself is allowed: with --frames 60 a shot at 60 passes and one at 61 is
    // refused.
    for (const Screenshot& shot : o.screenshots)
        if (shot.frame > o.frames)
            return "--screenshot: frame " + std::to_string(shot.frame) + " of " + Quoted(shot.file) +
                   " comes after the last frame (--frames " + std::to_string(o.frames) + ")";
    return {};
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, Options& out, std::string& error) {
    Options o;
    for (int i = 1; i < argc && argv[i]; ++i) {
        std::string_view arg = argv[i];
        // Only the first '=' splits, so "--input=a=b" has the value "a=b". Without one, substr(0,
        // npos) makes the whole argument the name.
        std::size_t eq = arg.find('=');
        std::string_view name = arg.substr(0, eq);
        // The size test comes before arg[0] because an argument may be empty; it also turns away a
        // lone "-".
        const OptionDef* def = arg.size() > 1 && arg[0] == '-' ? FindOption(name) : nullptr;
        if (!def) {
            error =
                (arg.substr(0, 1) == "-" ? "unknown option " + Quoted(name) : "unexpected argument " + Quoted(arg)) +
                "; see --help";
            return false;
        }
        if (!def->handler) {
            // Even "--headless=" with nothing after the '=' is refused.
            if (eq != std::string_view::npos) {
                error = std::string(name) + ": takes no value";
                return false;
            }
            o.*(def->flag) = true;
            if (o.help) break;  // help is all that will happen, the rest need not be valid
            continue;
        }
        std::string_view value;
        if (eq != std::string_view::npos) {
            // May be empty; the handler decides whether that is an error.
            value = arg.substr(eq + 1);
        } else {
            // An option in place of the value means the value was forgotten.
            if (i + 1 >= argc || !argv[i + 1] || std::string_view(argv[i + 1]).starts_with("--")) {
                error = std::string(name) + ": missing value";
                return false;
            }
            // Only a leading "--" was refused above, so "--frames -5" gets here and SetFrames can
            // name the real mistake. Advancing i keeps the value from being read as an option.
            value = argv[++i];
        }
        std::string message = def->handler(value, o);
        if (!message.empty()) {
            error = std::string(name) + ": " + message;
            return false;
        }
    }
    if (!o.help) {
        error = CheckScreenshots(o);
        if (!error.empty()) return false;
    }
    out = std::move(o);
    return true;
}

// The ranges and defaults are plain text here, so a change to CLI_SCENE_MAX or to the defaults in
// Options must be repeated by hand.
std::string UsageText() {
    return "usage: glance [options]\n"
           "  --headless             run without a window or sound card\n"
           "  --scene N              start in scene N (0 to 73), skipping the logo\n"
           "  --frames N             stop after N frames (default: run until quit)\n"
           "  --fixed-dt S           fixed time step in seconds, above 0 and at most 1 (default 1/60)\n"
           "  --seed N               seed for the random generator (default 0)\n"
           "  --data-dir DIR         where preferences and saves live (default: the user's data folder)\n"
           "  --input FILE           replay the input script FILE\n"
           "  --screen WxH           screen size in pixels (headless default 1920x1080)\n"
           "  --dpi D                screen density (headless default 400)\n"
           "  --screenshot FILE@N    save a screenshot at frame N; may repeat\n"
           "  --dump-prefs           print every stored preference when the run ends\n"
           "  --log-level LEVEL      debug, info, warning, error or silent (default info)\n"
           "  --dev                  switch on the developer aids\n"
           "  --help                 show this text\n"
           "Options take their value as the next argument or after '=' (--frames=60).\n";
}

}  // namespace eng
