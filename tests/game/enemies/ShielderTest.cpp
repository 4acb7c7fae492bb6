// The walking shield bearers (Shielder, Blue, Green, Red, and the fossil one of the first boss)
// at both test steps and difficulties: each cone at and around its limit, the stop and turn at a
// ledge, the Blue's turn after a hit, the Red's shield toward the ball's side, the death slide,
// the activity windows, and a Red placed without a health.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemies/EnemyFixture.h"
#include "game/enemies/WalkerFixture.h"
#include "game/enemies/ground/Shielder.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/ground/ShielderFossil.h"
#include "game/enemies/ground/ShielderOrange.h"
#include "game/enemies/ground/ShielderRed.h"
#include "game/state/OverMaster.h"
#include "game/world/Ball.h"

namespace {

struct Setting {
    float dt;
    int difficulty;
};

enum class Hurt { Ball, Bearer, Nobody };

// The checks compare these names so that a failure prints a word. EXPECT_EQ compares two const
// char* as pointers, so both sides have to come from this function.
const char* Name(Hurt h) { return h == Hurt::Ball ? "ball" : h == Hurt::Bearer ? "bearer" : "nobody"; }

class ShieldBearerTest : public EnemyWorldTest, public ::testing::WithParamInterface<Setting> {
protected:
    ShieldBearerTest() : EnemyWorldTest(GetParam().dt), difficulty(GetParam().difficulty) {
        master->scrollPosR = GRID_W * 16.0f;
    }
    int Frames(float s) const { return static_cast<int>(std::lround(s / GetParam().dt)); }
    int dif() const { return GetParam().difficulty == OverMaster::DIF_NORMAL ? 0 : 1; }

    // A bearer of class T with the family's 16x20 body, its feet on the floor (top at 16). All
    // but the Red lift themselves onto their feet; the Red is placed there.
    template <class T>
    T* Bearer(float x, const std::function<void(T*)>& before = {}) {
        // The Red gets no lift of its own, so it is placed at its resting y of 26 directly; the
        // others start lower by BEARER_LIFT and rise to the same height.
        const float lift = std::is_same_v<T, ShielderRed> ? 0 : ShieldBearer::BEARER_LIFT;
        T* e = Spawn<T>({x, 16 + 10 - lift, 0}, false);
        // The template keyword is needed because the type of e depends on T; without it the <
        // would be read as less-than.
        e->template GetComponent<eng::BoxCollider2D>()->SetSize({16, 20});
        // The hook runs after the spawn but before the first frame, so a value it sets, such as a
        // placed health, is there when the bearer starts up.
        if (before) before(e);
        Step();
        return e;
    }

    // The ball touches e from `degrees` off its front (upward), 12 units out; who is hurt.
    Hurt TouchOffFront(Enemy* e, float degrees) {
        const float r = degrees * 3.14159265f / 180;
        // Multiplying by facing.x mirrors the angle, so 0 is the front whichever way e looks.
        // Facing left, 0 puts the ball 12 px to the left, 90 straight above and 180 to the right.
        const eng::Vector3 toBall{e->facing.x * std::cos(r), std::sin(r), 0};
        PlaceBall(e->transform()->position() + toBall * 12);
        const size_t hurt = ball->damage.size();
        const int health = e->health;
        e->hitVector = toBall * -12;
        e->OnHit();
        // A hit that neither side takes is reported as Nobody, so a touch lost to invincibility is
        // not mistaken for a blocked one.
        if (ball->damage.size() > hurt) return Hurt::Ball;
        return e->health < health ? Hurt::Bearer : Hurt::Nobody;
    }

    // The ball touches e level from the world's side (-1 left, +1 right).
    Hurt TouchFromSide(Enemy* e, float side) { return TouchOffFront(e, e->facing.x == side ? 0.0f : 180.0f); }
    // The invincibility after a hit runs out.
    void WaitOutInvincibility() { StepUntil([] { return false; }, Frames(Enemy::INVINCIBILITY_TIME + 0.05f)); }

