// The four-layer tile animation and the lava glow: how long each layer shows, the pause, the
// glow's swing and its step with the tiles, and the names the lava markers call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/data/TileLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/LayerAnimator.h"
#include "game/level/TileLayerRenderer.h"
#include "game/scenery/SceneryFixture.h"
#include "game/world/MapPropertiesSetters/MapPropertiesSetterLava.h"

using eng::GameObject;

class LayerAnimatorTest : public SceneryTest {
protected:
    explicit LayerAnimatorTest(float dt = 1.0f / 60.0f) : SceneryTest(dt) {
        for (int n = 1; n <= 4; ++n) {
            layers.push_back(GameObject::Create("AnimLayer" + std::to_string(n)));
            layers.back()->tag = "AnimLayer" + std::to_string(n);
        }
        // A second object on the first layer, switched off as a level may ship it.
        extra = GameObject::Create("AnimLayer1b");
        extra->tag = "AnimLayer1";
        extra->SetActive(false);
    }
    LayerAnimator* Make(float timePerLayer) {
        anim = camObj->AddComponent<LayerAnimator>();
        anim->TimePerLayer = timePerLayer;
        return anim;
    }
    // The one layer shown, or 0 when the layers disagree.
    int Shown() const {
        int shown = 0;
        for (int n = 1; n <= 4; ++n) {
            if (!layers[static_cast<size_t>(n - 1)]->activeSelf()) continue;
            if (shown) return 0;
            shown = n;
        }
        if (extra->activeSelf() != (shown == 1)) return 0;
        return shown;
    }
    eng::SpriteRenderer* Lava(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->tag = "Lava";
        return go->AddComponent<eng::SpriteRenderer>();
    }

    std::vector<GameObject*> layers;
    GameObject* extra = nullptr;
    LayerAnimator* anim = nullptr;
};

// Frames each layer shows, at the game's two steps and the lava and darkness periods.
struct TimingCase {
    const char* name;
    float dt;
    float timePerLayer;
    int frames;
};

class LayerTimingTest : public LayerAnimatorTest, public ::testing::WithParamInterface<TimingCase> {
protected:
    LayerTimingTest() : LayerAnimatorTest(GetParam().dt) {}
};

TEST_P(LayerTimingTest, EachLayerShowsForItsTimeInTurn) {
    const TimingCase& c = GetParam();
    Make(c.timePerLayer);
    Step();
    ASSERT_EQ(Shown(), 1);
    int frame = 1, lastSwitch = 0, last = 1;
    std::vector<int> order;
    while (order.size() < 8 && frame < 10000) {
        Step();
        ++frame;
        int now = Shown();
        ASSERT_NE(now, 0) << "frame " << frame;
        if (now == last) continue;
        EXPECT_EQ(frame - lastSwitch, c.frames) << "switch " << order.size();
        lastSwitch = frame;
        last = now;
        order.push_back(now);
    }
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 1, 2, 3, 4, 1}));
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerTimingTest,
                         ::testing::Values(TimingCase{"Lava60", 1.0f / 60, 0.4f, 24},
                                           TimingCase{"Lava50", 0.02f, 0.4f, 20},
                                           TimingCase{"Darkness60", 1.0f / 60, 1.5f, 90},
                                           TimingCase{"Darkness50", 0.02f, 1.5f, 75}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerAnimatorTest, PauseHoldsTheLayerAndItsTimer) {
    Make(0.4f);
    Step(12);
    GameMaster::gamePaused = true;
    Step(200);
    EXPECT_EQ(Shown(), 1);
    GameMaster::gamePaused = false;
    Step(11);
    EXPECT_EQ(Shown(), 1);
    Step();
    EXPECT_EQ(Shown(), 2);
}

TEST_F(LayerAnimatorTest, NoPeriodHoldsTheFirstLayerAndAFiniteGlow) {
    Make(0);
    eng::SpriteRenderer* lava = Lava("Lava");
    anim->StartRoutine("LavaGlow");
    Step(30);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(std::isfinite(anim->lavaGlowVal));
    EXPECT_TRUE(std::isfinite(lava->color.r));
}

