// The enemy base: the damage cone, hits and invincibility, death, the activity window, falling
// out of the level, the state timer and the pieces later enemies build on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "game/enemies/EnemyTemplate.h"
#include "game/enemies/EnemyWall.h"
#include "game/enemies/Projectile.h"
#include "game/world/BreakableBlock.h"
#include "game/enemies/EnemyFixture.h"

namespace {

// A base enemy that counts its hooks and, like every enemy, sleeps outside its window.
class ProbeEnemy : public Enemy {
public:
    int ballHits = 0, neutralHits = 0, stunEnds = 0, steps = 0;
    void OnHitBall() override { ++ballHits; }
    void OnNeutralHit() override { ++neutralHits; }
    void EndStun() override { ++stunEnds; }
    void Update() override {
        // The gate comes before both the counter and the base update, so steps counts only awake,
        // unpaused frames, and a sleeping enemy also skips everything Enemy::Update does.
        if (PausedOrAsleep(ENEMY_DEFAULT_WINDOW)) return;
        ++steps;
        Enemy::Update();
    }
};

// Sine goes to x and cosine to y, the reverse of the usual order, so that 0 points up and angles
// grow clockwise: 0 gives (0, 1) and 90 gives (1, 0).
eng::Vector3 Dir(float degrees) {
    const float r = degrees * 3.14159265f / 180;
    return {std::sin(r), std::cos(r), 0};  // clockwise from up
}

}  // namespace

using EnemyTest = EnemyWorldTest;

// --- The damage cone ---

struct ConeCase {
    // Full opening of the cone in degrees, half of it on each side of damageVector: 90 reaches 45
    // either way, 270 reaches 135.
    float range;
    float ballAngle;  // of the ball around the danger centre, degrees clockwise from up
    int expected;
};

TEST_F(EnemyTest, ConeAnswersAtAndAroundItsEdges) {
    auto* e = Spawn<ProbeEnemy>({100, ON_FLOOR_Y});
    e->damageVector = {0, 1, 0};
    // The first code answers for a ball inside the cone, the second for one outside it. LOSE costs
    // the enemy health, WIN hurts the ball.
    e->damageCode = {Enemy::DCODE_LOSE, Enemy::DCODE_WIN};
    // The edge itself belongs to the cone: at range 90, 45 degrees is inside and 45.2 is outside,
    // in both directions. Range 0 still accepts a ball exactly on the axis, and 360 accepts the
    // one directly opposite.
    const ConeCase cases[] = {
        {90, 0, Enemy::DCODE_LOSE},       {90, 44.9f, Enemy::DCODE_LOSE}, {90, 45, Enemy::DCODE_LOSE},
        {90, -45, Enemy::DCODE_LOSE},     {90, 45.2f, Enemy::DCODE_WIN},  {90, -45.2f, Enemy::DCODE_WIN},
        {90, 90, Enemy::DCODE_WIN},       {90, 180, Enemy::DCODE_WIN},    {270, 134.8f, Enemy::DCODE_LOSE},
        {270, 135.2f, Enemy::DCODE_WIN},  {270, 180, Enemy::DCODE_WIN},   {0, 0, Enemy::DCODE_LOSE},
        {0, 0.5f, Enemy::DCODE_WIN},      {360, 180, Enemy::DCODE_LOSE},
    };
    for (const ConeCase& c : cases) {
        // Only range and hitVector change between rows, so one enemy serves the whole table. A
        // ball at 90 degrees is to the right of the centre, which makes hitVector about (-20, 0).
        e->damageRange = c.range;
        // hitVector points from the ball to the danger centre.
        e->hitVector = Dir(c.ballAngle) * -20;
        EXPECT_EQ(e->CalcDamageAngle(), c.expected) << "range " << c.range << " ball at " << c.ballAngle;
    }
}

