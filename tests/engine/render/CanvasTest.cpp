#include <array>
#include <map>
#include <string>
#include <vector>

#include "RenderFixture.h"

namespace {

// Each pixel of the 3 x 2 test art is its own colour, so any turn or mirror shows.
//   R G B
//   Y C M
const std::map<char, uint32_t> ART_COLORS = {{'R', 0xFFFF0000u}, {'G', 0xFF00FF00u}, {'B', 0xFF0000FFu},
                                             {'Y', 0xFFFFFF00u}, {'C', 0xFF00FFFFu}, {'M', 0xFFFF00FFu}};
const char* const ART[] = {"RGB", "YCM"};
constexpr int CELL = 4;  // screen pixels per art pixel

struct TurnCase {
    const char* name;
    float degrees;
    float scaleX;                      // negative mirrors before the turn
    std::vector<std::string> picture;  // art pixels as they should land, top row first
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class CanvasTurnTest : public RenderTest, public ::testing::WithParamInterface<TurnCase> {};

// Quarter turns whose corners land on whole pixels are the ones SDL's software renderer would
// take for a plain (at most mirrored) rectangle copy; every art pixel must keep its full size.
TEST_P(CanvasTurnTest, EveryArtPixelLandsWhereTheTransformPutsIt) {
    const TurnCase& c = GetParam();
    MakeCamera();
    WriteSheet(
        "turn", 3, 2, [](int x, int y) { return ART_COLORS.at(ART[y][x]); },
        R"({"frames": {"art": {"rect": [0, 0, 3, 2], "pivot": [0.5, 0.5]}}})");
    const eng::Vector2 at{100, 50};
    eng::SpriteRenderer* sr = MakeSprite("Turned", "turn/art", {at.x, at.y, 0});
    sr->transform()->SetLocalScale({c.scaleX * CELL, CELL, 1});
    sr->transform()->SetRotation(c.degrees);

    // The whole outline and a pixel around it, read back as letters ('.' for the background).
    const int rows = static_cast<int>(c.picture.size()), cols = static_cast<int>(c.picture[0].size());
    const int left = static_cast<int>(at.x) - cols * CELL / 2, top = static_cast<int>(at.y) + rows * CELL / 2;
    std::string drawn, expected;
    for (int y = top; y >= top - rows * CELL - 1; --y) {
        for (int x = left - 1; x <= left + cols * CELL; ++x) {
            int row = (top - 1 - y) / CELL, col = (x - left) / CELL;
            bool inside = y < top && y >= top - rows * CELL && x >= left && x < left + cols * CELL;
            expected += inside ? c.picture[row][col] : '.';
            Rgb seen = Pixel(x, y);
            char letter = seen == Background() ? '.' : '?';
            for (const auto& [name, argb] : ART_COLORS)
                if (seen == ToRgb(argb)) letter = name;
            drawn += letter;
        }
        drawn += '\n', expected += '\n';
    }
    EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(Turns, CanvasTurnTest,
                         ::testing::Values(TurnCase{"Upright", 0, 1, {"RGB", "YCM"}},
                                           TurnCase{"Mirrored", 0, -1, {"BGR", "MCY"}},
                                           TurnCase{"HalfTurn", 180, 1, {"MCY", "BGR"}},
                                           TurnCase{"Left", 90, 1, {"BM", "GC", "RY"}},
                                           TurnCase{"LeftMirrored", 90, -1, {"RY", "GC", "BM"}},
                                           TurnCase{"Right", 270, 1, {"YR", "CG", "MB"}},
                                           TurnCase{"RightMirrored", 270, -1, {"MB", "CG", "YR"}}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// A quarter-turned sprite is drawn pass by pass like any other: its tint and its palette follow it.
struct TurnedLookCase {
    const char* name;
    eng::Color tint;
    bool palette;
    std::array<Rgb, 3> bands;  // what the dark, middle and light bands of the art should show
};

void PrintTo(const TurnedLookCase& c, std::ostream* os) { *os << c.name; }

class CanvasTurnedLookTest : public RenderTest, public ::testing::WithParamInterface<TurnedLookCase> {};

TEST_P(CanvasTurnedLookTest, TintAndPaletteFollowTheTurn) {
    const TurnedLookCase& c = GetParam();
    MakeCamera();
    WriteBands();
    eng::SpriteRenderer* sr = MakeSprite("Turned", "bands/all", {100, 50, 0});
    sr->transform()->SetRotation(90);
    sr->color = c.tint;
    if (c.palette) {
        eng::MaterialPropertyBlock b;
        b.SetColor(eng::MATERIAL_RECOLOR_BLACK, {0, 0, 1, 1});
        b.SetColor(eng::MATERIAL_RECOLOR_GRAY, {1, 0, 0, 1});
        b.SetColor(eng::MATERIAL_RECOLOR_WHITE, {1, 1, 0, 1});
        sr->SetPropertyBlock(b);
    }
    // The bands run upwards from the pivot, to its left.
    for (int band = 0; band < 3; ++band) {
        Rgb seen = Pixel(98, 52 + 4 * band);
        EXPECT_TRUE(Near(seen, c.bands[band])) << "band " << band << ": " << seen;
    }
    EXPECT_EQ(Pixel(102, 52), Background());
}

// The art's bands with every channel times k, as far as 255.
std::array<Rgb, 3> Scaled(float k) {
    std::array<Rgb, 3> out;
    const uint32_t art[3] = {ART_DARK, ART_MIDDLE, ART_LIGHT};
    for (int i = 0; i < 3; ++i) {
        Rgb c = ToRgb(art[i]);
        auto s = [k](int v) { return std::min(255, static_cast<int>(std::lround(v * k))); };
        out[i] = {s(c.r), s(c.g), s(c.b)};
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Looks, CanvasTurnedLookTest,
    ::testing::Values(TurnedLookCase{"Halved", {0.5f, 0.5f, 0.5f, 1}, false, Scaled(0.5f)},
                      TurnedLookCase{"Brightened", {1.5f, 1.5f, 1.5f, 1}, false, Scaled(1.5f)},
                      TurnedLookCase{"Recoloured", {1, 1, 1, 1}, true, {{{0, 0, 255}, {255, 0, 0}, {255, 255, 0}}}}),
    [](const ::testing::TestParamInfo<TurnedLookCase>& info) { return std::string(info.param.name); });

}  // namespace
