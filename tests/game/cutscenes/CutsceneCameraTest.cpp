// Glides and shakes of a story scene's camera: every glide ends, on its target when its last
// step would carry it past; shakes end where they began, alone, overlapping or in a row, and stand
// still while the skip dialog holds the time at 0.
#include <cmath>
#include <string>
#include <vector>

#include "CutsceneFixture.h"
#include "engine/core/Time.h"

namespace {

float DistanceXY(eng::Vector3 a, eng::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class CutsceneCameraTest : public CutsceneWorldTest {
protected:
    void Start(float dt, eng::Vector3 camAt = {0, 0, -10}) {
        Build(dt);
        cam->transform()->SetPosition(camAt);
        cs = AddCutscene<Cutscene>([](Cutscene& c) { c.overrideLoadNextScene = true; });
        Step();
    }
    bool Running(eng::RoutineHandle h) { return world.Routines().IsRunning(h); }
    eng::RoutineHandle Shake(float t) { return cs->StartRoutine(cs->ShakeScreen(t)); }

    Cutscene* cs = nullptr;
};

struct Glide {
    const char* name;
    float dt;
    eng::Vector2 from, to;
    float time;
    bool landsOnTarget;  // else it stops within a unit, where its last step left it
};
const Glide GLIDES[] = {
    // The story scenes' slow glides.
    {"SlowAt60", 1.0f / 60.0f, {128, 72}, {304, 72}, 6, false},
    {"SlowAtStep002", 0.02f, {128, 72}, {304, 72}, 6, false},
    {"SlowDiagonal", 1.0f / 60.0f, {128, 72}, {40, 150}, 3, false},
    // Steps of several units: a step lands past the neighbourhood of the target.
    {"FastAt60", 1.0f / 60.0f, {0, 0}, {10, 0}, 0.04f, true},
    {"FastAtStep002", 0.02f, {0, 0}, {-7, 9}, 0.03f, true},
    {"OneStepPast", 0.02f, {0, 0}, {0, 30}, 0.01f, true},
    {"NoTime", 1.0f / 60.0f, {5, 5}, {60, -20}, 0, true},
};

class GlideTest : public CutsceneCameraTest, public ::testing::WithParamInterface<Glide> {};

TEST_P(GlideTest, EndsAtItsTarget) {
    const Glide& g = GetParam();
    Start(g.dt, {g.from.x, g.from.y, -10});
    const eng::Vector3 dest{g.to.x, g.to.y, 0};
    const eng::RoutineHandle h = cs->StartRoutine(cs->TrackTo(dest, g.time));
    const int limit = CutsceneFrames(std::max(g.time, g.dt), g.dt) + 3;
    float lastLeft = DistanceXY(CameraPos(), dest);
    for (int i = 0; i < limit && Running(h); ++i) {
        Step();
        const float left = DistanceXY(CameraPos(), dest);
        EXPECT_LE(left, lastLeft + 1e-3f) << "frame " << i << ": a glide only closes in";
        lastLeft = left;
    }
    ASSERT_FALSE(Running(h)) << "the glide ended";
    EXPECT_EQ(CameraPos().z, -10) << "the camera keeps its depth";
    if (g.landsOnTarget) {
        EXPECT_EQ(CameraPos().x, dest.x);
        EXPECT_EQ(CameraPos().y, dest.y);
    } else {
        EXPECT_LE(DistanceXY(CameraPos(), dest), CutsceneCamera::GLIDE_ARRIVAL);
    }
}

INSTANTIATE_TEST_SUITE_P(Glides, GlideTest, ::testing::ValuesIn(GLIDES),
                         [](const auto& info) { return std::string(info.param.name); });

// One shake or several: each later start is frames after the first one's.
struct ShakeCase {
    const char* name;
    float dt;
    std::vector<float> times;
    std::vector<int> startFrames;
};
const ShakeCase SHAKES[] = {
    {"One", 1.0f / 60.0f, {0.3f}, {0}},
    {"OneAtStep002", 0.02f, {0.3f}, {0}},
    {"SecondStartsHalfWay", 1.0f / 60.0f, {0.3f, 0.3f}, {0, 9}},
    {"ShortOneInsideALongOne", 0.02f, {0.5f, 0.1f}, {0, 4}},
    {"ThreeOverlapping", 1.0f / 60.0f, {0.2f, 0.2f, 0.2f}, {0, 3, 7}},
    {"InARow", 1.0f / 60.0f, {0.1f, 0.1f, 0.1f, 0.1f}, {0, 7, 14, 21}},
};

class ShakeTest : public CutsceneCameraTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeTest, LeavesTheCameraWhereItWas) {
    const ShakeCase& c = GetParam();
    const eng::Vector3 home{128, 72, -10};
    Start(c.dt, home);
    const long base = eng::Time::frameCount;
    std::vector<eng::RoutineHandle> handles;
    bool moved = false;
    float lastEnd = 0;  // the frame by which the longest-reaching shake is over
    for (int frame = 0; frame < 200; ++frame) {
        for (size_t i = 0; i < c.times.size(); ++i) {
            if (c.startFrames[i] != frame) continue;
            handles.push_back(Shake(c.times[i]));
            lastEnd = std::max(lastEnd, static_cast<float>(frame + CutsceneFrames(c.times[i], c.dt)));
        }
        Step();
        EXPECT_EQ(CameraPos().y, home.y);
        moved = moved || CameraPos().x != home.x;
        bool any = false;
        for (auto h : handles) any = any || Running(h);
        if (!any && handles.size() == c.times.size()) break;
    }
    for (auto h : handles) EXPECT_FALSE(Running(h));
    EXPECT_TRUE(moved) << "it shook";
    EXPECT_EQ(CameraPos().x, home.x) << "and came back exactly";
    EXPECT_LE(static_cast<float>(eng::Time::frameCount - base), lastEnd + 3.0f) << "no shake runs on";
}

INSTANTIATE_TEST_SUITE_P(Shakes, ShakeTest, ::testing::ValuesIn(SHAKES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutsceneCameraTest, AShakeOfNoTimeMovesNothing) {
    const eng::Vector3 home{50, 60, -10};
    Start(1.0f / 60.0f, home);
    const eng::RoutineHandle h = Shake(0);
    EXPECT_EQ(CameraPos(), home);
    Step();
    EXPECT_FALSE(Running(h));
    EXPECT_EQ(CameraPos(), home);
}

// The dialog holds the shake where it is; it runs its full length once the dialog closes.
TEST_F(CutsceneCameraTest, AShakeStandsStillWhileTheDialogShows) {
    const eng::Vector3 home{0, 0, -10};
    Start(1.0f / 60.0f, home);
    const eng::RoutineHandle h = Shake(0.3f);
    Step(5);
    cs->ShowSkipDialog(true);
    Step();
    const eng::Vector3 held = CameraPos();
    for (int i = 0; i < 60; ++i) {
        Step();
        ASSERT_EQ(CameraPos(), held);
    }
    EXPECT_TRUE(Running(h));
    cs->ShowSkipDialog(false);
    const int left = StepUntil(60, [&] { return !Running(h); });
    EXPECT_NEAR(left, CutsceneFrames(0.3f, 1.0f / 60.0f) - 6, 2);
    EXPECT_EQ(CameraPos().x, home.x);
}

}  // namespace
