/*
 * A press sets the neighbouring language in OverMaster, redraws the face, raises the backdrop and
 * then has the menu master cycle the windows.
 */
#include "game/ui/menus/LanguageCyclerButton.h"

#include <cstdint>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/OverMaster.h"
#include "game/ui/MenuMaster.h"

GLANCE_COMPONENT(LanguageCyclerButton, CyclerButton) { r.Field("backdrop", &LanguageCyclerButton::backdrop); }

int LanguageCyclerButton::FaceValue() {
    LocalizationMaster* lm = om ? om->lm.Get() : nullptr;
    // Without a LocalizationMaster the face and the stepping both start from LAN_EN.
    return lm ? lm->curLang : LocalizationMaster::LAN_EN;
}

void LanguageCyclerButton::DoFunction() { CycleLanguage(1); }

void LanguageCyclerButton::CycleLanguage(int dir) {
    if (!om) return;
    // Sixty-four bits keep the sum from overflowing on an extreme dir. With fifteen languages, 14
    // plus 1 wraps to 0, while 0 minus 1 gives -1 and then 14.
    constexpr int64_t n = LocalizationMaster::COUNT_LAN;
    // Never negative, whatever the step.
    int next = static_cast<int>(((static_cast<int64_t>(FaceValue()) + dir) % n + n) % n);
    om->SetLanguage(next);
    UpdateSprite(FaceValue());
    if (backdrop) {
        // Made a child of the main camera so that it moves with the view.
        if (eng::Camera* cam = eng::Camera::main()) backdrop->transform()->SetParent(cam->transform(), false);
        backdrop->SetActive(true);
    }
    // Every window re-reads its texts and fonts before the sound options come back.
    if (mm) mm->StartCycleWindows(MenuMaster::Menu::SoundOptions, 0, true);
}
