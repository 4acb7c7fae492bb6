/*
 * Moves one wind streak and restarts it each time its timer runs out while the wind is strong
 * enough. Update drives everything, and calls NewTrail to pick a fresh place, life and shape. In
 * weaker wind the streak is wiped and coasts on until it is far enough from its base. The trails
 * are tied together through the level's windEffectYPos, which every restart shifts.
 */
#include "game/world/WindTrail.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/TrailRenderer.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(WindTrail, eng::Behaviour) {
    r.Field("trail", &WindTrail::trail)
        .Field("ySize", &WindTrail::ySize)
        .Field("enableAtWindSpeed", &WindTrail::enableAtWindSpeed);
}

void WindTrail::Start() {
    basePos = transform()->position();
    windCam = eng::GameObject::Find("WindEffectCam");
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    if (!trail) trail = GetComponent<eng::TrailRenderer>();
    sineOffset = eng::Random::Range(0.0f, 2 * eng::PI);
    speedModifier = eng::Random::Range(0.8f, 1.2f);
    yModifier = eng::Random::Range(0.5f, 2.0f);
}

void WindTrail::NewTrail() {
    // Cleared and disabled before the jump, so no streak is drawn from the old place to the new
    // one. Update enables it again on the next unpaused frame.
    trail->Clear();
    trail->SetEnabled(false);
    int a = eng::Random::Range(10, 48);
    if (eng::Random::value() < 0.5f) a = -a;
    // The shift is at least 10 either way, so the next start is not at the same height. From 80, a
    // shift of 30 gives 110, which wraps to 14; fmod keeps the sign, so -110 becomes -14.
    gm->windEffectYPos = std::fmod(a + gm->windEffectYPos, WINDTRAIL_Y_WRAP);
    eng::Vector3 cam = windCam ? windCam->transform()->position() : eng::Vector3{};
    basePos = {cam.x, cam.y + gm->windEffectYPos, 0};
    float d = static_cast<float>(eng::Random::Range(0, 128));
    // Starts on the upwind side of the camera, to be carried across the view.
    float x = gm->windVel < 0 ? basePos.x + d : basePos.x - d;
    eng::Vector3 p = transform()->position();
    transform()->SetPosition({x, basePos.y, p.z});
    timer = maxLength = eng::Random::Range(0.75f, 1.25f);
    speedModifier = eng::Random::Range(0.8f, 1.2f);
    yModifier = eng::Random::Range(0.5f, 2.0f);
}

void WindTrail::Update() {
    if (!gm || !trail) return;
    float windVel = gm->windVel;
    active = enableAtWindSpeed <= std::fabs(windVel);
    if (!active) trail->Clear();
    if (GameMaster::gamePaused) {
        trail->time = WINDTRAIL_PAUSED_FADE;
        return;
    }
    float dt = TimeKeeper::capDeltaTime;
    if (!trail->enabled()) trail->SetEnabled(true);
    // The trail's time shrinks with its remaining life, so the tail shortens towards the restart.
    trail->time = timer;
    timer -= dt;
    if (timer <= 0 && active) NewTrail();

    eng::Vector3 p = transform()->position();
    if (!active && std::fabs(p.x - basePos.x) >= WINDTRAIL_STOP_DISTANCE) return;
    float dir = windVel >= 0 ? WINDTRAIL_SPEED : -WINDTRAIL_SPEED;
    p.x += dir * maxLength * speedModifier * dt;
    // A wind of 75 gives 75 / 50, a height of 1.5 times yModifier. The clamp holds that factor
    // between 1.25 and about 1.67, so stronger wind flattens the wave only slightly.
    p.y = basePos.y + yModifier * std::sin(sineOffset + 0.1f * p.x) * WINDTRAIL_SPEED /
                          std::clamp(std::fabs(windVel) - 25, 45.0f, 60.0f);
    transform()->SetPosition(p);
}
