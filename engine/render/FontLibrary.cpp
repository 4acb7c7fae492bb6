/*
 * Turns UTF-8 text into sizes and white glyph surfaces with SDL_ttf and fonts installed on the
 * system. Face resolves a resource name and remembers the answer, while Open keeps a bounded cache
 * of fonts by file, face index and pixel size. Layout and Render each build a chain that starts
 * with the face's own font, cut the lines into runs of one font and add up the run widths. Render
 * calls Layout first to size its surface, then repeats the same cut to draw. Chains hold plain
 * font pointers owned by the cache, so none may be used after CloseAll.
 */
#include "engine/render/FontLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr const char* DEJAVU = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* NOTO = "/usr/share/fonts/truetype/noto/";
constexpr const char* NOTO_CJK = "/usr/share/fonts/opentype/noto/";
// Faces inside the Noto CJK collections.
constexpr int CJK_JP = 0, CJK_KR = 1, CJK_SC = 2, CJK_TC = 3;
// Counted per file, face and size, so one file at three sizes takes three slots. It must not drop
// below five, the most one chain can hold (its own font and four fallbacks), or Open could close a
// font that chain still uses.
constexpr size_t OPEN_FONTS_MAX = 48;

std::string Dejavu(const char* f) { return std::string(DEJAVU) + f; }
std::string Noto(const char* f) { return std::string(NOTO) + f; }
std::string NotoCjk(const char* f) { return std::string(NOTO_CJK) + f; }

struct Fallback {
    std::string file;
    int faceIndex;
};

// Tried in order for glyphs the chosen font lacks.
const std::vector<Fallback>& Fallbacks() {
    // Order decides which font wins when several have a glyph. A Han character that gets as far as
    // the last entry takes its Japanese form, whatever the language of the text; the Chinese and
    // Korean entries of the table avoid this by naming their own face as the first font.
    static const std::vector<Fallback> list = {
        {Dejavu("DejaVuSans.ttf"), 0},
        {Noto("NotoSans-Regular.ttf"), 0},
        {Noto("NotoSansArabic-Regular.ttf"), 0},
        {NotoCjk("NotoSansCJK-Regular.ttc"), CJK_JP},
    };
    return list;
}

// The error_code overload reports an unreadable path as false instead of throwing.
bool Exists(const std::string& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

// Face matches the resource name exactly. Entries may share a file, face and size, as the extended
// and Cyrillic big fonts do, and then share one open font too.
const std::vector<FontFace>& FontLibrary::Table() {
    // The game's bitmap fonts have no Debian package; these installed fonts cover the same
    // scripts. Pixel sizes are those of the originals.
    static const std::vector<FontFace> table = {
        {"Born2bSportyV2", Dejavu("DejaVuSans.ttf"), 0, 16},
        {"koubit001wpercent", Dejavu("DejaVuSansCondensed.ttf"), 0, 11},
        {"big-font-extended-export", Dejavu("DejaVuSans-Bold.ttf"), 0, 32},
        {"big-font-extended-condensed-export", Dejavu("DejaVuSansCondensed-Bold.ttf"), 0, 32},
        {"big-font-cyrillic-export", Dejavu("DejaVuSans-Bold.ttf"), 0, 32},
        {"Alagard-extended", Dejavu("DejaVuSerif.ttf"), 0, 16},
        {"Arabic-Font-B2BS-Style", Noto("NotoSansArabic-Regular.ttf"), 0, 16},
        {"FFSakhr-Regular", Noto("NotoNaskhArabic-Regular.ttf"), 0, 11},
        {"arabic-large-chars-export", Noto("NotoSansArabic-Bold.ttf"), 0, 32},
        {"arabic-callig-export", Noto("NotoNaskhArabic-Bold.ttf"), 0, 16},
        {"wenquanyi-14px-b2bs", NotoCjk("NotoSansCJK-Regular.ttc"), CJK_SC, 14},
        {"wenquanyi-11px-koubit", NotoCjk("NotoSansCJK-Regular.ttc"), CJK_SC, 11},
        {"chinese-big-characters-export", NotoCjk("NotoSansCJK-Bold.ttc"), CJK_SC, 32},
        {"chinese-simplified-intro-export", NotoCjk("NotoSerifCJK-Regular.ttc"), CJK_SC, 16},
        {"chinese-traditional-intro-export", NotoCjk("NotoSerifCJK-Regular.ttc"), CJK_TC, 16},
        {"PixelMplus12-Regular-b2bs", NotoCjk("NotoSansCJK-Regular.ttc"), CJK_JP, 12},
        {"PixelMplus10-Regular-koubit", NotoCjk("NotoSansCJK-Regular.ttc"), CJK_JP, 10},
        {"japanese-big-chars-export", NotoCjk("NotoSansCJK-Bold.ttc"), CJK_JP, 32},
        {"japanese-16", NotoCjk("NotoSerifCJK-Regular.ttc"), CJK_JP, 16},
        {"neodgm-b2bs-narrow", NotoCjk("NotoSansCJK-Regular.ttc"), CJK_KR, 16},
        {"12px-korean-small-chars-export", NotoCjk("NotoSansCJK-Regular.ttc"), CJK_KR, 12},
        {"korean-big-chars-export", NotoCjk("NotoSansCJK-Bold.ttc"), CJK_KR, 32},
        {"korean-calligraphy-export", NotoCjk("NotoSerifCJK-Regular.ttc"), CJK_KR, 16},
    };
    return table;
}

FontLibrary& FontLibrary::Instance() {
    static FontLibrary lib;
    return lib;
}

// After a failed start the library stays usable: Open returns null, so Layout returns false and
// Render null.
FontLibrary::FontLibrary() {
    ready = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready) Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
}

