// The purple spider: hidden until its owner launches it, outside the level's enemy list; its
// landing, wait, turn and jump with a shot at the top, the same on every difficulty and at both
// steps; untouchable and unstopped by the map for a moment after each launch; its window;
// dropping nothing.
#include <gtest/gtest.h>

#include "game/enemies/AraknoidPurple.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/Projectile.h"

namespace {
// Launches the spider by hand, as its owner would, and follows its cycle: the fall, a wait on the
// floor, a turn if the ball is behind it, and a jump with one shot at the top. A spider goes
// hidden at set-up and stays still until Launch places and re-arms it, so a test that wants
// movement goes through that step. The shot pool is kept in the fixture and refilled by each call
// to Hidden, and shots are counted by how many are active. The level test goes through the same
// launch with the prefab and its own shots.
constexpr eng::Vector2 SPIDER_SIZE{12, 8};
// The floor's top is at y 16, so this is the height of the centre of a spider standing on it.
constexpr float SPIDER_FLOOR_Y = 16 + AraknoidPurple::ARAKNOID_HALF_HEIGHT;
}  // namespace

class AraknoidPurpleTest : public GroundEnemyTest {
protected:
    // A spider set up in the level (and so hidden), with a pool of shots.
    AraknoidPurple* Hidden(float x = 200) {
        AraknoidPurple* s = SpawnOnFloor<AraknoidPurple>(x, SPIDER_SIZE, [&](AraknoidPurple* t) {
            // Clearing first means ActiveShots counts only the newest spider's pool. Shots of an
            // earlier spider still exist but are no longer in the list.
            shots.clear();
            for (int i = 0; i < 3; ++i) shots.push_back(Shot<Projectile>(t, "Shot" + std::to_string(i)));
        });
        return s;
    }
    // What its owner does: place it, give it its velocity, re-arm it, switch it on.
    void Launch(AraknoidPurple* s, eng::Vector3 at, eng::Vector3 vel) {
        // The velocity goes in before Reset and the switching on comes last, so the spider never
        // runs a frame with old values. Its facing follows from the sideways velocity and can be
        // read as soon as this returns, without a Step.
        s->transform()->SetPosition(at);
        s->vel = vel;
        s->Reset();
        s->gameObject()->SetActive(true);
    }
    int ActiveShots() const {
        int n = 0;
        for (auto* s : shots) n += s->activeSelf() ? 1 : 0;
        return n;
    }
    std::vector<eng::GameObject*> shots;
};

TEST_P(AraknoidPurpleTest, WaitsHiddenAndIsNoEnemyToBeat) {
    AraknoidPurple* s = Hidden();
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_TRUE(master->enemyList.empty());
    Step(Frames(1));
    EXPECT_EQ(s->transform()->position().x, 200) << "does nothing until launched";
}

