/*
 * Opens and closes what the game draws on: an SDL window, or for a headless run a plain ARGB8888
 * surface in memory. Open fills either window or screen, and the size, DPI and full-screen queries
 * choose their answer by which one is there. Open also publishes the result to System and
 * gCurrent, and Close withdraws it again. Close runs from the destructor, at the start of Open and
 * on Open's later failures, so it copes with a half-opened window by testing each resource on its
 * own.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/platform/System.h"

namespace eng {
namespace {
// The window opened last, not owned. A second window that opens takes this over, and closing the
// first one then leaves it alone.
Window* gCurrent = nullptr;

// SDL can start its video subsystem without a display by picking one of these drivers, so a
// successful init proves nothing by itself. The subsystem must be up already: without it SDL
// reports no driver and this returns false.
bool RealVideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    std::string d = driver;
    return d != "dummy" && d != "offscreen" && d != "evdev";
}
}  // namespace

Window::~Window() { Close(); }

Window* Window::Current() { return gCurrent; }

bool Window::DisplayAvailable(std::string* reason) {
    // The probe may run before or after a window exists, so it remembers whether video was up and
    // leaves it that way.
    bool wasInited = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasInited && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (reason) *reason = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    bool ok = RealVideoDriver() && SDL_GetNumVideoDisplays() > 0;
    if (!ok && reason) {
        const char* driver = SDL_GetCurrentVideoDriver();
        *reason = std::string("no display (video driver '") + (driver ? driver : "none") + "')";
    }
    // Comes after the reason is built, because the driver's name is gone once the subsystem quits.
    if (!wasInited) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

bool Window::Open(const WindowSettings& settings, std::string& error) {
    // Reopening drops the old window first, even when the new settings are then refused.
    Close();
    if (settings.width < 1 || settings.height < 1 || settings.width > WINDOW_SIZE_MAX ||
        settings.height > WINDOW_SIZE_MAX) {
        error = "screen size " + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
                " is out of range";
        return false;
    }
    settingsValue = settings;
    if (settings.headless) {
        // No video subsystem at all: the software renderer draws on this surface.
        screen = SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!screen) {
            error = std::string("cannot make the headless screen: ") + SDL_GetError();
            return false;
        }
        deviceW = settings.width;
        deviceH = settings.height;
        fullScreenHeadless = true;
        // Read before ConfigureHeadless overwrites them; Close puts these values back.
        previousW = System::ScreenWidth();
        previousH = System::ScreenHeight();
        previousDpi = System::Dpi();
        System::ConfigureHeadless(settings.width, settings.height, settings.dpi);
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display (") + SDL_GetError() + "); run with --headless";
            return false;
        }
        // Set at once, so that Close in the failure branches below gives the subsystem back.
        videoInited = true;
        if (!RealVideoDriver()) {
            error = "no display; run with --headless";
            Close();
            return false;
        }
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            deviceW = mode.w;
            deviceH = mode.h;
        } else {
            deviceW = settings.width;
            deviceH = settings.height;
        }
        int w = settings.width, h = settings.height;
        // A 1080-pixel desktop gives 810 high and 1440 wide. A 300-pixel one would give 225, so
        // the minimum of 288 applies and the width is 512.
        if (!settings.sizeGiven) {
            // Three quarters of the desktop's height, at the game's 16:9.
            h = std::max(288, deviceH * 3 / 4);
            w = h * 16 / 9;
        }
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
        if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            Close();
            return false;
        }
        System::SetWindow(window);
        // A missing or broken icon is logged and the window still opens.
        if (!settings.iconPath.empty()) {
            if (SDL_Surface* icon = IMG_Load(settings.iconPath.c_str())) {
                SDL_SetWindowIcon(window, icon);
                SDL_FreeSurface(icon);
            } else {
                Log::Warning("window icon " + settings.iconPath + ": " + IMG_GetError());
            }
        }
    }
    open = true;
    framePacer.Reset();
    gCurrent = this;
    return true;
}

void Window::Close() {
    if (closeHook) {
        // The hook is moved out and cleared before it runs, so it runs once even if it calls Close
        // itself.
        auto hook = std::move(closeHook);
        closeHook = nullptr;
        hook();
    }
    if (window) {
        // System must let go before the window is destroyed, or it would keep a dangling pointer.
        // If another window has registered since, that one stays.
        if (System::Window() == window) System::SetWindow(nullptr);
        SDL_DestroyWindow(window);
    }
    window = nullptr;
    if (screen) {
        SDL_FreeSurface(screen);
        System::ConfigureHeadless(previousW, previousH, previousDpi);
    }
    screen = nullptr;
    // SDL counts subsystem inits, so this quit must match the one init made in Open.
    if (videoInited) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInited = false;
    open = false;
    if (gCurrent == this) gCurrent = nullptr;
}

int Window::width() const {
    // With neither a surface nor a window the size is 0.
    if (screen) return screen->w;
    int w = 0, h = 0;
    if (window) SDL_GetWindowSizeInPixels(window, &w, &h);
    return w;
}

int Window::height() const {
    if (screen) return screen->h;
    int w = 0, h = 0;
    if (window) SDL_GetWindowSizeInPixels(window, &w, &h);
    return h;
}

float Window::dpi() const {
    if (settingsValue.headless || settingsValue.dpiGiven)
        return settingsValue.dpi > 0 ? settingsValue.dpi : SYSTEM_DPI_FALLBACK;
    // System falls back when the display reports none.
    return System::Dpi();
}

bool Window::fullScreen() const {
    if (!window) return fullScreenHeadless;
    // The desktop full-screen flag contains this bit, so one test covers both kinds.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullScreen(bool value) {
    if (!window) {
        fullScreenHeadless = value;
        return;
    }
    // Desktop full screen: the display's mode is never changed.
    if (SDL_SetWindowFullscreen(window, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("cannot change full screen: ") + SDL_GetError());
}

void Window::SetPointerVisible(bool visible) { Cursor::SetVisible(visible); }
bool Window::pointerVisible() const { return Cursor::visible(); }
void Window::SetPointerConfined(bool confined) { Cursor::SetConfined(confined); }
bool Window::pointerConfined() const { return Cursor::confined(); }

double Window::PaceFrame() {
    // A fixed step makes game time independent of how fast the machine runs.
    if (settingsValue.headless) return WINDOW_FRAME_SECONDS;
    return framePacer.Pace();
}

}  // namespace eng
