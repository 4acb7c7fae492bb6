#include "game/enemies/Projectile.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/Particle.h"
#include "game/enemies/Enemy.h"
#include "game/level/GameMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/Ball.h"
#include "game/world/BallTarget.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(Projectile, Hittable) {
    r.Field("destroyOnHit", &Projectile::destroyOnHit)
        .Field("ignoreColliders", &Projectile::ignoreColliders)
        .Field("causeSlow", &Projectile::causeSlow)
        .Field("count", &Projectile::count)
        .Field("burnOutTime", &Projectile::burnOutTime)
        .Field("dontDestroyIfOffScreen", &Projectile::dontDestroyIfOffScreen)
        .Method("Reset", &Projectile::Reset)
        .Method("BurnOut", &Projectile::BurnOut)
        .Method("HitSomething", &Projectile::HitSomething)
        .Method("HitAnimationFinished", &Projectile::HitAnimationFinished)
        .Method("ResetParticles", &Projectile::ResetParticles);
}

namespace {
// Float steps leave a timer a hair above 0 on the frame it is meant to run out (0.2 - 10 x 0.02
// is 3e-8 in float); far below any step, so it only ever moves the end onto the right frame.
constexpr float PROJECTILE_TIMER_EPSILON = 1e-5f;
}  // namespace

bool Projectile::CountDown(float& timer, float dt) {
    timer -= dt;
    if (timer > PROJECTILE_TIMER_EPSILON) return false;
    timer = 0;  // a hair left over must not run out a second time
    return true;
}

int Projectile::DifficultyIndex() {
    const OverMaster* om = OverMaster::Instance();
    const int d = om ? om->currentDifficulty : OverMaster::DIF_NORMAL;
    return d >= OverMaster::DIF_HARD ? 1 : 0;
}

float Projectile::StepTime() { return TimeKeeper::capDeltaTime; }

void Projectile::Start() {
    Hittable::Start();
    if (parent) initialParentName = parent->gameObject()->name;
    dif = DifficultyIndex();
    setUp = true;
}

void Projectile::WaitInPool() {
    if (firedBeforeSetUp) return;
    preparingPool = true;
    Reset();
    preparingPool = false;
    gameObject()->SetActive(false);
}

void Projectile::PlayFiringSound() {
    // The set-up's own Reset is no firing: the level would open with every shot's sound at once.
    if (preparingPool || sounds.empty() || !sounds[0]) return;
    sounds[0]->Play();
}

void Projectile::LinkBeforeSetUp() {
    if (!coll) coll = GetComponent<eng::Collider2D>();
    if (!rend) rend = gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
    if (!anim) anim = gameObject()->GetComponentInChildren<eng::Animator>(true);
    if (sounds.empty())
        for (eng::AudioSource* src : gameObject()->GetComponents<eng::AudioSource>()) sounds.emplace_back(src);
    if (!ball) ball = eng::GameObject::Find("Ball");
    if (!gm)
        if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    if (!mapC)
        if (eng::GameObject* go = eng::GameObject::Find("MapContainer")) mapC = go->GetComponent<MapContainer>();
    dif = DifficultyIndex();
}

void Projectile::Reset() {
    if (!setUp) {
        // Fired from a pool whose objects never ran: the set-up still comes, and must not
        // put this flight back in the pool.
        firedBeforeSetUp = true;
        LinkBeforeSetUp();
    }
    // The owner may have claimed this shot after its set-up ran.
    if (parent && initialParentName.empty()) initialParentName = parent->gameObject()->name;
    hit = false;
    hasBeenOnScreen = false;
    hasHit = false;
    if (coll) coll->SetEnabled(true);
    hitVector = eng::Vector3();
    hitAngle = eng::Vector3();
    dTime = 0;
}

void Projectile::OnHit() {
    if (coll) coll->SetEnabled(false);
    makeImpactSound = false;
    if (causeSlow && ball)
        if (Ball* b = ball->GetComponent<Ball>()) b->SetStatus(Ball::STATUS_WEB);
    OnHitBall();
    // The shot's own flight is the direction it struck from.
    if (BallTarget* b = ballTarget()) b->TakeDamage(vel, ballReboundAngle, BallTarget::DCODE_NORMAL);
    if (destroyOnHit)
        HitSomething();
    else
        disableUntilBallLeaves = true;
    hasHit = true;
    ReleaseParticles();
}

void Projectile::ResetParticles() {
    for (size_t i = 0; i < deathParticle.size(); ++i) {
        eng::GameObject* p = deathParticle[i];
        if (!p) continue;
        p->transform()->SetParent(transform());
        p->transform()->SetLocalPosition(eng::Vector3());
        Particle* script = i < deathParticleScripts.size() ? deathParticleScripts[i].Get() : nullptr;
        if (script) script->Reset();
        p->SetActive(false);
    }
}

void Projectile::ReleaseParticles() {
    ResetParticles();
    Hittable::ReleaseParticles();
}

void Projectile::HitSomething() { dTime = PROJECTILE_END_DELAY; }

void Projectile::HitAnimationFinished() { dTime = PROJECTILE_END_DELAY; }

void Projectile::CheckForReenable() {
    if (!disableUntilBallLeaves) return;
    bnds.center = transform()->position();
    if (OverlapsBall()) return;
    disableUntilBallLeaves = false;
    if (coll) coll->SetEnabled(true);
    makeImpactSound = true;
}

void Projectile::SwitchOff() { gameObject()->SetActive(false); }

void Projectile::Update() {
    const float dt = StepTime();
    CheckPauseStatus();
    CheckIfOnScreen();
    if (paused) return;
    CheckForTrappedBall();

    if (burnOutTime > 0 && CountDown(burnOutTime, dt)) BurnOut();

    if (!ignoreColliders && !hasHit && mapC) {
        const eng::Vector3 p = transform()->position();
        if (mapC->MapContents(p.x, p.y) != MapContainer::EMPTY) {
            hasHit = true;
            HitSomething();
        }
    }

    if (triggerLeaves && gm && gm->leafTerrain) CheckForLeaves();
    CheckForReenable();
    transform()->Translate(vel * dt);

    if (!dontDestroyIfOffScreen && hasBeenOnScreen && !onScreen) {
        SwitchOff();
        return;
    }
    if (dTime > 0 && CountDown(dTime, dt)) SwitchOff();
}
