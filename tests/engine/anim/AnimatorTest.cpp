#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {

// Stand-ins for the renderer and a collider, so these tests need neither.
class AnimTestSprite : public Component {
public:
    std::string sprite;
    Color color = Color::white();
    float glow = 0;
    bool lit = false;
    int mode = 0;
};
class AnimTestCollider : public Component {
public:
    bool enabled = true;
};
// Counts OnDisable calls, so a test can tell a proper SetEnabled(false) from a bare write to a
// flag.
class AnimTestSwitch : public Behaviour {
public:
    int disables = 0;
    void OnDisable() override { ++disables; }
};
// Target for animation events. Each handler goes through Record, so a test can check which events
// ran, in which order, and where the playhead stood at that moment.
class AnimTestReceiver : public Behaviour {
public:
    std::vector<std::string> calls;
    std::vector<float> times;  // normalised time of each call
    // Reads the playhead from inside the event call, so the stored time is what a handler sees,
    // which can lie past the event's own time when a step jumped over it.
    void Record(const char* what) {
        calls.emplace_back(what);
        times.push_back(GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime);
    }
    void Step() { Record("Step"); }
    void Fire() { Record("Fire"); }
    void Finish() { Record("Finish"); }
    void Tick() { Record("Tick"); }
    void Half() { Record("Half"); }
    // Records before it calls Play, so the stored time still belongs to the state that fired the
    // event and not to the idle state it switches to.
    void PlayIdle() {
        Record("PlayIdle");
        GetComponent<Animator>()->Play("Actor_Idle");
    }
    int Count(const std::string& what) const { return static_cast<int>(std::count(calls.begin(), calls.end(), what)); }
};

}  // namespace

// The strings are the names that controller tracks use for these fields. The parser table below
// relies on them too: its errors about AnimTestSprite.sprite and AnimTestSprite.mode need this
// class to be registered, or they would turn into unknown component errors.
GLANCE_COMPONENT(AnimTestSprite, Component) {
    r.Field("sprite", &AnimTestSprite::sprite)
        .Field("color", &AnimTestSprite::color)
        .Field("glow", &AnimTestSprite::glow)
        .Field("lit", &AnimTestSprite::lit)
        .Field("mode", &AnimTestSprite::mode);
}
// This registered enabled field is what separates the collider from AnimTestSprite, which has none
// and is therefore refused as the target of an enabled track.
GLANCE_COMPONENT(AnimTestCollider, Component) { r.Field("enabled", &AnimTestCollider::enabled); }
GLANCE_COMPONENT(AnimTestSwitch, Behaviour) {}
// Events find their handler by these names. Record and Count are left out, since they are helpers
// for the test and not event targets.
GLANCE_COMPONENT(AnimTestReceiver, Behaviour) {
    r.Method("Step", &AnimTestReceiver::Step)
        .Method("Fire", &AnimTestReceiver::Fire)
        .Method("Finish", &AnimTestReceiver::Finish)
        .Method("Tick", &AnimTestReceiver::Tick)
        .Method("Half", &AnimTestReceiver::Half)
        .Method("PlayIdle", &AnimTestReceiver::PlayIdle);
}

// Gives each test a fresh actor whose animator has its controller set but has not been played or
// stepped yet.
class AnimatorTest : public WorldTest {
protected:
    // The member initialiser saves the old library root before the body replaces it. The root is
    // static state shared by all tests, so the destructor has to put it back.
    AnimatorTest() : previousRoot(AnimationLibrary::Root()) {
        AnimationLibrary::SetRoot(GLANCE_TEST_DATA "/anim");
        GameObject* go = GameObject::Create("Actor");
        body = GameObject::Create("Body", go->transform());
        hitbox = GameObject::Create("Hitbox", go->transform());
        collider = hitbox->AddComponent<AnimTestCollider>();
        sprite = go->AddComponent<AnimTestSprite>();
        receiver = go->AddComponent<AnimTestReceiver>();
        toggled = go->AddComponent<AnimTestSwitch>();
        anim = go->AddComponent<Animator>();
        anim->controller = "AnimTestActor";
    }
    ~AnimatorTest() override { AnimationLibrary::SetRoot(previousRoot); }

