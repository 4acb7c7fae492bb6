// The level's water (tide, flood, drain, the overlay and the magma loop) and wind (alternating,
// constant, the wind loop and the leaves it blows in), at both fixed steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "LevelFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/effects/Leaf.h"
#include "game/level/ObjectPooler.h"

namespace {

// The timing checks below allow an error of about one step, so they tighten and loosen with the
// step in use.
constexpr float STEPS[] = {1.0f / 60.0f, 0.02f};
constexpr float PI = std::numbers::pi_v<float>;

using LevelWater = LevelTest;
using LevelWind = LevelTest;

// A frame of -1 means that nothing was found, as with an empty range.
struct Extreme {
    int frame = -1;
    float level = 0;
};

// The lowest (or highest) surface over frames [from, to) of a recording.
Extreme Find(const std::vector<float>& levels, int from, int to, bool lowest) {
    // The first sample in range is taken as it is, and later ones replace it only when strictly
    // better, so of equal levels the earliest frame wins. The end of the range is clipped to the
    // recording.
    Extreme e;
    for (int i = from; i < to && i < static_cast<int>(levels.size()); ++i)
        if (e.frame < 0 || (lowest ? levels[i] < e.level : levels[i] > e.level)) e = {i, levels[i]};
    return e;
}

TEST_F(LevelWater, ATideStartsHighAndSwingsWithTheDifficultysPeriod) {
    struct Case {
        int difficulty;
        float rate;
    };
    for (Case c : {Case{OverMaster::DIF_NORMAL, 2.25f}, Case{OverMaster::DIF_HARD, 2.5f}}) {
        for (float dt : STEPS) {
            OpenLevel(dt, c.difficulty);
            Play();
            // The level at the time becomes the low point and the argument the high one: the
            // middle is (40 + 100) / 2 = 70 and the swing 30 either way.
            gm().SetWaterLevel(40);
            gm().StartRoutine(gm().SetWaterTide(100));
            Step();  // the tide is set up at the end of this frame
            EXPECT_FLOAT_EQ(gm().baseWaterLevel, 70);
            EXPECT_FLOAT_EQ(gm().waterTide, 30);
            EXPECT_NEAR(gm().waterLevel, 100, 0.1f) << "a tide begins at its high point";
            std::vector<float> levels;
            // The swing runs at half the rate, hence 4 pi and not 2 pi: about 5.59 s at 2.25 and
            // 5.03 s at 2.5. Recording 1.3 periods takes in the next high point.
            const float period = 4 * PI / c.rate;
            for (int i = 0; i < static_cast<int>(1.3f * period / dt); ++i) {
                Step();
                levels.push_back(gm().waterLevel);
            }
            // The tide starts at its high, so the search for the next high begins half a period
            // in; otherwise it would find the very first frames.
            const int half = static_cast<int>(period / 2 / dt);
            Extreme low = Find(levels, 0, static_cast<int>(period * 0.75f / dt), true);
            Extreme high = Find(levels, half, static_cast<int>(levels.size()), false);
            // The set-up took one step of the tide; frame i of the recording adds i + 1 more.
            EXPECT_NEAR((low.frame + 2) * dt, period / 2, dt) << c.difficulty << " at " << dt;
            EXPECT_NEAR((high.frame + 2) * dt, period, dt) << c.difficulty << " at " << dt;
            EXPECT_NEAR(low.level, 40, 0.05f);
            EXPECT_NEAR(high.level, 100, 0.05f);
        }
    }
}

TEST_F(LevelWater, ATideAskedForBeforeThereIsWaterWaitsForIt) {
    OpenAndPlay();
    // The routine is started on a dry level and has to stay alive through 30 frames without
    // touching the tide or the surface.
    gm().StartRoutine(gm().SetWaterTide(100));
    Step(30);
    EXPECT_EQ(gm().waterTide, 0);
    EXPECT_FLOAT_EQ(gm().waterLevel, GameMaster::WATER_LEVEL_NONE);
    gm().SetWaterLevel(60);
    // Once there is water at 60, the waiting routine takes it as the low point: (60 + 100) / 2 =
    // 80, with a swing of 20.
    Step(2);
    EXPECT_FLOAT_EQ(gm().baseWaterLevel, 80);
    EXPECT_FLOAT_EQ(gm().waterTide, 20);
}

TEST_F(LevelWater, FloodAndDrainShowAndHideTheOverlay) {
    OpenAndPlay();
    eng::GameObject* water = gm().waterObject;
    ASSERT_FALSE(water->activeSelf());
    // The overlay must appear within the call; no frame has run yet.
    gm().SetWaterLevel(80);
    EXPECT_TRUE(water->activeSelf());
    EXPECT_FLOAT_EQ(gm().waterLevel, 80);
    SetCamX(300);
    Step();
    // The overlay's top edge is the surface, wherever the camera is; it follows the camera
    // sideways, just in front of the camera's plane.
    eng::Vector3 p = water->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 300);
    // The overlay's position lies 144 below its top edge, so -64 puts that edge at 80.
    EXPECT_FLOAT_EQ(p.y, 80 - 144);
    EXPECT_FLOAT_EQ(p.z, -10 + 1);
    eng::Transform* cam = eng::Camera::main()->transform();
    // Raises only the camera's height, to tell a surface fixed in the level from one fixed to the
    // view.
    cam->SetPosition(cam->position() + eng::Vector3{0, 40, 0});
    Step();
    EXPECT_FLOAT_EQ(water->transform()->position().y, 80 - 144) << "a camera that rises leaves the surface where it is";

