// Volcano lighting: the tint follows the layer animator's lava brightness on every lit part of
// the level, blocks ease toward it, and it runs while paused.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TileLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/BackgroundScroll.h"
#include "game/level/GameMaster.h"
#include "game/level/LavaDarkness.h"
#include "game/level/LayerAnimator.h"
#include "game/level/TileLayerRenderer.h"
#include "game/state/TimeKeeper.h"
#include "game/world/BreakableBlock.h"
#include "game/world/Lock.h"
#include "support/WorldFixture.h"

namespace {

// Channels are compared as they are, without clamping to 1, because the brightest tint has a red
// of 1.5.
void ExpectColor(eng::Color got, eng::Color want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
}

// A null parent puts the layer at the root of the scene.
eng::TileLayer* Layer(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* go = eng::GameObject::Create(name, parent ? parent->transform() : nullptr);
    auto* layer = go->AddComponent<eng::TileLayer>();
    go->AddComponent<TileLayerRenderer>();
    return layer;
}

}  // namespace

// A volcano level: the map with its foreground and four animated layers (the third switched
// off), the fire-cave background, a block and a lock, and the camera's layer animator.
class LavaDarknessTest : public WorldTest {
protected:
    // Serves as the delta cap and in the expected easing step, so the two can't drift apart.
    static constexpr float DT = 1.0f / 60.0f;

    // Passing false still creates the tagged main camera but leaves `animator` null, which gives a
    // level whose camera has no layer animator.
    void Build(bool withAnimator = true) {
        GameMaster::gamePaused = false;
        TimeKeeper::capDeltaTime = DT;
        eng::GameObject* camObj = eng::GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        camObj->AddComponent<eng::Camera>();
        if (withAnimator) animator = camObj->AddComponent<LayerAnimator>();

        eng::GameObject* map = eng::GameObject::Create("Map");
        fg = Layer("Foreground", map);
        for (int n = 1; n <= 4; ++n) anim[n - 1] = Layer("AnimLayer" + std::to_string(n), map);
        // The array counts from 0 and the names from 1, so this is AnimLayer3. It is off before
        // the lava's set-up runs, which must find it all the same.
        anim[2]->gameObject()->SetActive(false);
        bgTiles = Layer("Background", map);
        dg = Layer("Damage", map);

        eng::GameObject* cave = eng::GameObject::Create("BGScroll-FireCave");
        auto* scroll = cave->AddComponent<BackgroundScroll>();
        eng::GameObject* rock = eng::GameObject::Create("CaveRocks", cave->transform());
        caveSprite = rock->AddComponent<eng::SpriteRenderer>();
        // CaveGlow has no sprite on purpose: two background objects but one renderer show that
        // set-up skips those without one.
        scroll->bgObjects = {rock, eng::GameObject::Create("CaveGlow", cave->transform())};

        block = Switched("Block", true);
        lock = Switched("Lock", false);

        std::string error;
        eng::GameObject* go = eng::SceneLoader::InstantiatePrefab("prefabs/ambient/LavaDarkness.json", nullptr, &error);
        ASSERT_NE(go, nullptr) << error;
        lava = go->GetComponent<LavaDarkness>();
        ASSERT_NE(lava, nullptr);
        // Set-up happens in this step, so every part it should find has to be built above.
        Step();
        ASSERT_TRUE(lava->initialized);
    }
    // The static pause flag would otherwise carry over from the paused test into the next one.
    ~LavaDarknessTest() override { GameMaster::gamePaused = false; }

    eng::SpriteRenderer* Switched(const std::string& name, bool isBlock) {
        eng::GameObject* go = eng::GameObject::Create(name);
        // Switched off before the components go on, so the renderer has to be gathered from an
        // inactive object.
        go->SetActive(false);
        auto* sr = go->AddComponent<eng::SpriteRenderer>();
        if (isBlock)
            go->AddComponent<BreakableBlock>();
        else
            go->AddComponent<Lock>();
        return sr;
    }

    LayerAnimator* animator = nullptr;
    eng::TileLayer *fg = nullptr, *bgTiles = nullptr, *dg = nullptr;
    eng::TileLayer* anim[4] = {};
    eng::SpriteRenderer *caveSprite = nullptr, *block = nullptr, *lock = nullptr;
    LavaDarkness* lava = nullptr;
};