TEST_F(EnemyTest, ConeDegenerateVectorsCountAsInside) {
    auto* e = Spawn<ProbeEnemy>({100, ON_FLOOR_Y});
    e->damageCode = {Enemy::DCODE_LOSE, Enemy::DCODE_WIN};
    e->damageVector = {0, 1, 0};
    // A zero vector has no direction to measure an angle from. The rule is to answer with the
    // inside code, whichever of the two vectors is zero.
    e->hitVector = {};  // the ball exactly at the danger centre
    EXPECT_EQ(e->CalcDamageAngle(), Enemy::DCODE_LOSE);
    e->damageVector = {};  // no axis set
    e->hitVector = {0, 10, 0};
    EXPECT_EQ(e->CalcDamageAngle(), Enemy::DCODE_LOSE);
    // An empty code list must be handled before it is indexed. The answer is then NEUTRAL, even
    // though the vectors still count as inside.
    e->damageCode.clear();  // no codes: only a bounce
    EXPECT_EQ(e->CalcDamageAngle(), Enemy::DCODE_NEUTRAL);
}

TEST_F(EnemyTest, ContactFromAboveHurtsTheEnemyAndFromTheSideTheBall) {
    auto* e = Spawn<ProbeEnemy>({100, ON_FLOOR_Y});
    e->damageVector = {0, 1, 0};
    e->damageCode = {Enemy::DCODE_LOSE, Enemy::DCODE_WIN};
    e->health = 3;

    // 12 units straight above the centre lies on the axis of the upward cone, so the inside code
    // applies and health drops from 3 to 2.
    PlaceBall({100, ON_FLOOR_Y + 12, 0});
    e->GetHit({0, -100, 0});
    EXPECT_EQ(e->health, 2);
    EXPECT_TRUE(ball->damage.empty());

    PlaceBall(BALL_AWAY);
    // 30 steps of 1/60 s make 0.5 s, longer than the 0.4 s of invincibility, so the first hit
    // cannot influence how the second one is judged.
    Step(30);  // past the invincibility
    e->hit = false;
    // Level with the enemy and 12 units to its right, the ball is 90 degrees off the axis. That
    // gives the outside code, so the enemy's health stays at 2 and the ball takes the damage.
    PlaceBall({112, ON_FLOOR_Y, 0});
    e->GetHit({-100, 0, 0});
    EXPECT_EQ(e->health, 2);
    ASSERT_EQ(ball->damage.size(), 1u);
    // The ball is on the right, at x 112 against 100, so a normal that pushes it away has a
    // positive x.
    EXPECT_GT(ball->damage[0].normal.x, 0) << "pushed away from the enemy";
    EXPECT_EQ(e->ballHits, 1);
}

TEST_F(EnemyTest, HarmlessEnemyStillRunsItsHitHook) {
    auto* e = Spawn<ProbeEnemy>({100, ON_FLOOR_Y});
    // The flag suppresses only the TakeDamage call on the ball. OnHitBall still runs, so a
    // subclass can rely on its hook for harmless enemies too.
    e->dontCauseDamageOnHit = true;
    e->HandleHit(Enemy::DCODE_WIN);
    EXPECT_TRUE(ball->damage.empty());
    EXPECT_EQ(e->ballHits, 1);
}

TEST_F(EnemyTest, NeutralBounceSoundsOnceForABallAtRest) {
    auto* e = Spawn<ProbeEnemy>({100, ON_FLOOR_Y});
    PlaceBall({100, ON_FLOOR_Y + 12, 0});
    e->hitVector = {0, -12, 0};
    e->HandleHit(Enemy::DCODE_NEUTRAL);
    // The second bounce comes with no step in between and the ball still in place. The hook counts
    // both bounces, but the sound plays only for the first.
    e->HandleHit(Enemy::DCODE_NEUTRAL);
    EXPECT_EQ(e->neutralHits, 2);
    EXPECT_EQ(Played(CLIP_REBOUND), 1);
    EXPECT_TRUE(e->disableUntilBallLeaves);
    // The collider goes off with the first bounce and stays off while the ball is near. One step
    // after the ball has moved away is enough to bring it back.
    EXPECT_FALSE(e->coll->enabled());
    PlaceBall(BALL_AWAY);
    Step();
    EXPECT_TRUE(e->coll->enabled()) << "back on once the ball has left";
}

