/*
 * Sets the shared time step once per frame from the engine's scaled delta time. The first keeper
 * to wake stays across scenes, and later ones are destroyed.
 */
#include "game/state/TimeKeeper.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/state/DevMode.h"

GLANCE_COMPONENT(TimeKeeper, eng::Behaviour) {}

float TimeKeeper::CapDeltaTime(float scaledDeltaTime) {
    // NaN is neither below 0 nor above the cap and would pass through, so it is caught first; a
    // 0.1 second frame gives 0.02, one of 0.016 is unchanged.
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

void TimeKeeper::Update() {
    // Developers fast-forward by holding the back-quote key; the cap would hold the game back.
    if (DevMode::On() && eng::Input::GetKey(SDLK_BACKQUOTE)) {
        float dt = eng::Time::deltaTime;
        capDeltaTime = std::isfinite(dt) && dt > 0 ? dt : 0;
        return;
    }
    capDeltaTime = CapDeltaTime(eng::Time::deltaTime);
}
