/*
 * Checks the components that put text on screen and fit things around it. The text tests call
 * Build first, choose a language through lm, load a small scene from JSON, and then read what the
 * components left in the TextMesh or the sprite. MessageText turns a key into the current
 * language's text, while MessageResizer follows the bounds of a text and sizes the window's
 * sprite. Changes made between steps are picked up on the next one. The title scroll test needs no
 * scene, because it only calls a static calculation.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/state/LocalizationMaster.h"
#include "game/ui/BoxFixture.h"
#include "game/ui/MessageResizer.h"
#include "game/ui/MessageText.h"
#include "game/ui/TitleAutoScroll.h"

namespace {

class TextTest : public BoxTest {
protected:
    // Gives the label a key and a different visible text, so a test can tell whether the text was
    // replaced or left alone. The label is found by name afterwards, so a test should make only
    // one.
    eng::GameObject* MakeText(const std::string& key, const std::string& shown, bool forceOnStart) {
        nlohmann::json objects = nlohmann::json::array({{
            {"name", "Label"},
            {"components",
             {{{"type", "TextMesh"}, {"fields", {{"text", shown}, {"font", "Fonts/Born2bSportyV2"}, {"characterSize", 0.5}}}},
              {{"type", "FontReplacer"}},
              {{"type", "MessageText"}, {"fields", {{"baseText", key}, {"forceUpdateOnStart", forceOnStart}}}}}},
        }});
        std::string error;
        // The objects are prepared before they are instantiated. An EXPECT is used because
        // GoogleTest's ASSERT macros return without a value, which a function returning a pointer
        // does not allow.
        EXPECT_TRUE(eng::SceneLoader::Prepare(objects, "text test", error)) << error;
        eng::SceneLoader::Instantiate(objects, nullptr);
        return eng::GameObject::Find("Label");
    }
    static std::string Shown(eng::GameObject* go) { return go->GetComponent<eng::TextMesh>()->text; }
};

TEST_F(TextTest, EnglishKeepsTheScenesTextUntilARefreshIsForced) {
    Build();
    lm->SetLanguage(LocalizationMaster::LAN_EN);
    // The key and the placed text differ, so an unwanted refresh would show as QUIT.
    eng::GameObject* plain = MakeText("Quit", "as placed", false);
    Step();
    EXPECT_EQ(Shown(plain), "as placed");
    // Setting the base text through the method refreshes at once, without a step, even in English.
    plain->GetComponent<MessageText>()->SetBaseText("Quit the game?");
    EXPECT_EQ(Shown(plain), "QUIT THE GAME?");
}

TEST_F(TextTest, ForcedTextsTranslateUpperCaseAndFollowTheLanguage) {
    Build();
    lm->SetLanguage(LocalizationMaster::LAN_EN);
    eng::GameObject* t = MakeText("Play", "x", true);
    // Checked without a step: the forced update has already run when the label is handed back.
    EXPECT_EQ(Shown(t), "PLAY");
    struct Case {
        int language;
        const char* shown;
    };
    // Turkish upper-cases its dotted i by its own rule.
    const Case cases[] = {{LocalizationMaster::LAN_GE, "SPIELEN"}, {LocalizationMaster::LAN_TU, "ÇIKIŞ"}};
    t->GetComponent<MessageText>()->baseText = "Play";
    lm->SetLanguage(cases[0].language);
    Step();
    EXPECT_EQ(Shown(t), cases[0].shown);
    // The key is written to the field directly, which by itself is not checked to change anything;
    // the language change and the step after it bring the new text.
    t->GetComponent<MessageText>()->baseText = "Quit";
    lm->SetLanguage(cases[1].language);
    Step();
    EXPECT_EQ(Shown(t), cases[1].shown);
    // The key stays Quit, so only the language can account for the new text and font.
    lm->SetLanguage(LocalizationMaster::LAN_JA);
    Step();
    EXPECT_EQ(Shown(t), "やめる");
    EXPECT_EQ(t->GetComponent<eng::TextMesh>()->font, "Fonts/PixelMplus12-Regular-b2bs") << "the language's own font";
}

TEST_F(TextTest, AMissingKeySaysSo) {
    Build();
    lm->SetLanguage(LocalizationMaster::LAN_EN);
    eng::GameObject* t = MakeText("No such key", "x", true);
    // The message contains the key as written, so upper-casing is switched off and the text forced
    // again; the first update ran with it still on.
    t->GetComponent<MessageText>()->forceUpperCase = false;
    t->GetComponent<MessageText>()->CheckAndUpdate(true);
    EXPECT_EQ(Shown(t), "LOCTEXT MISSING (No such key)");
}

// The width is the text's width plus 32, cut to a whole number and kept from 128 to 252. A text
// 100.7 wide would give 132.
TEST_F(TextTest, TheWindowFitsItsText) {
    Build();
    lm->SetLanguage(LocalizationMaster::LAN_EN);
    nlohmann::json objects = nlohmann::json::array({{
        {"name", "Box"},
        {"components",
         {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "Menus/Window"}, {"drawMode", 1}}}},
          {{"type", "MessageResizer"}, {"fields", {{"textRend", "./Text"}, {"yPad", 6}}}}}},
        {"children",
         {{{"name", "Text"},
           {"components",
            {{{"type", "TextMesh"}, {"fields", {{"text", "Hi"}, {"font", "Fonts/Born2bSportyV2"}, {"characterSize", 0.5}}}}}}}}},
    }});
    std::string error;
    ASSERT_TRUE(eng::SceneLoader::Prepare(objects, "resizer test", error)) << error;
    eng::SceneLoader::Instantiate(objects, nullptr);
    eng::GameObject* box = eng::GameObject::Find("Box");
    auto* text = box->transform()->Find("Text")->gameObject()->GetComponent<eng::TextMesh>();
    auto* sp = box->GetComponent<eng::SpriteRenderer>();
    Step();
    EXPECT_EQ(sp->size.x, 128) << "a short text keeps the least width";
    // The 6 is the yPad set in the scene above; the 4 is added on top of it.
    EXPECT_EQ(sp->size.y, std::trunc(text->GetBounds().height) + 4 + 6);

    text->text = "A much longer message that runs far past the widest window there is";
    Step();
    EXPECT_EQ(sp->size.x, 252) << "and a long one stops at the widest";

    text->text = "Medium sized words here";
    Step();
    float w = text->GetBounds().width;
    // Makes sure this text lies strictly between the limits; otherwise the last check would only
    // test a limit again.
    ASSERT_GT(w + 32, 128);
    ASSERT_LT(w + 32, 252);
    EXPECT_EQ(sp->size.x, std::trunc(w + 32));
}

TEST(TitleAutoScrollTest, StepsAheadEvery512Units) {
    struct Case {
        float camera, piece;
    };
    // The title's camera starts at 128 and only drifts right.
    const Case cases[] = {{128, 0}, {300, 0}, {639.5f, 0}, {640, 512}, {1000, 512}, {1152, 1024}, {5000, 4608}};
    for (const Case& c : cases) {
        float x = TitleAutoScroll::PieceX(c.camera);
        EXPECT_FLOAT_EQ(x, c.piece) << "camera " << c.camera;
        // The piece is 1024 wide from its x: the view always lies on it.
        EXPECT_LE(x, c.camera - 128);
        // The view reaches 128 to each side of the camera. At 640 its left edge, 512, just meets
        // the piece; at 639.5 its right edge is 767.5, well inside 1024.
        EXPECT_GE(x + 1024, c.camera + 128);
    }
}

}  // namespace
