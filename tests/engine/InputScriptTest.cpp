/*
 * Tests the input script format and its playback. The first part feeds ParseText single lines from
 * two tables and compares either the whole event or the error's file, line and wording. The second
 * part plays scripts back: TakeFrame hands out events as the frame number rises, and SceneLoaded
 * opens the next chapter and sets the frame from which it counts. The last part writes real files,
 * to check reading, includes and the names given in errors. Throughout, events are told apart by
 * the script line they came from.
 */
#include "engine/input/InputScript.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace eng {

// Readable failures: gtest would otherwise print the struct as raw bytes.
void PrintTo(const InputEvent& e, std::ostream* os) {
    *os << "{frame " << e.frame << ", kind " << static_cast<int>(e.kind) << ", key " << e.keycode << " '" << e.keyName
        << "', x " << e.x << ", y " << e.y << ", finger " << e.finger << ", pad " << e.padId << ", family "
        << static_cast<int>(e.family) << ", button " << e.button << ", axis " << e.axis << ", value " << e.value
        << ", line " << e.line << ", chapter " << e.chapter << "}";
}

namespace {

using K = InputEventKind;

// Expected events, one maker per shape of line; fields a kind does not use keep their defaults.
InputEvent Plain(long frame, K kind) {
    InputEvent e;
    e.frame = frame;
    e.kind = kind;
    e.line = 1;
    return e;
}
// The name is expected as the script spelled it, while the key code is the one SDL finds. "A" and
// "a" therefore share SDLK_a but differ in keyName.
InputEvent Key(long frame, K kind, int keycode, const char* name) {
    InputEvent e = Plain(frame, kind);
    e.keycode = keycode;
    e.keyName = name;
    return e;
}
InputEvent Pointer(long frame, K kind, float x, float y) {
    InputEvent e = Plain(frame, kind);
    e.x = x;
    e.y = y;
    return e;
}
// Builds on Pointer, since a touch has the same coordinates plus a finger number.
InputEvent Touch(long frame, K kind, int finger, float x, float y) {
    InputEvent e = Pointer(frame, kind, x, y);
    e.finger = finger;
    return e;
}
// The family defaults to Generic, which is also what "pad add 0" must give when no family is
// named. Button and Axis start from here, so they expect Generic too.
InputEvent Pad(long frame, K kind, int padId, PadFamily family = PadFamily::Generic) {
    InputEvent e = Plain(frame, kind);
    e.padId = padId;
    e.family = family;
    return e;
}
InputEvent Button(long frame, K kind, int padId, int button) {
    InputEvent e = Pad(frame, kind, padId);
    e.button = button;
    return e;
}
// Takes no kind, since an axis has no separate down and up events.
InputEvent Axis(long frame, int padId, int axis, float value) {
    InputEvent e = Pad(frame, K::PadAxis, padId);
    e.axis = axis;
    e.value = value;
    return e;
}

// A script line and the complete event it must give. Because whole events are compared, a field
// set by mistake fails the row as surely as a wrong one.
struct GoodLine {
    const char* text;
    InputEvent expected;
};

// Besides one row or more for each kind of event, the table covers loose spelling: leading tabs,
// repeated blanks, names in lower case and numbers such as 1e3. In "10 quit#bye" the comment
// starts without a blank before it and must still be cut off.
const GoodLine GOOD_LINES[] = {
    {"0 key down Return", Key(0, K::KeyDown, SDLK_RETURN, "Return")},
    {"7 key up a", Key(7, K::KeyUp, SDLK_a, "a")},
    {"3 key down A", Key(3, K::KeyDown, SDLK_a, "A")},
    {"3 key down 1", Key(3, K::KeyDown, SDLK_1, "1")},
    {"3 key down escape", Key(3, K::KeyDown, SDLK_ESCAPE, "escape")},
    // Multi-word names: the rest of the line, trimmed, blanks folded, comment cut.
    {"2 key down Left Shift", Key(2, K::KeyDown, SDLK_LSHIFT, "Left Shift")},
    {"2 key up   Keypad \t Enter   # confirm", Key(2, K::KeyUp, SDLK_KP_ENTER, "Keypad Enter")},
    {"\t 12   pointer down 10 20.5 ", Pointer(12, K::PointerDown, 10, 20.5f)},
    {"12 pointer move -4.25 1e3", Pointer(12, K::PointerMove, -4.25f, 1000)},
    {"12 pointer up 0 0", Pointer(12, K::PointerUp, 0, 0)},
    {"5 touch down 0 100 200", Touch(5, K::TouchDown, 0, 100, 200)},
    {"5 touch move 2 1.5 2.5", Touch(5, K::TouchMove, 2, 1.5f, 2.5f)},
    {"5 touch up 9 0 0", Touch(5, K::TouchUp, 9, 0, 0)},
    {"1 pad add 0", Pad(1, K::PadAdd, 0)},
    {"1 pad add 3 xbox", Pad(1, K::PadAdd, 3, PadFamily::Xbox)},
    {"1 pad add 1 dualshock", Pad(1, K::PadAdd, 1, PadFamily::DualShock)},
    {"1 pad add 1 generic", Pad(1, K::PadAdd, 1, PadFamily::Generic)},
    {"9 pad remove 3", Pad(9, K::PadRemove, 3)},
    {"4 pad button down 0 a", Button(4, K::PadButtonDown, 0, SDL_CONTROLLER_BUTTON_A)},
    {"4 pad button up 2 dpup", Button(4, K::PadButtonUp, 2, SDL_CONTROLLER_BUTTON_DPAD_UP)},
    {"4 pad button down 0 leftshoulder", Button(4, K::PadButtonDown, 0, SDL_CONTROLLER_BUTTON_LEFTSHOULDER)},
    {"6 pad axis 0 leftx -1", Axis(6, 0, SDL_CONTROLLER_AXIS_LEFTX, -1)},
    {"6 pad axis 1 lefty 0.5", Axis(6, 1, SDL_CONTROLLER_AXIS_LEFTY, 0.5f)},
    {"6 pad axis 0 righttrigger 1", Axis(6, 0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1)},
    {"8 focus lost", Plain(8, K::FocusLost)},
    {"8 focus gained", Plain(8, K::FocusGained)},
    {"999999 quit", Plain(999999, K::Quit)},
    {"10 quit#bye", Plain(10, K::Quit)},
    {"10 quit\r", Plain(10, K::Quit)},  // files saved with CRLF
};

TEST(InputScript, ParsesEachKindOfLine) {
    for (const GoodLine& c : GOOD_LINES) {
        SCOPED_TRACE(c.text);
        InputScript script;
        std::string error;
        ASSERT_TRUE(InputScript::ParseText(c.text, "t.in", script, error)) << error;
        // An ASSERT, because the next line reads the first event and would run past the end of an
        // empty list.
        ASSERT_EQ(script.Events().size(), 1u);
        EXPECT_EQ(script.Events()[0], c.expected);
    }
}

// A script that must be refused, the line number the error must give, and a piece of text it must
// contain.
struct BadLine {
    const char* text;
    int line;
    const char* fragment;
};

// Numbers are held to a narrow form: no plus sign, no hexadecimal, no decimal comma, and nothing
// that overflows. The frame of twenty nines is too large for 64 bits, and 1e60 is too large for a
// float. Event words are case-sensitive, so "Key" is unknown, although key names are not. "Left
// Shoe" is reported with one blank, because blanks are folded before the name is looked up.
const BadLine BAD_LINES[] = {
    {"jump", 1, "expected a frame number, got 'jump'"},
    {"-1 quit", 1, "frame must not be negative"},
    {"+1 quit", 1, "expected a frame number"},
    {"1.5 quit", 1, "expected a frame number"},
    {"99999999999999999999 quit", 1, "expected a frame number"},
    {"7", 1, "missing event"},
    {"# fine\n\n3 fly away", 3, "unknown event 'fly'"},
    {"1 Key down A", 1, "unknown event 'Key'"},
    {"1 key", 1, "missing down|up"},
    {"1 key press A", 1, "'press'"},
    {"1 key down", 1, "missing key name"},
    {"1 key down # A", 1, "missing key name"},
    {"1 key down Foo", 1, "unknown key name 'Foo'"},
    {"1 key down Left  Shoe", 1, "unknown key name 'Left Shoe'"},
    {"1 key down A\x01", 1, "control character"},
    {"1 pointer down 10", 1, "missing y"},
    {"1 pointer down", 1, "missing x"},
    {"1 pointer down 1 2 3", 1, "unexpected '3'"},
    {"1 pointer move 1,5 2", 1, "x must be a finite number, got '1,5'"},
    {"1 pointer move 1 nan", 1, "y must be a finite number"},
    {"1 pointer move inf 1", 1, "x must be a finite number"},
    {"1 pointer move 1e60 1", 1, "x must be a finite number"},
    {"1 pointer move 0x10 1", 1, "x must be a finite number"},
    {"1 pointer drag 1 1", 1, "'drag'"},
    {"1 touch down 1 2", 1, "missing y"},
    {"1 touch down -1 2 3", 1, "finger must be a non-negative whole number"},
    {"1 touch down 1.0 2 3", 1, "finger must be a non-negative whole number"},
    {"1 pad add", 1, "missing pad id"},
    {"1 pad add -2", 1, "pad id must be a non-negative whole number"},
    {"1 pad add one", 1, "pad id must be a non-negative whole number"},
    {"1 pad add 0 switch", 1, "unknown pad family 'switch'"},
    {"1 pad add 0 xbox extra", 1, "unexpected 'extra'"},
    {"1 pad shake 0", 1, "'shake'"},
    {"1 pad button down 0", 1, "missing button name"},
    {"1 pad button down 0 jump", 1, "unknown pad button 'jump'"},
    {"1 pad button down 0 +a", 1, "unknown pad button '+a'"},
    {"1 pad button down 0 a b", 1, "unexpected 'b'"},
    {"1 pad button press 0 a", 1, "'press'"},
    {"1 pad axis 0 leftx", 1, "missing axis value"},
    {"1 pad axis 0 sideways 0", 1, "unknown pad axis 'sideways'"},
    {"1 pad axis 0 +leftx 0", 1, "unknown pad axis '+leftx'"},
    {"1 pad axis 0 leftx 1.01", 1, "from -1 to 1, got '1.01'"},
    {"1 pad axis 0 leftx -2", 1, "from -1 to 1"},
    {"1 pad axis 0 leftx nan", 1, "from -1 to 1"},
    {"1 pad axis 0 leftx 0.5 0", 1, "unexpected '0'"},
    {"1 focus", 1, "missing lost|gained"},
    {"1 focus away", 1, "'away'"},
    {"1 focus lost now", 1, "unexpected 'now'"},
    {"1 quit now", 1, "unexpected 'now'"},
    // The first bad line is the one reported, counting blank and comment lines.
    {"1 quit\n\n  # note\n2 key down Nope\n3 nonsense", 4, "unknown key name 'Nope'"},
    {"1 quit\r\n2 bogus\r\n", 2, "unknown event 'bogus'"},
    {"after scene", 1, "expected 'after scene <number>'"},
    {"after scene two", 1, "expected 'after scene <number>'"},
    {"after scene -1", 1, "expected 'after scene <number>'"},
    {"after level 2", 1, "expected 'after scene <number>'"},
    {"after scene 2 now", 1, "expected 'after scene <number>'"},
    {"include", 1, "include takes one path"},
    {"include a b", 1, "include takes one path"},
};

TEST(InputScript, ReportsBadLinesWithNameAndLineNumber) {
    for (const BadLine& c : BAD_LINES) {
        SCOPED_TRACE(c.text);
        InputScript script;
        std::string error;
        // Fills the script with one event first, so the size check at the end shows that the
        // failed parse neither emptied nor extended it.
        ASSERT_TRUE(InputScript::ParseText("0 quit", "t.in", script, error));
        EXPECT_FALSE(InputScript::ParseText(c.text, "dir/t.in", script, error));
        // The error must begin with the name handed to ParseText, here "dir/t.in", followed by the
        // line number, as in "dir/t.in:4: ".
        EXPECT_EQ(error.rfind("dir/t.in:" + std::to_string(c.line) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(script.Events().size(), 1u) << "a failed parse must leave the script as it was";
    }
}

// The length of 17 is 12 characters before the NUL, the NUL itself and 4 after it. Without it the
// string would be built only up to the NUL and hold a valid line.
TEST(InputScript, NulByteInsideLineIsRejected) {
    // A NUL would end the name SDL sees, turning "A<NUL>junk" into a valid "A".
    const std::string text("1 key down A\0junk", 17);
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::ParseText(text, "t.in", script, error));
    EXPECT_NE(error.find("t.in:1: unexpected control character"), std::string::npos) << error;
}

TEST(InputScript, CommentsBlanksAndEmptyScripts) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::ParseText("", "t.in", script, error)) << error;
    EXPECT_TRUE(script.Events().empty());
    // A script without events is finished from the start, with no TakeFrame call needed.
    EXPECT_TRUE(script.Finished());

