// The urchins: the switching urchin's swing cycle on normal and hard at both steps, the colliders
// it swaps, its spike's two harmful ends, crossed neighbours, its float and its death; the tidal
// urchin following the tide, its shot rings on hard and its spine's look and burn-out.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/enemies/Durrchin.h"
#include "game/enemies/DurrchinTidal.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/ProjectileDurrchin.h"

namespace {
const std::string CLIP_SWITCH = "SFX/DurrchinSwitch";
const std::string CLIP_DURR = "SFX/DurrchinDurr";

// Measured clockwise from up, so sine gives x and cosine gives y: 0 is up, 90 is right and -45 is
// up and to the left, where the spike first points.
eng::Vector3 Turned(float degreesClockwiseFromUp, float length) {
    const float r = degreesClockwiseFromUp * 3.14159265f / 180;
    return {std::sin(r) * length, std::cos(r) * length, 0};
}
}  // namespace

// Puts together a switching urchin without its prefab: a circle on the body, a spike polygon on a
// child and two sounds. Urchin builds it, Flips notes when its state changes, and TouchFrom tells
// who is hurt by a ball from a given angle. The tidal urchin's tests build on this class too.
class DurrchinTest : public GroundEnemyTest {
protected:
    void OwnSounds(Enemy* e) {
        for (const std::string& clip : {CLIP_SWITCH, CLIP_DURR}) {
            eng::AudioSource* s = e->gameObject()->AddComponent<eng::AudioSource>();
            s->SetClip(clip);
            // Silent on awake, so that Played counts only what the urchin starts itself.
            s->SetPlayOnAwake(false);
        }
    }
    // An urchin at tile column col, floating at y 100, with the circle and the spike polygon
    // (on a child) of its prefab.
    Durrchin* Urchin(int col) {
        // The centre of a 16-wide tile, so column 10 is x 168. Whether the column is even or odd
        // decides if the urchin holds first or swings at once.
        Durrchin* d = Spawn<Durrchin>({16.0f * col + 8, 100, 0}, false);
        d->gameObject()->AddComponent<eng::CircleCollider2D>()->SetRadius(7);
        eng::GameObject* spike = eng::GameObject::Create("Spike");
        spike->SetLayer(LAYER_OBJECTS);
        spike->transform()->SetParent(d->transform(), false);
        // A thin strip from up-left to down-right, the diagonal the urchin starts on.
        spike->AddComponent<eng::PolygonCollider2D>()->SetPoints({{-12, 11}, {-11, 12}, {12, -11}, {11, -12}});
        OwnSounds(d);
        // Runs the urchin's set-up and its first frame, so tests that change a timer or a state do
        // so after this.
        Step();
        return d;
    }
    // Frames from now on which the urchin's state flipped, over seconds.
    std::vector<int> Flips(Durrchin* d, float seconds) {
        std::vector<int> at;
        int last = d->state;
        // Frames count from 1, so multiplying an entry by dt() gives the seconds gone by when the
        // flip was seen.
        for (int f = 1; f <= Frames(seconds); ++f) {
            Step();
            if (d->state != last) at.push_back(f);
            last = d->state;
        }
        return at;
    }
    // What a ball touching from direction (clockwise from up) does.
    Outcome TouchFrom(Enemy* e, float degrees) {
        // The ball is set 12 from the centre, but only the direction matters to the answer: OnHit
        // is called directly, with hitVector pointing from the ball to the enemy.
        const eng::Vector3 toBall = Turned(degrees, 12);
        PlaceBall(e->transform()->position() + toBall);
        // The outcome is read from what changed: a new entry in the ball's damage list, or a drop
        // in the enemy's health. The ball is looked at first, so a touch that hurt both would be
        // reported as BallHurt.
        const size_t hurt = ball->damage.size();
        const int health = e->health;
        e->hitVector = toBall * -1;
        e->OnHit();
        if (ball->damage.size() > hurt) return Outcome::BallHurt;
        return e->health < health ? Outcome::EnemyHurt : Outcome::Bounce;
    }
};

