// The winged shield bearers and the javelin throwers as levels place them: from their prefabs in
// the fixture level, each finds the children, pictures, sounds and animations its code looks up.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/Centurion.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/Langston.h"
#include "game/enemies/ProjectileJavelin.h"
#include "game/enemies/Shieldwing.h"
#include "game/enemies/ShieldwingBlue.h"
#include "game/enemies/ShieldwingGreen.h"
#include "game/enemies/ShieldwingRed.h"
#include "game/enemies/Tribune.h"

namespace {

// Cuts the folder off a sprite path, because the class finds the wing-beat digit by its index in
// the bare frame name. A path ending in "/ShieldwingRed_F1" becomes "ShieldwingRed_F1", where the
// digit stands at index 15; a name without a slash comes back whole.
std::string FrameOf(const std::string& sprite) {
    const size_t slash = sprite.rfind('/');
    return slash == std::string::npos ? sprite : sprite.substr(slash + 1);
}

// A non-null answer from the library is not enough: it can hold a placeholder for a picture, so a
// sprite counts as having art only when it is found and is not one of those.
bool HasArt(const std::string& sprite) {
    const eng::Sprite* s = eng::SpriteLibrary::Instance().Find(sprite);
    return s && !s->placeholder;
}

// Looks at animator layer 0 only. A null animator counts as not playing, so callers get a failed
// expectation instead of a crash.
bool Plays(eng::Animator* a, const std::string& state) {
    return a && a->GetCurrentAnimatorStateInfo(0).IsName(state);
}

class ShieldwingPrefabTest : public GroundEnemyLevelTest {
protected:
    // The pictures are looked up in the real sheets.
    void SetUp() override {
        // The sprite library is one instance shared by the whole test program, so the root in
        // force is kept here and put back in TearDown. Otherwise later tests would look their
        // pictures up in this folder.
        previousRoot = lib.Root();
        lib.SetRoot(std::string(GLANCE_ASSETS_DIR) + "/sprites");
    }
    void TearDown() override { lib.SetRoot(previousRoot); }
    eng::SpriteLibrary& lib = eng::SpriteLibrary::Instance();
    std::string previousRoot;

