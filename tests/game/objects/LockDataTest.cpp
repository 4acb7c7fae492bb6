// The locks' and bounce blocks' data: prefabs that load on the ball's layer with their class, the
// animation states the code plays, and a lock placed from a Tiled map with its settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMapLoader.h"
#include "engine/physics/Collider2D.h"
#include "game/world/BouncyBlock.h"
#include "game/world/BubbleBlock.h"
#include "game/world/Lock.h"
#include "game/world/LockTutorial.h"
#include "support/WorldFixture.h"

using nlohmann::json;

namespace {

class LockDataTest : public WorldTest {
protected:
    // GoogleTest builds a new fixture for each test, so the game is installed again before that
    // test loads its first prefab.
    LockDataTest() { game::InstallGame(world); }
    // A failed load is recorded without ending the test and null is handed back, so a caller that
    // goes on to use the object checks it first. A fatal ASSERT is not possible in a function that
    // returns a value.
    static eng::GameObject* Load(const std::string& name) {
        std::string error;
        eng::GameObject* go = eng::SceneLoader::InstantiatePrefab("prefabs/objects/" + name + ".json", nullptr, &error);
        EXPECT_NE(go, nullptr) << error;
        return go;
    }
};

TEST_F(LockDataTest, EveryPrefabLoadsOnTheObjectsLayerWithItsClass) {
    struct Entry {
        const char* name;
        // A plain function pointer, which a lambda without captures converts to. It lets one table
        // hold checks for different classes, although GetComponent needs its class at compile
        // time.
        bool (*has)(eng::GameObject*);
    };
    const Entry entries[] = {
        {"Lock", [](eng::GameObject* g) { return g->GetComponent<Lock>() != nullptr; }},
        {"LockTutorial", [](eng::GameObject* g) { return g->GetComponent<LockTutorial>() != nullptr; }},
        {"BouncyBlock", [](eng::GameObject* g) { return g->GetComponent<BouncyBlock>() != nullptr; }},
        {"BubbleBlock", [](eng::GameObject* g) { return g->GetComponent<BubbleBlock>() != nullptr; }},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        eng::GameObject* go = Load(e.name);
        // Fatal, since the checks that follow dereference go.
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->layer, 10) << "the ball's probes only search the objects layers";
        EXPECT_TRUE(e.has(go));
        EXPECT_NE(go->GetComponent<eng::Collider2D>(), nullptr);
    }
    // The lock plays open, close and clank from its first three sources.
    EXPECT_GE(Load("Lock")->GetComponents<eng::AudioSource>().size(), 3u);
    BubbleBlock* bubble = Load("BubbleBlock")->GetComponent<BubbleBlock>();
    ASSERT_NE(bubble->edges.Get(), nullptr);
    // The parent must be this very bubble's transform, so that switching the edges off touches no
    // other bubble.
    EXPECT_EQ(bubble->edges->transform()->parent(), bubble->transform()) << "its own edge decoration";
}

TEST_F(LockDataTest, ControllersHoldEveryStateTheCodePlays) {
    // Counts the entries that pass the filter, because a loop that matched nothing would otherwise
    // succeed without a single check. If the LockTutorial entry were renamed, the count would be 2
    // and the test would fail.
    int checked = 0;
    for (const auto& c : eng::AnimatorRequirements::All()) {
        if (c.name != "Lock" && c.name != "LockTutorial" && c.name != "BouncyBlock") continue;
        ++checked;
        // Compared with an empty list instead of asking empty(), so that a failure prints the
        // strings that were returned.
        EXPECT_EQ(eng::AnimatorRequirements::Check(c), std::vector<std::string>{}) << c.name;
    }
    EXPECT_EQ(checked, 3);
}

TEST_F(LockDataTest, TiledObjectPlacesATrapLockWithItsSettings) {
    // Tiled stores custom properties as entries of name, type and value. The object's own type is
    // left empty, so the prefab property is what says which prefab to place.
    json props = {{{"name", "prefab"}, {"type", "string"}, {"value", "prefabs/objects/Lock.json"}},
                  {{"name", "isTrap"}, {"type", "bool"}, {"value", true}},
                  {{"name", "extraWidth"}, {"type", "float"}, {"value", 16}},
                  {{"name", "oneWay"}, {"type", "bool"}, {"value", true}}};
    // A point in Tiled's pixels, with y running down: 12 * 16 + 8 = 200 and 6 * 16 + 8 = 104, the
    // centre of column 12, row 6. The checks below cover the settings, not the position.
    json lock = {{"id", 1},    {"name", ""},  {"type", ""},    {"x", 200},        {"y", 104},           {"point", true},
                 {"width", 0}, {"height", 0}, {"rotation", 0}, {"visible", true}, {"properties", props}};
    json doc = {{"type", "map"},
                {"orientation", "orthogonal"},
                {"infinite", false},
                {"width", 20},
                {"height", 11},
                {"tilewidth", 16},
                {"tileheight", 16},
                {"tilesets", json::array()},
                {"layers",
                 {{{"name", "Actors"},
                   {"type", "objectgroup"},
                   {"id", 1},
                   {"visible", true},
                   {"opacity", 1},
                   {"x", 0},
                   {"y", 0},
                   {"objects", {lock}}}}}};
    std::string error;
    auto map = eng::TiledMapLoader::PrepareDocument(doc, "levels/LockPlacement.tmj", error);
    ASSERT_NE(map, nullptr) << error;
    // Instantiate is given a JSON array, so the actors' objects are gathered into one from layer
    // 0, the only layer in the document.
    json objects = json::array();
    for (const auto& a : map->layers[0].actors) objects.push_back(a.object);
    auto made = eng::SceneLoader::Instantiate(objects, nullptr);
    ASSERT_EQ(made.size(), 1u);
    const Lock* l = made[0]->GetComponent<Lock>();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isTrap);
    EXPECT_TRUE(l->oneWay);
    // The value is written as the integer 16 under a float property and has to arrive as a float.
    EXPECT_FLOAT_EQ(l->extraWidth, 16);
}

}  // namespace