    const char* text =
        "\xEF\xBB\xBF# a script saved with a byte-order mark\n"
        "\n"
        "   \t  \n"
        "#1 quit\n"
        "  # indented comment\n"
        "4 focus lost # trailing comment\n"
        "5 quit";  // no final newline
    ASSERT_TRUE(InputScript::ParseText(text, "t.in", script, error)) << error;
    ASSERT_EQ(script.Events().size(), 2u);
    EXPECT_EQ(script.Events()[0].kind, K::FocusLost);
    EXPECT_EQ(script.Events()[0].line, 6);
    EXPECT_EQ(script.Events()[1].kind, K::Quit);
    EXPECT_EQ(script.Events()[1].line, 7);
}

// Reduces events to their line numbers, so that an expected order can be written as a short list.
std::vector<int> LinesOf(const std::vector<InputEvent>& events) {
    std::vector<int> lines;
    for (const InputEvent& e : events) lines.push_back(e.line);
    return lines;
}

class InputScriptPlayback : public ::testing::Test {
protected:
    // The lines are out of order on purpose, and frames 2 and 5 have two events each. A failed
    // ASSERT here keeps the test body from running on an empty script.
    void SetUp() override {
        const char* text =
            "5 key down Space\n"    // line 1
            "2 pointer down 1 1\n"  // line 2
            "5 key up Space\n"      // line 3
            "2 pointer up 1 1\n"    // line 4
            "0 pad add 0\n"         // line 5
            "9 quit\n";             // line 6
        std::string error;
        ASSERT_TRUE(InputScript::ParseText(text, "t.in", script, error)) << error;
    }
    InputScript script;
};