// Fonts must be closed before TTF_Quit, which frees the library they depend on.
FontLibrary::~FontLibrary() {
    for (auto& [k, f] : fonts) TTF_CloseFont(f.font);
    fonts.clear();
    if (ready) TTF_Quit();
}

// The result is stored under the name as asked for, prefix included, so a warning path is walked
// once per spelling. The returned reference stays valid because map nodes do not move and entries
// are not erased.
const FontFace& FontLibrary::Face(const std::string& resourceName) {
    auto hit = resolved.find(resourceName);
    if (hit != resolved.end()) return hit->second;
    std::string name = resourceName;
    if (name.rfind("Fonts/", 0) == 0) name = name.substr(6);
    FontFace face{name, FONT_DEFAULT_FILE, 0, 16};
    const auto& table = Table();
    auto it = std::find_if(table.begin(), table.end(), [&](const FontFace& f) { return f.resource == name; });
    if (it != table.end()) {
        face = *it;
    } else if (!name.empty()) {
        // An empty name takes the default font silently.
        Log::Once(LogLevel::Warning, "font:" + name, "unknown font '" + resourceName + "': using DejaVu Sans");
    }
    if (!Exists(face.file)) {
        Log::Once(LogLevel::Warning, "fontfile:" + face.file,
                  "font file " + face.file + " is not installed: using DejaVu Sans");
        // Only the file and face change; the entry's pixel size is kept, so a missing 32 pixel
        // font is still replaced at 32.
        face.file = FONT_DEFAULT_FILE;
        face.faceIndex = 0;
    }
    return resolved.emplace(resourceName, face).first->second;
}

