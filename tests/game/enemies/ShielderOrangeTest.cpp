// The shield thrower and its returning shield at both test steps and difficulties: the strict
// throw range, the shield held toward the ball (its picture steps and the bob of the body's
// frames), the loop out toward the ball and back to the catch, the pause after a catch, who is
// hurt while the shield is held and while it is away, and the shield lost to a sword or to its
// thrower's death.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyFixture.h"
#include "game/enemies/ground/ProjectileShield.h"
#include "game/enemies/ground/ShielderOrange.h"
#include "game/state/OverMaster.h"

namespace {

struct Setting {
    float dt;
    int difficulty;
};

class ShielderOrangeTest : public EnemyWorldTest, public ::testing::WithParamInterface<Setting> {
protected:
    // The right scroll edge goes out to the full width of the grid, 16 px to a column, so that no
    // thrower placed below idles for being beyond the screen.
    ShielderOrangeTest() : EnemyWorldTest(GetParam().dt), difficulty(GetParam().difficulty) {
        master->scrollPosR = GRID_W * 16.0f;
    }
    // Rounded, not cut: a float quotient such as 0.4 / 0.02 may fall a hair under 20, and a cast
    // alone would then lose a frame. 0.3 s gives 18 frames at 1/60 and 15 at 0.02.
    int Frames(float s) const { return static_cast<int>(std::lround(s / GetParam().dt)); }
    int dif() const { return GetParam().difficulty == OverMaster::DIF_NORMAL ? 0 : 1; }

    // A thrower standing on the floor at x, its body and held shield children, one shield in
    // its pool, its own catch sound.
    ShielderOrange* Thrower(float x, const std::string& bodySprite = "enemies/ShielderOrange_Wait_1") {
        // The floor's top is at 16 and half of the 20 px body is 10, so the body comes to rest at
        // y 26. BEARER_LIFT is taken off first because the bearer adds it itself; otherwise its
        // feet would start above the floor.
        ShielderOrange* o = Spawn<ShielderOrange>({x, 16 + 10 - ShieldBearer::BEARER_LIFT, 0}, false);
        eng::GameObject* go = o->gameObject();
        go->GetComponent<eng::BoxCollider2D>()->SetSize({16, 20});
        eng::AudioSource* catchSound = go->AddComponent<eng::AudioSource>();
        catchSound->SetClip(CLIP_CATCH);
        catchSound->SetPlayOnAwake(false);
        eng::GameObject* bodyGo = eng::GameObject::Create("Body");
        bodyGo->transform()->SetParent(go->transform());
        // body and shield are overwritten by each call, so in a test with several throwers they
        // belong to the newest one.
        body = bodyGo->AddComponent<eng::SpriteRenderer>();
        body->sprite = bodySprite;
        eng::GameObject* held = eng::GameObject::Create("Shield");
        held->transform()->SetParent(go->transform());
        held->AddComponent<eng::SpriteRenderer>();
        o->shieldSprite = held;
        // Nine pictures cover the half circle from straight up (0) through level (4) to straight
        // down (8); the other half mirrors them through scale x. The names only have to differ, so
        // that a test can tell which one is shown.
        for (int i = 0; i < 9; ++i) o->shieldSprites.push_back("picture" + std::to_string(i));
        eng::GameObject* shot = Shot<ProjectileShield>(o, "ThrownShield");
        shot->AddComponent<eng::CircleCollider2D>()->SetRadius(5);
        shot->AddComponent<eng::SpriteRenderer>();
        shield = shot->GetComponent<ProjectileShield>();
        shield->ignoreColliders = true;
        shield->dontDestroyIfOffScreen = true;
        shield->shieldSprites = o->shieldSprites;
        pool.push_back(shot);
        // The first frame runs in here with the ball wherever the caller left it, so a ball in
        // range could already draw a throw. Tests that need the shield still held park the ball at
        // FAR_ABOVE first.
        Step();
        return o;
    }
    eng::Vector3 Pos(eng::Component* c) const { return c->gameObject()->transform()->position(); }
    eng::Vector3 HeldShieldPos(ShielderOrange* o) const { return o->shieldSprite->transform()->position(); }
    bool Flying() const { return shield->gameObject()->activeSelf(); }

