#include "game/state/ScreenWipe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

GLANCE_COMPONENT(ScreenWipe, eng::Behaviour) { r.Field("shown", &ScreenWipe::shown); }

void ScreenWipe::Awake() {
    if (instance && instance.Get() != this) {
        eng::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

float ScreenWipe::X() const { return transform()->localPosition().x; }

void ScreenWipe::PlaceAt(float x) { transform()->SetLocalPosition({x, 0, WIPE_Z}); }

bool ScreenWipe::SlideToward(float targetX, float distance) {
    if (!std::isfinite(distance) || distance < 0) distance = 0;
    float x = std::max(targetX, X() - distance);
    PlaceAt(x);
    return x <= targetX;
}
