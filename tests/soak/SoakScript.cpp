/*
 * Turns a seed into timed input lines, and separately lists the level scenes found in the scene
 * index. MakeScript moves through the frames in random gaps, draws one kind of gesture at each
 * stop and files its lines by frame in a Script, whose Text reads them back in time order. Every
 * draw comes from one generator, so adding, removing or reordering a draw changes what follows for
 * the same seed.
 */
#include "soak/SoakScript.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

namespace soak {
namespace {

// Keys the game reads (arrows, submit, cancel), pause keys, and a few it does not.
const char* const KEYS[] = {"Left", "Right", "Up", "Down", "Return", "Space", "Backspace", "Escape", "P", "R", "A", "1"};
const char* const PAD_BUTTONS[] = {"a", "b", "x", "y", "start", "back", "dpup", "dpdown", "dpleft", "dpright",
                                   "leftshoulder", "rightshoulder"};
const char* const PAD_AXES[] = {"leftx", "lefty", "rightx", "lefttrigger"};

class Script {
public:
    void Add(long frame, const std::string& event) { lines.emplace(frame, event); }
    std::string Text() const {
        std::ostringstream out;
        for (auto& [frame, event] : lines) out << frame << ' ' << event << '\n';
        return out.str();
    }

private:
    std::multimap<long, std::string> lines;  // frame order, insertion order within a frame
};

}  // namespace

std::string MakeScript(const SoakSettings& s) {
    std::mt19937_64 rng(s.seed);
    // Both ends are inclusive, hence the size - 1 wherever a result indexes an array.
    auto pick = [&](long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng); };
    auto unit = [&] { return std::uniform_real_distribution<double>(-1, 1)(rng); };
    // Needs a screen of at least 1 x 1, since the distribution requires lo <= hi.
    auto point = [&] { return std::to_string(pick(0, s.screenW - 1)) + " " + std::to_string(pick(0, s.screenH - 1)); };
    Script script;
    bool padIn = false;
    // The limit applies to where a gesture starts, not where it ends: a key pressed at 3590 of
    // 3600 may be released at 3630. Gestures can also overlap, as the next may start 4 frames on,
    // so lines are added out of time order.
    for (long frame = pick(1, 30); frame < s.frames; frame += pick(4, 90)) {
        // Out of 100: 35 swipes, 20 taps, 20 keys, 17 gamepad, 5 focus losses and 3 pauses.
        long kind = pick(0, 99);
        if (kind < 35) {  // a swipe by mouse or finger
            bool touch = pick(0, 1) == 1;
            std::string who = touch ? "touch " : "pointer ";
            std::string finger = touch ? "0 " : "";
            long len = pick(2, 10);
            script.Add(frame, who + "down " + finger + point());
            // With len 4 at frame 100: down at 100, moves at 101 to 103, up at 104. The minimum of
            // 2 leaves room for one move.
            for (long f = 1; f < len; ++f) script.Add(frame + f, who + "move " + finger + point());
            script.Add(frame + len, who + "up " + finger + point());
        } else if (kind < 55) {  // a tap
            // Drawn once, so press and release land on the same spot.
            std::string p = point();
            script.Add(frame, "pointer down " + p);
            script.Add(frame + pick(1, 3), "pointer up " + p);
        } else if (kind < 75) {  // a key held a while
            std::string key = KEYS[pick(0, std::size(KEYS) - 1)];
            script.Add(frame, "key down " + key);
            script.Add(frame + pick(1, 40), "key up " + key);
        } else if (kind < 92) {  // the gamepad
            // The first gamepad draw only plugs the pad in; axis and button lines wait for later
            // draws.
            if (!padIn) {
                const char* families[] = {"xbox", "dualshock", "generic"};
                script.Add(frame, std::string("pad add 0 ") + families[pick(0, 2)]);
                padIn = true;
            } else if (pick(0, 1)) {
                char value[32];
                std::snprintf(value, sizeof value, "%.3f", unit());
                script.Add(frame, std::string("pad axis 0 ") + PAD_AXES[pick(0, std::size(PAD_AXES) - 1)] + " " + value);
            } else {
                std::string button = PAD_BUTTONS[pick(0, std::size(PAD_BUTTONS) - 1)];
                script.Add(frame, "pad button down 0 " + button);
                script.Add(frame + pick(1, 20), "pad button up 0 " + button);
            }
            if (padIn && pick(0, 40) == 0) {
                // A button pressed above is up within 20 frames, so its release comes before the
                // removal.
                script.Add(frame + 21, "pad remove 0");
                padIn = false;
            }
        } else if (kind < 97) {  // the window loses focus for a moment
            script.Add(frame, "focus lost");
            script.Add(frame + pick(1, 60), "focus gained");
        } else {  // pause, then poke around the pause box (its restart among it)
            script.Add(frame, "key down Escape");
            script.Add(frame + 1, "key up Escape");
            for (int i = 0; i < 3; ++i) {
                std::string p = point();
                script.Add(frame + 10 + 10 * i, "pointer down " + p);
                script.Add(frame + 11 + 10 * i, "pointer up " + p);
            }
        }
    }
    return script.Text();
}

std::vector<LevelScene> LevelScenes(const std::string& assetsDir, std::string& error) {
    std::vector<LevelScene> out;
    std::ifstream in(assetsDir + "/scenes/scenes.json");
    // With exceptions off, a missing or malformed file gives a discarded value, which the object
    // check below turns into an error.
    nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
    if (!index.is_object()) {
        error = assetsDir + "/scenes/scenes.json: not a scene index";
        return out;
    }
    // Keeps keys of one to three digits, so atoi stays within 0 to 999.
    for (auto& [key, file] : index.items())
        if (file.is_string() && file.get<std::string>().rfind("Level-", 0) == 0 && !key.empty() &&
            key.find_first_not_of("0123456789") == std::string::npos && key.size() < 4)
            out.push_back({std::atoi(key.c_str()), file.get<std::string>()});
    // The keys arrive in text order, "10" before "2".
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.scene < b.scene; });
    return out;
}

// Base 7 and scene 12 give 7012; scenes below 1000 keep neighbouring bases apart.
uint64_t LevelSeed(uint64_t baseSeed, int scene) { return baseSeed * 1000 + static_cast<uint64_t>(scene); }

}  // namespace soak
