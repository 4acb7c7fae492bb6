/*
 * Copies the parent's look and place onto this object's renderer in LateUpdate, so the parent's
 * changes made in Update show in the same frame.
 */
#include "game/cutscenes/Shadow.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

GLANCE_COMPONENT(Shadow, eng::Behaviour) { r.Field("offset", &Shadow::offset).Field("intensity", &Shadow::intensity); }

void Shadow::Start() {
    // The parent is looked up once, so a later change of parent isn't followed.
    eng::Transform* parent = transform()->parent();
    papa = parent ? parent->gameObject() : nullptr;
    papaRend = papa ? papa->GetComponent<eng::SpriteRenderer>() : nullptr;
    rend = GetComponent<eng::SpriteRenderer>();
    if (rend) rend->color = eng::Color{0, 0, 0, intensity};
}

void Shadow::LateUpdate() {
    if (!rend || !papaRend || !papa) return;
    rend->sprite = papaRend->sprite;
    rend->flipX = papaRend->flipX;
    rend->flipY = papaRend->flipY;
    // Red alone stands for the parent's brightness: at 0.5 an intensity of 0.3 gives alpha 0.15.
    rend->color = eng::Color{0, 0, 0, intensity * std::clamp(papaRend->color.r, 0.0f, 1.0f)};
    rend->SetEnabled(papaRend->enabled());
    transform()->SetPosition(papa->transform()->position() + offset);
}
