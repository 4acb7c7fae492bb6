// The level controller's frame: its fixed order, the pause menu and its input, hit-stun in real
// time and the screen shake.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/PauseButton.h"

namespace {

using eng::Time;

// A 60 Hz and a 50 Hz step. The stun tests run at both, so a duration kept in frames instead of
// seconds would fail at one of them.
constexpr float STEPS[] = {1.0f / 60.0f, 0.02f};

using LevelFrame = LevelTest;

// --------------------------------------------------------------- set-up

TEST_F(LevelFrame, SetUpFindsTheSharedObjectsAndStartsPaused) {
    // The numbers below follow from the fixture: a camera at (128, 72) that sees 128 to either
    // side has its left edge at 0, and its top is at 72 + 72 = 144. The map's 40 tiles end at 640,
    // which is both the level's bound and the current one.
    OpenLevel();
    EXPECT_TRUE(GameMaster::gamePaused);
    EXPECT_TRUE(gm().ball);
    EXPECT_TRUE(gm().map);
    EXPECT_TRUE(gm().sfxHolder);
    EXPECT_TRUE(gm().waterObject);
    EXPECT_TRUE(gm().pauseButton);
    EXPECT_TRUE(gm().lifeMeter);
    EXPECT_TRUE(gm().gemMeter);
    EXPECT_TRUE(gm().op);
    EXPECT_TRUE(gm().pauseDimmer);
    EXPECT_EQ(gm().sounds.size(), static_cast<size_t>(GameMaster::SOUND_COUNT));
    for (auto& s : gm().sounds) EXPECT_EQ(s->outputAudioMixerGroup(), "SFX");
    EXPECT_EQ(gm().om.Get(), OverMaster::Instance());
    EXPECT_FLOAT_EQ(gm().screenWidthHalf, 128);
    EXPECT_FLOAT_EQ(gm().topOfScreen, 144);
    EXPECT_FLOAT_EQ(gm().levelBoundR, FIXTURE_WIDTH);
    EXPECT_FLOAT_EQ(gm().currentBoundR, FIXTURE_WIDTH);
    EXPECT_FALSE(log.Contains("GameMaster: the level has no"));
    Step();
    // A dry level parks its surface below the view and hides the overlay.
    EXPECT_FLOAT_EQ(gm().waterLevel, GameMaster::WATER_LEVEL_NONE);
    EXPECT_FALSE(gm().waterObject->activeSelf());
}

TEST_F(LevelFrame, DifficultySetsTheTideRateAndSevereHidesTheHearts) {
    struct Case {
        int difficulty;
        float tideRate;
        bool heartsShown;
    };
    // OpenLevel writes the difficulty before it loads the scene, so each case needs a fresh load
    // for the controller's set-up to read it. Severe shares the faster tide of hard and differs
    // only in the hearts.
    for (Case c : {Case{OverMaster::DIF_NORMAL, 2.25f, true}, Case{OverMaster::DIF_HARD, 2.5f, true},
                   Case{OverMaster::DIF_SEVERE, 2.5f, false}}) {
        OpenLevel(1.0f / 60.0f, c.difficulty);
        EXPECT_FLOAT_EQ(gm().waterTideRate, c.tideRate) << c.difficulty;
        // The heart object must still be found on severe: it is the renderer that is switched off,
        // not the object that is missing.
        eng::GameObject* heart = eng::GameObject::Find("Heart0");
        ASSERT_NE(heart, nullptr);
        EXPECT_EQ(heart->GetComponent<eng::SpriteRenderer>()->enabled(), c.heartsShown) << c.difficulty;
    }
}

TEST_F(LevelFrame, ABossRoomKeepsTheBallFromLeavingToTheRight) {
    OpenLevel();
    // A marker of the room says so before the controller's set-up runs; here the set-up runs again.
    gm().exitLevelOnRightEdge = false;
    gm().Awake();
    // A right edge that is no exit is pulled in by 16: 640 - 16 = 624, for both bounds.
    EXPECT_FLOAT_EQ(gm().levelBoundR, FIXTURE_WIDTH - 16);
    EXPECT_FLOAT_EQ(gm().currentBoundR, FIXTURE_WIDTH - 16);
}

// --------------------------------------------------------------- frame order

TEST_F(LevelFrame, PauseInputIsReadBeforeTheCameraTimersAndWindOfTheSameFrame) {
    // Puts the camera, the level timer and the wind all in motion before the pause. The ball
    // stands at 400, far from the camera at 128, so the follow has ground to cover, and the
    // alternating wind keeps its own timer running.
    OpenAndPlay();
    gm().windLevel = true;
    gm().bidirectionalWind = true;
    gm().windVelMax = 96;
    SetBallX(400);
    Step(5);
    float x = camX(), timer = gm().levelTimer, wind = gm().windTimer;
    Next("key down Escape");
    Step();
    EXPECT_TRUE(GameMaster::gamePaused);
    EXPECT_TRUE(gm().pauseMenuOpen);
    // Compared exactly on purpose: if the pause were read after any of these steps, that value
    // would have moved on by one frame's worth.
    EXPECT_EQ(camX(), x);
    EXPECT_EQ(gm().levelTimer, timer);
    EXPECT_EQ(gm().windTimer, wind);
}

TEST_F(LevelFrame, TrackingMovesAfterTheCameraStepAndTheEdgesFollowIt) {
    OpenAndPlay();
    gm().TrackToPos(300);
    int frames = 0;
    // The cap of 600 frames, ten seconds at this step, makes a camera that never arrives fail the
    // assertion after the loop instead of hanging the test.
    while (!gm().cameraTracked && frames < 600) {
        Step();
        ++frames;
        // The edges always describe the camera as the frame left it.
        EXPECT_FLOAT_EQ(gm().scrollPosL, camX() - 128);
        EXPECT_FLOAT_EQ(gm().scrollPosR, camX() + 128);
    }
    ASSERT_TRUE(gm().cameraTracked);
    // It arrived after this frame's camera step: the follow mode resumes only next frame.
    EXPECT_EQ(camX(), 300);
    EXPECT_EQ(gm().scrollMode, GameMaster::SCROLL_FREE);
    // Tracking must hand back full control on arrival: play runs and the player may pause again.
    EXPECT_FALSE(GameMaster::gamePaused);
    EXPECT_TRUE(gm().PauseButtonClickable());
}

TEST_F(LevelFrame, TheWaterMovesWhilePausedOnlyInARush) {
    for (bool rush : {false, true}) {
        OpenLevel();
        // Set before Play, so the first frame already runs with it.
        gm().inBossRush = rush;
        Play();
        // The water has to exist before the tide is asked for, since a tide without water only
        // waits. Three frames then get the swing under way before the pause.
        gm().SetWaterLevel(60);
        gm().StartRoutine(gm().SetWaterTide(100));
        Step(3);
        // Sets the flag directly and leaves the menu closed, so only the paused state can stop the
        // water.
        GameMaster::gamePaused = true;
        float before = gm().waterTideTimer;
        Step(10);
        // Checks both directions at once: in a rush the timer must have moved, outside one it must
        // be exactly where it was.
        EXPECT_EQ(gm().waterTideTimer != before, rush) << "rush " << rush;
    }
}

TEST_F(LevelFrame, TrackingWaitsWhileThePauseMenuIsOpen) {
    OpenAndPlay();
    gm().TrackToPos(400);
    Step(3);
    // Only the menu flag is raised and play is not paused, which shows that tracking looks at the
    // menu itself.
    gm().pauseMenuOpen = true;
    float x = camX();
    Step(10);
    EXPECT_EQ(camX(), x);
    gm().pauseMenuOpen = false;
    // One frame is enough to see the camera move again, so the tracking was held and not
    // cancelled.
    Step();
    EXPECT_GT(camX(), x);
}

// --------------------------------------------------------------- pause

TEST_F(LevelFrame, ThePauseInputOpensTheMenuAndASecondPressClosesItAfterThePressLook) {
    OpenAndPlay();
    PauseButton& button = *gm().pauseButton;
    // Tap runs the frame with the press and leaves the release queued for the next one.
    Tap("Escape");
    EXPECT_TRUE(GameMaster::gamePaused);
    EXPECT_TRUE(gm().pauseMenuOpen);
    EXPECT_TRUE(gm().pauseDimmer->activeSelf());
    EXPECT_FALSE(button.animateOnClick);  // pausing shows no pressed look
    // Delivers the queued release, so that the second Escape arrives as a new press and not as a
    // key still held.
    Step();
    Tap("Escape");
    // Resuming waits for the press look, in real time even though play stands still.
    EXPECT_TRUE(button.animateOnClick);
    EXPECT_TRUE(GameMaster::gamePaused);
    // The press look takes 0.1 s, six frames at 60 Hz; one more frame gives seven in all.
    Step(static_cast<int>(std::ceil(0.1f * 60)) + 1);
    EXPECT_FALSE(GameMaster::gamePaused);
    EXPECT_FALSE(gm().pauseMenuOpen);
    EXPECT_FALSE(gm().pauseDimmer->activeSelf());
}

TEST_F(LevelFrame, ThePauseInputIsIgnoredWhenThePlayerMayNotPause) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing and
        // act on the level they are given.
        void (*set)(GameMaster&);
    };
    const Case cases[] = {
        {"button unclickable", [](GameMaster& g) { g.SetPauseButtonClickable(false); }},
        {"level ended", [](GameMaster& g) { g.levelEnded = true; }},
    };
    for (const Case& c : cases) {
        // A fresh level per case keeps one case's flags out of the next.
        OpenAndPlay();
        c.set(gm());
        Tap("Escape");
        // Ten more frames would also reveal a menu that opens late.
        Step(10);
        EXPECT_FALSE(GameMaster::gamePaused) << c.what;
        EXPECT_FALSE(gm().pauseMenuOpen) << c.what;
    }
}

