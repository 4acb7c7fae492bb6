#include "LevelRun.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/TiledMap.h"
#include "game/level/GameMaster.h"
#include "game/state/SaveKeys.h"
#include "game/world/MapContainer.h"

void ExpectOwnMap(const std::string& source, int columns, int rows) {
    eng::GameObject* mapGo = eng::GameObject::Find("Map");
    ASSERT_NE(mapGo, nullptr);
    eng::TiledMap* map = mapGo->GetComponent<eng::TiledMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->source, source);
    EXPECT_EQ(map->width, columns);
    EXPECT_EQ(map->height, rows);
    eng::GameObject* grid = eng::GameObject::Find("MapContainer");
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->GetComponent<MapContainer>()->mapParsed);
    EXPECT_FLOAT_EQ(eng::GameObject::Find("GameMaster")->GetComponent<GameMaster>()->levelBoundR, columns * 16.0f);
}

ProcessResult RunLevelBriefly(int scene, const std::string& logLevel) {
    const std::string dir = MakeTempDir("level-" + std::to_string(scene) + "-load");
    return RunProcess({GLANCE_BINARY, "--headless", "--scene", std::to_string(scene), "--frames", "60", "--data-dir",
                       dir + "/data", "--log-level", logLevel});
}

ProcessResult RunLevelScript(int scene, const std::string& script, int frames) {
    const std::string dir = MakeTempDir("level-" + std::to_string(scene) + "-run");
    return RunProcess({GLANCE_BINARY, "--headless", "--scene", std::to_string(scene), "--input", script, "--frames",
                       std::to_string(frames), "--data-dir", dir + "/data", "--dump-prefs", "--log-level", "error"});
}

void ExpectClearedWithEveryGem(const std::string& dump, int level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Complete from the next map visit on, with its time.
    EXPECT_EQ(DumpedPref(dump, SaveKeys::Level(0, level, "GoToState")), "2") << dump;
    EXPECT_EQ(DumpedPref(dump, SaveKeys::Level(0, level, "GreenGemCount")), "3");
    EXPECT_EQ(DumpedPref(dump, SaveKeys::Level(0, level, "BlueGemCount")), "1");
    EXPECT_EQ(DumpedPref(dump, SaveKeys::Level(0, level, "DeathCount")), "0");
    const std::string time = DumpedPref(dump, SaveKeys::Level(0, level, "AnyTime"));
    EXPECT_GT(time.empty() ? 0.0f : std::stof(time), 0.0f);
    EXPECT_EQ(DumpedPref(dump, SaveKeys::Level(0, level + 1, "GoToState")), "1");
}