TEST_P(AraknoidPurpleTest, LandsWaitsAndJumpsFiringAtTheTopOnEveryDifficulty) {
    for (int difficulty : {OverMaster::DIF_NORMAL, OverMaster::DIF_HARD}) {
        DifficultyStandIn stand(difficulty);
        AraknoidPurple* s = Hidden();
        EXPECT_EQ(s->dif, 1) << "always the hard entries";
        PlaceBall({600, 100, 0});  // ahead of it: no turn
        Launch(s, {200, 60, 0}, {0, -50, 0});
        EXPECT_EQ(s->facing, s->FACING_RIGHT) << "a launch with no sideways speed faces right";
        // The value -1 means not seen yet. Frames are numbered from 1, so a recorded frame is
        // always positive and differences between two of them give durations.
        int landed = -1, jumped = -1, fired = -1, landedAgain = -1, shotsFired = 0;
        float jumpX = 0, topY = 0;
        for (int i = 1; i <= Frames(3) && landedAgain < 0; ++i) {
            // A shot shows up as a rise in the number of active ones over a single Step. Comparing
            // before and after still works if an earlier shot has gone inactive in the meantime.
            const int before = ActiveShots();
            Step();
            if (landed < 0 && s->state == AraknoidPurple::ST_IDLE) landed = i;
            if (jumped < 0 && s->state == AraknoidPurple::ST_JUMP) {
                jumped = i;
                jumpX = s->transform()->position().x;
            }
            if (ActiveShots() > before) ++shotsFired;
            if (fired < 0 && ActiveShots() > before) {
                fired = i;
                topY = s->transform()->position().y;
            }
            if (jumped > 0 && landedAgain < 0 && s->state == AraknoidPurple::ST_IDLE) landedAgain = i;
        }
        ASSERT_GT(landed, 0) << difficulty;
        ASSERT_GT(landedAgain, 0) << difficulty;
        EXPECT_NEAR(s->transform()->position().y, SPIDER_FLOOR_Y, 0.9f) << "on the floor";
        EXPECT_NEAR((jumped - landed) * dt(), 0.3f, 2 * dt()) << difficulty;
        // 61.25 units up, 112 across in 1.4 s.
        ASSERT_GT(fired, 0) << "a shot at the top";
        // A rise of 61.25 in 0.7 s under a steady pull means leaving the floor at 175 units a
        // second, since 175 x 0.7 / 2 = 61.25. The tolerance is one frame at that speed plus half
        // a unit.
        EXPECT_NEAR(topY - SPIDER_FLOOR_Y, 61.25f, 175 * dt() + 0.5f) << difficulty;
        EXPECT_NEAR((fired - jumped) * dt(), 0.7f, 2 * dt()) << difficulty;
        EXPECT_NEAR((landedAgain - jumped) * dt(), 1.4f, 2 * dt()) << difficulty;
        // It moves sideways at 80 units a second, so 1.4 s in the air gives 112. Two frames of
        // travel and half a unit are allowed.
        EXPECT_NEAR(s->transform()->position().x - jumpX, 112, 80 * 2 * dt() + 0.5f) << difficulty;
        EXPECT_EQ(shotsFired, 1) << "one shot a jump";
        EXPECT_EQ(Played(CLIP_OWN), 1) << "the jump sounds";
        // The spider and its shots are switched off and the history is cleared before the next
        // difficulty, where exactly one jump sound is expected again.
        s->gameObject()->SetActive(false);
        for (auto* shot : shots) shot->SetActive(false);
        eng::AudioDevice::ClearHistory();
    }
}

TEST_P(AraknoidPurpleTest, TurnsToTheBallBeforeItJumps) {
    AraknoidPurple* s = Hidden();
    PlaceBall({20, 100, 0});  // behind it once it faces right
    Launch(s, {200, 30, 0}, {10, -50, 0});
    ASSERT_EQ(s->facing, s->FACING_RIGHT);
    int landed = -1, jumped = -1;
    for (int i = 1; i <= Frames(2) && jumped < 0; ++i) {
        Step();
        if (landed < 0 && s->state == AraknoidPurple::ST_IDLE) landed = i;
        if (s->state == AraknoidPurple::ST_JUMP) jumped = i;
    }
    ASSERT_GT(jumped, 0);
    // The 0.1 s turn holds the wait back.
    EXPECT_NEAR((jumped - landed) * dt(), 0.4f, 3 * dt());
    EXPECT_EQ(s->facing, s->FACING_LEFT);
    // The sideways jump speed of 80 takes its sign from the new facing, although the launch was to
    // the right.
    EXPECT_FLOAT_EQ(s->vel.x, -80);
}

TEST_P(AraknoidPurpleTest, ForAMomentAfterALaunchTheMapDoesNotStopItNorCanItBeHurt) {
    // A shelf 8 units above it; rising at 250 units a second it would meet it within the moment.
    Tiles(10, 20, FLOOR_ROW - 2, MapContainer::SOLID);
    AraknoidPurple* s = Hidden();
    Launch(s, {200, SPIDER_FLOOR_Y, 0}, {0, 250, 0});
    Step(Frames(0.1f));
    // The shelf's underside is at y 32. At up to 250 units a second it rises at most 25 in 0.1 s,
    // which takes its top from 8 below the shelf to more than 8 inside it; a spider stopped by the
    // map would stay at 32.
    EXPECT_GT(s->transform()->position().y + AraknoidPurple::ARAKNOID_HALF_HEIGHT, 32 + 8) << "well into the shelf";
    EXPECT_EQ(Touch(s, Side::Above), Outcome::Bounce) << "untouchable";
    EXPECT_EQ(s->health, 1);
    EXPECT_EQ(Played(CLIP_REBOUND), 1);

    struct Case {
        Side side;
    } cases[] = {{Side::Front}, {Side::Back}, {Side::Above}};
    for (const Case& c : cases) {
        // At x 400 it is clear of the shelf, which ends at x 336, so only the time since the
        // launch differs from the check above.
        AraknoidPurple* t = Hidden(400);
        Launch(t, {400, 40, 0}, {0, -20, 0});
        // The protection still holds at 0.1 s, as checked above, and has run out by 0.25 s.
        Step(Frames(0.25f));
        EXPECT_EQ(Touch(t, c.side), Outcome::EnemyHurt) << Name(c.side);
        t->gameObject()->SetActive(false);
    }
}

