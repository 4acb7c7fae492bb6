// Sprite sheets and their textures live as long as a scene shows them.
#include "RenderFixture.h"
#include "engine/render/TextureCache.h"

using eng::SpriteLibrary;

namespace {
// The three colours differ, so reading one pixel is enough to tell which sheet was drawn there.
constexpr uint32_t HUD_ART = 0xFFFFA300u;
constexpr uint32_t OLD_ART = 0xFF29ADFFu;
constexpr uint32_t NEW_ART = 0xFF00E436u;
}  // namespace

// Scene 0 shows "solid/old" and makes a persistent HUD ("solid/hud") and camera; scene 1 shows
// "solid/new".
class SpriteMemoryTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        renderer->SetDrawEveryFrame(true);  // as in a window: each step draws, and trims the textures
        WriteSolid("hud", HUD_ART);
        WriteSolid("old", OLD_ART);
        WriteSolid("new", NEW_ART);
        world.SetSceneCount(2);
        world.SetSceneBuilder({[](int, std::string&) { return true; },
                               [this](int scene, std::string&) {
                                   if (scene == 0) {
                                       MakeSprite("Old", "solid/old", {10, 10, 0});
                                       // The HUD and the camera outlive the swap, so a second
                                       // visit to scene 0 must not build them again. Without this
                                       // guard, the return trip in the first test would leave two
                                       // of each, and `hud` would point at the new one.
                                       if (!hud) {
                                           hud = MakeSprite("Hud", "solid/hud", {100, 10, 0});
                                           eng::GameObject::DontDestroyOnLoad(hud->gameObject());
                                           eng::GameObject::DontDestroyOnLoad(MakeCamera()->gameObject());
                                       }
                                   } else {
                                       MakeSprite("New", "solid/new", {50, 10, 0});
                                   }
                                   return true;
                               }});
        // This must come before the first Load, so that the library follows every swap a test
        // makes.
        SpriteLibrary::FollowScenes(world);
    }

    // A failed ASSERT leaves only this helper, not the calling test. The Step draws the new scene,
    // so pixels can be read, and gives the renderer the frame in which it trims textures.
    void Load(int scene) {
        std::string error;
        ASSERT_TRUE(world.LoadSceneImmediate(scene, &error)) << error;
        Step();
    }
    // The name must resolve, as the result is used without a null check. Find also serves sheets
    // that nobody loaded explicitly, so a test that cares asks IsLoaded first.
    uint64_t SheetId(const std::string& sprite) { return lib.Find(sprite)->sheet->id; }

    SpriteLibrary& lib = SpriteLibrary::Instance();
    // Null until scene 0 is first built, then valid across swaps.
    eng::SpriteRenderer* hud = nullptr;
};

TEST_F(SpriteMemoryTest, ASwapFreesTheOldScenesSheetsAndKeepsThePersistentOnes) {
    Load(0);
    ASSERT_TRUE(Near(Pixel(12, 12), ToRgb(OLD_ART)));
    // The old sheet is remembered by id because the swap frees it and a pointer to it would
    // dangle. The HUD's pointer may be kept, since its sheet must survive unmoved.
    const eng::Sprite* hudSprite = hud->spriteData();
    uint64_t hudId = hudSprite->sheet->id, oldId = SheetId("solid/old");
    ASSERT_TRUE(renderer->textures().HasSheet(oldId));

    Load(1);
    EXPECT_FALSE(lib.IsLoaded("solid/old"));
    EXPECT_FALSE(lib.SheetAlive(oldId));
    EXPECT_FALSE(renderer->textures().HasSheet(oldId)) << "the old scene's textures stay";
    EXPECT_TRUE(lib.IsLoaded("solid/hud"));
    EXPECT_EQ(hud->spriteData(), hudSprite) << "the persistent sheet was reloaded, not kept";
    EXPECT_TRUE(renderer->textures().HasSheet(hudId));
    EXPECT_TRUE(Near(Pixel(102, 12), ToRgb(HUD_ART)));
    EXPECT_TRUE(Near(Pixel(52, 12), ToRgb(NEW_ART)));
    EXPECT_EQ(Pixel(12, 12), Background());

    // Back again: the freed sheet loads anew and draws.
    Load(0);
    EXPECT_FALSE(lib.IsLoaded("solid/new"));
    EXPECT_TRUE(lib.IsLoaded("solid/old"));
    // A reloaded sheet gets a new id, so a texture cached under the old id can't be taken for it.
    EXPECT_NE(SheetId("solid/old"), oldId);
    EXPECT_TRUE(Near(Pixel(12, 12), ToRgb(OLD_ART)));
    EXPECT_TRUE(Near(Pixel(102, 12), ToRgb(HUD_ART)));
}

TEST_F(SpriteMemoryTest, AnInactivePersistentSpriteKeepsItsSheetAndACachedPointerIsRefetched) {
    Load(0);
    hud->gameObject()->SetActive(false);
    uint64_t before = lib.generation();
    Load(1);
    EXPECT_TRUE(lib.IsLoaded("solid/hud")) << "a hidden persistent object lost its art";
    EXPECT_GT(lib.generation(), before) << "freeing sheets must tell holders of sprite pointers";
    hud->gameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(Near(Pixel(102, 12), ToRgb(HUD_ART)));
}

TEST_F(SpriteMemoryTest, ASwapThatFreesNothingKeepsTheGeneration) {
    Load(0);
    Load(1);
    // The first Load(1) frees "solid/old" and may raise the generation, so the count is read only
    // after it. Loading scene 1 again needs the same sheets and must leave the count alone.
    uint64_t before = lib.generation();
    Load(1);
    EXPECT_EQ(lib.generation(), before);
    EXPECT_TRUE(Near(Pixel(52, 12), ToRgb(NEW_ART)));
}
