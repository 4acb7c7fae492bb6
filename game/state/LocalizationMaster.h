#pragma once
// The language of the game's texts: the current language, the dictionary from English texts to
// their translations (one JSON resource per language) and the language's own button faces and
// level-end cards. Arabic comes out joined and in display order, ready for the text renderer.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/platform/System.h"
#include "engine/render/Sprite.h"
#include "game/state/LocalizationData.h"

class LocalizationMaster : public eng::Behaviour {
public:
    static constexpr int LAN_EN = 0;
    static constexpr int LAN_FR = 1;
    static constexpr int LAN_GE = 2;
    static constexpr int LAN_SP = 3;
    static constexpr int LAN_PTBR = 4;
    static constexpr int LAN_IT = 5;
    static constexpr int LAN_RU = 6;
    static constexpr int LAN_TU = 7;
    static constexpr int LAN_AR = 8;
    static constexpr int LAN_DU = 9;
    static constexpr int LAN_FRCA = 10;
    static constexpr int LAN_SCH = 11;
    static constexpr int LAN_TCH = 12;
    static constexpr int LAN_JA = 13;
    static constexpr int LAN_KO = 14;
    static constexpr int COUNT_LAN = 15;

    static constexpr const char* LOC_MISSING_PREFIX = "LOCTEXT MISSING (";
    static constexpr const char* LOC_DICTIONARY_PATH = "Translations/dictionary";
    static constexpr const char* LOC_BUTTON_FACES_PATH = "Sprites/button-faces-lang-";
    static constexpr const char* LOC_LEVEL_END_PATH = "Sprites/level-clear-";
    // The unlock screen's pictures, one per face number it keeps, apart from the option faces.
    static constexpr const char* UNLOCKABLE_FACES_PATH = "Menus/Unlockable_";
    // The level-end cards: level clear, miss, time up, all clear.
    static constexpr int LOC_LEVEL_END_CARDS = 4;

    int curLang = LAN_EN;
    // The dictionary code of each language.
    std::array<std::string, COUNT_LAN> dictPath = {"EN", "FR", "GE",   "SP",  "PTBR", "IT", "RU", "TU",
                                                   "AR", "DU", "FRCA", "SCH", "TCH",  "JA", "KO"};
    // Shared by every instance; refilled on each language change.
    static inline std::unordered_map<std::string, std::string> localizedDict;
    // The current language's sprites, in resource order. Empty while no language was loaded or
    // when its art is missing (the getters then hand out placeholders).
    std::vector<const eng::Sprite*> buttonSprites;
    std::vector<const eng::Sprite*> levelEndSprites;

    static bool IsLanguage(int which) { return which >= 0 && which < COUNT_LAN; }

    int GetLanguage() const { return curLang; }
    std::string GetLanguagePrefix() const { return dictPath[IsLanguage(curLang) ? curLang : LAN_EN]; }
    // Switches language, reloads the dictionary and the language's sprites. A number that is no
    // language is refused with a log line.
    void SetLanguage(int which);

    std::string GetLocalizedText(const std::string& key) { return GetLocalizedText(key, true); }
    // The translation of key, or "LOCTEXT MISSING (key)"; in Arabic, shaped for display unless
    // fixArabic is false.
    std::string GetLocalizedText(const std::string& key, bool fixArabic);
    // Arabic joined and put in display order, whatever the current language.
    static std::string FixArabic(const std::string& val);

    // The current language's button face, or null when no language is loaded or which is outside
    // the set. Missing art gives a placeholder.
    const eng::Sprite* GetButtonSprite(int which);
    // The level-end card LES_*, the same way.
    const eng::Sprite* GetLevelEndSprite(int which);
    // The unlock screen's picture of face number which, or null when none is drawn for it. The
    // same in every language: the pictures carry no words.
    const eng::Sprite* GetUnlockableSprite(int which);

    // curLang from the system's language and region.
    void DetectLanguage();
    // region is the device's, upper case ("CA").
    static int LanguageForSystem(eng::SystemLanguage language, const std::string& region);

    // Languages whose glyphs the base fonts lack.
    bool ReplaceFonts() const;
    // Languages whose gothic texts and severe credits need the larger layout.
    bool LargeGothic() const;
    bool LargeSevereCredits() const { return LargeGothic(); }
    // Languages whose timer texts sit lower.
    bool LargeTimer() const;

    // Logs every distinct character of the dictionary's values, sorted by code point, and their
    // count: the glyph list a font for this language must cover.
    void FindUniqueChars();

    // Reads dictionary JSON text. False with error for text that is not the dictionary's form;
    // items that are not two texts are skipped and named in skipped.
    static bool ParseDictionary(const std::string& json, LocalizationData& out, std::string& error,
                                std::vector<std::string>* skipped = nullptr);
    // The file a language's dictionary is read from.
    static std::string DictionaryFile(const std::string& code);

private:
    void LoadDictionary();
    void LoadSprites();
    // Sprite pointers die when the library forgets its sheets; reload them then.
    void RefreshSprites();

    int spritesLang = -1;  // the language the sprite sets belong to, -1 for none
    uint64_t spritesGeneration = 0;
};
