/*
 * Keeps one copy of the device's screen size alive across scene loads: the first holder to wake
 * claims the shared instance, and a later one destroys its own object.
 */
#include "game/state/ScreenSettingsHolder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/System.h"

GLANCE_COMPONENT(ScreenSettingsHolder, eng::Behaviour) {}

void ScreenSettingsHolder::Awake() {
    // A duplicate returns here, before it can replace the instance.
    if (instance && instance.Get() != this) {
        eng::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    eng::GameObject::DontDestroyOnLoad(gameObject());
}

void ScreenSettingsHolder::EstablishDeviceRes() {
    if (resSet) return;
    int w = eng::System::ScreenWidth();
    int h = eng::System::ScreenHeight();
    deviceResX = static_cast<float>(w);
    deviceResY = static_cast<float>(h);
    resSet = true;
    eng::Log::Info("Device resolution established - X: " + std::to_string(w) + " Y: " + std::to_string(h));
}
