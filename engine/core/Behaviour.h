#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {

// A component with the lifecycle: Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy.
class Behaviour : public Component {
public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Routines: the first steps run inside this call. Owned by this behaviour: they end when
    // its object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    // Starts a routine registered for this class by name.
    RoutineHandle StartRoutine(const std::string& methodName);
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(const std::string& methodName);
    void StopAllRoutines();

    // Calls a registered method of this class by name after a scaled delay.
    void Invoke(const std::string& methodName, float delay);
    void InvokeRepeating(const std::string& methodName, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& methodName);
    bool IsInvoking(const std::string& methodName) const;
    bool IsInvoking() const;

    // Calls a registered method by name at once; false when this class has none of that name.
    bool CallMethod(const std::string& methodName);

    // Engine bookkeeping.
    bool awoken() const { return didAwake; }
    bool started() const { return didStart; }
    int executionPriority() const { return priority; }
    uint64_t sequence() const { return seq; }

private:
    friend class World;
    friend class GameObject;
    bool enabledFlag = true;
    bool didAwake = false;
    bool didStart = false;
    bool enabledCalled = false;  // OnEnable has run without a matching OnDisable
    bool destroyed = false;
    int priority = 0;
    uint64_t seq = 0;
};

}  // namespace eng
