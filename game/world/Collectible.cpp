/*
 * Runs a pickup's life from appearing to being switched off. Enabling the object starts a short
 * countdown that turns its collider on, and a subclass's hit handler then starts GetCollected,
 * which plays the show, may end the level or the game, and deactivates the object. The flags
 * initialized, colliderActivated and collected tie the steps together: set-up runs on first need,
 * and a collected pickup does not get its collider back from the countdown.
 */
#include "game/world/Collectible.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/Ball.h"

GLANCE_COMPONENT(Collectible, Hittable) {
    r.Field("endLevel", &Collectible::endLevel)
        .Field("endGame", &Collectible::endGame)
        .Method("Initialize", &Collectible::Initialize)
        .Method("OnActivate", &Collectible::OnActivate)
        .RoutineMethod("TurnOnColliderAfterDelay", &Collectible::TurnOnColliderAfterDelay)
        .RoutineMethod("GetCollected", &Collectible::GetCollected);
}

void Collectible::Start() {
    if (!initialized) Initialize();
}

// Calls the base Start by its qualified name, so it does not come back through Collectible::Start.
// Clears collected and turns the collider off, so a caller that wants the pickup takeable must
// switch it on afterwards.
void Collectible::Initialize() {
    Hittable::Start();
    collected = false;
    SetColliderOn(false);
    initialized = true;
}

void Collectible::OnEnable() {
    // Off until the delay has run, so nothing can take it on the frame it appears.
    if (!colliderActivated) SetColliderOn(false);
    StartRoutine("TurnOnColliderAfterDelay");
    transform()->SetLocalScale({1, 1, 1});
    OnActivate();
}

void Collectible::OnHitBySword() { OnHit(); }

eng::Routine Collectible::TurnOnColliderAfterDelay() {
    for (int i = 0; i < COLLIDER_DELAY_FRAMES; ++i) co_await eng::WaitEndOfFrame{};
    // A subclass can set colliderActivated beforehand to keep the collider off, as Heart does on
    // severe.
    if (collected || colliderActivated) co_return;
    SetColliderOn(true);
    colliderActivated = true;
}

eng::Routine Collectible::GetCollected() {
    // Must come before collected is set below, since Initialize resets it to false.
    if (!initialized) Initialize();
    if (endLevel && gm) gm->SetPauseButtonClickable(false);
    SetColliderOn(false);
    colliderActivated = false;
    collected = true;
    if (!sounds.empty() && sounds[0]) sounds[0]->Play();
    if (anim) {
        anim->SetEnabled(true);
        anim->Play(gameObject()->name + "_Collect", 0, 0);
    }

    // Half a second at 30 units a second lifts the pickup about 15 units; paused frames do not
    // count unless ignorePause is set.
    float counter = COLLECT_RISE_TIME;
    while (counter > 0) {
        if (!GameMaster::gamePaused || ignorePause) {
            const float dt = TimeKeeper::capDeltaTime;
            counter -= dt;
            transform()->Translate({0, COLLECT_RISE_SPEED * dt, 0});
        }
        co_await eng::WaitNextFrame{};
    }
    ShowSprite(false);

    if (endLevel) {
        co_await eng::WaitSeconds{COLLECT_LEAVE_DELAY};
        Ball* b = ball ? ball->GetComponent<Ball>() : nullptr;
        // Without a ball the level still ends below; with one it ends here only if the ball really
        // started leaving.
        bool leaving = false;
        if (!LevelEndBlocked() && b) {
            b->LeaveLevel();
            // On severe the exit check may keep the ball here and start the miss show instead.
            leaving = b->leavingLevel;
        }
        co_await eng::WaitSeconds{COLLECT_END_DELAY};
        // The ball may have flown out and ended the level itself by now.
        if ((leaving || !b) && !LevelEndBlocked() && gm) gm->EndLevel();
        if (endGame) {
            EndGameByName();
            co_await eng::WaitSeconds{COLLECT_END_DELAY};
        }
        co_await eng::WaitSeconds{COLLECT_END_DELAY};
    } else {
        if (endGame) {
            EndGameByName();
            co_await eng::WaitSeconds{COLLECT_END_DELAY};
        }
        co_await eng::WaitSeconds{COLLECT_END_DELAY};
    }
    if (deactivationHold) co_await eng::WaitRoutine{deactivationHold};
    gameObject()->SetActive(false);
}

bool Collectible::LevelEndBlocked() const { return gm && (gm->levelEnded || gm->showingMiss); }

void Collectible::SetColliderOn(bool on) {
    // Looked up on demand because OnEnable can call this before the set-up has filled coll.
    if (!coll) coll = gameObject()->GetComponent<eng::Collider2D>();
    if (coll) coll->SetEnabled(on);
}

void Collectible::ShowSprite(bool show) {
    if (!rend) rend = gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
    if (rend) rend->SetEnabled(show);
}

void Collectible::EndGameByName() {
    eng::GameObject* fbc = eng::GameObject::Find("FinalBattleController");
    if (!fbc) return;
    for (auto& c : fbc->Components())
        if (auto* b = dynamic_cast<eng::Behaviour*>(c.get()); b && b->CallMethod("EndGame")) return;
}
