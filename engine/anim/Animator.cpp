/*
 * Plays the states of one animator controller on a game object. Update passes the frame's time to
 * Evaluate, and Advance then moves the play position, writes the pose and fires the events passed
 * on the way. Play and the parameter calls go through Ready, which loads the controller when it is
 * first needed or its name has changed. Game code can run in the middle of a step and switch
 * state, so serial goes up on each load and each Enter, and a step that sees another serial than
 * its own stops.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {

GLANCE_COMPONENT(Animator, Behaviour) {
    r.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode);
}

namespace {

// Tracks write plain values; object references are not animated.
class NoReferences : public RefResolver {
public:
    void Defer(Component&, const std::string&, std::function<void(GameObject*)>) override {}
};

// A pass over many loops in one step (a long hitch) fires at most this many events.
constexpr size_t ANIM_MAX_HITS = 256;

}  // namespace

std::string Animator::Who() const { return "Animator on '" + name() + "'"; }

// Reloads when the controller name differs from the one last tried, and returns false while there
// is none. A failed load isn't tried again until the name changes. Since the public calls come
// here first, Play works before the first Update.
bool Animator::Ready() {
    if (loadTried && controller == loadedName) return loaded != nullptr;
    loadTried = true;
    loadedName = controller;
    loaded.reset();
    // Tells a step that is still running further up the call stack that its state and bindings are
    // gone.
    ++serial;
    current = -1;
    played = 0;
    fresh = false;
    bindings.clear();
    parameters.clear();
    if (controller.empty()) return false;
    std::string error;
    loaded = AnimationLibrary::Get(controller, &error);
    if (!loaded) {
        Log::Once(LogLevel::Error, "anim-load:" + AnimationLibrary::Root() + ":" + controller, error);
        return false;
    }
    // Values sit at the same index as the controller's parameters. Switching controllers puts them
    // back to the defaults, so values set earlier are lost.
    for (const auto& p : loaded->parameters) parameters.push_back(p.defaultValue);
    if (loaded->defaultState >= 0) Enter(loaded->defaultState, 0);
    return true;
}

const AnimatorController* Animator::Controller() { return Ready() ? loaded.get() : nullptr; }

// There is a single layer, and both 0 and -1 name it.
bool Animator::CheckLayer(int layer) {
    if (layer == -1 || layer == 0) return true;
    Log::Once(LogLevel::Warning, "anim-layer:" + controller + ":" + std::to_string(layer),
              Who() + ": no layer " + std::to_string(layer) + " (only layer 0)");
    return false;
}

void Animator::Play(const std::string& stateName, int layer) {
    PlayIndex(AnimHash(stateName), &stateName, layer, false, 0);
}
void Animator::Play(int stateHash, int layer) { PlayIndex(stateHash, nullptr, layer, false, 0); }
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    PlayIndex(AnimHash(stateName), &stateName, layer, true, normalizedTime);
}
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    PlayIndex(stateHash, nullptr, layer, true, normalizedTime);
}

// Common end of the Play overloads. The name serves the messages alone, as the state is found by
// hash either way.
void Animator::PlayIndex(int hash, const std::string* stateName, int layer, bool restart, float normalizedTime) {
    std::string shown = stateName ? "'" + *stateName + "'" : "with hash " + std::to_string(hash);
    if (!Ready()) {
        Log::Once(LogLevel::Warning, "anim-none:" + name() + ":" + controller + ":" + shown,
                  Who() + " has no controller to play state " + shown);
        return;
    }
    if (!CheckLayer(layer)) return;
    int index = loaded->FindState(hash);
    if (index < 0) {
        Log::Once(LogLevel::Warning, "anim-state:" + loaded->file + ":" + shown,
                  Who() + ": no state " + shown + " in " + loaded->file);
        return;
    }
    // Without a start time, playing the current state changes nothing, so game code can call Play
    // each frame and the clip still runs on. Giving a normalizedTime restarts it even then.
    if (!restart && index == current) return;
    Enter(index, restart ? normalizedTime : 0);
}

void Animator::Enter(int stateIndex, float normalizedTime) {
    const auto& state = loaded->states[static_cast<size_t>(stateIndex)];
    double t = std::isfinite(normalizedTime) ? static_cast<double>(normalizedTime) : 0.0;
    current = stateIndex;
    // normalizedTime counts clip lengths: 0.5 in a 0.4 s clip starts at 0.2 s. The pose itself is
    // first written at the next Evaluate.
    played = t * state.clip.length;
    // While fresh is set, an event lying exactly on the start time still fires. Without it, an
    // event at time 0 would be missed.
    fresh = true;
    ++serial;
    // One empty binding per track, resolved when the pose is next applied. This also forgets
    // targets that were missing the last time the state was entered.
    bindings.assign(state.clip.tracks.size(), Binding{});
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    AnimatorStateInfo info;
    if (!Ready() || !CheckLayer(layer) || current < 0) return info;
    const auto& state = loaded->states[static_cast<size_t>(current)];
    info.shortNameHash = state.hash;
    info.fullPathHash = state.fullPathHash;
    info.length = state.clip.length;
    info.loop = state.clip.loop;
    constexpr double FLOAT_MAX = std::numeric_limits<float>::max();
    // The value isn't wrapped, so 1 s into a 0.4 s loop gives 2.5: two full passes and half of the
    // third. The clamp is there because casting a double beyond float's range is undefined.
    info.normalizedTime = static_cast<float>(std::clamp(played / state.clip.length, -FLOAT_MAX, FLOAT_MAX));
    info.speed = state.speed;
    info.speedMultiplier = state.speedParameter >= 0 ? parameters[static_cast<size_t>(state.speedParameter)] : 1.0f;
    return info;
}

// Lets callers ask about a state without the warnings that Play logs for an unknown state or
// layer.
bool Animator::HasState(int layer, int stateHash) {
    return Ready() && (layer == -1 || layer == 0) && loaded->FindState(stateHash) >= 0;
}

int Animator::ParameterIndex(int hash, const std::string* parameterName) {
    std::string shown = parameterName ? "'" + *parameterName + "'" : "with hash " + std::to_string(hash);
    if (!Ready()) {
        Log::Once(LogLevel::Warning, "anim-none:" + name() + ":" + controller + ":" + shown,
                  Who() + " has no controller for parameter " + shown);
        return -1;
    }
    int index = loaded->FindParameter(hash);
    if (index < 0)
        Log::Once(LogLevel::Warning, "anim-param:" + loaded->file + ":" + shown,
                  Who() + ": no parameter " + shown + " in " + loaded->file);
    return index;
}

void Animator::SetParameter(int index, float value) {
    // A negative index comes from ParameterIndex, which has already logged the reason.
    if (index < 0) return;
    // A NaN would reach transforms and colliders through speed and depth; keep the last good value.
    if (!std::isfinite(value)) {
        Log::Once(LogLevel::Warning,
                  "anim-nan:" + loaded->file + ":" + loaded->parameters[static_cast<size_t>(index)].name,
                  Who() + ": parameter " + loaded->parameters[static_cast<size_t>(index)].name +
                      " set to a non-finite value; ignored");
        return;
    }
    parameters[static_cast<size_t>(index)] = value;
}
void Animator::SetFloat(const std::string& parameter, float value) {
    SetParameter(ParameterIndex(AnimHash(parameter), &parameter), value);
}
void Animator::SetFloat(int parameterHash, float value) { SetParameter(ParameterIndex(parameterHash, nullptr), value); }
float Animator::GetFloat(const std::string& parameter) {
    int i = ParameterIndex(AnimHash(parameter), &parameter);
    return i >= 0 ? parameters[static_cast<size_t>(i)] : 0.0f;
}
float Animator::GetFloat(int parameterHash) {
    int i = ParameterIndex(parameterHash, nullptr);
    return i >= 0 ? parameters[static_cast<size_t>(i)] : 0.0f;
}

void Animator::Update() {
    Evaluate(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void Animator::Evaluate(float deltaSeconds) {
    if (!Ready()) return;
    // Negative or non-finite time counts as 0, yet the step still runs. Evaluate(0) right after
    // Play therefore writes the first pose and fires events on the start time.
    double dt = (std::isfinite(deltaSeconds) && deltaSeconds > 0) ? static_cast<double>(deltaSeconds) : 0.0;
    Advance(dt);
}

// The animator's own speed can't reverse play, as a negative one counts as 0. The state's speed
// and its parameter can: speed 2, state speed 0.5 and parameter -1 give a rate of -1.
double Animator::Rate(const AnimatorController::State& state) const {
    double rate = (std::isfinite(speed) && speed > 0) ? static_cast<double>(speed) : 0.0;
    rate *= state.speed;
    if (state.speedParameter >= 0) rate *= parameters[static_cast<size_t>(state.speedParameter)];
    return std::isfinite(rate) ? rate : 0.0;
}

void Animator::Advance(double seconds) {
    if (current < 0) return;
    std::shared_ptr<const AnimatorController> keep = loaded;  // callbacks may switch controllers
    const auto& state = keep->states[static_cast<size_t>(current)];
    uint64_t mySerial = serial;
    double from = played;
    played += seconds * Rate(state);
    // Keeps the last good position if the sum overflows, since a non-finite one would never
    // recover.
    if (!std::isfinite(played)) played = from;
    // The pose goes first, so event handlers see the object as it looks at the new time. If a
    // callback switched state, the old state's events are dropped.
    if (!ApplyPose(*keep, state, mySerial)) return;
    FireEvents(*keep, state, from, played, fresh, mySerial);
    // If a handler entered another state, fresh now belongs to that state and must stay set for
    // its first step.
    if (serial == mySerial) fresh = false;
}

// Finds what a track writes to: the object itself or a child by path, and there its Transform or
// the first living component of the named class or one derived from it.
void Animator::Resolve(const std::string& file, const AnimatorController::State& state, size_t trackIndex) {
    const AnimationClip::Track& track = state.clip.tracks[trackIndex];
    Binding& b = bindings[trackIndex];
    // Set before the search, so a missing target is looked up and reported once per entry, not on
    // each frame. A child added later is found when the state is next entered.
    b.resolved = true;
    GameObject* go = gameObject();
    if (!go) return;
    if (!track.path.empty()) {
        Transform* t = go->transform()->Find(track.path);
        if (!t) {
            Log::Once(LogLevel::Warning, "anim-path:" + file + ":" + state.name + ":" + track.path,
                      Who() + ": state '" + state.name + "' animates a missing child '" + track.path + "'");
            return;
        }
        go = t->gameObject();
    }
    if (track.IsTransform()) {
        b.target = go->transform();
        return;
    }
    for (const auto& c : go->Components()) {
        if (c->IsAlive() && c->classInfo() && c->classInfo()->IsA(track.component)) {
            b.component = c.get();
            return;
        }
    }
    Log::Once(LogLevel::Warning, "anim-comp:" + file + ":" + state.name + ":" + track.path + ":" + track.component,
              Who() + ": state '" + state.name + "' animates a missing " + track.component +
                  (track.path.empty() ? std::string() : " on '" + track.path + "'"));
}

// Writes each track's value at the current position. Returns false when a callback changed the
// state or destroyed this animator, and the caller must then leave the old state alone.
bool Animator::ApplyPose(const AnimatorController& ctrl, const AnimatorController::State& state, uint64_t mySerial) {
    using Kind = AnimationClip::TrackKind;
    NoReferences refs;
    const AnimationClip& clip = state.clip;
    double local = clip.LocalTime(played);
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationClip::Track& track = clip.tracks[i];
        if (!bindings[i].resolved) Resolve(ctrl.file, state, i);
        Binding& b = bindings[i];
        if (track.IsLinear()) {
            std::array<float, 4> v = AnimationClip::SampleLinear(track, local);
            if (track.depthParameter >= 0) {
                float depth = parameters[static_cast<size_t>(track.depthParameter)];
                // Scales the distance from rest. With rest 1, a key value of 1.2 and a depth of
                // 0.5 the result is 1.1, depth 0 gives rest itself, and depths beyond 0 to 1
                // extrapolate.
                for (int k = 0; k < 4; ++k) v[k] = track.rest[k] + (v[k] - track.rest[k]) * depth;
            }
            if (track.IsTransform()) {
                Transform* t = b.target.Get();
                if (!t) continue;
                // Unchanged values are not written, so a held pose leaves transform versions alone.
                Vector3 p = t->localPosition();
                Vector3 s = t->localScale();
                // Starting from the present values keeps the axes the track doesn't animate, z
                // among them.
                Vector3 np = p, ns = s;
                switch (track.kind) {
                    case Kind::Position:
                        np.x = v[0], np.y = v[1];
                        break;
                    case Kind::PositionX:
                        np.x = v[0];
                        break;
                    case Kind::PositionY:
                        np.y = v[0];
                        break;
                    case Kind::Scale:
                        ns.x = v[0], ns.y = v[1];
                        break;
                    case Kind::ScaleX:
                        ns.x = v[0];
                        break;
                    case Kind::ScaleY:
                        ns.y = v[0];
                        break;
                    case Kind::Rotation:
                        if (t->localRotation() != v[0]) t->SetLocalRotation(v[0]);
                        break;
                    default:
                        break;
                }
                if (np.x != p.x || np.y != p.y) t->SetLocalPosition(np);
                if (ns.x != s.x || ns.y != s.y) t->SetLocalScale(ns);
                continue;
            }
            Component* c = b.component.Get();
            if (!c) continue;
            // The JSON value is made once per binding and reused, which saves building a new one
            // for each frame.
            if (!b.scratch) b.scratch = std::make_shared<Json>();
            Json& scratch = *b.scratch;
            if (track.width == 1) {
                scratch = static_cast<double>(v[0]);
            } else {
                if (!scratch.is_array()) scratch = Json::array({0.0, 0.0, 0.0, 0.0});
                for (size_t k = 0; k < 4; ++k) scratch[k] = static_cast<double>(v[k]);
            }
            track.fieldInfo->apply(*c, scratch, refs);
            continue;
        }
        Component* c = b.component.Get();
        if (!c) continue;
        // Step values are written at each evaluation, not just when the key changes, so a value
        // that other code puts in the field lasts until the next one.
        const AnimationClip::StepKey& key = track.steps[AnimationClip::StepIndex(track, local)];
        if (track.behaviourFlag) {
            // OnEnable and OnDisable run game code, which may play another state or destroy us.
            if (auto* behaviour = dynamic_cast<Behaviour*>(c)) behaviour->SetEnabled(key.flag);
            // Entering a state reassigns bindings, which would leave b and the rest of this loop
            // pointing at the wrong tracks.
            if (serial != mySerial || !IsAlive()) return false;
        } else {
            track.fieldInfo->apply(*c, *key.value, refs);
        }
    }
    return true;
}

void Animator::FireEvents(const AnimatorController& ctrl, const AnimatorController::State& state, double from,
                          double to, bool inclusive, uint64_t mySerial) {
    const AnimationClip& clip = state.clip;
    if (clip.events.empty()) return;
    bool forward = to >= from;
    double lo = std::min(from, to);
    double hi = std::max(from, to);
    double length = clip.length;
    // After a long stall, only the last passes count.
    double maxSpan = length * static_cast<double>(ANIM_MAX_HITS / clip.events.size() + 1);
    if (clip.loop && hi - lo > maxSpan) {
        if (forward)
            lo = hi - maxSpan;
        else
            hi = lo + maxSpan;
        // The window no longer begins at the real starting position, so its edge gets no special
        // treatment.
        inclusive = false;
    }
    auto inside = [&](double at) {
        if (at < lo || at > hi) return false;
        if (inclusive) return true;
        return forward ? at > lo : at < hi;
    };

    std::vector<Hit> hits = std::move(hitScratch);  // a handler may evaluate this animator again
    hits.clear();
    for (size_t i = 0; i < clip.events.size(); ++i) {
        double e = clip.events[i].time;
        if (!clip.loop) {
            // A once-clip's position runs on past its length while event times stay fixed, so each
            // event fires as the position crosses it and not while the last frame is held.
            if (inside(e)) hits.push_back({e, i});
            continue;
        }
        // k numbers the passes, and an event recurs at e + k × length. With length 0.5, e 0.25 and
        // a step from 0.5 to 1.5, k runs from 0 to 2 and gives 0.25, 0.75 and 1.25, of which
        // inside drops the first.
        double kFirst = std::floor((lo - e) / length);
        double kLast = std::floor((hi - e) / length);
        // Counted, not stepped by k += 1, which stalls once k is too large to change.
        if (!(kLast - kFirst < static_cast<double>(ANIM_MAX_HITS))) kFirst = kLast - static_cast<double>(ANIM_MAX_HITS);
        for (size_t n = 0; n <= ANIM_MAX_HITS && hits.size() < ANIM_MAX_HITS; ++n) {
            double k = kFirst + static_cast<double>(n);
            if (!(k <= kLast)) break;
            double at = e + k * length;
            if (inside(at)) hits.push_back({at, i});
        }
    }
    // Hits were gathered event by event, so they are put in the order of play across passes,
    // falling when time runs backward. Events at the same moment keep the clip's order.
    std::stable_sort(hits.begin(), hits.end(),
                     [forward](const Hit& a, const Hit& b) { return forward ? a.at < b.at : a.at > b.at; });
    for (const Hit& h : hits) {
        CallEvent(ctrl, state, clip.events[h.index]);
        // A handler that plays another state or destroys the animator cancels the hits still
        // waiting.
        if (serial != mySerial || !IsAlive()) break;
    }
    // Hands the buffer back so that later steps can reuse its memory.
    hitScratch = std::move(hits);
}

void Animator::CallEvent(const AnimatorController& ctrl, const AnimatorController::State& state,
                         const AnimationClip::Event& event) {
    GameObject* go = gameObject();
    if (!go) return;
    // The receivers are gathered before any call, because a handler may add or remove components
    // and upset a loop over the live list. Each one is looked up again through its Ref just before
    // its turn.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& c : go->Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->IsAlive()) receivers.emplace_back(b);
    bool received = false;
    for (const Ref<Behaviour>& r : receivers) {
        Behaviour* b = r.Get();
        if (!b || !b->classInfo()) continue;
        // The argument, when there is one, waits for by-name methods that take one.
        if (const auto* fn = b->classInfo()->FindMethod(event.method)) {
            received = true;
            (*fn)(*b);
        }
    }
    if (!received)
        Log::Once(LogLevel::Warning, "anim-event:" + ctrl.file + ":" + state.name + ":" + event.method,
                  Who() + ": event '" + event.method + "' of state '" + state.name + "' has no receiver");
}

}  // namespace eng
