/*
 * Checks the command line parser through tables of argument lists. One table pairs accepted
 * arguments with a check on the resulting Options, the other pairs rejected ones with the error
 * text. Both go through Parse, which supplies the program name, so the rows hold only what a user
 * would type. Together they fix three rules: a successful parse starts from the defaults, a failed
 * one leaves the caller's Options alone, and an error is a single line that opens with the option
 * or argument at fault.
 */
#include "engine/platform/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>

namespace eng {
namespace {

// Takes the list by value, so putting the program name in front does not change the table row. The
// array has no closing null pointer, so the parser has to stop at the count.
bool Parse(std::vector<const char*> args, Options& out, std::string& error) {
    args.insert(args.begin(), "glance");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
    Options o;
    o.scene = 12;  // must be overwritten, not merged into
    std::string error;
    ASSERT_TRUE(Parse({}, o, error)) << error;
    EXPECT_FALSE(o.headless);
    // For scene and frames -1 stands for "not given", since 0 is a valid value for both, as the
    // accepted cases show.
    EXPECT_EQ(o.scene, -1);
    EXPECT_EQ(o.frames, -1);
    EXPECT_FLOAT_EQ(o.fixedDt, 1.0f / 60);
    EXPECT_FALSE(o.fixedDtGiven);
    EXPECT_EQ(o.seed, 0u);
    EXPECT_EQ(o.screenW, 1920);
    EXPECT_EQ(o.screenH, 1080);
    EXPECT_FLOAT_EQ(o.dpi, 400);
    // The Given flags start out false, and a successful parse must also clear any switch left over
    // from before.
    EXPECT_FALSE(o.screenGiven || o.dpiGiven || o.dumpPrefs || o.dev || o.help);
    EXPECT_TRUE(o.screenshots.empty());
    EXPECT_EQ(o.logLevel, "info");
}

// One accepted argument list. The check sees only the Options, so it compares just the fields that
// its arguments are meant to change.
struct GoodArgs {
    std::vector<const char*> args;
    std::function<void(const Options&)> check;
};

TEST(CommandLine, AcceptsGoodArguments) {
    // Values may follow as the next argument or after '='. A value may begin with a single dash,
    // as "-weird.in" does, and 0 is a real scene and a real frame count. The seed
    // 18446744073709551615 is the largest 64-bit value, so it must not pass through a signed type.
    // In the last row -h ends the parse successfully before "--bogus" can be refused.
    const std::vector<GoodArgs> cases = {
        {{"--headless", "--dev", "--dump-prefs"},
         [](const Options& o) { EXPECT_TRUE(o.headless && o.dev && o.dumpPrefs); }},
        {{"--scene", "0"}, [](const Options& o) { EXPECT_EQ(o.scene, 0); }},
        {{"--scene=73"}, [](const Options& o) { EXPECT_EQ(o.scene, 73); }},
        {{"--frames", "0"}, [](const Options& o) { EXPECT_EQ(o.frames, 0); }},
        {{"--frames=600"}, [](const Options& o) { EXPECT_EQ(o.frames, 600); }},
        {{"--frames", "5", "--frames", "9"}, [](const Options& o) { EXPECT_EQ(o.frames, 9); }},  // last wins
        {{"--fixed-dt", "0.02"},
         [](const Options& o) {
             EXPECT_FLOAT_EQ(o.fixedDt, 0.02f);
             // The value alone cannot tell a given 1/60 from the default, so the flag is checked
             // as well.
             EXPECT_TRUE(o.fixedDtGiven);
         }},
        {{"--fixed-dt=1"}, [](const Options& o) { EXPECT_FLOAT_EQ(o.fixedDt, 1.0f); }},
        {{"--seed", "18446744073709551615"}, [](const Options& o) { EXPECT_EQ(o.seed, UINT64_MAX); }},
        {{"--data-dir", "/tmp/my data"}, [](const Options& o) { EXPECT_EQ(o.dataDir, "/tmp/my data"); }},
        {{"--data-dir=a=b"}, [](const Options& o) { EXPECT_EQ(o.dataDir, "a=b"); }},  // split at the first '='
        {{"--input", "-weird.in"}, [](const Options& o) { EXPECT_EQ(o.inputFile, "-weird.in"); }},
        {{"--screen", "800x600"},
         [](const Options& o) {
             EXPECT_EQ(o.screenW, 800);
             EXPECT_EQ(o.screenH, 600);
             EXPECT_TRUE(o.screenGiven);
         }},
        {{"--screen=16384X1"},
         [](const Options& o) {
             // Covers both ends of the allowed range, 1 and 16384, and a capital X as the
             // separator.
             EXPECT_EQ(o.screenW, 16384);
             EXPECT_EQ(o.screenH, 1);
         }},
        {{"--dpi", "160.5"},
         [](const Options& o) {
             EXPECT_FLOAT_EQ(o.dpi, 160.5f);
             EXPECT_TRUE(o.dpiGiven);
         }},
        {{"--screenshot", "a.png@0", "--screenshot=me@home.png@30"},
         [](const Options& o) {
             EXPECT_EQ(o.screenshots, (std::vector<Screenshot>{{"a.png", 0}, {"me@home.png", 30}}));
         }},
        {{"--frames", "30", "--screenshot", "end.png@30"},
         [](const Options& o) { EXPECT_EQ(o.screenshots.size(), 1u); }},
        {{"--log-level", "debug"}, [](const Options& o) { EXPECT_EQ(o.logLevel, "debug"); }},
        {{"--log-level=silent"}, [](const Options& o) { EXPECT_EQ(o.logLevel, "silent"); }},
        {{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        {{"--frames", "2", "-h", "--bogus"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
    };
    // A fresh Options for each row keeps one case from colouring the next. The trace names the
    // arguments of a failing row. A failed ASSERT leaves the whole test, so rows after a refused
    // one do not run.
    for (const GoodArgs& c : cases) {
        std::string joined;
        for (const char* a : c.args) joined += std::string(a) + " ";
        SCOPED_TRACE(joined);
        Options o;
        std::string error;
        ASSERT_TRUE(Parse(c.args, o, error)) << error;
        c.check(o);
    }
}

// One rejected argument list. With exact false the message need only be the beginning of the
// error, which leaves the wording after it free.
struct BadArgs {
    std::vector<const char*> args;
    const char* message;  // whole message when it ends the case, else a fragment
    bool exact;
};

TEST(CommandLine, RejectsBadArgumentsInOneLine) {
    // The rows sit close to the limits. Scene 74 is one past the last, seed 18446744073709551616
    // is one past 64 bits, and 1e39 is too large for a float. A following argument that starts
    // with two dashes counts as a missing value, while "-3" is read as a value and refused for its
    // sign. "--frames=" does have a value, an empty one, so it gets a different message from plain
    // "--frames". In "0x600" the width is 0, and "0x10" shows that hexadecimal seeds are refused.
    const std::vector<BadArgs> cases = {
        {{"--frames", "x"}, "--frames: expected a whole number, got 'x'", true},
        {{"--frames", "-3"}, "--frames: must not be negative, got '-3'", true},
        {{"--frames=10s"}, "--frames: expected a whole number, got '10s'", true},
        {{"--frames", " 5"}, "--frames: expected a whole number", false},
        {{"--frames", "+5"}, "--frames: expected a whole number", false},
        {{"--frames"}, "--frames: missing value", true},
        {{"--frames", "--headless"}, "--frames: missing value", true},
        {{"--frames="}, "--frames: expected a whole number, got ''", true},
        {{"--scene", "74"}, "--scene: expected a scene number from 0 to 73, got '74'", true},
        {{"--scene", "-1"}, "--scene: expected a scene number", false},
        {{"--scene", "99999999999"}, "--scene: expected a scene number", false},
        {{"--fixed-dt", "0"}, "--fixed-dt: must be more than 0 and at most 1 second, got '0'", true},
        {{"--fixed-dt", "-0.1"}, "--fixed-dt: must be more than 0", false},
        {{"--fixed-dt", "1.5"}, "--fixed-dt: must be more than 0", false},
        {{"--fixed-dt", "nan"}, "--fixed-dt: expected a number of seconds, got 'nan'", true},
        {{"--fixed-dt", "inf"}, "--fixed-dt: expected a number of seconds", false},
        {{"--fixed-dt", "1/60"}, "--fixed-dt: expected a number of seconds", false},
        {{"--seed", "-1"}, "--seed: expected a non-negative whole number", false},
        {{"--seed", "18446744073709551616"}, "--seed: expected a non-negative whole number", false},
        {{"--seed", "0x10"}, "--seed: expected a non-negative whole number", false},
        {{"--data-dir="}, "--data-dir: expected a folder", true},
        {{"--input="}, "--input: expected a file", true},
        {{"--screen", "800"}, "--screen: expected WIDTHxHEIGHT, each from 1 to 16384, got '800'", true},
        {{"--screen", "0x600"}, "--screen: expected WIDTHxHEIGHT", false},
        {{"--screen", "800x16385"}, "--screen: expected WIDTHxHEIGHT", false},
        {{"--screen", "800x600x2"}, "--screen: expected WIDTHxHEIGHT", false},
        {{"--screen", "x600"}, "--screen: expected WIDTHxHEIGHT", false},
        {{"--dpi", "0"}, "--dpi: expected a positive number, got '0'", true},
        {{"--dpi", "-160"}, "--dpi: expected a positive number", false},
        {{"--dpi", "inf"}, "--dpi: expected a positive number", false},
        {{"--dpi", "1e39"}, "--dpi: expected a positive number", false},
        {{"--screenshot", "shot.png"}, "--screenshot: expected FILE@FRAME, got 'shot.png'", true},
        {{"--screenshot", "@10"}, "--screenshot: expected FILE@FRAME", false},
        {{"--screenshot", "a.png@"}, "--screenshot: expected a frame number 0 or more after '@', got ''", true},
        {{"--screenshot", "a.png@-1"}, "--screenshot: expected a frame number 0 or more", false},
        {{"--screenshot", "a@b.png"}, "--screenshot: expected a frame number 0 or more after '@', got 'b.png'", true},
        // A shot that can never be taken must not pass for a finished run.
        {{"--frames", "60", "--screenshot", "late.png@61"},
         "--screenshot: frame 61 of 'late.png' comes after the last frame (--frames 60)",
         true},
        {{"--log-level", "verbose"},
         "--log-level: expected debug, info, warning, error or silent, got 'verbose'",
         true},
        {{"--log-level", "warn"}, "--log-level: expected debug", false},
        {{"--log-level", "INFO"}, "--log-level: expected debug", false},
        {{"--headless=yes"}, "--headless: takes no value", true},
        {{"--help=1"}, "--help: takes no value", true},
        {{"--fullscreen"}, "unknown option '--fullscreen'; see --help", true},
        {{"--frames2=5"}, "unknown option '--frames2'", false},
        {{"-x"}, "unknown option '-x'", false},
        {{"scene3"}, "unexpected argument 'scene3'; see --help", true},
        {{"--headless", "60"}, "unexpected argument '60'", false},
    };
    for (const BadArgs& c : cases) {
        std::string joined;
        for (const char* a : c.args) joined += std::string(a) + " ";
        SCOPED_TRACE(joined);
        Options o;
        // Neither the default -1 nor a value from the table, so both a reset and a partial write
        // would show. The late screenshot row needs this: its "--frames 60" is good on its own,
        // yet must not reach the caller once the screenshot is refused.
        o.frames = 42;
        std::string error;
        EXPECT_FALSE(Parse(c.args, o, error));
        if (c.exact) {
            EXPECT_EQ(error, c.message);
        } else {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        }
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(o.frames, 42) << "a failed parse must leave the options as they were";
    }
}

// The list is kept by hand, so a new option has to be added here as well as to the usage text.
// EXPECT lets the loop go on and name each option that is absent.
TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = UsageText();
    for (const char* name : {"--headless", "--scene", "--frames", "--fixed-dt", "--seed", "--data-dir", "--input",
                             "--screen", "--dpi", "--screenshot", "--dump-prefs", "--log-level", "--dev", "--help"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace eng