TEST_F(InputScriptPlayback, EventsAreSortedByFrameKeepingFileOrderWithinAFrame) {
    EXPECT_EQ(LinesOf(script.Events()), (std::vector<int>{5, 2, 4, 1, 3, 6}));
}

TEST(InputScript, SortKeepsFileOrderInLongScripts) {
    // Long enough that an unstable sort would shuffle lines sharing a frame.
    std::string text;
    // The frame works out as 0, 1, 2, 0, 1, 2 and so on, so each of the three frames gets 20 lines
    // scattered over the script.
    for (int i = 0; i < 60; ++i) text += std::to_string((i * 7) % 3) + " pointer move " + std::to_string(i) + " 0\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::ParseText(text, "t.in", script, error)) << error;
    const std::vector<InputEvent>& events = script.Events();
    ASSERT_EQ(events.size(), 60u);
    for (std::size_t i = 1; i < events.size(); ++i) {
        ASSERT_LE(events[i - 1].frame, events[i].frame);
        // Line numbers must rise only within one frame; from one frame to the next they may fall.
        if (events[i - 1].frame == events[i].frame) {
            EXPECT_LT(events[i - 1].line, events[i].line);
        }
    }
}

TEST_F(InputScriptPlayback, TakeFrameDeliversEachFrameOnce) {
    EXPECT_EQ(LinesOf(script.TakeFrame(0)), (std::vector<int>{5}));
    EXPECT_TRUE(script.TakeFrame(1).empty());
    EXPECT_EQ(LinesOf(script.TakeFrame(2)), (std::vector<int>{2, 4}));
    EXPECT_TRUE(script.TakeFrame(2).empty()) << "a frame's events come only once";
    EXPECT_TRUE(script.TakeFrame(3).empty());
    EXPECT_EQ(LinesOf(script.TakeFrame(5)), (std::vector<int>{1, 3}));
    EXPECT_FALSE(script.Finished());
    EXPECT_EQ(LinesOf(script.TakeFrame(9)), (std::vector<int>{6}));
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(script.TakeFrame(10).empty());
}

