// Gems and hearts, and the pickup base they share: the delayed collider, the collection that
// happens once, and the pickup that ends the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PickupFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/SFXHolder.h"

namespace {

using eng::Vector3;

// Plays gems and hearts through a simulated level frame by frame and checks where they are, what
// they gave and when they vanish. A test opens the level with OpenHeld, spawns a pickup and then
// steps, because set-up and the switching on of the collider happen during steps and not inside
// Spawn. Touch stands in for the ball and calls GetHit; further steps then play the rise, the
// hiding and the switch-off. The level-ending tests read GameMaster and Ball at chosen moments of
// that same sequence. Level number and difficulty live in OverMaster and are set by OpenHeld, so a
// test that wants another level number changes it afterwards.
constexpr float STEPS[] = {PickupTest::STEP_60, PickupTest::STEP_50};

// The time a collected pickup takes to rise, hide and switch itself off, with a frame to spare.
constexpr float COLLECT_SECONDS = Collectible::COLLECT_RISE_TIME + 1 + 0.1f;

}  // namespace

// --------------------------------------------------------------- the base

TEST_F(PickupTest, ColliderComesOnThreeFramesAfterThePickupAppears) {
    for (float dt : STEPS) {
        SCOPED_TRACE(dt);
        OpenHeld(dt);
        Gem* gem = Spawn<Gem>("Gem", {100, 60, 0});
        // Two frames are still too early and the third is enough. Touch returns false here without
        // calling GetHit, so this early attempt leaves the gem untouched for the real one below.
        Step(2);
        EXPECT_FALSE(Touch(*gem)) << "taken while it pops out";
        EXPECT_FALSE(gem->colliderActivated);
        Step();
        EXPECT_TRUE(gem->colliderActivated);
        EXPECT_TRUE(Touch(*gem));
        EXPECT_TRUE(gem->collected);
    }
}

TEST_F(PickupTest, PickupIsTakenOnceRisesAndVanishes) {
    OpenHeld();
    Gem* gem = Spawn<Gem>("Gem", {100, 60, 0});
    Step(3);
    // Taken just before the touch, so the rise is measured from where the collection began.
    const float y0 = gem->transform()->position().y;
    ASSERT_TRUE(Touch(*gem));
    EXPECT_TRUE(gem->collected);
    EXPECT_FALSE(gem->colliderActivated);
    EXPECT_FALSE(Touch(*gem)) << "its collider went off with the first touch";
    // A second answer (the sword sweeps every frame) takes nothing more.
    gem->OnHitBySword();
    // The extra 0.05 s is three frames at 60 a second, enough to be past the rise but well inside
    // the second that the hidden gem still stays active.
    StepSeconds(Collectible::COLLECT_RISE_TIME + 0.05f);
    // The height gained is speed times time; the tolerance of one unit absorbs the frame on which
    // the rise starts or stops.
    EXPECT_NEAR(gem->transform()->position().y - y0, Collectible::COLLECT_RISE_SPEED * Collectible::COLLECT_RISE_TIME,
                1.0f);
    EXPECT_FALSE(gem->rend->enabled()) << "hidden after its rise";
    EXPECT_TRUE(Active(gem));
    // Together with the 0.05 s above this makes 1.15 s after the rise, just past the second the
    // gem waits before it switches itself off.
    StepSeconds(1.1f);
    EXPECT_FALSE(Active(gem));
}

TEST_F(PickupTest, CollectRiseStandsStillWhilePlayIsPaused) {
    OpenHeld();
    Gem* gem = Spawn<Gem>("Gem", {100, 60, 0});
    Step(3);
    ASSERT_TRUE(Touch(*gem));
    // One frame of rise first, so the pause catches the gem in motion and not before it has
    // started.
    Step();
    const float y = gem->transform()->position().y;
    GameMaster::gamePaused = true;
    StepSeconds(2);
    EXPECT_FLOAT_EQ(gem->transform()->position().y, y);
    GameMaster::gamePaused = false;
    // The whole collection time is allowed again, so the test does not depend on how much of it
    // had passed before the pause.
    StepSeconds(COLLECT_SECONDS);
    EXPECT_FALSE(Active(gem));
}

// --------------------------------------------------------------- gems

