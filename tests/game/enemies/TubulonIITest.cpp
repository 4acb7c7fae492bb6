// The gem-tube turret: a quarter turn every second that never drifts, a shot 0.2 s after each
// turn that shows the mouth and its aim, gems broken only at the front, the column built down to
// the ground with alternating starts, the column's break all at once (and never tube by tube),
// a fireball's plain death, sleeping far off screen, and timers that land exactly on 0. From its
// prefab in the fixture level: the column, its shots and the animation data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/ProjectileTubulon.h"
#include "game/enemies/TubulonII.h"

// Builds tubes by hand in two ways: Tube() makes one with its own gems and shots, while Column()
// makes a bare top tube that copies a template downward. Tests step them through their turns and
// end each case with KillAll(), so that the next one starts with an empty pool.
class TubulonIITest : public GroundEnemyTest {
protected:
    static constexpr float X = 300;
    // With nothing to hit in this bare world, shots fly on and a long run empties the pool.
    eng::LogCapture quiet;

    // A tube with two gem sprites and two shots; set up unless it is a template.
    TubulonII* Tube(eng::Vector3 at, bool startGem, bool setUp = true, const std::string& name = "TubulonII") {
        TubulonII* t = Spawn<TubulonII>(at, false, name);
        eng::GameObject* go = t->gameObject();
        go->GetComponent<eng::BoxCollider2D>()->SetSize({24, 32});
        for (int i = 0; i < 2; ++i) {
            eng::GameObject* g = eng::GameObject::Create("Gem" + std::to_string(i), go->transform());
            t->gemRend.emplace_back(g->AddComponent<eng::SpriteRenderer>());
        }
        for (int i = 0; i < 2; ++i) {
            eng::GameObject* s = eng::GameObject::Create("Shot" + std::to_string(i), go->transform());
            s->SetLayer(LAYER_OBJECTS);
            s->AddComponent<eng::BoxCollider2D>()->SetSize({6, 6});
            s->AddComponent<ProjectileTubulon>();
            s->SetActive(false);
            // The tube picks its shots from this list; they start inactive, so a shot that becomes
            // active has been fired.
            t->projectile.emplace_back(s);
        }
        t->startGem = startGem;
        // A template is switched off before any step, and its shots stay out of the pool, so
        // ActiveShots() does not see them.
        if (!setUp) {
            go->SetActive(false);
            return t;
        }
        // The step runs the set-up, which is why startGem has to be assigned before it. Times
        // measured by the tests count from here.
        Step();
        for (auto& s : t->projectile) pool.push_back(s);
        return t;
    }
    // A top tube placed at (X, y) with a template to copy; set up.
    TubulonII* Column(float y) {
        // The template needs its gems, because the tubes below are copies of it and the fireball
        // test reads their gem renderers.
        TubulonII* tmpl = Tube({0, 0, 0}, false, false, "Template");
        TubulonII* top = Spawn<TubulonII>({X, y, 0}, false, "Column");
        top->gameObject()->GetComponent<eng::BoxCollider2D>()->SetSize({24, 32});
        // Both fields must be set before the step, as the column is built during it: the callers
        // read top->children straight after this returns.
        top->onTop = true;
        top->tubeTemplate = tmpl->gameObject();
        Step();
        return top;
    }
    // Steps for the given time and returns the moment of each state change in seconds, counted
    // from the call. The state it starts in is not reported; if states is given, it receives the
    // new state of each change, in step with the returned times.
    std::vector<float> StateChanges(TubulonII* t, float seconds, std::vector<int>* states = nullptr) {
        std::vector<float> at;
        int last = t->state;
        for (int f = 1; f <= Frames(seconds); ++f) {
            Step();
            if (t->state != last) {
                at.push_back(static_cast<float>(f) * dt());
                if (states) states->push_back(t->state);
                last = t->state;
            }
        }
        return at;
    }
    // Switches the tubes off without touching their health. Null entries are skipped, and the pool
    // is emptied so that shots of an earlier case are not counted in the next.
    void KillAll(std::vector<TubulonII*> tubes) {
        for (auto* t : tubes)
            if (t) t->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
};

TEST_P(TubulonIITest, TurnsAQuarterEverySecondOnABeatThatNeverDrifts) {
    struct Case {
        bool startGem;
        int firstState;
    } cases[] = {{false, 0}, {true, 1}};
    for (const Case& c : cases) {
        TubulonII* t = Tube({X, ON_FLOOR_Y + 8, 0}, c.startGem);
        ASSERT_EQ(t->state, c.firstState);
        std::vector<int> states;
        // Half a second past the tenth turn: long enough for ten changes, too short for an
        // eleventh.
        const std::vector<float> at = StateChanges(t, 10.5f, &states);
        ASSERT_EQ(at.size(), 10u) << c.startGem;
        for (size_t k = 0; k < at.size(); ++k) {
            // The tolerance does not grow with k. If a timer dropped what is left of its last step
            // at every turn, the error would add up and the later turns would fall outside two
            // steps.
            EXPECT_NEAR(at[k], static_cast<float>(k + 1), 2 * dt()) << "turn " << k + 1;
            EXPECT_EQ(states[k], (c.firstState + 1 + static_cast<int>(k)) % 4);
        }
        KillAll({t});
    }
}

TEST_P(TubulonIITest, FiresOneShotPointTwoSecondsAfterEachTurnThatShowsItsMouth) {
    struct Case {
        bool startGem;
        std::vector<float> shots;  // seconds after the set-up
    } cases[] = {{false, {0.5f, 2.2f, 4.2f}}, {true, {1.2f, 3.2f, 5.2f}}};
    // The mouth shows in states 0 and 2. Starting in state 0, the first shot comes at 0.5 s, then
    // the turns at 2 s and 4 s give shots at 2.2 s and 4.2 s. Starting in state 1, the turns at 1,
    // 3 and 5 s give 1.2, 3.2 and 5.2 s.
    for (const Case& c : cases) {
        PlaceBall({X - 80, ON_FLOOR_Y + 8, 0});
        TubulonII* t = Tube({X, ON_FLOOR_Y + 8, 0}, c.startGem);
        std::vector<float> at;
        int active = ActiveShots();
        for (int f = 1; f <= Frames(5.5f); ++f) {
            Step();
            // A shot is noticed as a rise in the number of active ones, so the count from the step
            // before has to be right.
            if (ActiveShots() > active) at.push_back(static_cast<float>(f) * dt());
            active = ActiveShots();
            // A shot is gone long before the next one.
            for (auto* s : pool)
                if (s->activeSelf() && std::fabs(s->transform()->position().x - X) > 40) s->SetActive(false);
            // Counted again after the removal. With the old count of 1 kept, the next shot would
            // bring the number from 1 to 1 and be missed.
            active = ActiveShots();
        }
        ASSERT_EQ(at.size(), c.shots.size()) << c.startGem;
        for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], c.shots[i], 2 * dt()) << c.startGem << " shot " << i;
        KillAll({t});
    }
}

