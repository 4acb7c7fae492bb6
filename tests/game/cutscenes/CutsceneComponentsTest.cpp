// The story scenes' small parts: the sprite that darkens toward the right edge, the drop shadow,
// the air puff and the falling particle.
#include <cmath>
#include <string>

#include "CutsceneFixture.h"
#include "engine/core/Time.h"
#include "game/cutscenes/CutsceneAirPuff.h"
#include "game/cutscenes/CutsceneParticle.h"
#include "game/cutscenes/FadeToBlackSprite.h"
#include "game/cutscenes/Shadow.h"
#include "game/state/TimeKeeper.h"

namespace {

// Runs each small component on a sprite or bare object of its own, steps the world and compares
// the result with values worked out by hand. SetUp builds the world with its TimeKeeper, Sprite
// makes the drawn objects, and the derived particle fixture adds a factory for particles. Tests
// that loop over cases destroy the object and step once more before the next case, so nothing from
// one case is still running in the next. Lifetimes are checked from both sides, one frame before
// the end and one after it.
class CutsceneComponentsTest : public CutsceneWorldTest {
protected:
    void SetUp() override {
        Build();
        eng::GameObject::Create("TimeKeeper")->AddComponent<TimeKeeper>();
        // Gives the TimeKeeper a frame of its own before any test object exists.
        Step();
    }
    eng::SpriteRenderer* Sprite(const std::string& name, eng::Vector3 at, eng::Transform* parent = nullptr) {
        eng::GameObject* go = eng::GameObject::Create(name);
        // The parent is attached before the position is set, so the object ends up at the given
        // world position whatever attaching did to it.
        if (parent) go->transform()->SetParent(parent);
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<eng::SpriteRenderer>();
        r->sprite = "UI/Solid";
        return r;
    }
};

TEST_F(CutsceneComponentsTest, FadeToBlackSpriteDarkensAcrossTheLastColumns) {
    struct Case {
        float x, grey;
    };
    // Full brightness up to 192 and black from 224, falling evenly between: at 200 it is (224 -
    // 200) / 32 = 0.75.
    const Case cases[] = {{0, 1}, {192, 1}, {200, 0.75f}, {208, 0.5f}, {216, 0.25f}, {224, 0}, {224.5f, 0}, {400, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x));
        eng::SpriteRenderer* r = Sprite("Fading", {c.x, 50, 0});
        // Unequal channels and half alpha show that the component replaces the whole colour
        // instead of scaling it.
        r->color = {0.2f, 0.3f, 0.4f, 0.5f};
        r->gameObject()->AddComponent<FadeToBlackSprite>();
        Step();
        EXPECT_NEAR(r->color.r, c.grey, 1e-5f);
        EXPECT_EQ(r->color.r, r->color.g);
        EXPECT_EQ(r->color.g, r->color.b);
        EXPECT_EQ(r->color.a, 1.0f);
        eng::GameObject::Destroy(r->gameObject());
        Step();
    }
}

TEST_F(CutsceneComponentsTest, ShadowFollowsItsParentsLookAndPlace) {
    struct Case {
        const char* name;
        float parentRed;
        bool parentShown;
        float alpha;  // of the shadow, as a share of its intensity
    };
    // The parent's red stands for its brightness and is capped at 1: at 0.5 the alpha is 0.4 × 0.5
    // = 0.2, at 2.5 it stays 0.4. Hiding the parent switches the shadow's renderer off but leaves
    // its alpha alone.
    const Case cases[] = {
        {"lit", 1, true, 1},       {"darkened", 0.5f, true, 0.5f}, {"black", 0, true, 0},
        {"bright", 2.5f, true, 1}, {"hidden", 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SpriteRenderer* papa = Sprite("Knight", {10, 20, 0});
        eng::SpriteRenderer* rend = Sprite("KnightShadow", {0, 0, 0}, papa->transform());
        auto* shadow = rend->gameObject()->AddComponent<Shadow>();
        shadow->offset = {3, -2, 1};
        shadow->intensity = 0.4f;
        // The parent changes only after the shadow has already run a frame, so a look copied once
        // at the start would fail the checks below.
        Step();
        papa->sprite = "Cutscene/UnlockPadlock_1";
        papa->flipX = true;
        papa->color = {c.parentRed, 1, 1, 1};
        papa->SetEnabled(c.parentShown);
        papa->transform()->SetPosition({40, 8, 0});
        Step();
        EXPECT_EQ(rend->sprite, papa->sprite);
        EXPECT_TRUE(rend->flipX);
        EXPECT_NEAR(rend->color.a, 0.4f * c.alpha, 1e-5f);
        EXPECT_EQ(rend->color.r, 0.0f);
        EXPECT_EQ(rend->enabled(), c.parentShown);
        // Parent plus offset: 40 + 3, 8 - 2, 0 + 1. Carried along merely as a child, it would be
        // at (30, -12, 0).
        EXPECT_EQ(rend->transform()->position(), (eng::Vector3{43, 6, 1}));
        eng::GameObject::Destroy(papa->gameObject());
        Step();
    }
}

TEST_F(CutsceneComponentsTest, AirPuffDriftsBackwardsAndGoes) {
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE("facing " + std::to_string(facing));
        eng::GameObject* go = eng::GameObject::Create("Puff");
        go->transform()->SetLocalScale({facing, 1, 1});
        go->transform()->SetPosition({100, 50, 0});
        go->AddComponent<CutsceneAirPuff>();
        const int life = CutsceneFrames(CutsceneAirPuff::PUFF_LIFE, eng::Time::fixedStep);
        // One frame short of its life, the puff must still be there; the two steps further down
        // take it one frame past the end.
        Step(life - 1);
        ASSERT_TRUE(go->activeSelf());
        const float dx = go->transform()->position().x - 100;
        // Speed times the time flown, against the facing: a puff facing right has a negative dx.
        EXPECT_NEAR(dx, -facing * CutsceneAirPuff::PUFF_SPEED * (life - 1) * eng::Time::fixedStep, 0.5f)
            << "backwards from the way it faces";
        EXPECT_EQ(go->transform()->position().y, 50);
        Step(2);
        EXPECT_FALSE(go->activeSelf()) << "gone once its life is below 0";
        eng::GameObject::Destroy(go);
        Step();
    }
}