// TakeFrame returns everything due up to the given frame that has not been taken yet. Asking for 4
// first therefore brings frames 0 and 2 together, in order.
TEST_F(InputScriptPlayback, SkippedFramesArriveLateNotLost) {
    EXPECT_EQ(LinesOf(script.TakeFrame(4)), (std::vector<int>{5, 2, 4}));
    EXPECT_TRUE(script.TakeFrame(1).empty()) << "going back does not replay";
    EXPECT_EQ(LinesOf(script.TakeFrame(100)), (std::vector<int>{1, 3, 6}));
    EXPECT_TRUE(script.Finished());
}

TEST(InputScriptFile, ReadsFileAndNamesItInErrors) {
    // The process id in the folder name keeps test processes running at the same time from sharing
    // files.
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("InputScriptFileTest." + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "good.in").string();
    const std::string bad = (dir / "bad.in").string();
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // ParseFile reads it.
    std::ofstream(good) << "# demo\n1 key down Return\n2 key up Return\n";
    std::ofstream(bad) << "1 key down Return\n2 key up Retrun\n";

    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::ParseFile(good, script, error)) << error;
    ASSERT_EQ(script.Events().size(), 2u);
    EXPECT_EQ(script.Events()[1].kind, K::KeyUp);
    EXPECT_EQ(script.Events()[1].line, 3);

    EXPECT_FALSE(InputScript::ParseFile(bad, script, error));
    EXPECT_EQ(error, bad + ":2: unknown key name 'Retrun'");

    const std::string missing = (dir / "missing.in").string();
    EXPECT_FALSE(InputScript::ParseFile(missing, script, error));
    EXPECT_EQ(error, missing + ": cannot open input script");

    // On Linux a folder can be opened for reading and fails only at the first read, so a check of
    // the open alone would not give this message.
    EXPECT_FALSE(InputScript::ParseFile(dir.string(), script, error));
    EXPECT_EQ(error, dir.string() + ": cannot open input script");
    // Still the two events of the good file, after three failed parses into the same script.
    EXPECT_EQ(script.Events().size(), 2u);
    std::filesystem::remove_all(dir);
}

