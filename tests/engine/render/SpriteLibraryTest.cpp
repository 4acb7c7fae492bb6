#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/PlaceholderArt.h"

#include <cstring>
#include <set>
#include <tuple>

using eng::PlaceholderArt;
using eng::Sprite;
using eng::SpriteLibrary;

class SpriteLibraryTest : public RenderTest {
protected:
    SpriteLibrary& lib = SpriteLibrary::Instance();
};

TEST_F(SpriteLibraryTest, FramesAreFoundByFullOrBareNameAndGridCells) {
    WriteSheet(
        "enemies/waddler", 32, 16, [](int x, int) { return x < 16 ? ART_DARK : ART_LIGHT; },
        R"({"grid": {"cellWidth": 16, "cellHeight": 16, "prefix": "Walk_", "pivot": [0.5, 0]},
                   "frames": {"Hurt": {"rect": [16, 0, 16, 8], "border": [1, 2, 3, 4]}}})");
    const Sprite* walk1 = lib.Find("enemies/waddler/Walk_1");
    ASSERT_NE(walk1, nullptr);
    EXPECT_EQ(walk1->x, 16);
    EXPECT_EQ(walk1->pivot, eng::Vector2(0.5f, 0));
    EXPECT_EQ(lib.Find("Walk_1"), walk1);                          // bare frame names search every sheet
    EXPECT_EQ(lib.Find("Sprites/enemies/waddler/Walk_1"), walk1);  // resource paths work too
    const Sprite* hurt = lib.Find("Hurt");
    ASSERT_NE(hurt, nullptr);
    EXPECT_EQ(hurt->h, 8);
    EXPECT_EQ(hurt->border, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(lib.Find("enemies/waddler"), lib.Find("enemies/waddler/Walk_0"));  // a sheet is its first frame
    auto all = lib.SheetSprites("Sprites/enemies/waddler");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2], hurt);  // grid cells first, then named frames in file order
    EXPECT_EQ(lib.Find("enemies/waddler/Nope"), nullptr);
    EXPECT_EQ(lib.Find("../outside"), nullptr);
}

TEST_F(SpriteLibraryTest, BadAtlasEntriesAreReportedAndSkipped) {
    eng::LogCapture log;
    WriteSheet(
        "broken", 8, 8, [](int, int) { return ART_MIDDLE; },
        R"({"frames": {"ok": {"rect": [0, 0, 4, 4]}, "outside": {"rect": [6, 6, 4, 4]}, "norect": {}},
                   "pixelsPerUnit": "lots"})");
    EXPECT_NE(lib.Find("broken/ok"), nullptr);
    EXPECT_EQ(lib.Find("broken/outside"), nullptr);
    EXPECT_EQ(lib.Find("broken/norect"), nullptr);
    EXPECT_TRUE(log.Contains("lies outside"));
    EXPECT_TRUE(log.Contains("needs \"rect\""));
    WriteSheet(
        "garbled", 4, 4, [](int, int) { return ART_MIDDLE; }, "{ not json");
    const Sprite* whole = lib.Find("garbled");
    ASSERT_NE(whole, nullptr);  // the image still shows, as one frame
    EXPECT_EQ(whole->w, 4);
    EXPECT_TRUE(log.Contains("not a JSON object"));
}

TEST_F(SpriteLibraryTest, MissingSpriteIsADeterministicPlaceholderLoggedOnce) {
    MakeCamera();
    eng::LogCapture log;
    MakeSprite("One", "NoArtYet_LibraryTest", {100, 50, 0});
    MakeSprite("Two", "NoArtYet_LibraryTest", {140, 50, 0});
    Step(2);
    Rgb a = Pixel(100, 50), b = Pixel(140, 50);
    EXPECT_NE(a, Background());
    EXPECT_EQ(a, b);
    EXPECT_EQ(log.Count("missing sprite 'NoArtYet_LibraryTest': drawn as a placeholder"), 1);
    // The same name always makes the same picture.
    eng::SurfacePtr p1 = PlaceholderArt::Make("Waddler_Walk_0"), p2 = PlaceholderArt::Make("Waddler_Walk_0");
    ASSERT_TRUE(p1 && p2);
    EXPECT_EQ(std::memcmp(p1->pixels, p2->pixels, static_cast<size_t>(p1->pitch) * p1->h), 0);
}

TEST(PlaceholderArt, NamesPickVariedShapesAndColours) {
    std::set<int> shapes;
    std::set<std::tuple<float, float, float>> fills;
    for (int i = 0; i < 40; ++i) {
        std::string name = "Enemy_" + std::to_string(i);
        shapes.insert(PlaceholderArt::ShapeOf(name));
        eng::Color c = PlaceholderArt::FillOf(name);
        fills.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(shapes.size(), static_cast<size_t>(PlaceholderArt::SHAPE_COUNT));
    EXPECT_GT(fills.size(), 30u);
}

TEST(PlaceholderArt, EveryPlaceholderHasAllThreeTones) {
    for (const char* name : {"Box", "Star_3", "Shell", "Boss_Head", "Ball"}) {
        eng::SurfacePtr s = PlaceholderArt::Make(name);
        ASSERT_TRUE(s);
        std::set<int> tones;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                uint32_t p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
                if (p >> 24) tones.insert(SpriteLibrary::ToneOf(p >> 16 & 255, p >> 8 & 255, p & 255));
            }
        // Triangles are too narrow at the top for a highlight; they still carry outline and fill.
        EXPECT_GE(tones.size(), PlaceholderArt::ShapeOf(name) == PlaceholderArt::SHAPE_TRIANGLE ? 2u : 3u) << name;
    }
}

