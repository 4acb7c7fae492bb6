/*
 * Turns scene, prefab and map files into live objects in two phases. Prepare walks the JSON with
 * CheckObject, which splices in prefab files through ExpandPrefab and checks keys, types and
 * ranges, all without touching the world. Build then creates the objects with BuildObject, relying
 * on those checks, and once the whole tree exists it lets DeferredRefs turn reference paths into
 * objects. JSON must therefore pass Prepare before it reaches Build or Instantiate. For whole
 * scenes, MakeSceneBuilder keeps the prepared data in file-level maps keyed by scene number until
 * the build step takes it out. Failures travel up as one line of text that names the place in the
 * file.
 */
#include "engine/data/SceneLoader.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/data/TiledMapLoader.h"
#include "engine/platform/DataDirs.h"

namespace eng {
using nlohmann::json;

namespace {
// Read at the time of each call, so changing it affects later loads only. Paths are formed as this
// folder, a slash and the relative path, and MakeSceneBuilder counts on that form when it shortens
// a file name for messages.
std::string gAssetsDir = DataDirs::Assets();

// A key outside these sets fails the whole load, so a misspelt key is reported instead of being
// ignored. The comment key is accepted but never read by BuildObject.
const std::set<std::string> kObjectKeys = {"name",     "tag",        "layer",  "active",   "transform", "components",
                                           "children", "persistent", "prefab", "overrides", "comment"};
const std::set<std::string> kTransformKeys = {"position", "rotation", "scale"};
const std::set<std::string> kComponentKeys = {"type", "enabled", "fields", "comment"};

// Builds the place name used in error lines. With where "a.json: objects" and index 2 it gives
// "a.json: objects[2]", followed by the quoted name when the entry has one. It tests the types
// itself because it runs before the entry has been checked.
std::string Describe(const std::string& where, size_t index, const json& obj) {
    std::string d = where + "[" + std::to_string(index) + "]";
    if (obj.is_object() && obj.contains("name") && obj["name"].is_string()) d += " " + Quoted(obj["name"].get<std::string>());
    return d;
}

// Levels span a few thousand units; an object placed much farther out would overflow the
// game's float-to-int cell arithmetic, so such a file is refused.
constexpr double WORLD_COORD_LIMIT = 1e6;
// Counts the prefab files open at once on the stack: 32 may be nested, and the next one is
// refused. It bounds the recursion for a chain of different files, which the self-inclusion test
// does not stop.
constexpr size_t MAX_PREFAB_NESTING = 32;

// The limit is inclusive and applies to both signs: with 1e6, -1000000 passes and 1000001 does
// not. The type test comes first because get would throw on a value that is not a number.
bool InRange(const json& x, double limit) {
    return x.is_number() && std::fabs(x.get<double>()) <= limit;
}

// lo and hi are inclusive element counts, and the limit applies to each element separately.
// BuildObject indexes the first two elements without looking, so lo must stay at least 2 for
// positions and scales.
bool IsNumberArray(const json& j, size_t lo, size_t hi, double limit) {
    if (!j.is_array() || j.size() < lo || j.size() > hi) return false;
    for (auto& x : j)
        if (!InRange(x, limit)) return false;
    return true;
}

// What MergeObject walks must have the shape it expects before it walks it.
bool CheckMergeable(const json& obj, const std::string& where, std::string& error) {
    // The comma expression stores the message and then yields false, so one return both reports
    // and fails. The same form is used in CheckObject.
    if (!obj.is_object()) return error = where + ": an object entry must be a JSON object", false;
    if (obj.contains("transform") && !obj["transform"].is_object())
        return error = where + ": \"transform\" expects an object", false;
    if (obj.contains("children") && !obj["children"].is_array())
        return error = where + ": \"children\" expects a list", false;
    if (!obj.contains("components")) return true;
    const json& list = obj["components"];
    if (!list.is_array()) return error = where + ": \"components\" expects a list", false;
    size_t i = 0;
    for (const json& c : list) {
        std::string at = where + " > components[" + std::to_string(i++) + "]";
        // MergeObject pairs components by their type text, so each one needs a string type here.
        // Whether that type exists, and whether its fields are valid, is left to CheckComponent
        // after the merge.
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            return error = at + ": a component is an object with \"type\"", false;
        if (c.contains("fields") && !c["fields"].is_object())
            return error = at + " '" + Shortened(c["type"].get<std::string>()) + "': \"fields\" expects an object", false;
    }
    return true;
}

// Merges an override OBJECT into a prefab OBJECT.
void MergeObject(json& base, const json& over) {
    // Both sides must have passed CheckMergeable, since nothing is tested here. Keys present in
    // over win and the others keep their base value. Transform merges per key: base position [1,
    // 2] and rotation 30 with an override position [5, 6] gives position [5, 6] and rotation 30.
    for (auto& [key, value] : over.items()) {
        // These two keys are instructions for ExpandPrefab, not object data. Leaving them out
        // means the merged object no longer asks for expansion, and CheckObject can treat a
        // remaining overrides key as an error.
        if (key == "prefab" || key == "overrides") continue;
        if (key == "transform") {
            if (!base.contains("transform")) base["transform"] = json::object();
            for (auto& [k, v] : value.items()) base["transform"][k] = v;
        } else if (key == "components") {
            if (!base.contains("components")) base["components"] = json::array();
            for (auto& comp : value) {
                bool merged = false;
                for (auto& existing : base["components"]) {
                    // The first component of the same type takes the changes, and one with no
                    // match is appended. Each named field is replaced whole: a list in an override
                    // takes the place of the prefab's list and is not joined to it.
                    if (existing.value("type", "") == comp.value("type", "")) {
                        if (comp.contains("enabled")) existing["enabled"] = comp["enabled"];
                        if (comp.contains("fields")) {
                            if (!existing.contains("fields")) existing["fields"] = json::object();
                            for (auto& [k, v] : comp["fields"].items()) existing["fields"][k] = v;
                        }
                        merged = true;
                        break;
                    }
                }
                if (!merged) base["components"].push_back(comp);
            }
        } else if (key == "children") {
            if (!base.contains("children")) base["children"] = json::array();
            // Children are added after the existing ones even when a name matches. To change a
            // child the prefab already has, the overrides key must address it by path.
            for (auto& c : value) base["children"].push_back(c);
        } else {
            base[key] = value;
        }
    }
}

// Follows child names separated by slashes, relative to obj: "Body/Arm" looks for Body among obj's
// children, then Arm among Body's. An empty path has no parts and returns obj itself. The pointer
// leads into obj's own JSON, so it is valid only until that tree is restructured.
json* FindChildByPath(json& obj, const std::string& path) {
    json* cur = &obj;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (!cur->contains("children")) return nullptr;
        json* next = nullptr;
        for (auto& c : (*cur)["children"])
            if (c.is_object() && c.contains("name") && c["name"].is_string() && c["name"] == part) {
                next = &c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return cur;
}

bool CheckObject(json& obj, const std::string& where, std::string& error, std::vector<std::string>& prefabStack);
bool ExpandPrefab(json& obj, const std::string& where, std::string& error, std::vector<std::string>& prefabStack);

// A prefab's children are expanded while the prefab is on the stack, so one that includes
// itself through a child is caught like one that includes itself at the top.
bool ExpandChildren(json& obj, const std::string& where, std::string& error, std::vector<std::string>& prefabStack) {
    // A wrong shape is passed over as success here, because CheckMergeable or CheckObject reports
    // it later with a proper message.
    if (!obj.is_object() || !obj.contains("children") || !obj["children"].is_array()) return true;
    size_t i = 0;
    for (auto& c : obj["children"]) {
        std::string at = Describe(where + " > children", i++, c);
        if (c.is_object() && c.contains("prefab") && !ExpandPrefab(c, at, error, prefabStack)) return false;
        // Runs on the entry after its own prefab was merged in, so children added by the instance
        // or its overrides are expanded too, while the enclosing prefabs are still on the stack.
        if (!ExpandChildren(c, at, error, prefabStack)) return false;
    }
    return true;
}

// Replaces obj in place with the prefab's content. Layers go on in a fixed order: the prefab file,
// then the overrides on its children, then obj's own keys, so the instance has the last word. On
// failure the stack is left as it is, since the error ends the whole Prepare.
bool ExpandPrefab(json& obj, const std::string& where, std::string& error, std::vector<std::string>& prefabStack) {
    if (!obj["prefab"].is_string()) {
        error = where + ": \"prefab\" expects a file path";
        return false;
    }
    std::string rel = obj["prefab"].get<std::string>();
    if (rel.empty()) {
        error = where + ": \"prefab\" is empty";
        return false;
    }
    // Two dots anywhere refuse the path, even inside a file name such as "a..b". The path is glued
    // to the assets folder as plain text, so it has to be judged before that.
    if (rel.find("..") != std::string::npos || (!rel.empty() && rel[0] == '/')) {
        error = where + ": prefab path " + Quoted(rel) + " must stay inside the assets folder";
        return false;
    }
    // The stack holds only the files being expanded right now, so the same prefab may appear many
    // times side by side; only a file that leads back to itself is refused.
    for (auto& p : prefabStack)
        if (p == rel) {
            error = where + ": prefab " + Quoted(rel) + " includes itself";
            return false;
        }
    if (prefabStack.size() >= MAX_PREFAB_NESTING) {
        error = where + ": prefabs nested more than " + std::to_string(MAX_PREFAB_NESTING) + " deep";
        return false;
    }
    json prefab;
    if (!SceneLoader::ReadJson(SceneLoader::AssetPath(rel), prefab, error)) {
        error = where + ": " + error;
        return false;
    }
    if (!prefab.is_object()) {
        error = rel + ": a prefab file holds one object";
        return false;
    }
    prefabStack.push_back(rel);
    // A prefab file may itself be an instance of another prefab. That one is resolved first, so
    // its children are already in place when ExpandChildren walks them and when override paths are
    // looked up.
    if (prefab.contains("prefab") && !ExpandPrefab(prefab, rel, error, prefabStack)) return false;
    if (!ExpandChildren(prefab, rel, error, prefabStack)) return false;
    // Popped only once the children are done. Popping earlier would let a child include this same
    // file again without being noticed.
    prefabStack.pop_back();
    if (!CheckMergeable(prefab, rel, error)) return false;
    if (obj.contains("overrides")) {
        if (!obj["overrides"].is_object()) {
            error = where + ": \"overrides\" expects an object of child paths";
            return false;
        }
        for (auto& [path, over] : obj["overrides"].items()) {
            // Paths are searched in the prefab before obj's own children are merged in, so an
            // override can reach the prefab's children but not those the instance adds.
            json* child = FindChildByPath(prefab, path);
            if (!child) {
                error = where + ": prefab " + Quoted(rel) + " has no child " + Quoted(path) + " to override";
                return false;
            }
            if (!over.is_object()) {
                error = where + ": override of " + Quoted(path) + " expects an object";
                return false;
            }
            // The check made on the prefab's root does not go down into its children, so the
            // target needs its own before the merge walks it.
            if (!CheckMergeable(*child, rel + " > " + Quoted(path), error) ||
                !CheckMergeable(over, where + " > overrides " + Quoted(path), error))
                return false;
            MergeObject(*child, over);
        }
    }
    if (!CheckMergeable(obj, where, error)) return false;
    // The prefab is the base and the instance the override: a tag in the scene entry replaces the
    // prefab's tag, and a missing one keeps it.
    MergeObject(prefab, obj);
    // Assigning into the existing element keeps the caller's loop over the surrounding list valid.
    obj = std::move(prefab);
    return true;
}

// Checks against the registered class description without creating anything. It runs on merged
// components, so a bad value is reported the same way whether it came from the prefab or the
// scene.
bool CheckComponent(const json& comp, const std::string& where, std::string& error) {
    if (!comp.is_object()) {
        error = where + ": a component is an object with \"type\"";
        return false;
    }
    for (auto& [k, v] : comp.items())
        if (!kComponentKeys.count(k)) {
            error = where + ": unknown key " + Quoted(k);
            return false;
        }
    if (!comp.contains("type") || !comp["type"].is_string()) {
        error = where + ": missing \"type\"";
        return false;
    }
    std::string type = comp["type"].get<std::string>();
    const ClassInfo* info = ComponentRegistry::Find(type);
    if (!info) {
        error = where + ": unknown component " + Quoted(type);
        return false;
    }
    if (!info->create) {
        error = where + ": component " + Quoted(type) + " cannot be created (abstract)";
        return false;
    }
    if (comp.contains("enabled") && !comp["enabled"].is_boolean()) {
        error = where + " '" + type + "': \"enabled\" expects true or false";
        return false;
    }
    if (comp.contains("fields")) {
        if (!comp["fields"].is_object()) {
            error = where + " '" + type + "': \"fields\" expects an object";
            return false;
        }
        for (auto& [fname, value] : comp["fields"].items()) {
            // Each field is checked by the class's own FieldInfo, which supplies the reason text,
            // so an unknown or badly typed field stops the load before BuildObject applies it.
            const FieldInfo* f = info->FindField(fname);
            if (!f) {
                error = where + " '" + type + "': unknown field " + Quoted(fname);
                return false;
            }
            std::string why;
            if (!f->check(value, why)) {
                error = where + " '" + type + "': field '" + fname + "' " + why;
                return false;
            }
        }
    }
    return true;
}

// Takes obj by non-const reference because expansion rewrites it. After success the whole subtree
// is free of prefab keys and is the form BuildObject reads.
bool CheckObject(json& obj, const std::string& where, std::string& error, std::vector<std::string>& prefabStack) {
    if (!obj.is_object()) {
        error = where + ": an object entry must be a JSON object";
        return false;
    }
    // Must come before the key checks: they then judge the merged result, including everything the
    // prefab file brought in, and find prefab and overrides already gone.
    if (obj.contains("prefab") && !ExpandPrefab(obj, where, error, prefabStack)) return false;
    for (auto& [k, v] : obj.items())
        if (!kObjectKeys.count(k)) {
            error = where + ": unknown key " + Quoted(k);
            return false;
        }
    if (obj.contains("overrides")) {
        error = where + ": \"overrides\" needs a \"prefab\"";
        return false;
    }
    if (obj.contains("name") && !obj["name"].is_string()) return error = where + ": \"name\" expects a string", false;
    if (obj.contains("tag") && !obj["tag"].is_string()) return error = where + ": \"tag\" expects a string", false;
    if (obj.contains("active") && !obj["active"].is_boolean()) return error = where + ": \"active\" expects true or false", false;
    if (obj.contains("persistent") && !obj["persistent"].is_boolean())
        return error = where + ": \"persistent\" expects true or false", false;
    if (obj.contains("layer")) {
        const json& l = obj["layer"];
        if (!l.is_number_integer() || l.get<int>() < 0 || l.get<int>() > 31)
            return error = where + ": \"layer\" expects a whole number from 0 to 31", false;
    }
    if (obj.contains("transform")) {
        const json& t = obj["transform"];
        if (!t.is_object()) return error = where + ": \"transform\" expects an object", false;
        for (auto& [k, v] : t.items()) {
            if (!kTransformKeys.count(k)) return error = where + ": transform has unknown key " + Quoted(k), false;
            // Rotation and scale are limited to what a float can hold, because BuildObject narrows
            // the JSON doubles to float. A scale of 1e300 is a legal JSON number but is refused
            // here.
            double limit = k == "position" ? WORLD_COORD_LIMIT : std::numeric_limits<float>::max();
            if (k == "rotation" ? !InRange(v, limit) : !IsNumberArray(v, 2, 3, limit))
                return error = where + ": transform '" + k + "' expects " +
                               (k == "rotation" ? "a number of degrees" : "[x, y] or [x, y, z]") +
                               (k == "position" ? " within 1e6 of the origin" : ""),
                       false;
        }
    }
    if (obj.contains("components")) {
        if (!obj["components"].is_array()) return error = where + ": \"components\" expects a list", false;
        size_t i = 0;
        for (auto& c : obj["components"])
            if (!CheckComponent(c, where + " > components[" + std::to_string(i++) + "]", error)) return false;
    }
    if (obj.contains("children")) {
        if (!obj["children"].is_array()) return error = where + ": \"children\" expects a list", false;
        size_t i = 0;
        for (auto& c : obj["children"]) {
            // The stack is empty at this point unless an expansion is running. Children from
            // prefab files were expanded earlier; what remains to expand are children written in
            // the scene or added by an override.
            if (!CheckObject(c, Describe(where + " > children", i, c), error, prefabStack)) return false;
            ++i;
        }
    }
    return true;
}

// Resolves reference paths once every object of a build exists.
class DeferredRefs : public RefResolver {
public:
    // self is a plain pointer and is not owned, so an item must be resolved while its component is
    // alive. Build does this right after creating the tree.
    struct Item {
        Component* self;
        std::string path;
        std::function<void(GameObject*)> assign;
    };
    // Called through RefResolver while fields are applied. Nothing is looked up yet, because the
    // target may be an object that comes later in the file.
    void Defer(Component& self, const std::string& path, std::function<void(GameObject*)> assign) override {
        items.push_back({&self, path, std::move(assign)});
    }
    void Resolve(const std::vector<GameObject*>& createdRoots) {
        // assign is called even when nothing was found, with null, after a warning. A dangling
        // reference therefore does not fail the build.
        for (auto& it : items) {
            GameObject* target = Lookup(it.self->gameObject(), it.path, createdRoots);
            if (!target)
                Log::Warning("reference '" + it.path + "' of '" + it.self->name() + "' (" + it.self->ClassName() +
                             ") finds no object");
            it.assign(target);
        }
        items.clear();
    }

private:
    // Path forms: "." is the object itself, "./A" starts below it, and "../A" starts at its
    // parent. Others start at a root: "Map/Door/Key" takes the root named Map and finds "Door/Key"
    // under it. Null means no such object.
    static GameObject* Lookup(GameObject* self, const std::string& path, const std::vector<GameObject*>& roots) {
        if (path == ".") return self;
        if (path.rfind("./", 0) == 0) {
            Transform* t = self->transform()->Find(path.substr(2));
            return t ? t->gameObject() : nullptr;
        }
        if (path.rfind("../", 0) == 0) {
            Transform* p = self->transform()->parent();
            // An object at the top of the world has no parent, so a path that starts upward finds
            // nothing.
            if (!p) return nullptr;
            std::string rest = path.substr(3);
            if (rest.empty()) return p->gameObject();
            Transform* t = p->Find(rest);
            return t ? t->gameObject() : nullptr;
        }
        size_t slash = path.find('/');
        std::string head = path.substr(0, slash);
        // Returns null when the root's name matches but the rest of the path does not, so the
        // loops below go on to another root with the same name.
        auto search = [&](GameObject* root) -> GameObject* {
            if (root->name != head) return nullptr;
            if (slash == std::string::npos) return root;
            Transform* t = root->transform()->Find(path.substr(slash + 1));
            return t ? t->gameObject() : nullptr;
        };
        // Objects of this build are tried first, so a new object wins over an older one of the
        // same name. The list is also needed for builds under a parent, whose top objects are not
        // roots of the world.
        for (GameObject* r : roots)
            if (GameObject* g = search(r)) return g;
        for (GameObject* r : World::Current().RootObjects())
            if (GameObject* g = search(r)) return g;
        return nullptr;
    }
    std::vector<Item> items;
};

// Creates the object first and its children last, so parents precede children in creation order.
// Missing keys fall back to the defaults given here, and a missing transform key leaves that part
// as created.
GameObject* BuildObject(const json& obj, Transform* parent, DeferredRefs& refs) {
    GameObject* go = World::Current().CreateObject(obj.value("name", "GameObject"), parent);
    go->tag = obj.value("tag", "Untagged");
    go->layer = obj.value("layer", 0);
    if (obj.contains("transform")) {
        const json& t = obj["transform"];
        Transform* tr = go->transform();
        if (t.contains("position")) {
            auto& p = t["position"];
            // A two-element position gets z 0 while a two-element scale gets z 1, so [2, 3]
            // becomes (2, 3, 0) as a position and (2, 3, 1) as a scale.
            tr->SetLocalPosition({p[0].get<float>(), p[1].get<float>(), p.size() > 2 ? p[2].get<float>() : 0.0f});
        }
        if (t.contains("rotation")) tr->SetLocalRotation(t["rotation"].get<float>());
        if (t.contains("scale")) {
            auto& s = t["scale"];
            tr->SetLocalScale({s[0].get<float>(), s[1].get<float>(), s.size() > 2 ? s[2].get<float>() : 1.0f});
        }
    }
    if (obj.value("persistent", false)) World::Current().DontDestroyOnLoad(go);
    if (obj.contains("components")) {
        for (auto& c : obj["components"]) {
            Component* comp = go->AddComponent(c["type"].get<std::string>());
            if (!comp) continue;  // checked in Prepare
            // The enabled key acts only on components that are Behaviours; on others it has no
            // effect.
            if (auto* b = dynamic_cast<Behaviour*>(comp); b && c.contains("enabled")) b->SetEnabled(c["enabled"].get<bool>());
            if (c.contains("fields")) {
                const ClassInfo* info = comp->classInfo();
                // A field that names another object may be handed to refs instead of being set
                // now, so its value is not final until Resolve has run.
                for (auto& [fname, value] : c["fields"].items())
                    if (const FieldInfo* f = info->FindField(fname)) f->apply(*comp, value, refs);
            }
        }
    }
    if (obj.contains("children"))
        for (auto& c : obj["children"]) BuildObject(c, go->transform(), refs);
    // Inactive flags are set last, so children are created under their real parent state.
    if (obj.contains("active") && !obj["active"].get<bool>()) go->SetActive(false);
    return go;
}

// An entry lives from a successful prepare until the build of the same scene number. Preparing
// that number again replaces it.
std::map<int, nlohmann::json> gPrepared;
std::map<int, std::shared_ptr<const PreparedTiledMap>> gPreparedMaps;
// Maps that tests put in place of a scene's own.
std::map<int, std::string> gMapOverrides;

// The first object named name among the roots and their children.
GameObject* FindCreated(const std::vector<GameObject*>& roots, const std::string& name) {
    // The search is depth-first through all levels: with roots A and B, an object of this name
    // deep under A is found before B itself, even if B has the name.
    for (GameObject* r : roots) {
        if (r->name == name) return r;
        std::vector<GameObject*> children;
        for (Transform* c : r->transform()->Children()) children.push_back(c->gameObject());
        if (GameObject* g = FindCreated(children, name)) return g;
    }
    return nullptr;
}

}  // namespace

void SceneLoader::SetAssetsDir(const std::string& dir) { gAssetsDir = dir; }
const std::string& SceneLoader::AssetsDir() { return gAssetsDir; }
std::string SceneLoader::AssetPath(const std::string& relative) { return gAssetsDir + "/" + relative; }

bool SceneLoader::ReadJson(const std::string& path, json& out, std::string& error) {
    // With an error code, a failed lookup comes back as false instead of an exception, and the
    // file is reported as one that cannot be opened.
    std::error_code ec;
    // A folder opens as a stream on Linux and throws on the first read.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + (std::filesystem::is_directory(path, ec) ? ": is a folder, not a file" : ": cannot open file");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open file";
        return false;
    }
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        error = path + ": cannot read file";
        return false;
    }
    std::string why;
    if (!ParseJsonText(text, out, why)) {
        // A message with a place starts with its line number and is joined without a space, giving
        // "a.json:3:5: why". One without a place, such as the nesting limit, is rewritten as
        // "a.json: why".
        error = path + ":" + why;
        if (!why.empty() && !std::isdigit(static_cast<unsigned char>(why[0]))) error = path + ": " + why;
        return false;
    }
    return true;
}

