// Dictionaries by language, the missing-key text, Arabic made ready for display, the language's
// sprite sets and the per-language layout traits.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "LocalizationFixture.h"
#include "engine/data/SceneLoader.h"

namespace {

using L = LocalizationMaster;

// The English keys, read from the English dictionary itself.
std::vector<std::string> EnglishKeys() {
    // Reads the file directly, so the list of keys does not depend on the service whose loading
    // the tests check.
    std::ifstream in(L::DictionaryFile("EN"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    LocalizationData data;
    std::string error;
    EXPECT_TRUE(L::ParseDictionary(text.str(), data, error)) << error;
    std::vector<std::string> keys;
    for (const auto& item : data.items) keys.push_back(item.key);
    return keys;
}

TEST_F(LocalizationTest, AMissingKeyShowsItselfInEveryLanguage) {
    // Arabic is among them to show that the shaping step leaves the Latin missing-key text as it
    // is.
    for (int lang : {L::LAN_EN, L::LAN_FR, L::LAN_AR, L::LAN_JA}) {
        lm->SetLanguage(lang);
        EXPECT_EQ(lm->GetLocalizedText("No such text here"), "LOCTEXT MISSING (No such text here)") << lang;
    }
    EXPECT_FALSE(log.Contains("No such text here")) << "a missing key is not logged";
}

TEST_F(LocalizationTest, TrackIsMissingFromADictionaryThatLacksIt) {
    UseScratchAssets();
    // "Best" is there to prove that the file was loaded, so the missing "Track" is down to the key
    // alone and nothing falls back to English.
    WriteDictionary("FR", R"({"items": [{"key": "Best", "value": "Record"}]})");
    lm->SetLanguage(L::LAN_FR);
    EXPECT_EQ(lm->GetLocalizedText("Track"), "LOCTEXT MISSING (Track)");
    EXPECT_EQ(lm->GetLocalizedText("Best"), "Record");
}

TEST_F(LocalizationTest, SwitchingLanguageRefillsTheDictionary) {
    struct Case {
        int language;
        const char* track;
    };
    // English comes first and last, so going back to a language loaded before is covered too.
    const Case cases[] = {
        {L::LAN_EN, "Track"}, {L::LAN_FR, "Piste"}, {L::LAN_RU, "Трек"}, {L::LAN_JA, "トラック"}, {L::LAN_EN, "Track"}};
    for (const Case& c : cases) {
        lm->SetLanguage(c.language);
        EXPECT_EQ(lm->GetLanguage(), c.language);
        EXPECT_EQ(lm->GetLocalizedText("Track"), c.track) << c.language;
    }
}

TEST_F(LocalizationTest, NoEntryOfTheOldLanguageSurvivesASwitch) {
    UseScratchAssets();
    WriteDictionary("FR", R"({"items": [{"key": "Only in French", "value": "Seulement"}]})");
    WriteDictionary("GE", R"({"items": [{"key": "Best", "value": "Rekord"}]})");
    lm->SetLanguage(L::LAN_FR);
    EXPECT_EQ(lm->GetLocalizedText("Only in French"), "Seulement");
    lm->SetLanguage(L::LAN_GE);
    // An entry left over from the French file would show "Seulement" here.
    EXPECT_EQ(lm->GetLocalizedText("Only in French"), "LOCTEXT MISSING (Only in French)");
    EXPECT_EQ(lm->GetLocalizedText("Best"), "Rekord");
}

TEST_F(LocalizationTest, EveryLanguageFindsEveryKeyInItsOwnFile) {
    const std::vector<std::string> keys = EnglishKeys();
    ASSERT_FALSE(keys.empty());
    for (int lang = 0; lang < L::COUNT_LAN; ++lang) {
        lm->SetLanguage(lang);
        // Equal sizes, together with the loop below that finds every English key, mean that a
        // language has no extra keys either.
        EXPECT_EQ(L::localizedDict.size(), keys.size()) << lm->GetLanguagePrefix();
        for (const std::string& key : keys) {
            // The false asks for the stored text without Arabic shaping, which is all a check of
            // the prefix needs.
            std::string text = lm->GetLocalizedText(key, false);
            EXPECT_EQ(text.rfind(L::LOC_MISSING_PREFIX, 0), std::string::npos)
                << lm->GetLanguagePrefix() << ": " << key;
        }
    }
    // Load messages name the file, as in dictionaryFR.json, so this one word catches a complaint
    // about any language.
    EXPECT_FALSE(log.Contains("dictionary")) << "every file loads cleanly";
}

TEST_F(LocalizationTest, ArabicIsShapedForDisplayUnlessAskedNotTo) {
    lm->SetLanguage(L::LAN_AR);
    const std::string raw = "مقطوعة";
    EXPECT_EQ(lm->GetLocalizedText("Track", false), raw);
    EXPECT_EQ(lm->GetLocalizedText("Track"), L::FixArabic(raw));
    // Guards the line above: if FixArabic returned its input unchanged, that comparison would
    // still pass.
    EXPECT_NE(lm->GetLocalizedText("Track"), raw);
    // Other languages are never shaped.
    lm->SetLanguage(L::LAN_RU);
    EXPECT_EQ(lm->GetLocalizedText("Track"), "Трек");
}

TEST(ArabicShaping, KnownWordsComeOutInPresentationFormsInVisualOrder) {
    struct Case {
        const char* name;
        std::string logical;
        std::string display;
    };
    // "kitab" (book): kaf initial, teh medial, alef final, beh isolated, read right to left, so
    // the left-to-right string starts with the beh.
    const std::string kitab = "\uFE8F\uFE8E\uFE98\uFEDB";
    // In the digits row the number moves to the left of the word, as the line runs right to left,
    // yet stays "12" and not "21". In the marks row there is no alef, so the beh joins the teh and
    // takes its final form FE90 instead of the isolated FE8F that ends the plain word.
    const Case cases[] = {
        {"word", "كتاب", kitab},
        {"digits keep their order and form", "كتاب 12", "12 " + kitab},
        {"lines are shaped one by one", "كتاب\nكتاب", kitab + "\n" + kitab},
        // kaf and teh with a fatha each: the marks stay, each just after its own letter, where a
        // left-to-right renderer puts a mark on the letter before it.
        {"marks stay", "كَتَب", "\uFE90\uFE98\u064E\uFEDB\u064E"},
        {"latin text is left alone", "1-1 Waddler", "1-1 Waddler"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(L::FixArabic(c.logical), c.display) << c.name;
}

TEST_F(LocalizationTest, TheLanguagesLayoutTraits) {
    struct Case {
        int language;
        bool replaceFonts, largeGothic, largeTimer;
    };
    // The traits are separate: Russian replaces fonts but keeps the normal gothic and timer
    // layout, Arabic adds only the large gothic, and the Chinese, Japanese and Korean rows have
    // all three.
    const Case cases[] = {
        {L::LAN_EN, false, false, false}, {L::LAN_FR, false, false, false},   {L::LAN_GE, false, false, false},
        {L::LAN_SP, false, false, false}, {L::LAN_PTBR, false, false, false}, {L::LAN_IT, false, false, false},
        {L::LAN_RU, true, false, false},  {L::LAN_TU, false, false, false},   {L::LAN_AR, true, true, false},
        {L::LAN_DU, false, false, false}, {L::LAN_FRCA, false, false, false}, {L::LAN_SCH, true, true, true},
        {L::LAN_TCH, true, true, true},   {L::LAN_JA, true, true, true},      {L::LAN_KO, true, true, true},
    };
    for (const Case& c : cases) {
        // The traits follow curLang alone, so no dictionary is loaded.
        lm->curLang = c.language;
        EXPECT_EQ(lm->ReplaceFonts(), c.replaceFonts) << c.language;
        EXPECT_EQ(lm->LargeGothic(), c.largeGothic) << c.language;
        // The credits flag has no column of its own because it is expected to match largeGothic
        // for each language.
        EXPECT_EQ(lm->LargeSevereCredits(), c.largeGothic) << c.language;
        EXPECT_EQ(lm->LargeTimer(), c.largeTimer) << c.language;
    }
}

TEST_F(LocalizationTest, ANumberThatIsNoLanguageKeepsTheCurrentOne) {
    lm->SetLanguage(L::LAN_FR);
    // COUNT_LAN is the first number past the last language, so together with -1 it tests both
    // edges of the valid range.
    for (int bad : {-1, L::COUNT_LAN, 99}) {
        lm->SetLanguage(bad);
        EXPECT_EQ(lm->GetLanguage(), L::LAN_FR);
        // The dictionary has to stay as well, not just the language number.
        EXPECT_EQ(lm->GetLocalizedText("Track"), "Piste");
    }
}

TEST(DictionaryForm, OnlyTheItemsFormIsRead) {
    struct Case {
        const char* name;
        const char* json;
        bool ok;
        size_t items;
        size_t skipped;
    };
    // A fault inside one item drops that item and the rest still load: the third row keeps "c" and
    // counts one skipped. A fault in the outer form, such as a missing "items" or a bare array,
    // fails the whole parse with nothing kept.
    const Case cases[] = {
        {"two items", R"({"items": [{"key": "a", "value": "b"}, {"key": "c", "value": "d"}]})", true, 2, 0},
        {"no items", R"({"items": []})", true, 0, 0},
        {"an item without a value", R"({"items": [{"key": "a"}, {"key": "c", "value": "d"}]})", true, 1, 1},
        {"a number for a text", R"({"items": [{"key": "a", "value": 3}]})", true, 0, 1},
        {"not an object", R"({"items": ["a"]})", true, 0, 1},
        {"no items member", R"({"entries": []})", false, 0, 0},
        {"items not an array", R"({"items": {}})", false, 0, 0},
        {"a bare array", R"([{"key": "a", "value": "b"}])", false, 0, 0},
        {"broken JSON", R"({"items": [)", false, 0, 0},
    };
    for (const Case& c : cases) {
        LocalizationData data;
        std::string error;
        std::vector<std::string> skipped;
        EXPECT_EQ(L::ParseDictionary(c.json, data, error, &skipped), c.ok) << c.name;
        // The error text is filled exactly when parsing fails; skipped items are reported through
        // their own list and leave it empty.
        EXPECT_EQ(error.empty(), c.ok) << c.name;
        EXPECT_EQ(data.items.size(), c.items) << c.name;
        EXPECT_EQ(skipped.size(), c.skipped) << c.name;
    }
}

TEST_F(LocalizationTest, ABrokenOrMissingFileLeavesEveryTextMissing) {
    UseScratchAssets();
    WriteDictionary("EN", R"({"items": [{"key": "Track", "value": "Track"}]})");
    // The text breaks off inside a value, so the file exists but cannot be parsed.
    WriteDictionary("FR", R"({"items": [{"key": "Track", "value": "Pis)");
    // Loads a good "Track" first, so the check after the French load also proves that a failed
    // load clears the old entries.
    lm->SetLanguage(L::LAN_EN);
    lm->SetLanguage(L::LAN_FR);
    EXPECT_EQ(lm->GetLocalizedText("Track"), "LOCTEXT MISSING (Track)");
    EXPECT_TRUE(log.Contains("dictionaryFR.json"));
    // Starts a fresh log, so the next check sees only what the German load writes.
    log.Clear();
    lm->SetLanguage(L::LAN_GE);  // no file at all
    EXPECT_EQ(lm->GetLocalizedText("Track"), "LOCTEXT MISSING (Track)");
    EXPECT_TRUE(log.Contains("dictionaryGE.json"));
}

TEST_F(LocalizationTest, ARepeatedKeyKeepsItsFirstValue) {
    UseScratchAssets();
    // Both values are valid French texts, so the result shows which of the two was kept; the later
    // one is dropped with a log message.
    WriteDictionary("FR", R"({"items": [{"key": "Track", "value": "Piste"}, {"key": "Track", "value": "Morceau"}]})");
    lm->SetLanguage(L::LAN_FR);
    EXPECT_EQ(lm->GetLocalizedText("Track"), "Piste");
    EXPECT_TRUE(log.Contains("'Track' appears more than once"));
}

TEST_F(LocalizationTest, FindUniqueCharsListsEachCharacterOnceInCodeOrder) {
    UseScratchAssets();
    // The two values hold six characters but only three different ones. In code order they are a,
    // b and then the Cyrillic letter, whose code is far higher.
    WriteDictionary("RU", R"({"items": [{"key": "a", "value": "жba"}, {"key": "b", "value": "abж"}]})");
    lm->SetLanguage(L::LAN_RU);
    // Drops anything the load may have logged, so the two lines counted below come from
    // FindUniqueChars: the characters, then how many there are.
    log.Clear();
    lm->FindUniqueChars();
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], "abж");
    EXPECT_EQ(log.Lines()[1], "3");
}

// A sheet of n 4x4 frames in one row, named face_0 ... face_<n-1>.
void WriteFaces(const std::filesystem::path& png, int n) {
    // Four pixels per frame, so three frames make a sheet 12 wide and 4 high.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4 * n, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xFF808080u);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(IMG_SavePNG(s, png.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    // The grid description takes the sheet's name with a .json ending and sits beside it; its
    // count must match the n frames drawn above.
    std::ofstream(png.parent_path() / (png.stem().string() + ".json"))
        << R"({"grid": {"cellWidth": 4, "cellHeight": 4, "prefix": "face_", "count": )" << n << "}}";
}

TEST_F(LocalizationTest, EachLanguageBringsItsOwnSprites) {
    UseScratchAssets();
    // The 2 in both file names belongs to German, whose SetLanguage below picks these sheets up.
    WriteFaces(scratch / "sprites" / "button-faces-lang-2.png", 3);
    WriteFaces(scratch / "sprites" / "level-clear-2.png", 4);
    EXPECT_EQ(lm->GetButtonSprite(0), nullptr) << "no language loaded yet";

    lm->SetLanguage(L::LAN_GE);
    ASSERT_EQ(lm->buttonSprites.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lm->buttonSprites[i]->name, "button-faces-lang-2/face_" + std::to_string(i));
        EXPECT_EQ(lm->GetButtonSprite(i), lm->buttonSprites[i]);
    }
    // With three sprites the valid indexes are 0 to 2, so this is the first one past the end; a
    // negative index gives null as well.
    EXPECT_EQ(lm->GetButtonSprite(3), nullptr);
    EXPECT_EQ(lm->GetButtonSprite(-1), nullptr);
    ASSERT_EQ(lm->levelEndSprites.size(), 4u);
    EXPECT_EQ(lm->GetLevelEndSprite(3), lm->levelEndSprites[3]);

    // A language without art of its own still shows something in every slot.
    lm->SetLanguage(L::LAN_FR);
    EXPECT_TRUE(lm->buttonSprites.empty());
    // The button list is empty, yet asking for a sprite still gives one, and a different one for
    // each of the two indexes tried.
    ASSERT_NE(lm->GetButtonSprite(7), nullptr);
    EXPECT_NE(lm->GetButtonSprite(7), lm->GetButtonSprite(8));
    // Level-end cards work differently from buttons: the list itself is filled to its full length,
    // so an index past the end gives null instead of a made sprite.
    ASSERT_EQ(lm->levelEndSprites.size(), static_cast<size_t>(L::LOC_LEVEL_END_CARDS));
    for (const eng::Sprite* s : lm->levelEndSprites) EXPECT_NE(s, nullptr);
    EXPECT_EQ(lm->GetLevelEndSprite(L::LOC_LEVEL_END_CARDS), nullptr);
}

}  // namespace