TEST_F(LevelFrame, TryPauseOpensTheMenuOnlyDuringPlay) {
    struct Case {
        const char* what;
        void (*set)(GameMaster&);
        bool opens;
    };
    const Case cases[] = {
        {"playing", [](GameMaster&) {}, true},
        {"already paused", [](GameMaster&) { GameMaster::gamePaused = true; }, false},
        {"button unclickable", [](GameMaster& g) { g.SetPauseButtonClickable(false); }, false},
        {"level ended", [](GameMaster& g) { g.levelEnded = true; }, false},
        {"tutorial", [](GameMaster& g) { g.tutorial = true; }, false},
    };
    for (const Case& c : cases) {
        OpenAndPlay();
        c.set(gm());
        // Called directly with no frame run afterwards, so the menu and the dimmer must follow
        // within the call itself.
        gm().TryPause();
        EXPECT_EQ(gm().pauseMenuOpen, c.opens) << c.what;
        EXPECT_EQ(gm().pauseDimmer->activeSelf(), c.opens) << c.what;
    }
}

TEST_F(LevelFrame, PausingMutesTheLoopsAndTheWindBringsItsLoopBack) {
    OpenLevel();
    gm().windLevel = true;
    gm().windVel = 50;
    gm().magmaLevel = true;
    // The wind carries the ball; it must not blow it out of the level meanwhile.
    gm().exitLevelOnRightEdge = false;
    Play();
    // Five seconds let the wind loop climb to its level. A wind of 50 settles at volume 0.5, a
    // hundredth of its speed.
    Step(300);
    ASSERT_EQ(gm().sounds.size(), 5u);
    eng::AudioSource* wind = gm().sounds[GameMaster::SOUND_WIND];
    eng::AudioSource* magma = gm().sounds[GameMaster::SOUND_MAGMA];
    EXPECT_TRUE(wind->isPlaying());
    EXPECT_TRUE(magma->isPlaying());
    EXPECT_NEAR(wind->volume(), 0.5f, 0.01f);
    // PauseGame toggles. This first call pauses and must silence both loops before it returns; the
    // second one resumes.
    gm().PauseGame();
    EXPECT_EQ(wind->volume(), 0);
    EXPECT_EQ(magma->volume(), 0);
    gm().PauseGame();
    EXPECT_FALSE(GameMaster::gamePaused);
    Step(300);
    // An ended level fades the wind loop out, so this rules that out as the cause if the volume
    // below is wrong.
    EXPECT_FALSE(gm().levelEnded);
    EXPECT_NEAR(wind->volume(), 0.5f, 0.01f);
}

