// The web, the web shot and the trap bubble: which way a web faces from the walls beside it,
// what its touch does to the real ball, the shot's eight-way aim on normal and straight aim on
// hard, its burn-out, and the bubble's catch, carry, pops, drops and wrap from the level's top.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/ProjectileWeb.h"
#include "game/enemies/TrubbleBubble.h"
#include "game/enemies/Web.h"

// Checks the web, its shot and the bubble in two settings. WebTest cases run in a bare tile grid,
// where a touch comes back as an Outcome; WebLevelTest cases use the real Ball in an opened level
// and read its status, health, parent and velocity. Contacts are made by hand: the ball is placed,
// the hit is called directly, and a later Step lets the bubble react. The shot's aim and the
// animation data need neither world, so they are plain tests. A test that runs several cases in
// one world clears away what it placed before the next.
class WebTest : public GroundEnemyTest {};

// The web at x 168 stands in column 10, so columns 9 and 11 touch it and 8 and 12 leave a tile
// free. A wall a tile away does not count, a tie goes to the left wall, and with nothing close the
// web faces left.
TEST_P(WebTest, FacesAwayFromTheNearerWallCloserThanATile) {
    struct Case {
        const char* walls;
        int leftCol, rightCol;  // wall columns on row 8 around the web at column 10; -1: none
        bool facesRight;
    } cases[] = {
        {"wall touching its left", 9, -1, true},
        {"wall touching its right", -1, 11, false},
        {"no walls", -1, -1, false},
        {"left wall a tile away", 8, -1, false},
        {"both touching", 9, 11, true},
        {"right nearer", 8, 11, false},
        {"left nearer", 9, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walls);
        if (c.leftCol >= 0) grid->map[c.leftCol][8] = MapContainer::SOLID;
        if (c.rightCol >= 0) grid->map[c.rightCol][8] = MapContainer::SOLID;
        Web* w = Spawn<Web>({168, 40, 0});
        EXPECT_EQ(w->facing, c.facesRight ? w->FACING_RIGHT : w->FACING_LEFT);
        EXPECT_EQ(w->directedReboundVel, (eng::Vector3{c.facesRight ? 25.0f : -25.0f, -25, 0}));
        EXPECT_TRUE(w->directedRebound);
        EXPECT_FALSE(Standing(w)) << "not an enemy to beat";
        EXPECT_EQ(w->ballDeathProperty, Hittable::BALLDEATHEFFECT_WEB);
        w->gameObject()->SetActive(false);
        // Columns 8 to 12 cover every wall in the table; a wall left standing would decide the
        // next case's facing.
        Tiles(8, 12, 8, MapContainer::EMPTY);
    }
}

// One web takes all four touches, so this also shows that a touch does not use it up.
TEST_P(WebTest, EveryTouchHurtsTheBall) {
    Web* w = Spawn<Web>({168, 40, 0});
    for (Side s : {Side::Front, Side::Back, Side::Above, Side::Below})
        EXPECT_EQ(Touch(w, s), Outcome::BallHurt) << Name(s);
}

TEST(ProjectileWebAim, SnapsToEightDirectionsOnNormalOnly) {
    const float r = std::sqrt(0.5f);
    // Angles run clockwise from straight up, hence sine for x and cosine for y: at(30) is about
    // {50, 86.6}.
    auto at = [](float degreesClockwise) {
        const float a = degreesClockwise * 3.14159265358979f / 180;
        return eng::Vector3{std::sin(a) * 100, std::cos(a) * 100, 0};
    };
    // Halfway angles round to the even multiple of 45: 22.5 is 0.5 steps and becomes 0 (up), while
    // 67.5 is 1.5 and 112.5 is 2.5, and both become 2 (right). A zero distance must give a zero
    // course, not a division by zero. On hard the direction is only normalized: {30, 40} has
    // length 50 and gives {0.6, 0.8}.
    struct Case {
        const char* ball;
        eng::Vector3 d;
        int difficulty;
        eng::Vector3 course;
    } cases[] = {
        {"30 right of up", at(30), 0, {r, r, 0}},
        {"exactly 22.5 right of up", at(22.5f), 0, {0, 1, 0}},
        {"exactly 22.5 left of up", at(-22.5f), 0, {0, 1, 0}},
        {"exactly 67.5 right: the even way", at(67.5f), 0, {1, 0, 0}},
        {"exactly 112.5 right: the even way", at(112.5f), 0, {1, 0, 0}},
        {"straight down", {0, -50, 0}, 0, {0, -1, 0}},
        {"just right of down", at(170), 0, {0, -1, 0}},
        {"low left", at(-120), 0, {-r, -r, 0}},
        {"on top of it", {0, 0, 0}, 0, {0, 0, 0}},
        {"30 right of up, hard", at(30), 1, {0.5f, std::sqrt(0.75f), 0}},
        {"3, 4 on hard", {30, 40, 0}, 1, {0.6f, 0.8f, 0}},
    };
    for (const Case& c : cases) {
        const eng::Vector3 v = ProjectileWeb::Aim(c.d, c.difficulty);
        EXPECT_NEAR(v.x, c.course.x, 1e-5f) << c.ball;
        EXPECT_NEAR(v.y, c.course.y, 1e-5f) << c.ball;
    }
}

