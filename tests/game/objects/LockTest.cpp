// Locks: pairing, opening by key and by sword, the held and freed scrolling, traps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LockFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/ImpactStar.h"
#include "game/world/Lock.h"
#include "game/world/LockTutorial.h"

namespace {

using eng::GameObject;
using eng::Vector3;

// Columns are 16 units wide and a lock stands at a column's centre, so column 12 gives 12 * 16 + 8
// = 200. The door's own column then reaches 8 units to either side.
constexpr float LEFT_X = 200;    // column 12
// This is LEFT_X + 240, the distance at which two locks without extraWidth find each other. Tests
// that spawn locks at both places therefore get a linked pair after the first Step without setting
// partner.
constexpr float RIGHT_X = 440;   // column 27
constexpr float SCROLL_X = 296;  // column 18, beyond the first screen
constexpr float STEPS[] = {PickupTest::STEP_60, PickupTest::STEP_50};

class LockPairTest : public LockTest {
protected:
    // The fields go in with the spawn, but pairing and the door's cells are settled when the game
    // runs, so step at least once before reading partner or DoorCells.
    Lock* MakeLock(float x, nlohmann::json fields = nlohmann::json::object()) {
        return SpawnObject<Lock>("Lock", {x, DOOR_Y, 0}, fields);
    }
    // Reads through the pointer, so it relies on an opened lock being switched off while its
    // object stays in memory.
    static bool Gone(const Lock* l) { return !l->gameObject()->activeInHierarchy(); }
    int ActiveStars() { return static_cast<int>(GameObject::FindObjectsOfType<ImpactStar>().size()); }
};

// ------------------------------------------------------------------ pairing

struct PairCase {
    const char* name;
    float distance;
    // Given to the left lock alone; the right one keeps its default.
    float extraWidth;
    bool pairs;
};

class LockPairingTest : public LockPairTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(LockPairingTest, PartnerStandsExactlyTheArenaWidthToTheRight) {
    const PairCase& c = GetParam();
    OpenHeld();
    // The right lock is spawned first and with no fields, so the distance that pairs is decided by
    // the left lock's extraWidth.
    Lock* right = MakeLock(LEFT_X + c.distance);
    Lock* left = MakeLock(LEFT_X, {{"extraWidth", c.extraWidth}});
    Step();
    if (c.pairs) {
        EXPECT_EQ(left->partner.Get(), right);
        EXPECT_EQ(right->partner.Get(), left);
        EXPECT_TRUE(right->activated) << "the found partner never stops the scrolling by itself";
        EXPECT_FLOAT_EQ(left->sounds[Lock::SOUND_OPEN]->volume(), 0) << "only the right lock is heard opening";
    } else {
        EXPECT_EQ(left->partner.Get(), nullptr);
        EXPECT_EQ(right->partner.Get(), nullptr);
        EXPECT_FALSE(right->activated);
    }
}

// The needed distance is 240 + 2 * extraWidth. With 16 that is 272, so the widened lock pairs
// there and no longer at 240. Misses of 1 and even 0.5 must fail, which rules out a loose
// comparison.
INSTANTIATE_TEST_SUITE_P(Distances, LockPairingTest,
                         ::testing::Values(PairCase{"At240", 240, 0, true}, PairCase{"At240Half", 240.5f, 0, false},
                                           PairCase{"At239", 239, 0, false}, PairCase{"WidenedAt272", 272, 16, true},
                                           PairCase{"WidenedButAt240", 240, 16, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LockPairTest, PresetPartnerLinksBack) {
    OpenHeld();
    // At 340 units from the left lock the search by distance would find nothing, so the link back
    // can come only from the partner set by hand below.
    Lock* right = MakeLock(RIGHT_X + 100);
    Lock* left = MakeLock(LEFT_X);
    left->partner = right;
    Step();
    EXPECT_EQ(right->partner.Get(), left);
}

TEST_F(LockPairTest, AutoPartnerIsMadeFromTheTemplateAndHeldShut) {
    OpenHeld();
    // A template that would make partners of its own, of itself.
    Lock* templ = SpawnObject<Lock>("Lock", {0, -300, 0}, {{"autoPartner", true}}, false);
    // The template names itself as the object to copy and has autoPartner on, so a copy that acted
    // on its inherited fields would copy again. Stepping three frames gives such a chain time to
    // show.
    templ->autoPartnerObject = templ->gameObject();
    Lock* left = MakeLock(LEFT_X, {{"autoPartner", true}});
    left->autoPartnerObject = templ->gameObject();
    Step(3);
    const std::vector<GameObject*> clones = GameObject::FindAll("Lock(Clone)");
    ASSERT_EQ(clones.size(), 1u);
    // The two are the left lock and its copy. The template, spawned with false as its last
    // argument, is not among them.
    EXPECT_EQ(GameObject::FindObjectsOfType<Lock>().size(), 2u) << "copies of copies without end";
    Lock* copy = clones[0]->GetComponent<Lock>();
    EXPECT_FLOAT_EQ(copy->transform()->position().x, RIGHT_X);
    EXPECT_EQ(copy->partner.Get(), left);
    EXPECT_EQ(left->partner.Get(), copy);
    EXPECT_TRUE(copy->activated);
    EXPECT_EQ(DoorCells(RIGHT_X), Closed());
}

// ------------------------------------------------------------------ opening

TEST_F(LockPairTest, KeyOpensBothLocksAtOnceAndIsUsedUp) {
    OpenHeld();
    Lock* left = MakeLock(LEFT_X);
    Lock* right = MakeLock(RIGHT_X);
    Step();
    ASSERT_EQ(DoorCells(LEFT_X), Closed());
    ASSERT_EQ(DoorCells(RIGHT_X), Closed());
    ballRef().hasKey = true;
    ballRef().vel = {96, 0, 0};
    eng::AudioDevice::ClearHistory();

    // The hit is called directly and no Step follows before the checks, so both locks must break,
    // clear their cells and use up the key within this one call.
    left->GetHit(ballRef().vel);
    EXPECT_TRUE(left->broken);
    EXPECT_TRUE(right->broken);
    EXPECT_EQ(DoorCells(LEFT_X), Opened());
    EXPECT_EQ(DoorCells(RIGHT_X), Opened());
    EXPECT_FALSE(ballRef().hasKey);
    EXPECT_FALSE(left->coll->enabled());
    EXPECT_GT(ActiveStars(), 0);
    // Played counts starts of the sound whatever the volume, so the muted left lock is counted
    // too.
    EXPECT_EQ(Played("SFX/UnlockDoor"), 2) << "both play; the left one silently";

    // Breaking does not remove the locks at once: at least 30 frames must pass before both are
    // switched off, and 120 is the limit.
    EXPECT_GE(StepUntil([&] { return Gone(left) && Gone(right); }, 120), 30);
}

struct SwordCase {
    const char* name;
    bool oneWay;
};

class LockSwordTest : public LockPairTest, public ::testing::WithParamInterface<SwordCase> {};

TEST_P(LockSwordTest, CarriedSwordOpensTheLock) {
    // Ball and sword start together, 100 units left of the lock, so the sword can be picked up
    // without the lock coming into reach.
    OpenHeld(STEP_60, OverMaster::DIF_NORMAL, {100, DOOR_Y, 0});
    Lock* lock = MakeLock(LEFT_X, {{"oneWay", GetParam().oneWay}});
    Sword* sword = Spawn<Sword>("Sword", {100, DOOR_Y, 0});
    Step();
    // Ends the sword's wait before it can be taken. The Step after it lets the sword act on the
    // new value before Touch.
    sword->colliderActiveTimer = 0;
    Step();
    ASSERT_TRUE(Touch(*sword));
    ASSERT_EQ(ballRef().status, Ball::STATUS_SWORD);
    Step();
    EXPECT_FALSE(lock->broken) << "out of reach";

    // No GetHit is called here. With the ball 12 units from the lock, the next Step alone must
    // open it, which also holds for a one-way lock that a key does not open.
    PlaceBall({LEFT_X - 12, DOOR_Y, 0});
    Step();
    EXPECT_TRUE(lock->broken);
    EXPECT_EQ(DoorCells(LEFT_X), Opened());
}

INSTANTIATE_TEST_SUITE_P(Kinds, LockSwordTest, ::testing::Values(SwordCase{"Plain", false}, SwordCase{"OneWay", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TouchCase {
    const char* name;
    bool hasKey;
    bool oneWay;
    Vector3 vel;
    bool opens;
    // Expected number of both the LockHit sound and the neutral effect, which must come together.
    int clanks;
};

class LockTouchTest : public LockPairTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(LockTouchTest, TouchOpensOnlyWithAKeyAndClanksOnlyWhenMoving) {
    const TouchCase& c = GetParam();
    OpenHeld();
    Lock* lock = MakeLock(LEFT_X, {{"oneWay", c.oneWay}});
    Step();
    ballRef().hasKey = c.hasKey;
    ballRef().vel = c.vel;
    PlaceBall({LEFT_X - 12, DOOR_Y, 0});
    eng::AudioDevice::ClearHistory();
    // Effects may already be active, so the test compares the growth in their number, not the
    // number itself.
    const int effects = ActiveNeutralEffects();

    lock->GetHit(c.vel);
    EXPECT_EQ(lock->broken, c.opens);
    // The key is lost exactly when the lock opens. On the one-way lock, hasKey is true and opens
    // is false, so the ball must still have its key.
    EXPECT_EQ(ballRef().hasKey, c.hasKey && !c.opens);
    EXPECT_EQ(Played("SFX/LockHit"), c.clanks);
    EXPECT_EQ(ActiveNeutralEffects() - effects, c.clanks);
    EXPECT_EQ(DoorCells(LEFT_X), c.opens ? Opened() : Closed());
}

INSTANTIATE_TEST_SUITE_P(Touches, LockTouchTest,
                         ::testing::Values(TouchCase{"KeyOpens", true, false, {96, 0, 0}, true, 0},
                                           TouchCase{"KeyOnOneWayOnlyRebounds", true, true, {96, 0, 0}, false, 1},
                                           TouchCase{"NoKeyClanks", false, false, {96, 0, 0}, false, 1},
                                           TouchCase{"NoKeyStandingStillIsSilent", false, false, {0, 0, 0}, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LockPairTest, EveryTouchOfAKeylessBallClanksEvenOnTheNextFrame) {
    OpenHeld();
    Lock* lock = MakeLock(LEFT_X);
    Step();
    PlaceBall({LEFT_X - 4, DOOR_Y, 0});  // still overlapping: the contact never ends by itself
    ballRef().vel = {96, 0, 0};
    eng::AudioDevice::ClearHistory();
    // Two hits one frame apart with no parting between them must give two sounds, so a lock that
    // waited for the contact to end, or held a cooldown, would fail here.
    lock->GetHit(ballRef().vel);
    Step();
    lock->GetHit(ballRef().vel);
    EXPECT_EQ(Played("SFX/LockHit"), 2);
}

TEST_F(LockPairTest, KeyThiefOpensOnlyTheLockItPasses) {
    OpenHeld();
    Lock* left = MakeLock(LEFT_X);
    Lock* right = MakeLock(RIGHT_X);
    Step();
    // Must drop the link before opening, or the right lock would open as well, as it does with a
    // key.
    left->UnlockWithoutPartner();
    EXPECT_TRUE(left->broken);
    EXPECT_EQ(left->partner.Get(), nullptr);
    EXPECT_FALSE(right->broken);
    EXPECT_EQ(DoorCells(RIGHT_X), Closed());
    // Pairing set the left lock's opening sound to volume 0 because the right one is heard
    // instead. Opened alone, it must get its volume back or the door would open in silence.
    EXPECT_FLOAT_EQ(left->sounds[Lock::SOUND_OPEN]->volume(), 1);
}

TEST_F(LockPairTest, FireballPassesALock) {
    OpenHeld();
    Lock* lock = MakeLock(LEFT_X);
    Step();
    // False tells the fireball that it was not stopped, so it flies on.
    EXPECT_FALSE(lock->OnHitByFireball({LEFT_X - 8, DOOR_Y, 0}));
    EXPECT_FALSE(lock->broken);
    EXPECT_EQ(DoorCells(LEFT_X), Closed());
}

// ------------------------------------------------------------------ the scrolling

struct ScrollCase {
    const char* name;
    float dt;
    bool bossLevel;
};

class LockScrollTest : public LockPairTest, public ::testing::WithParamInterface<ScrollCase> {
protected:
    // The ball goes past the lock; the camera follows until the lock holds it.
    void WalkPast(float x) {
        PlaceBall({x, DOOR_Y, 0});
        Step(120);
    }
};

TEST_P(LockScrollTest, LockHoldsTheScrollOnATileBorderUntilOpened) {
    const ScrollCase& c = GetParam();
    OpenHeld(c.dt);
    gm().isBossLevel = c.bossLevel;
    Lock* lock = MakeLock(SCROLL_X);
    Step();
    EXPECT_FALSE(lock->activated) << "the screen has not reached it";

    WalkPast(SCROLL_X + 120);
    ASSERT_TRUE(lock->activated);
    // The door's right side is at 296 + 8 = 304, which is 19 * 16. The bound may be that or the
    // next border, 320, and the three checks below leave no other value.
    const float held = gm().currentBoundR;
    EXPECT_GE(held, SCROLL_X + 8) << "the door is the screen's right wall";
    EXPECT_LE(held, SCROLL_X + 8 + 16);
    EXPECT_FLOAT_EQ(std::fmod(held, 16.0f), 0) << "stopped on a tile border";
    EXPECT_LE(gm().scrollPosR, held + 0.001f);
    // The ball stands at 416, so a camera still centred on it would show up to 416 + 128 = 544.
    EXPECT_LT(gm().scrollPosR, SCROLL_X + 120 + 128) << "the camera no longer follows the ball";

    // Moves the left bound off its usual value, so that the end of the test can tell a bound that
    // was freed from one that was left alone.
    const float boundL = gm().currentBoundL = 64;
    ballRef().hasKey = true;
    lock->GetHit({96, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(gm().currentBoundR, held) << "the scrolling is freed only after a moment";
    const int frames = StepUntil([&] { return gm().currentBoundR == gm().levelBoundR; }, 60);
    ASSERT_GE(frames, 0);
    // Measured in seconds, not frames, so that both step lengths share one limit: 12 frames at 60
    // per second, 10 at 50.
    EXPECT_LE(frames * c.dt, 0.2f);
    EXPECT_FLOAT_EQ(gm().scrollSpeed, GameMaster::SPEED_FAST) << "the camera catches up quickly";
    EXPECT_FLOAT_EQ(gm().currentBoundL, c.bossLevel ? boundL : gm().levelBoundL)
        << "a boss level frees only the right side";
}

INSTANTIATE_TEST_SUITE_P(Steps, LockScrollTest,
                         ::testing::Values(ScrollCase{"At60", PickupTest::STEP_60, false},
                                           ScrollCase{"At50", PickupTest::STEP_50, false},
                                           ScrollCase{"BossLevel", PickupTest::STEP_60, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LockPairTest, OpeningWaitsOutThePause) {
    OpenHeld();
    Lock* lock = MakeLock(SCROLL_X);
    PlaceBall({SCROLL_X + 120, DOOR_Y, 0});
    Step(120);
    ASSERT_TRUE(lock->activated);
    const float held = gm().currentBoundR;
    lock->Unlock();
    GameMaster::gamePaused = true;
    // Sixty frames are far more than the short wait before the scrolling is freed, so a wait that
    // ran on during the pause would be over by now.
    Step(60);
    EXPECT_FLOAT_EQ(gm().currentBoundR, held);
    GameMaster::gamePaused = false;
    // At least one more frame is needed after the pause, which shows that the wait resumes and
    // does not end at the moment of unpausing.
    EXPECT_GE(StepUntil([&] { return gm().currentBoundR == gm().levelBoundR; }, 30), 1);
}

TEST_F(LockPairTest, LockOpenedBeforeTheScreenReachesItNeverHoldsIt) {
    OpenHeld();
    Lock* lock = MakeLock(SCROLL_X);
    Step();
    lock->Unlock();
    PlaceBall({SCROLL_X + 120, DOOR_Y, 0});
    Step(3);
    EXPECT_FALSE(lock->activated);
}

struct NoHoldCase {
    const char* name;
    bool ignoreScroll;
    bool showingLevelName;
};

class LockNoHoldTest : public LockPairTest, public ::testing::WithParamInterface<NoHoldCase> {};

TEST_P(LockNoHoldTest, ScreenPassesTheLock) {
    OpenHeld();
    Lock* lock = MakeLock(SCROLL_X, {{"ignoreScroll", GetParam().ignoreScroll}});
    gm().showingLevelName = GetParam().showingLevelName;
    PlaceBall({SCROLL_X + 120, DOOR_Y, 0});
    Step(120);
    // The flag stays set for all 120 frames, until the screen has passed the lock, and is cleared
    // only before the checks.
    gm().showingLevelName = false;
    EXPECT_FALSE(lock->activated);
    EXPECT_FLOAT_EQ(gm().currentBoundR, gm().levelBoundR);
}

INSTANTIATE_TEST_SUITE_P(Cases, LockNoHoldTest,
                         ::testing::Values(NoHoldCase{"IgnoreScroll", true, false},
                                           NoHoldCase{"WhileTheLevelNameShows", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ traps

TEST_F(LockPairTest, TrapHidesUntilTheBallPassesThenShutsBehindIt) {
    OpenHeld();
    Lock* trap = MakeLock(LEFT_X, {{"isTrap", true}});
    Step();
    EXPECT_FALSE(trap->coll->enabled());
    EXPECT_FALSE(trap->rend->enabled());
    EXPECT_EQ(DoorCells(LEFT_X), Opened());

    // The threshold lies between 8.4 and 8.5 units past the lock's centre: at 208.4 the trap stays
    // hidden, at 208.5 it springs.
    PlaceBall({LEFT_X + 8.4f, DOOR_Y, 0});
    Step();
    EXPECT_FALSE(trap->activated) << "not yet past the threshold";

    PlaceBall({LEFT_X + 8.5f, DOOR_Y, 0});
    Step();
    EXPECT_TRUE(trap->activated);
    EXPECT_TRUE(trap->coll->enabled());
    EXPECT_TRUE(trap->rend->enabled());
    EXPECT_EQ(DoorCells(LEFT_X), Closed());
    // The sprung door becomes the screen's left wall: the bound is the door's left side, 200 - 8 =
    // 192, and the camera's centre is aimed half a screen to the right of it.
    EXPECT_FLOAT_EQ(gm().currentBoundL, LEFT_X - 8);
    EXPECT_EQ(gm().scrollMode, GameMaster::SCROLL_TRACK);
    EXPECT_FLOAT_EQ(gm().cameraTrackPos.x, LEFT_X - 8 + gm().screenWidthHalf);
    // The ball is moved from 208.5 to 212, clear of the door's right side at 208, so the shutting
    // door does not catch it.
    EXPECT_FLOAT_EQ(ballRef().transform()->position().x, LEFT_X + 12);
}

TEST_F(LockPairTest, FastBallIsSetBackInsideTheSprungTrap) {
    OpenHeld();
    Lock* trap = MakeLock(LEFT_X, {{"isTrap", true}});
    Step();
    // One jump carries the ball 100 units past the trap, as a very fast ball would go. The 3 units
    // of height show that the set-back changes x and keeps y.
    PlaceBall({LEFT_X + 100, DOOR_Y + 3, 0});
    Step();
    ASSERT_TRUE(trap->activated);
    const Vector3 p = ballRef().transform()->position();
    EXPECT_FLOAT_EQ(p.x, LEFT_X + 12);
    EXPECT_FLOAT_EQ(p.y, DOOR_Y + 3);
}

TEST_F(LockPairTest, TrapDoesNotSpringWithTheCameraLifted) {
    OpenHeld();
    Lock* trap = MakeLock(LEFT_X, {{"isTrap", true}});
    Step();
    eng::Transform* cam = eng::Camera::main()->transform();
    const Vector3 c = cam->position();
    // At a camera height of 300 the trap holds back and at 299 it springs, though the ball is past
    // it both times. The trap must therefore test again each frame and not only at the moment of
    // passing.
    cam->SetPosition({c.x, 300, c.z});
    PlaceBall({LEFT_X + 20, DOOR_Y, 0});
    Step();
    EXPECT_FALSE(trap->activated);
    // Takes x afresh, since the camera may have moved during the Step, and changes only the
    // height.
    cam->SetPosition({cam->position().x, 299, c.z});
    Step();
    EXPECT_TRUE(trap->activated);
}

struct TrapBoundsCase {
    const char* name;
    bool oneWay;
    float extraWidth;
    float expectL;
    float expectR;
};

class LockTrapBoundsTest : public LockPairTest, public ::testing::WithParamInterface<TrapBoundsCase> {};

TEST_P(LockTrapBoundsTest, SprungTrapPinsTheCameraToTheArena) {
    const TrapBoundsCase& c = GetParam();
    OpenHeld();
    constexpr float X = 1000;
    // Uses the pairing distance, 240 + 2 * extraWidth, so the trap finds this lock by itself in
    // every case.
    Lock* partner = MakeLock(X + 240 + 2 * c.extraWidth);
    Lock* trap = MakeLock(X, {{"isTrap", true}, {"oneWay", c.oneWay}, {"extraWidth", c.extraWidth}});
    Step();
    ASSERT_EQ(trap->partner.Get(), partner);
    PlaceBall({X + 20, DOOR_Y, 0});
    Step();
    ASSERT_TRUE(trap->activated);
    EXPECT_FLOAT_EQ(gm().currentBoundL, c.expectL);
    EXPECT_FLOAT_EQ(gm().currentBoundR, c.expectR);
    EXPECT_EQ(trap->rend->enabled(), !c.oneWay) << "a one-way trap only stops the camera";
}

// Plain: the doors' outer sides, 1000 - 8 = 992 and 1240 + 8 = 1248. Widened: the partner is at
// 1272, and each side moves in by 16, giving 1008 and 1264. One-way: the left bound is the door's
// inner side, 1000 + 8 = 1008, while the right stays at 1248.
INSTANTIATE_TEST_SUITE_P(Arenas, LockTrapBoundsTest,
                         ::testing::Values(TrapBoundsCase{"Widened", false, 16, 1008, 1264},
                                           TrapBoundsCase{"Plain", false, 0, 992, 1248},
                                           TrapBoundsCase{"OneWayPartnerWins", true, 0, 1008, 1248}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LockPairTest, TrapPartnerFoundByTheLeftLockNeverSprings) {
    OpenHeld();
    Lock* left = MakeLock(LEFT_X);
    Lock* right = MakeLock(RIGHT_X, {{"isTrap", true}});
    Step();
    ASSERT_EQ(left->partner.Get(), right);
    PlaceBall({RIGHT_X + 20, DOOR_Y, 0});
    Step();
    EXPECT_FALSE(right->coll->enabled());
    // The ball stays at 460. A sprung trap would have set it back to RIGHT_X + 12 = 452.
    EXPECT_FLOAT_EQ(ballRef().transform()->position().x, RIGHT_X + 20);
}

// ------------------------------------------------------------------ the tutorial door

TEST_F(LockPairTest, TutorialDoorHoldsTheScrollAndOpensOnlyForTheTutorial) {
    OpenHeld();
    LockTutorial* door = SpawnObject<LockTutorial>("LockTutorial", {SCROLL_X, DOOR_Y, 0});
    PlaceBall({SCROLL_X + 120, DOOR_Y, 0});
    Step(120);
    ASSERT_TRUE(door->activated);
    EXPECT_EQ(DoorCells(SCROLL_X), Closed());
    const float held = gm().currentBoundR;
    EXPECT_LT(held, gm().levelBoundR);

    ballRef().hasKey = true;
    ballRef().vel = {96, 0, 0};
    door->GetHit(ballRef().vel);
    EXPECT_FALSE(door->broken) << "no key opens it";
    EXPECT_TRUE(ballRef().hasKey);

    // Unlock only starts a wait here. The order checked below is: the door breaks, then the right
    // bound is freed at least a frame later, and last the object is switched off.
    door->Unlock();
    StepSeconds(0.9f);
    EXPECT_FALSE(door->broken) << "it opens a second after the lesson";
    ASSERT_GE(StepUntil([&] { return door->broken; }, 30), 0);
    EXPECT_EQ(DoorCells(SCROLL_X), Opened());
    EXPECT_GE(StepUntil([&] { return gm().currentBoundR == gm().levelBoundR; }, 30), 1);
    EXPECT_FLOAT_EQ(gm().scrollSpeed, GameMaster::SPEED_FAST);
    EXPECT_GE(StepUntil([&] { return !door->gameObject()->activeInHierarchy(); }, 60), 1);
}

}  // namespace
