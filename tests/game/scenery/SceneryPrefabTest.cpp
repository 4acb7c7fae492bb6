// The scenery and developer prefabs load as the game's data, and the sample background keeps
// every layer over the view.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "game/level/BackgroundScroll.h"
#include "game/scenery/SceneryFixture.h"

TEST_F(SceneryTest, PrefabsLoadWithoutComplaint) {
    for (const char* path :
         {"prefabs/scenery/Background.json", "prefabs/scenery/StaticBGObject.json",
          "prefabs/dev/TouchThresholdTest.json", "prefabs/dev/CursorTest.json", "prefabs/dev/ButtonTest.json"}) {
        // A new capture for each prefab, so a logged line is blamed on the path that caused it.
        eng::LogCapture log;
        std::string error;
        EXPECT_NE(eng::SceneLoader::InstantiatePrefab(path, nullptr, &error), nullptr) << path << ": " << error;
        // A prefab can load and still log something. Each captured line becomes its own failure,
        // and the loop goes on to the next prefab.
        for (const std::string& line : log.Lines()) ADD_FAILURE() << path << ": " << line;
    }
}

TEST_F(SceneryTest, SampleBackgroundKeepsItsLayersOverTheView) {
    std::string error;
    eng::GameObject* go = eng::SceneLoader::InstantiatePrefab("prefabs/scenery/Background.json", nullptr, &error);
    ASSERT_NE(go, nullptr) << error;
    auto* bg = go->GetComponent<BackgroundScroll>();
    ASSERT_NE(bg, nullptr);
    ASSERT_EQ(bg->bgObjects.size(), 3u);
    // 7200 frames at the fixture's 1/60 s make two minutes, in which the camera travels from x =
    // 128 to -3471.5.
    for (int f = 0; f < 60 * 120; ++f) {
        MoveCamera(128 - f * 0.5f);  // the camera runs left as the cloud drifts left
        Step();
        for (size_t i = 0; i < 3; ++i) {
            float off = bg->bgObjects[i]->transform()->position().x - camObj->transform()->position().x;
            // The allowed offsets run from just above -256 up to and including 256. ASSERT ends
            // the test at the first bad frame, so one slipped layer does not report thousands of
            // failures.
            ASSERT_GT(off, -256) << "layer " << i << " frame " << f;
            ASSERT_LE(off, 256) << "layer " << i << " frame " << f;
        }
    }
}