TEST_F(PickupTest, LevelCountsThreeGreenAndOneBlueGemAtMost) {
    OpenHeld();
    std::vector<Gem*> gems;
    // The four green gems take indices 0 to 3 and the two blue ones 4 and 5, which is the order of
    // the expected counts below.
    for (int i = 0; i < 4; ++i) gems.push_back(Spawn<Gem>("Gem", {100.0f + 20 * i, 60, 0}));
    for (int i = 0; i < 2; ++i) gems.push_back(Spawn<Gem>("Gem", {100.0f + 20 * i, 90, 0}, {{"isBlue", true}}));
    Step(3);
    // Running totals after each touch. The fourth green gem leaves the green count at 3, and the
    // second blue one leaves the blue count at 1.
    const int expectedG[] = {1, 2, 3, 3, 3, 3};
    const int expectedB[] = {0, 0, 0, 0, 1, 1};
    for (size_t i = 0; i < gems.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Touch(*gems[i]));
        EXPECT_TRUE(gems[i]->collected) << "an extra gem is still collected";
        EXPECT_EQ(gm().gemCountG, expectedG[i]);
        EXPECT_EQ(gm().gemCountB, expectedB[i]);
    }
}

TEST_F(PickupTest, GemsNameThemselvesByColour) {
    OpenHeld();
    Gem* green = Spawn<Gem>("Gem", {100, 60, 0});
    Gem* blue = Spawn<Gem>("Gem", {140, 60, 0}, {{"isBlue", true}});
    // The names and the pitch are given in the gem's set-up, so one frame has to run before they
    // can be read.
    Step();
    EXPECT_EQ(green->gameObject()->name, "GemGreen");
    EXPECT_EQ(blue->gameObject()->name, "GemBlue");
    EXPECT_FLOAT_EQ(blue->sounds[0]->pitch(), Gem::GEM_BLUE_PITCH);
    EXPECT_FLOAT_EQ(green->sounds[0]->pitch(), 1);
}

TEST_F(PickupTest, BlueGemComingIntoPlayOnTheBombLevelEarnsItsAchievement) {
    const std::string achievement = "Registering achievement #" + std::to_string(OverMaster::AC_BOMBJUGGLE);
    struct Case {
        int level;
        bool blue, earned;
    };
    // Both conditions are needed: a blue gem on the bomb level earns it, while a green gem there
    // or a blue gem one level earlier does not.
    for (Case c : {Case{Gem::GEM_BOMBJUGGLE_LEVEL, true, true}, Case{Gem::GEM_BOMBJUGGLE_LEVEL, false, false},
                   Case{Gem::GEM_BOMBJUGGLE_LEVEL - 1, true, false}}) {
        SCOPED_TRACE(c.level);
        OpenHeld();
        // Cleared after the level has opened, so that what is found later was logged while this
        // gem came into play.
        log.Clear();
        // Must follow OpenHeld, which sets the level to 0, and come before the Step in which the
        // gem looks at it.
        om().currentLevel = c.level;
        Gem* gem = Spawn<Gem>("Gem", {100, 60, 0}, {{"isBlue", c.blue}});
        Step();
        om().currentLevel = 0;
        EXPECT_EQ(log.Contains(achievement), c.earned);
        EXPECT_FALSE(gem->collected) << "earned on coming into play, not on being taken";
    }
}

