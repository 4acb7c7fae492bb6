#pragma once
// An invisible marker that gives the level one property (water, wind, lava, ...) and then
// switches itself off. It acts at set-up, or at creation when doFunctionOnAwake is set, so in
// either case before the level controller and the ball read what it set. A number the marker
// needs is its own height.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class GameMaster;
class MapContainer;

namespace eng {
class GameObject;
}

class MapPropertiesSetter : public eng::Behaviour {
public:
    static constexpr float LAVA_TIME_PER_LAYER = 0.4f;

    eng::Ref<GameMaster> gm;
    eng::Ref<MapContainer> mc;
    bool doFunctionOnAwake = false;

    void Awake() override;
    void Start() override;
    // The marker's one effect.
    virtual void DoFunction() {}

protected:
    // The marker's height: the number it stands for.
    float Height() const;
    // Detaches a child that must outlive the marker.
    static void Detach(eng::GameObject* child);
    // Members of classes the markers only know by name: the first behaviour of go whose class
    // registers the member gets the call. False (logged with what) when none does.
    bool CallOn(eng::GameObject* go, const std::string& method, const std::string& what) const;
    bool StartRoutineOn(eng::GameObject* go, const std::string& routine, const std::string& what) const;
    bool SetFieldOn(eng::GameObject* go, const std::string& field, const nlohmann::json& value,
                    const std::string& what) const;
    // The lava look shared by the lava and magma markers: the layer animator on the main camera
    // steps faster and glows.
    void StartLavaGlow() const;
    // Tints the waterfall effect's sprite.
    void TintWaterfall(eng::Color tint) const;
    // Logs a set-up problem of this marker; play goes on.
    void Complain(const std::string& problem) const;

private:
    // Applies the effect and switches the marker off, once: switched on again, it stays done.
    void Act();
    bool acted = false;
};
