// Langston and its javelin at both test steps and difficulties: the first throw's time, the wait
// for facing the ball, pacing at its post, the shield's answers at and around its limit, the
// shove (and the shove during a turn, which walks on), the javelin's aim, flight and landing, the
// sword's strike and the raised javelin loosed by death.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyFixture.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/Langston.h"
#include "game/enemies/ProjectileJavelin.h"

namespace {

class LangstonTest : public GroundEnemyTest {
protected:
    // A soldier on the floor at x with two javelins and a raised-javelin overlay.
    Langston* Soldier(float x, int difficulty) {
        om.reset();
        om = std::make_unique<DifficultyStandIn>(difficulty);
        // Placed on the tile's centre row as levels place it; its lift puts its feet on the floor.
        Langston* s = Spawn<Langston>({x, 24, 0}, false);
        s->GetComponent<eng::BoxCollider2D>()->SetSize({14, 19});
        eng::GameObject* ov = eng::GameObject::Create("Overlay");
        ov->transform()->SetParent(s->transform(), false);
        s->javelinOverlayRend = ov->AddComponent<eng::SpriteRenderer>();
        for (const char* clip : {"SFX/LangstonCharge", "SFX/LangstonShieldBlock"}) {
            eng::AudioSource* a = s->gameObject()->AddComponent<eng::AudioSource>();
            a->SetClip(clip);
            a->SetPlayOnAwake(false);
        }
        for (int i = 0; i < 2; ++i) pool.push_back(Shot<ProjectileJavelin>(s, "Javelin" + std::to_string(i)));
        Step();
        return s;
    }
    ProjectileJavelin* Flying() {
        for (auto* s : pool)
            if (s->activeSelf()) return s->GetComponent<ProjectileJavelin>();
        return nullptr;
    }
    std::unique_ptr<DifficultyStandIn> om;
};

}  // namespace

TEST_P(LangstonTest, FirstThrowComesAfterItsShotRateAndTheCharge) {
    struct Case {
        int difficulty;
        float shotRate;
    } cases[] = {{OverMaster::DIF_NORMAL, 1.2f}, {OverMaster::DIF_HARD, 1.5f}, {OverMaster::DIF_SEVERE, 1.5f}};
    for (const Case& c : cases) {
        pool.clear();
        PlaceBall({40, 24, 0});  // ahead, on its left
        Langston* l = Soldier(200, c.difficulty);
        const int at = StepUntil([&] { return ActiveShots() > 0; }, Frames(4));
        EXPECT_NEAR(at, Frames(c.shotRate + Langston::CHARGE_TIME), 2) << c.difficulty;
        EXPECT_FALSE(l->OverlayShown()) << "the javelin left the hand";
        l->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
    }
}

TEST_P(LangstonTest, HoldsTheThrowUntilItFacesTheBall) {
    PlaceBall({40, 24, 0});
    Langston* l = Soldier(200, OverMaster::DIF_HARD);
    ASSERT_GT(StepUntil([&] { return l->state == Langston::ST_CHARGING; }, Frames(2)), 0);
    // Behind it now: the hard soldier turns only after 0.75 s, so the charge runs out first.
    PlaceBall({300, 24, 0});
    Step(Frames(0.6f));
    EXPECT_EQ(ActiveShots(), 0);
    EXPECT_TRUE(l->OverlayShown()) << "javelin held up";
    ASSERT_GT(StepUntil([&] { return ActiveShots() > 0; }, Frames(1.5f)), 0);
    EXPECT_FLOAT_EQ(l->facing.x, 1);
}

TEST_P(LangstonTest, PacesWithinSixteenOfItsPost) {
    PlaceBall({40, 24, 0});
    Langston* l = Soldier(200, OverMaster::DIF_NORMAL);
    const float post = l->basePos.x;
    float lo = post, hi = post;
    for (int i = 0; i < Frames(4); ++i) {
        Step();
        lo = std::min(lo, l->transform()->position().x);
        hi = std::max(hi, l->transform()->position().x);
    }
    EXPECT_NEAR(lo, post - 16, 1.5f);
    EXPECT_NEAR(hi, post + 16, 1.5f);
    EXPECT_FLOAT_EQ(l->facing.x, -1) << "it walks backwards rather than turn from the ball";
}

