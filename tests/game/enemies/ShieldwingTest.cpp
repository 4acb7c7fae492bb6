// The winged shield bearers at both test steps: the cone on the shield at and around its limit for
// each kind, the swing of the plain Shieldwing's shield (through the bottom, past the ball, back and
// to rest), the green one's shield along its flight, the red one's dash cycle and the circle it
// resumes, the frame lifts read from body sprite names (bad names lift nothing), and the death with
// the loose shield.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyFixture.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/Shieldwing.h"
#include "game/enemies/ShieldwingBlue.h"
#include "game/enemies/ShieldwingGreen.h"
#include "game/enemies/ShieldwingRed.h"

namespace {

constexpr float PI_F = 3.14159265f;
const std::string CLIP_LOOSE = "SFX/ShieldwingShieldLoose";
const std::string CLIP_DASH = "SFX/ShieldwingRedDash";

class ShieldwingTest : public GroundEnemyTest {
protected:
    // A winged bearer high in the open at p, with a body, a shield and an overlay as children and
    // its own sounds in slots 3 (and 4).
    template <class T>
    T* Wing(eng::Vector3 p, const std::string& bodyFrame = "enemies/Shieldwing_Die") {
        T* w = Spawn<T>(p, false);
        eng::GameObject* go = w->gameObject();
        auto child = [&](const std::string& name) {
            eng::GameObject* c = eng::GameObject::Create(name);
            c->transform()->SetParent(go->transform(), false);
            c->AddComponent<eng::SpriteRenderer>();
            return c;
        };
        eng::GameObject* body = child("Body");
        body->GetComponent<eng::SpriteRenderer>()->sprite = bodyFrame;
        w->mySprite = body;
        w->shieldSprite = child("Shield");
        w->turnOverlay = child("Overlay");
        for (int i = 0; i < 9; ++i) w->shieldSprites.push_back("enemies/ShieldwingShield_" + std::to_string(i));
        // Red: the dash in slot 3 and the loose shield in 4; the others: the loose shield in 3.
        const std::vector<std::string> own =
            std::is_same_v<T, ShieldwingRed> ? std::vector<std::string>{CLIP_DASH, CLIP_LOOSE}
                                             : std::vector<std::string>{CLIP_LOOSE};
        for (const std::string& clip : own) {
            eng::AudioSource* s = go->AddComponent<eng::AudioSource>();
            s->SetClip(clip);
            s->SetPlayOnAwake(false);
        }
        Step();
        return w;
    }
    // The answer to a touch from the direction a (degrees clockwise from up).
    Outcome TouchAt(Enemy* e, float a) {
        const float r = a * PI_F / 180;
        const eng::Vector3 toBall{std::sin(r), std::cos(r), 0};
        PlaceBall(e->transform()->position() + toBall * 12);
        const size_t hurt = ball->damage.size();
        const int health = e->health;
        e->hitVector = toBall * -12;
        e->OnHit();
        if (ball->damage.size() > hurt) return Outcome::BallHurt;
        return e->health < health ? Outcome::EnemyHurt : Outcome::Bounce;
    }
    static constexpr eng::Vector3 HIGH{200, 90, 0};

    // The shield starts on the left (270) and the ball rests far to the left, so it stays there;
    // the cone is 100 degrees wide and the test is at most its half.
    template <class T>
    void ExpectConeLimits(const char* kind) {
        struct Case {
            float offset;
            Outcome outcome;
        } cases[] = {{0, Outcome::BallHurt},    {49, Outcome::BallHurt},   {-49, Outcome::BallHurt},
                     {51, Outcome::EnemyHurt},  {-51, Outcome::EnemyHurt}, {90, Outcome::EnemyHurt},
                     {180, Outcome::EnemyHurt}};
        for (const Case& c : cases) {
            // A fresh bearer each time: one wrong answer kills it.
            PlaceBall({-20000, 100, 0});
            T* w = Wing<T>(HIGH);
            ASSERT_NEAR(w->damageVector.x, -1, 1e-3f) << kind;
            EXPECT_EQ(TouchAt(w, 270 + c.offset), c.outcome) << kind << " at " << c.offset;
        }
    }
};

}  // namespace

TEST_P(ShieldwingTest, TheConeFollowsTheShieldToItsLimit) {
    ExpectConeLimits<Shieldwing>("Shieldwing");
    ExpectConeLimits<ShieldwingRed>("Red");
    ExpectConeLimits<ShieldwingBlue>("Blue");
}

