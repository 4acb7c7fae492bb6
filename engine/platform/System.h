#pragma once
// What the game asks of the machine it runs on: language, screen, device, version; opening a
// link; quitting; window focus. Headless runs answer from the command line (--screen, --dpi) and
// fixed names, so every run repeats; a window answers from SDL.
#include <functional>
#include <string>

struct SDL_Window;

namespace eng {

// Device kinds, numbered as the game's analytics reports them.
enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

// The system languages the game tells apart; everything else is Other.
enum class SystemLanguage {
    Unknown,
    Arabic,
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    English,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Turkish,
    Other
};

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // Hz, 0 when unknown

    bool operator==(const Resolution&) const = default;
};

// Some displays report 0 (or nothing); the game divides by the DPI.
constexpr float SYSTEM_DPI_FALLBACK = 96.0f;
// A desktop's real size in inches makes the touch threshold formula negative; it is made for
// hand-held screens, so desktops pretend to be one.
constexpr float SYSTEM_DESKTOP_SCREEN_INCHES = 5.5f;
constexpr int SYSTEM_HEADLESS_WIDTH = 1920;
constexpr int SYSTEM_HEADLESS_HEIGHT = 1080;
constexpr float SYSTEM_HEADLESS_DPI = 400.0f;

class System {
public:
    // The screen a headless run pretends to have (a phone by default). dpi <= 0 reads as the fallback.
    static void ConfigureHeadless(int width, int height, float dpi);
    // The window the game runs in; null returns to headless answers.
    static void SetWindow(SDL_Window* window);
    static SDL_Window* Window();
    static bool Headless() { return Window() == nullptr; }

    // Language and region of the user's first preferred locale, lower-case language ("fr") and
    // upper-case region ("CA", or empty). No locale at all reads as English.
    static std::string LanguageCode();
    static std::string RegionCode();
    static SystemLanguage Language();
    // "fr_CA", "fr-CA", "zh-Hant" or "pt_BR.UTF-8" replaces the system's locale; "" restores it.
    static void SetLocaleOverride(const std::string& locale);

    // Dots per inch of the window's display; the fallback when the display reports none.
    static float Dpi();
    // The drawable size in pixels (headless: the configured screen).
    static int ScreenWidth();
    static int ScreenHeight();
    // The desktop's display mode, taken at the first query (headless: the configured screen).
    static Resolution CurrentResolution();
    // The screen size the touch threshold reads: a set value when given; in a window the desktop
    // default; headless, the configured screen's longer side over its DPI.
    static float ScreenSizeInches();
    // A value <= 0 (or not finite) removes the setting.
    static void SetScreenSizeInches(float inches);

    static std::string Version();
    static std::string DeviceModel();
    static std::string DeviceName();
    static DeviceType DeviceKind() { return DeviceType::Desktop; }
    static std::string OperatingSystem();

    // Only http and https links are opened; anything else is refused and logged, so data cannot
    // launch local files or programs. Headless runs log the link instead of opening it.
    static bool OpenURL(const std::string& url);
    static const std::string& LastOpenedUrl();

    // The main loop ends after the frame in which this is asked.
    static void Quit();
    static bool QuitRequested();

    static bool HasFocus();
    // Listeners hear every change of focus (not repeats), in the order they were added.
    static int AddFocusListener(std::function<void(bool focused)> listener);
    static void RemoveFocusListener(int handle);

    // Everything back to a fresh headless run; for tests.
    static void Reset();

private:
    friend class InputSystem;
    static void SetFocus(bool focused);
};

}  // namespace eng