TEST_P(WebTest, AWebShotFliesAtTheBallThenBurnsOutAndFliesOnUntilItsAnimationEnds) {
    Web* w = Spawn<Web>({168, 80, 0}, false);
    pool.push_back(Shot<ProjectileWeb>(w, "WebShot"));
    pool.back()->AddComponent<eng::CircleCollider2D>()->SetRadius(4);
    Step();
    ProjectileWeb* s = pool[0]->GetComponent<ProjectileWeb>();
    // 60 right of and 60 above the shot's start at y 76, an exact diagonal, so a speed of 100
    // splits into about 70.7 on each axis.
    PlaceBall({168 + 60, 76 + 60, 0});
    w->FireProjectile({});
    EXPECT_FLOAT_EQ(s->transform()->position().y, 76) << "leaves 4 below where it was placed";
    EXPECT_NEAR(s->vel.x, 100 * std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(s->vel.y, 100 * std::sqrt(0.5f), 1e-3f);
    EXPECT_EQ(s->ballDeathProperty, Hittable::BALLDEATHEFFECT_WEB);
    // Slowed so it stays in the view for its whole life.
    s->vel = {0, 1, 0};
    // A shot that never burns out fails the next check too, since StepUntil then gives a negative
    // count.
    const int frames = StepUntil([&] { return s->hasHit; }, Frames(3));
    EXPECT_NEAR(frames * dt(), ProjectileWeb::PROJECTILEWEB_BURNOUT_TIME, 2 * dt());
    EXPECT_FALSE(s->coll->enabled());
    const float y = s->transform()->position().y;
    Step(Frames(0.5f));
    EXPECT_TRUE(pool[0]->activeSelf()) << "burnt out, still flying";
    EXPECT_GT(s->transform()->position().y, y);
    // Called by hand in place of the end of the hit animation; until then the burnt-out shot stays
    // active with its collider off.
    s->HitAnimationFinished();
    Step(2);
    EXPECT_FALSE(pool[0]->activeSelf());
}

GROUND_ENEMY_STEPS(WebTest);

// With the real ball, in the fixture level.
class WebLevelTest : public GroundEnemyLevelTest, public ::testing::WithParamInterface<float> {
protected:
    float dt() const { return GetParam(); }
    // Rounds to the nearest frame, so a quotient just under a whole number does not lose one: 2.2
    // s is 132 frames at 1/60 and 110 at 0.02.
    int Frames(float seconds) const { return static_cast<int>(std::lround(seconds / dt())); }
    // Parks the ball far from the spots near x 300 where the tests work, and empties the sound
    // history so that clip counts start from zero.
    void Open() {
        OpenLevel(dt());
        Play();
        PutBall({40, 120, 0});
        eng::AudioDevice::ClearHistory();
    }
    Ball& TheBall() { return *eng::GameObject::Find("Ball")->GetComponent<Ball>(); }
    // The ball touching h from offset.
    void TouchWith(Hittable* h, eng::Vector3 offset) {
        PutBall(h->transform()->position() + offset);
        // The hit vector points from the ball to the object, the reverse of offset: a ball at {-6,
        // 0} gives {6, 0}.
        h->hitVector = offset * -1;
        h->OnHit();
    }
    // A layer-8 box 8 above p, tagged as the level's terrain layers are.
    eng::GameObject* Overhead(eng::Vector3 p, const std::string& tag) {
        eng::GameObject* go = eng::GameObject::Create("Overhead");
        go->tag = tag;
        go->SetLayer(8);
        // With its centre 10 up and a height of 8, the box spans 6 to 14 above p.
        go->transform()->SetPosition(p + eng::Vector3{0, 10, 0});
        go->AddComponent<eng::BoxCollider2D>()->SetSize({32, 8});
        return go;
    }
    TrubbleBubble* Bubble(eng::Vector3 at) { return Place<TrubbleBubble>("TrubbleBubble", at); }
    TrubbleBubble* CaughtBall(eng::Vector3 at) {
        TrubbleBubble* t = Bubble(at);
        TouchWith(t, {-6, 0, 0});
        EXPECT_TRUE(t->ballCaught);
        return t;
    }
    // Being carried means the ball's transform is a child of the bubble's, so the two move
    // together.
    bool Carried(TrubbleBubble* t) { return TheBall().transform()->parent() == t->transform(); }
};

TEST_P(WebLevelTest, AWebHurtsWebsAndPushesTheBallDownAndAway) {
    Open();
    Web* w = Place<Web>("Web", {300, 100, 0});
    ASSERT_NE(w, nullptr);
    Ball& b = TheBall();
    const int health = b.health;
    const eng::Vector3 offset{-14, 0, 0};
    TouchWith(w, offset);
    EXPECT_EQ(b.status, Ball::STATUS_WEB);
    EXPECT_EQ(b.health, health - 1);
    // No Step runs between the touch and this reading, so the difference is the push of the hit
    // itself: one unit along the web's rebound direction.
    const eng::Vector3 moved = b.transform()->position() - (w->transform()->position() + offset);
    const eng::Vector3 away = w->directedReboundVel.normalized();
    EXPECT_NEAR(moved.x, away.x, 1e-4f);
    EXPECT_NEAR(moved.y, away.y, 1e-4f);
    EXPECT_TRUE(Playing(w, "Web_Jiggle"));
}

TEST_P(WebLevelTest, AnInvincibleBallIsNotWebbed) {
    Open();
    Web* w = Place<Web>("Web", {300, 100, 0});
    Ball& b = TheBall();
    b.invincTime = 1;
    const int health = b.health;
    TouchWith(w, {-14, 0, 0});
    EXPECT_EQ(b.status, Ball::STATUS_NORMAL);
    EXPECT_EQ(b.health, health);
}

TEST_P(WebLevelTest, ABubbleRisesSwayingAtItsDifficultysSpeed) {
    for (auto [difficulty, up] : {std::pair{OverMaster::DIF_NORMAL, 30.0f}, std::pair{OverMaster::DIF_HARD, 50.0f}}) {
        // The level is opened on the first pass only; the second changes the difficulty in the
        // same level before placing its own bubble.
        if (difficulty == OverMaster::DIF_NORMAL) Open();
        om().currentDifficulty = difficulty;
        TrubbleBubble* t = Bubble({300, 20, 0});
        float lo = 1e9f, hi = -1e9f;
        // Long enough to cross from one side of its sway to the other.
        const float seconds = 2.2f;
        // In 2.2 s the bubble climbs 66 on normal and 110 on hard, from y 20 to at most about 130,
        // which keeps it below the height where it wraps.
        for (int f = 0; f < Frames(seconds); ++f) {
            Step();
            lo = std::min(lo, t->transform()->position().x);
            hi = std::max(hi, t->transform()->position().x);
        }
        EXPECT_NEAR(t->transform()->position().y - 20, up * seconds, 2 * up * dt()) << difficulty;
        EXPECT_LT(lo, 300 - 8) << "swings past the left edge";
        EXPECT_GT(hi, 300 + 8) << "and then past the right one";
        // The bubble may overshoot an edge by one step of sway at 15 a second: 0.25 at 1/60, 0.3
        // at 0.02.
        EXPECT_GT(lo, 300 - 8 - 15 * dt() - 0.01f);
        EXPECT_LT(hi, 300 + 8 + 15 * dt() + 0.01f);
        for (const auto& listed : gm().enemyList) EXPECT_NE(listed.enemy.Get(), t) << "not an enemy to beat";
        eng::GameObject::Destroy(t->gameObject());
        Step();
    }
}

TEST_P(WebLevelTest, ATouchClosesTheBallInsideAndCarriesItUp) {
    Open();
    TrubbleBubble* t = CaughtBall({300, 40, 0});
    Ball& b = TheBall();
    EXPECT_EQ(b.status, Ball::STATUS_BUBBLE);
    EXPECT_TRUE(Carried(t));
    EXPECT_FALSE(t->coll->enabled());
    EXPECT_FALSE(t->rend->enabled()) << "the ball's own bubble shows";
    EXPECT_EQ(PlayedClip("SFX/TrubbleBubbleCatch"), 1);
    Step(Frames(1));
    // Exact equality: the ball touched 6 to the left but is now held at the bubble's centre.
    EXPECT_EQ(b.transform()->position(), t->transform()->position());
    EXPECT_GT(b.transform()->position().y, 60);
}

TEST_P(WebLevelTest, ABubbleUnderACeilingPopsAtTheTouchAndCatchesNothing) {
    Open();
    TrubbleBubble* t = Bubble({300, 60, 0});
    Overhead(t->transform()->position(), "Foreground");
    // The box is in place for a step before the touch, and the touch then uses the bubble's new
    // position.
    Step();
    TouchWith(t, {-6, 0, 0});
    EXPECT_FALSE(t->ballCaught);
    EXPECT_EQ(TheBall().status, Ball::STATUS_NORMAL);
    EXPECT_FALSE(Carried(t));
    EXPECT_TRUE(Playing(t, "TrubbleBubble_Pop"));
}

TEST_P(WebLevelTest, ACarriedBallIsDroppedAtACeilingAndHurtBySpikes) {
    struct Case {
        const char* overhead;
        bool hurts;
    } cases[] = {{"Foreground", false}, {"Damage", true}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overhead);
        TrubbleBubble* t = CaughtBall({300, 60, 0});
        Ball& b = TheBall();
        const int health = b.health;
        // The roof comes after the catch; already there, it would pop the bubble at the touch and
        // nothing would be carried.
        eng::GameObject* roof = Overhead(t->transform()->position(), c.overhead);
        Step();
        EXPECT_FALSE(t->ballCaught);
        EXPECT_FALSE(Carried(t));
        EXPECT_EQ(b.health, c.hurts ? health - 1 : health);
        EXPECT_EQ(b.vel, (eng::Vector3{0, -96, 0})) << "dropped";
        EXPECT_EQ(PlayedClip("SFX/TrubbleBubblePop"), 1);
        eng::GameObject::Destroy(roof);
        eng::GameObject::Destroy(t->gameObject());
        // Being hurt can leave the ball invincible, and an invincible ball is neither webbed nor
        // kept in a bubble, so this and the status are reset before another catch.
        b.TurnOffInvincibility();
        b.SetStatus(Ball::STATUS_NORMAL);
        b.vel = {};
        PutBall({40, 120, 0});
        Step();
        eng::AudioDevice::ClearHistory();
    }
}

