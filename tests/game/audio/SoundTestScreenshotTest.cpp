// The sound test as it looks: headless screenshots in English, Arabic, Russian and Japanese,
// read back to see that both lines are drawn with real glyphs in the language's own letters.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MusicFixture.h"
#include "engine/platform/Window.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/SoundTest.h"
#include "support/RunProcess.h"

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr LoadPng(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    SDL_Surface* argb = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    return SurfacePtr(argb, SDL_FreeSurface);
}

// A pixel unlike the screen's dark background: text or its shadow's edge.
bool Inked(const SDL_Surface& s, int x, int yDown) {
    if (x < 0 || yDown < 0 || x >= s.w || yDown >= s.h) return false;
    uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + yDown * s.pitch)[x];
    const int r = int(p >> 16 & 255), g = int(p >> 8 & 255), b = int(p & 255);
    // The scene's background, (0.07, 0.05, 0.16).
    return std::abs(r - 18) > 40 || std::abs(g - 13) > 40 || std::abs(b - 41) > 40;
}

// The ink inside a rectangle of world units, seen by a camera at the origin showing 256 x 144.
std::vector<bool> InkIn(const SDL_Surface& s, eng::Rect world) {
    const float ppu = static_cast<float>(s.h) / 144.0f;
    int x0 = static_cast<int>((world.x + 128) * ppu), x1 = static_cast<int>((world.xMax() + 128) * ppu);
    int y0 = static_cast<int>(s.h - (world.yMax() + 72) * ppu), y1 = static_cast<int>(s.h - (world.y + 72) * ppu);
    std::vector<bool> ink;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) ink.push_back(Inked(s, x, y));
    return ink;
}

int Count(const std::vector<bool>& v) {
    int n = 0;
    for (bool b : v) n += b;
    return n;
}

std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Joined letters (presentation forms) and no bare letters left: ready to draw left to right.
bool IsShapedArabic(const std::string& s) {
    bool joined = false;
    for (char32_t c : CodePoints(s)) {
        if (c >= 0x0600 && c <= 0x06FF) return false;
        joined = joined || (c >= 0xFB50 && c <= 0xFEFF);
    }
    return joined;
}

class SoundTestShot : public MusicFlowTest {
protected:
    static constexpr int W = 512, H = 288;

    void SetUp() override {
        MusicFlowTest::SetUp();
        std::string error;
        eng::WindowSettings ws;
        ws.headless = true;
        ws.width = W;
        ws.height = H;
        ASSERT_TRUE(window.Open(ws, error)) << error;
        renderer = std::make_unique<eng::Renderer>(window);
        ASSERT_TRUE(renderer->ok()) << renderer->error();
        world.onDraw = [this] { renderer->DrawFrame(); };
        dir = MakeTempDir("soundtest-shots");
    }
    void TearDown() override {
        world.onDraw = nullptr;
        renderer.reset();
        window.Close();
        std::filesystem::remove_all(dir);
    }

    eng::Window window;
    std::unique_ptr<eng::Renderer> renderer;
    std::string dir;
};

TEST_F(SoundTestShot, TheScreenShowsTheTitleAndTheTranslatedNumberInEachLanguage) {
    struct Case {
        int language;
        const char* code;
        std::string number;  // what the number line must read; Arabic is checked for its joined forms
    };
    const Case cases[] = {{LocalizationMaster::LAN_EN, "EN", "Track 1"},
                          {LocalizationMaster::LAN_AR, "AR", LocalizationMaster::FixArabic("مقطوعة") + " 1"},
                          {LocalizationMaster::LAN_RU, "RU", "Трек 1"},
                          {LocalizationMaster::LAN_JA, "JA", "トラック 1"}};
    StartAt(OverMaster::SCENE_SOUNDTEST);
    eng::GameObject* go = eng::GameObject::Find("SoundTest");
    ASSERT_NE(go, nullptr);
    SoundTest* st = go->GetComponent<SoundTest>();
    ASSERT_TRUE(st && st->trackNameText && st->trackNumText);
    eng::TextMesh& name = *st->trackNameText;
    eng::TextMesh& number = *st->trackNumText;

    std::vector<std::vector<bool>> numberInk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        om().SetLanguage(c.language);
        st->SetTexts();
        Step();
        EXPECT_EQ(name.text, "The Old Story");
        EXPECT_EQ(number.text, c.number);
        if (c.language == LocalizationMaster::LAN_AR) {
            EXPECT_TRUE(IsShapedArabic(number.text));
        }
        // Every character has a glyph in the text's font or its fallbacks: nothing drawn as boxes.
        EXPECT_TRUE(eng::FontLibrary::Instance().Covers(eng::FontLibrary::Instance().Face(number.font), number.text));

        std::string file = dir + "/soundtest-" + c.code + ".png";
        ASSERT_TRUE(renderer->SaveScreenshot(file));
        SurfacePtr shot = LoadPng(file);
        ASSERT_TRUE(shot) << IMG_GetError();
        ASSERT_EQ(shot->w, W);
        EXPECT_GT(Count(InkIn(*shot, name.GetBounds())), 200);
        // A band across the whole width at the number line, so every language is compared alike.
        eng::Rect band = number.GetBounds();
        band.x = -128;
        band.width = 256;
        numberInk.push_back(InkIn(*shot, band));
        EXPECT_GT(Count(numberInk.back()), 80);
        // Above the title and below the number the screen is empty.
        EXPECT_EQ(Count(InkIn(*shot, {-128, 40, 256, 30})), 0);
        EXPECT_EQ(Count(InkIn(*shot, {-128, -70, 256, 30})), 0);
    }
    // Each language drew its own letters.
    for (size_t a = 0; a < numberInk.size(); ++a)
        for (size_t b = a + 1; b < numberInk.size(); ++b)
            EXPECT_NE(numberInk[a], numberInk[b]) << cases[a].code << " and " << cases[b].code;
}

// What a person gets from `glance --scene 7`: the first track's title on screen and its music,
// and the right arrow choosing the next track.
TEST(SoundTestExecutable, SceneSevenShowsTheFirstEntryAndTheArrowsDriveIt) {
    setenv("LANGUAGE", "en_US", 1);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    std::string dir = MakeTempDir("soundtest-run");
    std::string shot = dir + "/shot.png";
    WriteFile(dir + "/keys.txt", "70 key down Right\n72 key up Right\n");
    ProcessResult r =
        RunProcess({GLANCE_BINARY, "--headless", "--scene", "7", "--frames", "130", "--data-dir", dir, "--screen",
                    "512x288", "--log-level", "debug", "--input", dir + "/keys.txt", "--screenshot", shot + "@60"});
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    ASSERT_EQ(r.status, 0) << r.err;
    size_t loaded = r.err.find("scene loaded: 7");
    size_t first = r.err.find("music: PlayTrack 0", loaded);
    size_t second = r.err.find("music: PlayTrack 1", first);
    EXPECT_NE(loaded, std::string::npos) << r.err;
    EXPECT_NE(first, std::string::npos) << r.err;
    EXPECT_NE(second, std::string::npos) << r.err;
    SurfacePtr s = LoadPng(shot);
    ASSERT_TRUE(s) << IMG_GetError();
    // The title line sits just above the middle of the screen.
    EXPECT_GT(Count(InkIn(*s, {-80, 0, 160, 14})), 200);
    std::filesystem::remove_all(dir);
}

}  // namespace
