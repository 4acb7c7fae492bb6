/*
 * Update reads the background's bounds again and moves this object under it. A background at y 50
 * and 40 high puts it at 50 - 20 - 10 = 20.
 */
#include "game/tutorial/CrystalHolder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

GLANCE_COMPONENT(CrystalHolder, eng::Behaviour) { r.Field("messageBG", &CrystalHolder::messageBG); }

void CrystalHolder::Update() {
    if (!messageBG) return;
    const eng::Rect bg = messageBG->GetBounds();
    const float bgY = messageBG->transform()->position().y;
    const eng::Vector3 p = transform()->position();
    transform()->SetPosition({p.x, bgY - bg.height * 0.5f - GAP, 0});
}
