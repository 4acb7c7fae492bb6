/*
 * Runs a marker's effect at most once and then deactivates its object. Awake looks up the tile
 * grid and the level controller by object name and may already call Act; Start calls Act too, and
 * the acted flag keeps DoFunction from running twice. Subclasses supply DoFunction and reach other
 * objects through the helpers here. CallOn, StartRoutineOn and SetFieldOn pick a behaviour by the
 * name of a registered member, so a marker needs no header of the class it changes, and they log a
 * member they cannot find.
 */
#include "game/world/MapPropertiesSetters/MapPropertiesSetter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(MapPropertiesSetter, eng::Behaviour) {
    r.Field("doFunctionOnAwake", &MapPropertiesSetter::doFunctionOnAwake);
}

namespace {

// Plain values only: nothing to resolve.
class NoReferences : public eng::RefResolver {
public:
    void Defer(eng::Component&, const std::string&, std::function<void(eng::GameObject*)> assign) override {
        assign(nullptr);
    }
};

template <class Has>
eng::Behaviour* FirstWith(eng::GameObject* go, Has has) {
    // A null object is accepted, so callers can pass the result of Find directly and a missing
    // object is reported like a missing member.
    if (!go) return nullptr;
    for (auto& c : go->Components()) {
        auto* b = dynamic_cast<eng::Behaviour*>(c.get());
        if (b && b->IsAlive() && b->classInfo() && has(*b->classInfo())) return b;
    }
    return nullptr;
}

}  // namespace

void MapPropertiesSetter::Awake() {
    // Both lookups come before Act because DoFunction may use them; a reference that finds nothing
    // stays empty, which the subclasses test.
    if (eng::GameObject* go = eng::GameObject::Find("MapContainer")) mc = go->GetComponent<MapContainer>();
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    if (doFunctionOnAwake) Act();
}

void MapPropertiesSetter::Start() { Act(); }

void MapPropertiesSetter::Act() {
    if (!acted) {
        acted = true;
        DoFunction();
    }
    // Stands outside the test, so a repeated call still switches the marker off without repeating
    // the effect. A child that must stay active has to be detached in DoFunction, before this
    // line.
    gameObject()->SetActive(false);
}

float MapPropertiesSetter::Height() const { return transform()->position().y; }

void MapPropertiesSetter::Detach(eng::GameObject* child) {
    if (child) child->transform()->SetParent(nullptr);
}

void MapPropertiesSetter::Complain(const std::string& problem) const {
    eng::Log::Error(ClassName() + " on '" + gameObject()->name + "': " + problem);
}

bool MapPropertiesSetter::CallOn(eng::GameObject* go, const std::string& method, const std::string& what) const {
    eng::Behaviour* b = FirstWith(go, [&](const eng::ClassInfo& i) { return i.FindMethod(method) != nullptr; });
    if (!b) {
        Complain("no " + what + " with " + method);
        return false;
    }
    return b->CallMethod(method);
}

bool MapPropertiesSetter::StartRoutineOn(eng::GameObject* go, const std::string& routine,
                                         const std::string& what) const {
    eng::Behaviour* b = FirstWith(go, [&](const eng::ClassInfo& i) { return i.FindRoutine(routine) != nullptr; });
    if (!b) {
        Complain("no " + what + " with " + routine);
        return false;
    }
    b->StartRoutine(routine);
    return true;
}

bool MapPropertiesSetter::SetFieldOn(eng::GameObject* go, const std::string& field, const nlohmann::json& value,
                                     const std::string& what) const {
    eng::Behaviour* b = FirstWith(go, [&](const eng::ClassInfo& i) { return i.FindField(field) != nullptr; });
    if (!b) {
        Complain("no " + what + " with " + field);
        return false;
    }
    const eng::FieldInfo* f = b->classInfo()->FindField(field);
    std::string why;
    // The check comes before apply, so a rejected value leaves the field as it was and the reason
    // ends up in the log.
    if (!f->check(value, why)) {
        Complain(what + " field " + field + " " + why);
        return false;
    }
    NoReferences none;
    f->apply(*b, value, none);
    return true;
}

void MapPropertiesSetter::StartLavaGlow() const {
    eng::Camera* cam = eng::Camera::main();
    eng::GameObject* go = cam ? cam->gameObject() : nullptr;
    // The step time is written before the routine starts; if the camera or the field is missing,
    // SetFieldOn logs it and no glow starts.
    if (!SetFieldOn(go, "TimePerLayer", LAVA_TIME_PER_LAYER, "layer animator on the main camera")) return;
    StartRoutineOn(go, "LavaGlow", "layer animator on the main camera");
}

void MapPropertiesSetter::TintWaterfall(eng::Color tint) const {
    eng::GameObject* fx = eng::GameObject::Find("Effect-Waterfall");
    eng::SpriteRenderer* sr = fx ? fx->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (!sr) return Complain("no sprite on \"Effect-Waterfall\"");
    // Replaces the whole colour including alpha, so the last marker to tint wins.
    sr->color = tint;
}
