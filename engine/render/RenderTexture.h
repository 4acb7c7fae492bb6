#pragma once
// A named off-screen target that a camera draws into and a sprite ("RenderTexture/<name>") shows.
// The resource is plain data; each Renderer keeps the matching texture.
#include <cstdint>
#include <string>

namespace eng {

class RenderTexture {
public:
    static constexpr int RENDER_TEXTURE_MAX = 4096;

    // The target of that name, or null.
    static RenderTexture* Find(const std::string& name);
    // The target of that name, made on first use; a later call with another size resizes it.
    // Sizes are clamped to 1..RENDER_TEXTURE_MAX.
    static RenderTexture* GetOrCreate(const std::string& name, int width, int height);
    static void Release(const std::string& name);

    const std::string& name() const { return nameValue; }
    int width() const { return w; }
    int height() const { return h; }
    // Changes whenever the size does, so renderers know to remake their texture.
    uint64_t version() const { return ver; }

    // The frame this target was last drawn into (-1: never).
    long lastDrawnFrame = -1;

private:
    std::string nameValue;
    int w = 1, h = 1;
    uint64_t ver = 0;
};

}  // namespace eng
