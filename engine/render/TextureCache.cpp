/*
 * Makes and keeps the SDL textures that drawing needs, each kind under its own key: sheets by id,
 * render targets by name, texts by content and layout, camera targets by order, plus one scratch
 * texture. The lookups create a texture on first use and the cache owns what they return, so
 * callers must not destroy it. Texts and camera targets carry the frame of their last use; Trim
 * uses it, and the sprite library's generation, to free what is no longer wanted.
 */
#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {

TextureCache::TextureCache(SDL_Renderer* r) : renderer(r) {}

// Must run before the renderer is destroyed, because SDL_DestroyRenderer frees that renderer's
// textures itself.
TextureCache::~TextureCache() {
    for (auto& [id, s] : sheets) {
        SDL_DestroyTexture(s.art);
        for (SDL_Texture* t : s.tones) SDL_DestroyTexture(t);
        SDL_DestroyTexture(s.silhouette);
    }
    for (auto& [n, t] : targets) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : texts) SDL_DestroyTexture(t.value.texture);
    for (auto& [k, c] : cameraTargets) SDL_DestroyTexture(c.texture);
    SDL_DestroyTexture(scratch);
}

SDL_Texture* TextureCache::FromSurface(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    if (!t) {
        Log::Once(LogLevel::Error, "texture", std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

const TextureCache::SheetTextures* TextureCache::Sheet(const SpriteSheet& sheet) {
    auto it = sheets.find(sheet.id);
    if (it != sheets.end()) return &it->second;
    // Textures that cannot be made stay null in the stored entry, so a failing sheet is not tried
    // again on each call.
    SheetTextures t;
    t.art = FromSurface(sheet.art.get());
    for (int i = 0; i < TONE_COUNT; ++i) t.tones[i] = FromSurface(sheet.tones[i].get());
    t.silhouette = FromSurface(sheet.silhouette.get());
    return &sheets.emplace(sheet.id, t).first->second;
}

SDL_Texture* TextureCache::Target(const RenderTexture& rt) {
    auto it = targets.find(rt.name());
    // A changed version means the stored texture is out of date; it is replaced, and its contents
    // are lost.
    if (it != targets.end() && it->second.version == rt.version()) return it->second.texture;
    if (it != targets.end()) {
        SDL_DestroyTexture(it->second.texture);
        targets.erase(it);
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, rt.width(), rt.height());
    if (!t) {
        Log::Once(LogLevel::Error, "rt:" + rt.name(),
                  "cannot make render target '" + rt.name() + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // A new target starts transparent.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    // The current target is put back afterwards, so this can be called in the middle of drawing to
    // another one.
    SDL_SetRenderTarget(renderer, t);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, previous);
    targets[rt.name()] = {t, rt.version()};
    return t;
}

const TextureCache::TextTexture& TextureCache::Text(const std::string& text, const FontFace& face, int pixels,
                                                    float lineSpacing, int alignment, long frame) {
    // The key holds what changes the pixels; colour is left out because it is applied at draw
    // time, so a shadow and its text share one texture.
    TextKey key{text, face.file, face.faceIndex, pixels, lineSpacing, alignment};
    auto it = texts.find(key);
    if (it == texts.end()) {
        TextEntry e{{}, frame};
        SurfacePtr s =
            FontLibrary::Instance().Render(face, pixels, FontLibrary::SplitLines(text), lineSpacing, alignment);
        // A failed rendering is stored too, with a null texture, so it is not repeated each frame.
        if (s) {
            e.value.texture = FromSurface(s.get());
            e.value.width = s->w;
            e.value.height = s->h;
        }
        it = texts.emplace(std::move(key), e).first;
    }
    it->second.lastUse = frame;
    return it->second.value;
}

SDL_Texture* TextureCache::CameraTarget(uint64_t cameraOrder, int width, int height, long frame) {
    auto it = cameraTargets.find(cameraOrder);
    if (it != cameraTargets.end() && it->second.width == width && it->second.height == height) {
        it->second.lastUse = frame;
        return it->second.texture;
    }
    // A changed size replaces the texture; an unchanged one keeps its old pixels, as only a new
    // target is cleared here.
    if (it != cameraTargets.end()) {
        SDL_DestroyTexture(it->second.texture);
        cameraTargets.erase(it);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        Log::Once(LogLevel::Error, "cameraTarget", std::string("cannot make a camera target: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, t);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, previous);
    cameraTargets[cameraOrder] = {t, width, height, frame};
    return t;
}

SDL_Texture* TextureCache::Scratch(int width, int height) {
    if (scratch && width <= scratchW && height <= scratchH) return scratch;
    SDL_DestroyTexture(scratch);
    // Each side grows separately and never shrinks while creation succeeds: a first request for
    // 100 by 40 makes 100 by 64, and 50 by 200 after it makes 100 by 200. The texture may thus be
    // larger than asked.
    scratchW = std::max({width, scratchW, 64});
    scratchH = std::max({height, scratchH, 64});
    scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scratchW, scratchH);
    if (scratch) {
        SDL_SetTextureScaleMode(scratch, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_BLEND);
    } else {
        // Zero sizes let the next call start afresh from its own request.
        scratchW = scratchH = 0;
    }
    return scratch;
}

void TextureCache::Trim(long frame) {
    // The sprite library freed sheets: their textures go with them.
    const SpriteLibrary& lib = SpriteLibrary::Instance();
    // An unchanged generation means no sheet was freed, so the walk can be skipped.
    if (lib.generation() != sheetsGeneration) {
        sheetsGeneration = lib.generation();
        for (auto it = sheets.begin(); it != sheets.end();) {
            if (lib.SheetAlive(it->first)) {
                ++it;
                continue;
            }
            SDL_DestroyTexture(it->second.art);
            for (SDL_Texture* t : it->second.tones) SDL_DestroyTexture(t);
            SDL_DestroyTexture(it->second.silhouette);
            it = sheets.erase(it);
        }
    }
    // The limit is soft: texts used within TEXT_KEEP_FRAMES stay even above it, and below it old
    // ones stay as well.
    if (texts.size() > TEXT_CACHE_SOFT_MAX) {
        for (auto it = texts.begin(); it != texts.end();) {
            if (frame - it->second.lastUse > TEXT_KEEP_FRAMES) {
                SDL_DestroyTexture(it->second.value.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Camera targets have no such limit and go once they have been idle for more than the same
    // number of frames.
    for (auto it = cameraTargets.begin(); it != cameraTargets.end();) {
        if (frame - it->second.lastUse > TEXT_KEEP_FRAMES) {
            SDL_DestroyTexture(it->second.texture);
            it = cameraTargets.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
