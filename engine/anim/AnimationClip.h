#pragma once
// One animation: a length, loop or once, keyed tracks and events. Clips live inside animator
// controller files (see AnimatorController.h for the file); a clip object there reads:
//
//   "Waddler_Walk": {
//     "length": 0.4,                 // seconds, > 0
//     "loop": true,                  // default false: a once-clip holds its last frame
//     "speed": 1,                    // state speed (controller level, optional)
//     "speedParameter": "WalkDir",   // state speed × this float parameter (optional; may be negative)
//     "tracks": [ TRACK, ... ],
//     "events": [{"time": 0.4, "method": "Fire"}, {"time": 0.1, "method": "Step", "int": 2}]
//   }
//
// A TRACK is {"type": T, "path": "Body/Arm", "component": "ClassName", "field": "name", "keys": [[time, value], ...]}.
// "path" is a child path from the animator's object ("" or absent: the object itself). Key times are
// seconds from 0 to length, in order; before the first key the first value holds, after the last
// key the last value holds (no blending across a loop seam). Types:
//   "sprite"      stepped sprite name; component default "SpriteRenderer", field default "sprite".
//                 Instead of keys: "frames": ["Waddler_Walk_0", ...], "frameTime": 0.1 (seconds each).
//   "value"       stepped value of any registered field (bool, int, string, vector...), checked at load.
//   "bool"        the same, values must be true or false.
//   "enabled"     stepped true/false: a behaviour's enabled flag, or a component's registered "enabled"
//                 field (colliders); no field name.
//   "float"       linear number of a registered field.
//   "color"       linear [r, g, b, a] or "#RRGGBB[AA]"; field default "color".
//   "position", "scale"   linear [x, y] of the target's local transform (z kept).
//   "position.x", "position.y", "scale.x", "scale.y", "rotation" (degrees)   linear numbers.
// Linear tracks may add "depthParameter": "SquashModifier" (and "rest": value): the played value is
// rest + (key value − rest) × parameter, rest defaulting to 1 for scales and 0 otherwise.
// Events call a registered method by name on every behaviour of the animator's object; an optional
// "int", "float" or "string" argument is kept with the event (by-name methods take none yet).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"

namespace eng {

class AnimationClip {
public:
    enum class TrackKind {
        Sprite,
        Value,
        Enabled,
        Float,
        Color,
        Position,
        PositionX,
        PositionY,
        Rotation,
        Scale,
        ScaleX,
        ScaleY
    };
    enum class ArgKind { None, Int, Float, String };

    struct StepKey {
        float time = 0;
        std::shared_ptr<const Json> value;  // read once at load; applied as it stands
        bool flag = false;  // the value of an "enabled" key
    };
    struct LinearKey {
        float time = 0;
        std::array<float, 4> v{};
    };
    struct Track {
        TrackKind kind = TrackKind::Value;
        std::string path;
        std::string component;
        std::string field;
        const ClassInfo* classInfo = nullptr;
        const FieldInfo* fieldInfo = nullptr;  // null for transform tracks and behaviour flags
        bool behaviourFlag = false;            // an "enabled" track on a behaviour class
        int width = 1;                         // numbers per linear key
        std::vector<StepKey> steps;
        std::vector<LinearKey> linear;
        int depthParameter = -1;  // index into the controller's parameters
        std::array<float, 4> rest{};

        bool IsLinear() const { return !linear.empty(); }
        bool IsTransform() const { return kind >= TrackKind::Position; }
    };
    struct Event {
        float time = 0;
        std::string method;
        ArgKind arg = ArgKind::None;
        int intArg = 0;
        float floatArg = 0;
        std::string stringArg;
    };

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Event> events;  // by time

    // Time inside the clip after `played` seconds: wrapped for loops, clamped to [0, length] otherwise.
    double LocalTime(double played) const;
    // The step key in effect at a local time.
    static size_t StepIndex(const Track& track, double local);
    // The linear value at a local time (first `width` numbers used).
    static std::array<float, 4> SampleLinear(const Track& track, double local);
    bool HasEvent(const std::string& method) const;

    // Parameter names to indices (-1: unknown).
    using ParameterLookup = std::function<int(const std::string&)>;
    // Reads a clip object; `where` names its place for errors ("states.Waddler_Walk").
    static bool FromJson(const Json& j, const std::string& clipName, const std::string& where,
                         const ParameterLookup& parameters, AnimationClip& out, std::string& error);
};

}  // namespace eng
