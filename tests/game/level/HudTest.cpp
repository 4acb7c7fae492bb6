// The HUD pieces the level controller drives: the pause button, the hearts and the gem meter.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/ui/LifeMeter.h"
#include "game/ui/LifeMeterNode.h"
#include "game/ui/Meter.h"
#include "game/ui/MouseEffect.h"
#include "game/ui/PauseButton.h"
#include "game/ui/VersionNumber.h"

namespace {

using Hud = LevelTest;

// Where the pause button is on the default 1920 x 1080 screen, as a script writes it (y down).
std::string PauseButtonPointer(const char* what) {
    eng::Vector3 w = eng::GameObject::Find("PauseButton")->transform()->position();
    eng::Vector3 s = eng::Camera::main()->WorldToScreenPoint(w);
    // Screen points have y up while the script counts y down from the top, so a button at screen y
    // 1000 is written as 80. The level must be open, as the button and the camera are looked up in
    // it.
    return std::string("pointer ") + what + " " + std::to_string(s.x) + " " + std::to_string(1080 - s.y);
}

TEST_F(Hud, TouchingThePauseButtonPausesAndAnUnclickableOneRefuses) {
    OpenAndPlay();
    PauseButton& button = *gm().pauseButton;
    // Press and release are given a frame each, so the button sees a whole click.
    Next(PauseButtonPointer("down"));
    Step();
    Next(PauseButtonPointer("up"));
    Step();
    EXPECT_TRUE(GameMaster::gamePaused);
    EXPECT_TRUE(gm().pauseDimmer->activeSelf());
    // PauseGame is a toggle: called while paused, it resumes play.
    gm().PauseGame();
    ASSERT_FALSE(GameMaster::gamePaused);
    Step(3);

    // An unclickable button is drawn at half opacity and its collider is off, so the same press
    // and release as before must leave the game running.
    gm().SetPauseButtonClickable(false);
    EXPECT_FLOAT_EQ(button.rend->color.a, 0.5f);
    EXPECT_FALSE(button.coll->enabled());
    EXPECT_FALSE(gm().PauseButtonClickable());
    Next(PauseButtonPointer("down"));
    Step();
    Next(PauseButtonPointer("up"));
    Step();
    EXPECT_FALSE(GameMaster::gamePaused);
    gm().SetPauseButtonClickable(true);
    EXPECT_FLOAT_EQ(button.rend->color.a, 1);
    EXPECT_TRUE(button.coll->enabled());
}

TEST_F(Hud, ThePauseButtonDoesNothingAfterTheLevelEnds) {
    OpenAndPlay();
    gm().levelEnded = true;
    // DoClick is called directly, without the pointer, so it is levelEnded that has to refuse the
    // pause.
    gm().pauseButton->DoClick();
    EXPECT_FALSE(GameMaster::gamePaused);
}

TEST_F(Hud, HeartsShowTheHealthAndTheLastOneBlinks) {
    OpenAndPlay();
    LifeMeter& meter = *gm().lifeMeter;
    ASSERT_EQ(meter.nodes.size(), 5u);
    struct Case {
        int maxHP, count;
        const char* shown;  // per node: F full, E empty, B blinking, - switched off
    };
    // Health above the maximum fills just the hearts in use: {3, 7} shows three full ones and
    // switches the other two off. Only a health of exactly 1 blinks; at 0 every heart is empty and
    // still.
    const Case cases[] = {
        {5, 5, "FFFFF"}, {5, 0, "EEEEE"}, {5, 1, "BEEEE"}, {5, 2, "FFEEE"}, {3, 7, "FFF--"}, {5, 9, "FFFFF"},
    };
    for (const Case& c : cases) {
        // The {3, 7} case switches two hearts off, so all are switched on again to give each case
        // the same start.
        for (auto& n : meter.nodes) n->gameObject()->SetActive(true);
        meter.SetMaxHP(c.maxHP);
        meter.UpdateMeter(c.count);
        std::string got;
        for (auto& n : meter.nodes) {
            if (!n->gameObject()->activeSelf()) {
                got += '-';
                continue;
            }
            // Blinking is judged by the animator and goes first, because the sprite of an animated
            // heart says nothing certain about full or empty.
            bool blinking = n->anim && n->anim->enabled();
            bool full = n->rend->sprite == n->sprites[1];
            got += blinking ? 'B' : (full ? 'F' : 'E');
        }
        EXPECT_EQ(got, c.shown) << c.maxHP << " hearts, health " << c.count;
    }
}

TEST_F(Hud, TheGemMeterShowsItsFaceAndKeepsItWhenOneIsMissing) {
    OpenAndPlay();
    Meter& meter = *gm().gemMeter;
    meter.UpdateMeter(5);
    EXPECT_EQ(meter.rend->sprite, meter.sprites[5]);
    // Empties a slot whose index is valid. Such a face and an index past the end, 42, are treated
    // alike: the meter keeps the sprite it last showed.
    meter.sprites[6].clear();
    meter.UpdateMeter(6);
    EXPECT_EQ(meter.rend->sprite, meter.sprites[5]);
    meter.UpdateMeter(42);
    EXPECT_EQ(meter.rend->sprite, meter.sprites[5]);
    meter.UpdateMeter(Meter::METER_MISSED_GEM_FACE);
    EXPECT_EQ(meter.rend->sprite, meter.sprites[8]);
}

TEST_F(Hud, MetersSlideIntoPlaceInAQuarterSecondOfGameTime) {
    OpenAndPlay(0.02f);
    eng::Transform& t = *gm().lifeMeter->transform();
    eng::Vector3 from = t.position(), dest{from.x, from.y + 20, from.z};
    // The slide is linear at four times its length per second. After 1 frame the meter has risen
    // 20 * 4 * 0.02 = 1.6, after 7 frames 11.2. Frame 13 is at 0.26 s, past the quarter second,
    // and must land exactly on dest with no overshoot.
    gm().lifeMeter->StartRoutine(gm().lifeMeter->GoToPos(dest));
    EXPECT_EQ(t.position(), from) << "it starts from where it stands on the next frame";
    Step();
    EXPECT_NEAR(t.position().y, from.y + 20 * 4 * 0.02f, 1e-3f);
    Step(6);
    EXPECT_NEAR(t.position().y, from.y + 20 * 4 * 0.14f, 1e-3f);
    Step(6);
    EXPECT_EQ(t.position(), dest);
}

TEST_F(Hud, TheVersionShowsOnTheTenthPressOfV) {
    OpenAndPlay();
    eng::GameObject* text = eng::GameObject::Create("VersionText");
    text->SetActive(false);
    auto* version = eng::GameObject::Create("VersionNumber")->AddComponent<VersionNumber>();
    version->text = text;
    Step();
    for (int i = 0; i < 9; ++i) {
        // The Step after each Tap keeps the presses apart. After the tenth Tap no Step is needed:
        // the text is already on, and the component has switched itself off.
        Tap("V");
        Step();
    }
    EXPECT_FALSE(text->activeSelf());
    Tap("V");
    EXPECT_TRUE(text->activeSelf());
    EXPECT_FALSE(version->enabled());
}

TEST_F(Hud, ThePointerTrailHoldsItsShapeWhilePausedAndFadesQuicklyInPlay) {
    OpenAndPlay();
    eng::GameObject* go = eng::GameObject::Create("MouseEffect");
    auto* trail = go->AddComponent<eng::TrailRenderer>();
    go->AddComponent<MouseEffect>();
    // The centre of the 1920 x 1080 screen, which is world y 72 in the 144 high view; the depth
    // checked below is subtracted from that.
    Next("pointer move 960 540");
    Step(2);
    EXPECT_FLOAT_EQ(trail->time, MouseEffect::MOUSE_EFFECT_LIFETIME);
    // Drawn far below the level, where the pointer-effect camera looks.
    EXPECT_NEAR(go->transform()->position().y, 72 - MouseEffect::MOUSE_EFFECT_DEPTH, 0.5f);
    // Set directly instead of through PauseGame, so only the flag can cause the change. The
    // lifetime then becomes so long that the trail does not visibly fade.
    GameMaster::gamePaused = true;
    Step();
    EXPECT_GT(trail->time, 1e17f);
}

}  // namespace