// A run through several scenes: each chapter counts from the first frame of the scene that opens
// it, and only the next chapter in line can open.
TEST(InputScriptChapters, EachChapterCountsFromItsScenesFirstFrame) {
    const char* text =
        "3 key down A\n"   // line 1
        "after scene 2\n"  // line 2
        "5 key down B\n"   // line 3
        "0 key down C\n"   // line 4
        "after scene 8\n"  // line 5
        "0 key down D\n";  // line 6
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::ParseText(text, "t.in", script, error)) << error;
    EXPECT_EQ(script.Events()[0].chapter, 0);
    EXPECT_EQ(script.Events()[1].line, 4) << "sorted by frame within the chapter";
    EXPECT_EQ(script.Events()[3].chapter, 2);

    EXPECT_EQ(LinesOf(script.TakeFrame(100)), (std::vector<int>{1}));
    script.SceneLoaded(8, 120);  // not the scene the next chapter waits for
    script.SceneLoaded(0, 120);
    EXPECT_TRUE(script.TakeFrame(500).empty());
    EXPECT_NE(script.Waiting().find("waiting for scene 2 (t.in:2)"), std::string::npos) << script.Waiting();

    // The second argument is the run's frame at which the scene began. Frames 0 and 5 of this
    // chapter therefore fall due at 600 and 605.
    script.SceneLoaded(2, 600);
    EXPECT_TRUE(script.TakeFrame(599).empty());
    EXPECT_EQ(LinesOf(script.TakeFrame(600)), (std::vector<int>{4}));
    EXPECT_TRUE(script.TakeFrame(604).empty());
    EXPECT_EQ(LinesOf(script.TakeFrame(605)), (std::vector<int>{3}));
    script.SceneLoaded(8, 700);
    EXPECT_EQ(LinesOf(script.TakeFrame(700)), (std::vector<int>{6}));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.Waiting(), "");
}