TEST_P(DurrchinTest, HoldsEachDiagonalThenSwingsInAFifthOfASecond) {
    struct Case {
        int difficulty;
        int col;
        float firstSwing;  // from the set-up to the first swing's start
        float hold;
    } cases[] = {
        {OverMaster::DIF_NORMAL, 10, 1.5f, 1.5f},
        {OverMaster::DIF_NORMAL, 11, 0.0f, 1.5f},  // odd column: swings at once
        {OverMaster::DIF_HARD, 10, 1.0f, 1.0f},
        {OverMaster::DIF_SEVERE, 11, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", column " << c.col);
        DifficultyStandIn stand(c.difficulty);
        Durrchin* d = Urchin(c.col);
        // Long enough for exactly three flips. On normal an even column flips at 1.7, 3.4 and 5.1
        // s, and the watch ends at 6.7, just before the fourth at 6.8.
        const std::vector<int> flips = Flips(d, c.firstSwing + 3 * (c.hold + 0.2f) + 0.1f);
        ASSERT_GE(flips.size(), 3u);
        // A flip ends each swing: the first after the first hold and a swing.
        EXPECT_NEAR(flips[0] * dt(), c.firstSwing + 0.2f, 3 * dt());
        // From one flip to the next lies a full hold and a swing, whatever the first wait was.
        for (size_t i = 1; i < flips.size(); ++i)
            EXPECT_NEAR((flips[i] - flips[i - 1]) * dt(), c.hold + 0.2f, 3 * dt()) << "flip " << i;
        // The sound comes at the start of a swing and the flip at its end. A swing still under way
        // when the watch stops has sounded without a flip, so it adds one.
        EXPECT_EQ(Played(CLIP_SWITCH), static_cast<int>(flips.size()) + (d->switchTimer > 0 ? 1 : 0));
        d->gameObject()->SetActive(false);
        // The sound count above covers the whole history, so each case needs an empty one.
        eng::AudioDevice::ClearHistory();
    }
}

TEST_P(DurrchinTest, SwingsOnTheCircleAndHoldsOnTheMirroredSpike) {
    Durrchin* d = Urchin(10);
    ASSERT_TRUE(d->polyColl && d->circColl);
    EXPECT_TRUE(d->polyColl->enabled());
    EXPECT_FALSE(d->circColl->enabled());
    // A running switchTimer means a swing is in progress; that is when the two colliders trade
    // places.
    ASSERT_GE(StepUntil([&] { return d->switchTimer > 0; }, Frames(2)), 0);
    EXPECT_FALSE(d->polyColl->enabled());
    EXPECT_TRUE(d->circColl->enabled());
    EXPECT_EQ(d->damageVector, (eng::Vector3{-1, 1, 0})) << "the swing keeps the old cone";
    // Up-left is still harmful during the swing, although the circle and not the spike is now the
    // shape being touched.
    EXPECT_EQ(TouchFrom(d, -45), Outcome::BallHurt);
    ASSERT_GE(StepUntil([&] { return d->state == Durrchin::ST_RIGHT; }, Frames(0.5f)), 0);
    EXPECT_TRUE(d->polyColl->enabled());
    EXPECT_FALSE(d->circColl->enabled());
    // The right diagonal is the same polygon turned over by a negative x scale, so no second shape
    // is needed.
    EXPECT_FLOAT_EQ(d->polyColl->transform()->localScale().x, -1);
    EXPECT_EQ(d->damageVector, (eng::Vector3{1, 1, 0}));
    ASSERT_GE(StepUntil([&] { return d->state == Durrchin::ST_LEFT; }, Frames(2)), 0);
    EXPECT_FLOAT_EQ(d->polyColl->transform()->localScale().x, 1);
}

