#pragma once
// The named actions of player 0 ("Submit", "Move Horizontal", ...), fed by keys, pad buttons and
// pad axes of every connected pad, as the data in assets/input/actions.json binds them:
//
//   {
//     "deadZone": 0.2,           pad axes: readings within it are 0, the rest is rescaled to 0..1
//     "buttonThreshold": 0.5,    an action counts as pressed beyond this (axes used as buttons)
//     "actions": [
//       { "name": "Submit", "bindings": [ {"key": "Return"}, {"padButton": "a"} ] },
//       { "name": "Move Horizontal", "bindings": [
//           {"padAxis": "leftx", "deadZone": 0.25},
//           {"key": "Right"}, {"key": "Left", "scale": -1} ] }
//     ]
//   }
//
// Key names are SDL's ("Return", "Left Shift"); pad buttons and axes SDL's game-controller names
// ("a", "dpup", "leftshoulder", "leftx", "lefttrigger"). "scale" (default 1) multiplies what the
// binding gives: a held key or button gives 1, an axis its reading after the dead zone (y up).
// An action's value is the sum of its bindings, clamped to -1..1, so opposite keys cancel out.
// Every action is both a button and an axis: it is pressed while |value| > buttonThreshold.
#include <string>
#include <vector>

namespace eng {

class ActionMap {
public:
    // Replaces the map when the file is valid; otherwise keeps the current one and gives one line
    // naming the file, the action and the binding at fault.
    static bool Load(const std::string& path, std::string& error);
    static bool LoadText(const std::string& json, const std::string& nameForErrors, std::string& error);
    static std::string DefaultPath();  // assets/input/actions.json
    // Loads the default map unless one is loaded; a failure is logged once and leaves no actions.
    static bool EnsureLoaded();
    static void Clear();

    static bool HasAction(const std::string& name);
    static std::vector<std::string> ActionNames();  // in file order

    // Unknown names are logged once and read as idle.
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);  // pressed this frame
    static bool GetButtonUp(const std::string& name);    // released this frame
    static float GetAxis(const std::string& name);
    // The same reading: no action is smoothed, so a key gives its full value at once.
    static float GetAxisRaw(const std::string& name);
    // Over every action, axes included (a pushed stick is a held button).
    static bool GetAnyButton();
    static bool GetAnyButtonDown();
    static bool GetAnyButtonUp();

private:
    friend class InputSystem;
    // Takes the state each action ended the last frame with, before this frame's events.
    static void BeginFrame();
};

}  // namespace eng
