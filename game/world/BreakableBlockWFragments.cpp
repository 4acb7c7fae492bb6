#include "game/world/BreakableBlockWFragments.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/BouncingParticle.h"

GLANCE_COMPONENT(BreakableBlockWFragments, BreakableBlock) {
    r.Field("fragments", &BreakableBlockWFragments::fragments);
}

void BreakableBlockWFragments::Start() {
    fragmentOffsets.clear();
    for (auto& f : fragments)
        fragmentOffsets.push_back(f ? f->transform()->position() - transform()->position() : eng::Vector3());
    BreakableBlock::Start();
}

void BreakableBlockWFragments::ShowBreak() {
    // The fragments are all that is seen of the break.
    if (anim) anim->SetEnabled(false);
    if (rend) rend->SetEnabled(false);
    // Fragments made as children would otherwise fly off and switch off with the hidden block;
    // a restored block lets them out from its own place again.
    const eng::Vector3 at = transform()->position();
    for (size_t i = 0; i < fragments.size(); ++i) {
        BouncingParticle* f = fragments[i].Get();
        if (!f) continue;
        f->transform()->SetParent(nullptr);
        if (i < fragmentOffsets.size()) f->transform()->SetPosition(at + fragmentOffsets[i]);
        f->bounced = false;
        f->gameObject()->SetActive(true);
        f->Reset();
    }
}

void BreakableBlockWFragments::StepFalling(float) {
    if (rend) rend->SetEnabled(false);
}