TEST_P(ShieldwingTest, ShieldSwingsThroughTheBottomPastTheBallAndBackToRest) {
    // The ball straight to the right, at rest: the difference from 270 is exactly -180, which is
    // not wrapped, so the shield goes down and round.
    PlaceBall({400, 90, 0});
    Shieldwing* w = Wing<Shieldwing>(HIGH);
    w->posTimer = 0;
    float lowest = 360, passed = 360;
    bool wentDown = false, cameBack = false;
    for (int f = 0; f < Frames(6); ++f) {
        const float before = w->shieldCurAngle;
        Step();
        // Keep the ball level with the bearer so the target stays at 90.
        PlaceBall({w->transform()->position().x + 200, w->transform()->position().y, 0});
        const float a = w->shieldCurAngle;
        if (f < 3 && a < before) wentDown = true;
        lowest = std::min(lowest, a);
        if (a < 90) passed = std::min(passed, a);
        if (passed < 88 && a > 92) cameBack = true;
    }
    EXPECT_TRUE(wentDown) << "it sets off downward from the left";
    EXPECT_LT(passed, 88) << "it swings past the ball before it settles";
    EXPECT_TRUE(cameBack) << "and swings back";
    // Within 2 degrees it stops dead and keeps its speed for the next swing.
    w->shieldCurAngle = w->shieldDestAngle + 1.5f;
    w->shieldRotateVel = 123;
    const float held = w->shieldCurAngle;
    Step();
    EXPECT_FLOAT_EQ(w->shieldCurAngle, held);
    EXPECT_FLOAT_EQ(w->shieldRotateVel, 123);
    EXPECT_LE(std::fabs(w->shieldRotateVel), Shieldwing::SHIELD_MAX_TURN);
    // The cone is on the shield, the shield beside the body on its ellipse.
    const float a = w->shieldCurAngle * PI_F / 180;
    EXPECT_NEAR(w->damageVector.x, std::sin(a), 1e-4f);
    const eng::Vector3 off = w->shieldSprite->transform()->position() - w->transform()->position();
    EXPECT_NEAR(off.x, std::trunc(10 * std::sin(a)) - 0.5f * w->bodyScaleX, 1e-3f);
}

TEST_P(ShieldwingTest, FlightIsAClockwiseCircleFromTheTop) {
    Shieldwing* w = Wing<Shieldwing>(HIGH);
    const float r = w->RADIUS_FLY[w->dif];
    EXPECT_NEAR(w->transform()->position().y, HIGH.y + r, 0.05f) << "starts at the top";
    Step(Frames(0.5f));
    const eng::Vector3 p = w->transform()->position();
    EXPECT_GT(p.x, HIGH.x) << "clockwise: right after the top";
    EXPECT_NEAR((p - HIGH).magnitude(), r, 1e-3f);
}

TEST_P(ShieldwingTest, GreenCarriesItsShieldAlongItsFlight) {
    ShieldwingGreen* w = Wing<ShieldwingGreen>(HIGH, "enemies/ShieldwingGreen_F0");
    // Early in the sweep it moves right: the shield stands roughly to the right, the cone on it.
    Step(2);
    const eng::Vector3 step = w->transform()->position() - w->lastPos;
    ASSERT_GT(step.x, 0);
    EXPECT_GT(w->shieldCurAngle, 0);
    EXPECT_LT(w->shieldCurAngle, 180);
    const float a = w->shieldCurAngle * PI_F / 180;
    EXPECT_NEAR(w->damageVector.x * step.y, std::cos(a) * step.x, 1e-3f) << "cone along the travel";
    // Half a sweep later it flies left and the shield has crossed over.
    Step(Frames(2 * PI_F / w->SPEED_FLY[w->dif]));
    const eng::Vector3 back = w->transform()->position() - w->lastPos;
    ASSERT_LT(back.x, 0);
    EXPECT_LT(w->shieldCurAngle, 0);
}

TEST_P(ShieldwingTest, RedWindsUpDashesGlidesAndCirclesOnFromWhereItStopped) {
    PlaceBall({120, 60, 0});
    ShieldwingRed* w = Wing<ShieldwingRed>(HIGH, "enemies/ShieldwingRed_F3");
    struct Leg {
        int state;
        float seconds;
    } legs[] = {{ShieldwingRed::ST_CIRCLING, 1}, {ShieldwingRed::ST_PREATTACK, 1}, {ShieldwingRed::ST_ATTACKING, 0.15f},
                {ShieldwingRed::ST_POSTATTACK, 0.7f}};
    for (const Leg& l : legs) {
        ASSERT_EQ(w->state, l.state);
        const int frames = StepUntil([&] { return w->state != l.state; }, Frames(3));
        EXPECT_NEAR(frames, Frames(l.seconds), 1) << "state " << l.state;
        if (l.state == ShieldwingRed::ST_PREATTACK) {
            const eng::Vector3 to = (eng::Vector3{120, 60, 0} - w->transform()->position()).normalized();
            EXPECT_NEAR(w->vel.x, to.x * 250, 1) << "dashes at the ball";
            EXPECT_EQ(Played(CLIP_DASH), 1);
        }
    }
    // Back to circling: the circle goes on from the glide's end without a jump.
    const eng::Vector3 at = w->transform()->position();
    Step();
    EXPECT_LT((w->transform()->position() - at).magnitude(), 1.0f);
    EXPECT_EQ(w->vel, eng::Vector3());
}