    // The floor ends at column c: nothing from c leftward.
    void LedgeLeftOf(int c) { Tiles(0, c, FLOOR_ROW, MapContainer::EMPTY); }

    DifficultyStandIn difficulty;
};

// A suite of its own, so that the many spawns of the cone test run at two settings instead of
// four. It inherits the helpers, not the tests, of ShieldBearerTest.
class ShieldConeTest : public ShieldBearerTest {
public:
    Enemy* Make(const std::string& kind, float x) {
        if (kind == "Shielder") return Bearer<Shielder>(x);
        if (kind == "ShielderBlue") return Bearer<ShielderBlue>(x);
        if (kind == "ShielderGreen") return Bearer<ShielderGreen>(x);
        if (kind == "ShielderRed") return Bearer<ShielderRed>(x);
        // A name that matches none of the above also ends here, so a misspelt kind would be tested
        // as the fossil one.
        return Bearer<ShielderFossil>(x);
    }
};

}  // namespace

TEST_P(ShieldConeTest, FrontHurtsTheBallAndEverythingElseHurtsTheBearer) {
    PlaceBall({20, 150, 0});
    struct Kind {
        const char* kind;
        float half;
    };
    // half is measured from the front to one edge of the cone, so the Shielder's shield covers 135
    // degrees in all and the Red's 170.
    const Kind kinds[] = {{"Shielder", 67.5f}, {"ShielderBlue", 67.5f}, {"ShielderGreen", 67.5f},
                          {"ShielderRed", 85}, {"ShielderFossil", 45}};
    struct Off {
        float fromEdge;  // degrees beyond the cone's edge (negative: inside)
        Hurt hurt;
    };
    // The edge itself still belongs to the shield. For the Shielder 66.5 and 67.5 degrees hurt the
    // ball and 68.5 hurts the bearer.
    const Off offs[] = {{-1, Hurt::Ball}, {0, Hurt::Ball}, {1, Hurt::Bearer}};
    auto expectAt = [&](const Kind& k, float at, Hurt hurt) {
        // A fresh bearer for each angle, since one that was already hit could be dead, turning or
        // invincible and would answer differently.
        Enemy* e = Make(k.kind, 200);
        EXPECT_EQ(Name(TouchOffFront(e, at)), Name(hurt)) << k.kind << " at " << at << " degrees";
        e->gameObject()->SetActive(false);
    };
    for (const Kind& k : kinds) {
        for (float sign : {1.0f, -1.0f})  // above and below the front
            for (const Off& o : offs) expectAt(k, sign * (k.half + o.fromEdge), o.hurt);
        // Head-on, from above and from behind.
        expectAt(k, 0, Hurt::Ball);
        // Straight above is outside even the widest cone, the Red's, by 5 degrees.
        expectAt(k, 90, Hurt::Bearer);
        expectAt(k, 180, Hurt::Bearer);
    }
}

