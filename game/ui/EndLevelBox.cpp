/*
 * Slides the results box to the camera's position and reveals its icons on a countdown. Start
 * finds the GameMaster and calls Reset, which puts the box off to the side, lays out icons and
 * buttons for the kind of level that ended and sets displayTimer and displayCounter. Update eases
 * the box towards dest and, in the full layout, runs the countdown; whenever it runs out, Reveal
 * handles the icon at displayCounter, and after the last icon the button selector comes on.
 */
#include "game/ui/EndLevelBox.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/QInput.h"
#include "game/state/TimeKeeper.h"
#include "game/ui/Button.h"
#include "game/ui/ButtonSelector.h"

GLANCE_COMPONENT(EndLevelBox, eng::Behaviour) {
    r.Field("collectionIcons", &EndLevelBox::collectionIcons)
        .Field("gemSprites", &EndLevelBox::gemSprites)
        .Field("treasureSprites", &EndLevelBox::treasureSprites)
        .Field("buttons", &EndLevelBox::buttons)
        .Field("gemMeterBG", &EndLevelBox::gemMeterBG)
        .Method("Reset", &EndLevelBox::Reset);
}

using eng::GameObject;
using eng::Vector3;

void EndLevelBox::Start() {
    if (GameObject* go = GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    if (!gm) eng::Log::Error("EndLevelBox: the level has no GameMaster; the box shows nothing taken");
    sounds.clear();
    for (eng::AudioSource* s : gameObject()->GetComponents<eng::AudioSource>()) sounds.emplace_back(s);
    Reset();
}

bool EndLevelBox::ReducedLayout() const { return gm && (gm->inBossRush || gm->speedrunEnded); }

void EndLevelBox::Reset() {
    Vector3 c;
    if (eng::Camera* cam = eng::Camera::main()) c = cam->transform()->position();
    dest = {c.x, c.y, 0};
    transform()->SetPosition(dest + Vector3{ELB_SLIDE_DISTANCE, 0, 0});
    ShowIcon(ELB_ICON_TREASURE, "");
    displayTimer = ELB_FIRST_REVEAL_DELAY;
    displayCounter = 0;
    for (int i = 0; i < ELB_ICON_COUNT; ++i) {
        if (!collectionIcons[i]) continue;
        // The treasure layout below moves icons from where they stand, so without going back first
        // each further Reset would push them another 10 units to the left.
        if (iconBaseTaken)
            collectionIcons[i]->transform()->SetLocalPosition(iconBasePos[i]);
        else
            iconBasePos[i] = collectionIcons[i]->transform()->localPosition();
    }
    iconBaseTaken = true;

    auto place = [this](int which, Vector3 local) {
        if (buttons[which]) buttons[which]->transform()->SetLocalPosition(local);
    };
    auto hide = [](const eng::Ref<GameObject>& go) {
        if (go) go->SetActive(false);
    };
    if (gm && gm->inBossRush) {
        hide(buttons[ELB_BUTTON_NEXT]);
        place(ELB_BUTTON_EXIT, {-ELB_RUSH_BUTTON_X, 0, 0});
        place(ELB_BUTTON_RESTART, {ELB_RUSH_BUTTON_X, 0, 0});
        hide(gemMeterBG);
        // Leaves before the selector is switched off below: with no reveals in this layout, Update
        // would not switch it on again.
        return;
    }
    if (gm && gm->speedrunEnded) {
        hide(buttons[ELB_BUTTON_RESTART]);
        hide(buttons[ELB_BUTTON_NEXT]);
        place(ELB_BUTTON_EXIT, {0, 0, 0});
        if (buttons[ELB_BUTTON_EXIT]) {
            if (Button* b = buttons[ELB_BUTTON_EXIT]->GetComponent<Button>()) {
                b->Hover(true, false);
                // Keys and pads land on the one button left.
                if (ButtonSelector* sel = GetComponent<ButtonSelector>()) sel->Select(b);
            }
        }
        hide(gemMeterBG);
        return;
    }

    // Keys and pads wait for the last reveal: the press that hurries the reveals must not also
    // leave the level.
    if (ButtonSelector* sel = GetComponent<ButtonSelector>()) sel->SetEnabled(false);

    bool bossLevel = gm && gm->isBossLevel;
    if (bossLevel) {
        // Starting at 4, the first expiry reveals the treasure and brings the counter to 5, which
        // also switches the selector on.
        displayCounter = ELB_ICON_TREASURE;  // only the treasure is revealed
    } else {
        for (int i = ELB_ICON_GREEN_FIRST; i <= ELB_ICON_BLUE; ++i) ShowIcon(i, gemSprites[ELB_SPRITE_UNREVEALED]);
    }

    int treasure = gm ? gm->gotTreasure : -1;
    // With no treasure, or no GameMaster, the icons keep their scene positions. The countdown
    // still passes index 4, so the selector comes on as usual.
    if (treasure < 0) return;
    if (bossLevel) {
        if (collectionIcons[ELB_ICON_GREEN_FIRST] && collectionIcons[ELB_ICON_TREASURE]) {
            Vector3 first = collectionIcons[ELB_ICON_GREEN_FIRST]->transform()->localPosition();
            collectionIcons[ELB_ICON_TREASURE]->transform()->SetLocalPosition(
                {first.x + ELB_BOSS_TREASURE_X, first.y, 0});
        }
    } else {
        for (auto& icon : collectionIcons)
            if (icon)
                icon->transform()->SetLocalPosition(icon->transform()->localPosition() -
                                                    Vector3{ELB_TREASURE_SHIFT, 0, 0});
    }
    // Picks from the second half of the list: with 24 entries, treasure 3 shows entry 3 + 12 = 15.
    // A number past the half, such as 12, ends in the warning.
    size_t unrevealed = static_cast<size_t>(treasure) + treasureSprites.size() / 2;
    if (unrevealed < treasureSprites.size()) {
        ShowIcon(ELB_ICON_TREASURE, treasureSprites[unrevealed]);
    } else {
        eng::Log::Warning("EndLevelBox: no sprite for treasure " + std::to_string(treasure));
    }
}

void EndLevelBox::Update() {
    Vector3 p = transform()->position();
    // The share of the remaining way covered in this frame, about a sixth at 1/60 s. The cap at 1
    // makes a long frame land on dest instead of shooting past it, and unscaled time keeps the box
    // sliding while the game stands still.
    float f = eng::Mathf::Clamp(ELB_EASE_RATE * eng::Time::unscaledDeltaTime, 0.0f, 1.0f);
    transform()->SetPosition(p + (dest - p) * f);
    if (ReducedLayout()) return;

    if (displayTimer <= 0) return;
    displayTimer -= TimeKeeper::capDeltaTime;
    // Input only shortens a wait that is longer than 0.05 s. Once cut, the wait is no longer above
    // that limit, so it runs down even with the key held, and the reveal comes about three steps
    // of 1/60 s later.
    if (QInput::AnyInput() && displayTimer > ELB_HURRIED_INTERVAL) {
        displayTimer = ELB_HURRIED_INTERVAL;
    } else if (displayTimer <= ELB_TIMER_EPSILON) {
        Reveal(displayCounter);
        ++displayCounter;
        displayTimer = ELB_REVEAL_INTERVAL;
        // The countdown restarts even after the last icon, so this test is met again at each later
        // expiry; Reveal does nothing for an index of 5 or more.
        if (displayCounter >= ELB_ICON_COUNT)
            if (ButtonSelector* sel = GetComponent<ButtonSelector>(); sel && !sel->enabled()) sel->SetEnabled(true);
    }
}

void EndLevelBox::Reveal(int which) {
    int green = gm ? gm->gemCountG : 0;
    int blue = gm ? gm->gemCountB : 0;
    int treasure = gm ? gm->gotTreasure : -1;
    if (which >= ELB_ICON_GREEN_FIRST && which < ELB_ICON_BLUE) {
        // The count fills the icons from the first on: with 2 green gems, icons 0 and 1 show as
        // taken and icon 2 as missed.
        if (green > which) {
            ShowIcon(which, gemSprites[ELB_SPRITE_GREEN]);
            PlayIconSound(which);
        } else {
            ShowIcon(which, gemSprites[ELB_SPRITE_GREEN_MISSED]);
            PlayMissedSound();
        }
    } else if (which == ELB_ICON_BLUE) {
        if (blue > 0) {
            ShowIcon(which, gemSprites[ELB_SPRITE_BLUE]);
            PlayIconSound(which);
        } else {
            ShowIcon(which, gemSprites[ELB_SPRITE_BLUE_MISSED]);
            PlayMissedSound();
        }
    } else if (which == ELB_ICON_TREASURE && treasure >= 0) {
        if (static_cast<size_t>(treasure) < treasureSprites.size()) ShowIcon(which, treasureSprites[treasure]);
        // Does not depend on the sprite: a treasure number beyond the list leaves the icon as it
        // was but is still heard.
        PlayIconSound(which);
    }
}

// which must be 0 to 4, as the array is indexed directly; Reveal's branches let no other value
// through. An absent icon, or one without a renderer, is passed over.
void EndLevelBox::ShowIcon(int which, const std::string& sprite) {
    if (!collectionIcons[which]) return;
    if (auto* rend = collectionIcons[which]->GetComponent<eng::SpriteRenderer>()) rend->sprite = sprite;
}

void EndLevelBox::PlayIconSound(int which) {
    if (!collectionIcons[which]) return;
    if (auto* s = collectionIcons[which]->GetComponent<eng::AudioSource>()) s->Play();
}

void EndLevelBox::PlayMissedSound() {
    if (sounds.size() > ELB_SOUND_MISSED && sounds[ELB_SOUND_MISSED]) sounds[ELB_SOUND_MISSED]->Play();
}