TEST_P(ShieldwingTest, DeathLoosensTheShieldWhichTumblesAndFalls) {
    Shieldwing* w = Wing<Shieldwing>(HIGH);
    ASSERT_EQ(TouchAt(w, 90), Outcome::EnemyHurt);
    EXPECT_EQ(w->health, 0);
    EXPECT_EQ(Played(CLIP_LOOSE), 1) << "slot 3, its extra death sound";
    EXPECT_FLOAT_EQ(std::fabs(w->vel.x), Shieldwing::DEATH_DRIFT);
    EXPECT_EQ(w->shieldSprite->transform()->parent(), nullptr) << "the shield came loose";
    const float startY = w->shieldSprite->transform()->position().y;
    const float startStep = w->shieldAngleDead;
    Step(Frames(0.1f));
    EXPECT_GT(w->shieldSprite->transform()->position().y, startY) << "thrown upward first";
    EXPECT_NE(w->shieldAngleDead, startStep) << "and tumbling";
    Step(Frames(1));
    EXPECT_LT(w->shieldSprite->transform()->position().y, startY) << "then falls";
}

GROUND_ENEMY_STEPS(ShieldwingTest);

// --- Reading the wing beat out of body frame names ---

TEST(ShieldwingFrames, LiftComesFromTheFrameDigitAndNothingElse) {
    struct Case {
        const char* name;
        int index;
        float lift;
    } cases[] = {
        {"Shieldwing_0", 11, 2}, {"Shieldwing_1", 11, 4}, {"Shieldwing_2", 11, 5}, {"Shieldwing_3", 11, 3},
        {"Shieldwing_4", 11, 1}, {"Shieldwing_7", 11, 0}, {"Shieldwing_Die", 11, 0},  // a letter
        {"Shieldwing_", 11, 0},                                                          // too short
        {"ShieldwingGreen_F2", 17, 5}, {"ShieldwingRed_F1", 15, 4}, {"", 11, 0}, {"Shieldwing_2", -1, 0},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ShieldwingBase::FrameLift(c.name, c.index), c.lift) << c.name;
}

TEST(ShieldwingFrames, BlueDropComesFromTheFrameDigitAndNothingElse) {
    struct Case {
        const char* name;
        float drop;
    } cases[] = {{"ShieldwingBlue_F3", 0}, {"ShieldwingBlue_F4", 1}, {"ShieldwingBlue_F2", -1},
                 {"ShieldwingBlue_F5", -1}, {"ShieldwingBlue_F0", -3}, {"ShieldwingBlue_Fx", 0},
                 {"ShieldwingBlue_F", 0},  {"ShieldwingBlue_Die", 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ShieldwingBlue::FrameDrop(c.name, 16), c.drop) << c.name;
}

TEST(ShieldwingAngles, BallAngleStepsAndTheShortWayRound) {
    const eng::Vector3 at{100, 100, 0};
    struct Case {
        eng::Vector3 ball;
        float angle;
        int step;
    } cases[] = {{{100, 150, 0}, 0, 0},    {{150, 100, 0}, 90, 4},    {{50, 100, 0}, -90, 12},
                 {{100, 50, 0}, -180, 8},  {{150, 150, 0}, 45, 2},    {{50, 150, 0}, -45, 14}};
    for (const Case& c : cases) {
        const float a = ShieldwingBase::BallAngleFrom(c.ball, at);
        EXPECT_NEAR(a, c.angle, 1e-3f);
        EXPECT_EQ(ShieldwingBase::ShieldStep(a), c.step) << c.angle;
    }
    struct Wrap {
        float cur, dest, diff;
    } wraps[] = {{270, 90, -180}, {350, 10, 20}, {10, 350, -20}, {-30, 30, 60}, {370, -170, 180}};
    for (const Wrap& w : wraps) {
        float cur = w.cur, dest = w.dest;
        EXPECT_FLOAT_EQ(ShieldwingBase::WrappedDiff(cur, dest), w.diff) << w.cur << " to " << w.dest;
        EXPECT_GE(cur, 0);
        EXPECT_LE(dest, 360);
    }
}

TEST(ShieldwingAngles, RedFeintBendsTowardTheCameraMiddle) {
    const eng::Vector3 left{-1, 0, 0}, right{1, 0, 0};
    struct Case {
        eng::Vector3 to;
        bool ballLeft, above;
    } cases[] = {{left, true, true}, {left, true, false}, {right, false, true}, {right, false, false}};
    for (const Case& c : cases) {
        const eng::Vector3 d = ShieldwingRed::FeintDirection(c.to, c.ballLeft, c.above);
        EXPECT_NEAR(eng::Vector3::Dot(d, c.to), std::cos(30 * PI_F / 180), 1e-4f);
        // From the upper half it bends down, from the lower half up.
        EXPECT_EQ(d.y < 0, c.above) << c.ballLeft;
    }
}