TEST_F(LevelFrame, APadThatGoesAwayOpensThePauseMenu) {
    OpenAndPlay();
    // The pad must be known before it can go away, so its arrival gets a frame of its own.
    Next("pad add 3 xbox");
    Step();
    Next("pad remove 3");
    Step();
    EXPECT_TRUE(gm().pauseMenuOpen);
    EXPECT_TRUE(log.Contains(" 3 XBox"));
}

TEST_F(LevelFrame, ADesktopComingBackDoesNotOpenThePauseMenu) {
    OpenAndPlay();
    // Calls the application's pause hook by hand, first with true for leaving and then with false
    // for coming back. The cursor stays confined and no menu may appear.
    gm().OnApplicationPause(true);
    EXPECT_TRUE(eng::Cursor::confined());
    gm().OnApplicationPause(false);
    EXPECT_FALSE(gm().pauseMenuOpen);
}

TEST_F(LevelFrame, TheOpeningPauseWaitsForTheLevelNameShow) {
    OpenLevel();
    Step();
    // OpenLevel marks the level as visited, so no title card runs here and the flag is raised by
    // hand. While it is up, the request to unpause must have no effect; with it down, the same
    // call starts play.
    gm().showingLevelName = true;
    gm().UnpauseAtLevelStart();
    EXPECT_TRUE(GameMaster::gamePaused);
    gm().showingLevelName = false;
    gm().UnpauseAtLevelStart();
    EXPECT_FALSE(GameMaster::gamePaused);
}

