/*
 * Connects a component's enabled switch, routines, timed calls and by-name calls to the current
 * World, which keeps the routine scheduler and the pending invokes. Routines and methods given by
 * name are first looked up in the component's ClassInfo and its bases, then run on this object.
 * Starting a routine needs an undestroyed behaviour on an active object; the timed calls are
 * passed on without that test.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

void Behaviour::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    GameObject* go = gameObject();
    // The flag is already stored at this point, so an inactive or still building object keeps the
    // choice although no callback runs.
    if (destroyed || !go || !go->activeInHierarchy() || World::Current().Building()) return;
    if (value) {
        World::Current().ActivateBehaviour(this);
    } else if (enabledCalled) {
        // Cleared before the callback, so code run from OnDisable already finds this enabled
        // period closed.
        enabledCalled = false;
        OnDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabledFlag && !destroyed && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy() || destroyed) {
        Log::Warning("Routine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    return World::Current().Routines().Start(this, std::move(routine));
}

RoutineHandle Behaviour::StartRoutine(const std::string& methodName) {
    const ClassInfo* info = classInfo();
    // The lookup comes before the activity test, so an unknown name is reported even on an
    // inactive object.
    const auto* fn = info ? info->FindRoutine(methodName) : nullptr;
    if (!fn) {
        Log::Once(LogLevel::Warning, ClassName() + "::" + methodName,
                  "no routine '" + methodName + "' in " + ClassName());
        return {};
    }
    if (!gameObject() || !gameObject()->activeInHierarchy() || destroyed) {
        Log::Warning("Routine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    return World::Current().Routines().Start(this, (*fn)(*this), methodName);
}

void Behaviour::StopRoutine(RoutineHandle handle) { World::Current().Routines().Stop(handle); }
void Behaviour::StopRoutine(const std::string& methodName) { World::Current().Routines().StopByName(this, methodName); }
void Behaviour::StopAllRoutines() { World::Current().Routines().StopAll(this); }

void Behaviour::Invoke(const std::string& methodName, float delay) {
    World::Current().Invoke(this, methodName, delay, -1);
}
void Behaviour::InvokeRepeating(const std::string& methodName, float delay, float repeatRate) {
    // A negative rate becomes 0, because -1 is what Invoke passes for a single call: -0.5 is sent
    // as 0.
    World::Current().Invoke(this, methodName, delay, repeatRate < 0 ? 0 : repeatRate);
}
// A null name pointer stands for no particular method.
void Behaviour::CancelInvoke() { World::Current().CancelInvoke(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& methodName) { World::Current().CancelInvoke(this, &methodName); }
bool Behaviour::IsInvoking(const std::string& methodName) const {
    return World::Current().IsInvoking(this, &methodName);
}
bool Behaviour::IsInvoking() const { return World::Current().IsInvoking(this, nullptr); }

bool Behaviour::CallMethod(const std::string& methodName) {
    const ClassInfo* info = classInfo();
    const auto* fn = info ? info->FindMethod(methodName) : nullptr;
    if (!fn) return false;
    (*fn)(*this);
    return true;
}

}  // namespace eng
