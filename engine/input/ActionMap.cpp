/*
 * Reads named input actions from JSON and tells how far each is pushed and whether it is held,
 * just pressed or just released. Text passes through ParseMap, ParseAction and ParseBinding into a
 * new Map, which replaces the live one in the shared State only if all of it is valid. Queries
 * look the action up by name, trying the default file if no map is loaded, and work out its value
 * from Input and Gamepad at the moment of the call. Presses and releases come from comparing that
 * with wasPressed, which BeginFrame has to store once a frame before new input arrives.
 */
#include "engine/input/ActionMap.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/DataDirs.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

using nlohmann::json;

constexpr float ACTION_DEFAULT_DEAD_ZONE = 0.2f;
// The comparison in Pressed is strict, so at this threshold a value of exactly 0.5 is not yet a
// press.
constexpr float ACTION_DEFAULT_BUTTON_THRESHOLD = 0.5f;

enum class Source { Key, PadButton, PadAxis };

// deadZone matters for pad axes only. ParseBinding fills in the default for keys and buttons too,
// where it is not read.
struct Binding {
    Source source = Source::Key;
    int code = 0;  // SDL_Keycode, SDL_GameControllerButton or SDL_GameControllerAxis
    // The sign gives the direction: one key at 1 and another at -1 together make an axis.
    float scale = 1;
    float deadZone = 0;
};

struct Action {
    std::string name;
    std::vector<Binding> bindings;
    bool wasPressed = false;  // at the end of the last frame
};

struct Map {
    float buttonThreshold = ACTION_DEFAULT_BUTTON_THRESHOLD;
    std::vector<Action> actions;
    // Maps a name to its position in actions. Positions, unlike pointers, stay right when the
    // vector grows or the Map is moved.
    std::unordered_map<std::string, std::size_t> index;
};

struct State {
    Map map;
    bool loaded = false;
    // Remembers a try at the default file even if it failed, so that queries do not read the disk
    // again each time.
    bool triedDefault = false;
};

