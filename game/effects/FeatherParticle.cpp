/*
 * Runs three phases off stopTimer, which counts down from 0.1 to a random negative waggleTime:
 * free flight, braking once it reaches 0, then swinging. The swing pulls vel.x toward basePos,
 * which itself drifts at half the velocity held when the swing began.
 */
#include "game/effects/FeatherParticle.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(FeatherParticle, Particle) {}

void FeatherParticle::Reset() {
    vel.x = static_cast<float>(eng::Random::Range(-150, 150));
    if (vel.x > 0) transform()->SetLocalScale({1, 1, 0});
    vel.y = static_cast<float>(eng::Random::Range(0, 150));
    dTime = FEATHER_LIFE;
    stopTimer = FEATHER_FLIGHT;
    waggleTime = eng::Random::Range(-0.15f, -0.05f);
    fallSpeed = static_cast<float>(eng::Random::Range(100, 200));
    if (randomizeAnimTiming && anim) ReplayAnimation(eng::Random::Range(0.0f, 1.0f));
}

void FeatherParticle::Update() {
    if (Paused()) {
        if (anim) anim->SetEnabled(false);
        return;
    }
    Particle::Update();
    const float dt = TimeKeeper::capDeltaTime;
    // The timer stops once it reaches waggleTime, so the block that fixes lockedVel and basePos
    // runs once per reset. The centre is put 5 units behind the direction of travel.
    if (stopTimer > waggleTime) {
        stopTimer -= dt;
        if (stopTimer <= waggleTime) {
            lockedVel = vel;
            float s = vel.x < 0 ? -1.0f : 1.0f;
            basePos = transform()->position() - eng::Vector3{FEATHER_SWING_OFFSET * s, 0, 0};
        }
    }
    // With dt 0.02 the brake factor is 0.2, so a vel.x of 100 drops to 80 in one frame.
    if (stopTimer <= 0 && stopTimer > waggleTime) {
        // Sideways and upward motion die away; the fall keeps its speed.
        vel = eng::Vector3::Lerp(vel, {0, std::min(vel.y, 0.0f), 0}, eng::Mathf::Clamp01(FEATHER_BRAKE * dt));
    }
    if (stopTimer <= waggleTime) {
        vel.x += FEATHER_SWING_PULL * dt * (basePos.x - transform()->position().x < 0 ? -1.0f : 1.0f);
        basePos += lockedVel * (dt * 0.5f);
    }
}