TEST_P(TubulonIITest, ItsShotLeavesFromTheFrontAndHeadsFlatForTheBallsSide) {
    struct Case {
        float ballDx;
        float sign;
    } cases[] = {{-80, -1}, {90, 1}};
    for (const Case& c : cases) {
        // The ball is 22 units higher than the tube, so a shot aimed straight at it would climb;
        // only its side may matter.
        PlaceBall({X + c.ballDx, ON_FLOOR_Y + 30, 0});
        TubulonII* t = Tube({X, ON_FLOOR_Y + 8, 0}, false);
        ASSERT_GE(StepUntil([&] { return ActiveShots() > 0; }, Frames(1)), 0);
        eng::GameObject* shot = nullptr;
        for (auto* s : pool)
            if (s->activeSelf()) shot = s;
        ASSERT_NE(shot, nullptr);
        // Read on the very step the shot appears, before it has flown on. The start is 300 - 16 =
        // 284 for both cases, also when the ball is on the right.
        EXPECT_FLOAT_EQ(shot->transform()->position().x, X - 16) << "from the left side";
        for (int i = 0; i < Frames(0.1f); ++i) Step();
        const eng::Vector3 v = shot->GetComponent<ProjectileTubulon>()->vel;
        EXPECT_EQ(v.y, 0) << "flat";
        EXPECT_EQ(v.x > 0 ? 1.0f : -1.0f, c.sign) << c.ballDx;
        KillAll({t});
    }
}