// --------------------------------------------------------------- hit-stun

TEST_F(LevelFrame, HitStunLastsItsRealTimeWhateverTheStep) {
    for (float dt : STEPS) {
        OpenAndPlay(dt);
        gm().SetHitStun(0.05f);
        EXPECT_EQ(Time::timeScale, GameMaster::HIT_STUN_TIME_SCALE);
        Step();
        // Play runs at a twentieth of its speed meanwhile.
        EXPECT_NEAR(TimeKeeper::capDeltaTime, dt * 0.05f, 1e-6f) << dt;
        // The leading 1 counts the frame already run above. The bounds allow the first whole frame
        // at or past 0.05 s: at a step of 0.02 that is three frames, 0.06 s, while two give 0.04
        // and four give 0.08.
        int frames = 1 + StepWhileStunned();
        EXPECT_GE(frames * dt, 0.05f - 1e-5f) << dt;
        EXPECT_LT(frames * dt, 0.05f + dt) << dt;
    }
}

TEST_F(LevelFrame, AShorterStunNeverCutsALongerOneShortAndZeroEndsIt) {
    for (float dt : STEPS) {
        OpenAndPlay(dt);
        // The order matters: the long stun comes first and the short one must leave it alone. At a
        // step of 0.02 that means 15 frames, where a stun cut to 0.05 s would end after three.
        gm().SetHitStun(0.3f);
        gm().SetHitStun(0.05f);
        int frames = StepWhileStunned();
        EXPECT_GE(frames * dt, 0.3f - 1e-4f) << dt;
        EXPECT_LT(frames * dt, 0.3f + dt) << dt;

        gm().SetHitStun(0.3f);
        Step(2);
        // Zero ends a stun in progress within the call, with no frame needed to restore the time
        // scale.
        gm().SetHitStun(0);
        EXPECT_EQ(Time::timeScale, 1);
        EXPECT_EQ(gm().hitStunTimer, 0);
    }
}

