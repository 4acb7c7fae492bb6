#pragma once
// A headless screen of 256 x 144 pixels with a main camera over x 0..256, y 0..144, so one world
// unit is one screen pixel; sprite sheets made on the fly in a private folder.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "support/WorldFixture.h"

// Tones of the test art, one in each luminance class.
inline constexpr uint32_t ART_DARK = 0xFF1E1E1Eu;
inline constexpr uint32_t ART_MIDDLE = 0xFF808080u;
inline constexpr uint32_t ART_LIGHT = 0xFFE6E6E6u;
inline const eng::Color BACKGROUND{0.0f, 0.2f, 0.4f, 1};

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
inline Rgb ToRgb(eng::Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}
inline Rgb ToRgb(uint32_t argb) { return {int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255)}; }
// Within a couple of steps of 8-bit rounding.
inline bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class RenderTest : public WorldTest {
protected:
    static constexpr int SCREEN_W = 256, SCREEN_H = 144;

    void SetUp() override { OpenScreen(SCREEN_W, SCREEN_H); }

    void OpenScreen(int w, int h) {
        renderer.reset();
        std::string error;
        eng::WindowSettings s;
        s.headless = true;
        s.width = w;
        s.height = h;
        ASSERT_TRUE(window.Open(s, error)) << error;
        renderer = std::make_unique<eng::Renderer>(window);
        ASSERT_TRUE(renderer->ok()) << renderer->error();
        world.onDraw = [this] { renderer->DrawFrame(); };
        if (!dirMade) {
            // Parameterised tests have a '/' in their names.
            std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            std::replace(test.begin(), test.end(), '/', '_');
            dir = std::filesystem::path(::testing::TempDir()) / ("render-" + std::to_string(getpid()) + "-" + test);
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            previousRoot = eng::SpriteLibrary::Instance().Root();
            eng::SpriteLibrary::Instance().SetRoot(dir.string());
            dirMade = true;
        }
    }

    void TearDown() override {
        renderer.reset();
        window.Close();
        eng::Camera::letterbox = true;
        eng::SpriteLibrary::Instance().SetRoot(previousRoot);
        std::filesystem::remove_all(dir);
    }

    eng::Camera* MakeCamera(const std::string& name = "Main Camera", eng::Vector3 at = {128, 72, -10}) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->tag = "MainCamera";
        go->transform()->SetPosition(at);
        auto* cam = go->AddComponent<eng::Camera>();
        cam->backgroundColor = BACKGROUND;
        return cam;
    }

    // A PNG sheet under the sprite folder, painted pixel by pixel, with an optional atlas.
    void WriteSheet(const std::string& sheet, int w, int h, const std::function<uint32_t(int x, int y)>& paint,
                    const std::string& atlasJson = "") {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = paint(x, y);
        auto png = dir / (sheet + ".png");
        std::filesystem::create_directories(png.parent_path());
        ASSERT_EQ(IMG_SavePNG(s, png.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        if (!atlasJson.empty()) std::ofstream(dir / (sheet + ".json")) << atlasJson;
    }

    // Three vertical bands, 4 pixels each: dark, middle, light; 12 x 4, pivot at the bottom-left.
    void WriteBands() {
        WriteSheet(
            "bands", 12, 4, [](int x, int) { return x < 4 ? ART_DARK : (x < 8 ? ART_MIDDLE : ART_LIGHT); },
            R"({"frames": {"all": {"rect": [0, 0, 12, 4], "pivot": [0, 0]}}})");
    }

    // An opaque square of one colour: "solid/<name>", size x size, pivot at the bottom-left.
    void WriteSolid(const std::string& name, uint32_t argb, int size = 8) {
        WriteSheet(
            "solid/" + name, size, size, [argb](int, int) { return argb; },
            R"({"pivot": [0, 0], "frames": {")" + name + R"(": {"rect": [0, 0, )" + std::to_string(size) + ", " +
                std::to_string(size) + "]}}}");
    }

    eng::SpriteRenderer* MakeSprite(const std::string& name, const std::string& sprite, eng::Vector3 at) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* sr = go->AddComponent<eng::SpriteRenderer>();
        sr->sprite = sprite;
        return sr;
    }

    // A screen pixel of this frame, y up from the bottom-left.
    Rgb Pixel(int x, int y) { return ToRgb(renderer->ReadScreenPixel(x, y)); }
    Rgb Background() { return ToRgb(BACKGROUND); }

    eng::Window window;
    std::unique_ptr<eng::Renderer> renderer;
    std::filesystem::path dir;
    std::string previousRoot;
    bool dirMade = false;
};
