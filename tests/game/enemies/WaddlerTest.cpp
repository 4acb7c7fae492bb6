// The Waddler: its cycle of walk, charge and shot on both difficulties and at both test steps,
// turning at ledges and walls, standing in a pit, dying to any touch; and its prefab in a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "game/enemies/Projectile.h"
#include "game/enemies/Waddler.h"
#include "game/enemies/EnemyFixture.h"
#include "game/level/LevelFixture.h"
#include "game/state/OverMaster.h"

class WaddlerTest : public EnemyWorldTest, public ::testing::WithParamInterface<float> {
protected:
    WaddlerTest() : EnemyWorldTest(GetParam()) {}

    // A Waddler in a one-tile pit (x 96..112), with a pool of shots; its set-up has run.
    Waddler* InPit(int shots) {
        Tiles(0, GRID_W - 1, FLOOR_ROW - 1, MapContainer::SOLID);
        grid->map[6][FLOOR_ROW - 1] = MapContainer::EMPTY;
        auto* w = Spawn<Waddler>({104, ON_FLOOR_Y}, false);
        for (int i = 0; i < shots; ++i) pool.push_back(Shot<Projectile>(w, "Shot" + std::to_string(i)));
        Step();
        return w;
    }
};

struct CycleCase {
    int difficulty;
    float firstShot, secondShot;  // seconds after the set-up
};

// Each timer that runs out loses what is left of its last step, and float sums of the step may
// land a step late: a frame per timer in the chain.
constexpr float TIMER_SLACK_FRAMES = 1.01f;

TEST_P(WaddlerTest, FiresOnItsDifficultysTimings) {
    const float dt = GetParam();
    // Trapped, it never walks, so the timers alone set the rhythm: first walk one second short,
    // charge, shot; then 0.5 s, a full walk, charge, shot.
    const CycleCase cases[] = {{OverMaster::DIF_NORMAL, 2.5f, 6.5f},
                               {OverMaster::DIF_HARD, 1.0f, 3.5f},
                               {OverMaster::DIF_SEVERE, 1.0f, 3.5f}};
    for (const CycleCase& c : cases) {
        DifficultyStandIn difficulty(c.difficulty);
        pool.clear();
        PlaceBall({20, 100, 0});  // to its left, the way it first faces
        Waddler* w = InPit(3);
        EXPECT_EQ(w->dif, c.difficulty == OverMaster::DIF_NORMAL ? 0 : 1);
        const std::vector<int> at = ShotFrames(static_cast<int>((c.secondShot + 1) / dt));
        ASSERT_EQ(at.size(), 2u) << "difficulty " << c.difficulty;
        EXPECT_NEAR(at[0] * dt, c.firstShot + dt, 2 * TIMER_SLACK_FRAMES * dt) << "difficulty " << c.difficulty;
        EXPECT_NEAR(at[1] * dt, c.secondShot + 2 * dt, 5 * TIMER_SLACK_FRAMES * dt) << "difficulty " << c.difficulty;
        EXPECT_EQ(w->vel, eng::Vector3()) << "never walks in the pit";
        w->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
    }
}

TEST_P(WaddlerTest, TurnsTowardTheBallBeforeCharging) {
    const float dt = GetParam();
    PlaceBall({200, 100, 0});  // behind it: it starts facing left
    Waddler* w = InPit(2);
    // First walk 1.5 s, then a 0.1 s turn, then the charge of 1 s.
    const std::vector<int> at = ShotFrames(static_cast<int>(3 / dt));
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0] * dt, 2.6f + 1.5f * dt, 3 * TIMER_SLACK_FRAMES * dt);
    EXPECT_EQ(w->facing, w->FACING_RIGHT);
}

TEST_P(WaddlerTest, TurnsAtBothLedgesAndBothWalls) {
    // A stretch from x 128 to 256: a raised floor with drops, or a floor between walls. After
    // each shot it walks on toward the ball, so the ball's side picks the end it keeps reaching.
    struct Case {
        std::string name;
        bool walls;
        float ballX;
        float turnX;  // ledges: the foot 7 units out has no floor; walls: flush against them
    } cases[] = {{"left ledge", false, 20, 135},
                 {"right ledge", false, 400, 249},
                 {"left wall", true, 20, 136},
                 {"right wall", true, 400, 248}};
    for (const Case& c : cases) {
        Tiles(0, GRID_W - 1, FLOOR_ROW - 1, MapContainer::EMPTY);
        Tiles(0, GRID_W - 1, FLOOR_ROW, MapContainer::SOLID);
        if (c.walls) {
            Tiles(7, 7, FLOOR_ROW - 1, MapContainer::SOLID);
            Tiles(16, 16, FLOOR_ROW - 1, MapContainer::SOLID);
        } else {
            Tiles(0, GRID_W - 1, FLOOR_ROW, MapContainer::EMPTY);
            Tiles(8, 15, FLOOR_ROW, MapContainer::SOLID);
        }
        PlaceBall({c.ballX, 150, 0});
        auto* w = Spawn<Waddler>({192, ON_FLOOR_Y});
        w->projectile.clear();
        eng::LogCapture quiet;  // every shot finds the pool empty
        float extreme = 192;
        int turnsHere = 0;
        float lastVx = w->vel.x;
        for (int f = 0; f < static_cast<int>(30 / GetParam()); ++f) {
            Step();
            const float x = w->transform()->position().x;
            extreme = c.ballX < 192 ? std::min(extreme, x) : std::max(extreme, x);
            const bool reversed = w->vel.x != 0 && lastVx != 0 && (w->vel.x > 0) != (lastVx > 0);
            if (reversed && std::fabs(x - c.turnX) < 1) {
                ++turnsHere;
                EXPECT_FLOAT_EQ(std::fabs(w->vel.x), w->SPEED_WALK[0]) << c.name << ": walks off at full speed";
                EXPECT_EQ(w->facing.x, w->vel.x > 0 ? 1 : -1) << c.name;
            }
            if (w->vel.x != 0) lastVx = w->vel.x;
        }
        // The grid answers in whole units.
        EXPECT_NEAR(extreme, c.turnX, 1.0f) << c.name;
        EXPECT_GE(turnsHere, 1) << c.name;
        EXPECT_EQ(w->transform()->position().y, ON_FLOOR_Y) << c.name << ": never leaves its floor";
        w->gameObject()->SetActive(false);
    }
}