TEST_F(LevelFrame, HitStunRunsOutWhilePaused) {
    OpenAndPlay();
    gm().PauseGame();
    gm().SetHitStun(0.1f);
    // 0.1 s is six frames, plus one for rounding. The countdown uses real time, so the pause must
    // not hold it.
    Step(7);
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(LevelFrame, HitStunDoesNothingInSlowMotion) {
    OpenAndPlay();
    // Slow motion and hit-stun share the one global time scale. If a stun were accepted here, its
    // end would set the scale back to 1 and break the slow motion.
    gm().slomo = true;
    Time::timeScale = GameMaster::SLOMO_TIME_SCALE;
    gm().SetHitStun(0.3f);
    EXPECT_EQ(gm().hitStunTimer, 0);
    EXPECT_EQ(Time::timeScale, GameMaster::SLOMO_TIME_SCALE);
}

TEST_F(LevelFrame, AStunDoesNotOutliveItsLevel) {
    OpenAndPlay();
    // Long enough to be still running when the scene changes. The time scale is global and
    // outlives the controller, so without a reset the title would run at stun speed.
    gm().SetHitStun(5);
    Step();
    std::string error;
    ASSERT_TRUE(world.LoadSceneImmediate(OverMaster::SCENE_TITLE, &error)) << error;
    EXPECT_EQ(Time::timeScale, 1);
}

// --------------------------------------------------------------- shake

TEST_F(LevelFrame, TheShakeAlternatesShrinksAndReturnsToTheRememberedMode) {
    OpenAndPlay();
    // With ball and camera both in the middle of the 640-wide level, the follow has nothing to do
    // and neither edge is near, so any offset from the centre is the shake alone.
    SetBallX(320);
    SetCamX(320);
    Step();
    float centre = camX();
    gm().ShakeScreen(0.5f);
    EXPECT_EQ(gm().scrollMode, GameMaster::SCROLL_SHAKE);
    EXPECT_EQ(gm().lastScrollMode, GameMaster::SCROLL_FREE);
    Step();
    float first = camX() - centre;
    Step();
    float second = camX() - centre;
    EXPECT_GT(std::fabs(first), 4);
    // A negative product means that the two offsets lie on opposite sides of the centre.
    EXPECT_LT(first * second, 0) << "alternates each frame";
    EXPECT_LT(std::fabs(second), std::fabs(first)) << "falls off with the time left";

    // A shorter second shake neither shortens it nor changes the remembered mode.
    gm().ShakeScreen(0.1f);
    EXPECT_EQ(gm().lastScrollMode, GameMaster::SCROLL_FREE);
    // Two frames have used about 0.033 of the 0.5 s, which leaves about 0.467; had the second call
    // replaced the time, it would be 0.1.
    EXPECT_GT(gm().shakeTime, 0.4f);
    Step(40);
    EXPECT_EQ(gm().scrollMode, GameMaster::SCROLL_FREE);
    EXPECT_EQ(gm().shakeTime, 0);
    EXPECT_NEAR(camX(), centre, 0.01f);
}

TEST_F(LevelFrame, TheShakeStaysInsideTheLevelAndItsCentreKeepsFollowing) {
    OpenAndPlay();
    // At the left edge the shake never shows what lies beyond the level.
    gm().ShakeScreen(1);
    // Half of the one-second shake. The view is 128 wide to each side, so a camera at 128 has its
    // left edge exactly on the level's.
    for (int i = 0; i < 30; ++i) {
        Step();
        EXPECT_GE(camX(), 128);
    }
    // Brings the total to 70 frames, past the 60 that the shake lasts.
    Step(40);
    ASSERT_EQ(gm().scrollMode, GameMaster::SCROLL_FREE);
    // The centre follows the ball during the shake, so the camera ends where the follow would.
    SetBallX(500);
    gm().ShakeScreen(0.5f);
    Step(40);
    EXPECT_EQ(gm().scrollMode, GameMaster::SCROLL_FREE);
    // The camera starts near 128, and most of these 40 frames lie inside the shake. Passing 200
    // shows that the centre moved towards the ball at 500 all the while.
    EXPECT_GT(camX(), 200);
}

}  // namespace