TEST_P(ShieldBearerTest, StopsAtALedgeTurnsInATenthAndWalksBackWithItsShieldTurned) {
    PlaceBall({20, 150, 0});
    // Column 4 is cleared too, so the first floor tile left is column 5, at 5 * 16 = 80.
    LedgeLeftOf(4);  // the floor ends at x 80
    struct Kind {
        const char* kind;
        // The common return type works because Blue and Green are Shielders too, so one loop can
        // read state, vel and facing of each.
        std::function<Shielder*()> spawn;
        float speed[2];
    };
    std::vector<Kind> kinds = {
        {"Shielder", [&] { return Bearer<Shielder>(120); }, {20, 40}},
        {"ShielderBlue", [&] { return Bearer<ShielderBlue>(120); }, {40, 60}},
        {"ShielderGreen", [&] { return Bearer<ShielderGreen>(120); }, {40, 50}},
    };
    for (const Kind& k : kinds) {
        Shielder* s = k.spawn();
        EXPECT_FLOAT_EQ(s->vel.x, -k.speed[dif()]) << k.kind;
        // The slowest walker needs about 1.6 s for the 32 px from x 120 until its left side is
        // level with the edge, well inside the 4 s allowed.
        ASSERT_GT(StepUntil([&] { return s->state == Shielder::ST_TURN; }, Frames(4)), 0) << k.kind;
        // The centre is 8 px from the body's side, and 2 px are left for the distance covered in
        // the frame that notices the ledge.
        EXPECT_LT(s->transform()->position().x, 80 + 8 + 2) << k.kind << ": stopped at the ledge";
        EXPECT_EQ(s->vel, eng::Vector3()) << k.kind;
        EXPECT_FLOAT_EQ(s->facing.x, -1) << k.kind << ": the new side counts only once turned";
        const int turning = StepUntil([&] { return s->state == Shielder::ST_WALK; }, Frames(1));
        EXPECT_NEAR(turning, Frames(Shielder::SHIELDER_TURN_TIME), 1) << k.kind;
        EXPECT_FLOAT_EQ(s->facing.x, 1) << k.kind;
        EXPECT_FLOAT_EQ(s->vel.x, k.speed[dif()]) << k.kind;
        EXPECT_EQ(s->damageVector, eng::Vector3(1, 0, 0)) << k.kind;
        // 10 degrees off the new front is 170 off the old one, so a cone that had stayed behind
        // would let this touch hurt the bearer.
        EXPECT_EQ(Name(TouchOffFront(s, 10)), Name(Hurt::Ball)) << k.kind << ": its shield now faces right";
        s->gameObject()->SetActive(false);
    }
}

TEST_P(ShieldBearerTest, ATurnWhoseTimerEndsExactlyOnZeroCompletes) {
    PlaceBall({20, 150, 0});
    Shielder* s = Bearer<Shielder>(200);
    s->Turn();
    // One step of dt brings the timer to exactly 0, which has to count as finished; waiting for a
    // negative value would add a frame to the turn.
    s->stateTimer = GetParam().dt;
    Step();
    EXPECT_EQ(s->state, Shielder::ST_WALK);
    EXPECT_FLOAT_EQ(s->facing.x, 1);
}

TEST_P(ShieldBearerTest, EveryTouchHurtsItWhileItTurns) {
    for (float at : {0.0f, 30.0f, 90.0f, 180.0f}) {
        Shielder* s = Bearer<Shielder>(200);
        s->Turn();
        // No frame passes between Turn() and the touch, so the shield has to stop counting from
        // the call itself. At 0 and 30 degrees a walking bearer would have hurt the ball.
        EXPECT_EQ(Name(TouchOffFront(s, at)), Name(Hurt::Bearer)) << at << " degrees";
        s->gameObject()->SetActive(false);
    }
}

TEST_P(ShieldBearerTest, BlueTurnsAboutAfterEachHitItSurvivesAndDiesOnItsThird) {
    PlaceBall({20, 150, 0});
    ShielderBlue* b = Bearer<ShielderBlue>(300);
    ASSERT_EQ(b->health, Shielder::SHIELDER_BLUE_HEALTH);
    // Each blow comes from behind it; after it the shield is on that side.
    for (int hit = 1; hit <= 2; ++hit) {
        // The first blow comes from the right of a bearer facing left; after its turn back is the
        // left side, so the second blow comes from there.
        const float back = -b->facing.x;
        ASSERT_EQ(Name(TouchFromSide(b, back)), Name(Hurt::Bearer)) << hit;
        EXPECT_EQ(b->health, Shielder::SHIELDER_BLUE_HEALTH - hit);
        EXPECT_TRUE(b->isFlashing) << hit;
        // Read without a step in between: the hit itself starts the turn.
        EXPECT_EQ(b->state, Shielder::ST_TURN) << hit;
        const int turned = StepUntil([&] { return b->state == Shielder::ST_WALK; }, Frames(1));
        EXPECT_NEAR(turned, Frames(Shielder::SHIELDER_TURN_TIME), 1) << hit;
        EXPECT_FLOAT_EQ(b->facing.x, back) << hit;
        // The turn is over before the invincibility is. Without this wait the next touch could
        // fall into it, and the shield would not be what is tested.
        WaitOutInvincibility();
        EXPECT_EQ(Name(TouchFromSide(b, back)), Name(Hurt::Ball)) << hit << ": the same blow meets the shield";
    }
    ASSERT_EQ(Name(TouchFromSide(b, -b->facing.x)), Name(Hurt::Bearer));
    EXPECT_EQ(b->health, 0);
    EXPECT_NE(b->state, Shielder::ST_TURN) << "it dies without turning";
}

