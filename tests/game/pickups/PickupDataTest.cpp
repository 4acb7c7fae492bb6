// The pickups' data: prefabs that load, collide on the ball's layer and start with the collider
// off; the animation states the code plays; pickups placed from a Tiled map with their settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMapLoader.h"
#include "engine/physics/Collider2D.h"
#include "game/world/Collectible.h"
#include "game/world/Gem.h"
#include "game/world/Key.h"
#include "game/world/Treasure.h"
#include "support/WorldFixture.h"

using nlohmann::json;

namespace {

// Loads the pickups' data without playing a level and checks what the code relies on: layer,
// collider state, animation states and settings from a map. The first test builds prefabs one by
// one, the second goes through the animator requirements the code has declared, and the third
// sends a Tiled document built in memory through the map loader and then the scene loader. None of
// them steps a frame, so the values read are those the data gave, before a pickup's set-up could
// change them.
class PickupDataTest : public WorldTest {
protected:
    PickupDataTest() { game::InstallGame(world); }
};

}  // namespace

TEST_F(PickupDataTest, EveryPickupPrefabLoadsOnTheObjectsLayerWithItsColliderOff) {
    for (const char* name :
         {"Gem", "GemDrop", "Heart", "HeartDrop", "HeartPooled", "Key", "KeyMulti", "Sword", "Treasure"}) {
        SCOPED_TRACE(name);
        std::string error;
        eng::GameObject* go =
            eng::SceneLoader::InstantiatePrefab(std::string("prefabs/pickups/") + name + ".json", nullptr, &error);
        ASSERT_NE(go, nullptr) << error;
        EXPECT_EQ(go->layer, 10);
        // Looked up by the shared base type, so one check serves gems, hearts, keys, swords and
        // treasure alike.
        ASSERT_NE(go->GetComponent<Collectible>(), nullptr);
        EXPECT_FALSE(go->GetComponent<Collectible>()->reflectsBall) << "the ball flies through pickups";
        eng::Collider2D* c = go->GetComponent<eng::Collider2D>();
        ASSERT_NE(c, nullptr);
        // The pickup switches its collider on itself some frames after it appears; a prefab with
        // it already on could be taken in its first frame.
        EXPECT_FALSE(c->enabled()) << "cannot be taken before its set-up";
    }
}

TEST_F(PickupDataTest, ControllersHoldEveryStateTheCodePlays) {
    // Counts the controllers really looked at. Without it the test would pass with nothing checked
    // if a name were changed or a requirement went missing.
    int checked = 0;
    for (const auto& c : eng::AnimatorRequirements::All()) {
        if (c.name != "Gem" && c.name != "Heart" && c.name != "Key" && c.name != "Treasure") continue;
        ++checked;
        // Compared with an empty list rather than tested for emptiness, so a failure prints the
        // problems found.
        EXPECT_EQ(eng::AnimatorRequirements::Check(c), std::vector<std::string>{}) << c.name;
    }
    EXPECT_EQ(checked, 4);
}

TEST_F(PickupDataTest, TiledObjectsPlacePickupsWithTheirSettings) {
    // Builds a Tiled point object. The properties are taken by value, so adding the prefab's path
    // does not touch the caller's list, and the id also spreads the objects out at x 32, 64 and
    // 96.
    auto object = [](int id, const char* prefab, json props) {
        props.push_back({{"name", "prefab"}, {"type", "string"}, {"value", prefab}});
        return json{{"id", id},      {"name", ""},      {"type", ""},         {"x", 32 * id},
                    {"y", 64},       {"point", true},   {"width", 0},         {"height", 0},
                    {"rotation", 0}, {"visible", true}, {"properties", props}};
    };
    // The smallest map that serves here: no tilesets and a single object layer holding the three
    // pickups. The key's setting is written with its component's name in front, "Key.multiKey",
    // while the others use the bare field name, so both spellings are covered.
    json doc = {{"type", "map"},
                {"orientation", "orthogonal"},
                {"infinite", false},
                {"width", 10},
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
                   {"objects",
                    {object(1, "prefabs/pickups/Gem.json", {{{"name", "isBlue"}, {"type", "bool"}, {"value", true}}}),
                     object(2, "prefabs/pickups/Treasure.json",
                            {{{"name", "treasureID"}, {"type", "int"}, {"value", 7}},
                             {{"name", "hidden"}, {"type", "bool"}, {"value", true}}}),
                     object(3, "prefabs/pickups/Key.json",
                            {{{"name", "Key.multiKey"}, {"type", "bool"}, {"value", true}}})}}}}}};
    std::string error;
    auto map = eng::TiledMapLoader::PrepareDocument(doc, "levels/PickupPlacement.tmj", error);
    ASSERT_NE(map, nullptr) << error;
    ASSERT_EQ(map->layers.size(), 1u);
    json objects = json::array();
    // Keeps the order of the layer, so made[0] is the gem, made[1] the treasure and made[2] the
    // key.
    for (const auto& a : map->layers[0].actors) objects.push_back(a.object);
    auto made = eng::SceneLoader::Instantiate(objects, nullptr);
    // Must stop the test when the count is wrong, because the lines below index into the list.
    ASSERT_EQ(made.size(), 3u);
    const Gem* gem = made[0]->GetComponent<Gem>();
    ASSERT_NE(gem, nullptr);
    EXPECT_TRUE(gem->isBlue);
    const Treasure* t = made[1]->GetComponent<Treasure>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->treasureID, 7);
    EXPECT_TRUE(t->hidden);
    const Key* k = made[2]->GetComponent<Key>();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->multiKey);
}
