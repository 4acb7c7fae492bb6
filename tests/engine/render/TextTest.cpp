/*
 * Checks text from shaping and font choice to the pixels it leaves on screen. Tests on the
 * TextTest fixture build a mesh with MakeText, then read its bounds, which need no frame, or its
 * drawn pixels, for which a camera is made first. AnchorTest and ScriptTest run that fixture over
 * tables of cases. The remaining tests call the font, Arabic and upper-casing functions directly,
 * without a scene. They share one FontLibrary instance, so the test that checks which fonts are
 * open has to close them all first.
 */
#include <unicode/utf8.h>

#include "RenderFixture.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextShaping.h"
#include "engine/render/TextUtil.h"

using eng::Rect;
using eng::TextAnchor;
using eng::TextMesh;

namespace {

std::u32string Decode(const std::string& s) {
    std::u32string out;
    int32_t i = 0, n = static_cast<int32_t>(s.size());
    while (i < n) {
        UChar32 c;
        // U8_NEXT moves i past one whole character, so the loop needs no step of its own.
        // Malformed bytes give a negative c, which the cast turns into a huge value that no
        // expected letter matches.
        U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), i, n, c);
        out.push_back(static_cast<char32_t>(c));
    }
    return out;
}

}  // namespace

class TextTest : public RenderTest {
protected:
    TextMesh* MakeText(const std::string& text, const std::string& font = "Fonts/Born2bSportyV2") {
        eng::GameObject* go = eng::GameObject::Create("Text");
        go->transform()->SetPosition({128, 72, 0});
        auto* t = go->AddComponent<TextMesh>();
        t->text = text;
        t->font = font;
        // Gives glyphs 12 pixels high at character size 1, the base that the size tests count
        // from.
        t->fontSize = 120;
        return t;
    }
    // Screen pixels, inside the text's bounds, that are not the background.
    int InkedPixels(TextMesh* t) {
        // The edges are fractional and are cut to whole pixels; the far edges are left out. Empty
        // bounds therefore count no pixels.
        Rect b = t->GetBounds();
        int n = 0;
        for (int y = static_cast<int>(b.y); y < static_cast<int>(b.yMax()); ++y)
            for (int x = static_cast<int>(b.x); x < static_cast<int>(b.xMax()); ++x)
                if (!Near(Pixel(x, y), Background(), 24)) ++n;
        return n;
    }
};

// A set font size counts in tenths: 120 * 1 / 10 = 12, and 120 * 2 / 10 = 24. A size of 0 takes
// the font's native size without the division, so 16 * 2 = 32.
TEST_F(TextTest, GlyphHeightFollowsCharacterAndFontSize) {
    TextMesh* t = MakeText("Hello");
    EXPECT_FLOAT_EQ(t->glyphHeight(), 12);
    t->characterSize = 2;
    EXPECT_FLOAT_EQ(t->glyphHeight(), 24);
    t->fontSize = 0;  // the font's own size: Born2bSportyV2 is 16 pixels
    EXPECT_FLOAT_EQ(t->glyphHeight(), 32);
}

TEST_F(TextTest, BoundsGrowWithCharacterSize) {
    TextMesh* t = MakeText("Score 1234");
    t->characterSize = 1;
    Rect one = t->localBounds();
    // Both sizes are divisors below, so an empty box has to stop the test here.
    ASSERT_GT(one.width, 0);
    ASSERT_GT(one.height, 0);
    for (float size : {2.0f, 4.0f}) {
        t->characterSize = size;
        Rect r = t->localBounds();
        // The tolerance is 8 percent of the factor: at size 2 the ratio may run from 1.84 to 2.16,
        // at size 4 from 3.68 to 4.32.
        EXPECT_NEAR(r.width / one.width, size, size * 0.08f) << size;
        EXPECT_NEAR(r.height / one.height, size, size * 0.08f) << size;
    }
}

