// Ambient decorations that need no level around them: the magma band, the abyss plants, the
// gem spikes and the bubbling lava tiles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/AbyssPlantFader.h"
#include "game/world/GemSpike.h"
#include "game/world/LavaBubble.h"
#include "game/world/MagmaBubbles.h"
#include "support/WorldFixture.h"

// Pause flag and frame time are statics shared by all tests in the process. The constructor sets
// both, so a step counts as 1/60 of a second, and the destructor clears the pause for tests that
// end while paused.
class AmbientTest : public WorldTest {
protected:
    AmbientTest() {
        GameMaster::gamePaused = false;
        TimeKeeper::capDeltaTime = 1.0f / 60.0f;
    }
    ~AmbientTest() override { GameMaster::gamePaused = false; }

    // Uses EXPECT because gtest's ASSERT cannot be used in a function that returns a value. Null
    // is passed on after a failure, so callers assert on the result before using it.
    eng::GameObject* Instantiate(const std::string& prefab, eng::Transform* parent = nullptr) {
        std::string error;
        eng::GameObject* go =
            eng::SceneLoader::InstantiatePrefab("prefabs/ambient/" + prefab + ".json", parent, &error);
        EXPECT_NE(go, nullptr) << error;
        return go;
    }
    eng::Transform* MakeCamera(eng::Vector3 at) {
        eng::GameObject* go = eng::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition(at);
        go->AddComponent<eng::Camera>();
        return go->transform();
    }
};

// The cases lie on both sides of the halfway points: 127.5 stays at 0 while 128 goes to 256, and
// -129, just past -128, goes to -256.
struct BandCase {
    float cameraX, bandX;
};

class MagmaBandTest : public AmbientTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(MagmaBandTest, TheBandSitsOnThe256StepNearestTheCameraAboveTheWater) {
    eng::Transform* cam = MakeCamera({0, 72, -10});
    eng::GameObject* water = eng::GameObject::Create("Water");
    water->transform()->SetPosition({0, 20, -9});
    eng::GameObject* band = Instantiate("MagmaBubbles");
    ASSERT_NE(band, nullptr);
    // Moved only after the band exists, so the step has to bring the band to the new place rather
    // than find it there.
    cam->SetPosition({GetParam().cameraX, 72, -10});
    Step();
    EXPECT_EQ(
        band->transform()->position(),
        (eng::Vector3{GetParam().bandX, 20 + MagmaBubbles::MAGMABUBBLES_ABOVE_WATER, MagmaBubbles::MAGMABUBBLES_Z}));
}

// Halves round up: 383 is nearer 256, 384 is halfway and goes to 512.
INSTANTIATE_TEST_SUITE_P(CameraX, MagmaBandTest,
                         ::testing::Values(BandCase{383, 256}, BandCase{384, 512}, BandCase{128, 256},
                                           BandCase{127.5f, 0}, BandCase{0, 0}, BandCase{-129, -256}));

TEST_F(AmbientTest, TheMagmaBandFollowsTheWaterWhilePaused) {
    MakeCamera({600, 72, -10});
    eng::GameObject* water = eng::GameObject::Create("Water");
    eng::GameObject* band = Instantiate("MagmaBubbles");
    ASSERT_NE(band, nullptr);
    GameMaster::gamePaused = true;
    water->transform()->SetPosition({0, -40, -9});
    Step();
    EXPECT_EQ(band->transform()->position().y, -40 + MagmaBubbles::MAGMABUBBLES_ABOVE_WATER);
    // 600 / 256 is about 2.34, so the nearest step is 2 * 256 = 512, and the pause does not change
    // that.
    EXPECT_EQ(band->transform()->position().x, 512);
}

struct FadeCase {
    const char* name;
    float phase;
    float alpha;
};

class AbyssFadeTest : public AmbientTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(AbyssFadeTest, AlphaComesInTenthsFromThePhase) {
    EXPECT_FLOAT_EQ(AbyssPlantFader::AlphaAt(GetParam().phase), GetParam().alpha);
}

// The expected values fit 0.6666 + 0.3333 * sin(phase), cut down to a whole tenth. At the peak
// that is 0.9999, which gives 0.9, and at the trough 0.3333, which gives 0.3.
INSTANTIATE_TEST_SUITE_P(Phases, AbyssFadeTest,
                         ::testing::Values(FadeCase{"Zero", 0, 0.6f},               // 0.6666 -> 6 tenths
                                           FadeCase{"Peak", eng::PI / 2, 0.9f},     // never reaches 1
                                           FadeCase{"Trough", -eng::PI / 2, 0.3f},  // never fades out
                                           FadeCase{"Sixth", eng::PI / 6, 0.8f}),   // 0.8333
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AmbientTest, AnAbyssPlantShowsItsPhaseAtOnceAndAdvancesOnlyWhileUnpaused) {
    eng::GameObject* plant = Instantiate("AbyssPlant");
    ASSERT_NE(plant, nullptr);
    auto* fader = plant->GetComponent<AbyssPlantFader>();
    auto* sr = plant->GetComponent<eng::SpriteRenderer>();
    Step();
    EXPECT_FLOAT_EQ(sr->color.a, 0.6f);
    EXPECT_EQ(sr->color.r, 1);
    // One step of the fixture's 1/60 second. The sixty paused steps below would add a full second
    // if the pause were ignored.
    EXPECT_NEAR(fader->timer, 1.0f / 60.0f, 1e-6f);
    GameMaster::gamePaused = true;
    Step(60);
    EXPECT_NEAR(fader->timer, 1.0f / 60.0f, 1e-6f);
    GameMaster::gamePaused = false;
    // Set by hand to the peak instead of stepping there. The curve is flat at that point, so one
    // frame more or less still gives 0.9.
    fader->timer = eng::PI / 2;
    Step();
    EXPECT_FLOAT_EQ(sr->color.a, 0.9f);
}

