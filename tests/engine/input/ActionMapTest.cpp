// The action map: its states frame by frame, its axis values, and its data errors.
#include <filesystem>
#include <fstream>

#include "InputTestSupport.h"
#include "engine/core/Log.h"

namespace {

using eng::ActionMap;
using inputtest::InputTest;

using ActionMapTest = InputTest;

// Packs the three button queries into a fixed-width text, so a run of frames reads as a list.
// "DH-" is the frame of the press, "-H-" a later frame while held and "--U" the release.
std::string States(const std::string& action) {
    return std::string{ActionMap::GetButtonDown(action) ? 'D' : '-', ActionMap::GetButton(action) ? 'H' : '-',
                       ActionMap::GetButtonUp(action) ? 'U' : '-'};
}

TEST_F(ActionMapTest, ScriptedPadPressIsDownForExactlyOneFrameAndHeldUntilUp) {
    Play(
        "0 pad add 0 xbox\n"
        "2 pad button down 0 a\n"
        "5 pad button up 0 a\n");
    auto seen = Frames(7, [] { return States("Submit"); });
    // One entry for each frame, starting at 0. The press scripted for frame 2 shows at index 2 and
    // the release for frame 5 at index 5, without a frame of delay.
    EXPECT_EQ(seen, (std::vector<std::string>{"---", "---", "DH-", "-H-", "-H-", "--U", "---"}));
}

TEST_F(ActionMapTest, ActionFedBySeveralSourcesGoesDownOnceAndUpWhenTheLastLets) {
    Play(
        "0 pad add 0\n"
        "1 key down Return\n"
        "2 pad button down 0 a\n"
        "3 key up Return\n"
        "4 pad button up 0 a\n");
    auto seen = Frames(6, [] { return States("Submit"); });
    // Frame 2 adds the pad button to the key already held and must not give a second "D". Frame 3
    // lets go of the key while the button still holds the action, so "U" waits for frame 4.
    EXPECT_EQ(seen, (std::vector<std::string>{"---", "DH-", "-H-", "-H-", "--U", "---"}));
}

TEST_F(ActionMapTest, PressAndReleaseInOneFrameShowsDownAndUp) {
    Play(
        "0 pad add 0\n"
        "1 pad button down 0 dpup\n"
        "1 pad button up 0 dpup\n");
    auto seen = Frames(3, [] { return States("DPadUp"); });
    // Held is false because the button is already up when the frame is sampled, yet down is still
    // reported, so a tap shorter than a frame is not lost.
    EXPECT_EQ(seen, (std::vector<std::string>{"---", "D-U", "---"}));
}

struct AxisCase {
    const char* script;  // events of frame 0, after "0 pad add 0"
    const char* action;
    float expected;
};

TEST_F(ActionMapTest, AxisValuesAfterDeadZoneKeysAndSum) {
    // Travel beyond the dead zone of 0.2 is stretched back to the full range: 0.6 gives 0.4 / 0.8
    // = 0.5, and 0.15 gives 0. Sources are then added up. Left and Right cancel to 0, and a key at
    // 1 plus the stick at 0.5 makes 1.5, which is cut to 1.
    const AxisCase cases[] = {
        {"0 pad axis 0 leftx 1", "Move Horizontal", 1.0f},
        {"0 pad axis 0 leftx -1", "Move Horizontal", -1.0f},
        {"0 pad axis 0 lefty 1", "Move Vertical", 1.0f},       // y up
        {"0 pad axis 0 leftx 0.15", "Move Horizontal", 0.0f},  // inside the dead zone
        {"0 pad axis 0 leftx 0.6", "Move Horizontal", (0.6f - 0.2f) / (1.0f - 0.2f)},
        {"0 key down Left", "Move Horizontal", -1.0f},
        {"0 key down Left\n0 key down Right", "Move Horizontal", 0.0f},
        {"0 key down Right\n0 pad axis 0 leftx 0.6", "Move Horizontal", 1.0f},  // clamped sum
        {"0 pad axis 0 lefttrigger 1", "ShoulderL", 1.0f},
        {"0 pad button down 0 rightshoulder", "ShoulderR", 1.0f},
        {"0 pad button down 0 a", "Submit", 1.0f},
    };
    for (const AxisCase& c : cases) {
        // The cases share one fixture, so the input state, the script and the frame counter all go
        // back to the start. Otherwise a key from the previous case would still be held, and
        // events dated frame 0 would lie in the past.
        eng::InputSystem::Reset();
        script = {};
        frame = 0;
        Play(std::string("0 pad add 0\n") + c.script + "\n");
        Step();
        // Exact comparison works because the expected value is computed with the same float
        // expression as the rescaling it checks.
        EXPECT_EQ(ActionMap::GetAxis(c.action), c.expected) << c.script;
        EXPECT_EQ(ActionMap::GetAxisRaw(c.action), c.expected) << c.script;
    }
}

TEST_F(ActionMapTest, AxesCountAsButtonsBeyondTheThreshold) {
    Play(
        "0 pad add 0\n"
        "1 pad axis 0 leftx 0.5\n"  // 0.375 after the dead zone
        "2 pad axis 0 leftx 1\n"
        "3 pad axis 0 leftx 0\n");
    // The extra character shows whether any button is active. Half travel is 0.375 after the dead
    // zone and does not count as a press, while full travel does, so the threshold lies between
    // the two.
    auto seen = Frames(4, [] { return States("Move Horizontal") + (ActionMap::GetAnyButton() ? "*" : "."); });
    EXPECT_EQ(seen, (std::vector<std::string>{"---.", "---.", "DH-*", "--U."}));
}

TEST_F(ActionMapTest, KeyHeldWhenTheMapLoadsIsHeldNotPressed) {
    Play("0 key down Return\n");
    // The key has to be down before the map is loaded; that order is the point of the test.
    // Reloading must not turn a key that was already held into a new press, or a menu could react
    // to it at once.
    Step();
    std::string error;
    ASSERT_TRUE(ActionMap::Load(ActionMap::DefaultPath(), error)) << error;
    EXPECT_TRUE(ActionMap::GetButton("Submit"));
    EXPECT_FALSE(ActionMap::GetButtonDown("Submit"));
}

TEST_F(ActionMapTest, UnknownActionIsLoggedOnceAndReadsIdle) {
    const std::string name = inputtest::Fresh("Jump");
    // Must exist before the first query, since the message is written at that moment.
    eng::LogCapture log;
    Play("0 key down Return\n");
    Step();
    EXPECT_FALSE(ActionMap::GetButton(name));
    EXPECT_FALSE(ActionMap::GetButtonDown(name));
    EXPECT_EQ(ActionMap::GetAxis(name), 0.0f);
    // Three queries of the same missing name, two for buttons and one for the axis, share a single
    // log line. Code that polls each frame would otherwise flood the log.
    EXPECT_EQ(log.Count("input: no action named '" + name + "'; reads as idle"), 1);
}

TEST_F(ActionMapTest, ShippedMapHasEveryActionTheGameReads) {
    for (const char* name : {"Move Horizontal", "Move Vertical", "Submit", "Cancel", "Start", "DPadUp", "DPadDown",
                             "DPadLeft", "DPadRight", "ShoulderL", "ShoulderR"})
        EXPECT_TRUE(ActionMap::HasAction(name)) << name;
}

TEST_F(ActionMapTest, ShippedMapDrivesTheStickFromTheArrowKeys) {
    Play("0 key down Up\n0 key down Left\n");
    Step();
    EXPECT_EQ(ActionMap::GetAxis("Move Vertical"), 1.0f);
    EXPECT_EQ(ActionMap::GetAxis("Move Horizontal"), -1.0f);
}

struct DataErrorCase {
    const char* json;
    // Only the beginning of the message is compared, so an entry may stop early, as the one for a
    // dead zone of -0.1 does.
    const char* message;
};

TEST(ActionMapData, ErrorsNameTheActionTheBindingAndTheFault) {
    // Bindings and unnamed actions are counted from 1 in messages: the misspelt key is the second
    // entry and is reported as binding 2. A dead zone of exactly 1 is refused because rescaling
    // divides by 1 minus the dead zone, which would be 0.
    const DataErrorCase cases[] = {
        {R"({"actions": [{"name": "Submit", "bindings": [{"key": "Return"}, {"key": "Retrun"}]}]})",
         "map.json: action 'Submit', binding 2: unknown key name 'Retrun'"},
        {R"({"actions": [{"name": "Submit", "bindings": [{"padButton": "triangle"}]}]})",
         "map.json: action 'Submit', binding 1: unknown pad button 'triangle'"},
        {R"({"actions": [{"name": "Move", "bindings": [{"padAxis": "+leftx"}]}]})",
         "map.json: action 'Move', binding 1: unknown pad axis '+leftx'"},
        {R"({"actions": [{"name": "A", "bindings": [{"key": "A", "padButton": "a"}]}]})",
         "map.json: action 'A', binding 1: needs exactly one of \"key\", \"padButton\" or \"padAxis\""},
        {R"({"actions": [{"name": "A", "bindings": [{"key": "A", "deadZone": 0.1}]}]})",
         "map.json: action 'A', binding 1: \"deadZone\" applies to pad axes only"},
        {R"({"actions": [{"name": "A", "bindings": [{"padAxis": "leftx", "deadZone": 1}]}]})",
         "map.json: action 'A', binding 1: \"deadZone\" must be a number from 0 up to (not including) 1, got 1"},
        {R"({"actions": [{"name": "A", "bindings": [{"key": "A", "scale": 0}]}]})",
         "map.json: action 'A', binding 1: \"scale\" must be a non-zero number, got 0"},
        {R"({"actions": [{"name": "A", "bindings": [{"button": "a"}]}]})",
         "map.json: action 'A', binding 1: unknown field \"button\""},
        {R"({"actions": [{"name": "A", "bindings": []}, {"name": "A", "bindings": []}]})",
         "map.json: action 'A' is defined twice"},
        {R"({"actions": [{"name": "A"}]})", "map.json: action 'A': needs a \"bindings\" list"},
        {R"({"actions": [{"bindings": []}]})", "map.json: action 1: needs a \"name\""},
        {R"({"action": []})", "map.json: unknown field \"action\""},
        {R"({"deadZone": -0.1, "actions": []})", "map.json: \"deadZone\" must be a number from 0"},
        {R"([])", "map.json: the top level must be an object"},
        {R"({"actions": [)", "map.json: not valid JSON"},
    };
    for (const DataErrorCase& c : cases) {
        std::string error;
        // The second argument is just the label that opens each message; the text comes from
        // memory and no file is read.
        EXPECT_FALSE(ActionMap::LoadText(c.json, "map.json", error)) << c.json;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
    }
}

TEST(ActionMapData, FailedLoadKeepsTheMapInUse) {
    std::string error;
    ASSERT_TRUE(ActionMap::LoadText(R"({"actions": [{"name": "Fire", "bindings": [{"key": "F"}]}]})", "a", error))
        << error;
    // The action "Other" is well formed apart from its key name, so the load fails only once a
    // binding is examined. The names checked next show that nothing from the failed text reached
    // the map in use.
    EXPECT_FALSE(ActionMap::LoadText(R"({"actions": [{"name": "Other", "bindings": [{"key": "??"}]}]})", "b", error));
    EXPECT_TRUE(ActionMap::HasAction("Fire"));
    EXPECT_FALSE(ActionMap::HasAction("Other"));
    EXPECT_EQ(ActionMap::ActionNames(), (std::vector<std::string>{"Fire"}));
    // The map is static and outlives the test, so it is emptied here to keep "Fire" out of
    // whatever runs next in the same process.
    ActionMap::Clear();
}

TEST(ActionMapData, MissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(ActionMap::Load("/nonexistent/actions.json", error));
    EXPECT_EQ(error, "/nonexistent/actions.json: cannot open the action map");
}

}  // namespace
