#pragma once
// The game's window, or a window-less screen for headless runs, and the 60 fps frame pacing.
// An open window registers with System, so the screen queries (System::ScreenWidth, Dpi, ...)
// and the pointer (Cursor) answer for it.
#include <chrono>
#include <functional>
#include <string>

#include "engine/platform/FramePacer.h"

struct SDL_Window;
struct SDL_Surface;

namespace eng {

struct WindowSettings {
    bool headless = false;
    int width = 1920, height = 1080;  // the headless screen; a window's size when sizeGiven
    bool sizeGiven = false;
    float dpi = 400;  // headless, or overriding the display's when dpiGiven
    bool dpiGiven = false;
    bool fullScreen = false;
    std::string title = "Glance";
    std::string iconPath;  // an image for the window's icon; none when empty or unreadable
};

class Window {
public:
    static constexpr double WINDOW_FRAME_SECONDS = 1.0 / 60.0;
    static constexpr int WINDOW_SIZE_MAX = 16384;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Whether a real window can be opened here; reason says why not, in one line.
    static bool DisplayAvailable(std::string* reason = nullptr);

    // Opens a window, or in headless mode an ARGB8888 screen surface; error is one line.
    bool Open(const WindowSettings& settings, std::string& error);
    void Close();
    bool isOpen() const { return open; }
    bool headless() const { return settingsValue.headless; }
    // The open window, or null.
    static Window* Current();

    SDL_Window* sdlWindow() const { return window; }
    SDL_Surface* surface() const { return screen; }  // the headless screen

    // Drawable size in pixels (a high-density display counts its real pixels).
    int width() const;
    int height() const;
    // The desktop's resolution when the window opened (the headless screen size without one).
    int deviceWidth() const { return deviceW; }
    int deviceHeight() const { return deviceH; }
    float dpi() const;
    bool fullScreen() const;
    void SetFullScreen(bool value);

    // The system pointer, through Cursor.
    void SetPointerVisible(bool visible);
    bool pointerVisible() const;
    // Keeps the system pointer inside the window.
    void SetPointerConfined(bool confined);
    bool pointerConfined() const;

    // Waits out the rest of a 1/60 s frame, whatever the display's refresh rate, and returns the
    // measured length of the frame that just ended. Headless runs never wait.
    double PaceFrame();
    // The window's pacer: frames paced and dropped.
    FramePacer& pacer() { return framePacer; }

    // Called by Close before the window goes, so whoever draws into it lets go first.
    void SetCloseHook(std::function<void()> hook) { closeHook = std::move(hook); }

private:
    using Clock = std::chrono::steady_clock;
    WindowSettings settingsValue;
    bool open = false;
    bool videoInited = false;
    SDL_Window* window = nullptr;
    SDL_Surface* screen = nullptr;
    int deviceW = 0, deviceH = 0;
    bool fullScreenHeadless = false;
    // The headless screen System answered with before this window, restored on close.
    int previousW = 0, previousH = 0;
    float previousDpi = 0;
    FramePacer framePacer{
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(WINDOW_FRAME_SECONDS))};
    std::function<void()> closeHook;
};

}  // namespace eng