TEST_P(DurrchinTest, BothEndsOfTheSpikeHurtAndTheRestOfItCanBeHit) {
    struct Case {
        float degrees;  // where the ball comes from, clockwise from up, with the spike up-left
        Outcome outcome;
    } cases[] = {
        {-45, Outcome::BallHurt},  {135, Outcome::BallHurt},    // the two ends
        {-20, Outcome::BallHurt},  {155, Outcome::BallHurt},    // within 30 of them
        {-80, Outcome::EnemyHurt}, {100, Outcome::EnemyHurt},   // beyond 30
        {45, Outcome::EnemyHurt},  {-135, Outcome::EnemyHurt},  // the other diagonal
        {0, Outcome::EnemyHurt},   {180, Outcome::EnemyHurt},  {90, Outcome::EnemyHurt},
    };
    for (const Case& c : cases) {
        // A fresh pair for each angle, because a touch that counts kills the urchin.
        Durrchin* d = Urchin(10);
        EXPECT_EQ(TouchFrom(d, c.degrees), c.outcome) << c.degrees;
        // The other diagonal turns the answers round.
        Durrchin* r = Urchin(12);
        // State and damage direction are set by hand to save waiting for a swing. The polygon is
        // not mirrored along with them, which does not matter as TouchFrom bypasses the colliders.
        r->state = Durrchin::ST_RIGHT;
        r->damageVector = {1, 1, 0};
        // Negating the angle mirrors it left to right: the harmful -45 of one diagonal becomes 45
        // on the other.
        EXPECT_EQ(TouchFrom(r, -c.degrees), c.outcome) << "mirrored " << c.degrees;
        d->gameObject()->SetActive(false);
        r->gameObject()->SetActive(false);
    }
}

TEST_P(DurrchinTest, EvenAndOddNeighboursStandCrossedButForAFifthOfEachCycle) {
    Durrchin* even = Urchin(10);
    Durrchin* odd = Urchin(11);
    // Skips the odd urchin's opening swing, during which both still stand on the same diagonal.
    Step(Frames(0.5f));
    const float cycle = 1.5f + 0.2f;
    int same = 0;
    for (int f = 0; f < Frames(2 * cycle); ++f) {
        Step();
        // The even one flips at 1.7 s and the odd one at 1.9, so they match for 0.2 s in each
        // cycle of 1.7. The two cycles watched should give about 0.4 s in all.
        same += even->state == odd->state ? 1 : 0;
    }
    // A fifth of a second each cycle, give or take the frames the two timers round to.
    EXPECT_NEAR(same * dt(), 2 * 0.2f, 0.1f);
}

