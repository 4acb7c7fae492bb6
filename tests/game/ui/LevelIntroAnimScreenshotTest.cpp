// The title card as drawn, headless: the name waits off screen during the drop and is drawn
// with real glyphs once it has slid in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BoxFixture.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/ui/LevelIntroAnim.h"

class LevelIntroAnimShot : public BoxTest {
protected:
    static constexpr int W = 512, H = 288;  // two pixels a unit

    void SetUp() override {
        std::string error;
        eng::WindowSettings ws;
        ws.headless = true;
        ws.width = W;
        ws.height = H;
        ASSERT_TRUE(window.Open(ws, error)) << error;
        renderer = std::make_unique<eng::Renderer>(window);
        ASSERT_TRUE(renderer->ok()) << renderer->error();
        world.onDraw = [this] { renderer->DrawFrame(); };
    }
    void TearDown() override {
        world.onDraw = nullptr;
        renderer.reset();
        window.Close();
    }

    // Lit pixels inside a world rectangle on the black background.
    int InkIn(eng::Rect r) {
        int n = 0;
        for (int y = static_cast<int>((r.y - CAM_Y) * 2 + H / 2); y < (r.yMax() - CAM_Y) * 2 + H / 2; ++y)
            for (int x = static_cast<int>((r.x - CAM_X) * 2 + W / 2); x < (r.xMax() - CAM_X) * 2 + W / 2; ++x) {
                if (x < 0 || y < 0 || x >= W || y >= H) continue;
                eng::Color c = renderer->ReadScreenPixel(x, y);
                n += c.r + c.g + c.b > 0.5f;
            }
        return n;
    }

    eng::Window window;
    std::unique_ptr<eng::Renderer> renderer;
};

TEST_F(LevelIntroAnimShot, TheNameSlidesInAndIsDrawn) {
    Build();
    LocalizationMaster::localizedDict["1-5*Rockslide"] = "1-5*Rockslide";
    eng::GameObject* go = Make("prefabs/LevelIntroAnim.json");
    LevelIntroAnim& card = *go->GetComponent<LevelIntroAnim>();
    go->SetActive(true);
    Step();
    card.SetLevelNameDisplay(4);
    Step();
    // Where the name will rest, relative to the text group, while the text waits off screen.
    eng::TextMesh& line = *card.levelName[0];
    eng::Rect rest = line.GetBounds();
    const eng::Vector3 offset = card.textStart - card.textDest;
    rest.x -= offset.x;
    ASSERT_EQ(line.text, "Rockslide");
    EXPECT_EQ(InkIn(rest), 0);

    ASSERT_GE(StepUntil(60, [&] { return card.state == LevelIntroAnim::LIA_STATE_HOLD && card.posTimer > 5; }), 0);
    eng::Rect drawn = line.GetBounds();
    EXPECT_NEAR(drawn.x, rest.x, 0.5f);
    // White letters, a good share of the line's box.
    EXPECT_GT(InkIn(drawn), drawn.width * drawn.height * 4 * 0.15f);
    EXPECT_GT(InkIn(card.levelNum->GetBounds()), 30);
    EXPECT_GT(InkIn(card.ballRend->GetBounds()), 30);
}