TEST_P(WaddlerTest, AnyTouchKillsIt) {
    for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
        auto* w = Spawn<Waddler>({100, ON_FLOOR_Y});
        const float r = a * 3.14159265f / 180;
        w->hitVector = eng::Vector3{std::sin(r), std::cos(r), 0} * -12;
        w->HandleHit(w->CalcDamageAngle());
        EXPECT_EQ(w->health, 0) << a;
        w->gameObject()->SetActive(false);
    }
}

TEST_P(WaddlerTest, OutsideItsWindowItsChargeWaits) {
    PlaceBall({20, 100, 0});
    Waddler* w = InPit(2);
    const float dt = GetParam();
    Step(static_cast<int>(2.0f / dt));  // mid-charge
    ASSERT_EQ(w->state, Waddler::ST_CHARGING);
    const float left = w->stateTimer;
    master->scrollPosR = 104 - 8;  // 8 units outside the window
    master->scrollPosL = master->scrollPosR - 256;
    Step(static_cast<int>(3.0f / dt));
    EXPECT_EQ(w->stateTimer, left);
    EXPECT_EQ(ActiveShots(), 0);
    master->scrollPosR = 104 - 7;
    const std::vector<int> at = ShotFrames(static_cast<int>(1.0f / dt));
    EXPECT_EQ(at.size(), 1u) << "resumes the charge where it stopped";
}

INSTANTIATE_TEST_SUITE_P(Steps, WaddlerTest, ::testing::Values(1.0f / 60.0f, 0.02f),
                         [](const auto& info) { return info.param < 0.018f ? "At60" : "At50"; });

// --- The prefab in a level ---

class WaddlerLevelTest : public LevelTest {};

TEST_F(WaddlerLevelTest, PrefabWalksAndFiresItsOwnShot) {
    OpenAndPlay();
    std::string error;
    eng::GameObject* go = eng::SceneLoader::InstantiatePrefab("prefabs/enemies/Waddler.json", nullptr, &error);
    ASSERT_NE(go, nullptr) << error;
    // On the raised block (x 80..160, top 48), left of the ball's start.
    go->transform()->SetPosition({150, 56, 0});
    Step();
    auto* w = go->GetComponent<Waddler>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->projectile.size(), 2u);
    for (auto& s : w->projectile) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->transform()->parent(), nullptr) << "shots leave the body at set-up";
        EXPECT_FALSE(s->activeSelf()) << "and wait in the pool";
    }
    if (eng::GameObject* b = eng::GameObject::Find("Ball")) b->transform()->SetPosition({40, 120, 0});
    int fired = -1;
    for (int f = 0; f < 240 && fired < 0; ++f) {
        Step();
        for (auto& s : w->projectile)
            if (s->activeSelf()) fired = f;
        EXPECT_GE(go->transform()->position().x, 80 + 7 - 1) << "stays on the block";
        EXPECT_LE(go->transform()->position().x, 160 - 7 + 1);
    }
    EXPECT_GE(fired, 0);
    EXPECT_EQ(w->state, Waddler::ST_FIRING);
}

TEST_F(WaddlerLevelTest, ANumberedObjectPlaysItsClassStates) {
    OpenAndPlay();
    std::string error;
    eng::GameObject* go = eng::SceneLoader::InstantiatePrefab("prefabs/enemies/Waddler.json", nullptr, &error);
    ASSERT_NE(go, nullptr) << error;
    go->name = "Waddler3";  // as a map names its third Waddler
    go->transform()->SetPosition({150, 56, 0});
    Step();
    auto* w = go->GetComponent<Waddler>();
    auto* anim = go->GetComponent<eng::Animator>();
    ASSERT_TRUE(w && anim);
    eng::LogCapture log;
    w->hitVector = {0, -12, 0};
    w->HandleHit(w->CalcDamageAngle());
    Step();
    EXPECT_EQ(w->health, 0);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Waddler_Die"));
    EXPECT_FALSE(log.Contains("no state"));
}

TEST(WaddlerData, AnimationControllerHoldsTheStatesTheCodePlays) {
    for (const auto& c : eng::AnimatorRequirements::All()) {
        if (c.name != "Waddler") continue;
        const std::vector<std::string> problems = eng::AnimatorRequirements::Check(c);
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0]);
        return;
    }
    FAIL() << "no Waddler declaration";
}