TEST_F(EnemyTest, SecondHitWithinInvincibilityOnlySounds) {
    auto* e = Spawn<ProbeEnemy>({100, ON_FLOOR_Y});
    e->health = 3;
    e->HandleHit(Enemy::DCODE_LOSE);
    EXPECT_EQ(e->health, 2);
    EXPECT_FLOAT_EQ(e->invincTime, Enemy::INVINCIBILITY_TIME);
    EXPECT_TRUE(e->isFlashing);
    EXPECT_EQ(Played(CLIP_DAMAGE), 1);

    Step(20);  // 0.33 s: still invincible
    e->HandleHit(Enemy::DCODE_LOSE);
    EXPECT_EQ(e->health, 2);
    // A blocked hit plays the rebound clip instead of the damage clip. Both counts run from the
    // start of the test, so the damage count stays at 1.
    EXPECT_EQ(Played(CLIP_REBOUND), 1);
    EXPECT_EQ(Played(CLIP_DAMAGE), 1);

    // 25 steps in all make about 0.417 s, just over the 0.4 s. On running out, the timer stands at
    // exactly 0, the flashing stops and EndStun runs once.
    Step(5);  // past 0.4 s
    EXPECT_EQ(e->invincTime, 0);
    EXPECT_FALSE(e->isFlashing);
    EXPECT_EQ(e->stunEnds, 1);
    e->HandleHit(Enemy::DCODE_LOSE);
    EXPECT_EQ(e->health, 1);
    // The wait is needed again, because the hit just accepted restarted the invincibility. Without
    // it the next hit would only sound and health would stay at 1.
    Step(25);
    e->HandleHit(Enemy::DCODE_LOSE);
    EXPECT_EQ(e->health, 0);
    EXPECT_EQ(Played(CLIP_DIE), 1);
    EXPECT_EQ(e->stunEnds, 2) << "the last hit kills; no stun to end";
}

// The invincibility runs out on the frame it reaches 0, also when float steps land on it exactly.
TEST(EnemyStateTimer, RunsOutOnceAtOrBelowZero) {
    // The expected count is start divided by dt, such as 0.5 / (1/60) = 30. In the last row one
    // step overshoots, 0.05 - 0.1 = -0.05, so the timer must fire on the first frame.
    struct Case {
        float start, dt;
        int frames;
    } cases[] = {{0.1f, 0.02f, 5}, {0.4f, 0.02f, 20}, {0.5f, 1.0f / 60, 30}, {1.5f, 0.02f, 75}, {0.05f, 0.1f, 1}};
    for (const Case& c : cases) {
        float timer = c.start;
        int firedAt = -1, fires = 0;
        // Ten frames beyond the expected end show that a timer which has run out does not fire a
        // second time.
        for (int f = 1; f <= c.frames + 10; ++f)
            if (Enemy::RunStateTimer(timer, c.dt)) {
                if (firedAt < 0) firedAt = f;
                ++fires;
            }
        // Float sums may land a step either side of the exact count, never freeze.
        EXPECT_NEAR(firedAt, c.frames, 1) << c.start << " by " << c.dt;
        EXPECT_EQ(fires, 1);
        // The timer is put back to exactly 0 even after an overshoot. Since 0 means idle, a
        // negative remainder would break that rule.
        EXPECT_EQ(timer, 0);
    }
    float idle = 0;
    EXPECT_FALSE(Enemy::RunStateTimer(idle, 0.02f)) << "a timer standing at 0 never fires";
}

TEST_F(EnemyTest, TimerFromZeroRunsOutOnTheNextFrame) {
    auto* e = Spawn<ProbeEnemy>({100, ON_FLOOR_Y});
    float timer = 0;
    // Unlike RunStateTimer, this variant treats a timer standing at 0 as due. It reports that
    // once, and the next call returns false.
    EXPECT_TRUE(e->RunStateTimerFromZero(timer));
    EXPECT_FALSE(e->RunStateTimerFromZero(timer));
}