    // T may be a base of the placed kind, as when "ShieldwingRed" is placed as a ShieldwingBase.
    // The EXPECT only records a failure and null is still returned, so callers must assert on the
    // result before they use it.
    template <class T>
    T* PlaceAt(const std::string& name, eng::Vector3 at) {
        T* e = Place<T>(name, at);
        EXPECT_NE(e, nullptr) << name << " is no " << name;
        return e;
    }
};

// ---------------------------------------------------------------- the winged bearers

struct WingCase {
    // Serves as prefab name, as the name of the animation data, and as the prefix of the states
    // "_Fly" and "_Die".
    const char* kind;
    size_t shieldPictures;
    size_t sounds;
    bool overlay;
    // The shield's rise over the body for each wing-beat frame, read the way the class reads it.
    std::function<float(const std::string&, int)> lift;
    // Compared as a whole set, so a missing rise and an extra one both fail. The plain kind's
    // digits 0 to 4 lift 2, 4, 5, 3 and 1, which gives 1 to 5. A name that cannot be read lifts 0,
    // which is foreign to every set here but blue's.
    std::set<float> lifts;  // every rise a full wing beat shows
};

const std::vector<WingCase>& WingCases() {
    static const std::vector<WingCase> cases = {
        {"Shieldwing", 9, 4, true, ShieldwingBase::FrameLift, {1, 2, 3, 4, 5}},
        {"ShieldwingGreen", 9, 4, true, ShieldwingBase::FrameLift, {1, 2, 3, 4, 5}},
        {"ShieldwingRed", 9, 5, true, ShieldwingBase::FrameLift, {1, 2, 3, 4, 5}},
        {"ShieldwingBlue", 4, 3, false, ShieldwingBlue::FrameDrop, {-1, 0, 1}},
    };
    return cases;
}

// All four kinds go through the same level one after another, so each pass ends by switching off
// what it placed.
TEST_F(ShieldwingPrefabTest, EachWingedBearerFlapsItsBodyAndCarriesItsShield) {
    OpenAndPlay();
    PutBall({120, 100, 0});
    for (const WingCase& c : WingCases()) {
        SCOPED_TRACE(c.kind);
        auto* w = PlaceAt<ShieldwingBase>(c.kind, {200, 100, 0});
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->mySprite && w->shieldSprite);
        // The body is its own child: the picture and the animation are taken from it.
        ASSERT_TRUE(w->rend && w->anim);
        EXPECT_EQ(w->rend->gameObject(), w->mySprite.Get());
        EXPECT_EQ(w->anim->gameObject(), w->mySprite.Get());
        ASSERT_TRUE(w->shieldSpriteRend);
        EXPECT_EQ(w->shieldSpriteRend->gameObject(), w->shieldSprite.Get());
        EXPECT_EQ(w->sounds.size(), c.sounds);
        // The cast reduces the handle to present or absent, so it can be compared with the table;
        // blue is the kind that must have no overlay.
        EXPECT_EQ(static_cast<bool>(w->turnOverlay), c.overlay);
        if (w->turnOverlay) {
            EXPECT_FALSE(w->turnOverlay->activeSelf()) << "hidden until it turns";
            EXPECT_TRUE(HasArt(w->turnOverlay->GetComponent<eng::SpriteRenderer>()->sprite));
        }
        ASSERT_EQ(w->shieldSprites.size(), c.shieldPictures);
        for (const std::string& s : w->shieldSprites) EXPECT_TRUE(HasArt(s)) << s;
        ExpectAnimationData(c.kind);
        EXPECT_TRUE(Plays(w->anim, std::string(c.kind) + "_Fly"));

        // A whole wing beat: each frame's digit lies where the class reads it, and the shield
        // rises and falls with it.
        std::set<float> seen;
        // The 40 steps have to span at least one full beat, or the set of rises seen stays
        // incomplete and the comparison after the loop fails.
        for (int i = 0; i < 40; ++i) {
            Step();
            const std::string frame = FrameOf(w->rend->sprite);
            EXPECT_TRUE(HasArt(w->rend->sprite)) << frame;
            // The lift is computed from the frame now on the body with the prefab's own offset, so
            // a wrong spriteNumOffset shows up as wrong rises.
            seen.insert(c.lift(frame, w->spriteNumOffset));
            const std::string& shown = w->shieldSpriteRend->sprite;
            EXPECT_NE(std::find(w->shieldSprites.begin(), w->shieldSprites.end(), shown), w->shieldSprites.end())
                << "the shield shows " << shown;
        }
        EXPECT_EQ(seen, c.lifts);

        // Its death plays on the body and the shield comes loose.
        w->OnHitBySword();
        Step();
        EXPECT_EQ(w->health, 0);
        EXPECT_TRUE(Plays(w->anim, std::string(c.kind) + "_Die"));
        EXPECT_EQ(w->shieldSprite->transform()->parent(), nullptr);
        // The shield has no parent any more, so switching off the bearer does not reach it; it
        // needs its own call or it would stay in the level for the next kind.
        w->gameObject()->SetActive(false);
        w->shieldSprite->SetActive(false);
    }
}

// Blue is left out because it has no overlay. The ball jumps from x 120 to x 300 past a bearer
// placed at 200; the overlay must appear within 10 steps and be gone within 30 more. StepUntil
// answers a negative number when its limit runs out.
TEST_F(ShieldwingPrefabTest, TheTurnOverlayShowsWhileTheBallCrossesOver) {
    OpenAndPlay();
    PutBall({120, 100, 0});
    for (const char* kind : {"Shieldwing", "ShieldwingGreen", "ShieldwingRed"}) {
        SCOPED_TRACE(kind);
        auto* w = PlaceAt<ShieldwingBase>(kind, {200, 100, 0});
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->turnOverlay);
        // One step with the ball still on the left, so that the move to 300 is a change of side
        // the bearer can notice.
        Step();
        PutBall({300, 100, 0});
        ASSERT_GE(StepUntil([&] { return w->turnOverlay->activeSelf(); }, 10), 0);
        ASSERT_GE(StepUntil([&] { return !w->turnOverlay->activeSelf(); }, 30), 0);
        // Back to the left, so the next kind starts from the same side as this one did.
        PutBall({120, 100, 0});
        w->gameObject()->SetActive(false);
    }
}

// ---------------------------------------------------------------- the javelin throwers

struct ThrowerCase {
    const char* kind;
    size_t sounds;
    const char* hardRest;  // what the shielded body goes back to once a turn has played out
};

const ThrowerCase THROWERS[] = {
    {"Langston", 5, "LangstonShield_Walk"},
    {"Tribune", 6, nullptr},  // it goes back to its hop, whichever way that goes
    {"Centurion", 5, "CenturionShield_Walk"},
};

// Finds the javelin in flight by its being active, since waiting ones are inactive. Empty slots
// are skipped, the first active one in pool order wins, and null means nothing has been thrown
// yet.
ProjectileJavelin* Thrown(JavelinThrower* t) {
    for (auto& go : t->projectile)
        if (go && go->activeSelf()) return go->GetComponent<ProjectileJavelin>();
    return nullptr;
}

