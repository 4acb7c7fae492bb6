/*
 * Start switches the animator off so the icon holds still, SetButtonSprite gives it a face from
 * the localized button pictures, and Unlock starts the animation and the sound together.
 */
#include "game/ui/UIButtonUnlockAnim.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(UIButtonUnlockAnim, eng::Behaviour) {
    r.Field("faceRend", &UIButtonUnlockAnim::faceRend).Method("Unlock", &UIButtonUnlockAnim::Unlock);
}

void UIButtonUnlockAnim::Start() {
    anim = GetComponent<eng::Animator>();
    if (anim) anim->SetEnabled(false);
    sound = GetComponent<eng::AudioSource>();
}

void UIButtonUnlockAnim::SetButtonSprite(int sp2) {
    if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) om = go->GetComponent<OverMaster>();
    LocalizationMaster* lm = om ? om->lm.Get() : nullptr;
    // Falls back to the component on the OverMaster's own object when its lm link is empty.
    if (!lm && om) lm = om->gameObject()->GetComponent<LocalizationMaster>();
    if (!faceRend || !lm) return;
    const eng::Sprite* s = lm->GetButtonSprite(sp2);
    // A number without a picture clears the name, so the previous face does not linger.
    faceRend->sprite = s ? s->name : std::string{};
}

void UIButtonUnlockAnim::Unlock() {
    if (anim) anim->SetEnabled(true);
    if (sound) sound->Play();
}