// --- Death ---

TEST_F(EnemyTest, DeathReleasesContentsAndTheBodyHopsThenFalls) {
    eng::GameObject* loot = eng::GameObject::Create("Loot");
    loot->SetActive(false);
    // Set-up is held back because the contents are made from contentsPrefab during it. A prefab
    // assigned after that step would come too late.
    auto* e = Spawn<ProbeEnemy>({100, ON_FLOOR_Y}, false);
    e->contentsPrefab = loot;
    Step();
    ASSERT_TRUE(e->contents);
    EXPECT_FALSE(e->contents->activeSelf());
    EXPECT_TRUE(Standing(e));

    PlaceBall({90, ON_FLOOR_Y, 0});
    // hitVector points from the ball at x 90 to the enemy at x 100, so the body is knocked to the
    // right, at 40 units per second.
    e->hitVector = {10, 0, 0};
    e->HandleHit(Enemy::DCODE_LOSE);
    EXPECT_EQ(e->health, 0);
    EXPECT_TRUE(e->contents->activeSelf());
    // The released contents must have no parent, so that they do not follow the body as it hops
    // and falls.
    EXPECT_EQ(e->contents->transform()->parent(), nullptr);
    EXPECT_FALSE(e->coll->enabled());
    EXPECT_FLOAT_EQ(e->vel.x, 40);
    EXPECT_FLOAT_EQ(e->vel.y, Enemy::ENEMY_DEATH_HOP);
    EXPECT_FALSE(Standing(e));

    const float y0 = e->transform()->position().y;
    Step(60);
    EXPECT_LT(e->vel.y, 0);
    EXPECT_LT(e->transform()->position().y, y0) << "the body falls through the floor";
    // A full second has passed and the value is still 1, so the timer does not count down on a
    // dead enemy as it does on a living one.
    EXPECT_EQ(e->invincTime, 1) << "a dead enemy stays invincible";
}

TEST_F(EnemyTest, SpecialKillsKnockTheBodyTwiceAsFar) {
    // An ordinary kill gives the body 40 units per second sideways, as in the test above; each of
    // these three gives 80.
    struct Case {
        std::string kind;
        float expectedVelX;
    } cases[] = {{"sword", 80}, {"fireball", 80}, {"lantern", 80}};
    for (const Case& c : cases) {
        auto* e = Spawn<ProbeEnemy>({100, ON_FLOOR_Y});
        // With health at 5, one special hit must still bring it to 0: these kills ignore how much
        // health is left.
        e->health = 5;
        PlaceBall({90, ON_FLOOR_Y, 0});
        const eng::Vector3 from{90, ON_FLOOR_Y, 0};
        // The sword call passes no position, so the direction of the knock has to come from where
        // the ball stands. The other two are told where the hit came from.
        if (c.kind == "sword") e->OnHitBySword();
        if (c.kind == "fireball") {
            EXPECT_TRUE(e->OnHitByFireball(from));
        }
        if (c.kind == "lantern") e->OnHitByVidavazezazud(from);
        EXPECT_EQ(e->health, 0) << c.kind;
        EXPECT_FLOAT_EQ(e->vel.x, c.expectedVelX) << c.kind;
        if (c.kind == "fireball") {
            EXPECT_FALSE(e->OnHitByFireball(from)) << "a dead enemy does not spend it";
        }
    }
}

TEST_F(EnemyTest, GetVelReportsTheVelocityAtDeathOnceDead) {
    auto* e = Spawn<ProbeEnemy>({100, ON_FLOOR_Y});
    // The kill replaces vel with the knock-back, so GetVel has to return a copy kept from the
    // moment of death, still -30 after five more frames.
    e->vel = {-30, 0, 0};
    e->OnHitBySword();
    Step(5);
    EXPECT_EQ(e->GetVel(), eng::Vector3(-30, 0, 0));
}

// --- The activity window and the step ---