TEST_F(TextTest, BoundsAreCurrentRightAfterAChange) {
    TextMesh* t = MakeText("a");
    float narrow = t->GetBounds().width;
    t->text = "aaaa";  // no frame in between
    EXPECT_GT(t->GetBounds().width, narrow * 3);
    // Empty text has an empty box, not a box of no width that keeps the height of a line.
    t->text = "";
    EXPECT_TRUE(t->GetBounds().empty());
}

TEST_F(TextTest, LineBreaksAndSpacingStackLines) {
    TextMesh* t = MakeText("Top");
    float single = t->localBounds().height;
    t->text = "Top\nBottom";
    float twoLines = t->localBounds().height;
    EXPECT_GT(twoLines, single * 1.8f);
    // Spacing widens only the step between lines, not the last line itself, so the box does not
    // double. With lines of height h set h apart it goes from 2h to 3h, a factor of 1.5, which
    // clears the 1.3 asked for.
    t->lineSpacing = 2;
    EXPECT_GT(t->localBounds().height, twoLines * 1.3f);
}

struct AnchorCase {
    TextAnchor anchor;
    float fx, fy;  // where the origin sits in the box: 0 left/bottom, 1 right/top
};

class AnchorTest : public TextTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, OriginSitsAtTheAnchor) {
    TextMesh* t = MakeText("Anchored");
    t->anchor = GetParam().anchor;
    Rect r = t->localBounds();
    // Local bounds are measured from the origin, so the negated corner is the distance from the
    // box's left or bottom edge to the origin. A box with x = -40 and width 80 gives 0.5, the
    // centre. As y grows upwards, an upper anchor gives 1.
    EXPECT_NEAR(-r.x / r.width, GetParam().fx, 1e-4f);
    EXPECT_NEAR(-r.y / r.height, GetParam().fy, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTest,
    ::testing::Values(AnchorCase{TextAnchor::UpperLeft, 0, 1}, AnchorCase{TextAnchor::UpperCenter, 0.5f, 1},
                      AnchorCase{TextAnchor::MiddleRight, 1, 0.5f}, AnchorCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                      AnchorCase{TextAnchor::LowerLeft, 0, 0}, AnchorCase{TextAnchor::LowerRight, 1, 0}));

// Every script the game shows has glyphs (no empty boxes) and ink on the screen.
struct ScriptCase {
    const char* script;
    const char* font;
    // An owned string, because the Arabic cases are built at run time by the shaping call.
    std::string text;
};

class ScriptTest : public TextTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptTest, GlyphsExistAndAreDrawn) {
    const ScriptCase& c = GetParam();
    MakeCamera();
    TextMesh* t = MakeText(c.text, c.font);
    t->anchor = TextAnchor::MiddleCenter;
    // Both checks are needed: empty boxes would leave ink too, and a covered text might still not
    // be drawn. Fallback fonts count as cover, or the Japanese text in a Latin font would fail.
    EXPECT_TRUE(eng::FontLibrary::Instance().Covers(eng::FontLibrary::Instance().Face(c.font), c.text)) << c.script;
    EXPECT_GT(InkedPixels(t), 40) << c.script;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptTest,
    ::testing::Values(ScriptCase{"latin", "Fonts/Born2bSportyV2", "Glance 42!"},
                      ScriptCase{"arabic", "Fonts/Arabic-Font-B2BS-Style", eng::ShapeArabicForDisplay("مرحبا بالعالم")},
                      ScriptCase{"arabic with latin", "Fonts/FFSakhr-Regular",
                                 eng::ShapeArabicForDisplay("مستوى 3 Glance")},
                      ScriptCase{"japanese", "Fonts/PixelMplus12-Regular-b2bs", "こんにちは、世界"},
                      ScriptCase{"chinese", "Fonts/wenquanyi-14px-b2bs", "你好，世界"},
                      ScriptCase{"korean", "Fonts/neodgm-b2bs-narrow", "안녕하세요"},
                      ScriptCase{"cyrillic", "Fonts/big-font-cyrillic-export", "Привет, мир"},
                      ScriptCase{"turkish", "Fonts/Born2bSportyV2", "İstanbul ĞŞıç"},
                      ScriptCase{"japanese in a latin font", "Fonts/Born2bSportyV2", "スコア"}));