TEST_F(PickupTest, ReleasedGemIsThrownUpThenFallsFasterOntoABallBeneath) {
    struct Case {
        const char* what;
        Vector3 hitVector;
        float ballX;
        float launch;
        float fallRate;  // velocity lost per second while falling
    };
    // The gem drops at x 100 and y 40 with the ball at y 10. A ballX of 400 keeps the ball far to
    // the side, while 110 puts it ten units off and so beneath the gem.
    const Case cases[] = {
        {"thrown from below", {0, 0, 0}, 400, 150, 300},
        {"a blow from above throws it less", {0, -5, 0}, 400, 100, 300},
        {"a ball waiting beneath doubles its fall", {0, 0, 0}, 110, 150, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenHeld(STEP_60, OverMaster::DIF_NORMAL, {c.ballX, 10, 0});
        // A released copy gets the hitVector of whatever carried it before its set-up.
        Gem* gem = Spawn<Gem>("GemDrop", {100, 40, 0});
        // Has to be set before the first Step, since the launch speed is chosen from it there: 150
        // for a zero vector, 100 for one pointing down.
        gem->hitVector = c.hitVector;
        Step();
        // The first frame already takes off one frame of fall: 150 - 300/60 = 145, 100 - 300/60 =
        // 95 and 150 - 600/60 = 140.
        EXPECT_NEAR(gem->vel.y, c.launch - c.fallRate / 60.0f, 0.01f);
        // Falling, but not yet at its cap.
        StepSeconds(c.launch / c.fallRate + 0.1f);
        // launch / fallRate is the time to the top of the throw, and 0.1 s more makes the gem
        // fall. In the first case that is 0.6 s or 36 frames, so after 37 frames in all the speed
        // is 150 - 37 * 5 = -35.
        const float v0 = gem->vel.y;
        ASSERT_LT(v0, 0);
        Step(3);
        // Three frames at the case's rate: 15 units a second lost at 300, and 30 at 600. A gem
        // already at its cap would lose nothing and fail here.
        EXPECT_NEAR(gem->vel.y - v0, -c.fallRate * 3 / 60.0f, 0.01f);
    }
}

TEST_F(PickupTest, FallingGemIsCappedAndVanishesBelowTheScreen) {
    // The ball is kept far to the side so that the gem falls at the ordinary rate and not the
    // doubled one.
    OpenHeld(STEP_60, OverMaster::DIF_NORMAL, {400, 100, 0});
    Gem* gem = Spawn<Gem>("GemDrop", {100, 40, 0});
    // Without a cap, 150 - 300 * 1.5 would give -300 by now, so a cap below that has taken hold.
    StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(gem->vel.y, -gem->maxSpeed);
    EXPECT_FLOAT_EQ(gem->clampedSpeed, -gem->maxSpeed);
    StepSeconds(1.0f);
    EXPECT_FALSE(Active(gem)) << "below y " << -Gem::GEM_BOTTOM_MARGIN - eng::Camera::main()->orthographicSize;
}

TEST_F(PickupTest, GemNeverRisesOutOfTheTopOfTheScreen) {
    OpenHeld(STEP_60, OverMaster::DIF_NORMAL, {400, 100, 0});
    const float top = gm().topOfScreen;
    // Starts just above the top edge with a full throw. Left alone, 150 up against 300 a second
    // would carry it some 36 units higher, far past the limit checked below.
    Gem* gem = Spawn<Gem>("GemDrop", {100, top + 4, 0});
    // The peak is tracked frame by frame, because the gem has come down again by the end of the
    // second.
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        highest = std::max(highest, gem->transform()->position().y);
    }
    EXPECT_LT(highest, top + Gem::GEM_TOP_MARGIN + 3);
    EXPECT_LT(gem->vel.y, 0) << "it falls back";
}

TEST_F(PickupTest, PlacedGemStaysPut) {
    OpenHeld();
    // The Gem prefab is for gems placed in a level; GemDrop, used above, is the one that gets
    // thrown and falls.
    Gem* gem = Spawn<Gem>("Gem", {100, 60, 0});
    StepSeconds(1);
    EXPECT_FLOAT_EQ(gem->transform()->position().y, 60);
}

// --------------------------------------------------------------- hearts

TEST_F(PickupTest, HeartHealsOnlyBelowTheMaximum) {
    struct Case {
        int health, expected;
    };
    // Below the maximum of 5 a heart adds one, and at 5 it adds nothing but is still used up.
    for (Case c : {Case{3, 4}, Case{4, 5}, Case{5, 5}}) {
        SCOPED_TRACE(c.health);
        OpenHeld();
        ASSERT_EQ(ballRef().maxHealth, 5);
        ballRef().health = c.health;
        Heart* heart = Spawn<Heart>("Heart", {100, 60, 0});
        Step(3);
        ASSERT_TRUE(Touch(*heart));
        EXPECT_EQ(ballRef().health, c.expected);
        EXPECT_TRUE(heart->collected);
        // Calls the heart directly, past the collider check in Touch, so the heart itself has to
        // know it was already taken.
        heart->OnHitBySword();
        EXPECT_EQ(ballRef().health, c.expected) << "taken twice";
    }
}

TEST_F(PickupTest, HeartTakesTheLevelsSharedPickupClip) {
    OpenHeld();
    Heart* heart = Spawn<Heart>("Heart", {100, 60, 0});
    Step();
    // Compares the clip itself with the one held by the level, so a heart with a clip of its own
    // would fail.
    EXPECT_EQ(heart->sounds[0]->clip(), gm().sfxHolder->Clip(SFXHolder::SFX_HEARTPICKUP));
    EXPECT_EQ(heart->gameObject()->name, "Heart");
}