TEST_F(EnemyTest, WindowFreezesALivingEnemyOutsideItAndWakesIt) {
    auto* e = Spawn<ProbeEnemy>({300, ON_FLOOR_Y});  // 44 units right of the screen
    const int stepsAtSetUp = e->steps;
    e->vel = {-30, 0, 0};
    Step(30);
    EXPECT_EQ(e->steps, stepsAtSetUp);
    // The position must be exactly 300 although vel is set: a sleeping enemy is not moved at all,
    // rather than moved and put back.
    EXPECT_FLOAT_EQ(e->transform()->position().x, 300);

    master->scrollPosR = 293;  // 7 units away: awake
    Step();
    EXPECT_EQ(e->steps, stepsAtSetUp + 1);
    EXPECT_LT(e->transform()->position().x, 300);
}

TEST_F(EnemyTest, WindowNeverFreezesADeadBody) {
    // The same spot where a living enemy sleeps, 44 units past the right edge. Once dead, it has
    // to keep moving or the body would hang there.
    auto* e = Spawn<ProbeEnemy>({300, ON_FLOOR_Y});
    e->OnHitBySword();
    const float y0 = e->transform()->position().y;
    // Half a second in, the hop still has the body above its start. After 1.5 s in all, gravity
    // has brought it below.
    Step(30);
    EXPECT_GT(e->transform()->position().y, y0) << "hops up";
    Step(60);
    EXPECT_LT(e->transform()->position().y, y0);
}

TEST_F(EnemyTest, PausedEnemyDoesNothing) {
    auto* e = Spawn<ProbeEnemy>({100, ON_FLOOR_Y});
    const int steps = e->steps;
    GameMaster::gamePaused = true;
    Step(10);
    EXPECT_EQ(e->steps, steps);
    GameMaster::gamePaused = false;
    Step();
    EXPECT_EQ(e->steps, steps + 1);
}

TEST_F(EnemyTest, ABodyThatFallsOutOfTheLevelIsSwitchedOff) {
    // Killed beyond the screen: it never came on screen, so only the fall-out rule ends it.
    auto* e = Spawn<ProbeEnemy>({400, ON_FLOOR_Y});
    e->OnHitBySword();
    // An upper bound of 20 s keeps the loop from running forever if the body is never switched
    // off. Ending below it means the switch-off ended the loop.
    const int frames = 1200;
    int f = 0;
    for (; f < frames && e->gameObject()->activeSelf(); ++f) Step();
    EXPECT_LT(f, frames);
    EXPECT_FALSE(e->gameObject()->activeSelf());
}

TEST_F(EnemyTest, ALivingEnemyThatFallsOutCountsAsGone) {
    auto* e = Spawn<ProbeEnemy>({100, 100});
    Tiles(0, GRID_W - 1, FLOOR_ROW, MapContainer::EMPTY);
    // Both things that would hold the enemy up are removed: the floor tiles and its own floor
    // check. At 400 units per second it passes y 0 after about a quarter of a second.
    e->dontMoveThroughFloors = false;
    e->vel = {0, -400, 0};
    EXPECT_TRUE(Standing(e));
    for (int f = 0; f < 600 && e->gameObject()->activeSelf(); ++f) Step();
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_TRUE(e->fellOffScreen);
    // Health stays at 1, so this is not a death. The enemy still has to leave the list of standing
    // enemies.
    EXPECT_EQ(e->health, 1);
    EXPECT_FALSE(Standing(e));
}

TEST_F(EnemyTest, SeenBodyIsSwitchedOffOnceFarOffScreen) {
    auto* e = Spawn<ProbeEnemy>({100, ON_FLOOR_Y});
    EXPECT_TRUE(e->hasBeenOnScreen);
    PlaceBall({100, ON_FLOOR_Y - 6, 0});  // straight below: no sideways knock-back
    e->OnHitBySword();
    int f = 0;
    for (; f < 600 && e->gameObject()->activeSelf(); ++f) Step();
    ASSERT_LT(f, 600);
    // The limit comes from half the screen width: -128, plus 1 unit of slack, so the body must
    // have sunk to -127 or lower.
    EXPECT_LE(e->transform()->position().y, -master->screenWidthHalf + 1);
}