    // The value is not wrapped to 0..1: it counts whole loops as well, so 1.5 means halfway
    // through the second pass, and it can be negative.
    float NormTime() { return anim->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    bool IsIn(const char* state) { return anim->GetCurrentAnimatorStateInfo(0).IsName(state); }

    std::string previousRoot;
    GameObject* body;
    GameObject* hitbox;
    AnimTestCollider* collider;
    AnimTestSprite* sprite;
    AnimTestReceiver* receiver;
    AnimTestSwitch* toggled;
    Animator* anim;
};

// No Play and no step comes before the first query, so asking for the state info must be enough to
// load the controller and enter its default state. The second half sets up an Animator purely by
// class and field names, as scene data does.
TEST_F(AnimatorTest, StartsInTheDefaultStateAndIsRegisteredForSceneData) {
    EXPECT_TRUE(IsIn("Actor_Idle"));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Actor_Idle"));
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Actor_Idle"));

    const ClassInfo* info = ComponentRegistry::Find("Animator");
    ASSERT_NE(info, nullptr);
    GameObject* other = GameObject::Create("Other");
    auto* a = dynamic_cast<Animator*>(other->AddComponent("Animator"));
    ASSERT_NE(a, nullptr);
    {
        // Neither field used here refers to another object, so a resolver that drops every
        // deferred reference is enough.
        struct Nothing : RefResolver {
            void Defer(Component&, const std::string&, std::function<void(GameObject*)>) override {}
        } refs;
        info->FindField("controller")->apply(*a, Json("AnimTestActor"), refs);
        info->FindField("updateMode")->apply(*a, Json(1), refs);
    }
    EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
    EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Actor_Walk")));
}

// Play without a time leaves a state that is already running alone, while an explicit time moves
// the playhead even within the same state. Both the name and the hash overload must follow this,
// and layer -1 is accepted as well as layer 0.
TEST_F(AnimatorTest, PlayKeepsARunningStateAndPlayWithTimeRestartsIt) {
    anim->Play("Actor_Walk");
    anim->Evaluate(0.3f);
    anim->Play("Actor_Walk");
    EXPECT_FLOAT_EQ(NormTime(), 0.3f);
    anim->Play(Animator::StringToHash("Actor_Walk"), 0);
    EXPECT_FLOAT_EQ(NormTime(), 0.3f);

    anim->Play("Actor_Walk", 0, 0.0f);
    EXPECT_FLOAT_EQ(NormTime(), 0.0f);
    anim->Evaluate(0.3f);
    anim->Play(Animator::StringToHash("Actor_Walk"), -1, 0.1f);
    EXPECT_FLOAT_EQ(NormTime(), 0.1f);

    // A finished once-clip is still the running state: Play alone does not replay it.
    anim->Play("Actor_Attack");
    // Two seconds of a 0.5 s clip put the playhead at 4.0. If the next Play restarted the state,
    // it would drop back to 0 and fail the check for more than 1.
    anim->Evaluate(2.0f);
    anim->Play("Actor_Attack");
    EXPECT_GT(NormTime(), 1.0f);
    EXPECT_EQ(sprite->sprite, "attack_2");
}

TEST_F(AnimatorTest, PlayAtANormalisedTimeShowsThatFrame) {
    struct Case {
        const char* state;
        float t;
        float advance;  // seconds evaluated after the Play
        const char* sprite;
    };
    // The idle loop lasts 1 s and shows four frames of 0.25 each: 2.6 keeps the fraction 0.6, and
    // 0.6 * 4 = 2.4 picks idle_2. The attack lasts 0.5 s, so 0.2 s moves it by 0.4: from -0.5 it
    // reaches -0.1, still before its start and on attack_0, while 0.5 s brings it to 0.5 and
    // attack_1.
    const Case cases[] = {
        {"Actor_Idle", 0.5f, 0, "idle_2"},
        {"Actor_Idle", -0.25f, 0, "idle_3"},  // a loop wraps backwards
        {"Actor_Idle", 2.6f, 0, "idle_2"},    // and forwards
        {"Actor_Idle", -0.25f, 0.5f, "idle_1"},
        {"Actor_Attack", -0.5f, 0, "attack_0"},  // a once-clip waits at its first frame
        {"Actor_Attack", -0.5f, 0.2f, "attack_0"},
        {"Actor_Attack", -0.5f, 0.5f, "attack_1"},
        {"Actor_Attack", 1.5f, 0, "attack_2"},  // and holds its last
        {"Actor_Attack", 0.6f, 0, "attack_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.t));
        anim->Play(c.state, 0, c.t);
        // Checked before Evaluate, because the start time must come back exactly as given, even
        // when it is negative or above 1. Only the choice of frame wraps or clamps it.
        EXPECT_FLOAT_EQ(NormTime(), c.t);
        anim->Evaluate(c.advance);
        EXPECT_EQ(sprite->sprite, c.sprite);
    }
    for (int i = 0; i < 50; ++i) {
        float t = Random::value();
        anim->Play("Actor_Idle", -1, t);
        // With no argument, Evaluate writes the pose at the current playhead without moving it, as
        // the time check after it confirms.
        anim->Evaluate();
        EXPECT_FLOAT_EQ(NormTime(), t);
        int frame = static_cast<int>(t * 4) % 4;  // t = 1 wraps to the first frame
        EXPECT_EQ(sprite->sprite, "idle_" + std::to_string(frame)) << "t = " << t;
    }
}

// Normalised time is elapsed time divided by clip length: 90 frames of a 1 s clip give 1.5, and 60
// frames of a 0.5 s clip give 2.0. The tolerance allows for the rounding that builds up over many
// small float additions.
TEST_F(AnimatorTest, NormalisedTimeKeepsGrowingWhileLoopsWrapAndOnceClipsHold) {
    Step(90);  // 1.5 s of the looping idle
    auto idle = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(idle.normalizedTime, 1.5f, 1e-3f);
    EXPECT_TRUE(idle.loop);
    EXPECT_FLOAT_EQ(idle.length, 1.0f);
    EXPECT_EQ(sprite->sprite, "idle_2");

    anim->Play("Actor_Attack");
    Step(60);  // 1 s of a 0.5 s once-clip
    auto attack = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(attack.normalizedTime, 2.0f, 1e-3f);
    EXPECT_FALSE(attack.loop);
    EXPECT_EQ(sprite->sprite, "attack_2");
}

TEST_F(AnimatorTest, SpeedZeroAndDisablingFreezeThePlayhead) {
    anim->Play("Actor_Idle", 0, 0.3f);
    anim->speed = 0;
    Step(30);
    EXPECT_FLOAT_EQ(NormTime(), 0.3f);
    anim->speed = -2;  // never runs backwards
    Step(30);
    EXPECT_FLOAT_EQ(NormTime(), 0.3f);

    // 15 frames are 0.25 s, doubled by the speed to 0.5, so the playhead goes from 0.3 to 0.8.
    anim->speed = 2;
    Step(15);
    EXPECT_NEAR(NormTime(), 0.8f, 1e-4f);

    anim->SetEnabled(false);
    // A value no track would produce, so any write by the disabled animator would show. Once
    // enabled again, one frame adds 2/60, and 0.833 * 4 = 3.3 picks idle_3, which proves the track
    // writes again.
    sprite->sprite = "set by code";
    Step(30);
    EXPECT_NEAR(NormTime(), 0.8f, 1e-4f);
    EXPECT_EQ(sprite->sprite, "set by code");  // a frozen animator writes nothing
    anim->SetEnabled(true);
    Step(1);
    EXPECT_NEAR(NormTime(), 0.8f + 2.0f / 60.0f, 1e-4f);
    EXPECT_EQ(sprite->sprite, "idle_3");
}

// Both animators run through the same 30 frames. The fixture's own one uses scaled time and stays
// at 0, which shows that the other moved because of its update mode and not because the time scale
// was ignored.
TEST_F(AnimatorTest, UnscaledModeRunsWhileTheTimeScaleIsZero) {
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<AnimTestSprite>();
    auto* unscaled = other->AddComponent<Animator>();
    unscaled->controller = "AnimTestActor";
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    Time::timeScale = 0;
    Step(30);
    EXPECT_FLOAT_EQ(NormTime(), 0.0f);
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

// The WalkDir parameter multiplies the speed of the walk state: at 2, an Evaluate of 0.1 s moves
// the 1 s clip by 0.2. Unlike Animator::speed, which stops at zero, a negative parameter does run
// the state backwards.
TEST_F(AnimatorTest, SpeedParameterScalesAndReversesAState) {
    anim->Play("Actor_Walk");
    anim->SetFloat("WalkDir", 2);
    EXPECT_FLOAT_EQ(anim->GetFloat("WalkDir"), 2.0f);
    anim->Evaluate(0.1f);
    EXPECT_FLOAT_EQ(NormTime(), 0.2f);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).speedMultiplier, 2.0f);

    anim->Play("Actor_Walk", 0, 0);
    anim->SetFloat(Animator::StringToHash("WalkDir"), -1);
    anim->Evaluate(0.25f);
    EXPECT_FLOAT_EQ(NormTime(), -0.25f);
    EXPECT_EQ(sprite->sprite, "walk_1");  // the loop runs backwards through its end
    EXPECT_EQ(receiver->Count("Step"), 0);
    // The playhead goes from -0.25 to -0.85 and so crosses -0.75, which is 0.25 within the loop
    // before zero. The earlier steps, 0 to 0.2 and 0 to -0.25, miss that point, so this is the
    // first Step event.
    anim->Evaluate(0.6f);  // passes 0.25 of the previous loop, backwards
    EXPECT_EQ(receiver->Count("Step"), 1);
}

TEST_F(AnimatorTest, HostileNumbersNeitherHangNorReachTheTargets) {
    LogCapture log;
    // A start time that is not a number falls back to 0. A parameter that is not finite is refused
    // and logged, and the old value of 1 stays in force.
    anim->Play("Actor_Walk", 0, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(NormTime(), 0.0f);
    anim->SetFloat("WalkDir", std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(anim->GetFloat("WalkDir"), 1.0f);
    EXPECT_TRUE(log.Contains("WalkDir"));

    anim->SetFloat("WalkDir", 1e4f);  // ten thousand loops in one step: a capped burst of events
    anim->Evaluate(1);
    // Ten thousand passes would mean as many calls, but a single Evaluate stops at 256. The count
    // is not reset afterwards, so the two huge steps below may add 256 each, which gives the limit
    // of 3 * 256.
    EXPECT_EQ(receiver->Count("Step"), 256);
    anim->SetFloat("WalkDir", 3e38f);  // beyond any precision: no stall, no infinity
    anim->Evaluate(1e6f);
    anim->Evaluate(1e6f);
    EXPECT_LE(receiver->Count("Step"), 3 * 256);
    EXPECT_TRUE(std::isfinite(NormTime()));

    // The refused NaN leaves the modifier at its default, so the squash has its full size of 1.5
    // by 0.5. Had it got through, the NaN would have ended up in the transform.
    anim->SetFloat("SquashModifier", std::numeric_limits<float>::quiet_NaN());
    anim->Play("Actor_Squash");
    anim->Evaluate(1);
    EXPECT_EQ(anim->transform()->localScale(), Vector3(1.5f, 0.5f, 1));
}

// Tick sits at 0 and Half at 0.5 of a 1 s loop. The first step after a Play includes its starting
// point; later steps exclude their start and include their end, so an event on the border of two
// steps fires once. From 1.0 in two steps of 0.5, Tick fires at 1.0 and 2.0 and Half at 1.5.
TEST_F(AnimatorTest, EventsFireOncePerPassOfTheirTime) {
    struct Case {
        const char* name;
        float start;
        std::vector<float> steps;
        int ticks, halves;
    };
    const std::vector<Case> cases = {
        {"start time counts on the first step", 0, {0.1f}, 1, 0},
        {"small steps across the middle", 0.4f, {0.05f, 0.05f, 0.05f}, 0, 1},
        {"a step that jumps over the event", 0.2f, {0.6f}, 0, 1},
        {"across the loop seam", 0.9f, {0.2f}, 1, 0},
        {"a step over several loops", 0.1f, {2.0f}, 2, 2},
        {"a step ending on the event fires it once", 0.25f, {0.25f, 0.1f}, 0, 1},
        {"a zero step at the start fires the start once", 0.5f, {0, 0, 0.1f}, 0, 1},
        {"a whole loop from a loop boundary", 1.0f, {0.5f, 0.5f}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        receiver->calls.clear();
        // The explicit start time forces a restart even though the previous case left the same
        // state running, so each case begins with a first step of its own.
        anim->Play("Actor_Tick", 0, c.start);
        for (float dt : c.steps) anim->Evaluate(dt);
        EXPECT_EQ(receiver->Count("Tick"), c.ticks);
        EXPECT_EQ(receiver->Count("Half"), c.halves);
    }
}

// The frames cover twice the length of the clip, so an event that fired again while the last frame
// is held would show up as a third call. The times are lower bounds, because the playhead has
// moved to the end of the frame's step before the handler reads it.
TEST_F(AnimatorTest, OnceClipEventsFireOnceInOrderThroughTheFrameLoop) {
    anim->Play("Actor_Attack");
    Step(60);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Fire", "Finish"}));
    ASSERT_EQ(receiver->times.size(), 2u);
    EXPECT_GE(receiver->times[0], 0.5f);
    EXPECT_GE(receiver->times[1], 1.0f);
}

// The handler calls Play in the middle of the event pass. The rest of the old state's events must
// be dropped, here Fire, and the unused part of the step is not carried over, so idle starts at
// exactly 0.
TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheOldStatesPass) {
    anim->Play("Actor_Chain");
    anim->Evaluate(0.9f);  // jumps over PlayIdle (0.25) and Fire (0.5)
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"PlayIdle"}));
    EXPECT_TRUE(IsIn("Actor_Idle"));
    EXPECT_FLOAT_EQ(NormTime(), 0.0f);
}

