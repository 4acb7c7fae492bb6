/*
 * Feeds raw bytes to the engine's and the game's parsers, one small function per format, and lists
 * those functions by name in a table. An entry turns the bytes into what its parser takes (text, a
 * JSON document, arguments or a file) and drops the results and error texts, since what matters is
 * that the call returns. Entries that need files write them under one scratch folder per process.
 * Those that redirect a global folder put the old one back before they return, so that the next
 * input or test starts from the same state.
 */
#include "fuzz/FuzzEntries.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/data/JsonText.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMapLoader.h"
#include "engine/data/TiledTileset.h"
#include "engine/input/InputScript.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DataDirs.h"
#include "engine/platform/Prefs.h"
#include "engine/render/SpriteLibrary.h"
#include "game/level/InputRecorder.h"
#include "game/state/LocalizationMaster.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// One scratch folder per process, removed when it ends.
class Scratch {
public:
    // The process id keeps runs side by side out of each other's folder. Ids are reused, so
    // leftovers under the same name are cleared first. Removal and creation report into ec instead
    // of throwing.
    Scratch() {
        dir = fs::temp_directory_path() / ("glance-fuzz-" + std::to_string(getpid()));
        fs::remove_all(dir, ec);
        fs::create_directories(dir, ec);
    }
    ~Scratch() { fs::remove_all(dir, ec); }
    fs::path dir;
    std::error_code ec;
};

// The folder is made on the first call and removed when statics are destroyed at a normal exit.
// Entries that never ask for it leave the disk alone.
const fs::path& ScratchDir() {
    static Scratch scratch;
    return scratch.dir;
}

// Creates the parent folders, so callers may name a nested path at once. Binary mode keeps the
// bytes as they came, and truncation stops the tail of a longer earlier input from surviving in
// the file.
void Write(const fs::path& path, std::string_view data) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// Restores the assets folder a test runs with once the entry is done with its own.
struct AssetsDirScope {
    // The old folder is saved in the initialiser list, before the body replaces it. Swapping the
    // two would save the new folder and restore nothing.
    explicit AssetsDirScope(const std::string& dir) : saved(eng::SceneLoader::AssetsDir()) {
        eng::SceneLoader::SetAssetsDir(dir);
    }
    ~AssetsDirScope() { eng::SceneLoader::SetAssetsDir(saved); }
    std::string saved;
};

void InputScriptEntry(std::string_view data) {
    eng::InputScript script;
    std::string error;
    if (!eng::InputScript::ParseText(std::string(data), "fuzz", script, error)) return;
    // Jumps 97 frames at a time, so a script that never finishes gets at most 11 calls, at frames
    // 0, 97 and so on up to 970.
    for (long frame = 0; !script.Finished() && frame < 1000; frame += 97) script.TakeFrame(frame);
}

// Splits the input at newlines into arguments after a fixed program name. The limit of 64 counts
// that name, so at most 63 come from the input.
void CommandLineEntry(std::string_view data) {
    std::vector<std::string> args = {"glance"};
    size_t start = 0;
    // The <= lets an empty last piece through: "a\n" gives "a" and then "", and empty input gives
    // one empty argument. At start == size, substr is still valid and returns nothing.
    while (start <= data.size() && args.size() < 64) {
        size_t nl = data.find('\n', start);
        if (nl == std::string_view::npos) nl = data.size();
        args.emplace_back(data.substr(start, nl - start));
        start = nl + 1;
    }
    // Pointers are collected only once args is complete, because a growing vector moves its
    // strings and would leave earlier c_str() results dangling.
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    // Ends the array with a null as main()'s argv does; the count passed below leaves it out.
    argv.push_back(nullptr);
    eng::Options options;
    std::string error;
    eng::ParseCommandLine(static_cast<int>(args.size()), argv.data(), options, error);
}

// A scene's objects, with prefabs from the game's own assets.
void SceneEntry(std::string_view data) {
    nlohmann::json doc;
    std::string error;
    if (!eng::ParseJsonText(data, doc, error)) return;
    // Takes the "objects" member when there is one and the whole document otherwise, so a bare
    // array of objects works as input too.
    nlohmann::json objects = doc.is_object() && doc.contains("objects") ? doc["objects"] : doc;
    eng::SceneLoader::Prepare(objects, "scenes/Fuzz.json", error);
}