    // The ball touches o from `degrees` clockwise from straight up; who is hurt.
    std::string TouchFrom(Enemy* e, float degrees) {
        // For 90 degrees toBall is (1, 0, 0): the ball sits 12 px to the right of e and hitVector
        // is (-12, 0, 0), pointing from the ball to e.
        const eng::Vector3 toBall = ShieldBearer::AngleAxis(degrees);
        PlaceBall(e->transform()->position() + toBall * 12);
        const size_t hurt = ball->damage.size();
        const int health = e->health;
        e->hitVector = toBall * -12;
        e->OnHit();
        // The ball's damage list keeps earlier hits, so only growth since the snapshot counts. The
        // ball is looked at first: if both were hurt, the answer would be "ball".
        if (ball->damage.size() > hurt) return "ball";
        return e->health < health ? "bearer" : "nobody";
    }

    static inline const std::string CLIP_CATCH = "SFX/ShieldCatch";
    // A thrower at rest has y 26, so this point is at least 134 px from it whatever its x, beyond
    // even the hard range of just under 112.
    static constexpr eng::Vector3 FAR_ABOVE{200, 160, 0};
    DifficultyStandIn difficulty;
    eng::SpriteRenderer* body = nullptr;
    ProjectileShield* shield = nullptr;
};

}  // namespace

TEST_P(ShielderOrangeTest, ThrowsOnlyWhenTheBallIsStrictlyWithinRange) {
    PlaceBall(FAR_ABOVE);
    ShielderOrange* o = Thrower(300);
    const float y = o->transform()->position().y;
    struct Case {
        float distance;
        bool throws[2];  // normal, hard
    };
    // At exactly 100 the normal thrower must hold and at 99.9 it must throw, which pins a strict
    // comparison. The hard limit lies between 111.7 and 111.9, so the 101 row throws on hard
    // alone.
    const Case cases[] = {{101, {false, true}}, {100, {false, true}}, {99.9f, {true, true}},
                          {111.7f, {false, true}}, {111.9f, {false, false}}};
    for (const Case& c : cases) {
        // One thrower serves all rows, so a throw from the row before is undone by hand. A
        // leftover ST_HIDING would otherwise pass for a new throw.
        o->state = ShielderOrange::ST_WAITING;
        shield->gameObject()->SetActive(false);
        PlaceBall({300 - c.distance, y, 0});
        Step();
        EXPECT_EQ(o->state == ShielderOrange::ST_HIDING, c.throws[dif()]) << c.distance << " px";
    }
}

TEST_P(ShielderOrangeTest, HoldsTheShieldTowardTheBallWithTheRightPicture) {
    PlaceBall(FAR_ABOVE);
    ShielderOrange* o = Thrower(300);
    const eng::Vector3 p = o->transform()->position();
    struct Case {
        eng::Vector3 toBall;  // out of range, so it holds the shield
        int picture;
        float scaleX;
        eng::Vector3 offset;  // where the shield sits, before the half-pixel and the bob
    };
    // The diagonal rows expect 5 on each axis: 8 * 0.707 is 5.66 and the fraction is dropped
    // toward zero, which is why the opposite corner has -5 and not -6.
    const Case cases[] = {
        {{0, 120, 0}, 0, -1, {0, 8, 0}},   {{120, 0, 0}, 4, -1, {8, 0, 0}},
        {{-120, 0, 0}, 4, 1, {-8, 0, 0}},  {{0.01f, -120, 0}, 8, -1, {0, -8, 0}},
        {{120, 120, 0}, 2, -1, {5, 5, 0}}, {{-120, -120, 0}, 6, 1, {-5, -5, 0}},
    };
    for (const Case& c : cases) {
        PlaceBall(p + c.toBall);
        Step();
        ASSERT_EQ(o->state, ShielderOrange::ST_WAITING);
        const std::string at = std::to_string(c.toBall.x) + "," + std::to_string(c.toBall.y);
        EXPECT_EQ(o->shieldSprite->GetComponent<eng::SpriteRenderer>()->sprite, "picture" + std::to_string(c.picture)) << at;
        EXPECT_FLOAT_EQ(o->shieldSprite->transform()->localScale().x, c.scaleX) << at;
        // The half pixel follows the body's mirroring: with scale x 1 the shield sits 0.5 px
        // further left, with -1 it sits 0.5 px further right.
        const float bodyScale = body->gameObject()->transform()->localScale().x;
        const eng::Vector3 held = HeldShieldPos(o);
        EXPECT_FLOAT_EQ(held.x, p.x + c.offset.x - 0.5f * bodyScale) << at;
        EXPECT_FLOAT_EQ(held.y, p.y + c.offset.y - 0.5f) << at << ": frame 1 does not bob";
        EXPECT_NEAR(eng::Vector3::Dot(o->damageVector, c.toBall.normalized()), 1, 1e-4) << at << ": the cone follows";
    }
}

