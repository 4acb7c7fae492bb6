// Data that once stopped the game: each must become one short error line naming the file and the
// place, never an abort, a stack overflow or undefined behaviour.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/FieldConvert.h"
#include "engine/core/TextParse.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMapLoader.h"
#include "engine/platform/CommandLine.h"
#include "support/RunProcess.h"

using nlohmann::json;

namespace {

namespace fs = std::filesystem;

// What every reported error must be: one line a person can read.
void ExpectOneShortLine(const std::string& error) {
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // The failure message is cut as well, or an oversized error would flood the test output.
    EXPECT_LT(error.size(), 400u) << error.substr(0, 400);
}

class ReaderFaults : public ::testing::Test {
protected:
    // Builds a small assets directory for each test. Base.json is a sound prefab with one
    // component and a child "A" that overrides can address; Loop.json reaches itself through a
    // grandchild; BadList.json has an object where a list belongs. The old directory has to be
    // read before the new one is set, so that TearDown can restore it.
    void SetUp() override {
        saved = eng::SceneLoader::AssetsDir();
        root = MakeTempDir("readers");
        eng::SceneLoader::SetAssetsDir(root);
        Write("prefabs/Base.json",
              R"({"name": "Base", "components": [{"type": "BoxCollider2D"}], "children": [{"name": "A"}]})");
        Write("prefabs/Loop.json",
              R"({"name": "L", "children": [{"name": "C", "children": [{"prefab": "prefabs/Loop.json"}]}]})");
        Write("prefabs/BadList.json", R"({"name": "B", "components": {"type": "BoxCollider2D"}})");
        // A directory with a file's name: the path exists, yet there is no text to read.
        fs::create_directories(root + "/prefabs/Folder.json");
    }
    void TearDown() override { eng::SceneLoader::SetAssetsDir(saved); }

    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories(fs::path(root + "/" + rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // reader opens it. Writing the same name again replaces the old content, which lets the
        // cases share one file.
        std::ofstream(root + "/" + rel, std::ios::binary) << text;
    }

    std::string saved, root;
};

struct FileCase {
    const char* label;
    // A std::string because two of the texts are built at run time with thousands of repeated
    // characters.
    std::string text;
    const char* expected;
};

TEST_F(ReaderFaults, JsonFilesThatCannotBeReadSayWhereAndWhy) {
    // The nested brackets are valid JSON and fail on depth alone, while 1e999 is well formed but
    // larger than a double can hold. The 20000 byte token checks that the error does not quote the
    // input in full.
    const std::vector<FileCase> cases = {
        {"a number past a double", R"({"objects": [{"layer": 1e999}]})", "number overflow"},
        {"nesting past the limit", std::string(5000, '[') + std::string(5000, ']'), "nested deeper than"},
        {"a long bad token", "{\"a\": " + std::string(20000, 'x') + "}", "Case.json:1:"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.label);
        Write("scenes/Case.json", c.text);
        json out;
        std::string error;
        EXPECT_FALSE(eng::SceneLoader::ReadJson(root + "/scenes/Case.json", out, error));
        // The reader is given a full path, and the message must at least contain the part below
        // the assets directory.
        EXPECT_NE(error.find("scenes/Case.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        ExpectOneShortLine(error);
    }
    json out;
    std::string error;
    EXPECT_FALSE(eng::SceneLoader::ReadJson(root + "/prefabs/Folder.json", out, error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

struct ObjectCase {
    const char* label;
    const char* objects;
    const char* expected;
    // Cases with a fault in the scene itself leave this default; those with a fault inside a
    // prefab name that prefab's file.
    const char* file = "scenes/Case.json";  // the file the error names first
};

TEST_F(ReaderFaults, BadObjectsAroundPrefabsAreRefusedBeforeTheyAreMerged) {
    // Every text here parses as JSON, so what is refused is its shape or its values. The position
    // 1e30 would fit a float but exceeds the limit of 1e6 on placement, and the size 1e300 is a
    // valid double beyond the float maximum of about 3.4e38.
    const std::vector<ObjectCase> cases = {
        {"empty prefab path", R"([{"prefab": ""}])", "\"prefab\" is empty"},
        {"prefab path names a folder", R"([{"prefab": "prefabs/Folder.json"}])", "is a folder"},
        {"components not a list", R"([{"prefab": "prefabs/Base.json", "components": 5}])",
         "\"components\" expects a list"},
        {"a component not an object", R"([{"prefab": "prefabs/Base.json", "components": [7]}])",
         "a component is an object"},
        {"a component type not a string", R"([{"prefab": "prefabs/Base.json", "components": [{"type": 1}]}])",
         "a component is an object"},
        {"fields not an object",
         R"([{"prefab": "prefabs/Base.json", "components": [{"type": "BoxCollider2D", "fields": [1]}]}])",
         "\"fields\" expects an object"},
        {"children not a list", R"([{"prefab": "prefabs/Base.json", "children": {"a": 1}}])",
         "\"children\" expects a list"},
        {"transform not an object", R"([{"prefab": "prefabs/Base.json", "transform": [1, 2]}])",
         "\"transform\" expects an object"},
        {"override of a child with a bad list",
         R"([{"prefab": "prefabs/Base.json", "overrides": {"A": {"components": "x"}}}])",
         "\"components\" expects a list"},
        {"a prefab file with a bad list", R"([{"prefab": "prefabs/BadList.json"}])", "\"components\" expects a list",
         "prefabs/BadList.json"},
        {"a prefab that includes itself through a child", R"([{"prefab": "prefabs/Loop.json"}])", "includes itself",
         "prefabs/Loop.json"},
        {"an object placed far off", R"([{"name": "A", "transform": {"position": [1e30, 0]}}])", "within 1e6"},
        {"a field past float range",
         R"([{"name": "A", "components": [{"type": "BoxCollider2D", "fields": {"size": [1e300, 1]}}]}])",
         "field 'size'"},
    };
    for (const ObjectCase& c : cases) {
        SCOPED_TRACE(c.label);
        json objects = json::parse(c.objects);
        std::string error;
        EXPECT_FALSE(eng::SceneLoader::Prepare(objects, "scenes/Case.json", error));
        // Searching backwards from index 0 can match at the very start alone, so this requires the
        // message to begin with the file name.
        EXPECT_EQ(error.rfind(c.file, 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        ExpectOneShortLine(error);
    }
}

TEST_F(ReaderFaults, ALongNameIsCutInTheErrorLine) {
    std::string key(20000, 'k');
    // The inner braces make an object with one key, and json::array wraps it as the list of
    // objects that Prepare expects.
    json objects = json::array({json{{key, 1}}});
    std::string error;
    EXPECT_FALSE(eng::SceneLoader::Prepare(objects, "scenes/Case.json", error));
    // The start of the key is kept so that it can be recognised, and its full length is given in
    // place of the rest.
    EXPECT_NE(error.find("unknown key 'kkk"), std::string::npos) << error.substr(0, 200);
    EXPECT_NE(error.find("(20000 bytes)"), std::string::npos) << error.substr(0, 200);
    ExpectOneShortLine(error);
}

TEST_F(ReaderFaults, ASceneWhoseMapCannotBeOpenedIsNamed) {
    // Scene numbers are string keys in this index, so prepare(9) finds Level.json under "9".
    Write("scenes/scenes.json", R"({"9": "Level.json"})");
    Write("scenes/Level.json", R"({"objects": [], "map": "levels/Missing.tmj"})");
    std::string error;
    EXPECT_FALSE(eng::SceneLoader::MakeSceneBuilder().prepare(9, error));
    // The message opens with the scene that asked for the map and then names the map, so both ends
    // of the broken link can be found.
    EXPECT_EQ(error.rfind("scenes/Level.json: ", 0), 0u) << error;
    EXPECT_NE(error.find("levels/Missing.tmj"), std::string::npos) << error;
}

TEST_F(ReaderFaults, MapNumbersPastAnyMapAreRefused) {
    struct Case {
        const char* key;
        double value;
    };
    // The limits are tighter than the range of a float: 3.5e38 is just past it, but 1e30 and -1e7
    // would fit and are still refused.
    for (const Case& c : std::vector<Case>{{"x", 1e30}, {"y", 3.5e38}, {"width", -1e7}}) {
        SCOPED_TRACE(c.key);
        json object = {{"id", 1}, {"x", 0}, {"y", 0}, {"width", 0}, {"height", 0}, {"type", "BoxCollider2D"}};
        // The object is sound until this one number is replaced, so a refusal can be put down to
        // the key under test.
        object[c.key] = c.value;
        json map = {{"type", "map"},       {"orientation", "orthogonal"}, {"width", 2}, {"height", 2},
                    {"tilewidth", 16},     {"tileheight", 16},            {"infinite", false},
                    {"tilesets", json::array()},
                    {"layers", {{{"type", "objectgroup"}, {"name", "Actors"}, {"objects", {object}}}}}};
        std::string error;
        EXPECT_EQ(eng::TiledMapLoader::PrepareDocument(map, "levels/Case.tmj", error), nullptr);
        EXPECT_NE(error.find("levels/Case.tmj"), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("'") + c.key + "' expects a number"), std::string::npos) << error;
    }
}

// Whole-number fields are checked against their own type, floats against float range.
TEST(FieldRanges, NumbersAFieldCannotHoldAreRefused) {
    struct Case {
        const char* value;
        bool uchar, integer, real;
    };
    // The values sit at the edges of each type: 255 and 256 for a byte, -2147483648 as the lowest
    // int, 3000000000 above the highest. A whole number written as 2.0 is accepted for integer
    // fields and 2.5 is not. A float takes 1e30, while 1e300 fits none of the three.
    const std::vector<Case> cases = {
        {"255", true, true, true},           {"256", false, true, true},     {"-1", false, true, true},
        {"3000000000", false, false, true},  {"-2147483648", false, true, true}, {"2.0", true, true, true},
        {"2.5", false, false, true},         {"1e30", false, false, true},   {"1e300", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Parsing the text, rather than building a value in code, gives the kind of number a file
        // would give: unsigned for 255, signed for -1 and floating for 2.0.
        json j = json::parse(c.value);
        std::string why;
        EXPECT_EQ(eng::FieldConvert<unsigned char>::Check(j, why), c.uchar);
        EXPECT_EQ(eng::FieldConvert<int>::Check(j, why), c.integer);
        EXPECT_EQ(eng::FieldConvert<float>::Check(j, why), c.real);
    }
}

TEST(CommandLinePaths, NamesTheSystemWouldRefuseAreCaughtUpFront) {
    // One path component may hold 255 bytes on common Linux file systems, and this one has 304
    // with its ending. The 5000 letters below also exceed the usual limit of 4096 for a whole
    // path.
    const std::string longName = "/tmp/" + std::string(300, 'x') + ".png";
    const std::vector<std::vector<std::string>> lines = {
        {"glance", "--screenshot", longName + "@1"},
        {"glance", "--screenshot", "/tmp/" + std::string(5000, 'a') + "@1"},
        {"glance", "--data-dir", longName},
    };
    for (const auto& line : lines) {
        std::vector<const char*> argv;
        // The pointers refer to strings owned by lines, which outlives the call.
        for (auto& a : line) argv.push_back(a.c_str());
        eng::Options options;
        std::string error;
        EXPECT_FALSE(eng::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error)) << line[1];
        EXPECT_NE(error.find("longer than"), std::string::npos) << error;
        ExpectOneShortLine(error);
    }
}

TEST(CommandLinePaths, TheGameRefusesALongScreenshotNameInOneLine) {
    std::string dir = MakeTempDir("long-shot");
    ProcessResult r = RunProcess({GLANCE_BINARY, "--headless", "--frames", "2", "--data-dir", dir, "--screenshot",
                                  dir + "/" + std::string(300, 'x') + ".png@1"});
    // A refused command line ends with status 2, which tells it apart from a successful run.
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("longer than"), std::string::npos) << r.err;
    // The first newline must be the last character, which means exactly one finished line. For
    // empty text both sides would be the same huge value, so it is the check for "longer than"
    // that rules out silence.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST(Shortened, CutsOnACharacterBoundaryAndSaysHowLong) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "\xC3\xA9";  // 80 bytes of two-byte letters
    // A limit of 61 bytes falls inside the 31st letter, which takes up bytes 60 and 61 counted
    // from zero. The cut moves back to 60 so that no half letter is left, and the note gives the
    // length before the cut.
    std::string cut = eng::Shortened(text, 61);
    EXPECT_EQ(cut.substr(0, 60), text.substr(0, 60));
    EXPECT_EQ(cut.substr(60), "... (80 bytes)");
    // Text within the limit comes back unchanged and without a note.
    EXPECT_EQ(eng::Shortened("short", 61), "short");
}

}  // namespace
