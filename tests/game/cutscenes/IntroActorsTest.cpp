// The intro's actors on their own: a thrown item's half-sine arc, its restart from where its
// parent now stands when thrown again in flight, one catch per landing, and the bat's steering.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CutsceneFixture.h"
#include "engine/anim/AnimatorRequirements.h"
#include "game/cutscenes/intro/Bat.h"
#include "game/cutscenes/intro/FlyingTreasure.h"
#include "game/cutscenes/intro/Knight.h"

namespace {

using eng::Vector3;

// Shares one thrown item, parented to a hand at (10, 20), and a Knight whose catches count the
// landings. A test throws with Reset, then steps frames until the item hides again, which marks
// the landing.
class FlyingTreasureTest : public CutsceneWorldTest {
protected:
    void SetUp() override {
        Build();
        knight = eng::GameObject::Create("Knight")->AddComponent<Knight>();
        hand = eng::GameObject::Create("ThrowPoint");
        hand->transform()->SetPosition({10, 20, 0});
        eng::GameObject* item = eng::GameObject::Create("Item");
        // With false the item keeps its local offset instead of its world place, so it sits on the
        // hand and a throw starts at (10, 20).
        item->transform()->SetParent(hand->transform(), false);
        item->AddComponent<eng::SpriteRenderer>();
        ft = item->AddComponent<FlyingTreasure>();
        for (int i = 0; i < 14; ++i) ft->sprites.push_back("Intro/Treasure_" + std::to_string(i));
        // One frame lets the new components set themselves up before a test throws.
        Step();
    }
    Vector3 Pos() const { return ft->transform()->position(); }
    bool Shown() const { return ft->rend->enabled(); }

    Knight* knight = nullptr;
    eng::GameObject* hand = nullptr;
    FlyingTreasure* ft = nullptr;
};

TEST_F(FlyingTreasureTest, RestsHiddenUntilThrown) {
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(ft->InFlight());
    // Two seconds, longer than either flight time used here, so an unthrown item that was secretly
    // flying would have landed and been counted.
    Step(120);
    EXPECT_EQ(knight->catches, 0);
}

TEST_F(FlyingTreasureTest, ArcsHalfASineWideAndHighAndLandsOnce) {
    ft->Reset(5, 0.8f, 48);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(ft->rend->sprite, "Intro/Treasure_5");
    EXPECT_FLOAT_EQ(Pos().x, 10);
    EXPECT_FLOAT_EQ(Pos().y, 20);
    float top = 0;
    int frames = StepUntil(200, [&] {
        // The peak has to be sampled every frame, because the item is back down by the time the
        // wait ends.
        top = std::max(top, Pos().y);
        return !Shown();
    });
    // Float steps may fall a hair short of the arc's time: it lands then a frame later.
    EXPECT_NEAR(frames, CutsceneFrames(0.8f, 1.0f / 60.0f), 1);
    EXPECT_NEAR(top, 20 + 48, 0.1f) << "as high as asked";
    EXPECT_NEAR(Pos().x, 10 + ft->xDist, 1) << "it lands xDist along";
    EXPECT_EQ(knight->catches, 1);
    Step(60);
    EXPECT_EQ(knight->catches, 1) << "one catch per landing";
}

TEST_F(FlyingTreasureTest, AThrowInFlightRestartsFromWhereTheParentNowStands) {
    ft->Reset(0, 0.8f, 48);
    // 24 frames are 0.4 s, half of the 0.8 s flight, so the second throw comes in mid-air.
    Step(24);
    hand->transform()->SetPosition({60, 30, 0});
    ft->Reset(12, 0.75f, 32);
    EXPECT_FLOAT_EQ(Pos().x, 60);
    EXPECT_FLOAT_EQ(Pos().y, 30);
    EXPECT_EQ(ft->spriteShown, 12);
    StepUntil(200, [&] { return !Shown(); });
    // A first flight that still landed would make this 2.
    EXPECT_EQ(knight->catches, 1) << "the first flight never landed";
    EXPECT_NEAR(Pos().x, 60 + ft->xDist, 1);
}

// A start state and the velocity wanted after one steering step. Acceleration goes along the unit
// direction, then each axis is capped at 40: toward (10, 1) at 100 for 0.1 s adds (9.95, 0.995),
// so x goes from 40 to 49.95 and is cut to 40, while y stays 0.995.
struct SteerCase {
    const char* name;
    Vector3 pos, dest, vel;
    float accel;
    Vector3 want;
};

// One tenth of a second of steering.
const SteerCase STEER[] = {
    {"from rest toward the point", {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, 100, {10, 0, 0}},
    {"each axis capped on its own", {0, 0, 0}, {5, 5, 0}, {39, 39, 0}, 100, {40, 40, 0}},
    {"a cap on x leaves y free", {0, 0, 0}, {10, 1, 0}, {40, 0, 0}, 100, {40, 0.995f, 0}},
    {"the cap holds leftward too", {0, 0, 0}, {-3, 0, 0}, {-38, 0, 0}, 200, {-40, 0, 0}},
    {"on the point it coasts and flattens", {4, 4, 0}, {4, 4, 0}, {5, -3, 2}, 100, {5, -3, 0}},
    {"overshooting pulls it back", {12, 0, 0}, {10, 0, 0}, {30, 0, 0}, 100, {20, 0, 0}},
};

class BatSteerTest : public ::testing::TestWithParam<SteerCase> {};

TEST_P(BatSteerTest, Steer) {
    const SteerCase& c = GetParam();
    const Vector3 v = Bat::Steer(c.pos, c.dest, c.vel, c.accel, 0.1f);
    EXPECT_NEAR(v.x, c.want.x, 1e-3f) << c.name;
    EXPECT_NEAR(v.y, c.want.y, 1e-3f) << c.name;
    EXPECT_EQ(v.z, 0) << c.name;
    // On the point itself the direction has zero length, and dividing by that would give NaN.
    EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, BatSteerTest, ::testing::ValuesIn(STEER));

}  // namespace

namespace {

TEST(IntroAnimationData, HoldsEveryStateTheIntroPlays) {
    int checked = 0;
    for (const auto& c : eng::AnimatorRequirements::All()) {
        // rfind from position 0 matches only at the start, so this keeps names that begin with
        // "Intro".
        if (c.name.rfind("Intro", 0) != 0) continue;
        EXPECT_EQ(eng::AnimatorRequirements::Check(c), std::vector<std::string>{}) << c.name;
        ++checked;
    }
    // Without the count, a loop that matched no names would pass having checked nothing.
    EXPECT_EQ(checked, 5) << "the witch, the knight, his bag, the bat, its bubble";
}

}  // namespace