TEST_F(PickupTest, PoolHeartSwitchesItselfOffToWait) {
    OpenHeld();
    Heart* heart = Spawn<Heart>("HeartPooled", {100, 60, 0});
    // A single frame is enough for it to take its own speed limits and then go inactive, which is
    // the state SpawnHeart finds it in.
    Step();
    EXPECT_FALSE(Active(heart));
    EXPECT_FLOAT_EQ(heart->maxSpeed, Heart::HEART_POOLED_MAX_SPEED);
    EXPECT_FLOAT_EQ(heart->accel, Heart::HEART_POOLED_ACCEL);
}

TEST_F(PickupTest, SpawnedRewardHeartRisesSwayingAndCanBeTakenAtOnce) {
    OpenHeld(STEP_60, OverMaster::DIF_NORMAL, {400, 100, 0});
    Heart* heart = FirstPoolHeart();
    ASSERT_NE(heart, nullptr);
    ASSERT_FALSE(Active(heart)) << "waits in the pool";

    // No frame runs between this call and the checks after it, so place, collider, visibility and
    // animation must all be set by SpawnHeart itself. Waiting for the usual three frames would
    // leave the heart untakable at first.
    gm().SpawnHeart();
    const Vector3 cam = eng::Camera::main()->transform()->position();
    ASSERT_TRUE(Active(heart));
    EXPECT_EQ(heart->transform()->position(), (Vector3{cam.x, cam.y - 80, 0}));
    EXPECT_TRUE(heart->colliderActivated);
    EXPECT_TRUE(heart->rend->enabled());
    EXPECT_TRUE(heart->anim->GetCurrentAnimatorStateInfo(0).IsName("Heart_Spin"));
    EXPECT_FLOAT_EQ(heart->startX, cam.x);

    float minX = cam.x, maxX = cam.x, fastest = 0;
    float lastY = heart->transform()->position().y;
    for (int i = 0; i < 60; ++i) {
        Step();
        ASSERT_TRUE(Active(heart)) << "frame " << i << ": it stays out of the pool while it rises";
        const Vector3 p = heart->transform()->position();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        // The height gained in one frame times 60 frames a second gives the speed in units a
        // second, to compare with the pooled maximum.
        fastest = std::max(fastest, (p.y - lastY) * 60);
        lastY = p.y;
    }
    EXPECT_GT(lastY, cam.y - 80 + 30) << "it rises";
    EXPECT_GE(minX, cam.x - Heart::HEART_SWAY - 0.01f);
    EXPECT_LE(maxX, cam.x + Heart::HEART_SWAY + 0.01f);
    // The heart may range over twice HEART_SWAY in all. Demanding more than half of that shows
    // that it really swings and does not just drift a little.
    EXPECT_GT(maxX - minX, Heart::HEART_SWAY) << "it sways";
    EXPECT_LE(fastest, Heart::HEART_POOLED_MAX_SPEED + 0.01f);
    EXPECT_TRUE(Touch(*heart));
}

TEST_F(PickupTest, UntakenRewardHeartReturnsToThePoolAboveTheScreen) {
    OpenHeld(STEP_60, OverMaster::DIF_NORMAL, {400, 100, 0});
    Heart* heart = FirstPoolHeart();
    ASSERT_NE(heart, nullptr);
    gm().SpawnHeart();
    // Long enough for the heart to rise from 80 below the camera's middle, leave at the top and
    // switch itself off.
    StepSeconds(5);
    EXPECT_FALSE(Active(heart));
    // Spawned again, it comes back collectable at once.
    gm().SpawnHeart();
    EXPECT_TRUE(Active(heart));
    EXPECT_FALSE(heart->collected);
    EXPECT_TRUE(Touch(*heart));
}

TEST_F(PickupTest, TakenRewardHeartCanBeSpawnedAgain) {
    OpenHeld(STEP_60, OverMaster::DIF_NORMAL, {400, 100, 0});
    // Low enough that both collections can heal, 2 to 3 and then 3 to 4, without meeting the
    // maximum.
    ballRef().health = 2;
    Heart* heart = FirstPoolHeart();
    ASSERT_NE(heart, nullptr);
    gm().SpawnHeart();
    Step();
    ASSERT_TRUE(Touch(*heart));
    EXPECT_EQ(ballRef().health, 3);
    // Past the rise and the hidden second after it, so the heart is inactive and free to be
    // spawned again.
    StepSeconds(Collectible::COLLECT_RISE_TIME + 1.1f);
    ASSERT_FALSE(Active(heart));
    gm().SpawnHeart();
    EXPECT_TRUE(heart->rend->enabled()) << "hidden by its last collection";
    ASSERT_TRUE(Touch(*heart));
    EXPECT_EQ(ballRef().health, 4);
}

