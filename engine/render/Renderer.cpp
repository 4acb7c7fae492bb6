/*
 * Turns the world's cameras and renderer components into SDL drawing. Draw gathers and sorts the
 * components and masks, serves cameras with a target texture first, then draws the screen cameras
 * into passes that are copied to the window. DrawFrame draws unless this frame number is already
 * drawn, writes queued screenshots and presents; SaveScreenshot and ReadScreenPixel use the same
 * drawnFrame check. A null sdlRenderer means that creation failed or that Release has run, and the
 * drawing and reading calls then return early.
 */
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {
Renderer* gInstance = nullptr;
constexpr int BASE_SCALE_LARGE = 4;  // 1024 x 576 over the 256 x 144 view
constexpr int BASE_SCALE_SMALL = 2;  // 512 x 288
constexpr int BASE_LARGE_FROM_WIDTH = 1280;

// Clamping comes first, so a channel above 1 becomes 255 and does not wrap; 0.5 gives 127.5, which
// rounds to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Whether the machine has a GPU that GL could draw with. Without a render node Mesa can only
// rasterise in software, which costs more than SDL's own software renderer for the same picture.
bool HasGpuRenderNode() {
#ifdef __linux__
    // With an error code, a missing /dev/dri yields an empty range instead of an exception, and
    // the answer is no GPU.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

// Whether an accelerated SDL renderer is in fact a software GL (llvmpipe, softpipe, swrast).
bool SoftwareGl(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    // The prefix lets SDL's opengl, opengles and opengles2 drivers through; for others there is no
    // GL string to ask for.
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER_NAME)) : nullptr;
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(name, soft)) return true;
    return false;
}
}  // namespace

// One gathered component with its sort keys copied, so the comparison works on values that cannot
// change during the sort.
struct Renderer::Item {
    RendererComponent* r;
    int rank;
    int order;
    float z;
    uint64_t seq;
};

// Headless windows get a software renderer on their surface. Others try an accelerated one when a
// GPU is found or a driver is named, and fall back to software. On failure sdlRenderer stays null,
// errorText is set and the object does not become the instance.
Renderer::Renderer(Window& w) : window(w) {
    // SDL reads these hints when it creates textures and renderers, so they have to be set before
    // either exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Frame pacing is the window's, never the display's refresh.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (!window.isOpen()) {
        errorText = "the window is not open";
    } else if (window.headless()) {
        sdlRenderer = SDL_CreateSoftwareRenderer(window.surface());
    } else {
        // A driver asked for by name (SDL_RENDER_DRIVER) is used as it is.
        const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        bool named = asked && *asked;
        std::string why = named ? std::string("asked for ") + asked : "GPU";
        if (named || HasGpuRenderNode()) {
            sdlRenderer =
                SDL_CreateRenderer(window.sdlWindow(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            if (sdlRenderer && !named && SoftwareGl(sdlRenderer)) {
                SDL_DestroyRenderer(sdlRenderer);
                sdlRenderer = nullptr;
                why = "the only GL draws in software";
            }
        } else {
            why = "no GPU";
        }
        if (!sdlRenderer) {
            // The window's own framebuffer (shared memory on X11): SDL would otherwise probe GL for it.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            sdlRenderer = SDL_CreateRenderer(window.sdlWindow(), -1, SDL_RENDERER_SOFTWARE);
        }
        if (sdlRenderer) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(sdlRenderer, &info);
            Log::Debug(std::string("renderer: ") + (info.name ? info.name : "?") + " (" + why + ")");
        }
    }
    if (!sdlRenderer) {
        // The message about a window that is not open is kept, as SDL has no error of its own for
        // that case.
        if (errorText.empty()) errorText = std::string("cannot make a renderer: ") + SDL_GetError();
        Log::Error(errorText);
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer, &info);
    isSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Target pixels per world unit. An accelerated renderer uses 4 on devices wider than 1280 and
    // 2 otherwise, so a width of exactly 1280 gets 2.
    scale = isSoftware ? 1 : (window.deviceWidth() > BASE_LARGE_FROM_WIDTH ? BASE_SCALE_LARGE : BASE_SCALE_SMALL);
    cache = std::make_unique<TextureCache>(sdlRenderer);
    // The hook captures this, which is why the destructor clears it before anything else.
    window.SetCloseHook([this] { Release(); });
    gInstance = this;
}

