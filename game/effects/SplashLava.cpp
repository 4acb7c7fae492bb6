/*
 * Starts at zero velocity with one second of life and plays the object's first sound, if it has
 * one.
 */
#include "game/effects/SplashLava.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

GLANCE_COMPONENT(SplashLava, Particle) { r.Field("splashSize", &SplashLava::splashSize); }

void SplashLava::Reset(OwnReset) {
    dTime = SPLASH_LAVA_LIFE;
    vel = eng::Vector3::zero();
    if (!sounds.empty()) sounds[0]->Play();
}
