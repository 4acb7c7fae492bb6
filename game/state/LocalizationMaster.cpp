/*
 * Supplies the texts and sprites of the current language. SetLanguage is the way in: it sets
 * curLang, then loads the dictionary and the sprites for it. Text lookups read the dictionary in
 * memory, while the getters for button and level-end sprites first reload their lists if the
 * sprite library's generation has changed. DetectLanguage only chooses curLang and loads nothing,
 * so SetLanguage is still needed after it.
 */
#include "game/state/LocalizationMaster.h"

#include <unicode/utf8.h>

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextShaping.h"

GLANCE_COMPONENT(LocalizationMaster, eng::Behaviour) {
    r.Method("FindUniqueChars", &LocalizationMaster::FindUniqueChars);
}

// ---------------------------------------------------------------- dictionary

std::string LocalizationMaster::DictionaryFile(const std::string& code) {
    return eng::SceneLoader::AssetPath(std::string(LOC_DICTIONARY_PATH) + code + ".json");
}

// Fails only when the document as a whole has the wrong shape, and out is then empty. A bad entry
// is left out and noted in skipped, if given, so one mistake does not cost the whole language.
bool LocalizationMaster::ParseDictionary(const std::string& json, LocalizationData& out, std::string& error,
                                         std::vector<std::string>* skipped) {
    out.items.clear();
    // The false turns exceptions off; a syntax error gives a discarded value instead.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    // The order matters: indexing a value that is neither object nor null by name throws, and
    // indexing a missing key would insert it.
    if (!doc.is_object() || !doc.contains("items") || !doc["items"].is_array()) {
        error = "expected an object with the array \"items\"";
        return false;
    }
    const auto& items = doc["items"];
    out.items.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (!item.is_object() || !item.contains("key") || !item.contains("value") || !item["key"].is_string() ||
            !item["value"].is_string()) {
            // Counted from zero, so "item 2" is the third entry.
            if (skipped) skipped->push_back("item " + std::to_string(i) + " is not a key and value text");
            continue;
        }
        out.items.push_back({item["key"].get<std::string>(), item["value"].get<std::string>()});
    }
    return true;
}

void LocalizationMaster::LoadDictionary() {
    // Emptied first, so after a failed load the texts show as missing instead of staying in the
    // former language.
    localizedDict.clear();
    std::string file = DictionaryFile(GetLanguagePrefix());
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        eng::Log::Error("no dictionary at " + file + ": texts of " + GetLanguagePrefix() + " show as missing");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    LocalizationData data;
    std::string error;
    std::vector<std::string> skipped;
    if (!ParseDictionary(text.str(), data, error, &skipped)) {
        eng::Log::Error(file + ": " + error);
        return;
    }
    for (const std::string& s : skipped) eng::Log::Warning(file + ": " + s);
    localizedDict.reserve(data.items.size());
    // The value is moved into the dictionary but the key is copied, because the warning below
    // still needs it.
    for (LocalizationItem& item : data.items) {
        // A repeated key keeps its first value.
        if (!localizedDict.emplace(item.key, std::move(item.value)).second)
            eng::Log::Warning(file + ": the key '" + item.key + "' appears more than once; the first value is kept");
    }
}

void LocalizationMaster::SetLanguage(int which) {
    // A bad number changes nothing: the old language, its dictionary and its sprites all stay.
    if (!IsLanguage(which)) {
        eng::Log::Warning("no language number " + std::to_string(which) + "; keeping " + GetLanguagePrefix());
        return;
    }
    // Must come before both loads, which take the language from curLang.
    curLang = which;
    LoadDictionary();
    LoadSprites();
}

std::string LocalizationMaster::GetLocalizedText(const std::string& key, bool fixArabic) {
    std::string result;
    auto it = localizedDict.find(key);
    if (it != localizedDict.end())
        result = it->second;
    else
        result = LOC_MISSING_PREFIX + key + ")";
    // Shaped on each call, so the dictionary keeps the text as read; pass false for fixArabic to
    // get it unshaped.
    if (curLang == LAN_AR && fixArabic) result = FixArabic(result);
    return result;
}

std::string LocalizationMaster::FixArabic(const std::string& val) { return eng::ShapeArabicForDisplay(val); }

// Logs each distinct character used by the current dictionary's values, in code point order, and
// then their number. The values "add" and "deed" would give "ade" and 3.
void LocalizationMaster::FindUniqueChars() {
    std::set<UChar32> chars;
    for (const auto& [key, value] : localizedDict) {
        const auto* s = reinterpret_cast<const uint8_t*>(value.data());
        int32_t length = static_cast<int32_t>(value.size());
        for (int32_t i = 0; i < length;) {
            UChar32 c;
            // U8_NEXT moves i on by itself, which is why the loop has no step. It gives a negative
            // c for malformed bytes, and those are left out.
            U8_NEXT(s, i, length, c);
            if (c >= 0) chars.insert(c);
        }
    }
    std::string text;
    for (UChar32 c : chars) {
        uint8_t buf[U8_MAX_LENGTH];
        int32_t n = 0;
        // The unchecked form is enough, as the set holds only code points that U8_NEXT accepted.
        // U+00E9 takes two bytes, so n becomes 2.
        U8_APPEND_UNSAFE(buf, n, c);
        text.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
    }
    eng::Log::Info(text);
    eng::Log::Info(std::to_string(chars.size()));
}