// The index file maps scene numbers, written as text, to names inside the scenes folder: {"3":
// "a.json"} makes scene 3 resolve to scenes/a.json. An empty result means failure, and error then
// holds the reason.
std::string SceneLoader::SceneFile(int sceneIndex, std::string& error) {
    json index;
    std::string indexPath = AssetPath("scenes/scenes.json");
    if (!ReadJson(indexPath, index, error)) return "";
    std::string key = std::to_string(sceneIndex);
    if (!index.is_object() || !index.contains(key) || !index[key].is_string()) {
        error = indexPath + ": no scene file for scene " + key;
        return "";
    }
    return AssetPath("scenes/" + index[key].get<std::string>());
}

// Changes objects in place, replacing each prefab instance by its full content. After a failure
// the list may be partly expanded and must not be built.
bool SceneLoader::Prepare(json& objects, const std::string& where, std::string& error) {
    if (!objects.is_array()) {
        error = where + ": \"objects\" expects a list";
        return false;
    }
    std::vector<std::string> prefabStack;
    // Declared outside the try so that the handler can name the object that was being checked.
    size_t i = 0;
    try {
        for (auto& o : objects) {
            if (!CheckObject(o, Describe(where + ": objects", i, o), error, prefabStack)) return false;
            ++i;
        }
    } catch (const json::exception& e) {
        // The checks above should leave nothing to throw; if one slips through, it is still one line.
        error = Describe(where + ": objects", i, objects[i]) + ": malformed data (" + Shortened(e.what()) + ")";
        return false;
    }
    return true;
}

