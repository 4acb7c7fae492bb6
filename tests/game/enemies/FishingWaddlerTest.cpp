// The fisherman and his old boot: the line's course down and up at both test steps, the boot
// hooked from the pit below and dropped at the top, knocked off on the way, its five hits with
// their own short gap, the fisherman's single touch, and the achievement for sparing him,
// registered once when the level ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/enemies/FishingWaddler.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/OldBoot.h"

namespace {
const eng::Vector3 LINE_AT{14, 10, 0};  // the pole's tip, in front of and above his centre
const eng::Vector3 HOOK_AT{14, 9, 0};
constexpr int RIG_ROWS = 13;  // two rows below y 0: the pit under the line reaches y -16
constexpr int PIT_COLUMN = 11;
const std::string ACHIEVEMENT_LINE = "Registering achievement #" + std::to_string(OverMaster::AC_SPAREFISHERMAN);
}  // namespace

class FishingWaddlerTest : public GroundEnemyTest {
protected:
    FishingWaddlerTest() {
        // A floor at y 0..16 with a pit under the line, down to a floor at y -32..-16.
        grid->mapHeight = RIG_ROWS;
        grid->map.assign(GRID_W, std::vector<int>(RIG_ROWS, MapContainer::EMPTY));
        for (int c = 0; c < GRID_W; ++c) {
            grid->map[c][FLOOR_ROW] = c == PIT_COLUMN ? MapContainer::EMPTY : MapContainer::SOLID;
            grid->map[c][RIG_ROWS - 1] = MapContainer::SOLID;
        }
    }

    // The fisherman facing left at x 200 on a ledge top at y 100 (so his line hangs over the pit
    // column at x 186), his line and hook, and the boot: in the pit, or on the floor beside it.
    void MakeRig(bool bootInPit) {
        fisher = Spawn<FishinWaddler>({200, 108, 0}, false, "FishinWaddler");
        auto child = [&](const std::string& name, eng::Vector3 at) {
            eng::GameObject* go = eng::GameObject::Create(name);
            go->transform()->SetParent(fisher->transform(), false);
            go->transform()->SetLocalPosition(at);
            return go;
        };
        line = child("FishinLine", LINE_AT);
        hook = child("FishinHook", HOOK_AT);
        fisher->fishinLine = line;
        fisher->fishinHook = hook;
        // Under the hook, mirrored by his facing left.
        const float hookX = 200 - HOOK_AT.x;
        boot = Spawn<FishinOldBoot>(bootInPit ? eng::Vector3{hookX - 1, -10, 0} : eng::Vector3{120, 22, 0}, false,
                                    "FishinOldBoot");
        boot->gameObject()->GetComponent<eng::BoxCollider2D>()->SetSize({12, 12});
        boot->fishinHook = hook;
        Step();
    }
    float LineWorldBottom() const { return hook->transform()->position().y; }

    const eng::Vector3 boot_offset{-1, -4, 0};
    FishinWaddler* fisher = nullptr;
    FishinOldBoot* boot = nullptr;
    eng::GameObject* line = nullptr;
    eng::GameObject* hook = nullptr;
};

TEST_P(FishingWaddlerTest, TheLineGoesDownTheSameWayAtEitherStep) {
    MakeRig(true);
    ASSERT_EQ(fisher->state, FishinWaddler::ST_WAITING);
    const int start = StepUntil([&] { return fisher->state == FishinWaddler::ST_LOWERING; }, Frames(2));
    ASSERT_GE(start, 0);
    EXPECT_NEAR((start + 1) * dt(), FishinWaddler::FISHIN_WAIT_TIME, 1.5f * dt());
    // From 30 units a second, gaining 60 a second: the time to the bottom solves
    // v t + g t^2 / 2 = 144.
    const float v = FishinWaddler::LINE_SPEED_LOWER, g = FishinWaddler::LINE_SPEED_GAIN;
    const float L = FishinWaddler::LINE_BOTTOM;
    const float down = (-v + std::sqrt(v * v + 2 * g * L)) / g;
    const int bottom = StepUntil([&] { return fisher->state == FishinWaddler::ST_RAISING; }, Frames(4));
    ASSERT_GE(bottom, 0);
    EXPECT_NEAR(bottom * dt(), down, 2 * dt());
    EXPECT_FLOAT_EQ(fisher->lineLength, L + fisher->lineSpeed * dt()) << "clamped, then one step up";
}