// --- Sensing ---

TEST_F(EnemyTest, GroundProbesFindTheFloorWithinTheirTolerance) {
    // Gap between the box's bottom and the floor top at y 16. The probes still find the floor at
    // 0.85 and no longer at 1, and a box sunk in by 0.05 stays grounded.
    struct Case {
        float bottomAboveFloor;
        bool onGround;
    } cases[] = {{0, true}, {0.5f, true}, {0.85f, true}, {1, false}, {-0.05f, true}, {4, false}};
    auto* e = Spawn<ProbeEnemy>({100, ON_FLOOR_Y});
    for (const Case& c : cases) {
        e->transform()->SetPosition({100, ON_FLOOR_Y + c.bottomAboveFloor, 0});
        // Called directly, without a step, so that gravity or floor snapping cannot change the gap
        // before it is measured.
        e->CheckGround();
        EXPECT_EQ(e->OnGround(), c.onGround) << c.bottomAboveFloor;
    }
}

TEST_F(EnemyTest, WalkerStopsFlushAgainstAWall) {
    Tiles(10, 10, FLOOR_ROW - 1, MapContainer::SOLID);  // x 160..176
    auto* e = Spawn<ProbeEnemy>({140, ON_FLOOR_Y});
    e->vel = {60, 0, 0};
    Step(60);
    // The wall's left face is at x 160 and the box is 8 wide on each side, so it stops at 152.
    // Unhindered, 60 frames at 60 units per second would have taken it to 200.
    EXPECT_FLOAT_EQ(e->transform()->position().x, 152);
    EXPECT_EQ(e->wallDistance[Enemy::TOUCHINGWALL_RIGHT], 0);
    EXPECT_TRUE(e->touchingWall[Enemy::TOUCHINGWALL_RIGHT]);
}

TEST_F(EnemyTest, EnemyWallMakesItsTileSolid) {
    eng::GameObject* w = eng::GameObject::Create("EnemyWall");
    // Tiles are 16 units wide, so x 168 falls in column 10. The height y 24 lies in the row just
    // above the floor.
    w->transform()->SetPosition({168, ON_FLOOR_Y, 0});
    w->AddComponent<EnemyWall>();
    Step();
    EXPECT_EQ(grid->TileAt(10, FLOOR_ROW - 1), MapContainer::SOLID);
    auto* e = Spawn<ProbeEnemy>({140, ON_FLOOR_Y});
    e->vel = {60, 0, 0};
    Step(60);
    EXPECT_FLOAT_EQ(e->transform()->position().x, 152);
    EXPECT_TRUE(e->touchingWall[Enemy::TOUCHINGWALL_RIGHT]);
}

TEST_F(EnemyTest, TrappedInAOneTilePit) {
    Tiles(0, GRID_W - 1, FLOOR_ROW - 1, MapContainer::SOLID);
    grid->map[6][FLOOR_ROW - 1] = MapContainer::EMPTY;  // x 96..112
    auto* e = Spawn<ProbeEnemy>({104, ON_FLOOR_Y});
    EXPECT_TRUE(e->CheckIfTrapped());
    // 16 units higher, its bottom rests on the row at y 32 and both neighbouring cells are open.
    e->transform()->SetPosition({104, ON_FLOOR_Y + 16, 0});  // on top of the row instead
    EXPECT_FALSE(e->CheckIfTrapped());
}

