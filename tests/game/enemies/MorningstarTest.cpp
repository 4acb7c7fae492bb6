// The flail and its spiked head: the five-part swing on each difficulty at both steps, the two
// circles' radii and speeds, the throw's aim and reach, the body turning to the ball, what the
// head does to the ball on the way out and on the way back, waking once and staying awake, the
// spin heard only near the screen, death from any side with the chain bursting apart, and state
// timers that land exactly on 0. From its prefab in the fixture level: the whole swing, an
// invincible ball passing through the head, and the animation data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/Morningstar.h"
#include "game/enemies/MorningstarStar.h"
#include "game/world/Ball.h"

namespace {
constexpr float PI = 3.14159265358979f;

float AngleBetween(eng::Vector3 a, eng::Vector3 b) {
    const float c = (a.x * b.x + a.y * b.y) / (std::hypot(a.x, a.y) * std::hypot(b.x, b.y));
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * 180 / PI;
}
}  // namespace

class MorningstarTest : public GroundEnemyTest {
protected:
    static constexpr float FLAIL_X = 300;
    static inline const std::string CLIP_SPIN = "SFX/MorningstarSpin";
    static inline const std::string CLIP_BREAK = "SFX/MorningstarChainBreak";
    static constexpr int LINKS = 4;

    // A flail at x standing on the floor, with its body sprite, four links and its head.
    Morningstar* Flail(float x = FLAIL_X) {
        Morningstar* m = Spawn<Morningstar>({x, ON_FLOOR_Y, 0}, false, "Morningstar");
        eng::GameObject* go = m->gameObject();
        for (const std::string& clip : {CLIP_SPIN, CLIP_BREAK}) {
            eng::AudioSource* s = go->AddComponent<eng::AudioSource>();
            s->SetClip(clip);
            s->SetPlayOnAwake(false);
        }
        eng::GameObject* body = eng::GameObject::Create("Sprite", go->transform());
        body->AddComponent<eng::SpriteRenderer>();
        m->mySprite = body;
        for (int i = 0; i < LINKS; ++i) {
            eng::GameObject* link = eng::GameObject::Create("Link" + std::to_string(i), go->transform());
            m->chain.emplace_back(link);
        }
        eng::GameObject* star = eng::GameObject::Create("Star", go->transform());
        star->SetLayer(LAYER_OBJECTS);
        star->AddComponent<eng::CircleCollider2D>()->SetRadius(5);
        star->AddComponent<MorningstarStar>();
        m->star = star;
        Step();
        return m;
    }
    MorningstarStar* Head(Morningstar* m) { return m->star->GetComponent<MorningstarStar>(); }
    eng::Vector3 HeadPos(Morningstar* m) { return m->star->transform()->position(); }
    eng::Vector3 Pivot(Morningstar* m) { return m->transform()->TransformPoint(m->projectileLaunchOffset); }

    // The seconds spent in each state, in the order they came, over one cycle from the set-up.
    std::vector<std::pair<int, float>> Cycle(Morningstar* m, int states) {
        std::vector<std::pair<int, float>> out;
        int last = m->state;
        int since = 0;
        for (int f = 1; f <= Frames(20) && static_cast<int>(out.size()) < states; ++f) {
            Step();
            if (m->state != last) {
                out.push_back({last, static_cast<float>(f - since) * dt()});
                since = f;
                last = m->state;
            }
        }
        return out;
    }
    void StepUntilState(Morningstar* m, int state) {
        ASSERT_GE(StepUntil([&] { return m->state == state; }, Frames(10)), 0) << "never reached " << state;
    }
};

TEST_P(MorningstarTest, SwingsWideThenTightThenWindsUpThrowsAndPullsBack) {
    struct Case {
        int difficulty;
        float seconds[5];  // wide circle, tight circle, wind-up, throw, pull back
    } cases[] = {{OverMaster::DIF_NORMAL, {2, 1, 0.3f, 0.5f, 0.25f}},
                 {OverMaster::DIF_HARD, {1.5f, 0.75f, 0.3f, 0.375f, 0.1875f}}};
    const int order[5] = {Morningstar::ST_IDLEFAR, Morningstar::ST_IDLENEAR, Morningstar::ST_PRETHROW,
                          Morningstar::ST_THROW, Morningstar::ST_WAIT};
    for (const Case& c : cases) {
        DifficultyStandIn d(c.difficulty);
        PlaceBall({FLAIL_X - 60, ON_FLOOR_Y, 0});
        Morningstar* m = Flail();
        ASSERT_EQ(m->state, Morningstar::ST_IDLEFAR);
        // Two cycles: the second starts where the first ended.
        const auto seen = Cycle(m, 10);
        ASSERT_EQ(seen.size(), 10u) << c.difficulty;
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].first, order[i % 5]) << c.difficulty << " part " << i;
            // The set-up's frame counts toward the first state.
            const float slack = (i == 0 ? 2 : 1) * dt() + 1e-4f;
            EXPECT_NEAR(seen[i].second, c.seconds[i % 5], slack) << c.difficulty << " part " << i;
        }
        m->gameObject()->SetActive(false);
    }
}