TEST_F(LavaDarknessTest, SetUpFindsEveryLitPartAndSlowsTheTileAnimation) {
    Build();
    EXPECT_EQ(animator->TimePerLayer, LavaDarkness::LAVADARKNESS_TIME_PER_LAYER);
    for (int n = 0; n < 4; ++n) EXPECT_NE(lava->animMesh[n].Get(), nullptr) << "AnimLayer" << n + 1;
    EXPECT_EQ(lava->bgObjs.size(), 2u);
    EXPECT_EQ(lava->bgRend.size(), 1u) << "only the layers that have a sprite";
    EXPECT_EQ(lava->blockRend.size(), 1u);
    EXPECT_EQ(lava->lockRend.size(), 1u);
}

// Red is 0.5 + 0.5 * brightness, green and blue are half of red, and alpha is 1. A brightness of
// 0.8 gives 0.5 + 0.4 = 0.9 and 0.45; a brightness of 2 gives 1.5 and 0.75.
struct TintCase {
    const char* name;
    float brightness;
    eng::Color tint;
};

class LavaTintTest : public LavaDarknessTest, public ::testing::WithParamInterface<TintCase> {};

// The block is left out because it eases toward the tint and would not arrive in a single frame.
// The brightness can be written straight into the animator since, with no lava glow in the level,
// stepping leaves it alone.
TEST_P(LavaTintTest, EveryLitPartTakesTheTintOfTheLavaBrightness) {
    Build();
    animator->lavaAreaBrightness = GetParam().brightness;
    Step();
    const eng::Color want = GetParam().tint;
    ExpectColor(fg->color, want, "foreground");
    for (int n = 0; n < 4; ++n) ExpectColor(anim[n]->color, want, "AnimLayer" + std::to_string(n + 1));
    ExpectColor(bgTiles->color, want, "background");
    ExpectColor(dg->color, want, "hazards");
    ExpectColor(caveSprite->color, want, "fire cave");
    ExpectColor(lock->color, want, "lock");
}

INSTANTIATE_TEST_SUITE_P(Brightness, LavaTintTest,
                         ::testing::Values(TintCase{"Dimmest", 0, {0.5f, 0.25f, 0.25f, 1}},
                                           TintCase{"Start", 0.8f, {0.9f, 0.45f, 0.45f, 1}},
                                           // Above 1 the tint brightens rather than saturating.
                                           TintCase{"Peak", 2, {1.5f, 0.75f, 0.75f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LavaDarknessTest, WithoutALavaGlowTheTintStaysAtTheStartingBrightness) {
    Build();
    Step(120);
    ExpectColor(fg->color, {0.9f, 0.45f, 0.45f, 1}, "foreground");
}

TEST_F(LavaDarknessTest, BlocksEaseTowardTheTintWhileTheRestTakesItAtOnce) {
    Build();
    // White gives the easing a known start, away from the tint the block already has after set-up.
    block->color = eng::Color::white();
    animator->lavaAreaBrightness = 2;
    Step();
    // A sixth of the way per frame: red goes from 1 to about 1.083 toward 1.5, green and blue from
    // 1 to about 0.958 toward 0.75.
    float k = 10 * DT;
    ExpectColor(block->color, {1 + (1.5f - 1) * k, 1 + (0.75f - 1) * k, 1 + (0.75f - 1) * k, 1}, "block, one frame");
    ExpectColor(lock->color, {1.5f, 0.75f, 0.75f, 1}, "lock");
    // After 61 frames in all, red is still about 0.000007 short of 1.5, only just inside the
    // 0.00001 tolerance. A slower easing or noticeably fewer frames would fail here.
    Step(60);
    ExpectColor(block->color, {1.5f, 0.75f, 0.75f, 1}, "block, a second later");
}

// Brightness 0 differs from the starting 0.8, so red can reach 0.5 only if the tint is recomputed
// during the pause.
TEST_F(LavaDarknessTest, TheTintFollowsTheGlowWhilePaused) {
    Build();
    GameMaster::gamePaused = true;
    animator->lavaAreaBrightness = 0;
    Step();
    ExpectColor(fg->color, {0.5f, 0.25f, 0.25f, 1}, "paused");
}

// With no animator to read, the tint must come out as for a brightness of 0.8, and the extra Step
// shows that it holds after set-up.
TEST_F(LavaDarknessTest, ALevelWithoutALayerAnimatorKeepsTheStartingTint) {
    Build(false);
    Step();
    ExpectColor(fg->color, {0.9f, 0.45f, 0.45f, 1}, "foreground");
}