TEST_P(DurrchinTest, FloatsUpAndDownByItsDifficultysReach) {
    for (auto [difficulty, reach] : {std::pair{OverMaster::DIF_NORMAL, 5.0f}, std::pair{OverMaster::DIF_HARD, 15.0f}}) {
        DifficultyStandIn stand(difficulty);
        Durrchin* d = Urchin(10);
        float lo = 1e9f, hi = -1e9f;
        // The watch has to take in both the highest and the lowest point, or the reach below would
        // come out short.
        for (int f = 0; f < Frames(3.2f); ++f) {
            Step();
            const float y = d->transform()->position().y;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        EXPECT_NEAR(hi - 100, reach, 0.1f) << difficulty;
        EXPECT_NEAR(100 - lo, reach, 0.1f) << difficulty;
        EXPECT_FLOAT_EQ(d->transform()->position().x, 168) << "straight up and down";
        d->gameObject()->SetActive(false);
    }
}

TEST_P(DurrchinTest, DiesWithItsOwnSoundAndDropsFromWhereItIs) {
    Durrchin* d = Urchin(10);
    Step(Frames(0.3f));
    // Taken before the touch, since a ball from the right might be expected to knock it to the
    // left.
    const float x = d->transform()->position().x;
    ASSERT_EQ(TouchFrom(d, 90), Outcome::EnemyHurt);
    EXPECT_EQ(d->health, 0);
    EXPECT_FALSE(d->polyColl->enabled());
    EXPECT_FALSE(d->circColl->enabled());
    EXPECT_EQ(Played(CLIP_DURR), 1);
    // The pitch varies from death to death, so the test accepts a range and not one value.
    const float pitch = d->sounds[Durrchin::SOUND_DURR]->pitch();
    EXPECT_GE(pitch, 0.8f);
    EXPECT_LE(pitch, 1.2f);
    const float y = d->transform()->position().y;
    Step(Frames(0.5f));
    EXPECT_FLOAT_EQ(d->transform()->position().x, x) << "no sideways knock";
    // From rest under 150 units per second squared.
    EXPECT_NEAR(y - d->transform()->position().y, 0.5f * 150 * 0.25f, 3);
}

TEST_P(DurrchinTest, ATimerThatLandsOnZeroStillSwings) {
    // 0.1 s in steps of 0.02 lands exactly on 0 in float: the fifth step must swing.
    SetStep(0.02f);
    // Built after the step is changed, so its set-up already runs at 0.02. In an even column it
    // starts out holding, which is the state whose timer is set next.
    Durrchin* d = Urchin(10);
    d->stateTimer = 0.1f;
    EXPECT_EQ(StepUntil([&] { return d->switchTimer > 0; }, 20), 5);
    // Now the swing's own timer, which must end on 0 in the same way and flip the state on the
    // fifth step.
    d->switchTimer = 0.1f;
    EXPECT_EQ(StepUntil([&] { return d->state == Durrchin::ST_RIGHT; }, 20), 5);
}

// Moves the water by setting master's level directly, then steps once and looks at the state, the
// colliders and the spines fired. Spikes mean it is under water, and ST_VUL means it is dry and
// can be hurt.
class DurrchinTidalTest : public DurrchinTest {
protected:
    // Eight spines by default, twice what one drying fires.
    DurrchinTidal* Tidal(float x, int shots = 8) {
        DurrchinTidal* t = Spawn<DurrchinTidal>({x, ON_FLOOR_Y, 0}, false);
        // The prefab's two shapes: spikes out, spikes in.
        t->gameObject()->AddComponent<eng::CircleCollider2D>()->SetRadius(7);
        OwnSounds(t);
        for (int i = 0; i < shots; ++i) {
            pool.push_back(Shot<ProjectileDurrchin>(t, "Spine" + std::to_string(i)));
            pool.back()->AddComponent<eng::BoxCollider2D>()->SetSize({5, 5});
        }
        Step();
        return t;
    }
    // Only active spines count as flying, so a test must switch them off between volleys to see
    // the next one alone.
    std::vector<eng::Vector3> FlyingVelocities() {
        std::vector<eng::Vector3> v;
        for (auto* s : pool)
            if (s->activeSelf()) v.push_back(s->GetComponent<ProjectileDurrchin>()->vel);
        return v;
    }
};

TEST_P(DurrchinTidalTest, AllSpikesUnderWaterAndOpenToHitsWhenDry) {
    master->waterLevel = 100;
    DurrchinTidal* t = Tidal(200);
    EXPECT_EQ(t->state, DurrchinTidal::ST_SPIKES);
    // The ball is hurt from every angle tried, unlike with the switching urchin, whose spike has
    // safe sides. The urchin survives these touches, so the same one serves for the whole test.
    for (float from : {0.0f, 90.0f, 180.0f}) EXPECT_EQ(TouchFrom(t, from), Outcome::BallHurt) << from;
    // Its answer to the ball's rebound: straight at the ball.
    PlaceBall({230, 64, 0});
    // Ball position minus urchin position: 230 - 200 is 30 across, and 40 up from its centre.
    EXPECT_EQ(t->GetVel(), (eng::Vector3{30, 40, 0}));
    master->waterLevel = 10;
    Step();
    EXPECT_EQ(t->state, DurrchinTidal::ST_VUL);
    EXPECT_TRUE(t->boxColl->enabled());
    EXPECT_FALSE(t->circColl->enabled());
    // coll has to follow the shape in use. If it stayed on the one switched off, code that works
    // through coll would act on the wrong collider.
    EXPECT_EQ(t->coll.Get(), static_cast<eng::Collider2D*>(t->boxColl.Get()));
    // Dry, it gives no velocity at all for the rebound.
    EXPECT_EQ(t->GetVel(), eng::Vector3());
    master->waterLevel = ON_FLOOR_Y;  // the surface exactly at its centre counts as under
    Step();
    EXPECT_EQ(t->state, DurrchinTidal::ST_SPIKES);
    EXPECT_EQ(t->coll.Get(), static_cast<eng::Collider2D*>(t->circColl.Get()));
    // Dried once more, because the touch below must find it open to hits.
    master->waterLevel = 10;
    Step();
    EXPECT_EQ(TouchFrom(t, 90), Outcome::EnemyHurt);
    EXPECT_EQ(Played(CLIP_DURR), 1);
    EXPECT_GT(t->vel.y, 0) << "it bobs up as it dies";
}

TEST_P(DurrchinTidalTest, OnHardEachDryingFiresFourAlternatingStraightAndDiagonal) {
    struct Case {
        int difficulty;
        // Normal keeps the same tide cycle but fires nothing, so its count is 0 on each drying.
        size_t shots;
    } cases[] = {{OverMaster::DIF_NORMAL, 0}, {OverMaster::DIF_HARD, 4}, {OverMaster::DIF_SEVERE, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        DifficultyStandIn stand(c.difficulty);
        master->waterLevel = 100;
        DurrchinTidal* t = Tidal(200);
        // Three dryings show the pattern going both ways: straight, diagonal, straight again.
        for (int drying = 0; drying < 3; ++drying) {
            master->waterLevel = 10;
            Step();
            const std::vector<eng::Vector3> v = FlyingVelocities();
            ASSERT_EQ(v.size(), c.shots) << "drying " << drying;
            for (const eng::Vector3& s : v) {
                EXPECT_NEAR(s.magnitude(), 75, 1e-3f);
                // At a speed of 75 a diagonal spine has about 53 on each axis, and a straight one
                // has next to nothing on one of them. A limit of 1 parts the two clearly.
                const bool diagonal = std::fabs(s.x) > 1 && std::fabs(s.y) > 1;
                EXPECT_EQ(diagonal, drying % 2 == 1) << "drying " << drying << ": " << s.x << ", " << s.y;
            }
            for (auto* s : pool) s->SetActive(false);
            // Back under water for a step, so the next fall of the level is again a change from
            // spikes to dry.
            master->waterLevel = 100;
            Step();
        }
        t->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
}

TEST_P(DurrchinTidalTest, FarOffScreenOnlyTheHardOneFollowsTheTideAndItHoldsItsFire) {
    struct Case {
        int difficulty;
        bool follows;
    } cases[] = {{OverMaster::DIF_NORMAL, false}, {OverMaster::DIF_HARD, true}};
    for (const Case& c : cases) {
        DifficultyStandIn stand(c.difficulty);
        master->scrollPosR = 256;
        master->waterLevel = 100;
        // Placed under water, 40 past the right edge of the view at 256.
        DurrchinTidal* t = Tidal(256 + 40);
        master->waterLevel = 10;
        Step();
        EXPECT_EQ(t->state == DurrchinTidal::ST_VUL, c.follows) << c.difficulty;
        // Holds for both: the hard one opens up off screen without shooting, and the normal one
        // has not changed at all.
        EXPECT_TRUE(FlyingVelocities().empty()) << c.difficulty;
        t->gameObject()->SetActive(false);
        pool.clear();
    }
}

TEST_P(DurrchinTidalTest, SpinesShowTheirCourseEndOnTilesAndBurnOut) {
    struct Look {
        eng::Vector3 v;
        int sprite;
    } looks[] = {
        {{-53, 53, 0}, 0}, {{0, 75, 0}, 1},    {{53, 53, 0}, 2}, {{75, 0, 0}, 3},    {{53, -53, 0}, 4},
        {{0, -75, 0}, 5},  {{-53, -53, 0}, 6}, {{-75, 0, 0}, 7}, {{0.4f, 75, 0}, 1}, {{-75, -0.9f, 0}, 7},
    };
    // The index runs clockwise in steps of 45 degrees from up-left at 0. The last two rows are
    // slightly off their axis and must still get the straight sprite, so small errors in a
    // velocity do not change the look.
    for (const Look& l : looks) EXPECT_EQ(ProjectileDurrchin::SpriteIndex(l.v), l.sprite) << l.v.x << ", " << l.v.y;

    for (auto [difficulty, life] : {std::pair{OverMaster::DIF_NORMAL, 1.0f}, std::pair{OverMaster::DIF_HARD, 12.0f}}) {
        DifficultyStandIn stand(difficulty);
        master->waterLevel = 100;
        // A single spine, so both shots below go through the same object. The second shows that a
        // burnt-out spine can be fired again.
        DurrchinTidal* t = Tidal(200, 1);
        ProjectileDurrchin* s = pool[0]->GetComponent<ProjectileDurrchin>();
        t->FireProjectile({0, 1, 0});  // slowly up through open air, so it lasts its whole life
        EXPECT_FLOAT_EQ(s->burnOutTime, life);
        // At 1 unit a second even the 12 s life carries it only 12 units, so no tile or screen
        // edge ends it early.
        const int frames = StepUntil([&] { return s->hasHit; }, Frames(life + 1));
        EXPECT_NEAR(frames * dt(), life, 2 * dt()) << difficulty;
        // Burning out switches the collider off. The tile hit further down leaves it on, which is
        // how the two endings are told apart.
        EXPECT_FALSE(s->coll->enabled());
        ASSERT_GE(StepUntil([&] { return !pool[0]->activeSelf(); }, Frames(0.5f)), 0);
        t->FireProjectile({0, -75, 0});  // into the floor
        ASSERT_GE(StepUntil([&] { return s->hasHit; }, Frames(0.5f)), 0);
        EXPECT_TRUE(s->coll->enabled()) << "ended by the tile, not burnt out";
        EXPECT_GE(StepUntil([&] { return !pool[0]->activeSelf(); }, Frames(0.5f)), 0);
        t->gameObject()->SetActive(false);
        pool.clear();
    }
}

GROUND_ENEMY_STEPS(DurrchinTest);
GROUND_ENEMY_STEPS(DurrchinTidalTest);

TEST(DurrchinData, AnimationDataHoldsTheStatesItsCodePlays) {
    ExpectAnimationData("Durrchin");
    ExpectAnimationData("DurrchinTidal");
    ExpectAnimationData("ProjectileDurrchin");
}

// In the fixture level, with the tide of a tide level's marker moving the water.
class DurrchinTidalLevelTest : public GroundEnemyLevelTest {};

TEST_F(DurrchinTidalLevelTest, TheTideUncoversAndCoversItOncePerSwing) {
    OpenLevel(1.0f / 60.0f, OverMaster::DIF_HARD);
    Play();
    PutBall({40, 120, 0});
    gm().SetWaterLevel(20);
    gm().StartRoutine(gm().SetWaterTide(100));
    Step();  // the tide is set up at the end of this frame
    DurrchinTidal* t = Place<DurrchinTidal>("DurrchinTidal", {120, 40, 0});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->state, DurrchinTidal::ST_SPIKES) << "a tide begins high";
    // One full swing of the water: the level follows a sine whose phase advances at half the rate,
    // so 2 pi of phase takes 4 pi over the rate.
    const float period = 4 * 3.14159265f / GameMaster::WATER_TIDE_RATE_HARD;
    std::vector<int> states{t->state};
    std::vector<int> spinesAtDrying;
    // A little over one swing, to take in one fall and one rise of the water but not a second
    // fall. 60 is the frame rate the level was opened with.
    for (int f = 0; f < static_cast<int>(1.2f * period * 60); ++f) {
        Step();
        if (t->state == states.back()) continue;
        states.push_back(t->state);
        // Spines are counted on the very frame the urchin dries, before any of them can hit
        // something and vanish.
        if (t->state != DurrchinTidal::ST_VUL) continue;
        int flying = 0;
        for (auto& go : t->projectile) flying += go->activeSelf() ? 1 : 0;
        spinesAtDrying.push_back(flying);
    }
    // Out as the water falls below it, back in as it rises again.
    EXPECT_EQ(states, (std::vector<int>{DurrchinTidal::ST_SPIKES, DurrchinTidal::ST_VUL, DurrchinTidal::ST_SPIKES}));
    // One volley of four for the one drying, and none when the water comes back.
    EXPECT_EQ(spinesAtDrying, std::vector<int>{4});
    // Stands at 1 although the state changed twice, so the return to spikes is not counted.
    EXPECT_EQ(t->switchCount, 1);
}
