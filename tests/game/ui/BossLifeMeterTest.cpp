// The boss life bar: where its mask settles for each health of a 10-point boss, from which side it
// approaches, the warning animation at the last point, a bar with no boss, a boss bound before it
// had health, and rebinding in a rush; at both test steps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyFixture.h"
#include "game/ui/BossLifeMeter.h"

namespace {

class BossLifeMeterTest : public EnemyWorldTest, public ::testing::WithParamInterface<float> {
protected:
    BossLifeMeterTest() : EnemyWorldTest(GetParam()) {
        eng::GameObject* go = eng::GameObject::Create("BossLifeMeter");
        anim = go->AddComponent<eng::Animator>();
        anim->controller = "BossLifeMeter";
        // The warning animation flashes the fill under "Bar".
        eng::GameObject* barBody = eng::GameObject::Create("Bar", go->transform());
        eng::GameObject::Create("Fill", barBody->transform())->AddComponent<eng::SpriteRenderer>();
        maskObject = eng::GameObject::Create("Mask", barBody->transform());
        bar = go->AddComponent<BossLifeMeter>();
        bar->barAnim = anim;
        bar->mask = maskObject;
        Step();
    }
    float MaskX() const { return maskObject->transform()->localPosition().x; }
    // Seconds of play, long enough for the eased fraction to stop moving the mask.
    void Settle() { Step(static_cast<int>(std::ceil(6.0f / GetParam()))); }
    Enemy* Boss(int hp) {
        Enemy* e = Spawn<Enemy>({128, ON_FLOOR_Y});
        e->health = hp;
        return e;
    }
    void Bind(Enemy* e) {
        bar->boss = e;
        bar->startingHP = e->health;
    }

    eng::Animator* anim = nullptr;
    eng::GameObject* maskObject = nullptr;
    BossLifeMeter* bar = nullptr;
};

}  // namespace

TEST_P(BossLifeMeterTest, StartsEmptyAndStillWithNoBoss) {
    Settle();
    EXPECT_FLOAT_EQ(MaskX(), BossLifeMeter::BAR_LENGTH);
    EXPECT_FLOAT_EQ(bar->curValue, 0);
    EXPECT_FLOAT_EQ(anim->speed, 0);
}

TEST_P(BossLifeMeterTest, AFreshBarFillsFromBelowAndStopsOnePixelShort) {
    Bind(Boss(10));
    float last = MaskX();
    // The mask only ever moves left while it fills.
    for (int i = 0; i < static_cast<int>(6.0f / GetParam()); ++i) {
        Step();
        EXPECT_LE(MaskX(), last);
        last = MaskX();
    }
    EXPECT_FLOAT_EQ(MaskX(), 1);
    EXPECT_LT(bar->curValue, 1);
}

TEST_P(BossLifeMeterTest, EachHitOfATenPointBossSettlesOnItsPixel) {
    Enemy* boss = Boss(10);
    Bind(boss);
    Settle();
    // Approached from above after every hit; 5 points left sit at the middle, 24.
    const std::vector<float> settled = {5, 10, 15, 20, 24, 29, 34, 39, 44, 48};
    for (size_t hit = 0; hit < settled.size(); ++hit) {
        boss->health = 9 - static_cast<int>(hit);
        Settle();
        EXPECT_FLOAT_EQ(MaskX(), settled[hit]) << "health " << boss->health;
    }
}

TEST_P(BossLifeMeterTest, TheLastPointPlaysTheWarningAndAResetFreezesItAgain) {
    Enemy* boss = Boss(3);
    Bind(boss);
    Settle();
    EXPECT_FLOAT_EQ(anim->speed, 0);
    boss->health = 1;
    Step();
    EXPECT_FLOAT_EQ(anim->speed, 1);
    EXPECT_TRUE(anim->enabled());

    // The next boss of a rush binds without a reset: the warning plays on.
    Enemy* next = Boss(9);
    Bind(next);
    Step();
    EXPECT_FLOAT_EQ(anim->speed, 1);
    bar->ResetAnimation();
    Step();
    EXPECT_FLOAT_EQ(anim->speed, 0);
    // And the bar, drained by the last boss, fills again for the new one.
    Settle();
    EXPECT_FLOAT_EQ(MaskX(), 1);
}

TEST_P(BossLifeMeterTest, ABossBoundWithNoHealthYetShowsAnEmptyBarNotAnInfiniteOne) {
    Enemy* boss = Boss(0);
    Bind(boss);
    boss->health = 9;  // its health arrives after it bound itself
    for (int i = 0; i < 30; ++i) {
        Step();
        ASSERT_TRUE(std::isfinite(bar->curValue));
        ASSERT_TRUE(std::isfinite(MaskX()));
    }
    EXPECT_FLOAT_EQ(MaskX(), BossLifeMeter::BAR_LENGTH);
}

TEST_P(BossLifeMeterTest, ItSlidesIntoPlaceInAQuarterSecondWithoutOvershooting) {
    bar->transform()->SetPosition({0, -20, 0});
    bar->StartRoutine(bar->GoToPos({0, 8, 0}));
    int frames = 0;
    while (bar->transform()->position().y < 8 && frames < 100) {
        Step();
        ++frames;
        ASSERT_LE(bar->transform()->position().y, 8);
    }
    EXPECT_FLOAT_EQ(bar->transform()->position().y, 8);
    EXPECT_NEAR(frames, std::lround(0.25f / GetParam()), 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, BossLifeMeterTest, ::testing::Values(1.0f / 60.0f, 0.02f));