TEST_F(PickupTest, OnSevereHeartsFallUpsideDownAndCannotBeTaken) {
    // The ball stands right below the heart, which is spawned at the same x.
    OpenHeld(STEP_60, OverMaster::DIF_SEVERE, {100, 20, 0});
    const int health = ballRef().health;
    Heart* heart = Spawn<Heart>("Heart", {100, 60, 0});
    // Twenty frames go well beyond the three after which a collider normally comes on, so this
    // shows that it stays off and is not merely late.
    for (int i = 0; i < 20; ++i) {
        Step();
        EXPECT_FALSE(Touch(*heart)) << "frame " << i;
    }
    EXPECT_TRUE(heart->falling);
    EXPECT_FLOAT_EQ(heart->transform()->localScale().y, -1);
    EXPECT_LT(heart->vel.y, 0);
    EXPECT_EQ(ballRef().health, health);
    StepSeconds(2);
    EXPECT_FALSE(Active(heart));
}

// --------------------------------------------------------------- the level's end

TEST_F(PickupTest, LevelEndingPickupMakesTheBallLeaveThenEndsTheLevel) {
    OpenHeld();
    Gem* gem = Spawn<Gem>("Gem", {100, 60, 0}, {{"endLevel", true}});
    Step(3);
    // Checked before the touch as well, so the change below is known to come from the collection.
    ASSERT_TRUE(gm().PauseButtonClickable());
    ASSERT_TRUE(Touch(*gem));
    EXPECT_FALSE(gm().PauseButtonClickable());
    // Times are counted from the end of the rise. At 0.4 s the ball has not begun to leave, and at
    // 0.6 s it has, which brackets the half second the pickup waits.
    StepSeconds(Collectible::COLLECT_RISE_TIME + 0.4f);
    EXPECT_FALSE(ballRef().leavingLevel);
    StepSeconds(0.2f);
    EXPECT_TRUE(ballRef().leavingLevel);
    EXPECT_FALSE(gm().levelEnded);
    // Now 1.6 s after the rise: the level ends about a second after the ball starts to leave, not
    // at the same moment.
    StepSeconds(1.0f);
    EXPECT_TRUE(gm().levelEnded);
    // This pickup outlives the ordinary second after its rise, since it has to see the level's end
    // through before it goes inactive.
    StepSeconds(1.1f);
    EXPECT_FALSE(Active(gem));
}

TEST_F(PickupTest, LevelEndingPickupLeavesTheLevelAloneOnceAnotherEndHasBegun) {
    struct Case {
        const char* what;
        bool missShow, ended;
    };
    for (Case c : {Case{"the severe miss show runs", true, false}, Case{"the level has already ended", false, true}}) {
        SCOPED_TRACE(c.what);
        OpenHeld();
        Gem* gem = Spawn<Gem>("Gem", {100, 60, 0}, {{"endLevel", true}});
        Step(3);
        ASSERT_TRUE(Touch(*gem));
        // The flags are set after the touch, so the other ending begins while this pickup is still
        // rising and must be noticed later, when its wait is over.
        gm().showingMiss = c.missShow;
        gm().levelEnded = c.ended;
        // This reaches 2.6 s after the rise, beyond the 1.6 s by which an undisturbed pickup has
        // ended the level.
        StepSeconds(COLLECT_SECONDS + 1.5f);
        EXPECT_FALSE(ballRef().leavingLevel);
        EXPECT_EQ(gm().levelEnded, c.ended);
        EXPECT_FALSE(gm().sounds[GameMaster::SOUND_EOL]->isPlaying()) << "ended a second time";
        EXPECT_FALSE(Active(gem));
        gm().showingMiss = false;
    }
}

TEST_F(PickupTest, OnSevereAPickupThatEndsTheLevelWithGemsMissingGivesWayToTheMissShow) {
    OpenHeld(STEP_60, OverMaster::DIF_SEVERE);
    // The one gem taken in this test, so the level's three green and one blue are far from
    // complete.
    Gem* gem = Spawn<Gem>("Gem", {100, 60, 0}, {{"endLevel", true}});
    Step(3);
    ASSERT_TRUE(Touch(*gem));
    // Rise, half a second, the exit check; then past the moment the level would have ended.
    StepSeconds(Collectible::COLLECT_RISE_TIME + 0.5f + 1.1f);
    EXPECT_TRUE(gm().showingMiss);
    EXPECT_FALSE(ballRef().leavingLevel);
    EXPECT_FALSE(gm().levelEnded);
}

