#pragma once
// The states an Animator can play, read from one file per controller: assets/anim/<Name>.json,
// so each actor's animations sit together (one file per enemy kind, not one per clip).
//
//   {
//     "parameters": {"WalkDir": 1, "SquashModifier": 1},   // float parameters and their start values
//     "default": "Waddler_Walk",                            // entered when the controller loads (optional)
//     "states": {
//       "Waddler_Walk": { CLIP },                           // see AnimationClip.h
//       "Waddler_Turn": { CLIP }
//     }
//   }
//
// Unknown keys, bad values, unknown classes or fields and unknown parameters are errors. An error
// is one line naming the file and the place: "anim/Waddler.json:3:14: ..." for bad JSON,
// "anim/Waddler.json: states.Waddler_Walk.tracks[1].keys[0]: ..." for bad content.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

class AnimatorController {
public:
    struct State {
        std::string name;
        int hash = 0;
        int fullPathHash = 0;  // of "Base Layer." + name
        float speed = 1;
        int speedParameter = -1;  // index into parameters; multiplies the speed
        AnimationClip clip;
    };
    struct Parameter {
        std::string name;
        int hash = 0;
        float defaultValue = 0;
    };

    std::string name;
    std::string file;
    std::vector<State> states;
    std::vector<Parameter> parameters;
    int defaultState = -1;

    // Index, or -1.
    int FindState(int hash) const;
    int FindState(const std::string& stateName) const;
    int FindParameter(int hash) const;
    int FindParameter(const std::string& parameterName) const;

    // Reads a controller; `file` is the name errors give.
    static bool Parse(const std::string& text, const std::string& file, AnimatorController& out, std::string& error);
    static bool Parse(const Json& j, const std::string& file, AnimatorController& out, std::string& error);
    static bool LoadFile(const std::string& path, const std::string& shownName, AnimatorController& out,
                         std::string& error);
};

}  // namespace eng
