/*
 * Checks how Tiled level maps become game objects, tile layers and terrain colliders. The fixture
 * points the scene loader at a test assets folder, loads levels/Test.tmj into a world, and the
 * tests then look objects up by name and probe the physics at tile centres. The last two tests
 * work one stage earlier: they edit the map's JSON in memory and hand it to PrepareDocument, which
 * reports errors without adding objects to the world. Many of them index layers, objects and
 * properties by position, so reordering anything in the fixture map breaks them. The assets folder
 * is static loader state, so the fixture puts the former one back when it ends.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TileLayer.h"
#include "engine/data/TiledMap.h"
#include "engine/data/TiledMapLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "support/WorldFixture.h"

using namespace eng;
using nlohmann::json;

namespace {

// The actor class the fixture map places, by prefab and by class.
class TiledProbe : public Behaviour {
public:
    std::string label;
    int count = 0;
    float speed = 0;
    bool armed = false;
    Color tint = Color::clear();
    Ref<GameObject> target;
    // Left out of the registration below, so map data cannot set it: a true value can only come
    // from Awake having run.
    bool awoken = false;
    void Awake() override { awoken = true; }
};

// Bit 8 (1 << 8 = 256), matching the layer number 8 that the terrain colliders are expected to
// carry.
constexpr int TERRAIN_MASK = 256;
// Bit 10 (1 << 10 = 1024), the layer the gem prefab is expected to sit on.
constexpr int OBJECTS_MASK = 1024;
const char* const MAP = "levels/Test.tmj";

// Centre of the tile at column c, row r in world units. Rows count downwards while y points up, so
// the map's top edge is at y 176 and its six rows end at y 80. Tile (3, 2) gives (16 * 3 + 8, 168
// - 16 * 2) = (56, 136).
Vector2 Centre(int c, int r) { return {16.0f * c + 8, 168.0f - 16.0f * r}; }

// What the level grid reads at a point: the tag of the terrain collider's parent, "" for nothing.
std::string TagAt(Vector2 p) {
    // The collider sits on a child object of the layer, not on the layer itself, so the tag has to
    // be read one step up. A collider without a parent gets its own text, which keeps it apart
    // from an empty spot.
    Collider2D* c = Physics2D::OverlapPoint(p, TERRAIN_MASK);
    if (!c) return "";
    Transform* parent = c->transform()->parent();
    return parent ? parent->gameObject()->tag : "(no parent)";
}

}  // namespace

// Field names here are what map properties are matched against, both as a bare "speed" and as
// "Class.field". The refusal messages further down quote these names and their types, so renaming
// a field means changing the fixture map and those texts too.
GLANCE_COMPONENT(TiledProbe, Behaviour) {
    r.Field("label", &TiledProbe::label)
        .Field("count", &TiledProbe::count)
        .Field("speed", &TiledProbe::speed)
        .Field("armed", &TiledProbe::armed)
        .Field("tint", &TiledProbe::tint)
        .Field("target", &TiledProbe::target);
}

class TiledMaps : public WorldTest {
protected:
    TiledMaps() {
        // Read before it is replaced, because the destructor needs the earlier value.
        previousAssets = SceneLoader::AssetsDir();
        SceneLoader::SetAssetsDir(GLANCE_TEST_DATA "/tiled");
        world.SetSceneBuilder(SceneLoader::MakeSceneBuilder());
        // The scene test loads indexes 0, 1 and 2: one without a map, one with the fixture map and
        // one whose map file is missing.
        world.SetSceneCount(3);
    }
    ~TiledMaps() override { SceneLoader::SetAssetsDir(previousAssets); }

    // Loads the map with no parent object given. It uses EXPECT since gtest's ASSERT macros cannot
    // be used in a function that returns a value, so a failed load still returns null and the
    // caller decides whether to stop.
    GameObject* LoadFixture(TiledLoadOptions options = {}) {
        std::string error;
        GameObject* map = TiledMapLoader::Load(MAP, nullptr, &error, options);
        EXPECT_NE(map, nullptr) << error;
        return map;
    }
    // Reads the raw JSON without building anything, so that a test can alter a copy before it is
    // prepared.
    json FixtureDocument() {
        json doc;
        std::string error;
        EXPECT_TRUE(SceneLoader::ReadJson(SceneLoader::AssetPath(MAP), doc, error)) << error;
        return doc;
    }
    // Finds inactive objects too, which GameObject::Find does not, and so is the way to reach the
    // hidden marker. With several matches it returns the first.
    static GameObject* Named(const std::string& name) {
        auto all = GameObject::FindAll(name, true);
        return all.empty() ? nullptr : all[0];
    }

    std::string previousAssets;
};

TEST_F(TiledMaps, MapKnowsItsSizeAndLayersAreTaggedChildren) {
    GameObject* map = LoadFixture();
    ASSERT_NE(map, nullptr);
    auto* tiled = map->GetComponent<TiledMap>();
    ASSERT_NE(tiled, nullptr);
    EXPECT_EQ(tiled->width, 10);
    EXPECT_EQ(tiled->height, 6);
    EXPECT_EQ(tiled->TileCenter(3, 2), Vector2(56, 136));

    // Tagged by the "tag" property, else by name; found like any object.
    EXPECT_EQ(GameObject::FindWithTag("Damage"), GameObject::Find("Spikes"));
    EXPECT_EQ(GameObject::Find("Foreground")->tag, "Foreground");
    for (const char* name : {"Background", "Foreground", "Hittable", "Spikes", "Actors", "Markers", "Front"})
        EXPECT_EQ(GameObject::Find(name)->transform()->parent(), map->transform()) << name;
    // This layer is nested in the group "Front" and is therefore not in the list of direct
    // children above; FindLayer has to look inside groups.
    GameObject* above = tiled->FindLayer("AboveForeground");
    ASSERT_NE(above, nullptr);
    EXPECT_EQ(above->transform()->parent()->gameObject()->name, "Front");
    EXPECT_EQ(above->transform()->position(), Vector3(4, -2, 0));  // the group's offset, y up
}

TEST_F(TiledMaps, TileLayersHoldWhatTheRendererNeeds) {
    LoadFixture();
    auto* bg = GameObject::Find("Background")->GetComponent<TileLayer>();
    ASSERT_NE(bg, nullptr);
    EXPECT_FLOAT_EQ(bg->opacity, 0.5f);
    EXPECT_EQ(bg->color, Color(1, 0, 0, 128 / 255.0f));  // Tiled writes alpha first
    EXPECT_EQ(bg->sortingLayerName, "FG Parallax");
    EXPECT_EQ(bg->sortingOrder, -5);
    // Cells (2, 1) and (3, 1) hold the same tile and differ only in the flip. Tiled stores flips
    // in the high bits of the id, so the loader must split them off or the second id would not
    // read as 8.
    EXPECT_EQ(bg->GidAt(2, 1), 8);
    EXPECT_EQ(bg->FlipsAt(2, 1), 0);
    EXPECT_EQ(bg->GidAt(3, 1), 8);
    EXPECT_EQ(bg->FlipsAt(3, 1), TileLayer::TILE_FLIP_Y);
    // Columns run from 0 to 9, so 10 is the first one past the edge; it reads as an empty cell.
    EXPECT_EQ(bg->GidAt(10, 0), 0);  // outside
    // The lower left corner: the centre of (3, 1) is (56, 152), less half a tile each way.
    EXPECT_EQ(bg->CellMin(3, 1), Vector2(48, 144));
    int local = -1;
    // Map-wide ids start at 1 for the first tileset, whereas local ids start at 0, hence 8 becomes
    // 7. Local tile 7 is then column 3 of row 1 in the image, at pixel (3 * 16, 1 * 16) = (48,
    // 16).
    const TiledTileset* ts = bg->TilesetFor(8, &local);
    ASSERT_NE(ts, nullptr);
    EXPECT_EQ(ts->name, "Terrain");
    EXPECT_EQ(local, 7);
    TiledRect src = ts->SourceRect(local);
    EXPECT_EQ((std::vector<int>{src.x, src.y, src.width, src.height}), (std::vector<int>{48, 16, 16, 16}));
    EXPECT_NE(ts->image.find("tilesets/Terrain.png"), std::string::npos);
    // An id beyond the tilesets gives null, and the local index may be left out of the call.
    EXPECT_EQ(bg->TilesetFor(99), nullptr);

    auto* fg = GameObject::Find("Foreground")->GetComponent<TileLayer>();
    // Diagonal plus horizontal flip is how Tiled stores a quarter turn clockwise. The slope test
    // below probes this same cell for its turned shape.
    EXPECT_EQ(fg->FlipsAt(7, 3), TileLayer::TILE_FLIP_DIAGONAL | TileLayer::TILE_FLIP_X);
    EXPECT_EQ(fg->GidAt(7, 3), 3);
    EXPECT_EQ(fg->color, Color::white());
    EXPECT_EQ(fg->sortingLayerName, "Default");
}

TEST_F(TiledMaps, TerrainCollidersSitUnderTheirTaggedLayerOnLayer8) {
    LoadFixture();
    struct Case {
        int c, r;
        std::string tag;
    };
    // An empty tag means nothing solid. Cell (2, 1) does hold a background tile, as the previous
    // test shows, so its empty result proves that the layer draws without colliding.
    const std::vector<Case> cases = {
        {0, 5, "Foreground"}, {9, 5, "Foreground"}, {1, 4, "Foreground"}, {2, 4, ""},  // ground and a block
        {8, 2, "Hittable"},   {8, 4, "Damage"},     {2, 1, ""},                        // background only
        {9, 0, ""},                                                                    // a draw-only layer
    };
    for (const Case& k : cases) EXPECT_EQ(TagAt(Centre(k.c, k.r)), k.tag) << k.c << "," << k.r;
    Collider2D* c = Physics2D::OverlapPoint(Centre(0, 5), TERRAIN_MASK);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject()->layer, 8);
    // The spikes fill the lower half of their tile: the centre lies on their top edge.
    EXPECT_EQ(TagAt(Centre(8, 4) + Vector2{0, 1}), "");
    // The tile's centre is at y 104, so one unit up at 105 is free and one unit down at 103 hits.
    EXPECT_EQ(TagAt(Centre(8, 4) - Vector2{0, 1}), "Damage");
}

TEST_F(TiledMaps, SlopeTilesGiveTheirPatternAroundTheCentre) {
    LoadFixture();
    struct Case {
        const char* what;
        int c, r;
        // One unit stays well within the tile's half width of 8, so a neighbouring tile cannot
        // supply the answer.
        bool left, up, right, down;  // solid one unit from the centre
    };
    // The flipped cases follow from the plain ones. Mirroring "lower right" swaps right for left
    // and leaves left and down solid. Turning "upper left" clockwise moves left to up and up to
    // right, which leaves up and right.
    const std::vector<Case> cases = {
        {"upper left", 3, 4, true, true, false, false},
        {"upper right", 4, 4, false, true, true, false},
        {"lower left", 5, 4, true, false, false, true},
        {"lower right", 6, 4, false, false, true, true},
        {"lower right mirrored", 6, 3, true, false, false, true},
        {"upper left turned 90 clockwise", 7, 3, false, true, true, false},
        {"full", 0, 5, true, true, true, true},
    };
    for (const Case& k : cases) {
        Vector2 o = Centre(k.c, k.r);
        EXPECT_EQ(TagAt(o), "Foreground") << k.what;  // the diagonal counts as inside
        EXPECT_EQ(!TagAt(o + Vector2{-1, 0}).empty(), k.left) << k.what;
        EXPECT_EQ(!TagAt(o + Vector2{0, 1}).empty(), k.up) << k.what;
        EXPECT_EQ(!TagAt(o + Vector2{1, 0}).empty(), k.right) << k.what;
        EXPECT_EQ(!TagAt(o + Vector2{0, -1}).empty(), k.down) << k.what;
    }
}

TEST_F(TiledMaps, MergedBoxesAnswerEveryProbeAsSingleTilesDo) {
    // Builds one long string of tags, so two maps can be compared with a single check. The loops
    // start one cell outside the map and end one cell past it, to catch boxes that stick out. The
    // offsets of 8 land on tile corners, where merged boxes and single ones would be most likely
    // to differ.
    auto sample = [] {
        std::string out;
        for (int r = -1; r <= 6; ++r)
            for (int c = -1; c <= 10; ++c)
                for (Vector2 d : {Vector2{0, 0}, Vector2{-1, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{0, -1},
                                  Vector2{-8, 8}, Vector2{8, -8}})
                    out += TagAt(Centre(c, r) + d) + ";";
        return out;
    };
    // Counts box colliders only. The slope tiles of the same layer are not among them, or the
    // total below would exceed twelve.
    auto boxes = [](GameObject* map) {
        return map->transform()->Find("Foreground/Colliders")->gameObject()->GetComponents<BoxCollider2D>().size();
    };
    GameObject* merged = LoadFixture();
    std::string withMerge = sample();
    size_t mergedBoxes = boxes(merged);
    // The first map must be switched off before the second is probed. Both lie at the same place,
    // so otherwise its colliders would answer for the second map and the comparison would prove
    // nothing.
    merged->SetActive(false);
    GameObject* single = LoadFixture({.mergeBoxes = false});
    EXPECT_EQ(sample(), withMerge);
    EXPECT_EQ(boxes(single), 12u);  // ten ground tiles and a block of two
    // The ten ground tiles become one strip and the block of two becomes another box.
    EXPECT_EQ(mergedBoxes, 2u);
}

TEST_F(TiledMaps, ActorsStandAtTheirPlacesWithTheirFields) {
    LoadFixture();
    GameObject* tile = Named("TileProbe");
    ASSERT_NE(tile, nullptr);
    auto* tp = tile->GetComponent<TiledProbe>();
    ASSERT_NE(tp, nullptr);  // its class comes from its tile
    EXPECT_EQ(tile->transform()->parent()->gameObject()->name, "Actors");
    // Equal to the centre of tile (2, 2): 16 * 2 + 8 = 40 and 168 - 32 = 136.
    EXPECT_EQ(tile->transform()->position(), Vector3(40, 136, 0));  // tile objects: their centre
    EXPECT_EQ(tile->transform()->localScale(), Vector3(-1, 1, 1));  // flipped in Tiled
    EXPECT_EQ(tp->label, "from tile");                              // a tile property ...
    EXPECT_EQ(tp->count, 5);                                        // ... that the object overrides
    EXPECT_TRUE(tp->awoken);

    GameObject* point = Named("PointProbe");
    ASSERT_NE(point, nullptr);
    auto* pp = point->GetComponent<TiledProbe>();
    // 20 units below the map's top edge at y 176.
    EXPECT_EQ(point->transform()->position(), Vector3(100, 156, 0));  // point objects: the point
    EXPECT_TRUE(pp->armed);
    EXPECT_FLOAT_EQ(pp->speed, 2.5f);
    EXPECT_EQ(pp->tint, Color(0, 1, 0, 1));

    GameObject* gem = Named("TiledGem");  // no Tiled name: the prefab's
    ASSERT_NE(gem, nullptr);
    // The gem comes after PointProbe in the object list, so the reference cannot be bound while
    // PointProbe is being created; it has to be resolved once both objects exist.
    EXPECT_EQ(pp->target.Get(), gem);
    EXPECT_EQ(gem->transform()->position(), Vector3(136, 96, 0));  // rectangles: their centre
    EXPECT_EQ(gem->layer, 10);
    EXPECT_FLOAT_EQ(gem->GetComponent<CircleCollider2D>()->radius(), 6);  // "Class.field"
    auto* gp = gem->GetComponent<TiledProbe>();
    EXPECT_EQ(gp->label, "gem");  // a bare field finds the prefab's component that has it
    EXPECT_EQ(gp->count, 2);      // untouched prefab value
    // The probe is 5 units above the gem's centre, inside the radius of 6 set by the map. It also
    // shows that the collider is registered on the objects layer.
    EXPECT_EQ(Physics2D::OverlapPoint({136, 101}, OBJECTS_MASK), gem->GetComponent<CircleCollider2D>());

    GameObject* marker = Named("Marker");  // hidden in Tiled
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->activeSelf());
    // An object that starts inactive has not had Awake called, so hiding something in Tiled also
    // postpones its start-up code.
    EXPECT_FALSE(marker->GetComponent<TiledProbe>()->awoken);
}

TEST_F(TiledMaps, ObjectLayersSwitchOffAndOnAsAWhole) {
    auto* tiled = LoadFixture()->GetComponent<TiledMap>();
    std::vector<std::string> names;
    // Tile layers do not appear in this list, which is why switching object layers off leaves the
    // terrain solid.
    for (GameObject* l : tiled->ObjectLayers()) names.push_back(l->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Actors", "Markers"}));

    tiled->SetObjectLayersActive(false);
    // Find skips inactive objects, so null here means switched off, not destroyed; the same lookup
    // succeeds again after the layers return.
    EXPECT_EQ(GameObject::Find("PointProbe"), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({136, 96}, OBJECTS_MASK), nullptr);
    EXPECT_EQ(TagAt(Centre(0, 5)), "Foreground");  // terrain stays
    tiled->SetObjectLayersActive(true);
    EXPECT_NE(GameObject::Find("PointProbe"), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({136, 96}, OBJECTS_MASK), nullptr);
    // The switch must act on the layer objects and leave each actor's own flag alone. Setting the
    // flag on the actors themselves would wake the hidden marker here.
    EXPECT_FALSE(Named("Marker")->activeSelf());  // a hidden object stays hidden
}

TEST_F(TiledMaps, SceneMapLoadsIntoTheScenesMapObject) {
    std::string error;
    ASSERT_TRUE(world.LoadSceneImmediate(1, &error)) << error;
    GameObject* map = GameObject::Find("Map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->tag, "Map");  // the scene's own object
    // Counts inactive objects as well, to prove that the loader filled the object the scene
    // already had and did not add a second one beside it.
    EXPECT_EQ(GameObject::FindAll("Map", true).size(), 1u);
    ASSERT_NE(map->GetComponent<TiledMap>(), nullptr);
    EXPECT_EQ(map->GetComponent<TiledMap>()->height, 6);
    EXPECT_EQ(TagAt(Centre(0, 5)), "Foreground");
    EXPECT_TRUE(Named("PointProbe")->GetComponent<TiledProbe>()->awoken);

    // A scene whose map cannot be read fails whole and keeps the running scene.
    EXPECT_FALSE(world.LoadSceneImmediate(2, &error));
    EXPECT_NE(error.find("levels/Missing.tmj: cannot open file"), std::string::npos) << error;
    EXPECT_EQ(world.ActiveScene(), 1);
    // Comparing the pointer, not just the name, shows that the running scene was left in place and
    // not torn down and rebuilt.
    EXPECT_EQ(GameObject::Find("Map"), map);

    ASSERT_TRUE(world.LoadSceneImmediate(0, &error)) << error;  // a scene without a map
    EXPECT_EQ(GameObject::Find("Map"), nullptr);
}

// Tiled's base64 layer data: little-endian 32-bit ids.
std::string Base64Of(const json& data) {
    std::string bytes;
    for (auto& v : data) {
        // Read as unsigned 32 bits, since flip flags occupy the topmost bits of an id.
        uint32_t g = v.get<uint32_t>();
        // Writes the lowest byte first by shifting, so the result does not depend on the machine's
        // byte order. Id 8 becomes the bytes 8, 0, 0, 0.
        for (int k = 0; k < 4; ++k) bytes += static_cast<char>((g >> (8 * k)) & 0xFF);
    }
    // Base64 turns each started group of 3 bytes into 4 characters. The fixture's 60 tiles are 240
    // bytes and need 320 characters. EVP_EncodeBlock also writes a closing zero, which falls on
    // the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

TEST_F(TiledMaps, OtherSpellingsOfTheSameMapPrepareAlike) {
    struct Case {
        const char* what;
        std::function<void(json&)> respell;
    };
    // Layer 4 is "Actors", its object 2 the gem, and that object's property 2 the prefab path. The
    // refusal test below relies on the same positions.
    auto gemPrefab = [](json& d) -> json& { return d["layers"][4]["objects"][2]["properties"][2]; };
    const std::vector<Case> cases = {
        {"base64 tile data",
         [](json& d) {
             json& layer = d["layers"][1];
             // The list is encoded before it is overwritten, and the encoding field is what tells
             // the loader to expect text.
             layer["data"] = Base64Of(layer["data"]);
             layer["encoding"] = "base64";
         }},
        {"prefab as a string from the assets folder",
         [&](json& d) {
             // A string path counts from the assets folder, whereas a path of type "file" is
             // relative to the map, as Tiled writes it. That is why this one has no leading "../".
             gemPrefab(d) = {{"name", "prefab"}, {"type", "string"}, {"value", "prefabs/TiledGem.json"}};
         }},
        {"Tiled 1.9's 'class' for the object's type",
         [](json& d) {
             json& o = d["layers"][4]["objects"][1];
             // The value has to be copied before the old key is erased.
             o["class"] = o["type"];
             o.erase("type");
         }},
    };
    std::string error;
    const json good = FixtureDocument();
    auto reference = TiledMapLoader::PrepareDocument(good, MAP, error);
    ASSERT_NE(reference, nullptr) << error;
    for (const Case& k : cases) {
        json doc = good;
        k.respell(doc);
        auto map = TiledMapLoader::PrepareDocument(doc, MAP, error);
        ASSERT_NE(map, nullptr) << k.what << ": " << error;
        // Only layers 1 and 4 are compared, because the respellings touch no others.
        EXPECT_EQ(map->layers[1].tiles, reference->layers[1].tiles) << k.what;
        EXPECT_EQ(map->layers[1].flips, reference->layers[1].flips) << k.what;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(map->layers[4].actors[i].object, reference->layers[4].actors[i].object) << k.what << " " << i;
    }
}

TEST_F(TiledMaps, BadMapsAreRefusedInOneLineNamingThePlace) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        // Pieces that must occur in the message; listing parts leaves the surrounding wording free
        // to change.
        std::vector<std::string> fragments;
    };
    auto objects = [](json& d) -> json& { return d["layers"][4]["objects"]; };
    auto prop = [](const std::string& n, const std::string& t, json v) {
        return json{{"name", n}, {"type", t}, {"value", v}};
    };
    // Each entry spoils one thing. Index 2 * 10 + 3 is row 2, column 3, which the message reports
    // as tile (3, 2). Erasing one id leaves 59 of the 10 * 6 expected. For prefabs,
    // "../prefabs/Nope.json" from levels/ stays within the assets and is merely unknown, while
    // "../../x.json" climbs out of them; a string path is looked up as written.
    const std::vector<Case> cases = {
        {"unknown tile id",
         [](json& d) { d["layers"][1]["data"][2 * 10 + 3] = 999; },
         {"levels/Test.tmj: layer 'Foreground' tile (3, 2): unknown tile id 999"}},
        {"unknown tile object id",
         [&](json& d) { objects(d)[0]["gid"] = 77; },
         {"object 'TileProbe' (id 1): unknown tile id 77"}},
        {"missing tileset",
         [](json& d) { d["tilesets"][0]["source"] = "../tilesets/Nope.tsj"; },
         {"levels/Test.tmj: tileset '../tilesets/Nope.tsj': cannot open file"}},
        {"XML tileset", [](json& d) { d["tilesets"][0]["source"] = "../tilesets/Terrain.tsx"; }, {"(.tsj)"}},
        {"property of the wrong type",
         [&](json& d) { objects(d)[1]["properties"][1] = prop("speed", "string", "fast"); },
         {"layer 'Actors' object 'PointProbe' (id 2): property 'speed': field 'speed' of 'TiledProbe' expects a "
          "number"}},
        {"object into a plain field",
         [&](json& d) { objects(d)[1]["properties"][0] = prop("label", "object", 3); },
         {"property 'label': field 'label' of 'TiledProbe' does not take an object"}},
        {"object that is not there",
         [&](json& d) { objects(d)[1]["properties"][2] = prop("target", "object", 99); },
         {"property 'target' points at object 99"}},
        {"unknown field",
         [&](json& d) { objects(d)[1]["properties"].push_back(prop("sped", "float", 1)); },
         {"property 'sped': 'TiledProbe' has no field 'sped'"}},
        {"class the object lacks",
         [&](json& d) { objects(d)[1]["properties"].push_back(prop("BoxCollider2D.size", "int", 1)); },
         {"property 'BoxCollider2D.size': the object has no 'BoxCollider2D' component"}},
        {"unknown class",
         [&](json& d) { objects(d)[1]["type"] = "NoSuchThing"; },
         {"object 'PointProbe' (id 2): unknown class 'NoSuchThing'"}},
        {"unknown prefab",
         [&](json& d) { objects(d)[2]["properties"][2] = prop("prefab", "file", "../prefabs/Nope.json"); },
         {"object (id 3): unknown prefab 'prefabs/Nope.json'"}},
        {"prefab outside the assets",
         [&](json& d) { objects(d)[2]["properties"][2] = prop("prefab", "file", "../../x.json"); },
         {"object (id 3): prefab '../../x.json' lies outside the assets folder"}},
        {"prefab string climbing out",
         [&](json& d) { objects(d)[2]["properties"][2] = prop("prefab", "string", "../x.json"); },
         {"unknown prefab '../x.json'"}},
        {"prefab of the wrong type",
         [&](json& d) { objects(d)[2]["properties"][2] = prop("prefab", "int", 1); },
         {"property 'prefab' expects a string"}},
        {"neither prefab nor class", [&](json& d) { objects(d)[1]["type"] = ""; }, {"names no prefab"}},
        {"template", [&](json& d) { objects(d)[1]["template"] = "Enemy.tj"; }, {"templates are not supported"}},
        {"infinite", [](json& d) { d["infinite"] = true; }, {"levels/Test.tmj: infinite maps are not supported"}},
        {"isometric", [](json& d) { d["orientation"] = "isometric"; }, {"isometric maps are not supported"}},
        {"tile size", [](json& d) { d["tilewidth"] = 32; }, {"the game's grid is 16 x 16"}},
        {"short layer",
         [](json& d) { d["layers"][1]["data"].erase(0); },
         {"layer 'Foreground': holds 59 tiles, expected 60"}},
        {"compressed layer",
         [](json& d) {
             // Base64 on its own is accepted, as the previous test shows, so the compression field
             // is what makes this layer fail.
             d["layers"][1]["encoding"] = "base64";
             d["layers"][1]["compression"] = "zlib";
             d["layers"][1]["data"] = "eJxjYGBgAAAABAAB";
         },
         {"compressed tile data (zlib)"}},
        {"damaged layer data", [](json& d) { d["layers"][1]["data"] = "oops"; }, {"'data' expects a list"}},
        {"layer property of the wrong type",
         [&](json& d) { d["layers"][3]["properties"][0] = prop("tag", "int", 3); },
         {"layer 'Spikes': property 'tag' expects string, not int"}},
        {"not a map", [](json& d) { d = json::array(); }, {"levels/Test.tmj: a Tiled map is a JSON object"}},
    };
    const json good = FixtureDocument();
    // Taken before the loop, so the check at the end covers all cases: a refused map must leave no
    // half-built objects behind.
    size_t objectsBefore = world.Objects().size();
    for (const Case& k : cases) {
        // A fresh copy for each case, or the faults would pile up and later cases would report an
        // earlier one.
        json doc = good;
        k.spoil(doc);
        std::string error;
        EXPECT_EQ(TiledMapLoader::PrepareDocument(doc, MAP, error), nullptr) << k.what;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(error.rfind("levels/Test.tmj", 0), 0u) << k.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << k.what;
        for (auto& f : k.fragments) EXPECT_NE(error.find(f), std::string::npos) << k.what << ": " << error;
    }
    EXPECT_EQ(world.Objects().size(), objectsBefore);
}
