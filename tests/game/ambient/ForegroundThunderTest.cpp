// Storm lighting: the dark level, the half-second strobe frame by frame, the automatic flash with
// its sound, explicit flashes without it, and the pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TileLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ForegroundThunder.h"
#include "game/level/GameMaster.h"
#include "game/level/TileLayerRenderer.h"
#include "game/state/TimeKeeper.h"
#include "game/world/BreakableBlock.h"
#include "game/world/Lock.h"
#include "support/WorldFixture.h"

namespace {

// DARK_BG follows from DARK by the rule that the background lies halfway between the level's
// colour and opaque black: 0.2 becomes 0.1, and alpha stays (1 + 1) / 2 = 1. Change the two
// together.
const eng::Color DARK{0.2f, 0.2f, 0.2f, 1};
const eng::Color DARK_BG{0.1f, 0.1f, 0.1f, 1};
const eng::Color WHITE = eng::Color::white();

// The channels are compared with a tolerance because the fades are worked out in float. EXPECT
// rather than ASSERT lets one failure report all four channels.
void ExpectColor(eng::Color got, eng::Color want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
}

// Reuses the parent if it exists, so "Deco" joins the tile layer under the "Foreground" that Build
// has already made instead of starting a second one.
eng::SpriteRenderer* SpriteUnder(const std::string& parentName, const std::string& name) {
    eng::GameObject* parent = eng::GameObject::Find(parentName);
    if (!parent) parent = eng::GameObject::Create(parentName);
    return eng::GameObject::Create(name, parent->transform())->AddComponent<eng::SpriteRenderer>();
}

}  // namespace

// A stormy level: a foreground of a tile layer and a sprite, a background, hazards, the
// layer above the foreground, a broken block and a lock (both switched off), and the thunder.
class ThunderTest : public WorldTest {
protected:
    // The tests count time in frames of dt seconds, so the fixed step and the delta cap are both
    // set before anything steps. It returns void because the ASSERT macros need that.
    void Build(float dt) {
        GameMaster::gamePaused = false;
        eng::Time::fixedStep = dt;
        TimeKeeper::capDeltaTime = dt;
        ASSERT_TRUE(eng::AudioDevice::EnsureOpen());
        // The play history belongs to the device and not to the fixture; without this,
        // ThunderPlays could count sounds from an earlier test.
        eng::AudioDevice::ClearHistory();

        eng::GameObject* fg = eng::GameObject::Create("Foreground");
        eng::GameObject* tiles = eng::GameObject::Create("Tiles", fg->transform());
        tileLayer = tiles->AddComponent<eng::TileLayer>();
        tiles->AddComponent<TileLayerRenderer>();
        fgSprite = SpriteUnder("Foreground", "Deco");
        bg = SpriteUnder("Background", "Sky");
        dg = SpriteUnder("Damage", "Spikes");
        above = SpriteUnder("AboveForeground", "Leaves");

        // Like the parts above, these must exist before the Step below, in which the thunder sets
        // itself up and gathers what it will colour.
        block = Switched("Block", [](eng::GameObject* go) { go->AddComponent<BreakableBlock>(); });
        lock = Switched("Lock", [](eng::GameObject* go) { go->AddComponent<Lock>(); });

        std::string error;
        eng::GameObject* go =
            eng::SceneLoader::InstantiatePrefab("prefabs/ambient/ForegroundThunder.json", nullptr, &error);
        ASSERT_NE(go, nullptr) << error;
        thunder = go->GetComponent<ForegroundThunder>();
        ASSERT_NE(thunder, nullptr);
        Step();  // set-up, then the end of the first frame
        ASSERT_TRUE(thunder->initialized);
    }
    // The pause flag is static and outlives the test. Resetting it here also covers a test that an
    // ASSERT ends early while paused.
    ~ThunderTest() override { GameMaster::gamePaused = false; }

