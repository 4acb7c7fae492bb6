// Per-language fonts and layout on text objects, the fonts they name, and texts that translate
// themselves at set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LocalizationFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextMesh.h"
#include "game/ui/FontReplacer.h"
#include "game/ui/TextTranslator.h"

namespace {

using L = LocalizationMaster;
using F = FontReplacer;

// Both shown coordinates differ from zero, so a vertical shift and a return to the start can each
// be told apart from a reset to the origin. The Korean big font moves y from 50 to 56 and the
// Simplified Chinese one to 32.
constexpr eng::Vector3 START_POS{10, 50, 0};

// The base constructor has already made the OverMaster object with its localization service, so a
// test can set lm->curLang before it makes a text.
class FontReplacerTest : public LocalizationTest {
protected:
    // A text with a recognisable starting layout, then its replacer, created in one go.
    eng::TextMesh* MakeText(const std::string& font, FontReplacer** replacer = nullptr) {
        eng::GameObject* go = eng::GameObject::Create("Message");
        go->transform()->SetPosition(START_POS);
        auto* tm = go->AddComponent<eng::TextMesh>();
        tm->font = font;
        // These three values mark what a language leaves alone: a row that still expects 0, 0.5
        // and 2 is one where the replacer did not touch the size or the spacing.
        tm->fontSize = 0;
        tm->characterSize = 0.5f;
        tm->lineSpacing = 2;
        // The replacer comes last because it takes the text's font, layout and position as the
        // base to work from, and the tests expect the new font without running a frame first.
        FontReplacer* fr = go->AddComponent<FontReplacer>();
        if (replacer) *replacer = fr;
        return tm;
    }
};

// No frame is stepped between MakeText and the checks, so the replacement has to happen while the
// component is being added.
TEST_F(FontReplacerTest, EachLanguageGetsItsFontAndLayoutAtCreation) {
    struct Case {
        int language;
        const char* base;
        const char* font;
        int fontSize;
        float characterSize, lineSpacing, y;
    };
    // The table's 10 on an "-export" font is our 1 (those fonts count their glyphs in tenths).
    const Case cases[] = {
        // Languages the base fonts cover leave the text as it was made.
        {L::LAN_EN, "Fonts/Born2bSportyV2", "Fonts/Born2bSportyV2", 0, 0.5f, 2, 50},
        {L::LAN_TU, "Fonts/koubit001wpercent", "Fonts/koubit001wpercent", 0, 0.5f, 2, 50},
        {L::LAN_RU, "Fonts/big-font-extended-export", "Fonts/big-font-cyrillic-export", 0, 0.5f, 2, 50},
        {L::LAN_RU, "Fonts/koubit001wpercent", "Fonts/koubit001wpercent", 160, 1, 0.5f, 50},
        {L::LAN_AR, "Fonts/Born2bSportyV2", "Fonts/Arabic-Font-B2BS-Style", 160, 0.5f, 0.85f, 50},
        {L::LAN_AR, "Fonts/Alagard-extended", "Fonts/arabic-callig-export", 0, 1, 2, 50},
        {L::LAN_SCH, "Fonts/Born2bSportyV2", "Fonts/wenquanyi-14px-b2bs", 160, 0.5f, 1, 50},
        {L::LAN_SCH, "Fonts/big-font-extended-export", "Fonts/chinese-big-characters-export", 0, 0.5f, 2, 32},
        {L::LAN_TCH, "Fonts/Alagard-extended", "Fonts/chinese-traditional-intro-export", 0, 1, 2, 50},
        {L::LAN_JA, "Fonts/koubit001wpercent", "Fonts/PixelMplus10-Regular-koubit", 100, 1, 0.73f, 50},
        {L::LAN_JA, "Fonts/Alagard-extended", "Fonts/japanese-16", 100, 1.6f, 2, 50},
        {L::LAN_KO, "Fonts/koubit001wpercent", "Fonts/12px-korean-small-chars-export", 160, 1, 0.73f, 50},
        {L::LAN_KO, "Fonts/big-font-extended-export", "Fonts/korean-big-chars-export", 0, 0.5f, 2, 56},
    };
    for (const Case& c : cases) {
        // Setting curLang directly picks the language without loading its dictionary, which fonts
        // and layout do not need. It must come before MakeText, since the replacer reads the
        // language at creation.
        lm->curLang = c.language;
        FontReplacer* fr = nullptr;
        eng::TextMesh* tm = MakeText(c.base, &fr);
        // Names the row in each failure message, as several rows share a language or a base font.
        std::string what = std::to_string(c.language) + " " + c.base;
        EXPECT_EQ(tm->font, c.font) << what;
        EXPECT_EQ(tm->fontSize, c.fontSize) << what;
        EXPECT_FLOAT_EQ(tm->characterSize, c.characterSize) << what;
        EXPECT_FLOAT_EQ(tm->lineSpacing, c.lineSpacing) << what;
        EXPECT_FLOAT_EQ(tm->transform()->position().y, c.y) << what;
        EXPECT_FALSE(fr->enabled()) << "does nothing per frame";
    }
}

// What a text of each kind draws at, against its base font's layout, worked out by hand from the
// table: every story font comes out at the base story font's 16 units (10 tenths on a 16-pixel
// export font; Japanese 1.6 at size 100), Japanese's small text at 10 of the base's 16.
TEST(FontReplacerSizes, EachLanguageDrawsItsFontsAtTheTablesHeight) {
    // The scale is the height drawn in that language divided by the height of the base font, so 1
    // means the same height as the base.
    struct Case {
        int language, font;
        float scale;
    };
    // In the units used above, height is font size times character size over 10. Japanese story
    // text gives 100 * 1.6 / 10 = 16, and 16 / 16 is 1; Japanese small text gives 100 * 1 / 10 =
    // 10, and 10 / 16 is 0.625.
    const Case cases[] = {
        {L::LAN_EN, F::FONT_GOTH, 1},    {L::LAN_RU, F::FONT_GOTH, 1},     {L::LAN_AR, F::FONT_GOTH, 1},
        {L::LAN_SCH, F::FONT_GOTH, 1},   {L::LAN_TCH, F::FONT_GOTH, 1},    {L::LAN_JA, F::FONT_GOTH, 1},
        {L::LAN_KO, F::FONT_GOTH, 1},    {L::LAN_KO, F::FONT_SMALL, 1},    {L::LAN_JA, F::FONT_SMALL, 0.625f},
        {L::LAN_SCH, F::FONT_SMALL, 0.5f}, {L::LAN_JA, F::FONT_NORM, 0.75f}, {L::LAN_AR, F::FONT_NORM, 1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(F::GlyphScale(c.language, c.font), c.scale) << c.language << " font " << c.font;
    // Only the export fonts are counted in tenths.
    EXPECT_FLOAT_EQ(F::EngineCharacterSize("Fonts/korean-calligraphy-export", 10), 1);
    // This name has no "-export" ending, so its character size passes through unchanged, where the
    // Korean export font above turns 10 into 1.
    EXPECT_FLOAT_EQ(F::EngineCharacterSize("Fonts/japanese-16", 1.6f), 1.6f);
    // The word "export" elsewhere in a name is not enough to divide the size by ten.
    EXPECT_FLOAT_EQ(F::EngineCharacterSize("Fonts/export-like", 2), 2);
}

TEST_F(FontReplacerTest, ReplacingAgainForAnotherLanguageStartsFromTheBase) {
    lm->curLang = L::LAN_KO;
    FontReplacer* fr = nullptr;
    eng::TextMesh* tm = MakeText("Fonts/big-font-extended-export", &fr);
    // The base font was worked out from the font name the text had when the replacer was added.
    EXPECT_EQ(fr->baseFont, F::FONT_BIG);
    fr->ReplaceFont();  // twice in Korean: still 6 up, not 12
    EXPECT_FLOAT_EQ(tm->transform()->position().y, 56);
    lm->curLang = L::LAN_SCH;
    // The shift is taken from the starting height and not from the present one: 50 - 18 = 32,
    // while shifting the Korean 56 would give 38.
    fr->ReplaceFont();
    EXPECT_FLOAT_EQ(tm->transform()->position().y, 32);
    lm->curLang = L::LAN_EN;
    // The text now carries the font picked for the previous language, so getting the English look
    // back depends on the base font and layout that the replacer kept.
    fr->ReplaceFont();
    EXPECT_EQ(tm->font, "Fonts/big-font-extended-export");
    EXPECT_FLOAT_EQ(tm->transform()->position().y, START_POS.y);
    EXPECT_FLOAT_EQ(tm->transform()->position().x, START_POS.x);
}

TEST(FontReplacerBase, TheBaseFontIsKnownByItsName) {
    struct Case {
        const char* font;
        int base;
    };
    // The "Fonts/" folder is optional, but the rest must match in full: one extra letter gives -1.
    // A font that is itself a replacement, such as the Cyrillic one, is no base font either.
    const Case cases[] = {{"Fonts/Born2bSportyV2", F::FONT_NORM},
                          {"koubit001wpercent", F::FONT_SMALL},
                          {"Fonts/big-font-extended-export", F::FONT_BIG},
                          {"Fonts/Alagard-extended", F::FONT_GOTH},
                          {"Fonts/big-font-cyrillic-export", -1},
                          {"Fonts/Born2bSportyV2x", -1},
                          {"", -1}};
    for (const Case& c : cases) EXPECT_EQ(F::BaseFontOf(c.font), c.base) << c.font;
}

TEST_F(FontReplacerTest, AnUnknownFontKeepsTheBaseFontOfTheSceneData) {
    eng::GameObject* go = eng::GameObject::Create("Caption");
    go->AddComponent<eng::TextMesh>()->font = "Fonts/SomeOtherFont";
    auto* fr = go->AddComponent<FontReplacer>();
    // Assigned after creation so that it overrides whatever the first reading left. The second
    // reading finds no known name and must keep this value instead of storing -1.
    fr->baseFont = F::FONT_GOTH;
    fr->ReadBaseFont();
    EXPECT_EQ(fr->baseFont, F::FONT_GOTH);
}

// A sample of each language's own text, from its dictionary.
std::string SampleText(const std::string& code) {
    // Reads the file itself rather than going through the service, so no world or loaded language
    // is needed. Binary mode keeps the UTF-8 bytes as they are.
    std::ifstream in(L::DictionaryFile(code), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    LocalizationData data;
    std::string error;
    // ASSERT macros need a function that returns void, so a parse failure is only recorded here.
    // The sample then stays empty, and the caller's own ASSERT ends the test.
    EXPECT_TRUE(L::ParseDictionary(text.str(), data, error)) << error;
    std::string sample;
    for (const auto& item : data.items)
        if (item.key == "Track" || item.key == "Waddler's Way" || item.key == "Quit to title?")
            sample += item.value + " ";
    return sample;
}

TEST(FontReplacerFonts, EveryFontNamedIsAnInstalledFontWithTheLanguagesGlyphs) {
    const auto& table = eng::FontLibrary::Table();
    for (int lang = 0; lang < L::COUNT_LAN; ++lang) {
        // This service sits on no game object; it serves only to turn a language number into its
        // dictionary code.
        L probe;
        probe.curLang = lang;
        const std::string sample = SampleText(probe.GetLanguagePrefix());
        ASSERT_FALSE(sample.empty());
        for (int f = 0; f < F::FONT_COUNT; ++f) {
            std::string font = F::ChoiceFor(lang, f).font;
            // Checked with ASSERT because the search below cuts off six characters, the length of
            // "Fonts/", to get the name used in the table.
            ASSERT_EQ(font.rfind("Fonts/", 0), 0u) << font;
            auto it = std::find_if(table.begin(), table.end(),
                                   [&](const eng::FontFace& face) { return face.resource == font.substr(6); });
            // Must stop the test on failure, since the iterator is dereferenced right after.
            ASSERT_NE(it, table.end()) << font << " is not in the font table";
            EXPECT_TRUE(std::filesystem::is_regular_file(it->file)) << font << ": " << it->file;
            const eng::FontFace& face = eng::FontLibrary::Instance().Face(font);
            // Equal files show that the library resolved the name to its own table row and not to
            // some other font.
            EXPECT_EQ(face.file, it->file) << font;
            // Arabic is drawn in its shaped forms, which are different characters from those in
            // the dictionary, so the font has to cover the shaped text.
            std::string shown = lang == L::LAN_AR ? L::FixArabic(sample) : sample;
            EXPECT_TRUE(eng::FontLibrary::Instance().Covers(face, shown))
                << font << " for " << probe.GetLanguagePrefix();
        }
    }
}

TEST_F(LocalizationTest, ATranslatorTranslatesItsOwnTextAtSetUp) {
    struct Case {
        int language;
        bool translateOnStart;
        std::string shown;
    };
    // "Track" is both the key and the English text, so the English row looks the same as the row
    // with translation turned off.
    const Case cases[] = {{L::LAN_FR, true, "Piste"},
                          {L::LAN_FR, false, "Track"},
                          {L::LAN_AR, true, L::FixArabic("مقطوعة")},
                          {L::LAN_EN, true, "Track"}};
    for (const Case& c : cases) {
        lm->SetLanguage(c.language);
        eng::GameObject* go = eng::GameObject::Create("Label");
        auto* tm = go->AddComponent<eng::TextMesh>();
        tm->text = "Track";
        auto* tt = go->AddComponent<TextTranslator>();
        // Changing the flag after adding the component still counts, because the translator does
        // its work in the frame stepped below.
        tt->translateOnStart = c.translateOnStart;
        Step();
        // The original text is kept even when translation is off, so it can serve as a key later.
        EXPECT_EQ(tt->startText, "Track");
        EXPECT_EQ(tm->text, c.shown) << c.language << " " << c.translateOnStart;
        // Each case removes its label and runs a frame before the next language is chosen, so the
        // cases do not share objects.
        eng::GameObject::Destroy(go);
        Step();
    }
}

TEST_F(LocalizationTest, ATranslatorDoesNotFollowALaterLanguageChangeByItself) {
    lm->SetLanguage(L::LAN_FR);
    eng::GameObject* go = eng::GameObject::Create("Label");
    auto* tm = go->AddComponent<eng::TextMesh>();
    tm->text = "Track";
    auto* tt = go->AddComponent<TextTranslator>();
    Step();
    lm->SetLanguage(L::LAN_RU);
    // Several frames pass to show that nothing picks up the new language later on.
    Step(3);
    EXPECT_EQ(tm->text, "Piste");
    // The key has to be the kept start text: the text now shown, "Piste", is a translation and not
    // a key.
    tt->Translate(tt->startText);
    EXPECT_EQ(tm->text, "Трек");
}

}  // namespace