TEST_P(FishingWaddlerTest, TheLineHooksTheBootInThePitCarriesItUpAndDropsIt) {
    MakeRig(true);
    ASSERT_EQ(boot->state, FishinOldBoot::ST_FALLING);
    ASSERT_LT(boot->transform()->position().y, 0);
    ASSERT_GE(StepUntil([&] { return fisher->state == FishinWaddler::ST_RAISING; }, Frames(5)), 0);
    EXPECT_EQ(boot->state, FishinOldBoot::ST_HOOKED);
    EXPECT_EQ(boot->GetVel(), (eng::Vector3{0, 1, 0}));
    // Up at 30 units a second, with the boot hanging under the hook.
    const int top = StepUntil(
        [&] {
            if (boot->state == FishinOldBoot::ST_HOOKED) {
                const eng::Vector3 want = hook->transform()->position() + boot_offset;
                EXPECT_NEAR(boot->transform()->position().y, want.y, 1.5f);
                EXPECT_NEAR(boot->transform()->position().x, want.x, 0.01f);
            }
            return fisher->state == FishinWaddler::ST_WAITING;
        },
        Frames(8));
    ASSERT_GE(top, 0);
    EXPECT_NEAR(top * dt(), FishinWaddler::LINE_BOTTOM / -FishinWaddler::LINE_SPEED_RAISE, 3 * dt());
    EXPECT_EQ(boot->state, FishinOldBoot::ST_FALLING) << "dropped at the top";
    EXPECT_EQ(boot->GetVel(), (eng::Vector3{0, -1, 0}));
    // It falls back into the pit, ready for the next cast.
    Step(Frames(2));
    EXPECT_LT(boot->transform()->position().y, 0);
}

TEST_P(FishingWaddlerTest, AKnockedOffBootSendsTheLineUpFaster) {
    MakeRig(true);
    ASSERT_GE(StepUntil([&] { return fisher->state == FishinWaddler::ST_RAISING; }, Frames(5)), 0);
    Step(Frames(1));
    ASSERT_EQ(Touch(boot, Side::Below), Outcome::EnemyHurt);
    EXPECT_EQ(boot->state, FishinOldBoot::ST_FALLING);
    Step();
    EXPECT_FLOAT_EQ(fisher->lineSpeed, FishinWaddler::LINE_SPEED_RAISE_EMPTY);
}

TEST_P(FishingWaddlerTest, AnEmptyHookStillGoesDownAndComesBack) {
    // The boot never reached the pit: it lies on the floor above y 0 and stays there.
    MakeRig(false);
    ASSERT_GE(StepUntil([&] { return fisher->state == FishinWaddler::ST_RAISING; }, Frames(5)), 0);
    EXPECT_EQ(boot->state, FishinOldBoot::ST_FALLING);
    ASSERT_GE(StepUntil([&] { return fisher->state == FishinWaddler::ST_WAITING; }, Frames(5)), 0);
    EXPECT_GE(boot->transform()->position().y, 0);
}

TEST_P(FishingWaddlerTest, TheLineReachesItsHookAtEveryLength) {
    MakeRig(true);
    for (int len : {0, 1, 37, 144}) {
        fisher->SetLineLength(len);
        const float l = static_cast<float>(len);
        EXPECT_FLOAT_EQ(hook->transform()->localPosition().y, HOOK_AT.y - l) << len;
        EXPECT_FLOAT_EQ(line->transform()->localScale().y, l + 1) << len;
        // The one-unit line, centred, spans from the pole's tip down to the hook's base.
        const float lineTop = line->transform()->localPosition().y + (l + 1) / 2;
        const float lineBottom = line->transform()->localPosition().y - (l + 1) / 2;
        EXPECT_FLOAT_EQ(lineTop, LINE_AT.y) << len;
        EXPECT_FLOAT_EQ(lineBottom, HOOK_AT.y - l) << len;
    }
}

TEST_P(FishingWaddlerTest, SparingHimIsRegisteredOnceWhenTheLevelEnds) {
    DifficultyStandIn d(OverMaster::DIF_NORMAL);
    struct Case {
        const char* name;
        bool touched;
        int registered;
    } cases[] = {{"spared", false, 1}, {"touched", true, 0}};
    for (const Case& c : cases) {
        MakeRig(true);
        if (c.touched) {
            ASSERT_EQ(Touch(fisher, Side::Back), Outcome::EnemyHurt) << c.name;
        }
        eng::LogCapture log;
        Step(Frames(0.5f));
        master->levelEnded = true;
        Step(Frames(1));
        int n = 0;
        for (const std::string& l : log.Lines()) n += l.find(ACHIEVEMENT_LINE) != std::string::npos ? 1 : 0;
        EXPECT_EQ(n, c.registered) << c.name;
        master->levelEnded = false;
        fisher->gameObject()->SetActive(false);
        boot->gameObject()->SetActive(false);
    }
}