struct SpikeCase {
    float parentDegrees;
    bool mirrored;
};

class GemSpikeTest : public AmbientTest, public ::testing::WithParamInterface<SpikeCase> {};

// The spike is a child of a turned tile, so staying upright means cancelling the parent's
// rotation. Mirroring is read from the sign of the local x scale, and the static MirroredFor()
// must agree with what the component did.
TEST_P(GemSpikeTest, UprightAtTheTileCentreAndMirroredWhenTheTileFacesDownOrLeft) {
    eng::GameObject* tile = eng::GameObject::Create("Tile");
    tile->transform()->SetPosition({32, 48, 0});
    tile->transform()->SetRotation(GetParam().parentDegrees);
    eng::GameObject* spike = Instantiate("GemSpike", tile->transform());
    ASSERT_NE(spike, nullptr);
    // A wrong starting angle, so the upright check cannot pass just because the prefab came that
    // way, not even for the tile at 0 degrees.
    spike->transform()->SetLocalRotation(30);
    Step();
    EXPECT_NEAR(spike->transform()->rotation(), 0, 1e-3f);
    EXPECT_EQ(spike->transform()->localPosition(), (eng::Vector3{8, 8, 0}));
    EXPECT_EQ(spike->transform()->localScale().x, GetParam().mirrored ? -1 : 1);
    EXPECT_EQ(GemSpike::MirroredFor(GetParam().parentDegrees), GetParam().mirrored);
}

// -270 and 450 are both the same direction as 90, so they must mirror as well: angles outside 0 to
// 360 have to be wrapped before they are compared.
INSTANTIATE_TEST_SUITE_P(ParentTurns, GemSpikeTest,
                         ::testing::Values(SpikeCase{0, false}, SpikeCase{90, true}, SpikeCase{180, true},
                                           SpikeCase{270, false}, SpikeCase{-270, true}, SpikeCase{450, true}));

struct DelayCase {
    float x, delay;
};

class LavaBubbleDelayTest : public AmbientTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(LavaBubbleDelayTest, NeighbouringTilesBubbleOutOfStep) {
    EXPECT_NEAR(LavaBubble::SoundDelayFor(GetParam().x), GetParam().delay, 1e-4f);
}

// Each 16 units add 0.7 and only the fraction is kept: 32 gives 1.4, so 0.4, and 48 gives 2.1, so
// 0.1. The sign survives to the left of zero, so -16 gives -0.7.
INSTANTIATE_TEST_SUITE_P(TileX, LavaBubbleDelayTest,
                         ::testing::Values(DelayCase{0, 0}, DelayCase{16, 0.7f}, DelayCase{32, 0.4f},
                                           DelayCase{48, 0.1f}, DelayCase{-16, -0.7f}));

TEST_F(AmbientTest, ALavaBubbleIsSilencedAndFrozenByThePause) {
    ASSERT_TRUE(eng::AudioDevice::EnsureOpen());
    // Set before the prefab is made, so that the tile is created during the pause; the audio
    // device has to be open for its sound.
    GameMaster::gamePaused = true;
    eng::GameObject* go = Instantiate("LavaBubble");
    ASSERT_NE(go, nullptr);
    auto* anim = go->AddComponent<eng::Animator>();
    auto* bubble = go->GetComponent<LavaBubble>();
    // The test adds the animator itself and hands it over before the first step, so the bubble has
    // something to freeze.
    bubble->anim = anim;
    auto* sound = go->GetComponent<eng::AudioSource>();
    Step();
    EXPECT_TRUE(bubble->paused);
    EXPECT_FALSE(anim->enabled()) << "a tile made during the pause starts frozen";
    EXPECT_EQ(sound->volume(), 0) << "and silent";
    // Levels open paused: play wakes the tile.
    GameMaster::gamePaused = false;
    Step();
    EXPECT_FALSE(bubble->paused);
    EXPECT_TRUE(anim->enabled());
    EXPECT_FLOAT_EQ(sound->volume(), LavaBubble::LAVABUBBLE_VOLUME);
    // Pausing a tile that is already playing is a separate case from one made during the pause.
    GameMaster::gamePaused = true;
    Step();
    EXPECT_FALSE(anim->enabled());
    EXPECT_EQ(sound->volume(), 0);
}
