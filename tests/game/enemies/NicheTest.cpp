// The niche turret: which way it faces in its niche, the band in which it fires, its blink
// between shots at both steps, the hard mode's fan, and its death.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/Niche.h"
#include "game/enemies/ProjectileHoriz.h"

class NicheTest : public GroundEnemyTest {
protected:
    static constexpr float X = 200, Y = 24;  // column 12, on the floor
    Niche* Turret() {
        return SpawnOnFloor<Niche>(X, {16, 16}, [&](Niche* n) {
            n->transform()->SetPosition({X, Y, 0});
            n->gameObject()->AddComponent<eng::SpriteRenderer>();
            for (int i = 0; i < 3; ++i) pool.push_back(Shot<ProjectileHoriz>(n, "Bolt" + std::to_string(i)));
        });
    }
    void Clear(Niche* n) {
        n->gameObject()->SetActive(false);
        for (auto* s : pool) s->SetActive(false);
        pool.clear();
    }
    std::vector<ProjectileHoriz*> Flying() const {
        std::vector<ProjectileHoriz*> out;
        for (auto* s : pool)
            if (s->activeSelf()) out.push_back(s->GetComponent<ProjectileHoriz>());
        return out;
    }
};

TEST_P(NicheTest, FacesAwayFromTheNearerWall) {
    struct Case {
        int leftWall, rightWall;  // columns, -1 for none
        float facing;
    } cases[] = {
        {11, 13, 1},   // walls on both sides at the same distance
        {11, -1, 1},   // a wall on the left only
        {-1, 13, -1},  // on the right only
        {-1, -1, -1},  // none within reach
        {11, 15, 1},   // the left one nearer
        {9, 13, -1},   // the right one nearer
        {10, 14, -1},  // both 16 away: no niche
    };
    for (const Case& c : cases) {
        for (int col : {9, 10, 11, 13, 14, 15}) grid->map[col][FLOOR_ROW - 1] = MapContainer::EMPTY;
        if (c.leftWall >= 0) grid->map[c.leftWall][FLOOR_ROW - 1] = MapContainer::SOLID;
        if (c.rightWall >= 0) grid->map[c.rightWall][FLOOR_ROW - 1] = MapContainer::SOLID;
        Niche* n = Turret();
        EXPECT_EQ(n->facing.x, c.facing) << c.leftWall << " " << c.rightWall;
        Clear(n);
    }
}

TEST_P(NicheTest, FiresOnlyAtABallInTheBandInFront) {
    // It faces left (no walls).
    struct Case {
        float dx, dy;
        bool fires;
    } cases[] = {{-111, 0, true},  {-112, 0, false}, {-40, 19, true}, {-40, 20, false},
                 {-40, -19.5f, true}, {40, 0, false}, {0, 0, false},  {-1, 0, true}};
    for (const Case& c : cases) {
        PlaceBall({X + c.dx, Y + c.dy, 0});
        Niche* n = Turret();
        EXPECT_EQ(ActiveShots() > 0, c.fires) << c.dx << ", " << c.dy;
        if (c.fires) {
            ASSERT_EQ(Flying().size(), 1u);
            EXPECT_LT(Flying()[0]->vel.x, 0) << "along its row, the way it faces";
            EXPECT_EQ(Flying()[0]->vel.y, 0);
            EXPECT_EQ(n->state, Niche::ST_BLINKING);
        }
        Clear(n);
    }
}

TEST_P(NicheTest, BlinksTwoSecondsBetweenShots) {
    Niche* n = Turret();
    PlaceBall({X - 50, Y, 0});
    // A shot restarts the blink, so its timer jumps back up; it may end and restart in one frame.
    std::vector<int> at;
    float before = n->stateTimer;
    for (int f = 1; f <= Frames(6.5f); ++f) {
        Step();
        if (n->stateTimer > before) at.push_back(f);
        before = n->stateTimer;
    }
    ASSERT_EQ(at.size(), 4u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR((at[i] - at[i - 1]) * dt(), 2, 2 * dt()) << i;
}

TEST_P(NicheTest, OnHardItFiresAFanOfThree) {
    struct Case {
        int difficulty;
        std::vector<float> rises;  // the signs of the shots' y, in firing order
    } cases[] = {{OverMaster::DIF_NORMAL, {0}}, {OverMaster::DIF_HARD, {0, 1, -1}}};
    for (const Case& c : cases) {
        DifficultyStandIn difficulty(c.difficulty);
        PlaceBall({X - 60, Y, 0});
        Niche* turret = Turret();
        std::vector<float> rises;
        for (auto* s : Flying()) rises.push_back(s->vel.y > 0 ? 1.0f : s->vel.y < 0 ? -1.0f : 0.0f);
        EXPECT_EQ(rises, c.rises) << c.difficulty;
        Clear(turret);
    }
}

TEST_P(NicheTest, AnyTouchKillsItAndItStaysInFrontOfTheWall) {
    for (Side side : {Side::Front, Side::Back, Side::Above}) {
        Niche* n = Turret();
        EXPECT_EQ(Touch(n, side), Outcome::EnemyHurt) << Name(side);
        ASSERT_TRUE(n->rend);
        EXPECT_EQ(n->rend->sortingOrder, Niche::NICHE_SORTING_ORDER) << "not behind its niche's wall";
        Clear(n);
    }
}

TEST_P(NicheTest, ItsBlinkEndsOnLandingExactlyOnZero) {
    SetStep(0.02f);  // 0.1 - 5 x 0.02 is exactly 0 in float
    Niche* n = Turret();
    n->state = Niche::ST_BLINKING;
    n->stateTimer = 0.1f;
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(n->state, Niche::ST_READY);
}

TEST_P(NicheTest, AnimationDataHoldsEveryState) { ExpectAnimationData("Niche"); }

GROUND_ENEMY_STEPS(NicheTest);

class NicheLevelTest : public GroundEnemyLevelTest {};

TEST_F(NicheLevelTest, FiresAlongItsRowAtABallInFront) {
    OpenAndPlay();
    eng::LogCapture log;
    Niche* n = Place<Niche>("Niche", {200, 41, 0});
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->facing.x, -1) << "no wall beside it";
    PutBall({150, 44, 0});
    bool fired = false;
    for (int i = 0; i < 10 && !fired; ++i) {
        Step();
        for (auto& s : n->projectile) fired = fired || s->activeSelf();
    }
    EXPECT_TRUE(fired);
    EXPECT_EQ(n->state, Niche::ST_BLINKING);
    EXPECT_FALSE(log.Contains("no state"));
}