TEST_P(AraknoidPurpleTest, AsleepFrom48UnitsOutsideTheView) {
    struct Case {
        float outside;
        bool moves;
    } cases[] = {{47, true}, {48, false}, {60, false}};
    for (const Case& c : cases) {
        AraknoidPurple* s = Hidden(300);
        // The right edge of the view is put the given distance to the left of the spider. At
        // exactly 48 it already sleeps, so the limit belongs to the sleeping side.
        master->scrollPosR = 300 - c.outside;
        master->scrollPosL = master->scrollPosR - 256;
        Launch(s, {300, 60, 0}, {0, 0, 0});
        Step(Frames(0.5f));
        // It is launched without speed, so a spider that is awake gives itself away by falling.
        // One that is asleep keeps its y untouched, which allows an exact comparison.
        EXPECT_EQ(s->transform()->position().y != 60, c.moves) << c.outside;
        s->gameObject()->SetActive(false);
    }
}

TEST_P(AraknoidPurpleTest, ItDropsNothing) {
    eng::GameObject* loot = eng::GameObject::Create("Loot");
    loot->SetActive(false);
    AraknoidPurple* s =
        SpawnOnFloor<AraknoidPurple>(200, SPIDER_SIZE, [&](AraknoidPurple* t) { t->contentsPrefab = loot; });
    Launch(s, {200, 40, 0}, {0, -20, 0});
    Step(Frames(0.3f));
    EXPECT_EQ(Touch(s, Side::Above), Outcome::EnemyHurt);
    EXPECT_EQ(s->health, 0);
    for (eng::GameObject* go : eng::GameObject::FindAll("Loot", true))
        EXPECT_FALSE(go->activeSelf()) << "nothing released";
}

GROUND_ENEMY_STEPS(AraknoidPurpleTest);

// --- From its prefab, in the fixture level ---

class AraknoidPurpleLevelTest : public GroundEnemyLevelTest {};

TEST_F(AraknoidPurpleLevelTest, HiddenAtLoadThenJumpsAndFiresItsOwnShot) {
    OpenAndPlay();
    // Capturing starts once the level is open, so only messages from placing and running the
    // spider count in the last check.
    eng::LogCapture log;
    PutBall({40, 120, 0});
    AraknoidPurple* s = Place<AraknoidPurple>("AraknoidPurple", {200, 36, 0});
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    ASSERT_EQ(s->projectile.size(), 2u);
    for (auto& shot : s->projectile) {
        ASSERT_TRUE(shot);
        // With no parent, a shot does not move along with the spider after it has been fired.
        EXPECT_EQ(shot->transform()->parent(), nullptr) << "shots leave the body at set-up";
    }
    s->transform()->SetPosition({200, 100, 0});
    s->vel = {30, 0, 0};
    s->Reset();
    s->gameObject()->SetActive(true);
    bool fired = false;
    for (int i = 0; i < 180 && !fired; ++i) {
        Step();
        for (auto& shot : s->projectile) fired = fired || shot->activeSelf();
    }
    EXPECT_TRUE(fired);
    // The loop ends on the first active shot, which leaves at the top of the jump, so the jump
    // animation is still the one playing.
    EXPECT_TRUE(Playing(s, "AraknoidPurple_Jump"));
    EXPECT_GE(PlayedClip("SFX/AraknoidPurpleJump"), 1);
    EXPECT_FALSE(log.Contains("no state"));
}

TEST(AraknoidPurpleData, AnimationDataHoldsTheStatesItsCodePlays) { ExpectAnimationData("AraknoidPurple"); }
