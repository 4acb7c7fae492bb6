/*
 * Greys a sprite each frame by its world x.
 */
#include "game/cutscenes/FadeToBlackSprite.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

GLANCE_COMPONENT(FadeToBlackSprite, eng::Behaviour) {}

void FadeToBlackSprite::Awake() { rend = GetComponent<eng::SpriteRenderer>(); }

// Both ends of the ramp meet the flat parts: 192 gives 1, 208 gives 1 - 16 / 32 = 0.5 and 224
// gives 0.
float FadeToBlackSprite::Brightness(float x) {
    if (x > FADE_END_X) return 0;
    if (x > FADE_START_X) return 1 - (x - FADE_START_X) / (FADE_END_X - FADE_START_X);
    return 1;
}

void FadeToBlackSprite::Update() {
    if (!rend) return;
    const float g = Brightness(transform()->position().x);
    rend->color = eng::Color{g, g, g, 1};
}
