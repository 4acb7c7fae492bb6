// Ambient effects inside a running level: the bubble stream, the wind trails and the tidal
// water overlay, each placed in the fixture level as a level designer would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/TrailRenderer.h"
#include "game/effects/Bubble.h"
#include "game/level/LevelFixture.h"
#include "game/level/ObjectPooler.h"
#include "game/world/BubbleSpawner.h"
#include "game/world/TidalWaterOverlay.h"
#include "game/world/WindTrail.h"

class AmbientLevelTest : public LevelTest {
protected:
    // The prefab is created first and moved afterwards, so the position given here replaces its
    // own. A failed load is reported and returned as null.
    eng::GameObject* Place(const std::string& prefab, eng::Vector3 at) {
        std::string error;
        eng::GameObject* go =
            eng::SceneLoader::InstantiatePrefab("prefabs/ambient/" + prefab + ".json", nullptr, &error);
        EXPECT_NE(go, nullptr) << error;
        if (go) go->transform()->SetPosition(at);
        return go;
    }
    // The spawner's bubbles, told from the ball's by their downward start.
    std::vector<Bubble*> SpawnedBubbles() {
        std::vector<Bubble*> out;
        // The pool also holds bubbles that wait switched off, and its handles may be empty, so
        // both are checked before the velocity is read. The exact float comparison works because
        // the spawner's downward speed is a constant.
        for (auto& b : pooler()->bubbleList)
            if (b && b->gameObject()->activeInHierarchy() &&
                b->initialVel.y == -BubbleSpawner::BUBBLESPAWNER_DOWN_SPEED)
                out.push_back(b.Get());
        return out;
    }
    int ActiveBubbles() { return static_cast<int>(SpawnedBubbles().size()); }
    // Deep water with its bubble pool: bubbles rise without reaching the surface.
    void WaterAbove() {
        // The level is raised before the pool is generated. Call this after the level has been
        // opened, since it needs both the game master and the pooler.
        gm().waterLevel = 10000;
        pooler()->GenerateWaterStuff();
    }
    ObjectPooler* pooler() { return eng::GameObject::Find("ObjectPooler")->GetComponent<ObjectPooler>(); }
    float CameraX() { return eng::Camera::main()->transform()->position().x; }
};

// Bubbles come on frames 1, 11, 21 and so on, so 10 frames give one and 11 give two. A distance
// equal to the range still counts as near; one unit more gives none, even after 30 frames.
struct SpawnCase {
    const char* name;
    float fromCamera;  // the spawner's x from the camera's
    int frames;
    int bubbles;
};

class BubbleSpawnerTest : public AmbientLevelTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(BubbleSpawnerTest, ABubbleEveryTenFramesWhileTheCameraIsNear) {
    OpenAndPlay();
    WaterAbove();
    // The spawner is placed relative to where the camera stands once the level is open, so the
    // distances hold wherever the level starts.
    eng::GameObject* go = Place("BubbleSpawner", {CameraX() + GetParam().fromCamera, 40, 0});
    ASSERT_NE(go, nullptr);
    Step(GetParam().frames);
    EXPECT_EQ(ActiveBubbles(), GetParam().bubbles);
}