TEST_P(ShieldBearerTest, RedTurnsItsShieldTowardTheSideTheBallComesFrom) {
    {
        eng::LogCapture quiet;  // a ball without its level; only its velocity is read
        Ball* real = ball->gameObject()->AddComponent<Ball>();
        // Kept disabled so that its own frame code does not run and vel stays as the cases set it.
        real->SetEnabled(false);
    }
    Ball* real = ball->GetComponent<Ball>();
    // The ball's place stays the same through all the cases, to the right of the Red, so any
    // change of facing can only come from its velocity.
    PlaceBall({200, 150, 0});
    ShielderRed* r = Bearer<ShielderRed>(160);
    struct Case {
        float ballVx;
        float facing;
    };
    // A ball moving left comes from the right, so the Red faces right (1). The change lies at
    // zero: -0.5 already turns it right, while 0 counts with the balls moving right.
    const Case cases[] = {{-96, 1}, {96, -1}, {0, -1}, {-0.5f, 1}, {-96, 1}};
    for (const Case& c : cases) {
        real->vel = {c.ballVx, 30, 0};
        Step();
        EXPECT_FLOAT_EQ(r->facing.x, c.facing) << "ball x velocity " << c.ballVx;
        EXPECT_FLOAT_EQ(r->vel.x, c.facing * 10) << c.ballVx;
        EXPECT_EQ(r->damageVector, eng::Vector3(c.facing, 0, 0)) << c.ballVx << ": the cone points the way it walks";
    }
    // At a ledge it shuffles: stepping back for one frame, then choosing by the ball again.
    LedgeLeftOf(8);  // the floor ends at x 144
    // This ball asks for the left, straight toward the ledge, so a frame facing right can only
    // come from the step back.
    real->vel = {96, 0, 0};
    std::vector<float> faced;
    for (int f = 0; f < Frames(4); ++f) {
        Step();
        faced.push_back(r->facing.x);
    }
    // At a centre of 136 the right side of the 16 px body would be at 144, just off the floor;
    // anything above that still overlaps it.
    EXPECT_GT(r->transform()->position().x, 144 - 8) << "it never walks off";
    int rights = 0;
    for (float fx : faced) rights += fx > 0 ? 1 : 0;
    EXPECT_GT(rights, 0) << "stepped back from the ledge";
    // Not all frames may face right: after the step back the ball's side has to win again, or the
    // Red would simply have walked away.
    EXPECT_LT(rights, static_cast<int>(faced.size())) << "chose the ball's side again";
}