TEST_F(TextTest, ShadowIsDrawnBehindAtItsOffset) {
    MakeCamera();
    TextMesh* t = MakeText("Shadow");
    t->shadow = true;
    t->shadowColor = {0, 0, 0, 1};
    // Two pixels right and two down. With no offset the glyphs would lie over their own shadow and
    // leave little black to count.
    t->shadowOffset = {2, -2};
    int dark = 0;
    Rect b = t->GetBounds();
    for (int y = static_cast<int>(b.y); y < static_cast<int>(b.yMax()); ++y)
        for (int x = static_cast<int>(b.x); x < static_cast<int>(b.xMax()); ++x)
            if (Near(Pixel(x, y), Rgb{0, 0, 0}, 10)) ++dark;
    EXPECT_GT(dark, 20);
}

// Depends on the machine that runs the tests: the file behind each table entry, and the default
// one, must exist there.
TEST(FontTable, EveryMappedFontIsInstalled) {
    for (const eng::FontFace& f : eng::FontLibrary::Table())
        EXPECT_TRUE(std::filesystem::is_regular_file(f.file)) << f.resource << " -> " << f.file;
    EXPECT_TRUE(std::filesystem::is_regular_file(eng::FontLibrary::FONT_DEFAULT_FILE));
}

// A text opens the fallback fonts only as far as its glyphs need, so a game shown in one
// language never holds the large CJK or Arabic faces.
struct FontUseCase {
    // Becomes the end of the test's name, where googletest takes only letters, digits and
    // underscores.
    const char* name;
    const char* font;
    const char* text;
    // A file in neither list is not checked, so the Cyrillic case may open DejaVu Sans or not.
    std::vector<std::string> opened, notOpened;
};

class FontUseTest : public ::testing::TestWithParam<FontUseCase> {};

TEST_P(FontUseTest, OpensOnlyTheFontsTheTextNeeds) {
    const FontUseCase& c = GetParam();
    eng::FontLibrary& lib = eng::FontLibrary::Instance();
    // The library is shared by the whole process, so fonts opened by earlier tests would otherwise
    // spoil the not-opened checks.
    lib.CloseAll();
    const eng::FontFace& face = lib.Face(c.font);
    eng::TextBlock block;
    ASSERT_TRUE(lib.Layout(face, 16, eng::FontLibrary::SplitLines(c.text), 1, block));
    EXPECT_GT(block.width, 0);
    // Runs before the open checks, so asking about cover must not open an unneeded font either.
    EXPECT_TRUE(lib.Covers(face, c.text));
    for (const std::string& f : c.opened) EXPECT_TRUE(lib.IsOpen(f)) << f;
    for (const std::string& f : c.notOpened) EXPECT_FALSE(lib.IsOpen(f)) << f;
}

// These must be spelled as the library spells its paths. IsOpen would not know another spelling,
// and a not-opened check would then pass without proving anything.
const std::string DEJAVU_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string NOTO_ARABIC = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
const std::string NOTO_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

