// Level property markers: what each gives the level, when it acts, and that it acts once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMap.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/ObjectPooler.h"
#include "game/world/MapContainer.h"
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"
#include "support/WorldFixture.h"

using eng::GameObject;
using eng::Vector3;
using nlohmann::json;

namespace {

// Stand-ins for the classes that markers reach by member name only.
class MarkerTestWeb : public eng::Behaviour {
public:
    // Separate counts let a check tell which of the two methods a marker called, and that it
    // called it once.
    int bubble = 0, ice = 0;
    void SwitchToBubble() { ++bubble; }
    void SwitchToIce() { ++ice; }
};
class MarkerTestLayers : public eng::Behaviour {
public:
    // Starts at 1 so that the 0.4 a lava marker writes shows up as a change.
    float TimePerLayer = 1;
    int glows = 0;
    // The co_return makes this a coroutine, and the count goes up when its body runs, so a count
    // of 1 shows that the routine was started and not merely looked up.
    eng::Routine LavaGlow() {
        ++glows;
        co_return;
    }
};
class MarkerTestBall : public eng::Behaviour {
public:
    // White differs from the sand colour expected later, so a marker that wrote nothing would fail
    // the check.
    eng::Color sandColor = eng::Color::white();
};
// Counts how often a marker acts.
class MarkerTestCounter : public MapPropertiesSetter {
public:
    int acted = 0;
    void DoFunction() override { ++acted; }
};

}  // namespace

// The strings are what a marker looks the methods up by, so they must match the names it asks for
// exactly. Renaming only the C++ method would change nothing for the markers.
GLANCE_COMPONENT(MarkerTestWeb, eng::Behaviour) {
    r.Method("SwitchToBubble", &MarkerTestWeb::SwitchToBubble).Method("SwitchToIce", &MarkerTestWeb::SwitchToIce);
}
// LavaGlow is registered as a routine, apart from plain methods, because it returns an
// eng::Routine.
GLANCE_COMPONENT(MarkerTestLayers, eng::Behaviour) {
    r.Field("TimePerLayer", &MarkerTestLayers::TimePerLayer).RoutineMethod("LavaGlow", &MarkerTestLayers::LavaGlow);
}
GLANCE_COMPONENT(MarkerTestBall, eng::Behaviour) { r.Field("sandColor", &MarkerTestBall::sandColor); }
// Registered with no members of its own so that scene JSON can name the type. The
// doFunctionOnAwake field that a test sets on it has to come from the MapPropertiesSetter base.
GLANCE_COMPONENT(MarkerTestCounter, MapPropertiesSetter) {}

class MarkerTest : public WorldTest {
protected:
    // The pause flag is static and outlives the world of a single test, so it is cleared on the
    // way in and again on the way out.
    MarkerTest() {
        game::InstallGame(world);
        GameMaster::gamePaused = false;
    }
    ~MarkerTest() override { GameMaster::gamePaused = false; }

    // Builds scene objects the way a scene load does: every Awake in execution order.
    std::vector<GameObject*> Build(json objects) {
        std::string error;
        // An EXPECT and not an ASSERT: a fatal assertion returns without a value, which a function
        // returning a vector cannot do.
        EXPECT_TRUE(eng::SceneLoader::Prepare(objects, "marker test", error)) << error;
        return eng::SceneLoader::Instantiate(objects, nullptr);
    }
    // The object is named after its component type, so tests can find a marker by its type. Only
    // the height varies, since several markers take their value from it; x stays at 40. Children
    // are there for fields that refer to them by a path such as "./Tidal".
    static json Marker(const std::string& type, float y, json fields = json::object(), json children = json::array()) {
        // The brace depth matters: a list made up only of pairs that start with a string becomes a
        // JSON object, and the extra pair of braces around the component turns it into an array of
        // one object.
        return {{"name", type},
                {"transform", {{"position", {40, y, 0}}}},
                {"components", {{{"type", type}, {"fields", fields}}}},
                {"children", children}};
    }
    // A level controller that only holds the level's properties: its own set-up and frame stay off.
    static json Controller() {
        return {{"name", "GameMaster"}, {"components", {{{"type", "GameMaster"}, {"enabled", false}}}}};
    }
    // Needs a scene with an object called GameMaster that carries the component, so build
    // Controller() or a full one first.
    static GameMaster& Gm() { return *GameObject::Find("GameMaster")->GetComponent<GameMaster>(); }
};

