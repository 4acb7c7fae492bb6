/*
 * Answers what the rest of the engine asks about its surroundings: locale, display size and
 * density, host name, focus and the request to quit. All of it rests on one State per process,
 * reached through S() and changed without locking. Once SetWindow has supplied a window, display
 * answers come from SDL; until then they come from the values ConfigureHeadless stored. The locale
 * follows its own path: an override if one is set, else the system's preferred list, parsed afresh
 * on each query.
 */
#include "engine/platform/System.h"

#include "engine/core/ListenerList.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"

namespace eng {
namespace {

struct Locale {
    std::string language;  // lower case
    std::string script;    // "Hant", "Hans" or empty
    std::string region;    // upper case
};

struct State {
    SDL_Window* window = nullptr;
    int headlessW = SYSTEM_HEADLESS_WIDTH, headlessH = SYSTEM_HEADLESS_HEIGHT;
    float headlessDpi = SYSTEM_HEADLESS_DPI;
    bool localeOverridden = false;
    Locale localeOverride;
    bool desktopTaken = false;
    Resolution desktop;
    float screenInches = 0;  // 0: not set
    std::string lastUrl;
    bool quit = false;
    bool focused = true;
    ListenerList<bool> focusListeners;
};

// Built on first call, so it can be used from other static initialisers whatever their order.
State& S() {
    static State s;
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters because std::tolower is undefined for negative values, which bytes above
    // 0x7f are where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// "pt_BR.UTF-8", "zh-Hant-TW", "sr@latin": language, optional 4-letter script, optional region.
Locale ParseLocale(std::string_view text) {
    // Drops encoding and modifier: "pt_BR.UTF-8" leaves "pt_BR". With neither present the search
    // gives npos and the whole text stays.
    text = text.substr(0, text.find_first_of(".@"));
    Locale l;
    std::size_t start = 0;
    int part = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("_-", start);
        std::string_view tag = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // A four-letter tag counts as a script only before any region, so "zh-Hant-TW" gives zh,
        // Hant, TW while "pt_BR" gives pt, no script, BR. Tags after the region are ignored.
        if (part == 0)
            l.language = Lower(tag);
        else if (tag.size() == 4 && l.script.empty() && l.region.empty())
            l.script = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(tag[0])))) +
                       Lower(tag.substr(1));
        else if (l.region.empty())
            l.region = Upper(tag);
        ++part;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // "C.UTF-8" and "POSIX" name no language; the empty result makes LanguageCode answer "en".
    if (l.language == "c" || l.language == "posix") return {};
    return l;
}

Locale CurrentLocale() {
    if (S().localeOverridden) return S().localeOverride;
    Locale l;
    // Only the first preference is used. Its text is copied into l before the list is freed, and a
    // null list leaves the locale empty.
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        if (list[0].language) {
            std::string text = list[0].language;
            if (list[0].country) text += std::string("_") + list[0].country;
            l = ParseLocale(text);
        }
        SDL_free(list);
    }
    return l;
}

// Zero, negative, NaN and infinite densities become the fallback, so ScreenSizeInches can divide
// by the result.
float ValidDpi(float dpi) { return std::isfinite(dpi) && dpi > 0 ? dpi : SYSTEM_DPI_FALLBACK; }

int DisplayIndex() {
    int i = S().window ? SDL_GetWindowDisplayIndex(S().window) : 0;
    return i < 0 ? 0 : i;
}