TEST_P(ShieldBearerTest, RedPlacedWithoutAHealthGetsOneThatAHitCanEnd) {
    struct Case {
        int placed;
        int expected;
    };
    // Zero and below are replaced by the default, while 1, the smallest usable value, has to
    // survive unchanged.
    const Case cases[] = {{0, ShielderRed::RED_DEFAULT_HEALTH},
                          {-2, ShielderRed::RED_DEFAULT_HEALTH},
                          {1, 1},
                          {5, 5}};
    float x = 60;
    for (const Case& c : cases) {
        // The health is set before the first frame, and the check reads it after that frame has
        // run inside Bearer.
        ShielderRed* r = Bearer<ShielderRed>(x += 40, [&](ShielderRed* e) { e->health = c.placed; });
        EXPECT_EQ(r->health, c.expected) << "placed with " << c.placed;
        // Hits from above, each after the last one's invincibility, end it.
        int hits = 0;
        // The limit of 10 ends the loop for a Red that hits do not kill; the counts below then
        // fail instead of the test hanging.
        while (r->health > 0 && hits < 10) {
            // 90 degrees lies past the 85 the Red's shield covers, so the touch counts whichever
            // way it faces.
            ASSERT_EQ(Name(TouchOffFront(r, 90)), Name(Hurt::Bearer)) << "placed with " << c.placed;
            ++hits;
            WaitOutInvincibility();
        }
        EXPECT_EQ(hits, c.expected) << "placed with " << c.placed;
        EXPECT_EQ(r->health, 0);
    }
}

TEST_P(ShieldBearerTest, ADeadWalkerSlidesOnTheWayItFaced) {
    struct Case {
        const char* kind;
        std::function<Enemy*()> spawn;
        float slide;  // beyond the plain body's throw, for a bearer facing left
    };
    const Case cases[] = {
        {"Shielder", [&] { return Bearer<Shielder>(100); }, -15},
        {"ShielderBlue", [&] { return Bearer<ShielderBlue>(140); }, -15},
        {"ShielderGreen", [&] { return Bearer<ShielderGreen>(180); }, -15},
        {"ShielderRed", [&] { return Bearer<ShielderRed>(220, [](ShielderRed* r) { r->health = 1; }); }, 0},
    };
    for (const Case& c : cases) {
        Enemy* e = c.spawn();
        ASSERT_FLOAT_EQ(e->facing.x, -1) << c.kind;
        // One hit now kills, also the Blue, which would otherwise survive and turn instead of
        // sliding.
        e->health = 1;
        // Struck straight from above: the plain throw has no sideways part.
        ASSERT_EQ(Name(TouchOffFront(e, 90)), Name(Hurt::Bearer)) << c.kind;
        // With the ball at 90 degrees hitVector.x is zero but for rounding, so vel.x is the slide
        // alone: 15 px/s to the left, or none for the Red.
        EXPECT_NEAR(e->vel.x, c.slide, 1e-3) << c.kind;
    }
}

TEST_P(ShieldBearerTest, OutsideItsWindowALivingBearerDoesNothing) {
    // Replaces the wide scroll edge of the fixture, so that the bearers can be placed just inside
    // and just outside their windows.
    master->scrollPosR = 256;
    struct Case {
        const char* kind;
        std::function<Enemy*(float)> spawn;
        int window;
    };
    const Case cases[] = {
        {"Shielder", [&](float x) { return Bearer<Shielder>(x); }, 11},
        {"ShielderBlue", [&](float x) { return Bearer<ShielderBlue>(x); }, 11},
        {"ShielderGreen", [&](float x) { return Bearer<ShielderGreen>(x); }, 15},
        {"ShielderRed", [&](float x) { return Bearer<ShielderRed>(x); }, 7},
        {"ShielderFossil", [&](float x) { return Bearer<ShielderFossil>(x); }, 7},
    };
    for (const Case& c : cases) {
        // The limit itself counts as inside: with the edge at 256 and a window of 11, a Shielder
        // at 267 walks and one at 268.5 stands still.
        Enemy* awake = c.spawn(256 + c.window);
        Enemy* asleep = c.spawn(256 + c.window + 1.5f);
        const float a0 = awake->transform()->position().x, s0 = asleep->transform()->position().x;
        Step();
        Step();
        EXPECT_NE(awake->transform()->position().x, a0) << c.kind << " at its window's edge walks";
        // Compared exactly, since a sleeping bearer must not move at all.
        EXPECT_EQ(asleep->transform()->position().x, s0) << c.kind << " beyond it stands";
        awake->gameObject()->SetActive(false);
        asleep->gameObject()->SetActive(false);
    }
}