    template <class F>
    eng::SpriteRenderer* Switched(const std::string& name, F addScript) {
        // The object is switched off before any component is added, so the thunder can only gather
        // its renderer by searching inactive objects too.
        eng::GameObject* go = eng::GameObject::Create(name);
        go->SetActive(false);
        auto* sr = go->AddComponent<eng::SpriteRenderer>();
        addScript(go);
        return sr;
    }

    int ThunderPlays() {
        int n = 0;
        for (const auto& e : eng::AudioDevice::History())
            if (e.clip == "SFX/Thunder") ++n;
        return n;
    }

    // The foreground sprite stands for the level's current light, since SetColors gives it the
    // colour unchanged while the background gets a halved one.
    eng::Color Lit() { return fgSprite->color; }

    // Filled in by Build and null until then, so a test that does without Build can't use them.
    eng::TileLayer* tileLayer = nullptr;
    eng::SpriteRenderer *fgSprite = nullptr, *bg = nullptr, *dg = nullptr, *above = nullptr;
    eng::SpriteRenderer *block = nullptr, *lock = nullptr;
    ForegroundThunder* thunder = nullptr;
};

TEST_F(ThunderTest, AfterSetUpTheLevelIsDarkAndTheBackgroundDarker) {
    Build(1.0f / 60.0f);
    ExpectColor(tileLayer->color, DARK, "foreground tiles");
    ExpectColor(fgSprite->color, DARK, "foreground sprite");
    ExpectColor(dg->color, DARK, "hazards");
    ExpectColor(above->color, DARK, "above the foreground");
    ExpectColor(bg->color, DARK_BG, "background");
    // Gathered although switched off: a broken block is coloured all the same.
    ASSERT_EQ(thunder->blockRend.size(), 1u);
    ASSERT_EQ(thunder->lockRend.size(), 1u);
    ExpectColor(block->color, DARK, "block");
    ExpectColor(lock->color, DARK, "lock");
}

// The alpha of 0.5 matters: halfway to opaque is (0.5 + 1) / 2 = 0.75, whereas plain halving would
// give 0.25. No Step follows the call, so no frame can recolour the sprites before the check.
TEST_F(ThunderTest, SetColorsHalvesTheBackgroundTowardOpaqueBlack) {
    Build(1.0f / 60.0f);
    thunder->SetColors({0.8f, 0.6f, 0.4f, 0.5f});
    ExpectColor(bg->color, {0.4f, 0.3f, 0.2f, 0.75f}, "background");
    ExpectColor(fgSprite->color, {0.8f, 0.6f, 0.4f, 0.5f}, "foreground");
}

// Build is left out on purpose, so there is no foreground, background or hazard to find. Set-up
// and a running flash must both cope with empty lists.
TEST_F(ThunderTest, MissingLevelPartsAreSkipped) {
    GameMaster::gamePaused = false;
    TimeKeeper::capDeltaTime = 1.0f / 60.0f;
    auto* t = eng::GameObject::Create("ForegroundThunder")->AddComponent<ForegroundThunder>();
    Step(2);
    EXPECT_TRUE(t->initialized);
    t->Thunder();
    Step(3);
    EXPECT_TRUE(t->fgMesh.empty());
}

// Both counts must match dt: 30 / 60 and 25 * 0.02 give 0.5 s, 600 / 60 and 500 * 0.02 give 10 s.
// One flash length is even and the other odd, so one strobe ends on a dark frame and the other on
// a white one.
struct StrobeCase {
    const char* name;
    float dt;
    int flashFrames;  // frames of the strobe: 0.5 s worth
    int autoFrames;   // frames from set-up to the first automatic flash: 10 s worth
};

class ThunderStrobeTest : public ThunderTest, public ::testing::WithParamInterface<StrobeCase> {};