INSTANTIATE_TEST_SUITE_P(
    Languages, FontUseTest,
    ::testing::Values(FontUseCase{"Latin", "Fonts/Born2bSportyV2", "Level 1-1\nScore 42", {DEJAVU_SANS},
                                  {NOTO_ARABIC, NOTO_CJK}},
                      FontUseCase{"Cyrillic", "Fonts/big-font-cyrillic-export", "Привет", {}, {NOTO_ARABIC, NOTO_CJK}},
                      FontUseCase{"JapaneseInALatinFont", "Fonts/Born2bSportyV2", "スコア 3", {DEJAVU_SANS, NOTO_CJK}, {}},
                      FontUseCase{"Japanese", "Fonts/PixelMplus12-Regular-b2bs", "こんにちは", {NOTO_CJK}, {DEJAVU_SANS}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontTable, UnknownFontFallsBackToDejaVuOnce) {
    // Capture has to start before the first lookup, the only one that logs. The library remembers
    // names it has reported, so this name must not be looked up by another test.
    eng::LogCapture log;
    const eng::FontFace& f = eng::FontLibrary::Instance().Face("Fonts/NoSuchFont-TextTest");
    eng::FontLibrary::Instance().Face("Fonts/NoSuchFont-TextTest");
    EXPECT_EQ(f.file, eng::FontLibrary::FONT_DEFAULT_FILE);
    int lines = 0;
    for (const std::string& l : log.Lines()) lines += l.find("NoSuchFont-TextTest") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// Arabic arrives at the text layer joined and in display order.
TEST(ArabicShaping, JoinsLettersAndReversesForDisplay) {
    std::u32string shaped = Decode(eng::ShapeArabicForDisplay("سلام"));  // seen, lam, alef, meem
    ASSERT_FALSE(shaped.empty());
    // This range holds the joined Arabic presentation forms. A letter left unshaped keeps its code
    // near 0x0600 and fails.
    for (char32_t c : shaped) EXPECT_TRUE(c >= 0xFE70 && c <= 0xFEFF) << std::hex << uint32_t(c);
    EXPECT_EQ(shaped.front(), U'\uFEE1');  // meem, isolated: it follows an alef, which never joins left
    EXPECT_EQ(shaped.back(), U'\uFEB3');   // seen, initial form, now at the right end
    EXPECT_EQ(shaped.size(), 3u);          // lam and alef become one ligature
}

TEST(ArabicShaping, KeepsLatinDigitsAndLines) {
    EXPECT_EQ(eng::ShapeArabicForDisplay("Level 3"), "Level 3");
    std::string two = eng::ShapeArabicForDisplay("سلام\nسلام");
    ASSERT_NE(two.find('\n'), std::string::npos);
    // Joining must stop at the line break. If it ran across, the meem ending the first line would
    // connect to the seen starting the second, and the two equal words would come out different.
    EXPECT_EQ(two.substr(0, two.find('\n')), two.substr(two.find('\n') + 1));
    std::u32string mixed = Decode(eng::ShapeArabicForDisplay("سلام 12"));
    // The word around them is reversed, but a number still reads left to right: 12 must not become
    // 21.
    EXPECT_NE(mixed.find(U"12"), std::u32string::npos);  // digits are not reversed
}

struct UpperCase {
    const char* in;
    const char* locale;
    const char* out;
};

class ToUpperTest : public ::testing::TestWithParam<UpperCase> {};

TEST_P(ToUpperTest, UsesTheLanguagesRules) {
    EXPECT_EQ(eng::TextUtil::ToUpper(GetParam().in, GetParam().locale), GetParam().out);
}

// Turkish pairs i with İ and ı with I, while English turns i into I; "TU" and "tr" both select the
// Turkish rules. The German ß becomes SS, so six letters turn into seven and a letter-by-letter
// mapping would not do. Empty text with an empty locale stays empty.
INSTANTIATE_TEST_SUITE_P(Cases, ToUpperTest,
                         ::testing::Values(UpperCase{"istanbul", "TU", "İSTANBUL"},
                                           UpperCase{"istanbul", "tr", "İSTANBUL"}, UpperCase{"ılık", "TU", "ILIK"},
                                           UpperCase{"istanbul", "EN", "ISTANBUL"},
                                           UpperCase{"straße", "GE", "STRASSE"}, UpperCase{"привет", "RU", "ПРИВЕТ"},
                                           UpperCase{"école", "FRCA", "ÉCOLE"}, UpperCase{"", "", ""}));
