#pragma once
// The textures one SDL renderer draws with: sprite sheets and their tone masks, render targets,
// rendered texts, and the scratch and per-camera targets of the frame.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class RenderTexture;
struct FontFace;

class TextureCache {
public:
    struct SheetTextures {
        SDL_Texture* art = nullptr;
        std::array<SDL_Texture*, TONE_COUNT> tones{};
        SDL_Texture* silhouette = nullptr;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;  // white glyphs; null when the text draws nothing
        int width = 0, height = 0;
    };
    // Rendered texts not drawn for this many frames are let go once the cache is large.
    static constexpr long TEXT_KEEP_FRAMES = 120;
    static constexpr size_t TEXT_CACHE_SOFT_MAX = 256;

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const SheetTextures* Sheet(const SpriteSheet& sheet);
    // The texture of a render target, remade when its size changed; null if it cannot be made.
    SDL_Texture* Target(const RenderTexture& rt);
    // A text rendered at a pixel size, white, cached by (text, font, size, spacing, alignment).
    const TextTexture& Text(const std::string& text, const FontFace& face, int pixels, float lineSpacing, int alignment,
                            long frame);
    // A camera's own drawing target of a size (kept between frames for cameras that never clear).
    SDL_Texture* CameraTarget(uint64_t cameraOrder, int width, int height, long frame);
    // A streaming texture at least this large, for pixels composed on the CPU.
    SDL_Texture* Scratch(int width, int height);
    // Lets go of what the last frames did not use.
    void Trim(long frame);

    size_t textCount() const { return texts.size(); }
    size_t sheetCount() const { return sheets.size(); }
    bool HasSheet(uint64_t sheetId) const { return sheets.count(sheetId) != 0; }

private:
    SDL_Texture* FromSurface(SDL_Surface* s);
    SDL_Renderer* renderer;
    std::unordered_map<uint64_t, SheetTextures> sheets;
    uint64_t sheetsGeneration = 0;
    struct TargetEntry {
        SDL_Texture* texture;
        uint64_t version;
    };
    std::map<std::string, TargetEntry> targets;
    using TextKey = std::tuple<std::string, std::string, int, int, float, int>;
    struct TextEntry {
        TextTexture value;
        long lastUse;
    };
    std::map<TextKey, TextEntry> texts;
    struct CameraEntry {
        SDL_Texture* texture;
        int width, height;
        long lastUse;
    };
    std::unordered_map<uint64_t, CameraEntry> cameraTargets;
    SDL_Texture* scratch = nullptr;
    int scratchW = 0, scratchH = 0;
};

}  // namespace eng