TEST_F(EnemyTest, BlockUnderfootIsGroundOnlyForBlockWalkersAndItsBreakKills) {
    for (bool walkOnBlocks : {false, true}) {
        // The block of the first pass marked its cell in the grid, so the row is cleared before
        // the second.
        Tiles(0, GRID_W - 1, FLOOR_ROW - 1, MapContainer::EMPTY);
        eng::GameObject* b = eng::GameObject::Create("Block");
        b->SetLayer(LAYER_OBJECTS);
        b->transform()->SetPosition({104, 24, 0});  // the cell x 96..112, y 16..32
        b->AddComponent<eng::BoxCollider2D>()->SetSize({16, 16});
        auto* block = b->AddComponent<BreakableBlock>();
        // At y 40 the bottom of the box is at 32, exactly the top of the block.
        auto* e = Spawn<ProbeEnemy>({104, 40}, false);
        e->walkOnBlocks = walkOnBlocks;
        {
            eng::LogCapture quiet;
            Step();
        }
        ASSERT_EQ(grid->TileAt(6, FLOOR_ROW - 1), MapContainer::HITTABLE);
        e->CheckGround();
        EXPECT_EQ(e->OnGround(), walkOnBlocks);
        if (walkOnBlocks) {
            EXPECT_EQ(e->standingBlock[Enemy::ONGROUND_CENTER].Get(), block);
            block->Break();
            // The break reaches the enemy through the block it remembers in standingBlock; one
            // step later it is dead, with no hit from the ball.
            Step();
            EXPECT_EQ(e->health, 0) << "its footing broke";
            EXPECT_FALSE(e->spawnHitSparkOnDeath);
        }
        // Both objects go off, so the second pass is not run with the first pair still in the same
        // place.
        b->SetActive(false);
        e->gameObject()->SetActive(false);
    }
}

TEST_F(EnemyTest, ReboundModeBouncesOffWallColliders) {
    eng::GameObject* wall = eng::GameObject::Create("Wall");
    wall->SetLayer(8);
    wall->transform()->SetPosition({158, 100, 0});
    // The wall spans y 60 to 140 and its left face is at 158 - 8 = 150. It exists only as a
    // collider, with no tile behind it.
    wall->AddComponent<eng::BoxCollider2D>()->SetSize({16, 80});
    auto* e = Spawn<ProbeEnemy>({100, 100}, false);
    e->reboundMode = true;
    Step();
    e->vel = {120, 0, 0};
    bool bounced = false;
    // At 120 units per second the enemy covers 2 units a frame, so the 50 units to the face take
    // at most 25 frames; 60 leaves room.
    for (int f = 0; f < 60 && !bounced; ++f) {
        Step();
        bounced = e->rebounded;
    }
    EXPECT_TRUE(bounced);
    EXPECT_FLOAT_EQ(e->vel.x, -120);
    EXPECT_EQ(e->reboundNormal, eng::Vector3(-1, 0, 0));
    EXPECT_LE(e->transform()->position().x, 150 - e->onGroundTestSizeX);
}

// --- Projectiles ---

TEST_F(EnemyTest, FireProjectileTakesTheFirstIdleShotAndReportsAnEmptyPool) {
    // The pool is filled before the set-up step runs, so the enemy finds its shots there when it
    // sets itself up.
    auto* e = Spawn<ProbeEnemy>({100, ON_FLOOR_Y}, false);
    eng::GameObject* s0 = Shot<Projectile>(e, "Shot0");
    eng::GameObject* s1 = Shot<Projectile>(e, "Shot1");
    Step();
    e->facing = e->FACING_RIGHT;
    // The offset is written for an enemy facing left. Facing right flips x, giving 100 - 6 = 94,
    // while y is kept: 24 - 4 = 20.
    e->projectileLaunchOffset = {6, -4, 0};
    e->FireProjectile({0, 50, 0});
    EXPECT_TRUE(s0->activeSelf());
    EXPECT_FALSE(s1->activeSelf());
    EXPECT_EQ(s0->transform()->position(), eng::Vector3(94, ON_FLOOR_Y - 4, 0)) << "offset mirrored by facing";
    EXPECT_EQ(s0->GetComponent<Projectile>()->vel, eng::Vector3(0, 50, 0));
    EXPECT_EQ(s0->GetComponent<Projectile>()->parent.Get(), e);
    e->FireProjectile({});
    EXPECT_TRUE(s1->activeSelf());
    eng::LogCapture log;
    // Both shots are still flying, so there is nothing to launch. The enemy logs this and carries
    // on.
    e->FireProjectile({});
    EXPECT_TRUE(log.Contains("TestEnemy ran out of projectiles"));
}