TEST_P(MorningstarTest, TheTightCircleIsSmallerAndTwiceAsFastTheSameWayRound) {
    struct Case {
        int difficulty;
        bool ballLeft;
        float degPerSecFar;  // signed: positive clockwise in its own mirrored frame
    } cases[] = {{OverMaster::DIF_NORMAL, true, 200}, {OverMaster::DIF_NORMAL, false, -200},
                 {OverMaster::DIF_HARD, true, 300}, {OverMaster::DIF_HARD, false, -300}};
    for (const Case& c : cases) {
        DifficultyStandIn d(c.difficulty);
        PlaceBall({FLAIL_X + (c.ballLeft ? -60.0f : 60.0f), ON_FLOOR_Y + 10, 0});
        Morningstar* m = Flail();
        auto sweep = [&](float expectRadius, float expectSpeed, const char* what) {
            // The mark the head chases runs round the pivot at the circle's radius and speed.
            const float a0 = m->starDestAngle;
            Step();
            float moved = std::remainder(m->starDestAngle - a0, 360.0f);
            EXPECT_NEAR(moved / dt(), expectSpeed, 0.5f) << what << " " << c.difficulty;
            EXPECT_NEAR((m->starDest - m->projectileLaunchOffset).magnitude(), expectRadius, 1e-3f) << what;
            // Lagging behind its mark, the head swings inside the circle but near it.
            for (int i = 0; i < Frames(0.4f); ++i) Step();
            const float r = (HeadPos(m) - Pivot(m)).magnitude();
            EXPECT_LE(r, expectRadius + 0.5f) << what;
            EXPECT_GE(r, expectRadius * 0.6f) << what;
        };
        for (int i = 0; i < Frames(0.5f); ++i) Step();
        ASSERT_EQ(m->state, Morningstar::ST_IDLEFAR);
        sweep(40, c.degPerSecFar, "wide");
        StepUntilState(m, Morningstar::ST_IDLENEAR);
        sweep(30, 2 * c.degPerSecFar, "tight");
        m->gameObject()->SetActive(false);
    }
}

TEST_P(MorningstarTest, TheThrowFliesEightyUnitsStraightAtTheBall) {
    struct Case {
        eng::Vector3 ballOffset;
    } cases[] = {{{-100, 0, 0}}, {{100, 0, 0}}, {{-60, 60, 0}}, {{40, 90, 0}}, {{-30, -5, 0}}};
    for (const Case& c : cases) {
        for (int difficulty : {OverMaster::DIF_NORMAL, OverMaster::DIF_HARD}) {
            DifficultyStandIn d(difficulty);
            PlaceBall({FLAIL_X + 100, ON_FLOOR_Y, 0});
            Morningstar* m = Flail();
            StepUntilState(m, Morningstar::ST_PRETHROW);
            // Where the ball is when the wind-up ends is where the head goes.
            PlaceBall(m->transform()->position() + c.ballOffset);
            StepUntilState(m, Morningstar::ST_THROW);
            // The farthest it got: the last frame of the throw.
            eng::Vector3 reach;
            for (int i = 0; i < Frames(2) && m->state == Morningstar::ST_THROW; ++i) {
                reach = HeadPos(m) - m->transform()->position();
                Step();
            }
            EXPECT_LT(AngleBetween(reach, c.ballOffset), 3) << c.ballOffset.x << "," << c.ballOffset.y;
            EXPECT_GT(reach.magnitude(), 74) << difficulty;
            EXPECT_LE(reach.magnitude(), 80.01f) << difficulty;
            // Then it is pulled back behind the body, away from the ball.
            StepUntil([&] { return m->state == Morningstar::ST_IDLEFAR; }, Frames(2));
            const eng::Vector3 back = HeadPos(m) - m->transform()->position();
            EXPECT_LT(back.magnitude(), 40) << "pulled in";
            m->gameObject()->SetActive(false);
        }
    }
}