TEST_F(LayerAnimatorTest, ShortenedPeriodStepsOneLayerAtATime) {
    Make(1.5f);
    Step(60);  // a second into the first layer
    anim->TimePerLayer = 0.4f;
    Step();
    EXPECT_EQ(Shown(), 2);
    Step(3);
    EXPECT_EQ(Shown(), 2);
}

class LavaGlowTest : public LayerAnimatorTest {
protected:
    LavaGlowTest() : LayerAnimatorTest(0.02f) {}
};

TEST_F(LavaGlowTest, SwingsOncePerFourLayersInStepWithTheTiles) {
    Make(0.4f);
    eng::SpriteRenderer* own = Lava("LavaSprite");
    // A lava layer drawn by its child, and a tile layer whose colour is its material's.
    GameObject* parent = GameObject::Create("LavaParent");
    parent->tag = "Lava";
    auto* child = GameObject::Create("Art", parent->transform())->AddComponent<eng::SpriteRenderer>();
    GameObject* tiles = GameObject::Create("LavaTiles");
    tiles->tag = "Lava";
    auto* layer = tiles->AddComponent<eng::TileLayer>();
    tiles->AddComponent<TileLayerRenderer>();
    Step();
    EXPECT_FLOAT_EQ(anim->lavaAreaBrightness, 0.8f);  // until the glow starts
    anim->StartRoutine("LavaGlow");

    std::vector<float> bright;
    float maxStep = 0;
    for (int f = 0; f < 160; ++f) {
        Step();
        float v = anim->lavaGlowVal;
        bright.push_back(anim->lavaAreaBrightness);
        ASSERT_EQ(own->color, (eng::Color{v, v, v, 1}));
        ASSERT_EQ(child->color, (eng::Color{v, v, v, 1}));
        ASSERT_EQ(layer->color, (eng::Color{v, v, v, 1}));
        ASSERT_FLOAT_EQ(v, 1 - 0.125f * (1 - anim->lavaAreaBrightness));
        if (f > 0) maxStep = std::max(maxStep, std::fabs(bright[f] - bright[f - 1]));
    }
    EXPECT_GT(*std::max_element(bright.begin(), bright.end()), 1.99f);
    EXPECT_LT(*std::min_element(bright.begin(), bright.end()), 0.01f);
    // One period in 1.6 s (80 frames at this step).
    for (size_t f = 0; f + 80 < bright.size(); ++f) ASSERT_NEAR(bright[f], bright[f + 80], 1e-3f) << f;
    // No jump where the layers change: a sine of amplitude 1 over 1.6 s moves at most this much.
    EXPECT_LT(maxStep, 2 * eng::PI / 1.6f * 0.02f + 1e-3f);
}

TEST_F(LavaGlowTest, PausedGlowHolds) {
    Make(0.4f);
    eng::SpriteRenderer* lava = Lava("Lava");
    Step();
    anim->StartRoutine("LavaGlow");
    Step(10);
    GameMaster::gamePaused = true;
    Step();
    eng::Color held = lava->color;
    Step(50);
    EXPECT_EQ(lava->color, held);
}

TEST_F(LavaGlowTest, TheLavaMarkerSpeedsUpAndLightsTheLayers) {
    Make(1);
    eng::SpriteRenderer* lava = Lava("Lava");
    GameObject::Create("Marker")->AddComponent<MapPropertiesSetterLava>();
    eng::LogCapture log;
    Step();
    EXPECT_FALSE(log.Contains("layer animator")) << "the marker found no animator";
    EXPECT_FLOAT_EQ(anim->TimePerLayer, 0.4f);
    Step(5);
    EXPECT_NE(lava->color, eng::Color::white());
    Step(14);
    EXPECT_EQ(Shown(), 2);
}