TEST_P(LangstonTest, ShieldBouncesHeadOnAndAnythingElseKills) {
    struct Case {
        int difficulty;
        Side side;
        float lift;
        Outcome outcome;
    } cases[] = {
        {OverMaster::DIF_NORMAL, Side::Front, 0, Outcome::EnemyHurt}, {OverMaster::DIF_NORMAL, Side::Above, 0, Outcome::EnemyHurt},
        {OverMaster::DIF_NORMAL, Side::Back, 0, Outcome::EnemyHurt},  {OverMaster::DIF_HARD, Side::Front, 0, Outcome::Bounce},
        {OverMaster::DIF_HARD, Side::Front, 59, Outcome::Bounce},     {OverMaster::DIF_HARD, Side::Front, 61, Outcome::EnemyHurt},
        {OverMaster::DIF_HARD, Side::Front, -59, Outcome::Bounce},    {OverMaster::DIF_HARD, Side::Back, 0, Outcome::EnemyHurt},
    };
    for (const Case& c : cases) {
        pool.clear();
        PlaceBall({40, 24, 0});
        Langston* l = Soldier(200, c.difficulty);
        EXPECT_EQ(Touch(l, c.side, c.lift), c.outcome) << c.difficulty << " " << Name(c.side) << " " << c.lift;
        l->gameObject()->SetActive(false);
    }
}

TEST_P(LangstonTest, ShieldShoveBrakesAndStopsAtALedge) {
    PlaceBall({40, 24, 0});
    Langston* l = Soldier(200, OverMaster::DIF_HARD);
    // Struck 8 px off centre on the shield: pushed right at 8 x 20.
    l->hitVector = {8, 0, 0};
    l->OnNeutralHit();
    EXPECT_EQ(l->state, Langston::ST_KNOCKBACK);
    EXPECT_FLOAT_EQ(l->vel.x, 160);
    EXPECT_EQ(Played("SFX/LangstonShieldBlock"), 1);
    Step(Frames(0.1f));
    EXPECT_NEAR(l->vel.x, 160 * std::exp(-5 * 0.1f), 8) << "brakes by e^-5t";
    ASSERT_GT(StepUntil([&] { return l->state == Langston::ST_WALKING; }, Frames(0.5f)), 0);
    // Toward a pit: the shove stops at the edge.
    Tiles(16, GRID_W - 1, FLOOR_ROW, MapContainer::EMPTY);
    Tiles(16, GRID_W - 1, FLOOR_ROW - 1, MapContainer::EMPTY);
    l->transform()->SetPosition({252, l->transform()->position().y, 0});
    Step();
    l->hitVector = {8, 0, 0};
    l->OnNeutralHit();
    EXPECT_EQ(l->vel, eng::Vector3());
}

TEST_P(LangstonTest, AShoveDuringItsTurnWalksOnInsteadOfShovingForever) {
    PlaceBall({300, 24, 0});  // behind: on hard it starts to turn after 0.75 s
    Langston* l = Soldier(200, OverMaster::DIF_HARD);
    ASSERT_GT(StepUntil([&] { return l->state == Langston::ST_TURNING; }, Frames(1.5f)), 0);
    l->hitVector = {-2, 0, 0};
    l->OnNeutralHit();
    ASSERT_EQ(l->state, Langston::ST_KNOCKBACK);
    // The shove ends in a walk, and the knockback does not come back on its own.
    ASSERT_GT(StepUntil([&] { return l->state != Langston::ST_KNOCKBACK; }, Frames(0.5f)), 0);
    int knockbackFrames = 0;
    for (int i = 0; i < Frames(3); ++i) {
        Step();
        knockbackFrames += l->state == Langston::ST_KNOCKBACK ? 1 : 0;
    }
    EXPECT_EQ(knockbackFrames, 0);
    EXPECT_FLOAT_EQ(l->facing.x, 1) << "the turn it was shoved out of comes again";
}

TEST_P(LangstonTest, StandsStillOnAOneTilePillar) {
    Tiles(0, GRID_W - 1, FLOOR_ROW, MapContainer::EMPTY);
    Tiles(12, 12, FLOOR_ROW, MapContainer::SOLID);  // x 192..208
    PlaceBall({40, 24, 0});
    Langston* l = Soldier(200, OverMaster::DIF_NORMAL);
    Step(Frames(1));
    EXPECT_NEAR(l->transform()->position().x, 200, 0.7f);
    EXPECT_EQ(l->vel, eng::Vector3());
}

TEST_P(LangstonTest, DyingWithTheJavelinRaisedLoosesItHarmlessly) {
    PlaceBall({40, 24, 0});
    Langston* l = Soldier(200, OverMaster::DIF_NORMAL);
    ASSERT_GT(StepUntil([&] { return l->state == Langston::ST_CHARGING; }, Frames(2)), 0);
    PlaceBall({150, 60, 0});
    l->hitVector = {0, -1, 0};
    l->TakeDamage();
    ProjectileJavelin* j = Flying();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->deflected);
    EXPECT_FLOAT_EQ(j->deflectRotateSpeed, ProjectileJavelin::DROP_SPIN);
    const eng::Vector3 from = l->transform()->position() + eng::Vector3{4, 0, 0};
    EXPECT_EQ(j->transform()->position(), from);
    EXPECT_EQ(j->vel, eng::Vector3(0, 100, 0) + (eng::Vector3{150, 60, 0} - from) * 3);
    EXPECT_FALSE(l->OverlayShown());
}

