/*
 * Shared helpers for the level tests, in two groups. The first reads a scene already loaded in the
 * test process, looking objects up by name to check map size, tilesets and open cells. The second
 * starts the real executable as a separate process and judges it by exit status, error output and,
 * for scripted runs, the preferences it prints. That printed dump is what links playing a level to
 * checking its saved record.
 */
#include "LevelRun.h"

#include <gtest/gtest.h>

#include "engine/data/TiledMap.h"
#include "engine/data/TiledTileset.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/state/SaveKeys.h"

MapContainer& LevelGrid() { return *eng::GameObject::Find("MapContainer")->GetComponent<MapContainer>(); }

GameMaster& LevelMaster() { return *eng::GameObject::Find("GameMaster")->GetComponent<GameMaster>(); }

float HalfHeight(const eng::Component* c) { return c->GetComponent<eng::BoxCollider2D>()->size().y / 2; }

float HalfWidth(const eng::Component* c) { return c->GetComponent<eng::BoxCollider2D>()->size().x / 2; }

float ColumnCentre(int column) { return column * static_cast<float>(MapContainer::MAP_TILE) + 8; }

// Height gained by a launch at speed v against a constant pull g, given as a positive, non-zero
// magnitude: v 120 and g 360 give 14400 / 720 = 20.
float Apex(float v, float g) { return v * v / (2 * g); }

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
    // The right bound follows from the map's width: 76 columns end at x 1216.
    EXPECT_FLOAT_EQ(LevelMaster().levelBoundR, columns * 16.0f);
}

std::vector<std::string> LoadedTilesets() {
    std::vector<std::string> sources;
    eng::GameObject* mapGo = eng::GameObject::Find("Map");
    // Without a map the list comes back empty, so a comparison with expected names fails instead
    // of crashing.
    if (!mapGo || !mapGo->GetComponent<eng::TiledMap>()) return sources;
    for (const auto& set : mapGo->GetComponent<eng::TiledMap>()->tilesets) sources.push_back(set->source);
    return sources;
}

void ExpectWayOutOpen(int columns, float bottom, float top) {
    // The top is exclusive, as it is the ceiling's underside: 104 to 128 probes 104, 108 and so on
    // up to 124.
    for (float y = bottom; y < top; y += 4)
        EXPECT_EQ(LevelGrid().MapContents(ColumnCentre(columns - 1), y), MapContainer::EMPTY) << "the way out at y " << y;
}

ProcessResult RunLevelBriefly(int scene, const std::string& logLevel) {
    const std::string dir = MakeTempDir("level-" + std::to_string(scene) + "-load");
    return RunProcess({GLANCE_BINARY, "--headless", "--scene", std::to_string(scene), "--frames", "60", "--data-dir",
                       dir + "/data", "--log-level", logLevel});
}

void ExpectRunsBrieflyWithoutLines(int scene, const std::string& logLevel) {
    ProcessResult r = RunLevelBriefly(scene, logLevel);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

void ExpectRunsBrieflyWithoutPlaceholders(int scene) {
    ProcessResult r = RunLevelBriefly(scene, "warning");
    EXPECT_EQ(r.status, 0);
    // Other warnings are tolerated here; only a mention of a placeholder fails, and then the whole
    // error output is shown.
    EXPECT_EQ(r.err.find("placeholder"), std::string::npos) << r.err;
}

ProcessResult RunLevelScript(int scene, const std::string& script, int frames) {
    const std::string dir = MakeTempDir("level-" + std::to_string(scene) + "-run");
    return RunProcess({GLANCE_BINARY, "--headless", "--scene", std::to_string(scene), "--input", script, "--frames",
                       std::to_string(frames), "--data-dir", dir + "/data", "--dump-prefs", "--log-level", "error"});
}

std::string PlayLevelScript(int scene, const std::string& script, int frames) {
    ProcessResult r = RunLevelScript(scene, script, frames);
    // These checks don't stop the test, so the caller still gets the dump to examine after a
    // failed run.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.out;
}

void ExpectClearedWithEveryGem(const std::string& dump, int level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Complete from the next map visit on, with its time.
    EXPECT_EQ(DumpedPref(dump, SaveKeys::Level(0, level, "GoToState")), "2") << dump;
    EXPECT_EQ(DumpedPref(dump, SaveKeys::Level(0, level, "GreenGemCount")), "3");
    EXPECT_EQ(DumpedPref(dump, SaveKeys::Level(0, level, "BlueGemCount")), "1");
    EXPECT_EQ(DumpedPref(dump, SaveKeys::Level(0, level, "DeathCount")), "0");
    const std::string time = DumpedPref(dump, SaveKeys::Level(0, level, "AnyTime"));
    // std::stof throws on an empty string, so a missing time is read as 0, which fails the check
    // normally.
    EXPECT_GT(time.empty() ? 0.0f : std::stof(time), 0.0f);
    EXPECT_EQ(DumpedPref(dump, SaveKeys::Level(0, level + 1, "GoToState")), "1");
}