// --- Pattern pieces ---

TEST(EnemySpriteDigit, ReadsOnlyDigitsInsideTheName) {
    // The name has 18 characters, so index 17 is its last and 18 is already outside. '/' and ':'
    // sit right before '0' and right after '9' in ASCII and catch a range check that is off by
    // one.
    struct Case {
        std::string name;
        size_t index;
        int expected;
    } cases[] = {{"ShieldBearer_Walk3", 17, 3}, {"ShieldBearer_Walk3", 18, -1}, {"ShieldBearer_Walk3", 1000, -1},
                 {"Walk_A", 5, -1},             {"Walk_0", 5, 0},            {"", 0, -1},
                 {"Walk_9", 5, 9},              {"Walk_/", 5, -1},           {"Walk_:", 5, -1}};
    for (const Case& c : cases) EXPECT_EQ(Enemy::SpriteFrameDigit(c.name, c.index), c.expected) << c.name;
}

TEST_F(EnemyTest, AnimationNamesComeFromTheRegisteredClass) {
    auto* e = Spawn<EnemyTemplate>({100, ON_FLOOR_Y});
    // The object itself is called TestEnemy, so the name must come from the class registration and
    // not from the object.
    EXPECT_EQ(e->ClassName(), "EnemyTemplate");
}

TEST_F(EnemyTest, FacingBallCountsTheSameXAsRight) {
    auto* e = Spawn<ProbeEnemy>({100, ON_FLOOR_Y});
    // Equal x is the tie that has to go one way. FacingBall and FaceBall must agree on right, or
    // an enemy under the ball could turn without end.
    PlaceBall({100, 100, 0});
    e->facing = e->FACING_RIGHT;
    EXPECT_TRUE(e->FacingBall());
    e->facing = e->FACING_LEFT;
    EXPECT_FALSE(e->FacingBall());
    e->FaceBall();
    EXPECT_EQ(e->facing, e->FACING_RIGHT);
}

TEST_F(EnemyTest, TemplateOnlyBouncesTheBallFromEverySide) {
    auto* e = Spawn<EnemyTemplate>({100, ON_FLOOR_Y});
    for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
        e->hitVector = Dir(a) * -12;
        EXPECT_EQ(e->CalcDamageAngle(), Enemy::DCODE_NEUTRAL) << a;
    }
    // The neutral code takes neither side's health: the enemy keeps its 1 and the ball is told of
    // no damage.
    e->HandleHit(e->CalcDamageAngle());
    EXPECT_EQ(e->health, 1);
    EXPECT_TRUE(ball->damage.empty());
}

TEST_F(EnemyTest, EveryEnemyPrefabBuildsItsClass) {
    const std::pair<std::string, std::string> prefabs[] = {
        {"Waddler", "Waddler"},     {"EnemyTemplate", "EnemyTemplate"}, {"EnemyWall", "EnemyWall"},
        {"TestWall", "TestWall"}, {"BigTestSquare", "BigTestSquare"}, {"ProjectileTest", "ProjectileTest"}};
    for (const auto& [file, cls] : prefabs) {
        std::string error;
        eng::LogCapture quiet;
        eng::GameObject* go =
            eng::SceneLoader::InstantiatePrefab("prefabs/enemies/" + file + ".json", nullptr, &error);
        ASSERT_NE(go, nullptr) << file << ": " << error;
        bool found = false;
        for (eng::Component* c : go->GetComponents<eng::Component>()) {
            // typeid on the dereferenced pointer gives the component's actual class, so a prefab
            // that built only a base class would not match.
            const eng::ClassInfo* info = eng::ComponentRegistry::Find(std::type_index(typeid(*c)));
            found = found || (info && info->name == cls);
        }
        EXPECT_TRUE(found) << file;
        go->SetActive(false);
    }
}