TEST_P(FishingWaddlerTest, AnyTouchKillsHimAndHeIsNoEnemyTheLevelCounts) {
    for (Side side : {Side::Front, Side::Back, Side::Above, Side::Below}) {
        MakeRig(true);
        EXPECT_FALSE(Standing(fisher)) << "never in the level's list";
        EXPECT_EQ(Touch(fisher, side), Outcome::EnemyHurt) << Name(side);
        EXPECT_EQ(fisher->health, 0) << Name(side);
        const float len = fisher->lineLength;
        Step(Frames(1));
        EXPECT_EQ(fisher->lineLength, len) << "the line stops";
        fisher->gameObject()->SetActive(false);
        boot->gameObject()->SetActive(false);
    }
}

TEST_P(FishingWaddlerTest, TheBootTakesFiveHitsAtMostOneATenthOfASecond) {
    MakeRig(false);
    eng::GameObject* loot = eng::GameObject::Create("Loot");
    loot->SetActive(false);
    loot->transform()->SetParent(boot->transform());
    boot->contents = loot;
    Step(Frames(1));  // on the floor
    struct Hit {
        Side side;
        float vy;  // the boot's speed after it
    } hits[] = {{Side::Above, FishinOldBoot::OLDBOOT_PUSHED_DOWN},
                {Side::Below, FishinOldBoot::OLDBOOT_THROWN_UP},
                {Side::Front, FishinOldBoot::OLDBOOT_THROWN_UP},
                {Side::Back, FishinOldBoot::OLDBOOT_THROWN_UP},
                {Side::Above, FishinOldBoot::OLDBOOT_PUSHED_DOWN}};
    int health = FishinOldBoot::OLDBOOT_HEALTH;
    for (const Hit& h : hits) {
        ASSERT_EQ(Touch(boot, h.side), Outcome::EnemyHurt) << Name(h.side);
        --health;
        EXPECT_EQ(boot->health, health) << Name(h.side);
        EXPECT_FLOAT_EQ(boot->vel.y, h.vy) << Name(h.side);
        EXPECT_FALSE(boot->isFlashing) << "no flash";
        if (health > 0) {
            EXPECT_EQ(Touch(boot, h.side), Outcome::Bounce) << "a second hit at once does nothing";
            EXPECT_EQ(boot->health, health);
            Step(Frames(FishinOldBoot::OLDBOOT_HIT_GAP) + 1);
        }
    }
    EXPECT_EQ(boot->health, 0);
    EXPECT_TRUE(loot->activeSelf()) << "its contents come out";
    EXPECT_NEAR(loot->transform()->position().y, boot->transform()->position().y + FishinOldBoot::OLDBOOT_CONTENTS_LIFT,
                0.01f);
    EXPECT_EQ(Played(CLIP_DIE), FishinOldBoot::OLDBOOT_HEALTH + 1) << "a thud each hit, and its death";
}

GROUND_ENEMY_STEPS(FishingWaddlerTest);

class FishingWaddlerLevelTest : public GroundEnemyLevelTest {};

TEST_F(FishingWaddlerLevelTest, PrefabHoldsHisGearAndTheBootLeavesTheHook) {
    OpenAndPlay();
    eng::LogCapture log;
    FishinWaddler* f = Place<FishinWaddler>("FishinWaddler", {100, 58, 0});
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->fishinLine && f->fishinHook);
    ASSERT_TRUE(f->boot) << "found by its name";
    ASSERT_TRUE(f->poleAnim) << "the pole's animation player";
    EXPECT_EQ(f->boot->transform()->parent(), nullptr) << "off the hook at set-up";
    EXPECT_EQ(f->boot->fishinHook.Get(), f->fishinHook.Get());
    EXPECT_TRUE(f->boot->contents) << "the boot carries something";
    EXPECT_TRUE(f->dontAddToEnemyList);
    Step(60);
    EXPECT_TRUE(f->poleAnim->enabled());
    ExpectAnimationData("FishinWaddler");
    EXPECT_FALSE(log.Contains("no state"));
    EXPECT_FALSE(log.Contains("finds no object"));
}