// Follows one throw in order: overlay hidden, overlay raised within 200 steps, a javelin active
// within 120 more, overlay hidden again. The pool is checked before the first step, while all of
// it is still waiting.
TEST_F(ShieldwingPrefabTest, EachThrowerRaisesItsJavelinAndThrowsOneOfItsPool) {
    OpenAndPlay();
    for (const ThrowerCase& c : THROWERS) {
        SCOPED_TRACE(c.kind);
        PutBall({60, 40, 0});
        auto* t = PlaceAt<JavelinThrower>(c.kind, {190, 40, 0});
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->sounds.size(), c.sounds);
        ExpectAnimationData(c.kind);
        ExpectAnimationData("LangstonJavelinOverlay");
        ASSERT_TRUE(t->javelinOverlayAnim && t->javelinOverlayRend);
        EXPECT_FALSE(t->OverlayShown()) << "lowered at first";
        ASSERT_EQ(t->projectile.size(), 2u);
        for (auto& go : t->projectile) {
            ASSERT_TRUE(go);
            auto* j = go->GetComponent<ProjectileJavelin>();
            ASSERT_NE(j, nullptr);
            EXPECT_EQ(j->javelinSprites.size(), 8u);
            for (const std::string& s : j->javelinSprites) EXPECT_TRUE(HasArt(s)) << s;
            EXPECT_NE(go->GetComponentInChildren<eng::BoxCollider2D>(true), nullptr);
            EXPECT_EQ(j->sounds.size(), 2u);
        }

        ASSERT_GE(StepUntil([&] { return t->OverlayShown(); }, 200), 0);
        EXPECT_TRUE(Plays(t->javelinOverlayAnim, JavelinThrower::OVERLAY_APPEAR));
        EXPECT_TRUE(HasArt(t->javelinOverlayRend->sprite));
        ASSERT_GE(StepUntil([&] { return Thrown(t) != nullptr; }, 120), 0);
        // Cannot be null here, as the wait just above ended on this very condition.
        ProjectileJavelin* j = Thrown(t);
        EXPECT_FALSE(t->OverlayShown()) << "lowered once thrown";
        EXPECT_TRUE(HasArt(j->rend->sprite));
        EXPECT_NE(j->rend->gameObject(), j->gameObject()) << "the picture turns on its own child";
        // The ball is at x 60 and the thrower was placed at 190, so a throw toward the ball has a
        // negative x speed.
        EXPECT_LT(j->vel.x, 0) << "toward the ball";
        t->gameObject()->SetActive(false);
        j->gameObject()->SetActive(false);
    }
}

class ShieldwingPrefabHardTest : public ShieldwingPrefabTest {};

TEST_F(ShieldwingPrefabHardTest, AShieldedThrowerWalksOnOnceItsTurnHasPlayedOut) {
    // The difficulty is set as the level opens, before any thrower is placed, because the shielded
    // body this test looks at belongs to hard.
    OpenLevel(1.0f / 60.0f, OverMaster::DIF_HARD);
    Play();
    for (const ThrowerCase& c : THROWERS) {
        SCOPED_TRACE(c.kind);
        PutBall({60, 40, 0});
        auto* t = PlaceAt<JavelinThrower>(c.kind, {190, 40, 0});
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->rend->sprite, t->startSprite);
        EXPECT_TRUE(HasArt(t->startSprite));
        const std::string turn = std::string(c.kind) + "Shield_Turn";
        // The ball goes behind it: after a while it turns, and then goes back to its pace.
        PutBall({260, 40, 0});
        // At 60 steps a second this allows 2 s for the turn to begin and then 0.5 s for it to play
        // out. Waiting for the start first matters: before it, "not turning" is already true.
        ASSERT_GE(StepUntil([&] { return Plays(t->anim, turn); }, 120), 0);
        ASSERT_GE(StepUntil([&] { return !Plays(t->anim, turn); }, 30), 0);
        // For the Tribune the name is asked of the thrower itself, and only now that the turn is
        // over, since its rest depends on the hop it is in.
        const std::string rest = c.hardRest ? c.hardRest : t->BodyAnimation(t->RestAnimation());
        EXPECT_TRUE(Plays(t->anim, rest)) << rest;
        t->gameObject()->SetActive(false);
        // A javelin may have been thrown during the wait, so the whole pool is switched off and
        // not just the thrower.
        for (auto& go : t->projectile)
            if (go) go->SetActive(false);
    }
}

}  // namespace