TEST_P(ShielderOrangeTest, TheHeldShieldBobsWithTheBodysFrame) {
    PlaceBall(FAR_ABOVE);
    struct Case {
        const char* sprite;
        float bob;
    };
    // The last character of the sprite name decides: 0 lowers the shield by a pixel, 2 raises it,
    // 3 leaves it where it is, and a letter means no bob, however short the name.
    const Case cases[] = {{"enemies/ShielderOrange_Wait_0", -1}, {"enemies/ShielderOrange_Wait_2", 1},
                          {"enemies/ShielderOrange_Wait_3", 0},  {"enemies/ShielderOrange_Turn_Q", 0},
                          {"Sh", 0}};
    float x = 200;
    for (const Case& c : cases) {
        ShielderOrange* o = Thrower(x += 20, c.sprite);
        PlaceBall(o->transform()->position() + eng::Vector3{0, 130, 0});  // straight above, out of range
        o->UpdateShield();
        // With the thrower at y 26 this is 26 + 8 - 0.5 = 33.5, so Wait_0 expects 32.5 and Wait_2
        // expects 34.5.
        const float straightUp = o->transform()->position().y + 8 - 0.5f;
        EXPECT_FLOAT_EQ(HeldShieldPos(o).y, straightUp + c.bob) << c.sprite;
        o->gameObject()->SetActive(false);
    }
}

TEST_P(ShielderOrangeTest, TheShieldLoopsOutTowardTheBallAndBackToTheCatch) {
    PlaceBall(FAR_ABOVE);
    ShielderOrange* o = Thrower(300);
    const eng::Vector3 p = o->transform()->position();
    PlaceBall({p.x - 60, p.y, 0});  // level on the left, in range
    Step();
    ASSERT_EQ(o->state, ShielderOrange::ST_HIDING);
    ASSERT_TRUE(Flying());
    EXPECT_FALSE(o->shieldSprite->activeSelf()) << "the held shield is gone";
    PlaceBall(FAR_ABOVE);  // out of the shield's way
    const eng::Vector3 release = p;
    EXPECT_LT((Pos(shield) - release).magnitude(), 2) << "thrown from its hand";
    float farthest = 0, farX = 0;
    bool roseOnTheWayOut = false, cameBackBelow = false;
    int frames = 0;
    while (o->state == ShielderOrange::ST_HIDING && frames < Frames(3)) {
        Step();
        ++frames;
        const eng::Vector3 s = Pos(shield);
        const float d = (s - release).magnitude();
        if (d > farthest) {
            farthest = d;
            farX = s.x;
        }
        // The rise is looked for only until the shield has been 60 px away, the return from below
        // only once it has been past 70. Both marks fit the normal loop, which reaches 80 px, and
        // the hard one, which reaches 120.
        if (s.x < release.x - 20 && s.y > release.y + 5 && farthest < 60) roseOnTheWayOut = true;
        if (farthest > 70 && s.y < release.y - 5) cameBackBelow = true;
    }
    const float radius = dif() ? 60.0f : 40.0f, speed = dif() ? 5.0f : 4.0f;
    EXPECT_NEAR(farthest, 2 * radius, 1) << "the far end of the long axis";
    EXPECT_LT(farX, release.x) << "toward the ball";
    EXPECT_TRUE(roseOnTheWayOut);
    EXPECT_TRUE(cameBackBelow);
    // SHIELD_LOOP / speed is the flight time in seconds, so the hard shield, at 5 against 4, is
    // back in four fifths of the normal time although its loop is larger.
    EXPECT_NEAR(frames, Frames(ProjectileShield::SHIELD_LOOP / speed), 1) << "caught after 0.95 of the loop";
    EXPECT_EQ(o->state, ShielderOrange::ST_CATCH);
    EXPECT_EQ(Played(CLIP_CATCH), 1);
    EXPECT_TRUE(o->shieldSprite->activeSelf());
    // The catch comes before the loop closes, so the shield may still be a little way off: under
    // 16 px on normal and under 24 on hard.
    EXPECT_LT((Pos(shield) - release).magnitude(), 2 * radius * 0.2f) << "caught near the hand";
    Step();
    EXPECT_FALSE(Flying()) << "back in the pool the frame after the catch";
}

