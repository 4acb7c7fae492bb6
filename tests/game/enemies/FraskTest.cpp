// The fire flask: its walk and shot rhythm at both steps, what a touch does on each difficulty,
// the knocked flight (ceilings, walls, landing), the close and the ring of fireballs, a
// fireball's knock, and its lobbed phial. From its prefab, one flask's burst sets off the next.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/enemies/Frask.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/ProjectileFireball.h"
#include "game/enemies/ProjectileFrask.h"

namespace {
// Half the width, 6, is what the wall test adds to the flask's x to find its right edge.
constexpr eng::Vector2 FRASK_SIZE{12, 22};
constexpr float PI = 3.14159265f;
}  // namespace

// Keeps its own list of fireballs beside the phials in the base's pool. Both lists grow with each
// Flask() call, so a test that makes several flasks must switch off the old ones' shots, or empty
// the list, before it counts again.
class FraskTest : public GroundEnemyTest {
protected:
    FraskTest() { ThickFloor(); }

    // A flask placed on a tile centre, as levels place it, with three phials (each bounces for
    // about 4 s, so three are in the air at once) and 18 fireballs.
    Frask* Flask(float x = 320, const std::function<void(Frask*)>& before = {}) {
        // The callback fills in the phials and fireballs, then runs the caller's own changes last,
        // so a test can still override what was set here.
        return SpawnOnFloor<Frask>(x, FRASK_SIZE, [&](Frask* f) {
            // Tiles are 16 units, so 8 above the floor's top is the centre of the first open tile.
            // That is not where a flask this tall rests, and the first test checks that it gets
            // raised.
            f->transform()->SetPosition({x, floorTop + 8, 0});
            for (int i = 0; i < 3; ++i) pool.push_back(Shot<ProjectileFrask>(f, "Phial" + std::to_string(i)));
            for (int i = 0; i < 18; ++i) {
                eng::GameObject* go = eng::GameObject::Create("Fireball" + std::to_string(i));
                go->SetLayer(LAYER_OBJECTS);
                go->AddComponent<eng::CircleCollider2D>()->SetRadius(4);
                go->AddComponent<ProjectileFireball>();
                // They start inactive so that an active one can only be one the flask has
                // released.
                go->SetActive(false);
                // Both lists take the fireballs in the same order, so index i in the ring test is
                // also the flask's i-th fireball.
                f->fireBall.emplace_back(go);
                fireballs.push_back(go);
            }
            if (before) before(f);
        });
    }
    // Counts over every flask made so far in the test, not just the latest.
    int FireballsFlying() const {
        int n = 0;
        for (auto* f : fireballs) n += f->activeSelf() ? 1 : 0;
        return n;
    }
    std::vector<eng::GameObject*> fireballs;
};

TEST_P(FraskTest, StandsOnTheFloorAndLobsAPhialAtTheBallEvery175Seconds) {
    Frask* f = Flask();
    EXPECT_TRUE(f->OnGround()) << "raised onto its feet";
    EXPECT_EQ(f->vel.x, -20) << "starts walking left";
    PlaceBall({100, 100, 0});
    // With the first shot at 0.45 s and 1.75 s between shots, they fall at 0.45, 2.20 and 3.95 s.
    // The next would come at 5.70 s, so 4.2 s holds exactly three, even with some frames of
    // lateness.
    const std::vector<int> at = ShotFrames(Frames(4.2f));
    ASSERT_EQ(at.size(), 3u);
    // Float steps may leave a count a hair above 0, so a phase can end a frame late, never early.
    EXPECT_GE(at[0] * dt(), 0.45f - 1e-4f);
    // Two timed phases lead up to the shot and each may run one frame over, hence two frames of
    // slack. The factor 1.01 absorbs rounding in the comparison itself.
    EXPECT_LE(at[0] * dt(), 0.45f + 2 * dt() * 1.01f) << "0.25 s of walk and 0.2 s of wind-up";
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE((at[i] - at[i - 1]) * dt(), 1.75f - 1e-4f) << i;
        EXPECT_LE((at[i] - at[i - 1]) * dt(), 1.75f + 2 * dt() * 1.01f) << i;
    }
}