TEST_F(AnimatorTest, TracksWriteTransformsColoursAndFields) {
    Vector3 start = anim->transform()->localPosition();
    // The position track sets x and y only. A z of 3 shows whether the animator keeps the existing
    // depth or overwrites it.
    anim->transform()->SetLocalPosition({start.x, start.y, 3});
    anim->Play("Actor_Bob");
    anim->Evaluate(0.5f);
    EXPECT_EQ(anim->transform()->localPosition(), Vector3(5, -10, 3));  // z kept
    EXPECT_FLOAT_EQ(body->transform()->localRotation(), 45.0f);
    EXPECT_EQ(body->transform()->localScale(), Vector3(1.5f, 2, 1));
    EXPECT_EQ(sprite->color, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(sprite->glow, 2.0f);
    EXPECT_TRUE(sprite->lit);
    EXPECT_EQ(sprite->mode, 1);
    // At 0.8 the two kinds of field track differ: glow is interpolated along 4 * t, from 2.0 to
    // 3.2, while mode jumps from 1 to 7 with nothing in between.
    anim->Evaluate(0.3f);
    EXPECT_EQ(sprite->mode, 7);
    EXPECT_FLOAT_EQ(sprite->glow, 3.2f);

    // The modifier scales the distance from 1. At 0.5, the full squash of 1.5 by 0.5 shrinks to
    // 1.25 by 0.75.
    anim->SetFloat("SquashModifier", 0.5f);
    anim->Play("Actor_Squash");
    anim->Evaluate(1);
    EXPECT_EQ(anim->transform()->localScale(), Vector3(1.25f, 0.75f, 1));
}

TEST_F(AnimatorTest, EnabledTracksSwitchCollidersAndBehaviours) {
    anim->Play("Actor_Attack");
    anim->Evaluate();
    EXPECT_FALSE(collider->enabled);
    // 0.3 s of the 0.5 s attack is 0.6, where the hitbox is on. The next step ends at 1.2, past
    // the end, where the clip holds its last value, off.
    anim->Evaluate(0.3f);
    EXPECT_TRUE(collider->enabled);
    anim->Evaluate(0.3f);
    EXPECT_FALSE(collider->enabled);

    toggled->SetEnabled(false);
    // Disabling the behaviour by hand has just run OnDisable. The reset leaves only the switch
    // made by the animator to be counted.
    toggled->disables = 0;
    anim->Play("Actor_Guard");
    anim->Evaluate();
    EXPECT_TRUE(toggled->enabled());
    anim->Evaluate(0.6f);
    EXPECT_FALSE(toggled->enabled());
    EXPECT_EQ(toggled->disables, 1);
}

// A failed Play must not disturb the running walk or its playhead. Six Play calls through two
// overloads and three SetFloat calls yield one line per name, so a mistake repeated every frame
// cannot flood the log.
TEST_F(AnimatorTest, MissingStatesParametersAndTargetsLogOnceAndChangeNothing) {
    LogCapture log;
    anim->Play("Actor_Walk", 0, 0.4f);
    for (int i = 0; i < 3; ++i) {
        anim->Play("Actor_Nope");
        anim->Play("Actor_Nope", 0, 0.5f);
        anim->SetFloat("NoSuchParam", 1);
    }
    EXPECT_TRUE(IsIn("Actor_Walk"));
    EXPECT_FLOAT_EQ(NormTime(), 0.4f);
    EXPECT_FLOAT_EQ(anim->GetFloat("NoSuchParam"), 0.0f);
    int nope = 0, param = 0;
    for (const std::string& line : log.Lines()) {
        nope += line.find("Actor_Nope") != std::string::npos;
        param += line.find("NoSuchParam") != std::string::npos;
    }
    EXPECT_EQ(nope, 1);
    EXPECT_EQ(param, 1);

    log.Clear();
    anim->Play("Actor_Lost");
    for (int i = 0; i < 3; ++i) anim->Evaluate(0.6f);
    EXPECT_EQ(log.Lines().size(), 2u);  // the missing child and the event nobody receives
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_TRUE(log.Contains("Unheard"));
}

// A file that cannot be parsed leaves the animator without a controller: queries still work and
// return a zero hash. Changing the controller name afterwards loads again, so the failure does not
// stick to the animator.
TEST_F(AnimatorTest, ABrokenControllerFileLogsOneLineAndPlaysNothing) {
    LogCapture log;
    anim->controller = "AnimTestBroken";
    anim->Play("Broken_Idle");
    anim->Evaluate(0.5f);
    EXPECT_EQ(anim->Controller(), nullptr);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
    ASSERT_GE(log.Lines().size(), 1u);
    // Searching backwards from position 0 matches at the start or nowhere, so this is a test for a
    // prefix. The line and column must point at the fault in the file.
    EXPECT_EQ(log.Lines()[0].rfind("anim/AnimTestBroken.json:3:33: ", 0), 0u) << log.Lines()[0];

    anim->controller = "../AnimTestActor";  // resource names stay inside the folder
    EXPECT_EQ(anim->Controller(), nullptr);
    anim->controller = "AnimTestActor";
    EXPECT_NE(anim->Controller(), nullptr);
    EXPECT_TRUE(IsIn("Actor_Idle"));
}

TEST(AnimatorControllerParse, MalformedDataIsOneLineNamingFileAndPlace) {
    struct Case {
        const char* text;
        const char* error;  // the whole message must start with this
    };
    // Text that is not valid JSON is reported by line and column, valid JSON with wrong content by
    // its path in the data. The first text has 30 characters and lacks its closing braces, so the
    // error is at column 31, just past the end.
    const Case cases[] = {
        {"{\"states\": {\"A\": {\"length\": 1}", "anim/Bad.json:1:31: "},
        {"[]", "anim/Bad.json: expects an object"},
        {"{\"states\": {}}", "anim/Bad.json: states: expects"},
        {"{\"states\": {\"A\": {\"lenght\": 1}}}", "anim/Bad.json: states.A: unknown key \"lenght\""},
        {"{\"states\": {\"A\": {\"length\": 0}}}", "anim/Bad.json: states.A.length: "},
        {"{\"states\": {\"A\": {\"length\": 1e300}}}", "anim/Bad.json: states.A.length: "},
        {"{\"states\": {\"A\": {\"length\": 1, \"tracks\": [{\"type\": \"wobble\"}]}}}",
         "anim/Bad.json: states.A.tracks[0].type: unknown track type"},
        {"{\"states\": {\"A\": {\"length\": 1, \"tracks\": [{\"type\": \"float\", \"component\": \"Nope\", \"field\": "
         "\"x\", \"keys\": [[0, 1]]}]}}}",
         "anim/Bad.json: states.A.tracks[0].component: unknown component class Nope"},
        {"{\"states\": {\"A\": {\"length\": 1, \"tracks\": [{\"type\": \"float\", \"component\": \"AnimTestSprite\", "
         "\"field\": \"sprite\", \"keys\": [[0, 1]]}]}}}",
         "anim/Bad.json: states.A.tracks[0].field: AnimTestSprite.sprite"},
        {"{\"states\": {\"A\": {\"length\": 1, \"tracks\": [{\"type\": \"value\", \"component\": \"AnimTestSprite\", "
         "\"field\": \"mode\", \"keys\": [[0, \"seven\"]]}]}}}",
         "anim/Bad.json: states.A.tracks[0].keys[0]: AnimTestSprite.mode"},
        {"{\"states\": {\"A\": {\"length\": 1, \"tracks\": [{\"type\": \"sprite\", \"component\": \"AnimTestSprite\", "
         "\"keys\": [[0.5, \"a\"], [0.2, \"b\"]]}]}}}",
         "anim/Bad.json: states.A.tracks[0].keys[1]: keys out of time order"},
        {"{\"states\": {\"A\": {\"length\": 1, \"tracks\": [{\"type\": \"position\", \"keys\": [[2, [0, 0]]]}]}}}",
         "anim/Bad.json: states.A.tracks[0].keys[0]: time outside"},
        {"{\"states\": {\"A\": {\"length\": 1, \"tracks\": [{\"type\": \"enabled\", \"component\": \"AnimTestSprite\", "
         "\"keys\": [[0, true]]}]}}}",
         "anim/Bad.json: states.A.tracks[0].component: AnimTestSprite has no enabled flag"},
        {"{\"states\": {\"A\": {\"length\": 1, \"speedParameter\": \"Gone\"}}}",
         "anim/Bad.json: states.A.speedParameter: unknown parameter Gone"},
        {"{\"states\": {\"A\": {\"length\": 1, \"events\": [{\"time\": 0.5}]}}}",
         "anim/Bad.json: states.A.events[0].method: "},
        {"{\"states\": {\"A\": {\"length\": 1, \"events\": [{\"time\": 0.5, \"method\": \"F\", \"int\": 1, \"float\": "
         "2}]}}}",
         "anim/Bad.json: states.A.events[0]: an event takes one argument at most"},
        {"{\"default\": \"B\", \"states\": {\"A\": {\"length\": 1}}}", "anim/Bad.json: default: no state B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AnimatorController out;
        std::string error;
        EXPECT_FALSE(AnimatorController::Parse(std::string(c.text), "anim/Bad.json", out, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST_F(AnimatorTest, RequirementsReportEveryMissingStateLengthAndEvent) {
    // Declarations are kept in static storage. Clearing here drops what other code has declared,
    // and clearing again right after the check keeps these entries out of later tests.
    AnimatorRequirements::Clear();
    AnimatorRequirements::Declare("AnimTestActor", {{"Actor_Walk", 1.0f, {"Step"}}, {"Actor_Attack", 0.5f}});
    // A length of -1 is not compared, so Actor_Chain is reported for its event alone. The last
    // list holds events that may be in any state: Fire is found, Roar is not.
    AnimatorRequirements::Declare(
        "AnimTestActor", {{"Actor_Run"}, {"Actor_Idle", 0.75f}, {"Actor_Chain", -1, {"Finish"}}}, {"Fire", "Roar"});
    AnimatorRequirements::Declare("AnimTestMissing", {{"Missing_Idle"}});
    std::vector<std::string> problems = AnimatorRequirements::Check();
    AnimatorRequirements::Clear();
    // The whole list is compared, so the order matters and the satisfied first declaration must
    // add nothing. Actor_Lost appears although nothing declares it, because the check also looks
    // through the controller for events without a receiver.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "anim/AnimTestActor.json: missing state Actor_Run",
                            "anim/AnimTestActor.json: state Actor_Idle lasts 1 s, the code expects 0.75 s",
                            "anim/AnimTestActor.json: state Actor_Chain has no event Finish",
                            "anim/AnimTestActor.json: no state has an event Roar",
                            "anim/AnimTestActor.json: state Actor_Lost calls Unheard, which no registered class has",
                            "anim/AnimTestMissing.json: cannot open " GLANCE_TEST_DATA "/anim/AnimTestMissing.json",
                        }));
}
