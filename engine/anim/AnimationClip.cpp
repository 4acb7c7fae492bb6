/*
 * Turns a JSON clip object into an AnimationClip whose tracks are bound to registered classes and
 * fields, then samples those tracks over time. FromJson goes down the object: ReadTrack picks a
 * kind, binds the class and field, reads the keys and checks their times, and ReadEvent does the
 * same for events. The first mistake ends the load with its place in the error text. Sampling
 * leans on what loading refused, such as empty key lists and keys out of order. During play
 * LocalTime comes first, and its result is what StepIndex and SampleLinear expect.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"

namespace eng {
namespace {

using Kind = AnimationClip::TrackKind;

struct KindName {
    const char* name;
    Kind kind;
};
// "value" and "bool" map to the same kind, so the kind alone can't tell them apart later.
// ReadTrack therefore compares the type name again and hands the answer to ReadStepKeys as
// boolsOnly.
constexpr KindName KIND_NAMES[] = {
    {"sprite", Kind::Sprite},     {"value", Kind::Value},          {"bool", Kind::Value},
    {"enabled", Kind::Enabled},   {"float", Kind::Float},          {"color", Kind::Color},
    {"position", Kind::Position}, {"position.x", Kind::PositionX}, {"position.y", Kind::PositionY},
    {"rotation", Kind::Rotation}, {"scale", Kind::Scale},          {"scale.x", Kind::ScaleX},
    {"scale.y", Kind::ScaleY},
};

// Returns false so that a check can record its error and leave in a single return statement.
bool Fail(std::string& error, const std::string& where, const std::string& what) {
    error = where + ": " + what;
    return false;
}

// Refuses a misspelt optional key, which would otherwise count as absent and quietly leave the
// default in place. Callers check first that j is an object.
bool OnlyKeys(const Json& j, std::initializer_list<const char*> allowed, const std::string& where, std::string& error) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) return Fail(error, where, "unknown key \"" + it.key() + "\"");
    }
    return true;
}

// An absent key is no error and leaves out as it was. That keeps component and field empty, which
// is how BindClass sees that a default is wanted.
bool ReadString(const Json& j, const char* key, std::string& out, const std::string& where, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) return Fail(error, where + "." + key, "expects a string");
    out = it->get<std::string>();
    return true;
}

// Numbers that fit a float (a cast from outside the range is undefined).
bool FiniteNumber(const Json& j) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // Being finite as a double is not enough: 1e39 passes isfinite but lies above the largest
    // float, about 3.4e38, so it is refused here.
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Classes registered with eng::Behaviour as their root base can be switched with SetEnabled.
bool IsBehaviourClass(const ClassInfo* info) {
    // Climbs the Base() links to the root class, however deep the class sits below it. The pointer
    // must not be null, which BindClass checks before it asks.
    const ClassInfo* c = info;
    while (const ClassInfo* b = c->Base()) c = b;
    return c->baseType == typeid(Behaviour);
}

// Reads one key or rest value into out. Entries past the given width keep what they held, and a
// failed read may already have written the first few, so callers drop the track on false.
bool ReadNumbers(const Json& v, int width, std::array<float, 4>& out, bool allowHexColor) {
    if (width == 1) {
        if (!FiniteNumber(v)) return false;
        out[0] = v.get<float>();
        return true;
    }
    if (allowHexColor && v.is_string()) {
        Color c;
        if (!detail::ParseHexColor(v.get<std::string>(), c)) return false;
        out = {c.r, c.g, c.b, c.a};
        return true;
    }
    // Colours may give 3 or 4 numbers, other lists exactly their width: for a position, [1, 2]
    // passes while [1] and [1, 2, 3] are refused.
    size_t minN = allowHexColor ? 3 : static_cast<size_t>(width);
    if (!v.is_array() || v.size() < minN || v.size() > static_cast<size_t>(width)) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!FiniteNumber(v[i])) return false;
        out[i] = v[i].get<float>();
    }
    // A colour without alpha is opaque, so [1, 0, 0] is stored as 1, 0, 0, 1.
    if (allowHexColor && v.size() == 3) out[3] = 1;
    return true;
}

const char* WidthText(Kind k) {
    switch (k) {
        case Kind::Color:
            return "expects [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"";
        case Kind::Position:
        case Kind::Scale:
            return "expects [x, y]";
        default:
            return "expects a number";
    }
}

// Resolves the component class and field a track writes, checking them against the registry.
bool BindClass(AnimationClip::Track& t, const std::string& where, std::string& error) {
    // Transform tracks return with classInfo and fieldInfo still null. Animator::ApplyPose writes
    // them through the Transform's own setters, so no registered field is needed.
    if (t.IsTransform()) {
        if (!t.component.empty() && t.component != "Transform")
            return Fail(error, where + ".component", "transform tracks write the Transform, not " + t.component);
        if (!t.field.empty()) return Fail(error, where + ".field", "transform tracks take no field");
        return true;
    }
    // Defaults are filled in before the tests for empty names below. A sprite track can thus omit
    // both names, while a colour track may omit its field but must still name a component.
    if (t.kind == Kind::Sprite) {
        if (t.component.empty()) t.component = "SpriteRenderer";
        if (t.field.empty()) t.field = "sprite";
    }
    if (t.kind == Kind::Color && t.field.empty()) t.field = "color";
    if (t.component.empty()) return Fail(error, where, "needs a \"component\"");
    t.classInfo = ComponentRegistry::Find(t.component);
    if (!t.classInfo) return Fail(error, where + ".component", "unknown component class " + t.component);
    if (t.kind == Kind::Enabled) {
        if (!t.field.empty()) return Fail(error, where + ".field", "enabled tracks take no field");
        t.field = "enabled";
        // A behaviour is switched through SetEnabled, so fieldInfo stays null for it and code that
        // uses fieldInfo must look at behaviourFlag first. Other classes need a registered field
        // called "enabled".
        t.behaviourFlag = IsBehaviourClass(t.classInfo);
        if (t.behaviourFlag) return true;
        t.fieldInfo = t.classInfo->FindField("enabled");
        if (!t.fieldInfo) return Fail(error, where + ".component", t.component + " has no enabled flag");
        return true;
    }
    if (t.field.empty()) return Fail(error, where, "needs a \"field\"");
    t.fieldInfo = t.classInfo->FindField(t.field);
    if (!t.fieldInfo) return Fail(error, where + ".field", t.component + " has no field " + t.field);
    return true;
}

// Fills t.steps from either form of stepped data, "frames" or "keys", and never leaves it empty on
// success. StepIndex answers 0 at the least, so sampling depends on one step being there.
bool ReadStepKeys(AnimationClip::Track& t, const Json& j, const std::string& where, bool boolsOnly,
                  std::string& error) {
    auto frames = j.find("frames");
    if (frames != j.end()) {
        if (t.kind != Kind::Sprite) return Fail(error, where + ".frames", "only sprite tracks take frames");
        if (j.contains("keys")) return Fail(error, where, "give keys or frames, not both");
        auto ft = j.find("frameTime");
        if (ft == j.end() || !FiniteNumber(*ft) || ft->get<double>() <= 0)
            return Fail(error, where + ".frameTime", "frames need a frameTime in seconds above 0");
        if (!frames->is_array() || frames->empty())
            return Fail(error, where + ".frames", "expects a list of sprite names");
        float step = ft->get<float>();
        for (size_t i = 0; i < frames->size(); ++i) {
            const Json& f = (*frames)[i];
            if (!f.is_string())
                return Fail(error, where + ".frames[" + std::to_string(i) + "]", "expects a sprite name");
            // The time is the index times the step, not a running sum, so rounding doesn't build
            // up over a long list. With a frameTime of 0.1, frame 3 starts at about 0.3 s.
            t.steps.push_back({static_cast<float>(static_cast<double>(step) * static_cast<double>(i)),
                               std::make_shared<const Json>(f), false});
        }
        return true;
    }
    if (j.contains("frameTime")) return Fail(error, where + ".frameTime", "only used with frames");
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty())
        return Fail(error, where + ".keys", "expects a list of [time, value]");
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        std::string at = where + ".keys[" + std::to_string(i) + "]";
        if (!k.is_array() || k.size() != 2 || !FiniteNumber(k[0])) return Fail(error, at, "expects [time, value]");
        const Json& v = k[1];
        AnimationClip::StepKey key{k[0].get<float>(), std::make_shared<const Json>(v), false};
        // The flag is a ready copy of the boolean for behaviour switches. Tracks that write a
        // registered field are given the JSON value itself, so both are kept in the key.
        if (t.kind == Kind::Enabled || boolsOnly) {
            if (!v.is_boolean()) return Fail(error, at, "expects true or false");
            key.flag = v.get<bool>();
        }
        std::string why;
        // Behaviour flags have no fieldInfo and are covered by the boolean test above. For the
        // rest, a value the field refuses is reported now with its key index instead of turning up
        // during play.
        if (t.fieldInfo && !t.fieldInfo->check(v, why)) return Fail(error, at, t.component + "." + t.field + " " + why);
        t.steps.push_back(std::move(key));
    }
    return true;
}

bool ReadLinearKeys(AnimationClip::Track& t, const Json& j, const std::string& where, std::string& error) {
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty())
        return Fail(error, where + ".keys", "expects a list of [time, value]");
    Json probe;  // what the field will be given, checked once
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        std::string at = where + ".keys[" + std::to_string(i) + "]";
        if (!k.is_array() || k.size() != 2 || !FiniteNumber(k[0])) return Fail(error, at, "expects [time, value]");
        AnimationClip::LinearKey key;
        key.time = k[0].get<float>();
        if (!ReadNumbers(k[1], t.width, key.v, t.kind == Kind::Color)) return Fail(error, at, WidthText(t.kind));
        t.linear.push_back(key);
    }
    // Transform tracks have no registered field, so there is nothing to probe. For the others one
    // sample stands for all keys, since every in-between value has the same shape.
    if (t.fieldInfo) {
        // 0.5 keeps whole-number fields out: they would truncate every in-between value.
        probe = t.width == 1 ? Json(0.5) : Json::array({0.5, 0.5, 0.5, 1.0});
        std::string why;
        if (!t.fieldInfo->check(probe, why))
            return Fail(error, where + ".field", t.component + "." + t.field + " " + why);
    }
    return true;
}

// Works on step and linear keys alike, as both have a time. Times of exactly 0 and exactly the
// length are allowed, and so are equal neighbours, which make a sudden jump. Falling times are
// refused because the binary searches in StepIndex and SampleLinear need sorted keys.
template <class Keys>
bool CheckTimes(const Keys& keys, float length, const std::string& where, std::string& error) {
    float last = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string at = where + ".keys[" + std::to_string(i) + "]";
        if (keys[i].time < 0 || keys[i].time > length) return Fail(error, at, "time outside 0 to the length");
        if (keys[i].time < last) return Fail(error, at, "keys out of time order");
        last = keys[i].time;
    }
    return true;
}

bool ReadTrack(const Json& j, const std::string& where, float length, const AnimationClip::ParameterLookup& params,
               AnimationClip::Track& t, std::string& error) {
    if (!j.is_object()) return Fail(error, where, "expects a track object");
    if (!OnlyKeys(j, {"type", "path", "component", "field", "keys", "frames", "frameTime", "depthParameter", "rest"},
                  where, error))
        return false;
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) return Fail(error, where + ".type", "expects a track type");
    std::string typeName = type->get<std::string>();
    const KindName* kn = nullptr;
    for (const KindName& k : KIND_NAMES)
        if (typeName == k.name) kn = &k;
    if (!kn) return Fail(error, where + ".type", "unknown track type \"" + typeName + "\"");
    t.kind = kn->kind;
    if (!ReadString(j, "path", t.path, where, error) || !ReadString(j, "component", t.component, where, error) ||
        !ReadString(j, "field", t.field, where, error))
        return false;
    // Binding has to come before the keys are read: ReadStepKeys and ReadLinearKeys check values
    // against the fieldInfo it finds.
    if (!BindClass(t, where, error)) return false;

    bool linear = t.kind == Kind::Float || t.kind == Kind::Color || t.IsTransform();
    // The width decides how many numbers ReadNumbers demands, so it is set before any key or rest
    // value is read.
    t.width = t.kind == Kind::Color ? 4 : (t.kind == Kind::Position || t.kind == Kind::Scale) ? 2 : 1;
    if (!linear && (j.contains("depthParameter") || j.contains("rest")))
        return Fail(error, where + ".depthParameter", "only linear tracks take a depth parameter");
    if (linear) {
        if (!ReadLinearKeys(t, j, where, error)) return false;
        if (!CheckTimes(t.linear, length, where, error)) return false;
        bool isScale = t.kind == Kind::Scale || t.kind == Kind::ScaleX || t.kind == Kind::ScaleY;
        // Rest is the value reached at depth 0: unscaled for scales, zero for everything else. It
        // is filled before "rest" is read, so the file's value replaces it.
        t.rest.fill(isScale ? 1.0f : 0.0f);
        if (auto dp = j.find("depthParameter"); dp != j.end()) {
            if (!dp->is_string()) return Fail(error, where + ".depthParameter", "expects a parameter name");
            // The name becomes an index into the controller's parameters once, at load. An unknown
            // name fails the clip, so a depthParameter of -1 later means that the track has none.
            t.depthParameter = params(dp->get<std::string>());
            if (t.depthParameter < 0)
                return Fail(error, where + ".depthParameter", "unknown parameter " + dp->get<std::string>());
        }
        if (auto r = j.find("rest"); r != j.end()) {
            if (t.depthParameter < 0) return Fail(error, where + ".rest", "only used with a depthParameter");
            if (!ReadNumbers(*r, t.width, t.rest, t.kind == Kind::Color))
                return Fail(error, where + ".rest", WidthText(t.kind));
        }
        return true;
    }
    if (!ReadStepKeys(t, j, where, typeName == "bool", error)) return false;
    return CheckTimes(t.steps, length, where, error);
}

bool ReadEvent(const Json& j, const std::string& where, float length, AnimationClip::Event& e, std::string& error) {
    if (!j.is_object()) return Fail(error, where, "expects an event object");
    if (!OnlyKeys(j, {"time", "method", "int", "float", "string"}, where, error)) return false;
    auto time = j.find("time");
    if (time == j.end() || !FiniteNumber(*time)) return Fail(error, where + ".time", "expects a time in seconds");
    e.time = time->get<float>();
    if (e.time < 0 || e.time > length) return Fail(error, where + ".time", "time outside 0 to the length");
    auto method = j.find("method");
    if (method == j.end() || !method->is_string() || method->get<std::string>().empty())
        return Fail(error, where + ".method", "expects a method name");
    e.method = method->get<std::string>();
    // Each argument found overwrites e.arg, so the count is what catches an event that gives two
    // of them.
    int args = 0;
    if (auto a = j.find("int"); a != j.end()) {
        std::string why;
        if (!FieldConvert<int>::Check(*a, why)) return Fail(error, where + ".int", why);
        e.arg = AnimationClip::ArgKind::Int;
        e.intArg = a->is_number_float() ? static_cast<int>(a->get<double>()) : a->get<int>();
        ++args;
    }
    if (auto a = j.find("float"); a != j.end()) {
        if (!FiniteNumber(*a)) return Fail(error, where + ".float", "expects a number");
        e.arg = AnimationClip::ArgKind::Float;
        e.floatArg = a->get<float>();
        ++args;
    }
    if (auto a = j.find("string"); a != j.end()) {
        if (!a->is_string()) return Fail(error, where + ".string", "expects a string");
        e.arg = AnimationClip::ArgKind::String;
        e.stringArg = a->get<std::string>();
        ++args;
    }
    if (args > 1) return Fail(error, where, "an event takes one argument at most");
    return true;
}

}  // namespace

double AnimationClip::LocalTime(double played) const {
    // A default-built clip has length 0, and the loop arithmetic below would divide by it.
    if (length <= 0) return 0;
    if (!loop) return std::clamp(played, 0.0, static_cast<double>(length));
    double l = static_cast<double>(length);
    // The floor makes this work for backward play too. With a length of 0.5, played 1.25 gives
    // 1.25 - 2 × 0.5 = 0.25, and played -0.125 gives -0.125 + 0.5 = 0.375.
    double t = played - std::floor(played / l) * l;
    // Rounding can leave t a hair below 0 or exactly at the length. Both mean the seam, which
    // belongs to the start of the next pass.
    return (t < 0 || t >= l) ? 0.0 : t;
}

// Finds the first key later than the local time and steps back one. With keys at 0, 0.1 and 0.2, a
// time of 0.15 gives index 1. Before the first key it gives 0, and of several keys at one time the
// last wins.
size_t AnimationClip::StepIndex(const Track& track, double local) {
    auto it = std::upper_bound(track.steps.begin(), track.steps.end(), local,
                               [](double t, const StepKey& k) { return t < static_cast<double>(k.time); });
    return it == track.steps.begin() ? 0 : static_cast<size_t>(it - track.steps.begin()) - 1;
}

// Blends the two keys around the local time and holds the end values outside them. The track must
// have at least one linear key.
std::array<float, 4> AnimationClip::SampleLinear(const Track& track, double local) {
    const auto& keys = track.linear;
    auto it = std::upper_bound(keys.begin(), keys.end(), local,
                               [](double t, const LinearKey& k) { return t < static_cast<double>(k.time); });
    if (it == keys.begin()) return keys.front().v;
    if (it == keys.end()) return keys.back().v;
    const LinearKey& a = *(it - 1);
    const LinearKey& b = *it;
    // b is later than the local time and a is not, so the divisor is above 0 even where keys share
    // a time. Keys of 1 at 0 s and 3 at 0.5 s give f = 0.5 and the value 2 at 0.25 s.
    float f = static_cast<float>((local - a.time) / (static_cast<double>(b.time) - a.time));
    std::array<float, 4> out{};
    for (int i = 0; i < 4; ++i) out[i] = a.v[i] + (b.v[i] - a.v[i]) * f;
    return out;
}

bool AnimationClip::HasEvent(const std::string& method) const {
    for (const Event& e : events)
        if (e.method == method) return true;
    return false;
}

// Resets out before filling it, so nothing from an earlier clip remains. On failure out may be
// half filled and should not be used.
bool AnimationClip::FromJson(const Json& j, const std::string& clipName, const std::string& where,
                             const ParameterLookup& parameters, AnimationClip& out, std::string& error) {
    if (!j.is_object()) return Fail(error, where, "expects a state object");
    // "speed" and "speedParameter" are accepted here but not read: they belong to the state that
    // holds the clip, not to the clip itself.
    if (!OnlyKeys(j, {"length", "loop", "speed", "speedParameter", "tracks", "events"}, where, error)) return false;
    out = AnimationClip{};
    out.name = clipName;
    auto length = j.find("length");
    if (length == j.end() || !FiniteNumber(*length) || length->get<double>() <= 0)
        return Fail(error, where + ".length", "expects a length in seconds above 0");
    out.length = length->get<float>();
    if (auto loop = j.find("loop"); loop != j.end()) {
        if (!loop->is_boolean()) return Fail(error, where + ".loop", "expects true or false");
        out.loop = loop->get<bool>();
    }
    if (auto tracks = j.find("tracks"); tracks != j.end()) {
        if (!tracks->is_array()) return Fail(error, where + ".tracks", "expects a list of tracks");
        out.tracks.resize(tracks->size());
        for (size_t i = 0; i < tracks->size(); ++i)
            if (!ReadTrack((*tracks)[i], where + ".tracks[" + std::to_string(i) + "]", out.length, parameters,
                           out.tracks[i], error))
                return false;
    }
    if (auto events = j.find("events"); events != j.end()) {
        if (!events->is_array()) return Fail(error, where + ".events", "expects a list of events");
        out.events.resize(events->size());
        for (size_t i = 0; i < events->size(); ++i)
            if (!ReadEvent((*events)[i], where + ".events[" + std::to_string(i) + "]", out.length, out.events[i],
                           error))
                return false;
        // Sorting comes after reading, so error texts use the positions in the file. The stable
        // sort keeps events with equal times in file order, which is also the order they fire in.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    return true;
}

}  // namespace eng
