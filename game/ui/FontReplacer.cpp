/*
 * Gives a text the font and layout of the current language. Awake recognises the base font from
 * the text's font name, stores its number in baseFont, and calls ReplaceFont if the
 * LocalizationMaster wants fonts replaced; the component then switches itself off, and later
 * changes come through direct calls. ReplaceFont restores the base layout and lays the language's
 * table entry over it. GlyphScale reads the same tables to compare glyph heights with the base
 * font's.
 */
#include "game/ui/FontReplacer.h"

#include <array>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextMesh.h"
#include "game/state/LocalizationMaster.h"

GLANCE_COMPONENT(FontReplacer, eng::Behaviour) {
    r.Field("baseFont", &FontReplacer::baseFont)
        .Method("ReadBaseFont", &FontReplacer::ReadBaseFont)
        .Method("ReplaceFont", &FontReplacer::ReplaceFont);
}

namespace {

using Choice = FontReplacer::FontChoice;
using Row = std::array<Choice, FontReplacer::FONT_COUNT>;

// The base layouts every replacement starts from.
constexpr int NORM_FONT_SIZE = 160;
constexpr float NORM_LINE_SPACING = 0.85f;
constexpr int SMALL_FONT_SIZE = 160;
constexpr float SMALL_LINE_SPACING = 0.5f;

// The position in a row is the base font number, so the other rows must keep this order.
// BaseFontOf also recognises texts by these names, and GlyphScale divides by the heights of these
// entries.
const Row BASE_ROW = {{
    {.font = "Fonts/Born2bSportyV2"},
    {.font = "Fonts/koubit001wpercent"},
    {.font = "Fonts/big-font-extended-export"},
    {.font = "Fonts/Alagard-extended"},
}};

const Row RUSSIAN_ROW = {{
    {.font = "Fonts/Born2bSportyV2"},
    {.font = "Fonts/koubit001wpercent"},
    {.font = "Fonts/big-font-cyrillic-export"},
    {.font = "Fonts/Alagard-extended"},
}};

// A size or spacing left out of an entry is not reset to a default of the font: ReplaceFont then
// leaves the base layout's value or, where that sets none, the text's own.
const Row ARABIC_ROW = {{
    {.font = "Fonts/Arabic-Font-B2BS-Style", .fontSize = 160},
    {.font = "Fonts/FFSakhr-Regular"},
    {.font = "Fonts/arabic-large-chars-export"},
    {.font = "Fonts/arabic-callig-export", .characterSize = 10},
}};

const Row SIMPLIFIED_CHINESE_ROW = {{
    {.font = "Fonts/wenquanyi-14px-b2bs", .lineSpacing = 1},
    {.font = "Fonts/wenquanyi-11px-koubit", .fontSize = 80, .lineSpacing = 0.73f},
    {.font = "Fonts/chinese-big-characters-export", .yOffset = -18},
    {.font = "Fonts/chinese-simplified-intro-export", .characterSize = 10},
}};

const Row TRADITIONAL_CHINESE_ROW = {{
    {.font = "Fonts/wenquanyi-14px-b2bs", .fontSize = 160, .lineSpacing = 1},
    {.font = "Fonts/wenquanyi-11px-koubit", .fontSize = 80, .lineSpacing = 0.73f},
    {.font = "Fonts/chinese-big-characters-export", .yOffset = -18},
    {.font = "Fonts/chinese-traditional-intro-export", .characterSize = 10},
}};

const Row JAPANESE_ROW = {{
    {.font = "Fonts/PixelMplus12-Regular-b2bs", .fontSize = 120, .lineSpacing = 1},
    {.font = "Fonts/PixelMplus10-Regular-koubit", .fontSize = 100, .lineSpacing = 0.73f},
    {.font = "Fonts/japanese-big-chars-export"},
    {.font = "Fonts/japanese-16", .fontSize = 100, .characterSize = 1.6f},
}};

const Row KOREAN_ROW = {{
    {.font = "Fonts/neodgm-b2bs-narrow", .fontSize = 160},
    {.font = "Fonts/12px-korean-small-chars-export", .characterSize = 10, .lineSpacing = 0.73f},
    {.font = "Fonts/korean-big-chars-export", .yOffset = 6},
    {.font = "Fonts/korean-calligraphy-export", .characterSize = 10},
}};

// Languages without a row of their own, and unknown numbers, get the base fonts.
const Row& RowFor(int language) {
    switch (language) {
        case LocalizationMaster::LAN_RU:
            return RUSSIAN_ROW;
        case LocalizationMaster::LAN_AR:
            return ARABIC_ROW;
        case LocalizationMaster::LAN_SCH:
            return SIMPLIFIED_CHINESE_ROW;
        case LocalizationMaster::LAN_TCH:
            return TRADITIONAL_CHINESE_ROW;
        case LocalizationMaster::LAN_JA:
            return JAPANESE_ROW;
        case LocalizationMaster::LAN_KO:
            return KOREAN_ROW;
        default:
            return BASE_ROW;
    }
}

}  // namespace

const FontReplacer::FontChoice& FontReplacer::ChoiceFor(int language, int font) {
    const Row& row = RowFor(language);
    // An unknown font number takes the FONT_NORM entry, which keeps the index inside the row.
    return row[font >= 0 && font < FONT_COUNT ? font : FONT_NORM];
}

