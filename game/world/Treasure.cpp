/*
 * Hovers a treasure in place until it is hit, then plays one of two endings. A normal one runs
 * GetCollectedSpecial, which times the ball's pose, the rise and the hold, and then hands over to
 * GetCollected; an endGame one skips that show and goes to GetCollected at once. Update and the
 * show both move the object and share baseHeight, the height the hover swings around, so code that
 * moves the treasure has to keep it current. A hidden treasure pauses the level for its show, and
 * that pause and the pause button must both be given back at the end.
 */
#include "game/world/Treasure.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/RumbleMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/Ball.h"

GLANCE_COMPONENT(Treasure, Collectible) {
    r.Field("treasureID", &Treasure::treasureID)
        .Field("hidden", &Treasure::hidden)
        .Field("glow", &Treasure::glow)
        .Method("UnHide", &Treasure::UnHide)
        .RoutineMethod("GetCollectedSpecial", &Treasure::GetCollectedSpecial);
}

namespace {
// Declared while globals are being initialised, before any Treasure exists. The bool is there just
// to make that call happen, hence the attribute.
[[maybe_unused]] const bool treasureAnims = eng::AnimatorRequirements::Declare("Treasure", {{"Treasure_Collect"}});

eng::Vector3 CameraPos() {
    const eng::Camera* cam = eng::Camera::main();
    return cam ? cam->transform()->position() : eng::Vector3();
}

eng::Vector3 Towards(eng::Vector3 from, eng::Vector3 to, float dt) {
    const float f = std::clamp(Treasure::TREASURE_LERP_RATE * dt, 0.0f, 1.0f);
    return from + (to - from) * f;
}
}  // namespace

// The collider stays off until Start has set the base height and told the level about this
// treasure, so a touch cannot come in between.
void Treasure::Awake() { SetColliderOn(false); }

void Treasure::Start() {
    if (!initialized) Initialize();
    if (glow) {
        glowAnim = glow->GetComponentInChildren<eng::Animator>(true);
        glowRend = glow->GetComponentInChildren<eng::SpriteRenderer>(true);
    }
    baseHeight = transform()->position().y;
    if (gm) gm->treasureInLevel = gameObject();
    // This applies to hidden treasures too: their glow and sprite are switched off below, but they
    // can still be touched, which is how they are found.
    SetColliderOn(true);
    colliderActivated = true;
    if (hidden) {
        ShowGlow(false);
        ShowSprite(false);
    }
    if (endGame) {
        startPos = transform()->position();
        lerpToCenterTimer = 0;
    }
}

void Treasure::Update() {
    CheckPauseStatus();
    const float dt = TimeKeeper::capDeltaTime;
    eng::Transform* t = transform();
    // The easing is cut off by time, not by arrival. After half a second at 60 frames a second
    // under half a percent of the way is left, and the hover then carries on around the height
    // reached here.
    if (endGame && lerpToCenterTimer <= TREASURE_CENTER_TIME) {
        // Flies to the middle of the screen, paused or not.
        const eng::Vector3 c = CameraPos();
        const eng::Vector3 p = Towards(t->position(), {c.x, c.y, 0}, dt);
        t->SetPosition(p);
        baseHeight = p.y;
        lerpToCenterTimer += dt;
        return;
    }
    if (paused) {
        if (glowAnim) glowAnim->SetEnabled(false);
        return;
    }
    // During a hidden treasure's show MoveTowards owns the position and UnHide has set up the
    // animation, so the rest of the update stays out of the way.
    if (playingHiddenCollectAnim) return;
    if (glowAnim) glowAnim->SetEnabled(true);
    hoverTime += dt;
    // Swings 4 units up and down, one full cycle taking about 1.6 seconds (2 pi / 4). Once
    // collected is set, the show moves the treasure instead.
    if (!collected && !hidden)
        t->SetPosition({t->position().x, baseHeight + TREASURE_HOVER * std::sin(TREASURE_HOVER_RATE * hoverTime), 0});
}

// The level is told of the treasure before the branch, so both endings count it.
void Treasure::OnHit() {
    if (collected) return;
    if (gm) gm->GetTreasure(treasureID);
    if (endGame) {
        ShowGlow(false);
        Rumble();
        StartRoutine(GetCollected());
        return;
    }
    StartRoutine(GetCollectedSpecial());
}