// Uses a controller that is switched on, unlike Controller(), with the pools as its child. The
// order is checked twice: by the priorities themselves and by what the pools and the controller
// end up with.
TEST_F(MarkerTest, MarkersActBeforeThePoolsAndTheControllerReadThem) {
    // The markers come last in the scene; the execution order still runs them first.
    Build(json::array(
        {{{"name", "GameMaster"},
          {"components", {{{"type", "GameMaster"}}}},
          {"children",
           {{{"prefab", "prefabs/ObjectPooler.json"},
             {"components", {{{"type", "ObjectPooler"}, {"fields", {{"maxBubbleCount", 3}, {"maxLeafCount", 4}}}}}}}}}},
         Marker("MapPropertiesSetterLeafTerrain", 0),
         Marker("MapPropertiesSetterWaterLevel", 60)}));
    // Looks among inactive objects too, and takes the priority of the last component on the object
    // found.
    auto order = [&](const char* name) {
        GameObject* go = GameObject::FindAll(name, true)[0];
        return world.PriorityOf(*go->Components().back());
    };
    // A lower priority runs earlier, so the two checks together say marker, then pools, then
    // controller.
    EXPECT_LT(order("MapPropertiesSetterWaterLevel"), order("ObjectPooler"));
    EXPECT_LT(order("ObjectPooler"), order("GameMaster"));

    Step();
    // Without the marker first, the controller would have parked a dry level's water at -64.
    EXPECT_FLOAT_EQ(Gm().waterLevel, 60);
    // The sizes expected below are the maxBubbleCount of 3 and maxLeafCount of 4 set in the scene
    // above.
    auto* pools = GameObject::FindAll("ObjectPooler", true)[0]->GetComponent<ObjectPooler>();
    EXPECT_EQ(pools->bubbleList.size(), 3u);  // the pools saw the water ...
    EXPECT_EQ(pools->leafList.size(), 4u);    // ... and the leaves
    // A marker switches its own object off once it has acted, so it can only be found with the
    // flag that includes inactive objects.
    EXPECT_FALSE(GameObject::FindAll("MapPropertiesSetterWaterLevel", true)[0]->activeSelf());
}

// Two pairs, each with one marker that acts in Awake, during Build, and one that waits for the
// first frame. The counters show how often a marker acts, the water levels which one acted last.
TEST_F(MarkerTest, EachMarkerActsOnceAtCreationOrAtSetUp) {
    Build(json::array({Controller(), Marker("MarkerTestCounter", 0, {{"doFunctionOnAwake", true}}),
                       Marker("MarkerTestCounter", 0),
                       Marker("MapPropertiesSetterWaterLevel", 30, {{"doFunctionOnAwake", true}}),
                       Marker("MapPropertiesSetterWaterLevel", 50)}));
    // The indexes below rely on the objects coming back in scene order: the one with
    // doFunctionOnAwake first.
    auto counters = GameObject::FindAll("MarkerTestCounter", true);
    ASSERT_EQ(counters.size(), 2u);
    auto* atCreation = counters[0]->GetComponent<MarkerTestCounter>();
    auto* atSetUp = counters[1]->GetComponent<MarkerTestCounter>();
    EXPECT_EQ(atCreation->acted, 1);
    EXPECT_FALSE(counters[0]->activeSelf());
    EXPECT_EQ(atSetUp->acted, 0);
    EXPECT_FLOAT_EQ(Gm().waterLevel, 30);  // before any set-up

    // Three frames instead of one, so that a marker acting on every frame would reach a count of
    // 3.
    Step(3);
    EXPECT_EQ(atCreation->acted, 1);
    EXPECT_EQ(atSetUp->acted, 1);
    EXPECT_FALSE(counters[1]->activeSelf());
    EXPECT_FLOAT_EQ(Gm().waterLevel, 50);  // two of a kind: the later one wins
    counters[0]->SetActive(true);          // switched on again, it has already acted
    Step();
    EXPECT_EQ(atCreation->acted, 1);
}

