/*
 * Lets out a bubble at a steady count of frames while the camera is within horizontal range. The
 * count stands still during a pause or out of range, because those checks return before it is
 * lowered.
 */
#include "game/world/BubbleSpawner.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/level/GameMaster.h"
#include "game/level/ObjectPooler.h"

GLANCE_COMPONENT(BubbleSpawner, eng::Behaviour) {
    r.Field("offset", &BubbleSpawner::offset).Field("frameTimer", &BubbleSpawner::frameTimer);
}

// The pooler is looked up once; without it the count still runs, but no bubble appears.
void BubbleSpawner::Start() {
    if (eng::GameObject* go = eng::GameObject::Find("ObjectPooler")) op = go->GetComponent<ObjectPooler>();
}

void BubbleSpawner::Update() {
    if (GameMaster::gamePaused) return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    eng::Vector3 pos = transform()->position();
    if (std::fabs(cam->transform()->position().x - pos.x) > BUBBLESPAWNER_RANGE) return;
    if (--frameTimer >= 0) return;
    // The count is at -1 here, so adding the interval makes the next bubble come exactly that many
    // counted frames later: an interval of 30 would give 29, and the 30th decrement reaches -1
    // again.
    frameTimer += BUBBLESPAWNER_INTERVAL;
    eng::Vector3 at = pos + offset + eng::Vector3{static_cast<float>(eng::Random::Range(-8, 8)), 0, 0};
    eng::Vector3 vel{static_cast<float>(eng::Random::Range(-40, 40)), -BUBBLESPAWNER_DOWN_SPEED, 0};
    if (op) op->SpawnBubble(at, vel);
}