void Treasure::UnHide() {
    ignorePause = true;
    if (anim) anim->SetEnabled(true);
    playingHiddenCollectAnim = true;
    ShowGlow(true);
}

eng::Routine Treasure::GetCollectedSpecial() {
    collected = true;
    Ball* b = ball ? ball->GetComponent<Ball>() : nullptr;
    // Remembered because hidden is cleared partway through, while later steps still have to know
    // which kind of show this is.
    const bool wasHidden = hidden;
    if (wasHidden) {
        // The whole level stands still for a hidden treasure.
        if (gm) {
            gm->PauseGameplay(true);
            gm->SetPauseButtonClickable(false);
        }
        UnHide();
        if (glowRend) {
            glowRend->sortingLayerName = "UI";
            // One below the treasure's own order on the same layer, which keeps the glow behind
            // it.
            glowRend->sortingOrder = TREASURE_GLOW_ORDER;
        }
        ShowSprite(true);
        if (rend) {
            rend->sortingLayerName = "UI";
            rend->sortingOrder = TREASURE_UI_ORDER;
        }
    } else if (b) {
        b->EventPause(true);
    }
    co_await eng::WaitSeconds{TREASURE_SHOW_DELAY};

    eng::RoutineHandle pose;
    // Started on the ball, so the pose is the ball's routine and not one of the treasure's.
    // Without a ball the handle stays empty, and the code further down tests for that.
    if (b) pose = b->StartRoutine(b->PlayTreasureGet(wasHidden, transform()->position()));
    const eng::Vector3 c = CameraPos();
    // With the camera at height 0, a hidden treasure goes to the middle of the screen at height
    // 32, while a visible one keeps its own x and rises to 36.
    const eng::Vector3 dest = wasHidden ? eng::Vector3{c.x, c.y + TREASURE_HIDDEN_RISE, 0}
                                        : eng::Vector3{transform()->position().x, c.y + TREASURE_RISE, 0};
    co_await MoveTowards(dest, TREASURE_RISE_TIME);
    co_await eng::WaitSeconds{TREASURE_HOLD_TIME};

    ShowGlow(false);
    // A hidden treasure has had this since UnHide; a visible one starts ignoring the pause only
    // here, for the closing steps.
    ignorePause = true;
    if (wasHidden) {
        if (OverMaster* om = OverMaster::Instance()) om->RegisterAchievement(OverMaster::AC_FINDTREASURE);
        hidden = false;
    }
    Rumble();
    // The treasure stays until the ball's pose is over, which gives the pause button back.
    if (pose) {
        deactivationHold = StartRoutine(AwaitBallShow(pose));
    } else if (wasHidden && gm) {
        // No ball to end the show: the level must not stay paused.
        gm->PauseGameplay(false);
        gm->SetPauseButtonClickable(true);
    }
    StartRoutine(GetCollected());
}

// Eases towards dest for a fixed time and ends close to it, without a final snap. baseHeight
// follows each step, so the hover height never lags behind the real position.
eng::Routine Treasure::MoveTowards(eng::Vector3 dest, float seconds) {
    for (float timer = 0; timer < seconds;) {
        const float dt = TimeKeeper::capDeltaTime;
        const eng::Vector3 p = Towards(transform()->position(), dest, dt);
        transform()->SetPosition(p);
        baseHeight = p.y;
        timer += dt;
        co_await eng::WaitNextFrame{};
    }
}

eng::Routine Treasure::AwaitBallShow(eng::RoutineHandle show) {
    co_await eng::WaitRoutine{show};
    // If the level's end has blocked the button in the meantime, it must stay blocked.
    if (gm && !LevelEndBlocked()) gm->SetPauseButtonClickable(true);
}

void Treasure::ShowGlow(bool show) {
    if (glow) glow->SetActive(show);
}

void Treasure::Rumble() {
    OverMaster* om = OverMaster::Instance();
    RumbleMaster* rm = om ? om->GetComponent<RumbleMaster>() : nullptr;
    if (rm) rm->Rumble(TREASURE_RUMBLE, TREASURE_RUMBLE_TIME, RumbleMaster::RumblePattern::In);
}
