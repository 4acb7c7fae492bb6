// The treasure and its show: held ball or paused level, the flight to the top of the screen, the
// pause button given back at the end, and the treasure that ends the game.
#include <gtest/gtest.h>

#include <string>

#include "PickupFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using eng::Vector3;

// The ball's pose lasts about three and a half seconds; the treasure goes a little later.
constexpr float SHOW_SECONDS = 4.5f;

// The final battle's controller, as far as a game-ending pickup needs it.
class FinalBattleStandIn : public eng::Behaviour {
public:
    // Counts the calls instead of setting a flag, so that a second ending would show up as 2.
    int endings = 0;
    void EndGame() { ++endings; }
};

}  // namespace

// The class sits in an unnamed namespace, so code in other files can't name its type; the string
// registered here is what EndGame can be found by.
GLANCE_COMPONENT(FinalBattleStandIn, eng::Behaviour) { r.Method("EndGame", &FinalBattleStandIn::EndGame); }

TEST_F(PickupTest, TreasureRegistersWithTheLevelAndHovers) {
    OpenHeld();
    Treasure* t = Spawn<Treasure>("Treasure", {100, 60, 0}, {{"treasureID", 3}});
    Step();
    EXPECT_EQ(gm().treasureInLevel.Get(), t->gameObject());
    EXPECT_FLOAT_EQ(t->baseHeight, 60);
    EXPECT_TRUE(Touch(*t)) << "a treasure can be taken at once";
}

TEST_F(PickupTest, OrdinaryTreasureHoldsTheBallAndGivesThePauseButtonBack) {
    // The same show must hold at both frame steps; SCOPED_TRACE puts the step into a failure's
    // message, since the checks are otherwise identical.
    for (float dt : {STEP_60, STEP_50}) {
        SCOPED_TRACE(dt);
        OpenHeld(dt, OverMaster::DIF_NORMAL, {60, 60, 0});
        Treasure* t = Spawn<Treasure>("Treasure", {100, 60, 0}, {{"treasureID", 3}});
        Step();
        // Asserted before the touch, so that the false further down can only come from taking the
        // treasure.
        ASSERT_TRUE(gm().PauseButtonClickable());
        ASSERT_TRUE(Touch(*t));
        EXPECT_EQ(gm().gotTreasure, 3);
        EXPECT_TRUE(ballRef().eventPaused);
        EXPECT_FALSE(gm().PauseButtonClickable());
        EXPECT_FALSE(GameMaster::gamePaused) << "only the ball is held";

        // At 1.2 of the 4.5 seconds the rise must be over but not the show. The height is measured
        // from the camera, not from the spawn point.
        StepSeconds(1.2f);
        const float camY = eng::Camera::main()->transform()->position().y;
        EXPECT_NEAR(t->transform()->position().y, camY + Treasure::TREASURE_RISE, 1.0f);
        EXPECT_FLOAT_EQ(t->baseHeight, t->transform()->position().y);
        EXPECT_FALSE(gm().PauseButtonClickable()) << "not during the show";

        // Plays the remaining 3.3 seconds, which puts the checks below 4.5 seconds after the
        // touch.
        StepSeconds(SHOW_SECONDS - 1.2f);
        EXPECT_FALSE(Active(t));
        EXPECT_FALSE(ballRef().eventPaused);
        EXPECT_TRUE(gm().PauseButtonClickable());
    }
}

TEST_F(PickupTest, HiddenTreasurePausesTheLevelForItsShow) {
    OpenHeld(STEP_60, OverMaster::DIF_NORMAL, {60, 60, 0});
    Treasure* t = Spawn<Treasure>("Treasure", {100, 60, 0}, {{"treasureID", 5}, {"hidden", true}});
    // A bystander: its position shows whether the rest of the level moves during the show.
    Gem* gem = Spawn<Gem>("GemDrop", {200, 40, 0});
    Step();
    EXPECT_FALSE(t->glow->activeSelf());
    EXPECT_FALSE(t->rend->enabled());
    ASSERT_TRUE(Touch(*t));
    EXPECT_TRUE(GameMaster::gamePaused);
    EXPECT_FALSE(gm().PauseButtonClickable());
    EXPECT_TRUE(t->playingHiddenCollectAnim);
    EXPECT_TRUE(t->glow->activeSelf());
    EXPECT_TRUE(t->rend->enabled());
    EXPECT_EQ(t->rend->sortingLayerName, "UI");

    // Taken after the touch, when gamePaused is already true, so movement from the step before
    // can't upset the exact comparison below.
    const Vector3 gemPos = gem->transform()->position();
    StepSeconds(1.2f);
    EXPECT_EQ(gem->transform()->position(), gemPos) << "the level stands still";
    const Vector3 cam = eng::Camera::main()->transform()->position();
    // The hidden treasure is also checked sideways: it has to travel from x 100 to the camera's x,
    // besides rising.
    EXPECT_NEAR(t->transform()->position().x, cam.x, 1.0f);
    EXPECT_NEAR(t->transform()->position().y, cam.y + Treasure::TREASURE_HIDDEN_RISE, 1.0f);

    StepSeconds(SHOW_SECONDS - 1.2f);
    EXPECT_FALSE(GameMaster::gamePaused);
    EXPECT_TRUE(gm().PauseButtonClickable());
    EXPECT_FALSE(t->hidden);
    EXPECT_TRUE(log.Contains("Registering achievement #" + std::to_string(OverMaster::AC_FINDTREASURE)));
    EXPECT_FALSE(Active(t));
    EXPECT_GT(ballRef().invincTime, 0) << "a moment of grace";
}

TEST_F(PickupTest, GameEndingTreasureFliesToTheMiddleAndSkipsThePose) {
    OpenHeld(STEP_60, OverMaster::DIF_NORMAL, {60, 60, 0});
    auto* ending = eng::GameObject::Create("FinalBattleController")->AddComponent<FinalBattleStandIn>();
    Treasure* t = Spawn<Treasure>("Treasure", {20, 20, 0}, {{"endGame", true}});
    // Even while play is paused.
    GameMaster::gamePaused = true;
    // The flight has to finish within these 0.6 seconds with gamePaused set throughout; the timer
    // check below confirms that it ran past its full time.
    StepSeconds(0.6f);
    GameMaster::gamePaused = false;
    const Vector3 cam = eng::Camera::main()->transform()->position();
    EXPECT_NEAR(t->transform()->position().x, cam.x, 2.0f);
    EXPECT_NEAR(t->transform()->position().y, cam.y, 2.0f);
    EXPECT_GT(t->lerpToCenterTimer, Treasure::TREASURE_CENTER_TIME);
    ASSERT_TRUE(Touch(*t));
    EXPECT_FALSE(ballRef().eventPaused) << "no pose";
    EXPECT_FALSE(t->glow->activeSelf());
    // Rise, the game's end and its two seconds.
    StepSeconds(Collectible::COLLECT_RISE_TIME + 0.1f);
    EXPECT_EQ(ending->endings, 1);
    EXPECT_FALSE(gm().levelEnded) << "the game ends, not the level";
    StepSeconds(2);
    EXPECT_FALSE(Active(t));
    // Checked again after two more seconds, because an ending repeated each frame would have
    // passed the first check and raised the count since.
    EXPECT_EQ(ending->endings, 1);
}