TEST_P(MorningstarTest, TheBodyTurnsToTheBallAfterAShortTurn) {
    struct Case {
        float ballDx;
        float shownScale;  // the body sprite's x scale once it has turned (the flail itself is mirrored)
    } cases[] = {{-50, 1}, {50, -1}};
    for (const Case& c : cases) {
        PlaceBall({FLAIL_X - c.ballDx, ON_FLOOR_Y, 0});
        Morningstar* m = Flail();
        for (int i = 0; i < Frames(0.2f); ++i) Step();
        PlaceBall({FLAIL_X + c.ballDx, ON_FLOOR_Y, 0});
        const float speedBefore = m->starSpeed;
        const int turned = StepUntil([&] { return m->mySprite->transform()->localScale().x == c.shownScale; }, Frames(1));
        ASSERT_GE(turned, 0) << c.ballDx;
        // The turn starts on the first frame and counts 0.05 s on the frames after it.
        EXPECT_GE((turned - 1) * dt(), 0.05f - 1e-4f) << c.ballDx;
        EXPECT_LT((turned - 1) * dt(), 0.05f + dt()) << c.ballDx;
        EXPECT_EQ(m->starSpeed, speedBefore) << "the swing keeps its way round until the next wide circle";
        m->gameObject()->SetActive(false);
    }
}

TEST_P(MorningstarTest, TheHeadKnocksTheBallOutwardOnlyWhileFlyingOut) {
    PlaceBall({FLAIL_X - 60, ON_FLOOR_Y, 0});
    Morningstar* m = Flail();
    MorningstarStar* h = Head(m);
    struct Case {
        int state;
        bool knocked;
    } cases[] = {{Morningstar::ST_THROW, true}, {Morningstar::ST_WAIT, false}};
    for (const Case& c : cases) {
        StepUntilState(m, c.state);
        for (int i = 0; i < 6; ++i) Step();
        const size_t before = ball->damage.size();
        h->OnHit();
        ASSERT_EQ(ball->damage.size(), before + 1) << "the head always hurts";
        const eng::Vector3 n = ball->damage.back().normal;
        if (c.knocked) {
            const eng::Vector3 out = HeadPos(m) - m->transform()->position();
            EXPECT_NEAR(n.magnitude(), 100, 1e-2f);
            EXPECT_LT(AngleBetween(n, out), 1) << "away from the flail";
        } else {
            EXPECT_EQ(n, eng::Vector3()) << "no knock while pulled back";
        }
    }
}

TEST_P(MorningstarTest, SleepsUntilNearTheScreenAndThenNeverAgain) {
    master->scrollPosL = 0;
    master->scrollPosR = 256;
    PlaceBall({100, ON_FLOOR_Y, 0});
    Morningstar* m = Flail(256 + 7 + 20);
    for (int i = 0; i < Frames(3); ++i) Step();
    EXPECT_FALSE(m->activated);
    EXPECT_EQ(m->state, Morningstar::ST_IDLEFAR) << "asleep, its timer does not run";
    // 7 units past the window's edge is near enough.
    master->scrollPosR = 256 + 20;
    Step();
    EXPECT_TRUE(m->activated);
    master->scrollPosL = -1000;
    master->scrollPosR = -744;
    EXPECT_GE(StepUntil([&] { return m->state == Morningstar::ST_THROW; }, Frames(4)), 0) << "swings on off screen";
}

TEST_P(MorningstarTest, TheSpinIsHeardOnlyNearTheScreen) {
    struct Case {
        float offRight;  // the flail's distance beyond the window's right edge, once awake
        bool heard;
    } cases[] = {{0, true}, {63, true}, {64, false}, {200, false}};
    for (const Case& c : cases) {
        master->scrollPosL = 0;
        master->scrollPosR = 256;
        PlaceBall({200, ON_FLOOR_Y, 0});
        Morningstar* m = Flail(200);
        master->scrollPosL = 200 - c.offRight - 256;
        master->scrollPosR = 200 - c.offRight;
        eng::AudioDevice::ClearHistory();
        // A whole cycle passes the top and bottom several times and throws once.
        for (int i = 0; i < Frames(4.1f); ++i) Step();
        EXPECT_EQ(Played(CLIP_SPIN) > 0, c.heard) << c.offRight;
        if (c.heard) {
            EXPECT_GE(Played(CLIP_SPIN), 4) << "twice a turn, and at the wind-up and throw";
        }
        m->gameObject()->SetActive(false);
    }
}

