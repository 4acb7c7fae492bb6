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