class CutsceneParticleTest : public CutsceneComponentsTest {
protected:
    CutsceneParticle* Make(float facing, bool randomize = false, bool ignoreTimeScale = false) {
        eng::GameObject* go = eng::GameObject::Create("Spark");
        // Kept inactive while the fields are filled in, so that the particle first wakes with its
        // final velocity, life and flags.
        go->SetActive(false);
        go->transform()->SetLocalScale({facing, 1, 1});
        go->transform()->SetPosition({0, 100, 0});
        auto* p = go->AddComponent<CutsceneParticle>();
        p->vel = {30, 40, 0};
        p->fallSpeed = 200;
        p->dTime = 0.41f;
        p->randomize = randomize;
        p->ignoreTimeScale = ignoreTimeScale;
        go->SetActive(true);
        return p;
    }
};

TEST_F(CutsceneParticleTest, FliesFallsAndGoesAtTheEndOfItsLife) {
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE("facing " + std::to_string(facing));
        CutsceneParticle* p = Make(facing);
        // No step has run since Make, so the mirroring happens on activation.
        EXPECT_EQ(p->vel.x, 30 * facing) << "a mirrored particle flies the other way";
        Step(5);
        const eng::Vector3 at = p->transform()->position();
        EXPECT_EQ(at.x > 0, facing > 0);
        EXPECT_LT(p->vel.y, 40) << "it falls";
        const int life = CutsceneFrames(0.41f, eng::Time::fixedStep);
        // Together with the 5 steps above this makes life - 1 frames, the last on which it must
        // still show.
        Step(life - 6);
        EXPECT_TRUE(p->gameObject()->activeSelf());
        Step(2);
        EXPECT_FALSE(p->gameObject()->activeSelf());
        // The end of its life only deactivates the object, which is why it can still be read above
        // and has to be destroyed here.
        eng::GameObject::Destroy(p->gameObject());
        Step();
    }
}

TEST_F(CutsceneParticleTest, ResetThrowsItAgainAsItWasMade) {
    CutsceneParticle* p = Make(-1);
    Step(10);
    p->Reset();
    // The mirrored velocity comes back as it was; mirroring it a second time would give +30.
    EXPECT_EQ(p->vel, (eng::Vector3{-30, 40, 0}));
    EXPECT_EQ(p->dTime, 0.41f);
    // Scattered: within the speed's reach of the made velocity, flat.
    CutsceneParticle* q = Make(1, true);
    // Each throw is measured from the made velocity (30, 40), whose length is 50, so scatter that
    // built up from one Reset to the next could leave that circle.
    for (int i = 0; i < 20; ++i) {
        q->Reset();
        const float dx = q->vel.x - 30, dy = q->vel.y - 40;
        EXPECT_LE(std::hypot(dx, dy), 50.0f + 1e-3f);
        EXPECT_EQ(q->vel.z, 0.0f);
    }
}

TEST_F(CutsceneParticleTest, OnlyAnUnscaledParticleMovesWhileTimeStands) {
    CutsceneParticle* scaled = Make(1);
    CutsceneParticle* unscaled = Make(1, false, true);
    Step();
    eng::Time::timeScale = 0;
    // Taken after time has stopped, so that movement from the first, normal step does not count.
    const eng::Vector3 a = scaled->transform()->position(), b = unscaled->transform()->position();
    Step(3);
    EXPECT_EQ(scaled->transform()->position(), a);
    EXPECT_NE(unscaled->transform()->position(), b);
}

}  // namespace
