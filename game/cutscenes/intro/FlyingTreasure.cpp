/*
 * posTimer holds the whole state of a throw: below arcTime the item flies, at or past it the item
 * rests. Reset starts a throw, Update carries it along the arc, and the landing hides it and, in
 * the intro, calls the knight's CatchItem.
 */
#include "game/cutscenes/intro/FlyingTreasure.h"

#include <cmath>
#include <numbers>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cutscenes/intro/Knight.h"

GLANCE_COMPONENT(FlyingTreasure, eng::Behaviour) {
    r.Field("arcTime", &FlyingTreasure::arcTime)
        .Field("xDist", &FlyingTreasure::xDist)
        .Field("yDist", &FlyingTreasure::yDist)
        .Field("sprites", &FlyingTreasure::sprites)
        .Field("missedTreasuresScene", &FlyingTreasure::missedTreasuresScene);
}

namespace {
constexpr float MISSED_START = 0.4f;
constexpr float MISSED_HEIGHT = 40;
constexpr float INTRO_AT_REST = 1.8f;  // past any arc: nothing flies until the first throw
}  // namespace

void FlyingTreasure::Start() {
    rend = GetComponent<eng::SpriteRenderer>();
    if (rend) rend->SetEnabled(false);
    arcTime = 0.8f;
    if (missedTreasuresScene) {
        // 0.4 of the 0.8 seconds is the top of the arc, and with xDist 0 the item moves only up
        // and down.
        posTimer = MISSED_START;
        xDist = 0;
        basePos = transform()->position();
        yDist = MISSED_HEIGHT;
    } else {
        if (eng::GameObject* k = eng::GameObject::Find("Knight")) knight = k->GetComponent<Knight>();
        posTimer = INTRO_AT_REST;
    }
}

void FlyingTreasure::SetSprite(int spriteNum) {
    spriteShown = spriteNum;
    if (rend && spriteNum >= 0 && spriteNum < static_cast<int>(sprites.size()))
        rend->sprite = sprites[static_cast<size_t>(spriteNum)];
}

// speed is the flight time in seconds, so a larger value is a slower throw. The missed-treasures
// variant ignores speed and y and restarts from the top of its arc.
void FlyingTreasure::Reset(int spriteNum, float speed, float y) {
    if (missedTreasuresScene) {
        posTimer = arcTime / 2;
    } else {
        eng::Transform* parent = transform()->parent();
        basePos = parent ? parent->position() : transform()->position();
        posTimer = 0;
        arcTime = speed;
        yDist = y;
    }
    SetSprite(spriteNum);
    // Placed before it is shown, so it does not appear for a moment where the last throw ended.
    UpdatePosition();
    if (rend) rend->SetEnabled(true);
}

void FlyingTreasure::Appear(int spriteNum) {
    SetSprite(spriteNum);
    if (rend) rend->SetEnabled(true);
    transform()->SetPosition(basePos + eng::Vector3{0, yDist, 0});
}

// With xd 38 and yd 48, p 0.5 gives 19 across and 48 up, and p 1 gives 38 across at the starting
// height.
eng::Vector3 FlyingTreasure::ArcPosition(eng::Vector3 base, float xd, float yd, float p) {
    return {base.x + p * xd, base.y + std::sin(std::numbers::pi_v<float> * p) * yd, base.z};
}

void FlyingTreasure::UpdatePosition() {
    const float p = arcTime > 0 ? posTimer / arcTime : 1;
    transform()->SetPosition(ArcPosition(basePos, xDist, yDist, p));
}

void FlyingTreasure::Update() {
    if (posTimer >= arcTime) return;
    UpdatePosition();
    posTimer += eng::Time::deltaTime;
    // Reached once per throw, because the check at the top returns from the next frame on; each
    // throw therefore counts as one catch.
    if (posTimer >= arcTime) {
        if (rend) rend->SetEnabled(false);
        if (!missedTreasuresScene && knight) knight->CatchItem();
    }
}
