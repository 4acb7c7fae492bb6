#pragma once
// Scenes and prefabs from JSON files.
//
// A scene file:  {"objects": [ OBJECT, ... ]}
// An OBJECT:     {"name": "Ball", "tag": "Player", "layer": 10, "active": true,
//                 "transform": {"position": [x, y, z], "rotation": degrees, "scale": [x, y, z]},
//                 "components": [{"type": "Ball", "enabled": true, "fields": {"speed": 96}}],
//                 "children": [ OBJECT, ... ],
//                 "persistent": false}
// or a prefab use: {"prefab": "prefabs/Level.json", ...the keys above override the prefab's root...,
//                 "overrides": {"Child/Grandchild": {...keys of OBJECT...}}}
// Components given for an object that already has one of that type (from its prefab) merge their
// fields into it; others are added. Children are added after the prefab's own.
// A level scene may name its Tiled map beside its objects: {"objects": [...], "map": "levels/X.tmj"}
// (a path inside the assets folder); it is checked with the objects and built into the "Map" object.
// The scene index assets/scenes/scenes.json maps scene numbers to files: {"0": "Logo.json", ...}.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"

namespace eng {

class GameObject;
class Transform;

class SceneLoader {
public:
    // The folder holding scenes/, prefabs/ and the other data.
    static void SetAssetsDir(const std::string& dir);
    static const std::string& AssetsDir();
    static std::string AssetPath(const std::string& relative);

    // The world's scene source over the scene index.
    static SceneBuilder MakeSceneBuilder();

    // Reads a JSON file; the error names the file, line and column.
    static bool ReadJson(const std::string& path, nlohmann::json& out, std::string& error);

    // Expands prefab uses and checks every object, component and field; where names the place.
    static bool Prepare(nlohmann::json& objects, const std::string& where, std::string& error);
    // Creates prepared objects under parent (or as roots) and resolves their references.
    // Call inside World::BeginBuilding / FinishBuilding, or use Instantiate below.
    static std::vector<GameObject*> Build(const nlohmann::json& preparedObjects, Transform* parent);

    // Reads, checks and creates a prefab file (relative to the assets folder) at once, with callbacks.
    static GameObject* InstantiatePrefab(const std::string& prefabPath, Transform* parent, std::string* error = nullptr);
    // Creates objects from already prepared JSON at once, with callbacks (for runtime spawns).
    static std::vector<GameObject*> Instantiate(const nlohmann::json& preparedObjects, Transform* parent);

    // The file of a scene number from the index ("" with error when there is none).
    static std::string SceneFile(int sceneIndex, std::string& error);

    // Plays another Tiled map in a level scene (tests run levels on small fixture maps); an
    // empty path drops the override.
    static void OverrideMap(int sceneIndex, const std::string& mapPath);
};

}  // namespace eng