// References are resolved only after the last root is built, so objects may point at each other in
// either direction across the list. It does not start or finish the world's building state; that
// is up to the caller.
std::vector<GameObject*> SceneLoader::Build(const json& prepared, Transform* parent) {
    DeferredRefs refs;
    std::vector<GameObject*> roots;
    for (auto& o : prepared) roots.push_back(BuildObject(o, parent, refs));
    refs.Resolve(roots);
    return roots;
}

// If a build is already running, the new objects join it and its owner finishes them. Otherwise
// this call opens the building state and finishes exactly the objects it created.
std::vector<GameObject*> SceneLoader::Instantiate(const json& prepared, Transform* parent) {
    World& w = World::Current();
    bool wasBuilding = w.Building();
    if (!wasBuilding) w.BeginBuilding();
    // Takes a number from the world's counter as a mark. Objects made afterwards have a higher
    // one, which also picks out the children that are not in roots.
    uint64_t first = w.NextSequence();
    std::vector<GameObject*> roots = Build(prepared, parent);
    if (!wasBuilding) {
        std::vector<GameObject*> created;
        for (GameObject* go : w.Objects())
            if (go->sequence() > first) created.push_back(go);
        w.FinishBuilding(created);
    }
    return roots;
}

GameObject* SceneLoader::InstantiatePrefab(const std::string& prefabPath, Transform* parent, std::string* error) {
    // Wraps the path in a one-entry object list, so a prefab created from code goes through the
    // same expansion and checks as one placed in a scene.
    json objects = json::array({json{{"prefab", prefabPath}}});
    std::string err;
    if (!Prepare(objects, prefabPath, err)) {
        Log::Error(err);
        if (error) *error = err;
        return nullptr;
    }
    auto roots = Instantiate(objects, parent);
    return roots.empty() ? nullptr : roots[0];
}

