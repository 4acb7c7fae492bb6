// The spiked walker: its walk, wind-up, fan of five spikes, bare spell and regrowth at both steps
// and on every difficulty; who is hurt in each phase; the way it walks after an attack; its
// spikes' course, look and drawing order. From its prefab, the fan in the fixture level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/ProjectileSpikeBug.h"
#include "game/enemies/SpikeBug.h"

namespace {
constexpr eng::Vector2 SPIKEBUG_SIZE{16, 16};
// The order matters twice: each spike gets this whole list as its sprites, and the fan test
// expects spike i of the pool to show entry i.
const std::vector<std::string> LOOKS = {"Left", "UpLeft", "Up", "UpRight", "Right"};
}  // namespace

class SpikeBugTest : public GroundEnemyTest {
protected:
    SpikeBugTest() { ThickFloor(); }
    // Puts a 16-unit-high walker with its centre 8 above the floor's top, so that it stands on the
    // ground from the start. Its five spikes go into the pool in creation order, which lets a test
    // tie pool[i] to the i-th direction of the fan. The pool is only added to here, so a test that
    // spawns several walkers must clear it between them.
    SpikeBug* Bug(float x = 320) {
        return SpawnOnFloor<SpikeBug>(x, SPIKEBUG_SIZE, [&](SpikeBug* b) {
            b->transform()->SetPosition({x, floorTop + 8, 0});
            for (int i = 0; i < 5; ++i) {
                eng::GameObject* go = Shot<ProjectileSpikeBug>(b, "Spike" + std::to_string(i));
                go->AddComponent<eng::SpriteRenderer>();
                go->GetComponent<ProjectileSpikeBug>()->sprites = LOOKS;
                pool.push_back(go);
            }
        });
    }
    // Both damage codes must match: a walker with one code changed and the other not counts as
    // neither armed nor bare.
    static bool Codes(const SpikeBug* b, int code) {
        return b->damageCode.size() == 2 && b->damageCode[0] == code && b->damageCode[1] == code;
    }
};

TEST_P(SpikeBugTest, WalksShootsItsFanAndIsBareForTheHardSpellOnEveryDifficulty) {
    for (int difficulty : {OverMaster::DIF_NORMAL, OverMaster::DIF_HARD, OverMaster::DIF_SEVERE}) {
        DifficultyStandIn stand(difficulty);
        SpikeBug* b = Bug();
        EXPECT_TRUE(b->OnGround()) << difficulty;
        EXPECT_EQ(b->vel.x, -30) << "walks toward the ball, on its left";
        const int fired = StepUntil([&] { return ActiveShots() > 0; }, Frames(2));
        // Two timers run one after the other, and each can end up to a step late, hence two steps
        // of tolerance. The extra 1% absorbs float rounding. The later checks time a single phase
        // and allow one step.
        EXPECT_NEAR(fired * dt(), 1.3f, 2 * dt() * 1.01f) << difficulty << ": 1 s walk, 0.3 s wind-up";
        EXPECT_EQ(ActiveShots(), 5);
        EXPECT_EQ(Played(CLIP_OWN), 1);
        EXPECT_TRUE(Codes(b, Enemy::DCODE_LOSE)) << "bare";
        const int regrow = StepUntil([&] { return Codes(b, Enemy::DCODE_WIN); }, Frames(2));
        EXPECT_NEAR(regrow * dt(), 1.3f, dt() * 1.01f) << difficulty << ": the hard spell on every difficulty";
        const int walking = StepUntil([&] { return b->state == SpikeBug::ST_WALKING; }, Frames(1));
        EXPECT_NEAR(walking * dt(), 0.2f, dt() * 1.01f) << difficulty;
        // The next difficulty starts afresh: without this, old spikes would still count as active
        // and end the wait for the fan at once, and the attack clip would be counted more than
        // once.
        b->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
        eng::AudioDevice::ClearHistory();
    }
}