// The ball's placeholder is an eye whose pupil looks the way it moves.
class EyeTest : public RenderTest {
protected:
    // Mean x and y of the eye's dark pixels relative to its centre (100, 50); the rim is symmetric.
    eng::Vector2 DarkCentroid() {
        float sx = 0, sy = 0;
        int n = 0;
        for (int y = 42; y < 58; ++y)
            for (int x = 92; x < 108; ++x) {
                Rgb p = Pixel(x, y);
                if ((299 * p.r + 587 * p.g + 114 * p.b) / 1000 < 85 && p != Background())
                    sx += x - 99.5f, sy += y - 49.5f, ++n;
            }
        return n ? eng::Vector2{sx / n, sy / n} : eng::Vector2{};
    }
};

TEST_F(EyeTest, PupilFollowsTheLookDirection) {
    MakeCamera();
    eng::SpriteRenderer* eye = MakeSprite("Ball", "Ball_Idle_0_EyeTest", {100, 50, 0});
    ASSERT_TRUE(eye->spriteData()->eye);
    eye->lookDirection = {1, 0};
    eng::Vector2 right = DarkCentroid();
    eye->lookDirection = {0, -1};
    Step();
    eng::Vector2 down = DarkCentroid();
    eye->flipX = true;  // a mirrored ball still looks the same way in the world
    eye->lookDirection = {1, 0};
    Step();
    eng::Vector2 flippedRight = DarkCentroid();
    EXPECT_GT(right.x, 0.3f);
    EXPECT_LT(down.y, -0.3f);
    EXPECT_GT(flippedRight.x, 0.3f);
}

// An XPM sheet: a dark, a middle and a light band of 4 columns each, then a transparent one.
class XpmSheetTest : public SpriteLibraryTest {
protected:
    void WriteXpm(const std::string& sheet, const std::string& atlas) {
        auto path = dir / (sheet + ".xpm");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path);
        out << "/* XPM */\nstatic char *probe[] = {\n\"13 4 4 1\",\n\". c None\",\n"
               "\"n c #1D2B53\",\n\"B c #29ADFF\",\n\"w c #FFF1E8\",\n";
        for (int row = 0; row < 4; ++row) out << "\"nnnnBBBBwwww.\"" << (row < 3 ? ",\n" : "\n");
        out << "};\n";
        std::ofstream(dir / (sheet + ".json")) << atlas;
    }
};

TEST_F(XpmSheetTest, LoadsWithItsTonesAndTransparencyAndIsFoundByFolder) {
    MakeCamera();
    WriteXpm("actors/Probe", R"({"frames": {"Probe_All": {"rect": [0, 0, 13, 4], "pivot": [0, 0]}}})");
    // A PNG of the same sheet stands beside it: the XPM source wins.
    WriteSheet("actors/Probe", 13, 4, [](int, int) { return 0xFFFF0000u; });
    const Sprite* s = lib.Find("actors/Probe_All");  // any sheet of the folder
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->placeholder);
    EXPECT_EQ(lib.Find("actors/Probe/Probe_All"), s);
    EXPECT_EQ(lib.Find("Sprites/actors/Probe_All"), s);
    EXPECT_EQ(lib.Find("actors/Nope"), nullptr);

    eng::SpriteRenderer* sr = MakeSprite("Probe", "actors/Probe_All", {100, 50, 0});
    Step(1);
    EXPECT_EQ(Pixel(101, 51), (Rgb{0x1D, 0x2B, 0x53}));
    EXPECT_EQ(Pixel(105, 51), (Rgb{0x29, 0xAD, 0xFF}));
    EXPECT_EQ(Pixel(109, 51), (Rgb{0xFF, 0xF1, 0xE8}));
    EXPECT_EQ(Pixel(112, 51), Background());  // "None" is see-through

    // Each band lands in its own tone class, so a palette swap replaces each one whole.
    eng::MaterialPropertyBlock b;
    b.SetColor(eng::MATERIAL_RECOLOR_BLACK, {0, 0, 1, 1});
    b.SetColor(eng::MATERIAL_RECOLOR_GRAY, {1, 0, 0, 1});
    b.SetColor(eng::MATERIAL_RECOLOR_WHITE, {1, 1, 0, 1});
    sr->SetPropertyBlock(b);
    Step(1);
    EXPECT_TRUE(Near(Pixel(101, 51), Rgb{0, 0, 255})) << Pixel(101, 51);
    EXPECT_TRUE(Near(Pixel(105, 51), Rgb{255, 0, 0})) << Pixel(105, 51);
    EXPECT_TRUE(Near(Pixel(109, 51), Rgb{255, 255, 0})) << Pixel(109, 51);
    EXPECT_EQ(Pixel(112, 51), Background());
}