TEST_P(TubulonIITest, AGemBreaksOnlyWhileAtTheFront) {
    struct Contact {
        int state;
        Outcome outcome;
        int health;
        // The last three columns are the values after the contact, and they carry over from row to
        // row. Health starts at 3 and drops by one for each gem, so it ends at 1 with both broken;
        // a bounce changes nothing.
        bool gem0, gem1;
    } sequence[] = {
        {1, Outcome::EnemyHurt, 2, true, false},  // gem 0 at the front
        {1, Outcome::Bounce, 2, true, false},     // the same quarter: nothing left to break
        {2, Outcome::Bounce, 2, true, false},     // the mouth
        {3, Outcome::EnemyHurt, 1, true, true},   // gem 1 at the front
        {0, Outcome::Bounce, 1, true, true},
        {1, Outcome::Bounce, 1, true, true},      // gem 0's place again, broken
        {3, Outcome::Bounce, 1, true, true},
    };
    for (Side side : {Side::Front, Side::Above, Side::Back}) {
        TubulonII* t = Tube({X, ON_FLOOR_Y + 8, 0}, true);
        for (const Contact& c : sequence) {
            // Four seconds cover a full round of turns, so any state can be reached from any
            // other. If the tube is already in the wanted state, as in the second row, this
            // returns at once and the contact falls in the same quarter.
            StepUntil([&] { return t->state == c.state; }, Frames(4));
            Step();
            ASSERT_EQ(t->state, c.state);
            EXPECT_EQ(Touch(t, side), c.outcome) << Name(side) << " in state " << c.state;
            EXPECT_EQ(t->health, c.health) << Name(side) << " in state " << c.state;
            EXPECT_EQ(t->gemBroken[0], c.gem0) << Name(side) << " in state " << c.state;
            EXPECT_EQ(t->gemBroken[1], c.gem1) << Name(side) << " in state " << c.state;
        }
        // Health 1 is what makes a lone top tube break. This one has onTop unset, so two more
        // seconds must leave it as it is.
        for (int i = 0; i < Frames(2); ++i) Step();
        EXPECT_EQ(t->health, 1) << "only a top tube breaks by the column's rule";
        KillAll({t});
    }
}

TEST_P(TubulonIITest, TheTopTubeBuildsTheColumnDownToTheGround) {
    // The floor's top is at y 16; the tube moves 8 down from where it is placed.
    struct Case {
        // A tube is added while its lower edge, 16 below its centre, stays at or above 16. Placed
        // at 104, the top sits at 96 and the next centres are 64 and 32; the last one's edge is
        // exactly 16, so it still fits. Placed at 103, the second would end at 15, so there is
        // only one.
        float placedY;
        int below;
    } cases[] = {{60, 0}, {72, 1}, {103, 1}, {104, 2}, {136, 3}};
    for (const Case& c : cases) {
        TubulonII* top = Column(c.placedY);
        EXPECT_FLOAT_EQ(top->transform()->position().x, X + 8);
        EXPECT_FLOAT_EQ(top->transform()->position().y, c.placedY - 8);
        ASSERT_EQ(static_cast<int>(top->children.size()), c.below) << c.placedY;
        Step();
        std::vector<TubulonII*> all{top};
        for (int i = 0; i < c.below; ++i) {
            TubulonII* t = top->children[static_cast<size_t>(i)];
            all.push_back(t);
            const eng::Vector3 p = t->transform()->position();
            EXPECT_FLOAT_EQ(p.x, X + 8);
            EXPECT_FLOAT_EQ(p.y, c.placedY - 8 - 32.0f * static_cast<float>(i + 1));
            EXPECT_GE(p.y - 16, 16) << "above the floor";
            EXPECT_FALSE(t->onTop);
            EXPECT_EQ(t->state, i % 2 == 0 ? 1 : 0) << "the first, third, ... start with a gem at the front";
            EXPECT_EQ(t->health, 3);
        }
        KillAll(all);
    }
}