    // Zero and anything below it mean no water. The level is parked at the constant and a value
    // such as -5 is not stored, and a later positive level brings the overlay back.
    gm().SetWaterLevel(0);
    EXPECT_FALSE(water->activeSelf());
    EXPECT_FLOAT_EQ(gm().waterLevel, GameMaster::WATER_LEVEL_NONE);
    gm().SetWaterLevel(-5);
    EXPECT_FALSE(water->activeSelf());
    EXPECT_FLOAT_EQ(gm().waterLevel, GameMaster::WATER_LEVEL_NONE);
    gm().SetWaterLevel(50);
    EXPECT_TRUE(water->activeSelf());
    EXPECT_FLOAT_EQ(gm().waterLevel, 50);
}

TEST_F(LevelWater, AHiddenOverlayStaysHiddenWhileTheSurfaceMoves) {
    OpenLevel();
    // Writes the field directly before the first frame, so the frame itself has to respect the
    // hiding flag although the level counts as wet.
    gm().waterLevel = 60;
    gm().hideWaterOverlay = true;
    Play();
    EXPECT_FALSE(gm().waterObject->activeSelf());
    EXPECT_FLOAT_EQ(gm().waterLevel, 60);
}

TEST_F(LevelWater, TheMagmaLoopIsFullBelowTheSurfaceAndSilentFarAbove) {
    struct Case {
        float ballY;
        float volume;
    };
    OpenLevel();
    gm().magmaLevel = true;
    gm().waterLevel = 50;
    Play();
    eng::AudioSource* magma = gm().sounds[GameMaster::SOUND_MAGMA];
    EXPECT_TRUE(magma->isPlaying());
    // With the surface at 50, the volume falls evenly over the 100 units above it: a ball at 100
    // is halfway, so 0.5, and from 150 upwards it stays at 0. At or below the surface it is 1.
    for (Case c : {Case{20, 1}, Case{50, 1}, Case{100, 0.5f}, Case{150, 0}, Case{400, 0}}) {
        eng::Vector3 p = ball().position();
        ball().SetPosition({p.x, c.ballY, p.z});
        // A single frame must give the exact volume: this loop follows the ball directly and does
        // not ease in as the wind loop does.
        Step();
        EXPECT_NEAR(magma->volume(), c.volume, 1e-5f) << "ball at " << c.ballY;
    }
}

TEST_F(LevelWind, AlternatingWindStartsCalmTurnsRightFirstAndFlipsAfterPi) {
    for (float dt : STEPS) {
        OpenLevel(dt);
        gm().windLevel = true;
        gm().bidirectionalWind = true;
        gm().windVelMax = 96;
        Play();
        // Play runs its frame before it lifts the pause, so the wind's clock has not started yet.
        EXPECT_EQ(gm().windTimer, 0);
        int full = -1, left = -1;
        // Four seconds reach past pi, when the wind should turn. The loop ends at the first frame
        // with leftward wind; -1 marks a moment not seen yet.
        for (int i = 1; i <= static_cast<int>(4 / dt) && left < 0; ++i) {
            Step();
            EXPECT_LE(std::fabs(gm().windVel), 96);
            if (full < 0 && gm().windVel == 96) full = i;
            if (left < 0 && gm().windVel < 0) left = i;
        }
        // 3 x 96 x sin(t) first reaches 96 at asin(1/3), about 0.34 s.
        const float reach = std::asin(1.0f / 3.0f);
        // The first whole frame at or after the moment counts: at a step of 0.02 full strength
        // comes on frame 17, 0.34 s, and the turn on frame 158, 3.16 s.
        EXPECT_GE(full * dt, reach - 1e-4f) << dt;
        EXPECT_LT(full * dt, reach + dt) << dt;
        EXPECT_GT(left * dt, PI - 1e-4f) << dt;
        EXPECT_LT(left * dt, PI + dt) << dt;
    }
}