TEST_P(ThunderStrobeTest, ThunderStrobesEveryFrameForHalfASecondThenFadesFromWhite) {
    const StrobeCase& c = GetParam();
    Build(c.dt);
    Step(3);
    // As an electric attack calls it.
    ASSERT_EQ(ForegroundThunder::Find(), thunder);
    ForegroundThunder::Find()->Thunder();
    for (int f = 1; f <= c.flashFrames; ++f) {
        Step();
        ExpectColor(Lit(), f % 2 == 1 ? WHITE : DARK, "strobe frame " + std::to_string(f));
        ExpectColor(block->color, Lit(), "block follows, frame " + std::to_string(f));
    }
    EXPECT_EQ(thunder->tTime, 0) << "the flash is over after exactly half a second";
    // The flash ends on white, whatever its last frame showed, and fades from there.
    Step();
    // Each frame covers 10 * dt of the remaining way to dark. At 1/60 s that is a sixth, so red
    // goes from 1 to about 0.867; at 0.02 s it is a fifth, giving 0.84.
    float k = 10 * c.dt;
    float r = 1 + (0.2f - 1) * k;
    ExpectColor(Lit(), {r, r, r, 1}, "first fading frame");
    // Long enough for the fade to come within the tolerance of DARK, yet the whole test stays far
    // below ten seconds, so no automatic flash can spoil the silence check.
    Step(120);
    ExpectColor(Lit(), DARK, "back to dark");
    EXPECT_EQ(ThunderPlays(), 0) << "an explicit flash is silent";
}

TEST_P(ThunderStrobeTest, TheFirstAutomaticFlashComesTenSecondsAfterSetUpWithItsSound) {
    const StrobeCase& c = GetParam();
    Build(c.dt);
    // The frame Build steps for set-up is not part of the ten seconds; counting starts after it.
    Step(c.autoFrames - 1);
    EXPECT_EQ(thunder->tTime, 0);
    ExpectColor(Lit(), DARK, "just before ten seconds");
    EXPECT_EQ(ThunderPlays(), 0);
    Step();
    ExpectColor(Lit(), WHITE, "at ten seconds");
    EXPECT_EQ(ThunderPlays(), 1);
    EXPECT_GT(thunder->longTime, 9.9f);
    // Runs through the whole strobe and into the fade, so a sound repeated on each white frame
    // would be counted.
    Step(c.flashFrames + 60);
    EXPECT_EQ(ThunderPlays(), 1) << "one sound per automatic flash";
}

INSTANTIATE_TEST_SUITE_P(Steps, ThunderStrobeTest,
                         ::testing::Values(StrobeCase{"Sixtieth", 1.0f / 60.0f, 30, 600},
                                           StrobeCase{"Fiftieth", 0.02f, 25, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

// A flash is 25 frames here. The first alone would end 15 frames after the second call, so light
// at frame 24 proves a restart, and zero at frame 25 proves that the remaining time was not added
// on top.
TEST_F(ThunderTest, ThunderDuringAFlashRestartsTheHalfSecond) {
    Build(0.02f);
    thunder->Thunder();
    Step(10);
    thunder->Thunder();
    Step(24);
    EXPECT_GT(thunder->tTime, 0) << "still flashing 24 frames after the second call";
    Step();
    EXPECT_EQ(thunder->tTime, 0);
}

TEST_F(ThunderTest, WhilePausedTheTimersStopAndTheColoursStay) {
    Build(1.0f / 60.0f);
    thunder->Thunder();
    // The third strobe frame is white, so a fade or strobe that went on during the pause would
    // show against the held colour.
    Step(3);
    eng::Color held = Lit();
    float flash = thunder->tTime, next = thunder->longTime;
    GameMaster::gamePaused = true;
    // About 11.7 seconds, longer than both the flash and the ten-second wait, so either timer
    // would have run out if it were still moving.
    Step(700);
    EXPECT_EQ(thunder->tTime, flash);
    EXPECT_EQ(thunder->longTime, next);
    ExpectColor(Lit(), held, "paused");
    EXPECT_EQ(ThunderPlays(), 0);
    GameMaster::gamePaused = false;
    // The flash resumes from where it was held; the pause does not cancel it.
    Step();
    EXPECT_LT(thunder->tTime, flash);
}