TEST_P(TubulonIITest, TheColumnBreaksAllAtOnceWhenEveryTubeIsDownToItsLastHealth) {
    // The top must be down to 1 and each tube below to 1 or less. A tube already at 0 does not
    // hold the column back, as {1, {0, 1}} shows, but a single tube at 2 or 3 does.
    struct Case {
        int top;
        int below[2];
        bool breaks;
    } cases[] = {{1, {1, 1}, true},  {1, {2, 1}, false}, {1, {1, 3}, false},
                 {2, {1, 1}, false}, {1, {0, 1}, true},  {3, {1, 1}, false}};
    for (const Case& c : cases) {
        TubulonII* top = Column(104);
        ASSERT_EQ(top->children.size(), 2u);
        TubulonII* a = top->children[0];
        TubulonII* b = top->children[1];
        Step();
        // Health is set directly, so the column's rule is tested apart from gems and contacts. The
        // next step is the one that has to apply it.
        top->health = c.top;
        a->health = c.below[0];
        b->health = c.below[1];
        Step();
        if (c.breaks) {
            EXPECT_EQ(top->health, 0);
            EXPECT_EQ(a->health, 0);
            EXPECT_EQ(b->health, 0);
            // A tube that was at 0 before the break was not thrown by it, so its speed is left
            // unchecked.
            if (c.below[0] > 0) {
                EXPECT_EQ(a->vel.x, 50) << "the first below flies right";
            }
            EXPECT_EQ(b->vel.x, -50);
            EXPECT_EQ(top->vel.x, -50);
            for (TubulonII* t : {top, b}) {
                // A range and not one value, as the upward speed may already have dropped a little
                // in the step that broke the column.
                EXPECT_LE(t->vel.y, 100);
                EXPECT_GT(t->vel.y, 90) << "thrown up";
            }
        } else {
            EXPECT_EQ(top->health, c.top);
            EXPECT_EQ(a->health, c.below[0]);
            EXPECT_EQ(b->health, c.below[1]);
        }
        KillAll({top, a, b});
    }
}

TEST_P(TubulonIITest, ALoneTopBreaksAtItsLastHealthButATubeBelowNeverBreaksAlone) {
    TubulonII* lone = Column(60);
    ASSERT_TRUE(lone->children.empty());
    lone->health = 1;
    Step();
    EXPECT_EQ(lone->health, 0) << "no tubes below to wait for";
    KillAll({lone});

    TubulonII* top = Column(104);
    Step();
    // Both tubes below meet their part of the rule, but the top's health is left alone, so nothing
    // may break in three seconds.
    for (auto& c : top->children) c->health = 1;
    for (int i = 0; i < Frames(3); ++i) Step();
    for (auto& c : top->children) EXPECT_EQ(c->health, 1) << "waits for the top";
    KillAll({top, top->children[0], top->children[1]});
}

TEST_P(TubulonIITest, AFireballDestroysOneTubeAndATopSoKilledNeverBreaksTheColumn) {
    TubulonII* top = Column(104);
    Step();
    TubulonII* a = top->children[0];
    // The gems' order is noted before the hit, because the check is on the rise of 2 and not on a
    // fixed order.
    const int orderBefore = a->gemRend[0]->sortingOrder;
    EXPECT_TRUE(a->OnHitByFireball(a->transform()->position() + eng::Vector3{-10, 0, 0}));
    EXPECT_EQ(a->health, 0);
    EXPECT_EQ(a->gemRend[0]->sortingOrder, orderBefore + 2) << "the dead tube's gems rise over the others";
    EXPECT_EQ(top->children[1]->health, 3);

    EXPECT_TRUE(top->OnHitByFireball(top->transform()->position() + eng::Vector3{-10, 0, 0}));
    // The first tube below is at 0 and the second now at 1, which would satisfy the rule if the
    // top were still alive to apply it. It has to stay at 1, since a fireball kills the top
    // without breaking the rest.
    top->children[1]->health = 1;
    for (int i = 0; i < Frames(3); ++i) Step();
    EXPECT_EQ(top->children[1]->health, 1) << "without its top the column rule is gone";
    KillAll({top, a, top->children[1]});
}