TEST_P(SpikeBugTest, TheFanFliesLeftUpLeftUpUpRightRightAtItsOwnSpeed) {
    SpikeBug* b = Bug();
    ASSERT_GE(StepUntil([&] { return ActiveShots() > 0; }, Frames(2)), 0);
    // A diagonal spike has the same total speed as a straight one: 75 / sqrt(2) is about 53.03 on
    // each axis, and the two together give 75 again.
    const float d = 75 / std::sqrt(2.0f);
    const eng::Vector3 expected[] = {{-75, 0, 0}, {-d, d, 0}, {0, 75, 0}, {d, d, 0}, {75, 0, 0}};
    for (size_t i = 0; i < 5; ++i) {
        auto* s = pool[i]->GetComponent<ProjectileSpikeBug>();
        EXPECT_NEAR(s->vel.x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(s->vel.y, expected[i].y, 1e-3f) << i;
        EXPECT_EQ(s->rend->sprite, LOOKS[i]) << i;
        // The spikes leave from a point 6 below the walker's centre. On the frame they appear they
        // must already be more than 75 * 0.05 - 0.5 = 3.25 units away from it.
        const eng::Vector3 from = b->transform()->position() + eng::Vector3{0, -6, 0};
        EXPECT_GT((s->transform()->position() - from).magnitude(), 75 * 0.05f - 0.5f) << i << ": starts ahead";
    }
}

TEST_P(SpikeBugTest, WhoIsHurtInEachPhase) {
    struct Case {
        int state;
        Side side;
        Outcome expected;
    } cases[] = {
        {SpikeBug::ST_WALKING, Side::Front, Outcome::BallHurt},   {SpikeBug::ST_WALKING, Side::Above, Outcome::BallHurt},
        {SpikeBug::ST_WALKING, Side::Back, Outcome::BallHurt},    {SpikeBug::ST_PREATTACK, Side::Above, Outcome::BallHurt},
        {SpikeBug::ST_POSTATTACK, Side::Above, Outcome::EnemyHurt}, {SpikeBug::ST_POSTATTACK, Side::Front, Outcome::EnemyHurt},
        {SpikeBug::ST_POSTATTACK, Side::Back, Outcome::EnemyHurt},  {SpikeBug::ST_REGROWING, Side::Above, Outcome::BallHurt},
    };
    // A fresh walker for each case, as a touch may hurt or kill it. A full cycle takes about 1 +
    // 0.3 + 1.3 + 0.2 = 2.8 s, so a limit of 3 s reaches whichever state is asked for.
    for (const Case& c : cases) {
        SpikeBug* b = Bug();
        ASSERT_GE(StepUntil([&] { return b->state == c.state; }, Frames(3)), 0) << c.state;
        EXPECT_EQ(Touch(b, c.side), c.expected) << "state " << c.state << " from " << Name(c.side);
        b->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

TEST_P(SpikeBugTest, AfterTheAttackItWalksOnTheWayItLastWalked) {
    // A ledge close on its left: it turns there during the walk, and keeps going right after.
    Tiles(0, 18, FLOOR_ROW - 1, MapContainer::EMPTY);
    // Both floor rows go, in columns 0 to 18, so the ground begins at x = 19 * 16 = 304. Starting
    // at 310 and walking left at 30 units a second, the walker's centre is above the edge after
    // 0.2 s, well inside its 1 s walk.
    Tiles(0, 18, FLOOR_ROW, MapContainer::EMPTY);
    SpikeBug* b = Bug(310);
    // The ball stays on the left, so a walker that aimed at it again after the attack would go
    // left and fail the last check.
    PlaceBall({100, 100, 0});
    ASSERT_GE(StepUntil([&] { return b->vel.x > 0; }, Frames(1)), 0) << "turned at the ledge";
    ASSERT_GE(StepUntil([&] { return b->state == SpikeBug::ST_REGROWING; }, Frames(3)), 0);
    ASSERT_GE(StepUntil([&] { return b->state == SpikeBug::ST_WALKING; }, Frames(1)), 0);
    EXPECT_EQ(b->vel.x, 30) << "not back toward the ball";
}

TEST_P(SpikeBugTest, EveryStateEndsOnTheFrameItsTimerReachesExactlyZero) {
    struct Case {
        int state;
        int next;
    } cases[] = {{SpikeBug::ST_WALKING, SpikeBug::ST_PREATTACK},
                 {SpikeBug::ST_PREATTACK, SpikeBug::ST_POSTATTACK},
                 {SpikeBug::ST_POSTATTACK, SpikeBug::ST_REGROWING},
                 {SpikeBug::ST_REGROWING, SpikeBug::ST_WALKING}};
    for (const Case& c : cases) {
        SpikeBug* b = Bug();
        b->state = c.state;
        // With exactly one step left, the timer lands on 0 and not below it. A state that waited
        // for a negative timer would last one frame longer and fail here.
        b->stateTimer = dt();
        Step();
        EXPECT_EQ(b->state, c.next) << "from " << c.state;
        b->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

TEST_P(SpikeBugTest, DeathReleasesItsContents) {
    // A walking bug hurts the ball from above, so both codes are set to the losing one first;
    // otherwise the touch would not kill it and nothing would be released.
    ExpectDeathReleasesContents<SpikeBug>(SPIKEBUG_SIZE, Side::Above,
                                          [](SpikeBug* b) { b->damageCode = {Enemy::DCODE_LOSE, Enemy::DCODE_LOSE}; });
}

GROUND_ENEMY_STEPS(SpikeBugTest);

TEST(ProjectileSpikeBugLook, EachDirectionShowsItsSpikeAndAheadOfTheWalkerIsDrawnInFront) {
    // Slanted directions do not simply take the nearest look. {2, 1} rises about 26.6 degrees,
    // nearer to the diagonal than to level, yet shows the right spike; {-1, 2} leans about 26.6
    // degrees from upright and shows up-left. Straight down has no look of its own and shows the
    // upward spike.
    struct Case {
        eng::Vector3 dir;
        int look;
    } cases[] = {{{0, 1, 0}, ProjectileSpikeBug::SPIKE_UP},         {{1, 0, 0}, ProjectileSpikeBug::SPIKE_RIGHT},
                 {{-1, 0, 0}, ProjectileSpikeBug::SPIKE_LEFT},      {{1, 1, 0}, ProjectileSpikeBug::SPIKE_UP_RIGHT},
                 {{-1, 1, 0}, ProjectileSpikeBug::SPIKE_UP_LEFT},   {{2, 1, 0}, ProjectileSpikeBug::SPIKE_RIGHT},
                 {{-1, 2, 0}, ProjectileSpikeBug::SPIKE_UP_LEFT},   {{0, -1, 0}, ProjectileSpikeBug::SPIKE_UP}};
    for (const Case& c : cases)
        EXPECT_EQ(ProjectileSpikeBug::LookFor(c.dir), c.look) << c.dir.x << "," << c.dir.y;
}

class SpikeBugOrderTest : public EnemyWorldTest {};

TEST_F(SpikeBugOrderTest, SpikesFlyingAheadOfTheWalkerAreDrawnOverIt) {
    // A spike counts as ahead when its x has the sign of the walker's facing. Facing 1, {-1, 1}
    // goes behind; straight up, with x = 0, is drawn in front.
    struct Case {
        float facing;
        eng::Vector3 dir;
        int order;
    } cases[] = {{1, {1, 0, 0}, ProjectileSpikeBug::SPIKE_FRONT_ORDER}, {1, {-1, 1, 0}, ProjectileSpikeBug::SPIKE_BACK_ORDER},
                 {-1, {-1, 0, 0}, ProjectileSpikeBug::SPIKE_FRONT_ORDER}, {-1, {1, 1, 0}, ProjectileSpikeBug::SPIKE_BACK_ORDER},
                 {-1, {0, 1, 0}, ProjectileSpikeBug::SPIKE_FRONT_ORDER}};
    for (const Case& c : cases) {
        SpikeBug* b = Spawn<SpikeBug>({100, 24, 0}, false);
        eng::GameObject* go = Shot<ProjectileSpikeBug>(b, "Spike");
        go->AddComponent<eng::SpriteRenderer>();
        Step();
        // The facing is forced after the step and the spike is fired by hand, so neither the walk
        // nor the timers choose them.
        b->facing = {c.facing, 1, 0};
        b->FireProjectile(c.dir);
        EXPECT_EQ(go->GetComponent<ProjectileSpikeBug>()->rend->sortingOrder, c.order) << c.facing << " " << c.dir.x;
        go->SetActive(false);
        b->gameObject()->SetActive(false);
    }
}

class SpikeBugLevelTest : public GroundEnemyLevelTest {};

TEST_F(SpikeBugLevelTest, ShootsItsFanInTheFixtureLevel) {
    OpenAndPlay();
    // Capturing starts after the level has opened but before the walker is placed, so its own
    // messages are caught from the beginning.
    eng::LogCapture log;
    PutBall({40, 120, 0});
    SpikeBug* b = Place<SpikeBug>("SpikeBug", {200, 40, 0});
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->OnGround());
    int most = 0;
    for (int i = 0; i < 120; ++i) {
        Step();
        int n = 0;
        for (auto& s : b->projectile) n += s->activeSelf() ? 1 : 0;
        // Keeps the peak, since spikes may be gone again by the last step. The 120 steps have to
        // reach the fan yet end while the bare phase is still playing, or the checks on the clip
        // count and the animation below would fail.
        most = std::max(most, n);
    }
    EXPECT_EQ(most, 5);
    EXPECT_EQ(PlayedClip("SFX/SpikeBugAttack"), 1);
    EXPECT_TRUE(Playing(b, "SpikeBug_PostAttack"));
    EXPECT_FALSE(log.Contains("no state"));
}

TEST(SpikeBugData, AnimationDataHoldsTheStatesItsCodePlays) { ExpectAnimationData("SpikeBug"); }