TEST_P(ShielderOrangeTest, AfterACatchItWaitsBeforeItCanThrowAgain) {
    PlaceBall(FAR_ABOVE);
    ShielderOrange* o = Thrower(300);
    const eng::Vector3 p = o->transform()->position();
    PlaceBall({p.x - 60, p.y, 0});
    ASSERT_GT(StepUntil([&] { return o->state == ShielderOrange::ST_CATCH; }, Frames(3)), 0);
    // The ball waits in range: the next throw comes once the catch's 0.4 s are over.
    const int wait = StepUntil([&] { return o->state == ShielderOrange::ST_HIDING; }, Frames(1));
    // That is 24 frames at 1/60 and 20 at 0.02, give or take one. With the ball already in range,
    // only the catch timer holds the throw back.
    EXPECT_NEAR(wait, Frames(ShielderOrange::ORANGE_CATCH_TIME), 1);
}

TEST_P(ShielderOrangeTest, ACatchTimerEndingExactlyOnZeroEndsTheCatch) {
    // A ball within reach could turn the end of the catch into a new throw, and ST_WAITING might
    // not be seen.
    PlaceBall(FAR_ABOVE);
    ShielderOrange* o = Thrower(300);
    o->state = ShielderOrange::ST_CATCH;
    // One step takes dt off and leaves exactly 0. A timer that had to drop below zero would hold
    // the catch for one more frame.
    o->stateTimer = GetParam().dt;
    Step();
    EXPECT_EQ(o->state, ShielderOrange::ST_WAITING);
}

TEST_P(ShielderOrangeTest, HoldingItHurtsTheBallFromEverySideAndWithoutItTheBearerIsOpen) {
    PlaceBall(FAR_ABOVE);
    const float sides[] = {0, 45, 90, 135, 180, -135, -90, -45};
    float x = 120;
    for (float at : sides) {
        PlaceBall(FAR_ABOVE);
        ShielderOrange* o = Thrower(x += 20);
        EXPECT_EQ(TouchFrom(o, at), "ball") << "holding, from " << at;
        o->gameObject()->SetActive(false);
    }
    for (float at : sides) {
        ShielderOrange* o = Thrower(300);
        // 50 px is inside the range at both difficulties, so the shield leaves in the next frame.
        PlaceBall(o->transform()->position() + eng::Vector3{-50, 0, 0});
        Step();
        ASSERT_EQ(o->state, ShielderOrange::ST_HIDING);
        EXPECT_EQ(TouchFrom(o, at), "bearer") << "shield away, from " << at;
        EXPECT_EQ(o->health, 0);
        o->gameObject()->SetActive(false);
        shield->gameObject()->SetActive(false);
    }
}

TEST_P(ShielderOrangeTest, ThrownShieldHurtsTheBallItTouches) {
    PlaceBall(FAR_ABOVE);
    ShielderOrange* o = Thrower(300);
    PlaceBall(o->transform()->position() + eng::Vector3{-60, 0, 0});
    Step();
    ASSERT_TRUE(Flying());
    Step();
    PlaceBall(Pos(shield) + eng::Vector3{-6, 0, 0});
    shield->hitVector = {-6, 0, 0};
    shield->OnHit();
    EXPECT_EQ(ball->damage.size(), 1u);
}