TTF_Font* FontLibrary::Open(const std::string& file, int faceIndex, int pixels) {
    if (!ready) return nullptr;
    Key key{file, faceIndex, pixels};
    auto it = fonts.find(key);
    if (it != fonts.end()) {
        it->second.lastUse = ++useCounter;
        return it->second.font;
    }
    // Evicts the font used longest ago. A chain's own fonts carry the newest use numbers, since
    // nothing else is opened while it is being filled, so they are not the ones closed here.
    if (fonts.size() >= OPEN_FONTS_MAX) {
        auto oldest = std::min_element(fonts.begin(), fonts.end(),
                                       [](auto& a, auto& b) { return a.second.lastUse < b.second.lastUse; });
        TTF_CloseFont(oldest->second.font);
        fonts.erase(oldest);
    }
    TTF_Font* f = Exists(file) ? TTF_OpenFontIndex(file.c_str(), pixels, faceIndex) : nullptr;
    // Failures are not cached: each later call tries the file again, though the error is logged
    // once.
    if (!f) {
        Log::Once(LogLevel::Error, "fontopen:" + file, "cannot open font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    // Left to right always: the text arrives in display order.
    TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
    fonts[key] = {f, ++useCounter};
    return f;
}

// The chain keeps a pointer to the face, which must outlive it. An empty font list means the
// face's own font did not open; callers give up then rather than start on the fallbacks.
FontLibrary::Chain FontLibrary::MakeChain(const FontFace& face, int pixels) {
    Chain chain{&face, pixels, {}, 0};
    if (TTF_Font* f = Open(face.file, face.faceIndex, pixels)) chain.fonts.push_back(f);
    return chain;
}

TTF_Font* FontLibrary::FontFor(Chain& chain, uint32_t cp) {
    for (TTF_Font* f : chain.fonts)
        if (TTF_GlyphIsProvided32(f, cp)) return f;
    const auto& fallbacks = Fallbacks();
    while (chain.nextFallback < fallbacks.size()) {
        // The index moves on before any check, so each fallback is tried at most once per chain.
        // With DejaVu Sans as the face, entry 0 is skipped as a duplicate; a Han character then
        // opens entries 1 and 2 in turn and is found in entry 3.
        const Fallback& fb = fallbacks[chain.nextFallback++];
        if (fb.file == chain.face->file && fb.faceIndex == chain.face->faceIndex) continue;
        if (!Exists(fb.file)) continue;
        TTF_Font* f = Open(fb.file, fb.faceIndex, chain.pixels);
        if (!f) continue;
        // Kept even when it lacks this glyph, as a later character may need it.
        chain.fonts.push_back(f);
        if (TTF_GlyphIsProvided32(f, cp)) return f;
    }
    return nullptr;
}

std::vector<FontLibrary::Run> FontLibrary::Runs(Chain& chain, const std::string& line) {
    std::vector<Run> runs;
    if (chain.fonts.empty()) return runs;
    const auto* s = reinterpret_cast<const uint8_t*>(line.data());
    int32_t i = 0, n = static_cast<int32_t>(line.size());
    while (i < n) {
        UChar32 cp;
        U8_NEXT(s, i, n, cp);
        // Malformed bytes become the replacement character, so the run text built below is valid
        // UTF-8.
        if (cp < 0) cp = 0xFFFD;
        if (cp < 0x20) continue;  // control characters have no glyph
        UErrorCode err = U_ZERO_ERROR;
        UScriptCode script = uscript_getScript(cp, &err);
        bool neutral = script == USCRIPT_COMMON || script == USCRIPT_INHERITED;
        TTF_Font* pick = nullptr;
        // Spaces, digits and marks stay with the run they sit in when its font has them.
        if (neutral && !runs.empty() && TTF_GlyphIsProvided32(runs.back().font, cp)) pick = runs.back().font;
        if (!pick) pick = FontFor(chain, static_cast<uint32_t>(cp));
        // No font has the glyph, so the first one draws its own missing-glyph mark and the
        // character still takes up space.
        if (!pick) pick = chain.fonts.front();
        if (runs.empty() || runs.back().font != pick) runs.push_back({pick, {}});
        char buf[4];
        int32_t len = 0;
        U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(buf), len, cp);
        runs.back().text.append(buf, len);
    }
    return runs;
}

// Stricter than Runs: malformed UTF-8 counts as not covered instead of being replaced. Control
// characters are ignored, so line breaks do not matter, and empty text is covered if the face
// opens. Asking may open fallback fonts.
bool FontLibrary::Covers(const FontFace& face, const std::string& utf8) {
    Chain chain = MakeChain(face, face.pixelSize);
    if (chain.fonts.empty()) return false;
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    int32_t i = 0, n = static_cast<int32_t>(utf8.size());
    while (i < n) {
        UChar32 cp;
        U8_NEXT(s, i, n, cp);
        if (cp < 0) return false;
        if (cp < 0x20) continue;
        if (!FontFor(chain, static_cast<uint32_t>(cp))) return false;
    }
    return true;
}

bool FontLibrary::IsOpen(const std::string& file) const {
    for (const auto& [key, f] : fonts)
        if (std::get<0>(key) == file) return true;
    return false;
}

// Resolved faces are kept, since they hold file names and no open fonts.
void FontLibrary::CloseAll() {
    for (auto& [k, f] : fonts) TTF_CloseFont(f.font);
    fonts.clear();
}

// Zero also stands for a run that cannot be measured; Render skips such runs.
int FontLibrary::RunWidth(const Run& r) {
    int w = 0, h = 0;
    if (r.text.empty() || TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Gives at least one line, even for empty text. "a\r\nb\n" becomes "a", "b" and an empty last
// line; a carriage return not followed by a newline stays in its line.
std::vector<std::string> FontLibrary::SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

bool FontLibrary::Layout(const FontFace& face, int pixels, const std::vector<std::string>& lines, float lineSpacing,
                         TextBlock& out) {
    out = {};
    pixels = std::clamp(pixels, FONT_PIXELS_MIN, FONT_PIXELS_MAX);
    Chain chain = MakeChain(face, pixels);
    if (chain.fonts.empty()) return false;
    out.fontHeight = TTF_FontHeight(chain.fonts.front());
    // Rounded to whole pixels: a line skip of 19 at spacing 1.5 is 28.5 and becomes 29.
    out.lineAdvance = static_cast<int>(std::lround(TTF_FontLineSkip(chain.fonts.front()) * lineSpacing));
    for (const std::string& line : lines) {
        int w = 0;
        for (const Run& r : Runs(chain, line)) w += RunWidth(r);
        out.lineWidths.push_back(w);
        out.width = std::max(out.width, w);
    }
    int n = static_cast<int>(lines.size());
    // Spacing counts only between lines: three lines with an advance of 19 and a font height of 17
    // need 19 * 2 + 17 = 55. The lower bound guards against small or negative spacing.
    out.height = std::max(0, out.lineAdvance * (n - 1) + out.fontHeight);
    return true;
}

SurfacePtr FontLibrary::Render(const FontFace& face, int pixels, const std::vector<std::string>& lines,
                               float lineSpacing, int alignment) {
    // Layout clamps its own copy; the chain built here must use the same size or the runs would
    // not fit the measured widths.
    pixels = std::clamp(pixels, FONT_PIXELS_MIN, FONT_PIXELS_MAX);
    TextBlock block;
    if (!Layout(face, pixels, lines, lineSpacing, block) || block.width <= 0 || block.height <= 0) return nullptr;
    Chain chain = MakeChain(face, pixels);
    // Transparent white, so blending glyph edges in never darkens them.
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    SDL_FillRect(out.get(), nullptr, 0x00FFFFFFu);
    int ascent = TTF_FontAscent(chain.fonts.front());
    for (size_t i = 0; i < lines.size(); ++i) {
        int lw = block.lineWidths[i];
        // In a block 100 wide, a line of 61 starts at 19 when centred and at 39 when right
        // aligned.
        int x = alignment == 1 ? (block.width - lw) / 2 : (alignment == 2 ? block.width - lw : 0);
        int top = static_cast<int>(i) * block.lineAdvance;
        for (const Run& r : Runs(chain, lines[i])) {
            int w = RunWidth(r);
            if (w <= 0) continue;
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(r.font, r.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (glyphs) {
                // Fallback fonts share the first font's baseline.
                SDL_Rect dst{x, top + ascent - TTF_FontAscent(r.font), glyphs->w, glyphs->h};
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(glyphs, nullptr, out.get(), &dst);
                SDL_FreeSurface(glyphs);
            }
            // Moves by the measured width even if rendering failed, so later runs keep the places
            // Layout gave them.
            x += w;
        }
    }
    return out;
}

}  // namespace eng
