#pragma once
// A streak that crosses the screen with the wind while it blows at least enableAtWindSpeed. Each
// trail starts at a random height of the wind camera's view; all trails share the level's
// windEffectYPos, so they spread over the screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class TrailRenderer;
}  // namespace eng

class GameMaster;

class WindTrail : public eng::Behaviour {
public:
    static constexpr float WINDTRAIL_SPEED = 75;
    static constexpr float WINDTRAIL_STOP_DISTANCE = 256;  // an idle trail goes no farther
    static constexpr float WINDTRAIL_Y_WRAP = 96;
    static constexpr float WINDTRAIL_PAUSED_FADE = 1e18f;  // nothing fades while paused

    eng::Vector3 basePos;
    eng::Ref<eng::GameObject> windCam;
    eng::Ref<eng::TrailRenderer> trail;
    float timer = 0;
    float maxLength = 0;
    eng::Ref<GameMaster> gm;
    float ySize = 0;
    float enableAtWindSpeed = 0;
    bool active = false;
    float sineOffset = 0;
    float speedModifier = 1;
    float yModifier = 1;

    void Start() override;
    void Update() override;

private:
    void NewTrail();
};