TEST_P(ShielderOrangeTest, ThrowersDeathLetsTheShieldFlyOnFallSpinAndDriftWithTheWind) {
    PlaceBall(FAR_ABOVE);
    ShielderOrange* o = Thrower(300);
    PlaceBall(o->transform()->position() + eng::Vector3{-60, 0, 0});
    Step();
    PlaceBall(FAR_ABOVE);
    // A condition that stays false makes StepUntil run its full count, here 18 or 15 frames of
    // flight.
    StepUntil([] { return false; }, Frames(0.3f));
    const eng::Vector3 lastStep = shield->GetVel();
    ASSERT_GT(lastStep.magnitude(), 0);
    EXPECT_EQ(TouchFrom(o, 90), "bearer");
    ASSERT_EQ(o->health, 0);
    // TouchFrom puts the ball on the right with hitVector.x at -12, so this comes to 4 * -12 + 15
    // = -33: the drift to the right takes 15 off the throw to the left.
    EXPECT_NEAR(o->vel.x, 4 * o->hitVector.x + 15, 1e-3) << "the body drifts right";
    master->windVel = 20;
    Step();
    EXPECT_TRUE(shield->parentDead);
    EXPECT_FALSE(shield->GetComponent<eng::Collider2D>()->enabled()) << "it can no longer touch the ball";
    const eng::Vector3 v0 = shield->vel;
    EXPECT_NEAR(std::hypot(v0.x, v0.y), 150, 6) << "flies on at 150 px/s";
    // At a speed of 150, a part of more than 140 along the old path allows a change of direction
    // of about 21 degrees at most.
    EXPECT_GT(eng::Vector3::Dot(v0, lastStep.normalized()), 140) << "the way it was going";
    std::set<std::string> pictures;
    float lastVy = v0.y, lastVx = v0.x;
    for (int f = 0; f < Frames(0.5f); ++f) {
        Step();
        if (!Flying()) break;
        EXPECT_LT(shield->vel.y, lastVy) << "falls";
        EXPECT_GT(shield->vel.x, lastVx) << "the wind pushes it";
        lastVy = shield->vel.y;
        lastVx = shield->vel.x;
        pictures.insert(shield->GetComponent<eng::SpriteRenderer>()->sprite);
    }
    EXPECT_GE(pictures.size(), 4u) << "it spins";
    EXPECT_EQ(o->state, ShielderOrange::ST_HIDING);
}

TEST_P(ShielderOrangeTest, ASwordKnocksTheShieldAwayAndTheBearerStaysOpen) {
    PlaceBall(FAR_ABOVE);
    ShielderOrange* o = Thrower(300);
    PlaceBall(o->transform()->position() + eng::Vector3{-60, 0, 0});
    Step();
    StepUntil([] { return false; }, Frames(0.2f));
    const eng::Vector3 ballAt = Pos(shield) + eng::Vector3{-4, -3, 0};
    PlaceBall(ballAt);
    shield->OnHitBySword();
    EXPECT_TRUE(shield->deflected);
    // The push runs from the ball to the shield, 15 px/s for each px between them: (4, 3) apart
    // gives (60, 45), a speed of 75 px/s.
    EXPECT_EQ(shield->vel, (Pos(shield) - ballAt) * 15);
    EXPECT_FALSE(shield->GetComponent<eng::Collider2D>()->enabled());
    PlaceBall(FAR_ABOVE);
    // 3 s is longer than a whole flight at either difficulty, so an undisturbed shield would have
    // been caught by now.
    StepUntil([] { return false; }, Frames(3));
    EXPECT_EQ(o->state, ShielderOrange::ST_HIDING) << "no catch ever comes";
    EXPECT_EQ(o->damageCode, (std::vector<int>{Enemy::DCODE_LOSE, Enemy::DCODE_LOSE}));
    EXPECT_EQ(Played(CLIP_CATCH), 0);
}

// Both difficulties run at 60 and at 50 steps a second, so times in the tests go through Frames()
// and frame counts are allowed to be one off.
INSTANTIATE_TEST_SUITE_P(Settings, ShielderOrangeTest,
                         ::testing::Values(Setting{1.0f / 60.0f, OverMaster::DIF_NORMAL},
                                           Setting{1.0f / 60.0f, OverMaster::DIF_HARD},
                                           Setting{0.02f, OverMaster::DIF_NORMAL}, Setting{0.02f, OverMaster::DIF_HARD}));