// Case-insensitive scheme check without a URL parser: the scheme is everything up to the first ':'.
bool IsWebLink(const std::string& url) {
    // Refuses spaces and control characters anywhere in the link. Without the cast, UTF-8 bytes
    // would be negative where char is signed and be refused too.
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        return false;
    std::string lower = Lower(url);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace

void System::ConfigureHeadless(int width, int height, float dpi) {
    S().headlessW = std::max(width, 1);
    S().headlessH = std::max(height, 1);
    // Stored unchecked; ValidDpi screens it at each read.
    S().headlessDpi = dpi;
}

void System::SetWindow(SDL_Window* window) {
    S().window = window;
    // The cached desktop mode belonged to the previous window's display, so the next
    // CurrentResolution asks again.
    S().desktopTaken = false;
}
SDL_Window* System::Window() { return S().window; }

std::string System::LanguageCode() {
    Locale l = CurrentLocale();
    return l.language.empty() ? "en" : l.language;
}

std::string System::RegionCode() { return CurrentLocale().region; }

SystemLanguage System::Language() {
    Locale l = CurrentLocale();
    const std::string& lang = l.language;
    if (lang.empty() || lang == "en") return SystemLanguage::English;
    if (lang == "zh") {
        // An explicit script outranks the region: "zh_TW" is traditional, "zh-Hans-TW" simplified,
        // and plain "zh" simplified.
        bool traditional =
            l.script == "Hant" || (l.script.empty() && (l.region == "TW" || l.region == "HK" || l.region == "MO"));
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    static const std::pair<const char*, SystemLanguage> table[] = {
        {"ar", SystemLanguage::Arabic},  {"nl", SystemLanguage::Dutch},      {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},  {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},  {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
        {"es", SystemLanguage::Spanish}, {"tr", SystemLanguage::Turkish},
    };
    for (const auto& [code, language] : table)
        if (lang == code) return language;
    return SystemLanguage::Other;
}

void System::SetLocaleOverride(const std::string& locale) {
    // An empty string returns to the system locale. "C" still counts as an override, one that
    // reads as English.
    S().localeOverridden = !locale.empty();
    S().localeOverride = ParseLocale(locale);
}

float System::Dpi() {
    if (!S().window) return ValidDpi(S().headlessDpi);
    float diagonal = 0, horizontal = 0, vertical = 0;
    if (SDL_GetDisplayDPI(DisplayIndex(), &diagonal, &horizontal, &vertical) != 0) return SYSTEM_DPI_FALLBACK;
    return ValidDpi((horizontal + vertical) / 2);
}

int System::ScreenWidth() {
    if (!S().window) return S().headlessW;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(S().window, &w, &h);
    return w;
}

int System::ScreenHeight() {
    if (!S().window) return S().headlessH;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(S().window, &w, &h);
    return h;
}

Resolution System::CurrentResolution() {
    if (!S().window) return {S().headlessW, S().headlessH, 60};
    // Asked once and kept until SetWindow or Reset. The fallback is kept as well, with refresh
    // rate 0.
    if (!S().desktopTaken) {
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(DisplayIndex(), &mode) == 0)
            S().desktop = {mode.w, mode.h, mode.refresh_rate};
        else
            S().desktop = {ScreenWidth(), ScreenHeight(), 0};
        S().desktopTaken = true;
    }
    return S().desktop;
}

float System::ScreenSizeInches() {
    if (S().screenInches > 0) return S().screenInches;
    if (S().window) return SYSTEM_DESKTOP_SCREEN_INCHES;
    // The longer side in inches: 1920 by 1080 at 96 dpi gives 1920 / 96 = 20.
    return static_cast<float>(std::max(S().headlessW, S().headlessH)) / ValidDpi(S().headlessDpi);
}

// Any value that is not finite and positive removes the setting, and ScreenSizeInches works it out
// again.
void System::SetScreenSizeInches(float inches) { S().screenInches = std::isfinite(inches) && inches > 0 ? inches : 0; }

std::string System::Version() { return GLANCE_VERSION; }

std::string System::DeviceModel() { return S().window ? "PC" : "Headless"; }

std::string System::DeviceName() {
    if (!S().window) return "Headless";
    char host[256] = {};
    // Passing one byte less than the buffer keeps the last byte zero, so a truncated name is still
    // terminated.
    if (gethostname(host, sizeof host - 1) != 0 || host[0] == 0) return "PC";
    return host;
}

std::string System::OperatingSystem() { return SDL_GetPlatform(); }

bool System::OpenURL(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Warning("not opening '" + url + "': only http and https links are opened");
        return false;
    }
    // Recorded before the attempt, so LastOpenedUrl also reports a link SDL failed to open; a
    // refused link leaves the earlier value.
    S().lastUrl = url;
    if (!S().window) {
        Log::Info("open URL: " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("cannot open '" + url + "': " + SDL_GetError());
        return false;
    }
    return true;
}

const std::string& System::LastOpenedUrl() { return S().lastUrl; }

// Only raises a flag for QuitRequested to report; nothing stops here, and Reset lowers it.
void System::Quit() { S().quit = true; }
bool System::QuitRequested() { return S().quit; }

bool System::HasFocus() { return S().focused; }

int System::AddFocusListener(std::function<void(bool)> listener) { return S().focusListeners.Add(std::move(listener)); }

void System::RemoveFocusListener(int handle) { S().focusListeners.Remove(handle); }

void System::SetFocus(bool focused) {
    if (S().focused == focused) return;
    // Stored before notifying, so a listener that calls HasFocus sees the new value. Repeated
    // values return above and notify nobody.
    S().focused = focused;
    S().focusListeners.Notify(focused);
}

// Puts every field back to its default, including the locale override and headless size. The
// window is forgotten, not destroyed, and focus returns to true without a notification.
void System::Reset() { S() = State{}; }

}  // namespace eng
