#pragma once
// The game's font resources mapped onto installed fonts, and text laid out and drawn with them.
// Glyphs a font lacks come from the fallback fonts (DejaVu, Noto, Noto Arabic, Noto CJK), so any
// script the game shows has glyphs. Strings are drawn left to right in the order given.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Sprite.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

struct FontFace {
    std::string resource;  // the game's name, without "Fonts/"
    std::string file;      // installed font file
    int faceIndex = 0;     // face inside a collection (.ttc)
    int pixelSize = 16;    // glyph height when a text asks for size 0
};

// A text laid out at one pixel size.
struct TextBlock {
    int width = 0, height = 0;
    int lineAdvance = 0;  // top of one line to the next, line spacing applied
    int fontHeight = 0;
    std::vector<int> lineWidths;
};

class FontLibrary {
public:
    static constexpr int FONT_PIXELS_MIN = 1;
    static constexpr int FONT_PIXELS_MAX = 512;
    static constexpr const char* FONT_DEFAULT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static FontLibrary& Instance();
    ~FontLibrary();

    // Every font resource the game names, with the file that stands in for it.
    static const std::vector<FontFace>& Table();
    // The face for a resource name ("Fonts/Born2bSportyV2" or "Born2bSportyV2"). Unknown names and
    // missing files fall back to DejaVu Sans, logged once.
    const FontFace& Face(const std::string& resourceName);

    // Whether the face or a fallback has a glyph for every character of the text.
    bool Covers(const FontFace& face, const std::string& utf8);

    // Splits at line breaks ("\n", "\r\n").
    static std::vector<std::string> SplitLines(const std::string& text);
    // False when no font can be opened; out is then empty.
    bool Layout(const FontFace& face, int pixels, const std::vector<std::string>& lines, float lineSpacing,
                TextBlock& out);
    // White glyphs on a transparent ARGB8888 surface laid out as Layout says, lines aligned
    // 0 left, 1 centre, 2 right. Null when there is nothing to draw.
    SurfacePtr Render(const FontFace& face, int pixels, const std::vector<std::string>& lines, float lineSpacing,
                      int alignment);

    // Fallback fonts open only once a text needs a glyph the fonts before them lack, so a game
    // shown in one language holds only that language's fonts.
    bool IsOpen(const std::string& file) const;
    size_t openCount() const { return fonts.size(); }
    // Closes every open font; they open again when next needed.
    void CloseAll();

private:
    FontLibrary();
    struct Run {
        TTF_Font* font;
        std::string text;
    };
    // The face's own font, then the fallbacks opened so far.
    struct Chain {
        const FontFace* face;
        int pixels;
        std::vector<TTF_Font*> fonts;
        size_t nextFallback = 0;
    };
    TTF_Font* Open(const std::string& file, int faceIndex, int pixels);
    Chain MakeChain(const FontFace& face, int pixels);
    // The first font of the chain with the glyph, opening fallbacks as far as needed; null if none has it.
    TTF_Font* FontFor(Chain& chain, uint32_t cp);
    std::vector<Run> Runs(Chain& chain, const std::string& line);
    static int RunWidth(const Run& r);

    bool ready = false;
    using Key = std::tuple<std::string, int, int>;
    struct OpenFont {
        TTF_Font* font;
        uint64_t lastUse;
    };
    std::map<Key, OpenFont> fonts;
    uint64_t useCounter = 0;
    std::map<std::string, FontFace> resolved;
};

}  // namespace eng