Renderer::~Renderer() {
    window.SetCloseHook(nullptr);
    Release();
    if (gInstance == this) gInstance = nullptr;
}

// The cache goes first because destroying an SDL renderer also frees its textures. A second call
// finds both members null and does nothing, as when the hook has run before the destructor.
void Renderer::Release() {
    cache.reset();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    sdlRenderer = nullptr;
}

Renderer* Renderer::Instance() { return gInstance; }

void Renderer::SetRenderScale(int value) { scale = std::clamp(value, 1, RENDER_SCALE_MAX); }

void Renderer::Gather() {
    items.clear();
    RendererComponent::ForEach([&](RendererComponent* r) {
        if (!r->isActiveAndEnabled()) return;
        items.push_back({r, r->sortingLayerRank(), r->sortingOrder, r->transform()->position().z, r->creationOrder()});
    });
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.order != b.order) return a.order < b.order;
        // With equal rank and order, an item at z 5 is drawn before one at z 0, which then covers
        // it.
        if (a.z != b.z) return a.z > b.z;  // farther first
        // std::sort is not stable; without this last key, items that tie could swap places between
        // frames and flicker.
        return a.seq < b.seq;
    });
    masks.clear();
    SpriteMask::ForEachActive([&](SpriteMask* m) {
        MaskShape s;
        if (m->Shape(s)) masks.push_back(s);
    });
}

// Draws the camera's renderers into the current target, which is targetW x targetH pixels.
void Renderer::DrawCameraInto(Camera& cam, int targetW, int targetH, float screenH) {
    Rect view = cam.viewRect();
    Canvas canvas(sdlRenderer, *cache, targetW, targetH, view, cam.pixelRect(), screenH, Time::frameCount);
    canvas.SetMasks(&masks);
    for (const Item& it : items) {
        // Draw is virtual and may run component code, so each item is checked again just before
        // its turn.
        if (!it.r->IsAlive() || !cam.DrawsLayer(it.r->gameObject()->layer)) continue;
        Rect b = it.r->GetBounds();
        // Bounds count as nothing only when both sizes are zero. Rect::empty() would also drop a
        // straight horizontal or vertical line.
        if ((b.width == 0 && b.height == 0) || !b.Overlaps(view)) continue;
        it.r->Draw(canvas);
    }
    drawnCount += canvas.drawnCount();
}