float FontReplacer::EngineCharacterSize(const std::string& fontName, float tableValue) {
    const std::string suffix = "-export";
    // The length is tested first: for a name shorter than the suffix the unsigned subtraction
    // would wrap to a huge position, and compare would throw.
    const bool exported =
        fontName.size() >= suffix.size() && fontName.compare(fontName.size() - suffix.size(), suffix.size(), suffix) == 0;
    return exported ? tableValue * EXPORT_FONT_UNITS : tableValue;
}

// Divides the height of the language's glyphs by that of the base font's, each being character
// size times font size. With no character size on either side, font size 120 against a base of 160
// gives 12 / 16 = 0.75.
float FontReplacer::GlyphScale(int language, int font) {
    const int f = font >= 0 && font < FONT_COUNT ? font : FONT_NORM;
    // The base layout's font size where ReplaceFont sets one, else the font's own.
    const int layoutSize = f == FONT_NORM ? NORM_FONT_SIZE : f == FONT_SMALL ? SMALL_FONT_SIZE : 0;
    auto height = [&](const FontChoice& c) {
        const int fontSize = c.fontSize ? *c.fontSize : layoutSize;
        // A size of 0 means that neither the entry nor the base layout sets one, so the loaded
        // face's own pixel size counts.
        const float size = fontSize > 0 ? static_cast<float>(fontSize) / 10.0f
                                        : static_cast<float>(eng::FontLibrary::Instance().Face(c.font).pixelSize);
        return (c.characterSize ? EngineCharacterSize(c.font, *c.characterSize) : 1.0f) * size;
    };
    const float base = height(BASE_ROW[static_cast<size_t>(f)]);
    // A base height of 0 gives no usable ratio, so the scale stays 1.
    return base > 0 ? height(ChoiceFor(language, f)) / base : 1.0f;
}

int FontReplacer::BaseFontOf(const std::string& fontName) {
    // The folder may be present or not in the text's font name. The names in BASE_ROW all start
    // with its 6 characters, so they are cut without a test.
    std::string name = fontName.rfind("Fonts/", 0) == 0 ? fontName.substr(6) : fontName;
    for (int f = 0; f < FONT_COUNT; ++f)
        if (name == std::string(BASE_ROW[f].font).substr(6)) return f;
    return -1;
}

LocalizationMaster* FontReplacer::FindLocalization() {
    // The lookup by name is repeated only as long as it has found nothing.
    if (!lm) {
        if (eng::GameObject* om = eng::GameObject::Find("OverMaster")) lm = om->GetComponent<LocalizationMaster>();
    }
    return lm.Get();
}

void FontReplacer::Awake() {
    FindLocalization();
    ReadBaseFont();
    // Must be read before ReplaceFont, which can move the text and measures the move from here.
    basePos = transform()->position();
    if (lm && lm->ReplaceFonts()) ReplaceFont();
    // Nothing to do per frame.
    SetEnabled(false);
}

void FontReplacer::ReadBaseFont() {
    eng::TextMesh* tm = GetComponent<eng::TextMesh>();
    if (!tm) return;
    int f = BaseFontOf(tm->font);
    // A text that already shows a replacement, such as an Arabic font, gives -1; baseFont then
    // keeps its value, so the text's original style is not lost.
    if (f >= 0) baseFont = f;
}

void FontReplacer::ReplaceFont() {
    eng::TextMesh* tm = GetComponent<eng::TextMesh>();
    if (!tm) {
        eng::Log::Once(eng::LogLevel::Warning, "fontreplacer:" + gameObject()->name,
                       "FontReplacer on '" + gameObject()->name + "' has no text to change");
        return;
    }
    // ChoiceFor would answer an unknown number with the FONT_NORM entry, so a text in some other
    // font is left alone here.
    if (baseFont < 0 || baseFont >= FONT_COUNT) return;
    // The base layout goes back first because an earlier language may have set values that the new
    // entry does not mention: a FONT_NORM text left at size 120 returns to 160.
    switch (baseFont) {
        case FONT_NORM:
            tm->fontSize = NORM_FONT_SIZE;
            tm->lineSpacing = NORM_LINE_SPACING;
            break;
        case FONT_SMALL:
            tm->characterSize = 1;
            tm->fontSize = SMALL_FONT_SIZE;
            tm->lineSpacing = SMALL_LINE_SPACING;
            break;
        case FONT_BIG:
            transform()->SetPosition(basePos);
            break;
        case FONT_GOTH:
            tm->characterSize = 1;
            break;
    }
    LocalizationMaster* l = FindLocalization();
    // Without a LocalizationMaster the text is treated as English.
    const FontChoice& c = ChoiceFor(l ? l->GetLanguage() : LocalizationMaster::LAN_EN, baseFont);
    tm->font = c.font;
    if (c.fontSize) tm->fontSize = *c.fontSize;
    if (c.characterSize) tm->characterSize = EngineCharacterSize(c.font, *c.characterSize);
    if (c.lineSpacing) tm->lineSpacing = *c.lineSpacing;
    // Counted from basePos, not from the current position, so that repeated calls do not add the
    // offset up: -18 stays -18.
    if (c.yOffset != 0) transform()->SetPosition(basePos + eng::Vector3{0, c.yOffset, 0});
}