TEST_F(MarkerTest, ControllerPropertiesFromMarkers) {
    struct Case {
        const char* marker;
        float y;
        std::function<void(const GameMaster&)> check;
    };
    // The three wind heights fit a velocity of y minus 72: 136 gives 64, 8 gives -64 and 72 gives
    // 0, which still counts as a wind level.
    const std::vector<Case> cases = {
        {"MapPropertiesSetterWindLevel", 136,
         [](const GameMaster& gm) {
             EXPECT_TRUE(gm.windLevel);
             EXPECT_FLOAT_EQ(gm.windVel, 64);
             EXPECT_FALSE(gm.bidirectionalWind);
         }},
        {"MapPropertiesSetterWindLevel", 8, [](const GameMaster& gm) { EXPECT_FLOAT_EQ(gm.windVel, -64); }},
        {"MapPropertiesSetterWindLevel", 72, [](const GameMaster& gm) { EXPECT_FLOAT_EQ(gm.windVel, 0); }},
        {"MapPropertiesSetterBidirectionalWindLevel", 20,
         [](const GameMaster& gm) {
             EXPECT_TRUE(gm.windLevel);
             EXPECT_TRUE(gm.bidirectionalWind);
             EXPECT_FLOAT_EQ(gm.windVel, 0);
             EXPECT_FLOAT_EQ(gm.windVelMax, 96);
         }},
        {"MapPropertiesSetterBossRoom", 0, [](const GameMaster& gm) { EXPECT_FALSE(gm.exitLevelOnRightEdge); }},
        {"MapPropertiesSetterHideWater", 0, [](const GameMaster& gm) { EXPECT_TRUE(gm.hideWaterOverlay); }},
        {"MapPropertiesSetterLeafTerrain", 0, [](const GameMaster& gm) { EXPECT_TRUE(gm.leafTerrain); }},
        {"MapPropertiesSetterWaterfallLevel", 0, [](const GameMaster& gm) { EXPECT_TRUE(gm.waterfallLevel); }},
        {"MapPropertiesSetterWaterLevel", 40.5f, [](const GameMaster& gm) { EXPECT_FLOAT_EQ(gm.waterLevel, 40.5f); }},
        {"MarkerTestCounter", 0,  // no marker of substance: the defaults
         [](const GameMaster& gm) {
             // The same scene with a marker that sets nothing. It shows that the values in the
             // other cases come from their markers and not from the controller's defaults.
             EXPECT_FLOAT_EQ(gm.waterLevel, GameMaster::WATER_LEVEL_NONE);
             EXPECT_TRUE(gm.exitLevelOnRightEdge);
             EXPECT_FALSE(gm.windLevel);
         }},
    };
    for (const Case& k : cases) {
        // The checks sit in lambdas and one marker type appears several times, so a failure needs
        // both the type and the height to be traced to its case.
        SCOPED_TRACE(std::string(k.marker) + " at " + std::to_string(k.y));
        std::vector<GameObject*> made = Build(json::array({Controller(), Marker(k.marker, k.y)}));
        Step();
        k.check(Gm());
        // All cases share one world and Gm() finds the controller by name. The old objects must be
        // gone before the next Build, or a case could read the properties left by the one before.
        for (GameObject* go : made) GameObject::Destroy(go);
        Step();
    }
}