State& S() {
    static State s;
    return s;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

float ApplyDeadZone(float v, float deadZone) {
    float a = std::fabs(v);
    if (a <= deadZone) return 0;
    // Same expression above and below the line, so full deflection stays exactly 1.
    return std::copysign(std::min((a - deadZone) / (1.0f - deadZone), 1.0f), v);
}

float BindingValue(const Binding& b) {
    switch (b.source) {
        case Source::Key:
            return Input::GetKey(b.code) ? b.scale : 0.0f;
        case Source::PadButton:
            // One pad holding the button is enough, and several holding it count once.
            for (Gamepad* pad : Gamepad::All())
                if (pad->GetButton(b.code)) return b.scale;
            return 0;
        case Source::PadAxis: {
            float best = 0;
            for (Gamepad* pad : Gamepad::All()) {
                float v = ApplyDeadZone(pad->GetAxis(b.code), b.deadZone);
                // The strongest deflection in either direction wins, so pads are not added up: 0.3
                // on one and -0.8 on another give -0.8.
                if (std::fabs(v) > std::fabs(best)) best = v;
            }
            // Scaling comes after the dead zone, so a scale changes the strength but not where the
            // stick starts to count.
            return best * b.scale;
        }
    }
    return 0;
}

bool BindingWentDown(const Binding& b) {
    switch (b.source) {
        case Source::Key:
            return Input::GetKeyDown(b.code);
        case Source::PadButton:
            for (Gamepad* pad : Gamepad::All())
                if (pad->GetButtonDown(b.code)) return true;
            return false;
        case Source::PadAxis:
            // An axis has no press event here; Down and Up notice it through Pressed against
            // wasPressed.
            return false;
    }
    return false;
}

// Opposite keys cancel out (1 + -1 = 0), while a key and a stick both at full give 2, clamped to
// 1.
float Value(const Action& a) {
    float sum = 0;
    for (const Binding& b : a.bindings) sum += BindingValue(b);
    return std::clamp(sum, -1.0f, 1.0f);
}

// The sign is dropped, so an action pushed to -1 is pressed as well.
bool Pressed(const Action& a) { return std::fabs(Value(a)) > S().map.buttonThreshold; }

// A press and release within one frame still shows as down (and up) in that frame.
bool WentDownThisFrame(const Action& a) { return std::any_of(a.bindings.begin(), a.bindings.end(), BindingWentDown); }

// While one binding keeps the action pressed, a second key going down is no new press, because
// wasPressed is still true.
bool Down(const Action& a) { return !a.wasPressed && (Pressed(a) || WentDownThisFrame(a)); }
// A tap shorter than a frame leaves both wasPressed and Pressed false, so only the down event can
// reveal its release.
bool Up(const Action& a) { return (a.wasPressed || WentDownThisFrame(a)) && !Pressed(a); }

// Null means no map could be loaded or the name is unknown, and callers read it as idle. The
// pointer leads into the live map, so do not keep it past a LoadText or Clear.
const Action* Find(const std::string& name) {
    if (!ActionMap::EnsureLoaded()) return nullptr;
    auto it = S().map.index.find(name);
    if (it != S().map.index.end()) return &S().map.actions[it->second];
    Log::Once(LogLevel::Warning, "input-action:" + name, "input: no action named " + Quoted(name) + "; reads as idle");
    return nullptr;
}

// --- Reading the data ---

bool ReadFraction(const json& obj, const char* field, float fallback, float& out, std::string& error) {
    auto it = obj.find(field);
    if (it == obj.end()) {
        out = fallback;
        return true;
    }
    // 1 is refused because ApplyDeadZone divides by 1 - deadZone, and because a value clamped to 1
    // could never exceed a threshold of 1.
    if (!it->is_number() || !(it->get<double>() >= 0 && it->get<double>() < 1)) {
        error = std::string("\"") + field + "\" must be a number from 0 up to (not including) 1, got " + it->dump();
        return false;
    }
    out = it->get<float>();
    return true;
}

// Checks all field names first, so a misspelt one is an error rather than ignored, then reads the
// values. The error must come in empty, since it is tested after the name lookup.
bool ParseBinding(const json& j, float defaultDeadZone, Binding& out, std::string& error) {
    if (!j.is_object()) {
        error = "must be an object, got " + j.dump();
        return false;
    }
    static const char* sources[] = {"key", "padButton", "padAxis"};
    int found = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        bool isSource = std::find(std::begin(sources), std::end(sources), k) != std::end(sources);
        if (isSource) {
            ++found;
        } else if (k != "scale" && k != "deadZone") {
            error = "unknown field \"" + k + "\" (expected key, padButton or padAxis, with scale or deadZone)";
            return false;
        }
    }
    if (found != 1) {
        error = "needs exactly one of \"key\", \"padButton\" or \"padAxis\"";
        return false;
    }
    // Exactly one of these names is present by now, so the body below runs for a single source.
    for (const char* s : sources) {
        auto it = j.find(s);
        if (it == j.end()) continue;
        if (!it->is_string() || it->get<std::string>().empty()) {
            error = std::string("\"") + s + "\" must be a name, got " + it->dump();
            return false;
        }
        std::string name = it->get<std::string>();
        // SDL's lookups also take mapping syntax ("+leftx"); the data names plain inputs.
        bool plain = name[0] != '+' && name[0] != '-';
        // Keys skip the plain test because the minus key's own name starts with "-".
        if (std::string(s) == "key") {
            out.source = Source::Key;
            out.code = SDL_GetKeyFromName(name.c_str());
            if (out.code == SDLK_UNKNOWN) error = "unknown key name " + Quoted(name);
        } else if (std::string(s) == "padButton") {
            out.source = Source::PadButton;
            out.code = plain ? SDL_GameControllerGetButtonFromString(name.c_str()) : SDL_CONTROLLER_BUTTON_INVALID;
            if (out.code == SDL_CONTROLLER_BUTTON_INVALID) error = "unknown pad button " + Quoted(name);
        } else {
            out.source = Source::PadAxis;
            out.code = plain ? SDL_GameControllerGetAxisFromString(name.c_str()) : SDL_CONTROLLER_AXIS_INVALID;
            if (out.code == SDL_CONTROLLER_AXIS_INVALID) error = "unknown pad axis " + Quoted(name);
        }
        if (!error.empty()) return false;
    }
    if (auto it = j.find("scale"); it != j.end()) {
        // With a scale of 0, a key would add nothing to the value while BindingWentDown still
        // reported its presses.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() == 0) {
            error = "\"scale\" must be a non-zero number, got " + it->dump();
            return false;
        }
        out.scale = it->get<float>();
    }
    // Has to follow the loop above, which sets the source.
    if (j.contains("deadZone") && out.source != Source::PadAxis) {
        error = "\"deadZone\" applies to pad axes only";
        return false;
    }
    return ReadFraction(j, "deadZone", defaultDeadZone, out.deadZone, error);
}

bool ParseAction(const json& j, float defaultDeadZone, Action& out, std::string& error) {
    if (!j.is_object()) {
        error = "must be an object, got " + j.dump();
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "name" && it.key() != "bindings") {
            error = "unknown field \"" + it.key() + "\" (expected name and bindings)";
            return false;
        }
    auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
        error = "needs a \"name\"";
        return false;
    }
    // Stored before the bindings are read, so that ParseMap can name the action when one of them
    // fails.
    out.name = name->get<std::string>();
    auto bindings = j.find("bindings");
    if (bindings == j.end() || !bindings->is_array()) {
        error = "needs a \"bindings\" list";
        return false;
    }
    // An empty list is accepted; such an action exists and always reads 0.
    for (std::size_t i = 0; i < bindings->size(); ++i) {
        Binding b;
        std::string why;
        if (!ParseBinding((*bindings)[i], defaultDeadZone, b, why)) {
            error = "binding " + std::to_string(i + 1) + ": " + why;
            return false;
        }
        out.bindings.push_back(b);
    }
    return true;
}