TEST_P(WebLevelTest, SwipingOutPopsTheBubbleWithoutTheDrop) {
    Open();
    TrubbleBubble* t = CaughtBall({300, 60, 0});
    Ball& b = TheBall();
    // Stands in for a swipe: the ball leaves the bubble status while still attached, and the next
    // Step makes the bubble let go. A vertical speed of 0 instead of -96 tells this exit from a
    // drop.
    b.SetStatus(Ball::STATUS_NORMAL);
    b.SetVel({96, 0, 0}, false, false, false);
    Step();
    EXPECT_FALSE(t->ballCaught);
    EXPECT_FALSE(Carried(t));
    EXPECT_GT(b.vel.x, 0) << "keeps the swipe";
    EXPECT_FLOAT_EQ(b.vel.y, 0);
}

TEST_P(WebLevelTest, AHurtBallIsDroppedOutOfTheBubble) {
    Open();
    TrubbleBubble* t = CaughtBall({300, 60, 0});
    Ball& b = TheBall();
    // Invincibility stands in for a hit taken while carried. Unlike a swipe, this exit throws the
    // ball down at 96.
    b.invincTime = 1;
    Step();
    EXPECT_FALSE(Carried(t));
    EXPECT_EQ(b.status, Ball::STATUS_NORMAL);
    EXPECT_EQ(b.vel, (eng::Vector3{0, -96, 0}));
}