TEST_P(TubulonIITest, SleepsSixtyFourUnitsOffScreen) {
    struct Case {
        float beyond;
        bool turns;
    } cases[] = {{0, true}, {63, true}, {64, false}, {150, false}};
    // With the right screen edge at 256, a tube at 319 still turns and one at 320 no longer does:
    // the limit itself already sleeps. In 1.5 s an awake tube turns exactly once.
    for (const Case& c : cases) {
        master->scrollPosL = 0;
        master->scrollPosR = 256;
        TubulonII* t = Tube({256 + c.beyond, ON_FLOOR_Y + 8, 0}, false);
        EXPECT_EQ(StateChanges(t, 1.5f).size(), c.turns ? 1u : 0u) << c.beyond;
        KillAll({t});
    }
}

TEST_P(TubulonIITest, TimersThatLandExactlyOnZeroRunOut) {
    PlaceBall({X - 80, ON_FLOOR_Y + 8, 0});
    TubulonII* t = Tube({X, ON_FLOOR_Y + 8, 0}, false);
    // The turn's timer.
    t->stateTimer = dt();
    // The timer falls from one step's length to exactly 0, which must count as run out. It is then
    // refilled to a whole second, with nothing taken off for the step just made.
    Step();
    EXPECT_EQ(t->state, 1);
    EXPECT_NEAR(t->stateTimer, 1, 1e-4f) << "a whole second to the next turn";
    // The shot's.
    for (auto* s : pool) s->SetActive(false);
    // The tube is in state 1 here, with a gem at the front, and still fires: once the shot's timer
    // is running, its end alone decides. The shots were switched off first so that the count shows
    // just this one.
    t->shotTimer = dt();
    Step();
    EXPECT_EQ(ActiveShots(), 1);
    KillAll({t});
}

GROUND_ENEMY_STEPS(TubulonIITest);

class TubulonIILevelTest : public GroundEnemyLevelTest {};

TEST_F(TubulonIILevelTest, FromItsPrefabTheColumnStandsOnTheFloorAndFiresAtTheBall) {
    OpenAndPlay();
    eng::LogCapture log;
    PutBall({60, 60, 0});
    // The fixture's floor top is at y 32: the top tube's centre at 128 leaves room for two below.
    TubulonII* top = Place<TubulonII>("TubulonII", {184, 136, 0});
    ASSERT_NE(top, nullptr);
    // Centres at 128, 96 and 64. A third tube below would be centred at 32 with its lower edge at
    // 16, under the floor's top at 32.
    ASSERT_EQ(top->children.size(), 2u);
    EXPECT_FLOAT_EQ(top->children[1]->transform()->position().y, 64);
    Step();
    for (auto& c : top->children) {
        EXPECT_EQ(c->gemRend.size(), 2u);
        EXPECT_EQ(c->projectile.size(), 3u);
        for (auto& s : c->projectile) EXPECT_EQ(s->transform()->parent(), nullptr) << "its own shots, set free";
    }
    // The top fires first, half a second in; the shot makes for the ball on the left.
    bool fired = false;
    for (int i = 0; i < 60 && !fired; ++i) {
        Step();
        for (auto& s : top->projectile)
            if (s->activeSelf() && s->GetComponent<ProjectileTubulon>()->vel.x < 0) fired = true;
    }
    EXPECT_TRUE(fired);
    // A whole round of turns plays every gem and tube state without a miss.
    for (int i = 0; i < 300; ++i) Step();
    EXPECT_FALSE(log.Contains("no state"));
    EXPECT_FALSE(log.Contains("finds no object"));
    // In the bare world a long run is expected to empty the pool; here it counts as a failure, so
    // the shots must become free again in time.
    EXPECT_FALSE(log.Contains("ran out of projectiles"));
}

TEST(TubulonIIData, AnimationDataHoldsTheStatesItsCodePlays) {
    ExpectAnimationData("TubulonII");
    // The gems have animation data of their own, apart from the tube's, so both sets are checked.
    ExpectAnimationData("TubulonGem");
}
