// Keys (and the rule that only the last of a set stays) and the sword.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PickupFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/ImpactStar.h"
#include "game/world/MapContainer.h"

namespace {

using eng::GameObject;
using eng::Vector3;

// Checks keys, alone and as sets carried by several actors, and the sword from its drop to its
// cuts. For the sets, MakeCarrier gives actors a template key, Beat releases the copy and removes
// the carrier, and the next Step lets the key decide whether another carrier on screen makes it
// vanish. The sword is spawned, waited for and touched, after which it rides on the ball and
// strikes what it overlaps. Set-up runs in a Step, so fields a test wants seen there are changed
// between Spawn and the first Step.
constexpr float STEPS[] = {PickupTest::STEP_60, PickupTest::STEP_50};

// An actor the sword can cut: counts its answers.
class SwordTarget : public Hittable {
public:
    int swordHits = 0;
    void OnHitBySword() override { ++swordHits; }
};

// Adds the carriers and the set's template key to the pickup fixture. The helpers do not step, so
// a test decides in which frame a carrier gets its copy or a key looks around.
class KeySwordTest : public PickupTest {
protected:
    // An actor that carries a copy of contents until it is beaten.
    Hittable* MakeCarrier(Vector3 pos, GameObject* contents) {
        GameObject* go = GameObject::Create("Carrier");
        go->SetLayer(10);
        go->transform()->SetPosition(pos);
        go->AddComponent<eng::BoxCollider2D>()->SetSize({16, 16});
        Hittable* h = go->AddComponent<Hittable>();
        // Only the template is set here. The carrier makes its own copy in its first frame, so
        // contents must not be read before a Step.
        h->contentsPrefab = contents;
        return h;
    }
    // Its death: the contents fall out and it is gone.
    static void Beat(Hittable& carrier) {
        // Both lines run before the next Step, so when the released key looks for other carriers
        // this one no longer counts.
        carrier.ReleaseContents();
        carrier.gameObject()->SetActive(false);
    }
    // The set's template, as level data leaves it: an inactive key named "KeyMulti".
    GameObject* MultiKeyTemplate() {
        Key* k = Spawn<Key>("KeyMulti", {0, -100, 0});
        k->gameObject()->SetActive(false);
        return k->gameObject();
    }
    // Null when the carrier holds nothing; Active takes a null pointer and answers false.
    static Key* Released(Hittable& carrier) {
        return carrier.contents ? carrier.contents->GetComponent<Key>() : nullptr;
    }
};

}  // namespace

GLANCE_COMPONENT(SwordTarget, Hittable) {}

// --------------------------------------------------------------- keys

TEST_F(KeySwordTest, KeyGivesTheBallItsKey) {
    OpenHeld();
    Key* key = Spawn<Key>("Key", {100, 60, 0});
    Step(3);
    ASSERT_FALSE(ballRef().hasKey);
    ASSERT_TRUE(Touch(*key));
    EXPECT_TRUE(ballRef().hasKey);
    EXPECT_TRUE(key->collected);
    // The collect animation is looked for a frame after the touch, once the animator has moved on
    // to it.
    Step();
    EXPECT_TRUE(key->anim->GetCurrentAnimatorStateInfo(0).IsName("Key_Collect"));
}

