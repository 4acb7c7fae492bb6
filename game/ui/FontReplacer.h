#pragma once
// Swaps a text's font and layout for the languages the base fonts have no glyphs for. It works
// once at creation; texts that change language later call ReplaceFont again, which starts from
// the base layout each time so offsets never add up.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class TextMesh;
}
class LocalizationMaster;

class FontReplacer : public eng::Behaviour {
public:
    static constexpr int FONT_NORM = 0;
    static constexpr int FONT_SMALL = 1;
    static constexpr int FONT_BIG = 2;
    static constexpr int FONT_GOTH = 3;
    static constexpr int FONT_COUNT = 4;

    // One font of the table and the layout that goes with it; unset values stay as they are.
    struct FontChoice {
        const char* font = "";
        std::optional<int> fontSize = std::nullopt;
        std::optional<float> characterSize = std::nullopt;
        std::optional<float> lineSpacing = std::nullopt;
        float yOffset = 0;  // from basePos
    };

    eng::Ref<LocalizationMaster> lm;
    int baseFont = FONT_NORM;
    eng::Vector3 basePos;

    void Awake() override;

    // Recognises the base font by the font the text carries; other fonts leave baseFont alone.
    void ReadBaseFont();
    // Applies the current language's font for baseFont.
    void ReplaceFont();

    // The bitmap "-export" fonts measure their glyphs in tenths of the other fonts' units: a
    // characterSize of 10 on one of them draws as 1 does on a plain font.
    static constexpr float EXPORT_FONT_UNITS = 0.1f;

    // The choice for a language and base font; languages without their own fonts get the base ones.
    static const FontChoice& ChoiceFor(int language, int font);
    // The characterSize to give a text for the table's value in this font.
    static float EngineCharacterSize(const std::string& fontName, float tableValue);
    // Glyph height of a language's choice for a base font against that base font's own layout
    // (the one ReplaceFont starts from): how much larger the language draws that kind of text.
    static float GlyphScale(int language, int font);
    // The base font for a font resource name ("Fonts/Born2bSportyV2" or "Born2bSportyV2"), or -1.
    static int BaseFontOf(const std::string& fontName);

private:
    LocalizationMaster* FindLocalization();
};