// A marker goes inactive after acting and would take its children with it, so an effect that must
// stay visible has to be moved out from under it first.
TEST_F(MarkerTest, ChildrenThatOutliveTheMarkerAreDetached) {
    Build(json::array(
        {Controller(),
         {{"name", "Water"}, {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "Water"}}}}}}},
         Marker("MapPropertiesSetterWindLevel", 100, {{"windEffect", "./Streaks"}}, {{{"name", "Streaks"}}}),
         Marker("MapPropertiesSetterMagma", 0, {{"magmaSprite", "Magma"}, {"bubbleBar", "./Bubbles"}},
                {{{"name", "Bubbles"}}}),
         Marker("MapPropertiesSetterWaterTide", 0, {{"tidalWaterOverlay", "./Tidal"}}, {{{"name", "Tidal"}}})}));
    eng::LogCapture log;  // no main camera with a layer animator here
    Step();
    for (const char* name : {"Streaks", "Bubbles"}) {
        // Find passes over inactive objects, so a result here already shows that the child is
        // still active; the parent check then shows that it is a root object.
        GameObject* child = GameObject::Find(name);
        ASSERT_NE(child, nullptr) << name;
        EXPECT_EQ(child->transform()->parent(), nullptr) << name;
    }
    // A magma level keeps the tidal overlay with its marker.
    EXPECT_EQ(GameObject::Find("Tidal"), nullptr);
    // The magma marker works on the existing water object: it swaps the sprite for the one in its
    // magmaSprite field and retags the object.
    GameObject* water = GameObject::Find("Water");
    EXPECT_EQ(water->GetComponent<eng::SpriteRenderer>()->sprite, "Magma");
    EXPECT_EQ(water->tag, "Lava");
    EXPECT_TRUE(Gm().magmaLevel);
    // Either name will do, as the test does not fix which missing member is reported.
    EXPECT_TRUE(log.Contains("LavaGlow") || log.Contains("TimePerLayer"));
}

TEST_F(MarkerTest, TideSwingsBetweenTheStillWaterAndTheMarker) {
    Build(json::array({Controller(), Marker("MapPropertiesSetterWaterTide", 100, {{"tidalWaterOverlay", "./Tidal"}},
                                            {{{"name", "Tidal"}}})}));
    // Several frames, to show that the marker keeps waiting and does not settle on a tide computed
    // without water.
    Step(3);
    // No water yet: the tide waits for it.
    EXPECT_FLOAT_EQ(Gm().waterTide, 0);
    // The overlay is detached right away, even though the tide itself has not begun.
    EXPECT_EQ(GameObject::Find("Tidal")->transform()->parent(), nullptr);
    Gm().waterLevel = 40;
    Step();
    // The base is the midpoint of still water and marker, (40 + 100) / 2 = 70, and the tide is
    // half their distance, (100 - 40) / 2 = 30. The water thus swings between 40 and 100.
    EXPECT_FLOAT_EQ(Gm().baseWaterLevel, 70);
    EXPECT_FLOAT_EQ(Gm().waterTide, 30);
}

