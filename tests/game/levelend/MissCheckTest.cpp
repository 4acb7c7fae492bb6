/*
 * Checks what happens on severe difficulty when the ball tries to leave while something may still
 * be missed. The tests open the level, arrange gems, treasure and enemies through the level's
 * master, then call CheckForCollection, whose true answer means that the ball is kept in and a
 * show of what was missed has begun. Most then step frame by frame, watching sprites, camera
 * target or gem meter until the show ends in the ball's death. Opening comes first, because it
 * resets the records and looks up the master that the rest relies on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/data/SceneLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/RecolorRenderer.h"
#include "game/levelend/LevelEndFixture.h"
#include "game/ui/Meter.h"
#include "game/world/Treasure.h"

namespace {

// Two seconds of shows, the card and the death's restart delay, with room to spare.
constexpr int SHOW_FRAMES = 1200;

// The match is exact, so a colour on its way to white does not count as a flash.
bool IsWhite(const eng::Color& c) { return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1; }

}  // namespace

class MissCheck : public LevelEndTest {
protected:
    void OpenSevere(float dt = 1.0f / 60.0f) { Open(dt, OverMaster::DIF_SEVERE); }

    // Puts a bare object straight into treasureInLevel, which is enough for the collection check;
    // the flight test needs the real prefab with its Treasure script instead.
    eng::GameObject* AddTreasure(float x, float y) {
        eng::GameObject* go = eng::GameObject::Create("Treasure");
        go->transform()->SetPosition({x, y, 0});
        auto* rend = go->AddComponent<eng::SpriteRenderer>();
        rend->SetEnabled(false);  // hidden until someone finds it
        gm().treasureInLevel = go;
        return go;
    }
};

TEST_F(MissCheck, TheBallLeavesOnlyWithEverythingTakenAndEveryEnemyBeaten) {
    struct Case {
        const char* what;
        int green, blue;
        bool treasureInLevel, treasureTaken;
        int enemy;  // 0 none, 1 standing, 2 beaten, 3 standing but switched off
        bool bossLevel;
        bool kept;
    };
    // The last row has no gems, an untaken treasure and a standing enemy, so nothing but the boss
    // flag can let the ball go.
    const Case cases[] = {
        {"everything", 3, 1, true, true, 2, false, false},
        {"everything, no treasure in the level", 3, 1, false, false, 0, false, false},
        {"a green gem missed", 2, 1, false, false, 0, false, true},
        {"the blue gem missed", 3, 0, false, false, 0, false, true},
        {"the treasure missed", 3, 1, true, false, 0, false, true},
        {"an enemy standing", 3, 1, false, false, 1, false, true},
        {"an enemy switched off", 3, 1, false, false, 3, false, false},
        {"a boss level lets the ball go", 0, 0, true, false, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reopening for each row drops the gems, the enemies and the pause that the row before
        // left behind.
        OpenSevere();
        for (int i = 0; i < c.green; ++i) gm().GetGem(false);
        for (int i = 0; i < c.blue; ++i) gm().GetGem(true);
        if (c.treasureInLevel) AddTreasure(400, 60);
        if (c.treasureTaken) gm().GetTreasure(2);
        // The enemy list reads this through a pointer, so it has to stay alive until the checks
        // below are done.
        bool standing = c.enemy == 1 || c.enemy == 3;
        if (c.enemy) {
            eng::SpriteRenderer* e = AddEnemy("Enemy", 300, &standing);
            if (c.enemy == 3) e->gameObject()->SetActive(false);
        }
        gm().isBossLevel = c.bossLevel;

        EXPECT_EQ(gm().CheckForCollection(), c.kept);
        EXPECT_EQ(gm().showingMiss, c.kept);
        EXPECT_EQ(GameMaster::gamePaused, c.kept);
        EXPECT_EQ(ballScript().eventPaused, c.kept);
    }
}

TEST_F(MissCheck, EveryMissedEnemyIsDrawnAboveTheDimmerAndTheCameraGoesToTheLeftmost) {
    OpenSevere();
    TakeAllGems();
    bool standing = true, beaten = false;
    eng::SpriteRenderer* right = AddEnemy("Right", 300, &standing);
    eng::SpriteRenderer* left = AddEnemy("Left", 200, &standing);
    eng::SpriteRenderer* alsoLeft = AddEnemy("AlsoLeft", 200, &standing);
    // Furthest left of all but beaten: a camera target of 100 instead of 200 would mean that
    // beaten enemies are counted.
    eng::SpriteRenderer* done = AddEnemy("Done", 100, &beaten);
    // Only the first of the two enemies at x 200 gets a recolourer, so the flashes counted below
    // also show which one wins the tie.
    auto* recolor = left->gameObject()->AddComponent<RecolorRenderer>();

    ASSERT_TRUE(gm().CheckForCollection());
    for (eng::SpriteRenderer* r : {right, left, alsoLeft}) {
        EXPECT_EQ(r->sortingLayerName, "UI") << r->gameObject()->name;
        EXPECT_EQ(r->sortingOrder, 30) << r->gameObject()->name;
    }
    EXPECT_NE(done->sortingLayerName, "UI");
    EXPECT_EQ(gm().scrollMode, GameMaster::SCROLL_TRACK);
    EXPECT_FLOAT_EQ(gm().cameraTrackPos.x, 200);
    EXPECT_FALSE(gm().PauseButtonClickable());

    // The earlier of the two at x 200 flashes white three times while the camera rests on it.
    int flashes = 0;
    bool wasWhite = false;
    bool sawCameraThere = false;
    // 120 frames at 1/60 are two seconds, and white held over several frames counts once, at its
    // first frame.
    for (int i = 0; i < 120; ++i) {
        Step();
        bool white = IsWhite(recolor->cBlack);
        if (white && !wasWhite) ++flashes;
        wasWhite = white;
        if (std::fabs(camX() - 200) < 0.5f) sawCameraThere = true;
    }
    EXPECT_EQ(flashes, 3);
    EXPECT_TRUE(sawCameraThere);
    // By now the target has left the enemy and moved on towards the right end of the level.
    EXPECT_FLOAT_EQ(gm().cameraTrackPos.x, gm().levelBoundR - 128);

    // The show ends with the ball's death, charged to nobody, and the miss card.
    ASSERT_GE(FramesUntil([&] { return ballScript().Dead(); }, SHOW_FRAMES), 0);
    EXPECT_FALSE(GameMaster::gamePaused);
    EXPECT_FALSE(ballScript().lastContactedObject);
    ASSERT_TRUE(gm().levelClearText);
    EXPECT_TRUE(gm().levelClearText->activeSelf());
}

TEST_F(MissCheck, AMissedGemFlashesTheMeterFiveTimesAndTheLevelRestarts) {
    for (float dt : {1.0f / 60.0f, 0.02f}) {
        SCOPED_TRACE(dt);
        OpenSevere(dt);
        // Has to follow OpenSevere, which clears both the loading flag and the log that
        // ReloadAsked searches.
        BlockReload();
        gm().GetGem(false);
        gm().GetGem(true);
        Meter& meter = *gm().gemMeter;
        const std::string missed = meter.sprites[Meter::METER_MISSED_GEM_FACE];
        // The meter's sprite index is green plus four times blue: one of each gives 1 + 4 = 5.
        const std::string count = meter.sprites[1 + 4];

        ASSERT_TRUE(gm().CheckForCollection());
        EXPECT_EQ(meter.rend->sortingOrder, 20);
        int flashes = 0;
        bool wasMissed = meter.rend->sprite == missed;
        // The check itself may already have put up the missed face before the first step; that
        // counts as the first flash.
        if (wasMissed) ++flashes;
        // The limit is 2.5 seconds at 1/60 and 3 seconds at 0.02, and the death has to come within
        // it.
        for (int i = 0; i < 150 && !ballScript().Dead(); ++i) {
            Step();
            bool now = meter.rend->sprite == missed;
            if (now && !wasMissed) ++flashes;
            wasMissed = now;
        }
        EXPECT_EQ(flashes, 5);
        // The show borrows the meter, so it must hand back both the count's sprite and the usual
        // sorting order.
        EXPECT_EQ(meter.rend->sprite, count);
        EXPECT_EQ(meter.rend->sortingOrder, 0);
        EXPECT_TRUE(ballScript().Dead());
        // The death restarts the level.
        EXPECT_GE(FramesUntil([&] { return ReloadAsked(); }, SHOW_FRAMES), 0);
    }
}

TEST_F(MissCheck, AMissedTreasureFliesToTheMiddleOfTheScreenAndBackThenHides) {
    OpenSevere();
    TakeAllGems();
    std::string error;
    eng::GameObject* t = eng::SceneLoader::InstantiatePrefab("prefabs/pickups/Treasure.json", nullptr, &error);
    ASSERT_NE(t, nullptr) << error;
    t->transform()->SetPosition({500, 40, 0});
    Treasure* treasure = t->GetComponent<Treasure>();
    // Set before the first step, since that is when the script registers the treasure and switches
    // its renderer off.
    treasure->hidden = true;
    Step();  // it registers with the level and hides
    ASSERT_EQ(gm().treasureInLevel.Get(), t);
    auto* rend = t->GetComponent<eng::SpriteRenderer>();
    ASSERT_FALSE(rend->enabled());

    ASSERT_TRUE(gm().CheckForCollection());
    EXPECT_TRUE(rend->enabled());
    EXPECT_EQ(rend->sortingLayerName, "UI");
    EXPECT_EQ(rend->sortingOrder, 50);

    // Keeps the closest approach to the camera's centre over one second, as the treasure does not
    // stay there. Height is taken from baseHeight, the same field that has to be back at 40
    // afterwards.
    float nearest = 1e9f;
    for (int i = 0; i < 60; ++i) {
        Step();
        eng::Vector3 c = cam().position();
        nearest = std::min(nearest, std::hypot(t->transform()->position().x - c.x, treasure->baseHeight - c.y));
    }
    EXPECT_LT(nearest, 2.0f);
    ASSERT_GE(FramesUntil([&] { return ballScript().Dead(); }, SHOW_FRAMES), 0);
    EXPECT_NEAR(t->transform()->position().x, 500, 1.0f);
    EXPECT_NEAR(treasure->baseHeight, 40, 1.0f);
    EXPECT_FALSE(rend->enabled());
}

// No gem has been taken, so the check keeps the ball in. EndLevel has to be refused both during
// the show and after the death, or a level already lost could still be recorded as cleared.
TEST_F(MissCheck, APickupCannotEndTheLevelOnceTheShowHasBegun) {
    OpenSevere();
    ASSERT_TRUE(gm().CheckForCollection());
    gm().EndLevel();
    EXPECT_FALSE(gm().levelEnded);
    // Asking again during the show starts no second show and keeps the ball in.
    EXPECT_TRUE(gm().CheckForCollection());
    ASSERT_GE(FramesUntil([&] { return ballScript().Dead(); }, SHOW_FRAMES), 0);
    gm().EndLevel();
    EXPECT_FALSE(gm().levelEnded);
}