// --------------------------------------------------------------- carried pickups

TEST_F(PickupTest, AdderGivesItsPickupToTheActorUnderIt) {
    OpenHeld();
    auto at = [](float x, float y) { return nlohmann::json{{"position", {x, y, 0}}}; };
    // The carrier's box is 16 by 16 around its position, so the one at (100, 60) covers x 92 to
    // 108 and y 52 to 68.
    auto carrier = [&](const char* name, float x) {
        return nlohmann::json{
            {"name", name},
            {"layer", 10},
            {"transform", at(x, 60)},
            {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {16, 16}}}}}, {{"type", "Hittable"}}}}};
    };
    // The adder refers to its pickup by object name. That template is in the same list and is
    // inactive, so it is not a gem in play itself.
    auto adder = [&](float x, float y) {
        return nlohmann::json{
            {"name", "Adder"},
            {"transform", at(x, y)},
            {"components", {{{"type", "CollectibleAdder"}, {"fields", {{"collectible", "GemTemplate"}}}}}}};
    };
    // The order matters, as the checks use the index: 0 is the template, 1 the carrier, 2 the
    // bystander, 3 the placed gem and 4 to 6 the adders. The first adder lies inside the carrier's
    // box, the second on the placed gem, and the third 60 units above the bystander.
    nlohmann::json objects =
        nlohmann::json::array({{{"prefab", "prefabs/pickups/GemDrop.json"}, {"name", "GemTemplate"}, {"active", false}},
                               carrier("Carrier", 100),
                               carrier("Bystander", 200),
                               {{"prefab", "prefabs/pickups/Gem.json"}, {"name", "Placed"}, {"transform", at(150, 60)}},
                               adder(104, 62),
                               adder(150, 60),
                               adder(200, 120)});
    std::string error;
    ASSERT_TRUE(eng::SceneLoader::Prepare(objects, "adder test", error)) << error;
    auto made = eng::SceneLoader::Instantiate(objects, nullptr);
    // The adders do their work in this frame, so nothing is carried before it.
    Step();
    Hittable* carrying = made[1]->GetComponent<Hittable>();
    EXPECT_EQ(carrying->contentsPrefab.Get(), made[0]);
    ASSERT_TRUE(carrying->contents);
    EXPECT_EQ(carrying->contents->name, "GemTemplate");
    EXPECT_FALSE(carrying->contents->activeSelf()) << "carried until the carrier dies";
    EXPECT_FALSE(made[2]->GetComponent<Hittable>()->contents) << "the adder above it missed it";
    EXPECT_FALSE(made[3]->GetComponent<Gem>()->contentsPrefab) << "pickups carry nothing";
    // The adders switch themselves off whether or not they found someone to give their pickup to.
    for (size_t i = 4; i < made.size(); ++i) EXPECT_FALSE(made[i]->activeSelf());

    // Released by the carrier's death, it is a gem like any other.
    carrying->ReleaseContents();
    Gem* released = carrying->contents->GetComponent<Gem>();
    // The released gem goes through the same three-frame delay as a spawned one before it can be
    // touched.
    Step(3);
    EXPECT_TRUE(Touch(*released));
}

TEST_F(PickupTest, FlyingBallCollectsAGemOnItsWayAndFliesOn) {
    OpenHeld();
    const Vector3 p = ballRef().transform()->position();
    Gem* gem = Spawn<Gem>("Gem", {p.x + 40, p.y, 0});
    // The gem's collider has to be on before the ball sets off, or the ball could pass through it.
    Step(3);
    // OpenHeld left the ball's component switched off; here it has to move and probe for itself.
    ballRef().SetEnabled(true);
    ballRef().SetVel({96, 0, 0}, false, false, false);
    // At 96 units a second this covers 57.6 units, past the gem at 40 and past the 50 asked for
    // below. A bounce or a stop at the gem would leave the ball short.
    StepSeconds(0.6f);
    EXPECT_TRUE(gem->collected);
    EXPECT_GT(ballRef().vel.x, 90) << "the ball flies through pickups";
    EXPECT_GT(ballRef().transform()->position().x, p.x + 50);
}