TEST(ShieldBearerBob, FollowsTheFrameDigitAndNeverALetter) {
    struct Case {
        const char* name;
        int bob;
    };
    // The digits do not repeat in fours: 5 and 7 both give 1, where 5 % 4 and 7 % 4 would lead to
    // the 0 of frames 1 and 3.
    const Case cases[] = {{"enemies/ShielderOrange_Wait_0", -1}, {"enemies/ShielderOrange_Wait_1", 0},
                          {"enemies/ShielderOrange_Wait_2", 1},  {"enemies/ShielderOrange_Wait_3", 0},
                          {"enemies/ShielderOrange_Wait_7", 1},  {"enemies/ShielderOrange_Wait_x", 0},
                          {"enemies/ShielderOrange_Wait_", 0},   {"", 0},
                          {"5", 1}};
    for (const Case& c : cases) EXPECT_EQ(ShieldBearer::ShieldBob(c.name), c.bob) << '"' << c.name << '"';
}

TEST(ShieldBearerAngles, BallAngleAndPictureSteps) {
    struct Case {
        eng::Vector3 ball;  // seen from the origin
        float angle;
        int step, picture;
        float scaleX;
    };
    // Angles are signed, clockwise from up. One step is 22.5 degrees and negative angles count on
    // from the far end: -90 is -4 steps, so 16 - 4 = 12, which shows picture 16 - 12 = 4 with
    // scale x 1 for the left side.
    const Case cases[] = {
        {{0, 10, 0}, 0, 0, 0, -1},     {{10, 0, 0}, 90, 4, 4, -1},   {{-10, 0, 0}, -90, 12, 4, 1},
        {{0.001f, -10, 0}, 180, 8, 8, -1}, {{0, -10, 0}, -180, 8, 8, -1}, {{10, 10, 0}, 45, 2, 2, -1},
        {{-10, -10, 0}, -135, 10, 6, 1}, {{0, 0, 0}, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        const float a = ShieldBearer::BallAngle({}, c.ball);
        EXPECT_NEAR(a, c.angle, 0.01f) << c.ball.x << "," << c.ball.y;
        const int step = ShieldBearer::ShieldPictureStep(a);
        EXPECT_EQ(step, c.step) << c.angle;
        EXPECT_EQ(ShieldBearer::ShieldPictureIndex(step), c.picture) << c.angle;
        EXPECT_FLOAT_EQ(ShieldBearer::ShieldPictureScaleX(step), c.scaleX) << c.angle;
    }
    // The steps change half a step either side of each direction.
    const std::pair<float, int> edges[] = {{11.2f, 0}, {11.3f, 1}, {-11.2f, 0}, {-11.3f, 15}, {-11.25f, 16},
                                           {168.7f, 7}, {168.8f, 8}, {-168.8f, 8}, {-168.7f, 9}};
    // Half a step is 11.25 degrees. At exactly -11.25, which is 348.75 the long way round or 15.5
    // steps, the result is 16 and not 0, so code that uses a step has to accept 0 to 16.
    for (const auto& [a, step] : edges) EXPECT_EQ(ShieldBearer::ShieldPictureStep(a), step) << a;
}

INSTANTIATE_TEST_SUITE_P(Settings, ShieldBearerTest,
                         ::testing::Values(Setting{1.0f / 60.0f, OverMaster::DIF_NORMAL},
                                           Setting{1.0f / 60.0f, OverMaster::DIF_HARD},
                                           Setting{0.02f, OverMaster::DIF_NORMAL}, Setting{0.02f, OverMaster::DIF_HARD}));
// Both steps and both difficulties appear once each. The suite needs its own instantiation, as the
// one for ShieldBearerTest does not reach derived classes.
INSTANTIATE_TEST_SUITE_P(Settings, ShieldConeTest,
                         ::testing::Values(Setting{1.0f / 60.0f, OverMaster::DIF_NORMAL},
                                           Setting{0.02f, OverMaster::DIF_HARD}));

// The prefabs as a map places them.
class ShielderPrefabTest : public WalkerLevelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShielderPrefabTest, StandsWithItsSoundsAndEveryAnimationItPlays) { ExpectPrefabStandsAndPlays(GetParam(), 3); }

