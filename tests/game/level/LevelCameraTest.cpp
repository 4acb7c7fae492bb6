// The level camera: following the ball inside its window, the level's edges, auto scroll, the
// sped-up follow, camera tracking and the stop on a tile border.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.h"

namespace {

using LevelCamera = LevelTest;

TEST_F(LevelCamera, FollowClosesSixPercentOfTheGapAtTheCappedStep) {
    OpenAndPlay(0.02f);
    SetCamX(200);
    SetBallX(300);
    Step();
    // The gap of 100 closes by 6 in one frame, which is the normal scrollSpeed of 3 times the 0.02
    // s step.
    EXPECT_NEAR(camX(), 206, 1e-3f);
    // Only x moves.
    EXPECT_FLOAT_EQ(cam().position().y, 72);
    EXPECT_FLOAT_EQ(cam().position().z, -10);
}

TEST_F(LevelCamera, FollowStopsAtTheLevelsEdges) {
    struct Case {
        float ballX;
        float expected;
    };
    // The camera shows 256 units, so its centre stays 128 inside either edge of the level; a ball
    // at 300 is followed all the way. The follow eases in, hence the many frames before the
    // position is compared.
    for (Case c : {Case{-500, 128}, Case{10000, FIXTURE_WIDTH - 128}, Case{300, 300}}) {
        OpenAndPlay();
        SetBallX(c.ballX);
        Step(1200);
        EXPECT_NEAR(camX(), c.expected, 0.01f) << "ball at " << c.ballX;
        EXPECT_FLOAT_EQ(gm().scrollPosL, camX() - 128);
        EXPECT_FLOAT_EQ(gm().scrollPosR, camX() + 128);
    }
}

TEST_F(LevelCamera, AWindowNarrowerThanTheScreenHoldsTheCameraAtItsLeftSide) {
    OpenAndPlay();
    // The window is 100 wide and the screen 256, so both bounds cannot hold. The left one wins:
    // the camera stands at 328 and its right edge at 456 passes the bound at 300, although the
    // ball is further right.
    gm().currentBoundL = 200;
    gm().currentBoundR = 300;
    SetBallX(600);
    Step(5);
    EXPECT_FLOAT_EQ(camX(), 200 + 128);
}

TEST_F(LevelCamera, WindowOperations) {
    OpenAndPlay();
    // Moves the view away from the level's left edge, so that a left bound closed by StopScroll
    // can be told from levelBoundL further down.
    SetCamX(300);
    Step();
    gm().StopScroll();
    EXPECT_FLOAT_EQ(gm().currentBoundL, gm().scrollPosL);
    EXPECT_FLOAT_EQ(gm().currentBoundR, gm().scrollPosR);
    // The amount is added on both sides: the 256 wide window becomes 256 + 2 * 32 = 320.
    gm().ExpandScroll(32);
    EXPECT_FLOAT_EQ(gm().currentBoundR - gm().currentBoundL, 256 + 64);
    EXPECT_EQ(gm().scrollMode, GameMaster::SCROLL_FREE);
    gm().FreeScrollOneSide(1);
    EXPECT_FLOAT_EQ(gm().currentBoundR, gm().levelBoundR);
    EXPECT_GT(gm().currentBoundL, gm().levelBoundL);
    gm().FreeScrollOneSide(0);
    EXPECT_FLOAT_EQ(gm().currentBoundL, gm().levelBoundL);
    gm().scrollSpeed = 6;
    gm().scrollMode = GameMaster::SCROLL_STOP;
    // FreeScroll puts the speed back from 6 to 3 but does not touch the scroll mode; a caller that
    // wants the camera to move again must set that itself.
    gm().FreeScroll();
    EXPECT_FLOAT_EQ(gm().scrollSpeed, 3);
    EXPECT_EQ(gm().scrollMode, GameMaster::SCROLL_STOP);  // the mode stays
}

TEST_F(LevelCamera, AutoScrollMovesRightPastEveryBound) {
    OpenAndPlay(0.02f);
    SetCamX(FIXTURE_WIDTH - 128);
    gm().StartScroll();
    // 50 units per second make 1 unit per 0.02 s frame, so ten frames carry the camera 10 units
    // past the place where the follow would stop.
    gm().scrollSpeed = 50;
    Step(10);
    EXPECT_NEAR(camX(), FIXTURE_WIDTH - 128 + 10, 1e-3f);
}

TEST_F(LevelCamera, TheSpedUpFollowLastsOneSecondAfterTheLastRequest) {
    for (float dt : {1.0f / 60.0f, 0.02f}) {
        OpenAndPlay(dt);
        gm().SpeedUpScroll();
        Step(static_cast<int>(0.5f / dt));
        // A request halfway through restarts the second and does not add to it: the fast speed
        // lasts 1.0 s from here, not 0.5 or 1.5.
        gm().SpeedUpScroll();
        int frames = 0;
        while (gm().scrollSpeed == 6 && frames < 200) {
            Step();
            ++frames;
        }
        EXPECT_NEAR(frames * dt, 1.0f, dt + 1e-4f) << dt;
        EXPECT_FLOAT_EQ(gm().scrollSpeed, 3);
        EXPECT_EQ(gm().acceleratedScrollTimer, 0);
    }
    // Aborting keeps whatever speed there is.
    gm().SpeedUpScroll();
    gm().AbortScrollAcceleration();
    // 100 frames of 0.02 s are two seconds, twice the normal length. The speed is still 6, so
    // aborting ends the countdown without restoring the speed.
    Step(100);
    EXPECT_FLOAT_EQ(gm().scrollSpeed, 6);
}

TEST_F(LevelCamera, TrackingPausesPlayAndReturnsToTheRememberedMode) {
    OpenAndPlay();
    gm().lastScrollMode = GameMaster::SCROLL_AUTO;  // a shake or a boss left this
    gm().TrackToPos(400);
    EXPECT_TRUE(GameMaster::gamePaused);
    EXPECT_FALSE(gm().PauseButtonClickable());
    EXPECT_FALSE(gm().cameraTracked);
    // One frame moves the camera only part of the way, and it moves although the game is paused.
    // Play, the pause button and lastScrollMode come back once it has arrived.
    Step();
    EXPECT_GT(camX(), 128);
    EXPECT_LT(camX(), 400);
    Step(300);
    EXPECT_TRUE(gm().cameraTracked);
    EXPECT_FALSE(GameMaster::gamePaused);
    EXPECT_TRUE(gm().PauseButtonClickable());
    EXPECT_EQ(gm().scrollMode, GameMaster::SCROLL_AUTO);
}

TEST_F(LevelCamera, TrackingTowardAStopNeverArrivesByItself) {
    OpenAndPlay();
    // With SCROLL_STOP remembered, the camera comes within a unit of 400 but tracking does not
    // finish: cameraTracked stays false and the game stays paused, however long it runs.
    gm().lastScrollMode = GameMaster::SCROLL_STOP;
    gm().TrackToPos(400);
    Step(600);
    EXPECT_NEAR(camX(), 400, 1);
    EXPECT_FALSE(gm().cameraTracked);
    EXPECT_TRUE(GameMaster::gamePaused);
    EXPECT_EQ(gm().scrollMode, GameMaster::SCROLL_TRACK);
}

TEST_F(LevelCamera, TheTutorialKeepsThePauseButtonOffAfterTracking) {
    OpenLevel();
    // Set between OpenLevel and Play, because the button must already be off when play begins.
    // OpenAndPlay would leave no room for it.
    gm().tutorial = true;
    Play();
    EXPECT_FALSE(gm().PauseButtonClickable());
    gm().TrackToPos(300);
    Step(300);
    EXPECT_TRUE(gm().cameraTracked);
    EXPECT_FALSE(gm().PauseButtonClickable());
}

TEST_F(LevelCamera, TileBorderStopSnapsToTheNearestBorderAndClosesOneSide) {
    struct Case {
        float x;
        int side;
        float snapped;
    };
    // Borders lie 16 apart and an exact half goes to the lower one: 24 snaps to 16, 24.5 to 32 and
    // 296 to 288. Side 1 closes the right bound and side 0 the left; another value such as 7 only
    // snaps the camera.
    const Case cases[] = {{24, 1, 16}, {24.5f, 0, 32}, {300, 1, 304}, {296, 0, 288}, {250, 7, 256}};
    for (const Case& c : cases) {
        OpenAndPlay();
        // Remembered before the stop, to show that the bound on the side not asked for keeps its
        // value.
        float left = gm().currentBoundL, right = gm().currentBoundR;
        SetCamX(c.x);
        gm().StopScrollOnTileBorder(c.side);
        EXPECT_FLOAT_EQ(camX(), c.snapped) << c.x;
        EXPECT_FLOAT_EQ(gm().scrollPosL, c.snapped - 128) << c.x;
        EXPECT_FLOAT_EQ(gm().scrollPosR, c.snapped + 128) << c.x;
        EXPECT_FLOAT_EQ(gm().currentBoundR, c.side == 1 ? c.snapped + 128 : right) << c.x;
        EXPECT_FLOAT_EQ(gm().currentBoundL, c.side == 0 ? c.snapped - 128 : left) << c.x;
    }
}

TEST_F(LevelCamera, AStopOnTheRightBorderHoldsTheFollowThere) {
    OpenAndPlay();
    SetCamX(200);  // half-way between two borders: the lower one
    gm().StopScrollOnTileBorder(1);
    EXPECT_FLOAT_EQ(gm().currentBoundR, 192 + 128);
    SetBallX(600);
    // The ball at 600 keeps pulling to the right, but the screen's right edge already stands on
    // the bound at 192 + 128 = 320, so the camera must not move at all.
    Step(300);
    EXPECT_FLOAT_EQ(camX(), 192);
    EXPECT_LE(gm().scrollPosR, gm().currentBoundR);
}

}  // namespace