// A is due at frame 10 and so arrives by 40. B would be due at 90, but scene 2 loads at 50 and
// ends its chapter. Frame 200 then brings only C, which was due at 51.
TEST(InputScriptChapters, WhatIsLeftOfAChapterIsDroppedWhenTheNextOpens) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::ParseText("after scene 8\n10 key down A\n90 key down B\nafter scene 2\n1 key down C\n",
                                       "t.in", script, error))
        << error;
    script.SceneLoaded(8, 0);  // the run started in scene 8
    EXPECT_EQ(LinesOf(script.TakeFrame(40)), (std::vector<int>{2}));
    script.SceneLoaded(2, 50);  // the level ended before B was due
    EXPECT_EQ(LinesOf(script.TakeFrame(200)), (std::vector<int>{5}));
    EXPECT_TRUE(script.Finished());
}

// Gives each test a folder with a "levels" subfolder for included scripts. TearDown removes it
// even when an ASSERT ended the test early.
class InputScriptIncludes : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) / ("InputScriptIncludes." + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "levels");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Returns the full path, for use with ParseFile and in expected errors. A subfolder in the
    // name must already exist, as the stream does not create one.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream((dir / name).string()) << text;
        return (dir / name).string();
    }
    std::filesystem::path dir;
};

// The include path is taken from the folder of the script that names it. A comes before any "after
// scene" of its own file, so it joins the chapter opened for scene 8 and is due at 20 + 2. The
// included file's "after scene 3" then opens chapter 2 of the whole run.
TEST_F(InputScriptIncludes, AnIncludedScriptPlaysInTheChapterThatIncludesIt) {
    Write("levels/one.in", "# a level's own script\n2 key down A\nafter scene 3\n1 key down B\n");
    const std::string road = Write("road.in", "1 key down Return\nafter scene 8\ninclude levels/one.in\n");
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::ParseFile(road, script, error)) << error;
    ASSERT_EQ(script.Events().size(), 3u);
    EXPECT_EQ(script.Events()[1].chapter, 1);
    EXPECT_EQ(script.Events()[2].chapter, 2);
    // A chapter remembers the file that holds its "after scene" line, here the included one and
    // not the script that was started.
    EXPECT_EQ(script.Chapters()[2].file, (dir / "road.in").parent_path().string() + "/levels/one.in");

    EXPECT_EQ(script.TakeFrame(10).size(), 1u);
    script.SceneLoaded(8, 20);
    std::vector<InputEvent> a = script.TakeFrame(22);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].keyName, "A");
    script.SceneLoaded(3, 30);
    std::vector<InputEvent> b = script.TakeFrame(31);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].keyName, "B");
}

TEST_F(InputScriptIncludes, ErrorsNameTheFileTheyAreIn) {
    const std::string bad = Write("levels/bad.in", "1 key down A\n2 key down Nope\n");
    const std::string road = Write("road.in", "1 quit\ninclude levels/bad.in\n");
    const std::string missing = Write("missing.in", "\n\ninclude nowhere.in\n");
    const std::string loop = Write("loop.in", "include loop.in\n");
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::ParseFile(road, script, error));
    // A mistake inside an included file is reported at its own place, without the line that
    // included it.
    EXPECT_EQ(error, (dir / "levels/bad.in").string() + ":2: unknown key name 'Nope'");
    EXPECT_FALSE(InputScript::ParseFile(missing, script, error));
    // A file that cannot be opened has no line of its own, so the error gives the include line
    // first and then the path that was tried.
    EXPECT_EQ(error, missing + ":3: " + (dir / "nowhere.in").string() + ": cannot open input script");
    // A script that includes itself is stopped by the limit on nesting.
    EXPECT_FALSE(InputScript::ParseFile(loop, script, error));
    EXPECT_NE(error.find("includes nested deeper than"), std::string::npos) << error;
    // The "1 quit" ahead of the bad include was valid, but a failed parse must not leave even that
    // behind.
    EXPECT_TRUE(script.Events().empty());
}

}  // namespace
}  // namespace eng