// ---------------------------------------------------------------- sprites

void LocalizationMaster::LoadSprites() {
    eng::SpriteLibrary& lib = eng::SpriteLibrary::Instance();
    std::string n = std::to_string(curLang);
    buttonSprites = lib.SheetSprites(LOC_BUTTON_FACES_PATH + n);
    levelEndSprites = lib.SheetSprites(LOC_LEVEL_END_PATH + n);
    if (levelEndSprites.empty()) {
        // No art yet: one named placeholder per card, so the cards still show something.
        for (int i = 0; i < LOC_LEVEL_END_CARDS; ++i)
            levelEndSprites.push_back(lib.Get(LOC_LEVEL_END_PATH + n + "/" + std::to_string(i)));
    }
    // Language and generation are noted together with the lists; RefreshSprites compares the
    // generation to tell when the lists are stale.
    spritesLang = curLang;
    spritesGeneration = lib.generation();
}

void LocalizationMaster::RefreshSprites() {
    // A negative spritesLang means nothing has been loaded yet, so there is nothing to refresh.
    if (spritesLang >= 0 && spritesGeneration != eng::SpriteLibrary::Instance().generation()) LoadSprites();
}

const eng::Sprite* LocalizationMaster::GetButtonSprite(int which) {
    RefreshSprites();
    if (spritesLang < 0 || which < 0) return nullptr;
    // Without a sheet, each face is asked for by name: language 2 and face 3 give the path
    // followed by "2/3". There is no list here to limit which from above.
    if (buttonSprites.empty()) {
        return eng::SpriteLibrary::Instance().Get(LOC_BUTTON_FACES_PATH + std::to_string(spritesLang) + "/" +
                                                  std::to_string(which));
    }
    return static_cast<size_t>(which) < buttonSprites.size() ? buttonSprites[static_cast<size_t>(which)] : nullptr;
}

const eng::Sprite* LocalizationMaster::GetLevelEndSprite(int which) {
    RefreshSprites();
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (spritesLang < 0 || which < 0 || static_cast<size_t>(which) >= levelEndSprites.size()) return nullptr;
    return levelEndSprites[static_cast<size_t>(which)];
}

const eng::Sprite* LocalizationMaster::GetUnlockableSprite(int which) {
    if (which < 0) return nullptr;
    // Looked up afresh on each call and the same for all languages, so it needs no refresh.
    return eng::SpriteLibrary::Instance().Find(UNLOCKABLE_FACES_PATH + std::to_string(which));
}

// ---------------------------------------------------------------- language traits

bool LocalizationMaster::ReplaceFonts() const {
    // The range test relies on the order of the language numbers: whatever lies from LAN_SCH to
    // LAN_KO counts, so a number added between them joins all three of these tests.
    return curLang == LAN_RU || curLang == LAN_AR || (curLang >= LAN_SCH && curLang <= LAN_KO);
}

bool LocalizationMaster::LargeGothic() const { return curLang == LAN_AR || (curLang >= LAN_SCH && curLang <= LAN_KO); }

bool LocalizationMaster::LargeTimer() const { return curLang >= LAN_SCH && curLang <= LAN_KO; }

// ---------------------------------------------------------------- first launch

void LocalizationMaster::DetectLanguage() {
    curLang = LanguageForSystem(eng::System::Language(), eng::System::RegionCode());
}

int LocalizationMaster::LanguageForSystem(eng::SystemLanguage language, const std::string& region) {
    using L = eng::SystemLanguage;
    switch (language) {
        case L::Arabic:
            return LAN_AR;
        case L::ChineseSimplified:
            return LAN_SCH;
        case L::ChineseTraditional:
            return LAN_TCH;
        case L::Dutch:
            return LAN_DU;
        case L::French:
            // Region matters for French alone: "CA" gives LAN_FRCA, and any other region, or none,
            // gives LAN_FR.
            return region == "CA" ? LAN_FRCA : LAN_FR;
        case L::German:
            return LAN_GE;
        case L::Italian:
            return LAN_IT;
        case L::Japanese:
            return LAN_JA;
        case L::Korean:
            return LAN_KO;
        case L::Portuguese:
            return LAN_PTBR;
        case L::Russian:
            return LAN_RU;
        case L::Spanish:
            return LAN_SP;
        case L::Turkish:
            return LAN_TU;
        // English itself and every system language not listed above end here.
        default:
            return LAN_EN;
    }
}