TEST_F(KeySwordTest, OnlyTheLastCarrierOnScreenDropsAKeyThatStays) {
    struct Case {
        const char* what;
        float thirdX;  // the third carrier's place; the screen runs from x 0 to 256
        bool secondKeyStays;
    };
    // With the third carrier at x 200 the second key still has a rival on screen and vanishes. At
    // 400 the third is beyond the right edge at 256 and does not count, so the second key stays.
    for (Case c : {Case{"the third carrier is on screen", 200, false}, Case{"the third is off screen", 400, true}}) {
        SCOPED_TRACE(c.what);
        OpenHeld();
        GameObject* keyTemplate = MultiKeyTemplate();
        Hittable* carriers[] = {MakeCarrier({60, 60, 0}, keyTemplate), MakeCarrier({120, 60, 0}, keyTemplate),
                                MakeCarrier({c.thirdX, 60, 0}, keyTemplate)};
        Step();
        for (Hittable* h : carriers) ASSERT_EQ(h->contents->name, "KeyMulti");

        Beat(*carriers[0]);
        Step();
        // Holds in both cases, because the second carrier at x 120 is on screen either way.
        EXPECT_FALSE(Active(Released(*carriers[0]))) << "the first key vanishes at once";

        Beat(*carriers[1]);
        Step();
        Key* second = Released(*carriers[1]);
        EXPECT_EQ(Active(second), c.secondKeyStays);

        Beat(*carriers[2]);
        Step(3);
        Key* third = Released(*carriers[2]);
        ASSERT_TRUE(Active(third));
        // The key that stays drops the set's name and becomes an ordinary "Key".
        EXPECT_EQ(third->gameObject()->name, "Key");
        if (c.thirdX < 256) {
            ASSERT_TRUE(Touch(*third));
            EXPECT_TRUE(ballRef().hasKey);
        }
    }
}

TEST_F(KeySwordTest, TouchingAKeyOfASetWhileAnotherCarrierLivesTakesNothing) {
    OpenHeld();
    GameObject* keyTemplate = MultiKeyTemplate();
    Hittable* alive = MakeCarrier({60, 60, 0}, keyTemplate);
    Key* loose = Spawn<Key>("Key", {100, 60, 0}, {{"multiKey", true}});
    // Cleared before the first Step, or the set-up would find the living carrier and remove the
    // key before it could be touched. It is set again below so that the touch itself has to make
    // the check.
    loose->multiKey = false;  // slipped past the check at its set-up
    Step(3);
    loose->multiKey = true;
    // True here means the touch reached the key. It still gives nothing, and the key goes inactive
    // at once.
    ASSERT_TRUE(Touch(*loose));
    EXPECT_FALSE(ballRef().hasKey);
    EXPECT_FALSE(Active(loose));
    EXPECT_TRUE(Active(alive));
}

TEST_F(KeySwordTest, KeyDroppedInsideTheWallDriftsOutToTheBall) {
    OpenHeld(STEP_60, OverMaster::DIF_NORMAL, {40, 100, 0});
    // Above the grid everything reads as solid.
    Key* key = Spawn<Key>("Key", {100, 200, 0});
    Step();
    StepSeconds(0.5f);
    // Reads basePos because the key's visible position also hovers around it. The ball lies to the
    // lower left at (40, 100), so both coordinates have to shrink.
    EXPECT_LT(key->basePos.y, MapContainer::MAP_TOP);
    EXPECT_LT(key->basePos.x, 100);
}

TEST_F(KeySwordTest, KeyHoversAroundWhereItWasPut) {
    OpenHeld();
    Key* key = Spawn<Key>("Key", {100, 60, 0});
    float lo = 60, hi = 60;
    // Two seconds at 60 frames, long enough to see both the highest and the lowest point of the
    // hover.
    for (int i = 0; i < 120; ++i) {
        Step();
        lo = std::min(lo, key->transform()->position().y);
        hi = std::max(hi, key->transform()->position().y);
    }
    EXPECT_NEAR(lo, 60 - Key::KEY_HOVER, 0.1f);
    EXPECT_NEAR(hi, 60 + Key::KEY_HOVER, 0.1f);
}

// --------------------------------------------------------------- the sword

