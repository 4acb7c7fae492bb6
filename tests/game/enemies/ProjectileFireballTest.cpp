// The fireball: what it does to the hittables it overlaps (spent by the first that takes it,
// offered to every one it finds, never to another fireball), how it burns out, how one born in a
// wall flies out of it, and which of its drawn looks each direction of flight shows.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/ProjectileFireball.h"

namespace {

// Answers a fireball as it is told to, and counts the offers.
class FireTarget : public Hittable {
public:
    bool answer = true;
    int offers = 0;
    bool OnHitByFireball(eng::Vector3) override {
        ++offers;
        return answer;
    }
};

}  // namespace

class ProjectileFireballTest : public GroundEnemyTest {
protected:
    ProjectileFireball* Fireball(eng::Vector3 at, eng::Vector3 v, const std::string& name = "Fireball") {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->SetLayer(LAYER_OBJECTS);
        go->AddComponent<eng::CircleCollider2D>()->SetRadius(4);
        auto* f = go->AddComponent<ProjectileFireball>();
        Step();  // set-up: into the pool
        Fire(f, at, v);
        return f;
    }
    void Fire(ProjectileFireball* f, eng::Vector3 at, eng::Vector3 v) {
        f->transform()->SetPosition(at);
        f->vel = v;
        f->gameObject()->SetActive(true);
        f->Reset();
    }
    FireTarget* Target(eng::Vector3 at, bool answer) {
        eng::GameObject* go = eng::GameObject::Create("Target");
        go->SetLayer(LAYER_OBJECTS);
        go->transform()->SetPosition(at);
        go->AddComponent<eng::BoxCollider2D>()->SetSize({16, 16});
        auto* t = go->AddComponent<FireTarget>();
        t->answer = answer;
        return t;
    }
};

TEST_P(ProjectileFireballTest, TheFirstHittableThatTakesItSpendsItAndEveryOneFoundIsOffered) {
    struct Case {
        const char* name;
        std::vector<bool> answers;  // targets side by side on its path
        bool spent;
        float speedAfter;
    } cases[] = {
        {"one that takes it", {true}, true, 100.0f / 3},
        {"one that lets it pass", {false}, false, 100},
        {"two that take it in one frame", {true, true}, true, 100.0f / 9},
        {"one passes, one takes", {false, true}, true, 100.0f / 3},
    };
    for (const Case& c : cases) {
        std::vector<FireTarget*> targets;
        // Stacked at one x, so the fireball reaches them all on the same frame.
        for (size_t i = 0; i < c.answers.size(); ++i)
            targets.push_back(Target({200, 96 + 4 * static_cast<float>(i), 0}, c.answers[i]));
        ProjectileFireball* f = Fireball({150, 98, 0}, {100, 0, 0});
        for (int i = 0; i < Frames(1); ++i) Step();
        for (FireTarget* t : targets) EXPECT_GE(t->offers, 1) << c.name;
        EXPECT_EQ(f->hasHit, c.spent) << c.name;
        if (c.spent) {
            EXPECT_NEAR(f->vel.magnitude(), c.speedAfter, 0.01f) << c.name;
            for (FireTarget* t : targets) EXPECT_EQ(t->offers, 1) << c.name << ": a spent fireball offers itself no more";
        }
        for (FireTarget* t : targets) t->gameObject()->SetActive(false);
        f->gameObject()->SetActive(false);
    }
}

TEST_P(ProjectileFireballTest, ABurntOutFireballIsGoneAfterAThirdOfASecondAndShakesTheScreen) {
    Target({200, 100, 0}, true);
    ProjectileFireball* f = Fireball({170, 100, 0}, {100, 0, 0});
    ASSERT_GE(StepUntil([&] { return f->hasHit; }, Frames(1)), 0);
    EXPECT_FALSE(f->coll->enabled());
    EXPECT_GT(master->shakeTime, 0) << "a short shake";
    const int gone = StepUntil([&] { return !f->gameObject()->activeSelf(); }, Frames(1));
    EXPECT_NEAR(gone * dt(), ProjectileFireball::FIREBALL_BURNOUT_TIME, dt() * 1.01f);
}

TEST_P(ProjectileFireballTest, FireballsPassThroughEachOther) {
    ProjectileFireball* a = Fireball({100, 100, 0}, {50, 0, 0}, "A");
    ProjectileFireball* b = Fireball({104, 100, 0}, {-50, 0, 0}, "B");
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_FALSE(a->hasHit);
    EXPECT_FALSE(b->hasHit);
    EXPECT_FALSE(a->OnHitByFireball({}));
}

TEST_P(ProjectileFireballTest, OneBornInAWallFliesOutOfItAndEndsOnTheNextWall) {
    // A wall at x 160..176 it starts in, another at x 224..240, at the height it flies.
    Tiles(10, 10, 5, MapContainer::SOLID);
    Tiles(14, 14, 5, MapContainer::SOLID);
    ProjectileFireball* f = Fireball({168, 88, 0}, {100, 0, 0});
    EXPECT_TRUE(f->startedInWall);
    bool outOfFirst = false;
    for (int i = 0; i < Frames(1) && !f->hasHit; ++i) {
        Step();
        if (f->transform()->position().x >= 176) outOfFirst = true;
        if (!outOfFirst) {
            EXPECT_FALSE(f->hasHit) << "inside the wall it was born in";
        }
    }
    EXPECT_TRUE(outOfFirst);
    ASSERT_TRUE(f->hasHit);
    EXPECT_FALSE(f->startedInWall);
    EXPECT_NEAR(f->transform()->position().x, 224, 100 * dt() + 0.5f) << "ended on the second wall";
}

TEST_P(ProjectileFireballTest, ItKillsTheBallWithTheFireLook) {
    ProjectileFireball* f = Fireball({100, 100, 0}, {0, 100, 0});
    EXPECT_EQ(f->ballDeathProperty, Hittable::BALLDEATHEFFECT_FIRE);
    EXPECT_TRUE(f->pushStoppedBall);
    Step();
    EXPECT_EQ(f->ballReboundAngle, f->vel) << "a ball it hurts is thrown along its flight";
}

GROUND_ENEMY_STEPS(ProjectileFireballTest);

TEST(ProjectileFireballLook, SixteenDirectionsFromFourDrawnFramesAndQuarterTurns) {
    // Degrees counter-clockwise from straight up, and what that flight shows.
    struct Case {
        float degrees;
        float rotation;
        int frame;
    } cases[] = {
        {0, 0, 0},      {11, 0, 0},     {12, 0, 1},     {22.5f, 0, 1}, {45, 0, 2},     {67.5f, 0, 3},
        {90, 90, 0},    {135, 90, 2},   {180, 180, 0},  {-90, 270, 0}, {-22.5f, 270, 3}, {-45, 270, 2},
        {-170, 180, 0}, {170, 180, 0}, {-80, 270, 0},
    };
    for (const Case& c : cases) {
        const float r = c.degrees * 3.14159265f / 180;
        const ProjectileFireball::Look look = ProjectileFireball::LookFor({-std::sin(r) * 250, std::cos(r) * 250, 0});
        EXPECT_EQ(look.rotation, c.rotation) << c.degrees;
        EXPECT_EQ(look.frame, c.frame) << c.degrees;
    }
}