// The targets are built once and stay for all cases, while each case adds one marker. That is why
// the pointers taken below remain usable throughout the loop.
TEST_F(MarkerTest, MarkersReachOtherObjectsByName) {
    Build(json::array({
        Controller(),
        {{"name", "EffectWeb"}, {"components", {{{"type", "MarkerTestWeb"}}}}},
        {{"name", "Main Camera"},
         {"tag", "MainCamera"},
         {"components", {{{"type", "Camera"}}, {{"type", "MarkerTestLayers"}}}}},
        {{"name", "Ball"}, {"transform", {{"position", {12, 90, 3}}}}, {"components", {{{"type", "MarkerTestBall"}}}}},
        {{"name", "Effect-Sand"}, {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "Sand"}}}}}}},
        {{"name", "Effect-Waterfall"}, {"components", {{{"type", "SpriteRenderer"}}}}},
    }));
    auto* web = GameObject::Find("EffectWeb")->GetComponent<MarkerTestWeb>();
    auto* layers = GameObject::Find("Main Camera")->GetComponent<MarkerTestLayers>();
    GameObject* ball = GameObject::Find("Ball");
    auto sprite = [](const char* name) { return GameObject::Find(name)->GetComponent<eng::SpriteRenderer>(); };
    struct Case {
        const char* marker;
        json fields;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"MapPropertiesSetterBubbleEffect", json::object(), [&] { EXPECT_EQ(web->bubble, 1); }},
        {"MapPropertiesSetterIceEffect", json::object(), [&] { EXPECT_EQ(web->ice, 1); }},
        {"MapPropertiesSetterLava", json::object(),
         [&] {
             // The lava marker reaches the same component in two ways: it writes a field and
             // starts a routine.
             EXPECT_FLOAT_EQ(layers->TimePerLayer, 0.4f);
             EXPECT_EQ(layers->glows, 1);
         }},
        {"MapPropertiesSetterDifferentSand",
         {{"abyssSand", "AbyssSand"}},
         [&] {
             EXPECT_EQ(sprite("Effect-Sand")->sprite, "AbyssSand");
             EXPECT_EQ(ball->GetComponent<MarkerTestBall>()->sandColor, eng::Color(0.6313f, 0.8745f, 0.8605f, 0.5f));
         }},
        {"MapPropertiesSetterWaterfallSunset", json::object(),
         [&] { EXPECT_EQ(sprite("Effect-Waterfall")->color, eng::Color(253 / 255.0f, 189 / 255.0f, 77 / 255.0f, 1)); }},
        {"MapPropertiesSetterWaterfallW4", json::object(),
         [&] {
             EXPECT_EQ(sprite("Effect-Waterfall")->color, eng::Color(194 / 255.0f, 225 / 255.0f, 242 / 255.0f, 1));
         }},
        {"MapPropertiesSetterBallHeight", json::object(),
         [&] { EXPECT_EQ(ball->transform()->position(), Vector3(12, 33, 0)); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.marker);
        eng::LogCapture log;
        // The height of 33 matters to the ball case: the ball starts at (12, 90, 3), the marker
        // stands at (40, 33, 0), and the ball ends at (12, 33, 0), keeping its own x.
        Build(json::array({Marker(k.marker, 33, k.fields)}));
        Step();
        k.check();
        // Markers log when a target is missing, so an empty log means that every lookup succeeded.
        // The first line is read only when the check fails, when there is one.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
    }
}

// The scene has no web, controller, ball or grid. Each of the four markers must leave its own
// message, which also shows that one failure does not stop the next marker.
TEST_F(MarkerTest, AMarkerWithoutItsTargetComplainsAndPlayGoesOn) {
    eng::LogCapture log;
    Build(
        json::array({Marker("MapPropertiesSetterBubbleEffect", 0), Marker("MapPropertiesSetterWaterLevel", 20),
                     Marker("MapPropertiesSetterBallHeight", 20), Marker("MapPropertiesSetterWaterfallOverlay", 20)}));
    Step(2);
    EXPECT_TRUE(log.Contains("SwitchToBubble"));
    EXPECT_TRUE(log.Contains("no level controller"));
    EXPECT_TRUE(log.Contains("\"Ball\""));
    EXPECT_TRUE(log.Contains("no tile grid"));
}

TEST_F(MarkerTest, WaterfallOverlayMarkersMarkTheirTiles) {
    GameObject* map = GameObject::Create("Map");
    auto* tiled = map->AddComponent<eng::TiledMap>();
    // The size has to be set before the MapContainer is added, because the grid takes it over at
    // that point.
    tiled->width = 4;
    tiled->height = 2;
    auto* mc = GameObject::Create("MapContainer")->AddComponent<MapContainer>();
    // Heights 150 and 170 fall in rows 1 and 0: (176 - 150) >> 4 is 1 and (176 - 170) >> 4 is 0.
    // With x at 40 both are in column 2, so the query at x 24, column 1, must find nothing.
    Build(json::array(
        {Marker("MapPropertiesSetterWaterfallOverlay", 150), Marker("MapPropertiesSetterWaterfallOverlay", 170)}));
    Step();
    EXPECT_TRUE(mc->InWaterfallOverlay({40, 152, 0}));  // the marker stands at x 40
    EXPECT_TRUE(mc->InWaterfallOverlay({40, 168, 0}));
    EXPECT_FALSE(mc->InWaterfallOverlay({24, 152, 0}));
}