INSTANTIATE_TEST_SUITE_P(Cases, BubbleSpawnerTest,
                         ::testing::Values(SpawnCase{"FirstNearFrame", 0, 1, 1},  // a timer at 0 spawns at once
                                           SpawnCase{"NineFramesLater", 0, 10, 1},
                                           SpawnCase{"TenFramesLater", 0, 11, 2},
                                           SpawnCase{"AtTheRangesEdge", BubbleSpawner::BUBBLESPAWNER_RANGE, 1, 1},
                                           SpawnCase{"BeyondIt", -BubbleSpawner::BUBBLESPAWNER_RANGE - 1, 30, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AmbientLevelTest, BubblesShootDownNearTheSpawnerAndThenRise) {
    OpenAndPlay();
    WaterAbove();
    eng::GameObject* go = Place("BubbleSpawner", {CameraX(), 40, 0});
    // Has to be set before the first step, because a new spawner makes its first bubble in that
    // step.
    go->GetComponent<BubbleSpawner>()->offset = {0, 16, 0};
    Step();
    std::vector<Bubble*> spawned = SpawnedBubbles();
    ASSERT_EQ(spawned.size(), 1u);
    Bubble* bubble = spawned[0];
    // The sideways speed is random, so only its range is checked: from -40 up to but not including
    // 40.
    EXPECT_GE(bubble->initialVel.x, -40);
    EXPECT_LT(bubble->initialVel.x, 40);
    float y0 = bubble->transform()->position().y;
    // A tolerance of 8 around 4 accepts a sideways distance of up to 12 units from the camera, on
    // either side.
    EXPECT_NEAR(std::fabs(bubble->transform()->position().x - CameraX()), 4, 8);
    // The bubble starts downwards, so it is given 90 frames to turn round before its height is
    // compared with the start.
    Step(90);
    EXPECT_GT(bubble->transform()->position().y, y0) << "it rises in the end";
}

TEST_F(AmbientLevelTest, PausedSpawnersMakeNoBubbles) {
    OpenAndPlay();
    WaterAbove();
    // Paused before the spawner is placed, since an unpaused one would make a bubble on its very
    // first frame.
    GameMaster::gamePaused = true;
    Place("BubbleSpawner", {CameraX(), 40, 0});
    Step(30);
    EXPECT_EQ(ActiveBubbles(), 0);
}

class WindTrailTest : public AmbientLevelTest {
protected:
    // Starts the level, sets the wind and places a trail at the same point as the wind camera, so
    // that positions in the tests read as offsets from 1000 and 500. The camera object and the
    // wind must be there before the step that starts the trail.
    void Open(float wind) {
        OpenAndPlay();
        eng::GameObject* windCam = eng::GameObject::Create("WindEffectCam");
        windCam->transform()->SetPosition({1000, 500, 0});
        gm().windVel = wind;
        eng::GameObject* go = Place("WindTrail", {1000, 500, 0});
        ASSERT_NE(go, nullptr);
        trail = go->GetComponent<WindTrail>();
        Step();
    }
    WindTrail* trail = nullptr;
};

class WindDirectionTest : public WindTrailTest, public ::testing::WithParamInterface<float> {};

TEST_P(WindDirectionTest, AStrongEnoughWindStartsTrailsThatCrossTheScreenWithIt) {
    const float wind = GetParam();
    Open(wind);
    EXPECT_TRUE(trail->active);
    EXPECT_FALSE(trail->trail->enabled()) << "a new trail starts hidden";
    EXPECT_GE(trail->maxLength, 0.75f);
    EXPECT_LE(trail->maxLength, 1.25f);
    // The height offset is random, at least 10 away from the middle and below the wrap limit on
    // either side. The trail's base must use the very value the game master holds.
    float yPos = gm().windEffectYPos;
    EXPECT_GE(std::fabs(yPos), 10);
    EXPECT_LT(std::fabs(yPos), WindTrail::WINDTRAIL_Y_WRAP);
    EXPECT_EQ(trail->basePos.y, 500 + yPos);
    float x0 = trail->transform()->position().x;
    EXPECT_LE(std::fabs(x0 - 1000), 128);
    Step(10);
    EXPECT_TRUE(trail->trail->enabled()) << "and shows from the next frame";
    float moved = trail->transform()->position().x - x0;
    // The product is positive only if both have the same sign, so one check serves both
    // directions: a wind of -50 and a move of -3 give 150.
    EXPECT_GT(moved * wind, 0) << "moves with the wind";
}

INSTANTIATE_TEST_SUITE_P(Winds, WindDirectionTest, ::testing::Values(50.0f, -50.0f));

TEST_F(WindTrailTest, WhenTheWindDropsTheTrailHidesAndStopsAtItsReach) {
    Open(50);
    Step(5);
    gm().windVel = 30;  // below the prefab's 40
    // Ten seconds at 60 frames each, time enough for the trail to run out to its stopping
    // distance.
    Step(60 * 10);
    EXPECT_FALSE(trail->active);
    EXPECT_LE(trail->trail->positionCount(), 1) << "cleared every frame: nothing to draw";
    float x = trail->transform()->position().x;
    EXPECT_GE(std::fabs(x - trail->basePos.x), WindTrail::WINDTRAIL_STOP_DISTANCE);
    // The trail stops on the first frame at or past the limit, so it may overshoot by part of one
    // frame's move; less than 2 units is allowed.
    EXPECT_LT(std::fabs(x - trail->basePos.x), WindTrail::WINDTRAIL_STOP_DISTANCE + 2);
    Step(30);
    EXPECT_EQ(trail->transform()->position().x, x) << "still once it is 256 from its origin";
}

TEST_F(WindTrailTest, WhilePausedNothingFadesOrMoves) {
    Open(50);
    Step(5);
    GameMaster::gamePaused = true;
    // Position and timer are noted after the pause is set and before any paused step, so the
    // comparisons below cover the paused frames alone.
    eng::Vector3 p = trail->transform()->position();
    float timer = trail->timer;
    Step(30);
    EXPECT_EQ(trail->transform()->position(), p);
    EXPECT_EQ(trail->timer, timer);
    // While paused the trail's time is made huge, so that its points do not age away.
    EXPECT_GE(trail->trail->time, 1e17f);
}

// The overlay is placed between OpenLevel() and Play(), so it is already in the level when play
// starts and takes over there.
TEST_F(AmbientLevelTest, TheTidalOverlayTakesTheWatersPlaceAndRidesTheTide) {
    OpenLevel();
    // Kept from before Play(), because afterwards the game master's waterObject is the overlay and
    // the old water could not be reached through it.
    eng::GameObject* water = gm().waterObject.Get();
    ASSERT_NE(water, nullptr);
    eng::GameObject* overlay = Place("TidalWaterOverlay", {0, 0, 0});
    Play();
    EXPECT_EQ(gm().waterObject.Get(), overlay);
    EXPECT_FALSE(water->activeSelf());
    EXPECT_EQ(overlay->transform()->parent(), water->transform()->parent());
    // Moving the water through the game master must now move the overlay: a level of 100 puts it
    // at 100 less the overlay offset.
    gm().SetWaterLevel(100);
    Step();
    EXPECT_NEAR(overlay->transform()->position().y, 100 - GameMaster::WATER_OVERLAY_OFFSET, 1e-3f);
}

TEST_F(AmbientLevelTest, InARushTheTidalOverlayOnlyRidesTheWater) {
    OpenLevel();
    // Set before Play(), when the overlay chooses between replacing the water and riding on it.
    gm().inBossRush = true;
    eng::GameObject* water = gm().waterObject.Get();
    ASSERT_NE(water, nullptr);
    // Noted before play starts. The overlay is placed at the origin, so ending up at this position
    // shows that it was moved onto the water.
    eng::Vector3 at = water->transform()->position();
    eng::GameObject* overlay = Place("TidalWaterOverlay", {0, 0, 0});
    Play();
    EXPECT_EQ(gm().waterObject.Get(), water);
    EXPECT_EQ(overlay->transform()->parent(), water->transform());
    EXPECT_EQ(overlay->transform()->position(), at);
}