GROUND_ENEMY_STEPS(LangstonTest);

// --- The javelin on its own ---

class JavelinTest : public GroundEnemyTest {
protected:
    ProjectileJavelin* Throw(eng::Vector3 from, eng::Vector3 at, int difficulty = OverMaster::DIF_NORMAL) {
        om.reset();
        om = std::make_unique<DifficultyStandIn>(difficulty);
        PlaceBall(at);
        eng::GameObject* go = eng::GameObject::Create("Javelin");
        go->SetLayer(LAYER_OBJECTS);
        ProjectileJavelin* j = go->AddComponent<ProjectileJavelin>();
        Step();  // set up and waiting in the pool
        go->transform()->SetPosition(from);
        go->SetActive(true);
        j->Reset();
        return j;
    }
    std::unique_ptr<DifficultyStandIn> om;
};

TEST_P(JavelinTest, AimLiftsByTheDistanceAndIsCappedAtItsTopSpeed) {
    struct Case {
        float dx;
        eng::Vector3 vel;
    } cases[] = {{-100, {-125, 80, 0}}, {100, {125, 80, 0}}, {-50, {-125, 40, 0}}};
    for (const Case& c : cases) {
        ProjectileJavelin* j = Throw({200, 100, 0}, {200 + c.dx, 100, 0});
        EXPECT_EQ(j->vel, c.vel) << c.dx;
        j->gameObject()->SetActive(false);
    }
    // At 200 px the lifted speed of about 203 is cut to 170.
    ProjectileJavelin* far = Throw({400, 100, 0}, {200, 100, 0});
    EXPECT_NEAR(far->vel.magnitude(), 170, 1e-3f);
    EXPECT_NEAR(far->vel.y / far->vel.x, 160.0f / -125.0f, 1e-4f);
}

TEST_P(JavelinTest, ALevelThrowPassesWhereTheBallWasAndAFarOneFallsShort) {
    ProjectileJavelin* j = Throw({300, 100, 0}, {200, 100, 0});
    PlaceBall({20, 150, 0});  // the ball moves on; the javelin is not led
    while (j->transform()->position().x > 200 && j->gameObject()->activeSelf()) Step();
    ASSERT_TRUE(j->gameObject()->activeSelf());
    EXPECT_NEAR(j->transform()->position().y, 100, 2.5f);
    j->gameObject()->SetActive(false);
    ProjectileJavelin* far = Throw({400, 60, 0}, {200, 60, 0});
    PlaceBall({20, 150, 0});
    while (far->transform()->position().y > 40 && far->gameObject()->activeSelf()) Step();
    ASSERT_TRUE(far->gameObject()->activeSelf());
    EXPECT_GT(far->transform()->position().x, 200) << "capped, it lands short";
}

TEST_P(JavelinTest, EndsOnTheFloorItMeets) {
    ProjectileJavelin* j = Throw({300, 60, 0}, {250, 24, 0});
    const int frames = StepUntil([&] { return !j->gameObject()->activeSelf(); }, Frames(2));
    ASSERT_GT(frames, 0);
    EXPECT_LE(j->transform()->position().y, 17) << "stuck at the floor's top";
    EXPECT_GT(j->transform()->position().x, 250 - 30);
}

TEST_P(JavelinTest, PicturesCoverThirtyTwoDirections) {
    ProjectileJavelin* j = Throw({200, 100, 0}, {100, 100, 0});
    struct Case {
        eng::Vector3 vel;
        float angle;
    } cases[] = {{{0, 1, 0}, 5.625f},  {{1, 0, 0}, 95.625f}, {{0, -1, 0}, 185.625f},
                 {{-1, 0, 0}, 95.625f}, {{-1, 1, 0}, 140.625f}, {{}, 5.625f}};
    for (const Case& c : cases) {
        j->vel = c.vel;
        EXPECT_NEAR(j->AngleFromVel(), c.angle, 1e-3f);
    }
}

TEST_P(JavelinTest, TheSwordStrikesItAwaySpinning) {
    ProjectileJavelin* j = Throw({200, 100, 0}, {190, 100, 0});
    j->OnHitBySword();
    EXPECT_TRUE(j->deflected);
    EXPECT_FLOAT_EQ(j->deflectRotateSpeed, ProjectileJavelin::SWORD_SPIN);
    EXPECT_EQ(j->vel, eng::Vector3(150, 0, 0));
    const float a = j->curAngle;
    Step();
    EXPECT_NEAR(j->curAngle - a, 4000 * dt(), 1e-2f);
}

GROUND_ENEMY_STEPS(JavelinTest);