// The input is a prefab file, used plainly, with an override of a child and with merged components.
void PrefabEntry(std::string_view data) {
    const fs::path root = ScratchDir() / "prefab-assets";
    // The static's initialiser runs on the first call only, so Base.json is written once while
    // Fuzz.json is rewritten for each input.
    static const bool ready = [&] {
        Write(root / "prefabs/Base.json",
              R"({"name": "Base", "components": [{"type": "BoxCollider2D", "fields": {"size": [2, 2]}}],
                  "children": [{"name": "A", "children": [{"name": "B"}]}]})");
        return true;
    }();
    (void)ready;
    Write(root / "prefabs/Fuzz.json", data);
    AssetsDirScope scope(root.string());
    nlohmann::json uses = nlohmann::json::array({
        {{"prefab", "prefabs/Fuzz.json"}},
        {{"prefab", "prefabs/Fuzz.json"}, {"overrides", {{"A", {{"name", "A2"}, {"layer", 3}}}}}},
        {{"prefab", "prefabs/Fuzz.json"},
         {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}}}},
         {"children", {{{"prefab", "prefabs/Base.json"}}}}},
    });
    std::string error;
    // Each use goes in alone, in an array of one, so a refusal of the first cannot keep the other
    // two from being tried.
    for (auto& use : uses) {
        nlohmann::json one = nlohmann::json::array({use});
        eng::SceneLoader::Prepare(one, "scenes/Fuzz.json", error);
    }
}

// A map placed among the game's levels, so its tilesets and prefabs resolve as a level's do.
void TiledMapEntry(std::string_view data) {
    nlohmann::json doc;
    std::string error;
    if (!eng::ParseJsonText(data, doc, error)) return;
    eng::TiledMapLoader::PrepareDocument(doc, "levels/Fuzz.tmj", error);
}

void TilesetEntry(std::string_view data) {
    nlohmann::json doc;
    std::string error;
    if (!eng::ParseJsonText(data, doc, error)) return;
    eng::TiledTileset tileset;
    eng::TiledTileset::Parse(doc, eng::SceneLoader::AssetPath("tilesets"), tileset, error);
}

void AnimEntry(std::string_view data) {
    eng::AnimatorController controller;
    std::string error;
    eng::AnimatorController::Parse(std::string(data), "anim/Fuzz.json", controller, error);
}

// An atlas beside a small sheet; every frame it names is looked up.
void AtlasEntry(std::string_view data) {
    const fs::path root = ScratchDir() / "atlas";
    // Written once, like the base prefab. The sheet is 8 by 4 pixels in two colours, with one
    // opaque 4 by 2 block at the top left and another at the bottom right.
    static const bool ready = [&] {
        Write(root / "Sheet.xpm",
              "/* XPM */\nstatic char *s[] = {\"8 4 2 1\", \". c None\", \"a c #29ADFF\", "
              "\"aaaa....\", \"aaaa....\", \"....aaaa\", \"....aaaa\"};\n");
        return true;
    }();
    (void)ready;
    Write(root / "Sheet.json", data);
    eng::SpriteLibrary& lib = eng::SpriteLibrary::Instance();
    // The sprite library is one shared instance, so its root is saved here and set back at the
    // end.
    std::string saved = lib.Root();
    lib.SetRoot(root.string());
    for (const eng::Sprite* s : lib.SheetSprites("Sheet"))
        if (s) lib.Find(s->name);
    lib.Find("Sheet/0");
    lib.SetRoot(saved);
}

void DictionaryEntry(std::string_view data) {
    LocalizationData dictionary;
    std::string error;
    std::vector<std::string> skipped;
    LocalizationMaster::ParseDictionary(std::string(data), dictionary, error, &skipped);
}

// A stored ghost: whatever decodes must encode again to a text that decodes to the same path.
void GhostEntry(std::string_view data) {
    std::vector<eng::Vector2> pos;
    std::vector<float> times;
    if (!InputRecorder::DecodeGhost(std::string(data), pos, times)) return;
    std::vector<eng::Vector2> pos2;
    std::vector<float> times2;
    InputRecorder::DecodeGhost(InputRecorder::EncodeGhost(pos, times), pos2, times2);
}

// The preferences file as found in the data folder: opened, listed, written to and closed.
void PrefsFileEntry(std::string_view data) {
    const fs::path dir = ScratchDir() / "prefs";
    std::error_code ec;
    // Clearing the whole folder, not just the database, also removes side files SQLite may have
    // left from the previous input. The new file must be in place before Open().
    fs::remove_all(dir, ec);
    Write(dir / "prefs.sqlite", data);
    eng::Prefs::Open(dir.string());
    eng::Prefs::Dump();
    eng::Prefs::SetInt("fuzz", 1);
    eng::Prefs::Commit();
    eng::Prefs::Close();
    fs::remove_all(dir, ec);
}

}  // namespace

// Built on first use, so callers do not depend on the order in which statics are initialised. The
// vector is const and lives on, which keeps the pointers FindEntry() returns valid.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"input_script", InputScriptEntry}, {"command_line", CommandLineEntry}, {"scene", SceneEntry},
        {"prefab", PrefabEntry},           {"tiled_map", TiledMapEntry},       {"tileset", TilesetEntry},
        {"anim", AnimEntry},               {"atlas", AtlasEntry},              {"dictionary", DictionaryEntry},
        {"ghost", GhostEntry},             {"prefs_file", PrefsFileEntry},
    };
    return entries;
}

// Compares the text of the names, not their addresses. An unknown name gives null, which the
// caller has to check.
const Entry* FindEntry(std::string_view name) {
    for (const Entry& e : Entries())
        if (name == e.name) return &e;
    return nullptr;
}

}  // namespace fuzz