// Takes effect at the next prepare of that scene; a map already prepared stays as it is. An empty
// path removes the override.
void SceneLoader::OverrideMap(int sceneIndex, const std::string& mapPath) {
    if (mapPath.empty()) gMapOverrides.erase(sceneIndex);
    else gMapOverrides[sceneIndex] = mapPath;
}

SceneBuilder SceneLoader::MakeSceneBuilder() {
    SceneBuilder b;
    b.prepare = [](int sceneIndex, std::string& error) {
        std::string file = SceneFile(sceneIndex, error);
        if (file.empty()) return false;
        json doc;
        if (!ReadJson(file, doc, error)) return false;
        if (!doc.is_object() || !doc.contains("objects")) {
            error = file + ": a scene file is an object with \"objects\"";
            return false;
        }
        for (auto& [k, v] : doc.items())
            if (k != "objects" && k != "comment" && k != "map") {
                error = file + ": unknown key " + Quoted(k);
                return false;
            }
        // Works on a copy of the list, and the shared maps are written only at the end, so a
        // failed prepare leaves an earlier result for the same scene untouched.
        json objects = doc["objects"];
        // Cuts the assets folder and the slash after it: with folder "data", "data/scenes/a.json"
        // becomes "scenes/a.json" in messages.
        std::string shortName = file.substr(gAssetsDir.size() + 1);
        if (!Prepare(objects, shortName, error)) return false;
        // The level's Tiled map goes into its "Map" object; it is checked here with the rest.
        std::shared_ptr<const PreparedTiledMap> map;
        // Put into the document before the map checks, so an override is checked like a map named
        // by the scene, and it also works for a scene that names none.
        if (auto o = gMapOverrides.find(sceneIndex); o != gMapOverrides.end()) doc["map"] = o->second;
        if (doc.contains("map")) {
            const json& m = doc["map"];
            if (!m.is_string() || m.get<std::string>().empty()) {
                error = shortName + ": \"map\" expects a Tiled map file";
                return false;
            }
            std::string rel = m.get<std::string>();
            if (rel.find("..") != std::string::npos || rel[0] == '/') {
                error = shortName + ": map path " + Quoted(rel) + " must stay inside the assets folder";
                return false;
            }
            map = TiledMapLoader::Prepare(rel, error);
            if (!map) {
                error = shortName + ": " + error;
                return false;
            }
        }
        gPrepared[sceneIndex] = std::move(objects);
        // Without the erase, a map from an earlier prepare would be built into a scene that no
        // longer has one.
        if (map) gPreparedMaps[sceneIndex] = std::move(map);
        else gPreparedMaps.erase(sceneIndex);
        return true;
    };
    b.build = [](int sceneIndex, std::string& error) {
        auto it = gPrepared.find(sceneIndex);
        if (it == gPrepared.end()) {
            error = "scene " + std::to_string(sceneIndex) + " was not prepared";
            return false;
        }
        // The data is moved out and the entry erased before building, so each prepare serves one
        // build, and a second build without a new prepare reports that the scene was not prepared.
        json objects = std::move(it->second);
        gPrepared.erase(it);
        std::vector<GameObject*> roots = Build(objects, nullptr);
        auto map = gPreparedMaps.find(sceneIndex);
        if (map != gPreparedMaps.end()) {
            // The local pointer keeps the map alive after its entry is erased. The map is built
            // last because its target, the object named Map, is looked up among the roots just
            // created.
            std::shared_ptr<const PreparedTiledMap> prepared = std::move(map->second);
            gPreparedMaps.erase(map);
            TiledMapLoader::Build(*prepared, FindCreated(roots, "Map"));
        }
        return true;
    };
    return b;
}

}  // namespace eng