bool ParseMap(const json& j, Map& out, std::string& error) {
    if (!j.is_object()) {
        error = "the top level must be an object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "deadZone" && it.key() != "buttonThreshold" && it.key() != "actions") {
            error = "unknown field \"" + it.key() + "\" (expected deadZone, buttonThreshold and actions)";
            return false;
        }
    float deadZone = 0;
    // Read before the actions because it is handed down as the default for each axis binding
    // without its own dead zone.
    if (!ReadFraction(j, "deadZone", ACTION_DEFAULT_DEAD_ZONE, deadZone, error) ||
        !ReadFraction(j, "buttonThreshold", ACTION_DEFAULT_BUTTON_THRESHOLD, out.buttonThreshold, error))
        return false;
    auto actions = j.find("actions");
    if (actions == j.end() || !actions->is_array()) {
        error = "needs an \"actions\" list";
        return false;
    }
    for (std::size_t i = 0; i < actions->size(); ++i) {
        Action a;
        std::string why;
        if (!ParseAction((*actions)[i], deadZone, a, why)) {
            // Named once it has a name, else numbered.
            error = a.name.empty() ? "action " + std::to_string(i + 1) : "action " + Quoted(a.name);
            // Gives "action 'Jump', binding 2: ..." for a fault in a binding and "action 'Jump':
            // ..." for one in the action itself.
            error += (why.rfind("binding ", 0) == 0 ? ", " : ": ") + why;
            return false;
        }
        if (out.index.count(a.name)) {
            error = "action " + Quoted(a.name) + " is defined twice";
            return false;
        }
        // The size before push_back is the position the new action will get, and the name must be
        // used before the move empties it.
        out.index[a.name] = out.actions.size();
        out.actions.push_back(std::move(a));
    }
    return true;
}

}  // namespace

bool ActionMap::LoadText(const std::string& text, const std::string& nameForErrors, std::string& error) {
    // The last argument turns exceptions off; bad text gives a discarded value instead.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = nameForErrors + ": not valid JSON";
        return false;
    }
    // Filled apart from the live map, so a failed reload leaves the old actions working.
    Map map;
    std::string why;
    if (!ParseMap(j, map, why)) {
        error = nameForErrors + ": " + why;
        return false;
    }
    // Must be in place before the loop below, because Pressed takes its threshold from the shared
    // state.
    S().map = std::move(map);
    S().loaded = true;
    // Keys already held when the map arrives are held, not newly pressed.
    for (Action& a : S().map.actions) a.wasPressed = Pressed(a);
    return true;
}

bool ActionMap::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        error = path + ": cannot open the action map";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path, error);
}

std::string ActionMap::DefaultPath() { return DataDirs::Assets() + "/input/actions.json"; }

// An already loaded map comes first, so a successful Load still takes effect after the default
// file has failed.
bool ActionMap::EnsureLoaded() {
    if (S().loaded) return true;
    if (S().triedDefault) return false;
    // Set before the attempt, so a missing file is logged once and not on every query.
    S().triedDefault = true;
    std::string error;
    if (!Load(DefaultPath(), error)) Log::Error(error);
    return S().loaded;
}

// Resets both flags as well, so the next query tries the default file again.
void ActionMap::Clear() { S() = State{}; }

bool ActionMap::HasAction(const std::string& name) { return EnsureLoaded() && S().map.index.count(name) > 0; }

std::vector<std::string> ActionMap::ActionNames() {
    std::vector<std::string> names;
    if (EnsureLoaded())
        for (const Action& a : S().map.actions) names.push_back(a.name);
    return names;
}

bool ActionMap::GetButton(const std::string& name) {
    const Action* a = Find(name);
    return a && Pressed(*a);
}
bool ActionMap::GetButtonDown(const std::string& name) {
    const Action* a = Find(name);
    return a && Down(*a);
}
bool ActionMap::GetButtonUp(const std::string& name) {
    const Action* a = Find(name);
    return a && Up(*a);
}
float ActionMap::GetAxis(const std::string& name) {
    const Action* a = Find(name);
    return a ? Value(*a) : 0.0f;
}
// GetAxis does no smoothing, so the raw value is the same one, dead zone included.
float ActionMap::GetAxisRaw(const std::string& name) { return GetAxis(name); }

bool ActionMap::GetAnyButton() {
    if (!EnsureLoaded()) return false;
    return std::any_of(S().map.actions.begin(), S().map.actions.end(), Pressed);
}
// Each action is judged by itself, so a new press counts even while another action is held.
bool ActionMap::GetAnyButtonDown() {
    if (!EnsureLoaded()) return false;
    return std::any_of(S().map.actions.begin(), S().map.actions.end(), Down);
}
// True as soon as one action is released, even if others are still down.
bool ActionMap::GetAnyButtonUp() {
    if (!EnsureLoaded()) return false;
    return std::any_of(S().map.actions.begin(), S().map.actions.end(), Up);
}

// Has to run while Input and Gamepad still show the last frame. Run after they update, it would
// store a new press as old, and Down would miss it. It loads nothing itself, as LoadText sets
// wasPressed for a new map.
void ActionMap::BeginFrame() {
    if (!S().loaded) return;
    for (Action& a : S().map.actions) a.wasPressed = Pressed(a);
}

}  // namespace eng