TEST_P(FraskTest, ThePhialGoesTowardTheBallsSide) {
    struct Case {
        // The flask stands at x 320, so 100 is to its left and 500 to its right; only the sign of
        // the phial's speed should differ.
        float ballX;
        float shotX;
    } cases[] = {{100, -50}, {500, 50}};
    for (const Case& c : cases) {
        Frask* f = Flask();
        PlaceBall({c.ballX, 100, 0});
        ASSERT_GE(StepUntil([&] { return ActiveShots() > 0; }, Frames(1)), 0);
        ProjectileFrask* shot = nullptr;
        for (auto* s : pool)
            if (s->activeSelf()) shot = s->GetComponent<ProjectileFrask>();
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->vel.x, c.shotX) << "ball at " << c.ballX;
        EXPECT_NEAR(shot->transform()->position().y, f->transform()->position().y + 12, 2) << "leaves from its neck";
        // The old flask and its phials must be out of the way before the next case, or the wait
        // for an active shot could end at once on a phial from this one.
        f->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

TEST_P(FraskTest, ItsWalkResumesWhereItWasAfterAShot) {
    Frask* f = Flask();
    ASSERT_GE(StepUntil([&] { return f->state == Frask::ST_FIRE; }, Frames(1)), 0);
    EXPECT_EQ(f->vel.x, 0) << "stands to shoot";
    ASSERT_GE(StepUntil([&] { return f->state == Frask::ST_WALK; }, Frames(1)), 0);
    EXPECT_EQ(f->vel.x, -20);
    // It moves left at -20 while still facing right. The knock tests lean on this: Front always
    // means the ball is on its right, whichever way it walks.
    EXPECT_EQ(f->facing.x, 1) << "a walk never turns its face";
}

TEST_P(FraskTest, ATouchKillsItOnNormalAndKnocksItOnHard) {
    struct Case {
        int difficulty;
        Side side;
        Outcome expected;
    } cases[] = {
        {OverMaster::DIF_NORMAL, Side::Front, Outcome::EnemyHurt}, {OverMaster::DIF_NORMAL, Side::Back, Outcome::EnemyHurt},
        {OverMaster::DIF_NORMAL, Side::Above, Outcome::EnemyHurt}, {OverMaster::DIF_HARD, Side::Front, Outcome::Bounce},
        {OverMaster::DIF_HARD, Side::Back, Outcome::Bounce},       {OverMaster::DIF_HARD, Side::Above, Outcome::Bounce},
        {OverMaster::DIF_SEVERE, Side::Below, Outcome::Bounce},
    };
    for (const Case& c : cases) {
        DifficultyStandIn difficulty(c.difficulty);
        Frask* f = Flask();
        EXPECT_EQ(Touch(f, c.side), c.expected) << c.difficulty << " " << Name(c.side);
        // One comparison checks both directions: a bounce must leave it in the knocked state, and
        // a kill must not.
        EXPECT_EQ(f->state == Frask::ST_HIT, c.expected == Outcome::Bounce) << c.difficulty << " " << Name(c.side);
        f->gameObject()->SetActive(false);
    }
}

// The expected speeds fit a lift of 50 plus a push of 72 away from the ball. From the front that
// gives -72 across and 50 up; from below both add up to 122. From above the push would point down,
// and it is left out so the flask still rises at 50.
TEST_P(FraskTest, TheKnockThrowsItAwayFromTheBallAndAlwaysUp) {
    DifficultyStandIn hard(OverMaster::DIF_HARD);
    // The flask faces right; Front puts the ball on its right.
    struct Case {
        Side side;
        eng::Vector3 vel;
    } cases[] = {{Side::Above, {0, 50, 0}}, {Side::Front, {-72, 50, 0}}, {Side::Back, {72, 50, 0}},
                 {Side::Below, {0, 122, 0}}};
    for (const Case& c : cases) {
        eng::GameObject* loot = eng::GameObject::Create("Loot");
        loot->SetActive(false);
        Frask* f = Flask(320, [&](Frask* t) { t->contentsPrefab = loot; });
        Touch(f, c.side);
        EXPECT_NEAR(f->vel.x, c.vel.x, 1e-3f) << Name(c.side);
        EXPECT_NEAR(f->vel.y, c.vel.y, 1e-3f) << Name(c.side);
        EXPECT_TRUE(f->contents->activeSelf()) << "its contents fall out at the knock";
        EXPECT_FALSE(f->coll->enabled());
        EXPECT_EQ(Played(CLIP_DAMAGE), 1);
        // A second touch within 0.1 s changes nothing.
        const eng::Vector3 v = f->vel;
        // This vector points straight up, like a hit from below. Were it accepted, a flask rising
        // at 50 would jump towards 122, so an unchanged speed shows that the hit was ignored.
        f->hitVector = {0, 12, 0};
        f->OnNeutralHit();
        EXPECT_EQ(f->vel.y, v.y) << Name(c.side);
        f->gameObject()->SetActive(false);
        // Each case expects exactly one damage sound, so the sounds of the case before must be
        // forgotten.
        eng::AudioDevice::ClearHistory();
    }
}

TEST_P(FraskTest, KnockedItLandsClosesAndBurstsIntoARingOfEighteenFireballs) {
    DifficultyStandIn hard(OverMaster::DIF_HARD);
    eng::GameObject* loot = eng::GameObject::Create("Loot");
    loot->SetActive(false);
    Frask* f = Flask(320, [&](Frask* t) { t->contentsPrefab = loot; });
    // A touch from above knocks it straight up with no sideways speed, so it comes down on the
    // same floor.
    Touch(f, Side::Above);
    ASSERT_GE(StepUntil([&] { return f->state == Frask::ST_CLOSE; }, Frames(2)), 0);
    EXPECT_TRUE(f->OnGround());
    EXPECT_TRUE(f->coll->enabled()) << "touchable again once down";
    EXPECT_EQ(f->vel, eng::Vector3());
    const int closed = StepUntil([&] { return f->state == Frask::ST_EXPLODE; }, Frames(2));
    EXPECT_NEAR(closed * dt(), 0.75f, dt() * 1.01f);
    ASSERT_EQ(FireballsFlying(), 18);
    // Neighbours are 20 degrees apart, so 18 close the circle. Number 0 flies straight up at (0,
    // 250), number 1 at about (-85.5, 234.9), leaning left, and number 9 straight down: the ring
    // runs counterclockwise, with a speed of 250 throughout.
    for (int i = 0; i < 18; ++i) {
        const float a = static_cast<float>(i) * 20 * PI / 180;
        const eng::Vector3 v = fireballs[static_cast<size_t>(i)]->GetComponent<ProjectileFireball>()->vel;
        EXPECT_NEAR(v.x, -250 * std::sin(a), 0.01f) << i;
        EXPECT_NEAR(v.y, 250 * std::cos(a), 0.01f) << i;
    }
    // The flask is switched off 0.2 s later, so its fireballs must not hang from it by then.
    EXPECT_EQ(fireballs[0]->transform()->parent(), nullptr) << "the fireballs leave the flask";
    EXPECT_FALSE(f->coll->enabled());
    const int gone = StepUntil([&] { return !f->gameObject()->activeSelf(); }, Frames(1));
    EXPECT_NEAR(gone * dt(), 0.2f, dt() * 1.01f);
    EXPECT_EQ(FireballsFlying(), 18) << "they fly on without it";
}

TEST_P(FraskTest, OnNormalABallKillsItAndItNeverBursts) {
    // No difficulty is set here, so the test relies on the default giving the normal outcome,
    // where a touch kills.
    Frask* f = Flask();
    ASSERT_EQ(Touch(f, Side::Front), Outcome::EnemyHurt);
    for (int i = 0; i < Frames(2); ++i) Step();
    EXPECT_EQ(FireballsFlying(), 0);
    EXPECT_FALSE(Standing(f));
}

TEST_P(FraskTest, AFireballKnocksItStraightUpWhenTheBallNeverTouchedIt) {
    Frask* f = Flask();
    // The return value tells the fireball whether it has been used up; it does not say whether the
    // flask was moved by it.
    EXPECT_TRUE(f->OnHitByFireball({300, 40, 0})) << "the fireball is spent";
    EXPECT_EQ(f->state, Frask::ST_HIT);
    // The fireball is at x 300, left of the flask at 320, yet there is no sideways speed. No ball
    // has given the flask a hit direction, so only the lift of 50 remains.
    EXPECT_EQ(f->vel, eng::Vector3(0, 50, 0)) << "the fireball's own position does not steer it";
    // A second fireball at once finds it already flying: spent, but the flight goes on as it was.
    f->vel = {10, 20, 0};
    // The speed just set matches no knock, so a restarted flight would show up as a change back to
    // 50 upward.
    EXPECT_TRUE(f->OnHitByFireball({300, 40, 0}));
    EXPECT_EQ(f->vel, eng::Vector3(10, 20, 0));
}

TEST_P(FraskTest, ADeadFlaskSpendsNoFireball) {
    Frask* f = Flask();
    ASSERT_EQ(Touch(f, Side::Above), Outcome::EnemyHurt);
    // False lets the fireball carry on past a flask that is already dead.
    EXPECT_FALSE(f->OnHitByFireball({300, 40, 0}));
    EXPECT_NE(f->state, Frask::ST_HIT);
}

TEST_P(FraskTest, AKnockedFlaskStopsUnderACeilingAndDropsStraightAgainstAWall) {
    DifficultyStandIn hard(OverMaster::DIF_HARD);
    // A ceiling three tiles above the floor (its underside at y 80), a wall at x 352.
    Tiles(0, GRID_W - 1, FLOOR_ROW - 5, MapContainer::SOLID);
    // These three rows fill the whole gap from the floor's top at y 32 to the ceiling at y 80, so
    // the flask cannot pass over or under the wall. Column 22 times 16 units puts its near side at
    // x 352.
    for (int row = FLOOR_ROW - 4; row <= FLOOR_ROW - 2; ++row) Tiles(22, 22, row, MapContainer::SOLID);
    // Its right edge starts at 336, which leaves 16 units to the wall. The ceiling rule is
    // switched on for this flask by the test itself.
    Frask* f = Flask(330, [](Frask* t) { t->dontMoveThroughCeilings = true; });
    // Thrown up and right, hard: from below-left of it.
    f->hitVector = {12, 20, 0};
    // Called directly because the four sides of Touch give only straight pushes, and this test
    // needs a diagonal one.
    f->OnNeutralHit();
    float top = 0;
    bool droppedStraight = false;
    for (int i = 0; i < Frames(2) && f->state == Frask::ST_HIT; ++i) {
        Step();
        top = std::max(top, f->transform()->position().y);
        // Must be seen during the flight, while it is falling against the wall; after landing its
        // speed is zero anyway and would prove nothing.
        if (f->vel.y < 0 && f->touchingWall[Enemy::TOUCHINGWALL_RIGHT]) droppedStraight = droppedStraight || f->vel.x == 0;
    }
    EXPECT_EQ(f->state, Frask::ST_CLOSE) << "landed";
    // The grid measures from whole units, so a step may end up to one unit short of exact.
    EXPECT_LE(top + 12, 81) << "its top never went into the ceiling";
    EXPECT_TRUE(droppedStraight);
    EXPECT_NEAR(f->transform()->position().x + 6, 352, 1.5f) << "came down against the wall";
}

TEST_P(FraskTest, InItsLastQuarterSecondItFlashesWhite) {
    DifficultyStandIn hard(OverMaster::DIF_HARD);
    // The renderer is added in the callback so that it is there when the flask looks for it; the
    // next line makes sure it was found.
    Frask* f = Flask(320, [](Frask* t) { t->gameObject()->AddComponent<RecolorRenderer>(); });
    ASSERT_TRUE(f->rRend);
    Touch(f, Side::Above);
    ASSERT_GE(StepUntil([&] { return f->state == Frask::ST_CLOSE; }, Frames(2)), 0);
    int early = 0, late = 0, lateFrames = 0;
    while (f->state == Frask::ST_CLOSE) {
        Step();
        // The step that ends the closing state already belongs to the burst, so its colour is not
        // counted.
        if (f->state != Frask::ST_CLOSE) break;
        const bool white = f->rRend->cBlack == eng::Color(1, 1, 1, 1);
        // The frame right at the threshold, less than one step above it, goes into neither count,
        // because the flash may start a frame either side of it.
        if (f->stateTimer >= Frask::FRASK_FLASH_TIME + dt())
            early += white ? 1 : 0;
        else if (f->stateTimer < Frask::FRASK_FLASH_TIME) {
            late += white ? 1 : 0;
            ++lateFrames;
        }
    }
    EXPECT_EQ(early, 0);
    // Keeps the check below from passing on an empty or very short flash.
    EXPECT_GE(lateFrames, 10);
    // With 15 frames, half is 7 in whole numbers, so 6 to 8 white frames pass, whichever of the
    // two colours comes first.
    EXPECT_NEAR(late, lateFrames / 2, 1) << "white on every other frame";
}

TEST_P(FraskTest, EveryStateEndsOnTheFrameItsTimerReachesExactlyZero) {
    DifficultyStandIn hard(OverMaster::DIF_HARD);
    struct Case {
        int state;
        int next;
    } cases[] = {{Frask::ST_WALK, Frask::ST_PREFIRE},
                 {Frask::ST_PREFIRE, Frask::ST_FIRE},
                 {Frask::ST_FIRE, Frask::ST_WALK},
                 {Frask::ST_CLOSE, Frask::ST_EXPLODE}};
    for (const Case& c : cases) {
        Frask* f = Flask();
        f->state = c.state;
        // Shows that a state ends at zero and not only below it; otherwise each phase would last a
        // frame longer.
        f->stateTimer = dt();  // one step leaves exactly 0
        Step();
        EXPECT_EQ(f->state, c.next) << "from " << c.state;
        f->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        // The closing case bursts and releases its fireballs, which should not fly on beside a
        // later flask.
        for (auto* b : fireballs) b->SetActive(false);
    }
}

GROUND_ENEMY_STEPS(FraskTest);

// --- The lobbed phial ---

class ProjectileFraskTest : public GroundEnemyTest {
protected:
    ProjectileFraskTest() { ThickFloor(); }
    // Builds a phial without a flask and launches it by hand. The order matters: one step for its
    // set-up, then place and speed, then active, and Reset last. Reset must leave the speed alone,
    // as the tests count on the values passed in.
    ProjectileFrask* Phial(eng::Vector3 at, eng::Vector3 v) {
        eng::GameObject* go = eng::GameObject::Create("Phial");
        go->SetLayer(LAYER_OBJECTS);
        go->transform()->SetPosition(at);
        eng::AudioSource* s = go->AddComponent<eng::AudioSource>();
        s->SetClip(CLIP_OWN);
        // A sound played on waking would be counted with the clinks, and the bounce test expects
        // exactly three.
        s->SetPlayOnAwake(false);
        auto* p = go->AddComponent<ProjectileFrask>();
        Step();  // set-up: into the pool
        // Placed again because the set-up step may have moved it.
        go->transform()->SetPosition(at);
        p->vel = v;
        go->SetActive(true);
        p->Reset();
        return p;
    }
};

TEST_P(ProjectileFraskTest, HopsOffTheFloorAndBreaksOnItsThirdBounce) {
    ProjectileFrask* p = Phial({100, 60, 0}, {50, 40, 0});
    int bounces = 0;
    float lowest = 1000;
    for (int i = 0; i < Frames(6) && !p->hasHit; ++i) {
        const float vy = p->vel.y;
        Step();
        lowest = std::min(lowest, p->transform()->position().y);
        // A bounce is a step that begins falling and ends at exactly the bounce speed. The exact
        // comparison works because the speed is set to that constant, not calculated.
        if (vy < 0 && p->vel.y == ProjectileFrask::FRASKSHOT_BOUNCE_SPEED) ++bounces;
    }
    // The third bounce still sets the speed and makes its sound, and ends the phial in the same
    // step.
    EXPECT_EQ(bounces, 3);
    EXPECT_TRUE(p->hasHit);
    EXPECT_EQ(Played(CLIP_OWN), 3) << "a clink at each bounce";
    EXPECT_GT(lowest, floorTop) << "it never sank into the floor";
    const int gone = StepUntil([&] { return !p->gameObject()->activeSelf(); }, Frames(1));
    EXPECT_NEAR(gone * dt(), 0.5f, dt() * 1.01f);
}

TEST_P(ProjectileFraskTest, TurnsBackOffAWall) {
    // Column 10 begins at x 160, so the phial, launched from 140 at 50 a second, gets there in
    // under 0.4 s.
    for (int row = FLOOR_ROW - 4; row <= FLOOR_ROW - 2; ++row) Tiles(10, 10, row, MapContainer::SOLID);
    ProjectileFrask* p = Phial({140, 60, 0}, {50, 40, 0});
    ASSERT_GE(StepUntil([&] { return p->vel.x < 0; }, Frames(2)), 0);
    // The speed is mirrored, with none of it lost.
    EXPECT_EQ(p->vel.x, -50);
    EXPECT_LT(p->transform()->position().x, 160) << "still outside the wall";
    EXPECT_FALSE(p->hasHit);
}

TEST_P(ProjectileFraskTest, EndsAtOnceInsideATile) {
    // The floor's top is at 32, so y 20 is already inside the tile before the first step.
    ProjectileFrask* p = Phial({100, 20, 0}, {50, 40, 0});
    Step();
    EXPECT_TRUE(p->hasHit);
    // The countdown to its removal may already have lost one step, hence the tolerance.
    EXPECT_NEAR(p->dTime, ProjectileFrask::FRASKSHOT_BREAK_TIME, dt() * 1.01f);
}

GROUND_ENEMY_STEPS(ProjectileFraskTest);

// --- From the prefab, in the fixture level ---

class FraskLevelTest : public GroundEnemyLevelTest {};

TEST_F(FraskLevelTest, OneFlasksFireballsSetOffTheNext) {
    OpenAndPlay();
    eng::LogCapture log;
    PutBall({40, 120, 0});
    // Two flasks on the floor (top at 32), two tiles apart, left of the pit.
    Frask* a = Place<Frask>("Frask", {180, 40, 0});
    Frask* b = Place<Frask>("Frask", {212, 40, 0});
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->OnGround() && b->OnGround());
    ASSERT_EQ(a->fireBall.size(), 18u);
    // A hit by a fireball starts the chain without the ball, which is kept far off to the left so
    // that only the burst can reach the second flask.
    ASSERT_TRUE(a->OnHitByFireball(a->transform()->position()));
    bool bKnocked = false;
    for (int i = 0; i < 240 && !bKnocked; ++i) {
        Step();
        bKnocked = b->state == Frask::ST_HIT;
    }
    EXPECT_TRUE(bKnocked) << "the burst reached the next flask";
    // The loop above stops as soon as the second flask is knocked, which can be before the first
    // has gone, so this gives it time to vanish.
    for (int i = 0; i < 15; ++i) Step();
    EXPECT_FALSE(a->gameObject()->activeSelf()) << "gone 0.2 s after its burst";
    EXPECT_GE(PlayedClip("SFX/FraskExplode"), 1);
    EXPECT_GE(PlayedClip("SFX/FireballBurnout"), 1);
    EXPECT_FALSE(log.Contains("no state"));
    EXPECT_FALSE(log.Contains("ran out"));
}

TEST_F(FraskLevelTest, WalksItsFloorAndLobsItsPhials) {
    OpenAndPlay();
    eng::LogCapture log;
    PutBall({40, 120, 0});
    Frask* f = Place<Frask>("Frask", {200, 40, 0});
    ASSERT_NE(f, nullptr);
    bool lobbed = false;
    for (int i = 0; i < 300; ++i) {
        Step();
        // Remembered across frames, since a phial goes inactive again once it has broken.
        for (auto& s : f->projectile) lobbed = lobbed || s->activeSelf();
        EXPECT_GE(f->transform()->position().x, 160 - 1) << "stays off the raised block";
        // The pit begins at x 224. With half its width, 6, its centre may reach 218, plus one unit
        // of slack.
        EXPECT_LE(f->transform()->position().x, 224 - 6 + 1) << "turns at the pit";
    }
    EXPECT_TRUE(lobbed);
    EXPECT_FALSE(log.Contains("no state"));
}

// Needs no level or fixture: it checks the animation data by class name alone, for the flask and
// both things it shoots.
TEST(FraskData, AnimationDataHoldsTheStatesItsCodePlays) {
    for (const char* c : {"Frask", "ProjectileFrask", "ProjectileFireball"}) ExpectAnimationData(c);
}