// Draws the cameras that have a target texture, or with a non-null argument just those sharing
// that one. It works from the lists of the last Gather, so callers gather first. Cameras on one
// target draw over each other in allCameras order.
void Renderer::DrawTargetCameras(const RenderTexture* only) {
    for (Camera* cam : Camera::allCameras()) {
        RenderTexture* rt = cam->targetTextureResource();
        if (!rt || (only && rt != only)) continue;
        SDL_Texture* tex = cache->Target(*rt);
        if (!tex) continue;
        Rect pr = cam->pixelRect();
        if (pr.empty()) continue;
        SDL_SetRenderTarget(sdlRenderer, tex);
        // Camera rects run y up and SDL viewports y down: in a target 100 high, a rect at y 10
        // with height 30 starts at 100 - 40 = 60.
        SDL_Rect vp{static_cast<int>(pr.x), rt->height() - static_cast<int>(pr.y + pr.height),
                    static_cast<int>(pr.width), static_cast<int>(pr.height)};
        SDL_RenderSetViewport(sdlRenderer, &vp);
        if (cam->clearFlags == CameraClearFlags::SolidColor) {
            const Color& c = cam->backgroundColor;
            // SDL_RenderClear ignores the viewport and would wipe the other cameras' parts of the
            // target. A fill stays inside it, and with blending off it replaces the old pixels,
            // alpha included.
            SDL_SetRenderDrawBlendMode(sdlRenderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(sdlRenderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
            SDL_RenderFillRect(sdlRenderer, nullptr);
        }
        DrawCameraInto(*cam, vp.w, vp.h, static_cast<float>(rt->height()));
        SDL_RenderSetViewport(sdlRenderer, nullptr);
        rt->lastDrawnFrame = Time::frameCount;
    }
    SDL_SetRenderTarget(sdlRenderer, nullptr);
}

void Renderer::Draw() {
    if (!sdlRenderer) return;
    drawnCount = 0;
    drawnFrame = Time::frameCount;
    Gather();
    // These go before the screen cameras, so a sprite that shows a render texture gets this
    // frame's picture.
    DrawTargetCameras(nullptr);

    const int H = window.height();
    SDL_SetRenderTarget(sdlRenderer, nullptr);
    SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer);

    // Cameras with the same viewport and view size share one target, drawn over each other
    // like layers; it is scaled onto the screen once, opaque when its first camera cleared.
    struct Pass {
        bool open = false;
        Rect rect;
        int w = 0, h = 0;
        SDL_Texture* tex = nullptr;
        bool opaque = false;
    } pass;
    // Copies the open pass to the screen and closes it. With no pass open it does nothing, so it
    // can be called at each break and once more at the end.
    auto composite = [&] {
        if (!pass.open) return;
        pass.open = false;
        SDL_SetRenderTarget(sdlRenderer, nullptr);
        SDL_Rect dst{static_cast<int>(pass.rect.x), H - static_cast<int>(pass.rect.y + pass.rect.height),
                     static_cast<int>(pass.rect.width), static_cast<int>(pass.rect.height)};
        SDL_SetTextureBlendMode(pass.tex, pass.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(sdlRenderer, pass.tex, nullptr, &dst);
    };
    for (Camera* cam : Camera::allCameras()) {
        if (!cam->targetTexture.empty()) continue;
        Rect pr = cam->pixelRect();
        if (pr.empty()) continue;
        bool solid = cam->clearFlags == CameraClearFlags::SolidColor;
        const Color& bg = cam->backgroundColor;
        if (cam->cullingMask == 0) {
            // A camera that draws nothing only paints its rectangle (the letterbox's bars).
            if (!solid) continue;
            // The bar is painted straight onto the screen, so the pass so far must be put down
            // first; copied later, it would cover the bar.
            composite();
            SDL_Rect r{static_cast<int>(pr.x), H - static_cast<int>(pr.y + pr.height), static_cast<int>(pr.width),
                       static_cast<int>(pr.height)};
            SDL_SetRenderDrawBlendMode(sdlRenderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(sdlRenderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), Byte(bg.a));
            SDL_RenderFillRect(sdlRenderer, &r);
            continue;
        }
        Rect view = cam->viewRect();
        // A 256 x 144 view at scale 4 gives a 1024 x 576 target. Rounding absorbs float error in
        // the view size, and the minimum of 1 keeps the texture valid.
        int tw = std::max(1, static_cast<int>(std::lround(view.width * scale)));
        int th = std::max(1, static_cast<int>(std::lround(view.height * scale)));
        if (!pass.open || pass.rect != pr || pass.w != tw || pass.h != th) {
            composite();
            pass.tex = cache->CameraTarget(cam->creationOrder(), tw, th, Time::frameCount);
            // composite() has closed the previous pass, so after a skipped camera the next one
            // starts a new pass.
            if (!pass.tex) continue;
            pass = {true, pr, tw, th, pass.tex, solid};
            SDL_SetRenderTarget(sdlRenderer, pass.tex);
            // A pass of its own starts see-through, so what lies under it on the screen shows.
            if (!solid) {
                SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 0);
                SDL_RenderClear(sdlRenderer);
            }
        }
        if (solid) {
            // The clear covers the whole pass, so a solid camera that joins an open pass wipes
            // what earlier ones drew there. Alpha is fixed at 255, whatever the background colour
            // holds.
            SDL_SetRenderDrawColor(sdlRenderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
            SDL_RenderClear(sdlRenderer);
        }
        DrawCameraInto(*cam, tw, th, static_cast<float>(H));
    }
    composite();
    SDL_SetRenderTarget(sdlRenderer, nullptr);
    SDL_RenderFlush(sdlRenderer);
    cache->Trim(Time::frameCount);
}

void Renderer::DrawFrame() {
    if (!sdlRenderer) return;
    // A headless run has nobody watching, so it draws just when asked to draw every frame or when
    // a screenshot is queued.
    bool needed = !window.headless() || drawEveryFrame || !pendingShots.empty();
    if (!needed) return;
    if (drawnFrame != Time::frameCount) Draw();
    std::vector<std::string> shots;
    // Emptying the queue first means each path is tried once, even if saving fails.
    shots.swap(pendingShots);
    for (const std::string& path : shots) SaveNow(path);
    // Presenting comes after the screenshots because SDL leaves the back buffer's contents
    // undefined afterwards.
    if (!window.headless()) SDL_RenderPresent(sdlRenderer);
}

void Renderer::RequestScreenshot(const std::string& path) { pendingShots.push_back(path); }

bool Renderer::SaveScreenshot(const std::string& path) {
    if (!sdlRenderer) {
        Log::Error("cannot save screenshot " + path + ": no renderer");
        return false;
    }
    if (drawnFrame != Time::frameCount) Draw();
    return SaveNow(path);
}

bool Renderer::SaveNow(const std::string& path) {
    // SDL batches draw commands; unflushed ones would be missing from the surface that a headless
    // run saves directly.
    SDL_RenderFlush(sdlRenderer);
    int rc;
    if (window.headless()) {
        rc = IMG_SavePNG(window.surface(), path.c_str());
    } else {
        const int W = window.width(), H = window.height();
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        rc =
            shot ? SDL_RenderReadPixels(sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) : -1;
        if (rc == 0) rc = IMG_SavePNG(shot, path.c_str());
        // SDL_FreeSurface ignores null, so a failed allocation can share this path.
        SDL_FreeSurface(shot);
    }
    if (rc != 0) {
        Log::Error("cannot save screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    Log::Debug("screenshot saved: " + path);
    return true;
}

// Reads one pixel, counted from the top, of a texture or, for null, of the screen. It leaves the
// screen as the render target, and a failed read gives clear.
Color Renderer::ReadAt(SDL_Texture* target, int x, int yDown) {
    SDL_SetRenderTarget(sdlRenderer, target);
    SDL_Rect r{x, yDown, 1, 1};
    uint32_t p = 0;
    int rc = SDL_RenderReadPixels(sdlRenderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    SDL_SetRenderTarget(sdlRenderer, nullptr);
    if (rc != 0) return Color::clear();
    return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, (p >> 24) / 255.0f};
}

// Here y counts up from the bottom row. An unknown name, a position outside the target or a
// missing renderer gives clear.
Color Renderer::ReadPixel(const std::string& name, int x, int y) {
    RenderTexture* rt = RenderTexture::Find(name);
    // A camera's target exists once something asks for it.
    if (!rt)
        for (Camera* cam : Camera::allCameras())
            if (cam->targetTexture == name) rt = cam->targetTextureResource();
    if (!sdlRenderer || !rt || x < 0 || y < 0 || x >= rt->width() || y >= rt->height()) return Color::clear();
    // Windows draw every frame, so last frame's picture is there; headless runs draw it now.
    if (rt->lastDrawnFrame < Time::frameCount - 1 || rt->lastDrawnFrame < 0) {
        // A picture one frame old is accepted: drawn in frame 9, it serves frame 10 but is redrawn
        // in frame 11. The lists may stem from an earlier frame, so they are gathered anew.
        Gather();
        DrawTargetCameras(rt);
    }
    SDL_Texture* tex = cache->Target(*rt);
    if (!tex) return Color::clear();
    // Flips to SDL's rows: in a target 64 high, y 0 reads row 63.
    return ReadAt(tex, x, rt->height() - 1 - y);
}

Color Renderer::ReadScreenPixel(int x, int y) {
    const int W = window.width(), H = window.height();
    if (!sdlRenderer || x < 0 || y < 0 || x >= W || y >= H) return Color::clear();
    // Draws without presenting; DrawFrame then finds the frame number matching and does not draw
    // it again.
    if (drawnFrame != Time::frameCount) Draw();
    return ReadAt(nullptr, x, H - 1 - y);
}

}  // namespace eng
