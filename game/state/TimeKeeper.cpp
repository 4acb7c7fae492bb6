#include "game/state/TimeKeeper.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

GLANCE_COMPONENT(TimeKeeper, eng::Behaviour) {}

float TimeKeeper::CapDeltaTime(float scaledDeltaTime) {
    if (!std::isfinite(scaledDeltaTime) || scaledDeltaTime < 0) return 0;
    return scaledDeltaTime > TIME_CAP ? TIME_CAP : scaledDeltaTime;
}

void TimeKeeper::Awake() {
    if (instance && instance.Get() != this) {
        eng::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    eng::GameObject::DontDestroyOnLoad(gameObject());
}

void TimeKeeper::Update() { capDeltaTime = CapDeltaTime(eng::Time::deltaTime); }