TEST_F(LevelWind, ConstantWindKeepsItsMarkersSpeedAndNoWindLevelNoLoop) {
    OpenLevel();
    gm().windLevel = true;
    // A negative wind blows left. The loop's volume goes by strength alone, so -40 still gives
    // 0.4.
    gm().windVel = -40;
    Play();
    Step(120);
    EXPECT_EQ(gm().windVel, -40);
    EXPECT_TRUE(gm().sounds[GameMaster::SOUND_WIND]->isPlaying());
    EXPECT_NEAR(gm().sounds[GameMaster::SOUND_WIND]->volume(), 0.4f, 0.02f);

    // A fresh level without wind: the loop must not start and the wind's clock must not run.
    OpenAndPlay();
    Step(60);
    EXPECT_FALSE(gm().sounds[GameMaster::SOUND_WIND]->isPlaying());
    EXPECT_EQ(gm().windTimer, 0);
}

TEST_F(LevelWind, TheWindLoopFadesOutAtTheLevelsEnd) {
    OpenLevel();
    gm().windLevel = true;
    gm().windVel = 80;
    Play();
    Step(240);
    eng::AudioSource* loop = gm().sounds[GameMaster::SOUND_WIND];
    EXPECT_NEAR(loop->volume(), 0.8f, 0.02f);
    // Sets only the flag, without the rest of the level's ending, and allows four seconds for the
    // fade.
    gm().levelEnded = true;
    Step(240);
    EXPECT_LT(loop->volume(), 0.01f);
}

// Leaves of the pool now in play.
std::vector<Leaf*> ActiveLeaves(ObjectPooler& op) {
    // The list may hold empty entries and leaves that are switched off; both are skipped. The
    // pointers still belong to the pool.
    std::vector<Leaf*> out;
    for (auto& l : op.leafList)
        if (l && l->gameObject()->activeSelf()) out.push_back(l);
    return out;
}

TEST_F(LevelWind, LeavesStartAroundTheViewAndEnterAtTheUpwindEdge) {
    struct Case {
        float wind;
        float entryOffset;
    };
    // Still air counts as wind to the right, so its leaves enter at the left edge too.
    for (Case c : {Case{30, -128}, Case{0, -128}, Case{-30, 128}}) {
        OpenLevel();
        gm().windLevel = true;
        gm().leafTerrain = true;
        gm().windVel = c.wind;
        Play();
        ASSERT_TRUE(gm().op);
        std::vector<Leaf*> first = ActiveLeaves(*gm().op);
        ASSERT_EQ(first.size(), 10u);
        for (Leaf* l : first) {
            // The leaves may start up to 256 to either side of the view's centre at 128, twice the
            // half width, and up to 64 above or below 72; the 8 is slack.
            EXPECT_LE(std::fabs(l->transform()->position().x - 128), 256 + 8);
            EXPECT_LE(std::fabs(l->transform()->position().y - 72), 64 + 8);
        }
        while (eng::Time::frameCount % GameMaster::LEAF_FRAME_INTERVAL != GameMaster::LEAF_FRAME_INTERVAL - 1) Step();
        // The loop above stops one frame short of a multiple of the interval, so exactly this
        // frame lets a leaf in.
        Step();
        std::vector<Leaf*> now = ActiveLeaves(*gm().op);
        ASSERT_EQ(now.size(), 11u) << "one more on the tenth frame";
        // The newcomer is the active leaf that was not in the first list. The count of 11 checked
        // above leaves room for it beside the first ten.
        Leaf* entered = nullptr;
        for (Leaf* l : now)
            if (std::find(first.begin(), first.end(), l) == first.end()) entered = l;
        ASSERT_NE(entered, nullptr);
        EXPECT_NEAR(entered->transform()->position().x, camX() + c.entryOffset, 8) << "wind " << c.wind;
    }
}

}  // namespace