TEST_F(KeySwordTest, SwordCanBeTakenOnlyAfterHalfASecond) {
    for (float dt : STEPS) {
        SCOPED_TRACE(dt);
        OpenHeld(dt, OverMaster::DIF_NORMAL, {400, 100, 0});
        Sword* sword = Spawn<Sword>("Sword", {100, 40, 0});
        Step();
        // The screen is 256 wide, so from x 100 its middle at 128 lies to the right.
        EXPECT_GT(sword->vel.x, 0) << "hops towards the middle of the screen";
        int frames = 1;
        // One frame has already run, and the half step taken off keeps rounding from adding a
        // pass. With a step of 0.02 the passes are 1 to 24 and end after 25 frames; at 60 a second
        // they are 1 to 29 and end after 30, both exactly half a second.
        for (; frames * dt < 0.5f - dt / 2; ++frames) {
            EXPECT_FALSE(Touch(*sword)) << frames;
            // Goes past the collider check in Touch, so the sword must refuse by its own timer
            // too.
            sword->OnHit();  // the sweep of some other answer
            ASSERT_FALSE(sword->collected) << frames;
            Step();
        }
        Step();
        // Exactly zero is wanted: the timer stops there and does not run on below it, whichever
        // step is used.
        EXPECT_EQ(sword->colliderActiveTimer, 0);
        ASSERT_TRUE(Touch(*sword));
        EXPECT_TRUE(sword->collected);
        EXPECT_EQ(ballRef().status, Ball::STATUS_SWORD);
        EXPECT_FLOAT_EQ(ballRef().speed, Ball::SWORD_SPEED);
        EXPECT_EQ(sword->transform()->parent(), ballRef().transform());
        EXPECT_EQ(sword->transform()->localPosition(), Vector3());
        EXPECT_TRUE(sword->sounds[Sword::SOUND_SPIN]->loop());
        EXPECT_TRUE(log.Contains("Registering achievement #" + std::to_string(OverMaster::AC_GETSWORD)));
    }
}

TEST_F(KeySwordTest, CarriedSwordCutsWhatItOverlapsEveryFrameAndCollectsPickups) {
    OpenHeld(STEP_60, OverMaster::DIF_NORMAL, {100, 60, 0});
    Sword* sword = Spawn<Sword>("Sword", {100, 60, 0});
    Step();
    // Cuts the half-second wait short; the Step after it lets the collider come on.
    sword->colliderActiveTimer = 0;
    Step();
    ASSERT_TRUE(Touch(*sword));

    GameObject* enemy = GameObject::Create("Enemy");
    enemy->SetLayer(10);
    enemy->transform()->SetPosition({112, 60, 0});
    enemy->AddComponent<eng::BoxCollider2D>()->SetSize({8, 8});
    SwordTarget* target = enemy->AddComponent<SwordTarget>();
    Gem* gem = Spawn<Gem>("Gem", {90, 60, 0});
    // The enemy's box begins at x 108, within reach of the sword at 100, and is struck in each of
    // the four frames. The gem needs three of them before its collider is on, which leaves time
    // for the sword to take it.
    Step(4);
    EXPECT_TRUE(gem->collected);
    EXPECT_EQ(target->swordHits, 4);
    const int stars = [] {
        int n = 0;
        for (auto* s : GameObject::FindObjectsOfType<ImpactStar>()) n += s != nullptr;
        return n;
    }();
    EXPECT_GT(stars, 0);

    // Moved far away, so the count has to stay at 4 although two more frames run.
    enemy->transform()->SetPosition({200, 60, 0});
    Step(2);
    EXPECT_EQ(target->swordHits, 4) << "out of reach";
}

TEST_F(KeySwordTest, SixteenSpinDirectionsFromFourDrawings) {
    OpenHeld();
    Sword* sword = Spawn<Sword>("Sword", {100, 60, 0});
    Step();
    struct Case {
        float angle;
        int drawing;
        float turn;
    };
    // Sixteen directions are 22.5 degrees apart and the nearest one wins: 11 rounds to 0 and 12 to
    // 1. The remainder by four picks the drawing, and each full four add a quarter turn. So 348 is
    // direction 15, drawing 3 turned by -270, while 350 and -10 round up to a whole circle and so
    // to 0. 765 is 45 after two turns, which gives drawing 2.
    const Case cases[] = {{0, 0, 0},   {11, 0, 0},     {12, 1, 0},  {22.5f, 1, 0},  {90, 0, -90},
                          {-10, 0, 0}, {348, 3, -270}, {350, 0, 0}, {180, 0, -180}, {720 + 45, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        sword->UpdateSprite(c.angle);
        EXPECT_EQ(sword->rend->sprite, sword->sprites[static_cast<size_t>(c.drawing)]);
        // Compared modulo 360, since a rotation reported as 90 is the same as -270.
        EXPECT_FLOAT_EQ(std::fmod(sword->rend->transform()->localRotation() - c.turn, 360.0f), 0);
    }
}
