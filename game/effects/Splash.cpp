/*
 * Plays its sound on reset and, after each base step, puts the splash back at 8 units per size
 * above the water, so a level of 100 and size 2 give y 116. Size 1 lives 0.63 seconds, other sizes
 * 0.3.
 */
#include "game/effects/Splash.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(Splash, Particle) {
    r.Field("splashSize", &Splash::splashSize).Field("splashSound", &Splash::splashSound);
}

void Splash::Awake() {
    Particle::Awake();
    // Needs the base Awake first, which fills sounds.
    if (!splashSound && !sounds.empty()) splashSound = sounds[0];
}

void Splash::Reset(float pitch) {
    vel = eng::Vector3::zero();
    dTime = splashSize == 1 ? SPLASH_LIFE_BIG : SPLASH_LIFE_SMALL;
    if (splashSound) {
        splashSound->SetPitch(pitch);
        splashSound->Play();
    }
}

void Splash::Update() {
    Particle::Update();
    if (Paused() || !gm) return;
    eng::Vector3 p = transform()->position();
    transform()->SetPosition({p.x, gm->waterLevel + SPLASH_RISE * static_cast<float>(splashSize), 0});
}