// The thrower is left to the last test of the file, because its body and animations sit on a
// child.
INSTANTIATE_TEST_SUITE_P(Kinds, ShielderPrefabTest,
                         ::testing::Values("Shielder", "ShielderBlue", "ShielderGreen", "ShielderRed"));

class ShielderFallTest : public GroundEnemyLevelTest {};

TEST_F(ShielderFallTest, TheLanternTopplesThePlainBearerAndKillsItsCousinsAsUsual) {
    OpenAndPlay();
    struct Case {
        const char* kind;
        const char* byLantern;  // the animation it ends on
    };
    // Only the plain Shielder ends on the same animation for both causes; Blue and Green have one
    // for the lantern and another for lost footing.
    const Case cases[] = {{"Shielder", "Shielder_LoseFooting"},
                          {"ShielderBlue", "ShielderBlue_Die"},
                          {"ShielderGreen", "ShielderGreen_Die"}};
    for (const Case& c : cases) {
        Enemy* lantern = Place<Enemy>(c.kind, {200, 40, 0});
        ASSERT_NE(lantern, nullptr) << c.kind;
        lantern->OnHitByVidavazezazud({230, 40, 0});
        // One blow is enough, even for the Blue, which takes three touches of the ball.
        EXPECT_EQ(lantern->health, 0) << c.kind;
        EXPECT_TRUE(Playing(lantern, c.byLantern)) << c.kind;
        // A block breaking under any of them topples it.
        Enemy* footing = Place<Enemy>(c.kind, {200, 40, 0});
        ASSERT_NE(footing, nullptr) << c.kind;
        footing->LoseFooting();
        EXPECT_EQ(footing->health, 0) << c.kind;
        EXPECT_TRUE(Playing(footing, std::string(c.kind) + "_LoseFooting")) << c.kind;
        // The next kind is placed at the same spot, so both bodies are cleared away first.
        lantern->gameObject()->SetActive(false);
        footing->gameObject()->SetActive(false);
    }
}

TEST_F(ShielderFallTest, TheThrowerPrefabThrowsItsShieldAndCatchesIt) {
    OpenAndPlay();
    // The ball is 50 px from the thrower's x and almost level with it, within range at either
    // difficulty.
    PutBall({100, 42, 0});
    auto* o = Place<ShielderOrange>("ShielderOrange", {150, 40, 0});
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->sounds.size(), 4u);
    ExpectAnimationData("ShielderOrange");
    ExpectAnimationData("ProjectileShield");
    // Here 0 is accepted, as the thrower may already have thrown when the wait begins. The wait
    // for the catch further down needs more than 0, because the state has just been seen as
    // ST_HIDING.
    ASSERT_GE(StepUntil([&] { return o->state == ShielderOrange::ST_HIDING; }), 0);
    ASSERT_TRUE(o->anim);
    EXPECT_TRUE(o->anim->GetCurrentAnimatorStateInfo(0).IsName("ShielderOrange_Throw"));
    eng::GameObject* thrown = eng::GameObject::Find("ThrownShield");
    ASSERT_NE(thrown, nullptr);
    EXPECT_TRUE(thrown->activeSelf());
    ASSERT_GT(StepUntil([&] { return o->state == ShielderOrange::ST_CATCH; }), 0);
    EXPECT_TRUE(o->anim->GetCurrentAnimatorStateInfo(0).IsName("ShielderOrange_Catch"));
    EXPECT_EQ(PlayedClip("SFX/ShieldCatch"), 1);
    // Its body, on a child, plays its death.
    o->OnHitBySword();
    // One frame lets the animator move on to the death state before it is read.
    Step();
    EXPECT_TRUE(o->anim->GetCurrentAnimatorStateInfo(0).IsName("ShielderOrange_Die"));
}