TEST_P(MorningstarTest, OneTouchFromAnySideKillsItAndTheChainBurstsApart) {
    for (Side side : {Side::Front, Side::Back, Side::Above}) {
        PlaceBall({FLAIL_X - 60, ON_FLOOR_Y, 0});
        Morningstar* m = Flail();
        for (int i = 0; i < Frames(0.3f); ++i) Step();
        eng::AudioDevice::ClearHistory();
        ASSERT_EQ(Touch(m, side), Outcome::EnemyHurt) << Name(side);
        EXPECT_EQ(m->health, 0);
        EXPECT_EQ(Played(CLIP_BREAK), 1) << Name(side);
        EXPECT_FALSE(Head(m)->coll->enabled()) << "the head no longer hurts";
        std::vector<eng::GameObject*> pieces;
        for (auto& l : m->chain) pieces.push_back(l);
        pieces.push_back(m->star);
        std::vector<eng::Vector3> from;
        for (auto* p : pieces) {
            EXPECT_EQ(p->transform()->parent(), nullptr) << "detached";
            from.push_back(p->transform()->position());
        }
        Step();
        for (size_t i = 0; i < pieces.size(); ++i) {
            const eng::Vector3 d = pieces[i]->transform()->position() - from[i];
            EXPECT_NEAR(d.magnitude() / dt(), 150, 1) << "burst speed, piece " << i;
            EXPECT_LE(AngleBetween(d, {0, 1, 0}), 50.5f) << "within 50 degrees of straight up, piece " << i;
        }
        // Under gravity each one comes down again.
        for (int i = 0; i < Frames(1); ++i) Step();
        for (size_t i = 0; i < pieces.size(); ++i)
            EXPECT_LT(pieces[i]->transform()->position().y, from[i].y) << "fell, piece " << i;
        m->gameObject()->SetActive(false);
        for (auto* p : pieces) p->SetActive(false);
    }
}

TEST_P(MorningstarTest, ADeadFlailsHeadHurtsNobody) {
    PlaceBall({FLAIL_X - 60, ON_FLOOR_Y, 0});
    Morningstar* m = Flail();
    ASSERT_EQ(Touch(m, Side::Front), Outcome::EnemyHurt);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_FALSE(Head(m)->coll->enabled()) << "a loose head stays harmless";
}

TEST_P(MorningstarTest, EveryStateTimerThatLandsExactlyOnZeroRunsOut) {
    struct Case {
        int from, to;
    } cases[] = {{Morningstar::ST_IDLEFAR, Morningstar::ST_IDLENEAR},
                 {Morningstar::ST_IDLENEAR, Morningstar::ST_PRETHROW},
                 {Morningstar::ST_PRETHROW, Morningstar::ST_THROW},
                 {Morningstar::ST_THROW, Morningstar::ST_WAIT},
                 {Morningstar::ST_WAIT, Morningstar::ST_IDLEFAR}};
    PlaceBall({FLAIL_X - 60, ON_FLOOR_Y, 0});
    Morningstar* m = Flail();
    for (const Case& c : cases) {
        StepUntilState(m, c.from);
        // One step takes it to exactly 0.
        m->stateTimer = dt();
        Step();
        EXPECT_EQ(m->state, c.to) << c.from;
    }
    // The turn's timer, too.
    PlaceBall({FLAIL_X + 60, ON_FLOOR_Y, 0});
    StepUntil([&] { return m->turnTimer > 0; }, Frames(1));
    ASSERT_GT(m->turnTimer, 0);
    m->turnTimer = dt();
    Step();
    EXPECT_EQ(m->mySprite->transform()->localScale().x, -1);
}

GROUND_ENEMY_STEPS(MorningstarTest);

class MorningstarLevelTest : public GroundEnemyLevelTest {};

TEST_F(MorningstarLevelTest, FromItsPrefabItSwingsThrowsAndLetsAnInvincibleBallPass) {
    OpenAndPlay();
    eng::LogCapture log;
    PutBall({60, 60, 0});
    Morningstar* m = Place<Morningstar>("Morningstar", {200, 40, 0});
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->star);
    ASSERT_EQ(m->chain.size(), 6u);
    EXPECT_FLOAT_EQ(m->transform()->position().y, 42) << "raised 2 units";
    MorningstarStar* h = m->star->GetComponent<MorningstarStar>();
    ASSERT_NE(h, nullptr);
    Ball* b = eng::GameObject::Find("Ball")->GetComponent<Ball>();
    ASSERT_NE(b, nullptr);
    EXPECT_GE(StepUntil([&] { return m->state == Morningstar::ST_THROW; }, 400), 0);
    Step();
    EXPECT_TRUE(h->coll->enabled());
    b->invincTime = 1;
    Step();
    EXPECT_FALSE(h->coll->enabled()) << "an invincible ball passes through";
    b->invincTime = 0;
    Step();
    EXPECT_TRUE(h->coll->enabled());
    // Links lie along the chain between the pivot and the head.
    const eng::Vector3 pivot = m->transform()->TransformPoint(m->projectileLaunchOffset);
    const eng::Vector3 head = m->star->transform()->position();
    for (auto& l : m->chain) {
        const eng::Vector3 p = l->transform()->position();
        EXPECT_NEAR((p - pivot).magnitude() + (head - p).magnitude(), (head - pivot).magnitude(), 0.05f);
    }
    EXPECT_FALSE(log.Contains("no state"));
    EXPECT_FALSE(log.Contains("finds no object"));
}

TEST(MorningstarData, AnimationDataHoldsTheStatesItsCodePlays) { ExpectAnimationData("Morningstar"); }