TEST_P(WebLevelTest, CarriedPastTheTopItDropsTheBallAndComesBackWholeLower) {
    Open();
    TrubbleBubble* t = CaughtBall({300, 148, 0});
    // The bubble only rises, so a height under 100 can only come from the wrap. From 148 it needs
    // just 4 units to reach 152, well within the second allowed.
    const int frames = StepUntil([&] { return t->transform()->position().y < 100; }, Frames(1));
    ASSERT_GE(frames, 0);
    EXPECT_FALSE(t->ballCaught);
    EXPECT_FALSE(Carried(t));
    EXPECT_GT(TheBall().transform()->position().y, 150) << "left where the bubble wrapped";
    // The wrap moves it down by 160, to about -8; the margin of 1 covers the part of a step it
    // went past 152.
    EXPECT_NEAR(t->transform()->position().y, 152 - 160, 1);
    EXPECT_TRUE(t->coll->enabled());
    EXPECT_TRUE(Playing(t, "TrubbleBubble_Move"));
}

// The limit 0.018 lies between 1/60 (about 0.0167) and 0.02, so the test names need no exact float
// comparison.
INSTANTIATE_TEST_SUITE_P(Steps, WebLevelTest, ::testing::Values(1.0f / 60.0f, 0.02f),
                         [](const auto& info) { return info.param < 0.018f ? "At60" : "At50"; });

TEST(WebData, AnimationDataHoldsTheStatesItsCodePlays) {
    ExpectAnimationData("Web");
    ExpectAnimationData("ProjectileWeb");
    ExpectAnimationData("TrubbleBubble");
}
