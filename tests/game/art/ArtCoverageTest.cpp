// Every sprite the data names has art, and every sheet in the sprites folder reads cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "game/state/LocalizationMaster.h"

namespace {

namespace fs = std::filesystem;
// Checks the art from both ends. Starting from the data, two collectors walk the JSON of prefabs,
// scenes and animation clips into one set of names, and each name is looked up in the sprite
// library. Starting from the disk, each sheet is loaded and compared with the atlas beside it, and
// the numbered sheets of each language are asked for by path. The fixture points the shared
// library at the real sprites folder while a test runs.
const fs::path ASSETS = GLANCE_ASSETS_DIR;

// Parsing is told not to throw: a missing or malformed file gives a discarded value, neither
// object nor array, so the collectors take nothing from it and the atlas check's is_object()
// fails.
nlohmann::json Read(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in, nullptr, false);
}

// Strings under any key that names sprites ("sprite", "sprites", "treasureSprites", ...).
void CollectSpriteFields(const nlohmann::json& j, bool underSpriteKey, std::set<std::string>& out) {
    // Matches only at the end of a key and only at a word start: "sprite" and "treasureSprites"
    // match, "spriteName" and "mysprite" do not.
    static const std::regex SPRITE_KEY("(^s|S)prites?$");
    if (j.is_object()) {
        // Each key decides afresh, so the flag does not pass through a nested object: {"sprite":
        // {"name": "a"}} yields nothing.
        for (auto& [k, v] : j.items()) CollectSpriteFields(v, std::regex_search(k, SPRITE_KEY), out);
    } else if (j.is_array()) {
        // An array keeps its key's flag, so both names in "sprites": ["a", "b"] are taken.
        for (const auto& v : j) CollectSpriteFields(v, underSpriteKey, out);
    } else if (j.is_string() && underSpriteKey) {
        // Empty is "no sprite"; a leading dot is a reference to an object, not a sprite name.
        const std::string s = j.get<std::string>();
        if (!s.empty() && s[0] != '.') out.insert(s);
    }
}

// Frames of the animation clips' sprite tracks.
void CollectClipFrames(const nlohmann::json& j, std::set<std::string>& out) {
    if (!j.is_object() || !j.contains("states")) return;
    for (auto& [state, s] : j["states"].items())
        for (const auto& t : s.value("tracks", nlohmann::json::array()))
            if (t.value("type", "") == "sprite")
                for (const auto& f : t.value("frames", nlohmann::json::array()))
                    if (f.is_string() && !f.get<std::string>().empty()) out.insert(f.get<std::string>());
}

class ArtCoverage : public ::testing::Test {
protected:
    void SetUp() override {
        // The library is a shared instance, so its root is kept before being replaced and TearDown
        // puts it back for later tests.
        previous = lib.Root();
        lib.SetRoot((ASSETS / "sprites").string());
    }
    void TearDown() override { lib.SetRoot(previous); }
    eng::SpriteLibrary& lib = eng::SpriteLibrary::Instance();
    std::string previous;
};

TEST_F(ArtCoverage, EverySpriteTheDataNamesHasASheet) {
    std::set<std::string> names;
    for (const char* folder : {"prefabs", "scenes"})
        for (const auto& e : fs::recursive_directory_iterator(ASSETS / folder))
            if (e.path().extension() == ".json") CollectSpriteFields(Read(e.path()), false, names);
    for (const auto& e : fs::directory_iterator(ASSETS / "anim"))
        if (e.path().extension() == ".json") CollectClipFrames(Read(e.path()), names);
    // Without this floor, a scan that found nothing would let the loop below pass unrun.
    ASSERT_GT(names.size(), 300u) << "the scan found the data";
    for (const std::string& n : names) {
        const eng::Sprite* s = lib.Find(n);
        // A placeholder counts as missing just as null does. EXPECT keeps the loop going, so one
        // run lists every missing name.
        EXPECT_TRUE(s && !s->placeholder) << "no art for '" << n << "'";
    }
}

TEST_F(ArtCoverage, EverySheetParsesWithItsAtlas) {
    eng::LogCapture log;
    int sheets = 0;
    const fs::path root = ASSETS / "sprites";
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".xpm") continue;
        ++sheets;
        // The library's name for a sheet is its path under the root, without extension and with
        // forward slashes: ui/a.xpm becomes "ui/a".
        std::string sheet = fs::relative(e.path(), root).replace_extension().generic_string();
        fs::path atlas = fs::path(e.path()).replace_extension(".json");
        ASSERT_TRUE(fs::exists(atlas)) << sheet << " has no atlas";
        nlohmann::json j = Read(atlas);
        ASSERT_TRUE(j.is_object()) << sheet << ": its atlas is not JSON";
        std::vector<const eng::Sprite*> frames = lib.SheetSprites(sheet);
        ASSERT_FALSE(frames.empty()) << sheet << " does not load";
        // A frame lost in loading shows as a count mismatch. An atlas without "frames" counts as 0
        // and fails too, since the list is known not to be empty here.
        EXPECT_EQ(frames.size(), j.value("frames", nlohmann::json::object()).size()) << sheet;
        for (const eng::Sprite* f : frames) EXPECT_FALSE(f->placeholder) << f->name;
    }
    EXPECT_GT(sheets, 20);
    EXPECT_FALSE(log.Contains("sprite sheet")) << "a sheet failed to read";
    EXPECT_FALSE(log.Contains("lies outside")) << "a frame lies outside its sheet";
    EXPECT_FALSE(log.Contains("expects")) << "an atlas has a malformed entry";
}

TEST_F(ArtCoverage, EveryLanguageHasItsLevelEndCardsAndButtonFaces) {
    for (int lang = 0; lang < LocalizationMaster::COUNT_LAN; ++lang) {
        const std::string n = std::to_string(lang);
        EXPECT_GE(lib.SheetSprites(LocalizationMaster::LOC_LEVEL_END_PATH + n).size(),
                  static_cast<size_t>(LocalizationMaster::LOC_LEVEL_END_CARDS))
            << "language " << lang;
        EXPECT_FALSE(lib.SheetSprites(LocalizationMaster::LOC_BUTTON_FACES_PATH + n).empty()) << "language " << lang;
    }
}

}  // namespace
