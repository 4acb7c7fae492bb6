#pragma once
// Plays the states of an animator controller (AnimatorController.h) on its object and children.
//
// Timing: an Animator is a Behaviour, so it advances in the frame's Update phase, in execution
// order with the other behaviours; a Play made by a behaviour that updates later in the frame
// shows from the next frame on, unless that code calls Evaluate(). The playhead moves by
// Time::deltaTime (or Time::unscaledDeltaTime in UnscaledTime mode) × speed × the state's speed
// (× its speed parameter); it is not capped by the game's own frame-time limits.
//
// Each advance writes every track of the current state (a finished once-clip keeps writing its
// last frame), then fires the events the playhead passed, each once per pass, in time order; an
// event whose handler plays another state ends that advance. An event calls its method on every
// behaviour of the animator's object that registers one by that name, enabled or not;
// a Play does not fire the events it jumps over. Disabling the animator (SetEnabled)
// freezes it where it is; speed 0 holds the pose but still writes it. Only layer 0 exists; -1
// means "all layers" as usual. A missing state or parameter logs once and does nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimHash.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {

// Scene data gives the number.
enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

class Animator : public Behaviour {
public:
    // Registered fields.
    // Resource name under assets/anim/ ("Waddler" → Waddler.json). Changing it loads that controller
    // and enters its default state at the next call or frame.
    std::string controller;
    float speed = 1;  // negative counts as 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    static int StringToHash(std::string_view name) { return AnimHash(name); }

    // Starts a state from its beginning unless it is already the current state.
    void Play(const std::string& stateName, int layer = -1);
    void Play(int stateHash, int layer = -1);
    // Restarts a state at a normalised time: below 0 delays the start, above 1 wraps for loops
    // and shows the end of a once-clip.
    void Play(const std::string& stateName, int layer, float normalizedTime);
    void Play(int stateHash, int layer, float normalizedTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    bool HasState(int layer, int stateHash);

    void SetFloat(const std::string& parameter, float value);
    void SetFloat(int parameterHash, float value);
    float GetFloat(const std::string& parameter);
    float GetFloat(int parameterHash);

    // Advances by deltaSeconds (scaled by the speeds) and writes the pose now, enabled or not;
    // Evaluate() shows a state just played in the same frame.
    void Evaluate(float deltaSeconds = 0);

    // The loaded controller, or null when the name is empty or its file failed to load.
    const AnimatorController* Controller();

    void Update() override;

private:
    struct Binding {
        bool resolved = false;
        Ref<Component> component;
        Ref<Transform> target;
        std::shared_ptr<Json> scratch;  // made on first use and reused, so writing allocates nothing
    };
    struct Hit {
        double at;
        size_t index;
    };

    bool Ready();
    bool CheckLayer(int layer);
    void PlayIndex(int hash, const std::string* stateName, int layer, bool restart, float normalizedTime);
    void Enter(int stateIndex, float normalizedTime);
    void Advance(double seconds);
    double Rate(const AnimatorController::State& state) const;
    // False when a callback replaced the state or destroyed this animator.
    bool ApplyPose(const AnimatorController& ctrl, const AnimatorController::State& state, uint64_t mySerial);
    void Resolve(const std::string& file, const AnimatorController::State& state, size_t trackIndex);
    void FireEvents(const AnimatorController& ctrl, const AnimatorController::State& state, double from, double to,
                    bool inclusive, uint64_t mySerial);
    void CallEvent(const AnimatorController& ctrl, const AnimatorController::State& state,
                   const AnimationClip::Event& event);
    int ParameterIndex(int hash, const std::string* parameterName);
    void SetParameter(int index, float value);
    std::string Who() const;

    std::shared_ptr<const AnimatorController> loaded;
    std::string loadedName;
    bool loadTried = false;
    int current = -1;
    double played = 0;    // seconds since the state's start, unwrapped
    bool fresh = false;   // the next advance includes its start time (events at the very start)
    uint64_t serial = 0;  // counts state entries, so callbacks that play can be noticed
    std::vector<float> parameters;
    std::vector<Binding> bindings;
    std::vector<Hit> hitScratch;
};

}  // namespace eng
