#pragma once
// Draws the frame: every enabled camera by depth, each into its own target at the render scale,
// then scaled into its viewport on the screen with nearest-neighbour filtering. Headless runs
// draw only when a screenshot or a pixel read-back needs it.
//
// Usage by the app:  Renderer renderer(window);  world.onDraw = [&] { renderer.DrawFrame(); };
// The Renderer must not outlive its Window (closing the window releases it).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Camera;
class RendererComponent;
class RenderTexture;
class TextureCache;
class Window;
struct MaskShape;

class Renderer {
public:
    static constexpr int RENDER_SCALE_MAX = 8;

    explicit Renderer(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer of the open window, or null.
    static Renderer* Instance();
    bool ok() const { return sdlRenderer != nullptr; }
    const std::string& error() const { return errorText; }
    // True when drawing in software (headless, or no GPU).
    bool software() const { return isSoftware; }
    SDL_Renderer* sdl() const { return sdlRenderer; }

    // World pixels per unit in the cameras' targets: 1 in software, the base resolution's factor
    // (4 for 1024 x 576, 2 for 512 x 288) with a GPU. Clamped to 1..RENDER_SCALE_MAX.
    int renderScale() const { return scale; }
    void SetRenderScale(int value);

    // Headless runs skip frames nobody looks at; this makes them draw every frame (benchmarks).
    void SetDrawEveryFrame(bool value) { drawEveryFrame = value; }

    // Draws the frame (when needed), takes pending screenshots, and shows it in a window.
    void DrawFrame();
    // Saves the next drawn frame as a PNG.
    void RequestScreenshot(const std::string& path);
    // Draws this frame now if it was not drawn yet and saves it; false (logged) on failure.
    bool SaveScreenshot(const std::string& path);

    // One pixel of a render target, (0, 0) at the bottom-left; drawn first when stale.
    // Clear (0, 0, 0, 0) for an unknown target or coordinates outside it.
    Color ReadPixel(const std::string& renderTexture, int x, int y);
    // One screen pixel, y up, of this frame (drawn first when needed).
    Color ReadScreenPixel(int x, int y);

    // The textures it holds (for checks of what a scene keeps).
    const TextureCache& textures() const { return *cache; }

    // What the last drawn frame did.
    int lastDrawnCount() const { return drawnCount; }
    long lastDrawnFrame() const { return drawnFrame; }

private:
    struct Item;
    void Release();
    void Draw();
    void Gather();
    void DrawCameraInto(Camera& cam, int targetW, int targetH, float screenH);
    void DrawTargetCameras(const RenderTexture* only);
    bool SaveNow(const std::string& path);
    Color ReadAt(SDL_Texture* target, int x, int yDown);

    Window& window;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<TextureCache> cache;
    std::string errorText;
    bool isSoftware = true;
    int scale = 1;
    bool drawEveryFrame = false;
    std::vector<std::string> pendingShots;
    std::vector<Item> items;
    std::vector<MaskShape> masks;
    int drawnCount = 0;
    long drawnFrame = -1;
};

}  // namespace eng
