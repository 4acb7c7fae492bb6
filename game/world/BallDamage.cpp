// The ball's hearts: damage, the flashing invincibility, the free heart, the boss flings, and the
// death with its kinds, its fall and the restart of the level.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/ObjectPooler.h"
#include "game/level/RumbleMaster.h"
#include "game/state/AnalyticsMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/Ball.h"
#include "game/world/EffectWeb.h"
#include "game/world/Hittable.h"
#include "game/world/MapContainer.h"

namespace {

// Compares the squared length, which avoids a square root and treats a tiny rounding remainder as
// zero.
bool IsZero(eng::Vector3 v) { return v.sqrMagnitude() < eng::EPSILON_SQR; }

// The damage flash alternates between two palettes.
constexpr eng::Color FLASH_A_BLACK{0, 0, 0, 1};
// The names tell which palette slot of the sprite is replaced, not the colour put there: the gray
// slot gets dark red in palette A and full red in palette B.
constexpr eng::Color FLASH_A_GRAY{0.5f, 0, 0, 1};
constexpr eng::Color FLASH_A_WHITE{1, 0, 0, 1};
constexpr eng::Color FLASH_B_BLACK{0, 0, 0, 1};
constexpr eng::Color FLASH_B_GRAY{1, 0, 0, 1};
constexpr eng::Color FLASH_B_WHITE{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};

}  // namespace

// Two gates come first: a dead ball ignores the blow, and an invincible one just plays the hit
// sound. Otherwise one heart goes, whatever the damage code; the code matters to Die alone, when
// it picks the look of the death. A zero reboundAngle means no fling.
void Ball::TakeDamage(eng::Vector3 collisionNormal, eng::Vector3 reboundAngle, int damageCode) {
    // A dead ball has nothing left to lose; a second blow must not wake it or die again.
    if (health < 1) return;
    if (invincTime != 0) {
        PlaySound(SOUND_HIT);
        return;
    }
    // Set before anything else happens, so that a second contact during the following steps meets
    // the invincibility gate. Die puts it back to 0 if this blow is fatal.
    invincTime = INVINCIBILITY_TIME;
    if (gm) gm->ShakeScreen(0.4f);
    if (om && om->rm) om->rm->Rumble(1, 0.1f);
    if (gm && !suppressDamageSlowdown) gm->SetHitStun(0.3f);

    health -= 1;
    if (gm) {
        gm->UpdateLifeMeter(health);
        gm->noHitBossRush = false;
    }

    ApplyFlashFrame(false);
    flashing = true;
    PlaySound(SOUND_DAMAGE);
    if (health == 1) PlaySound(SOUND_WARNING);

    if (health != 0) {
        PlayAnim("Ball_Hit");
        if (!IsZero(reboundAngle) && health >= 1) GetAutoRebounded(reboundAngle);
    } else {
        // Written straight to vel, since SetVel refuses a ball without health. It has to come
        // before Die, which reads vel to decide whether the blow was hard enough for the hard-hit
        // death.
        if (!IsZero(reboundAngle)) vel = reboundAngle;
        Die(collisionNormal, damageCode);
    }

    if (!suppressDamageSparks && op) op->SpawnImpactStars(transform()->position(), collisionNormal, true);
}

void Ball::DieInstant() {
    // Dying twice would count a second death and start a second restart.
    if (health < 1) return;
    // Health and timer are forced to the values that pass both gates of TakeDamage, so a ball with
    // 3 hearts goes to 1 and then to 0. The spike code rules out the hard-hit and random deaths,
    // and the upward normal has no x part, so Die does not turn the sprite by it.
    health = 1;
    invincTime = 0;
    TakeDamage(eng::Vector3::up(), eng::Vector3(), DCODE_SPIKE);
}

void Ball::DamagedEnemy() {
    // Taking the larger value means that a short grace after a hit cannot cut a longer
    // invincibility: 0.8 stays 0.8, while 0 becomes 0.1.
    invincTime = std::max(invincTime, 0.1f);
    DisableRecolorGradient();
}

void Ball::GetHitHard(eng::Vector3 hitVector, float hitHardTime) {
    // The vector is not normalized, so its length scales the fling: a unit vector gives three
    // times the current speed. SetVel may refuse the change, but the timer below is set either
    // way.
    SetVel(hitVector * speed * 3, false, true, true);
    hitHardTimer = hitHardTime;
}

void Ball::GetAutoRebounded(eng::Vector3 newVector) {
    // Velocity is left alone here. The fling is recorded as a unit direction, a flag and a 0.2
    // second timer.
    hitHardVector = newVector.normalized();
    justGotHitHard = true;
    hitHardTimer = 0.2f;
}

void Ball::TurnOffInvincibility() {
    // Exactly 0 matters: InvincibilityStep may have counted slightly below it, and TakeDamage and
    // the web case of ApplyStatusEntry test for != 0, so a negative remainder would still count as
    // invincible.
    invincTime = 0;
    DisableRecolorGradient();
    flashing = false;
    PlayAnim(animNames[angle]);
}

void Ball::SetRecolorGradient(eng::Color cBlack, eng::Color cGray, eng::Color cWhite) {
    if (!rend) return;
    eng::MaterialPropertyBlock block;
    // The current block is read first so that other properties already set on the renderer survive
    // the write.
    rend->GetPropertyBlock(block);
    block.SetColor("_RecolorColorBlack", cBlack);
    block.SetColor("_RecolorColorGray", cGray);
    block.SetColor("_RecolorColorWhite", cWhite);
    rend->SetPropertyBlock(block);
}

void Ball::DisableRecolorGradient() {
    if (!rend) return;
    eng::MaterialPropertyBlock block;
    rend->GetPropertyBlock(block);
    // Zero alpha in the black slot is what switches the recolouring off. Gray and white keep their
    // last values until SetRecolorGradient writes all three again.
    block.SetColor("_RecolorColorBlack", eng::Color(0, 0, 0, 0));
    rend->SetPropertyBlock(block);
}

void Ball::ApplyFlashFrame(bool frameB) {
    if (frameB)
        SetRecolorGradient(FLASH_B_BLACK, FLASH_B_GRAY, FLASH_B_WHITE);
    else
        SetRecolorGradient(FLASH_A_BLACK, FLASH_A_GRAY, FLASH_A_WHITE);
}

void Ball::AddHealth() {
    if (health < 1) return;  // a dead ball is never revived
    // A full ball returns before the meter is touched.
    if (health >= maxHealth) return;
    health += 1;
    if (gm) gm->UpdateLifeMeter(health);
}

void Ball::AddKOCount() {
    const int before = KOCount;
    KOCount += 1;
    // True on the knockout that completes the set. During a boss rush no heart is given and the
    // count is not reset, so it goes on climbing.
    if (before == KOS_TO_FREE_HEART - 1 && !(gm && gm->inBossRush)) {
        KOCount = 0;
        if (gm) gm->SpawnHeart();
    }
}

void Ball::InvincibilityStep() {
    // The sword's invincibility is neither counted down nor flashed here, so the 1 given by
    // ApplyStatusEntry does not run out in this step.
    if (!(invincTime > 0) || status == STATUS_SWORD) return;
    // Even and odd frames take different palettes, so the colours swap on each frame.
    if (flashing) ApplyFlashFrame(eng::Time::frameCount % 2 != 0);
    if (health >= 1) {
        invincTime -= TimeKeeper::capDeltaTime;
        if (invincTime <= 0) TurnOffInvincibility();
    }
}

// Works in order: record the death, undo whatever hides or recolours the ball, choose one kind of
// death, then lock steering and schedule the restart. The motion itself is left to DeathStep,
// which reads the state, timer and fall rate stored here.
void Ball::Die(eng::Vector3 collisionNormal, int damageCode) {
    const eng::Vector3 pos = transform()->position();
    if (om) om->IncDeathTotal();
    if (AnalyticsMaster* am = om ? om->am.Get() : nullptr) {
        am->IncDeathTotal();
        const float t = gm ? gm->levelTimer : 0;
        am->timeTotal += t;
        am->timeLevel += t;
        // A gemCountB gem weighs four: 7 of G and 2 of B make 15.
        const int gems = gm ? gm->gemCountG + 4 * gm->gemCountB : 0;
        am->StartRoutine(am->PostLevelAnalytics("DIED", gems, gm ? gm->gotTreasure : -1, lastContactedObjectName, pos));
    }

    // TakeDamage arrives with 0 already, but setting it here keeps the health < 1 guards valid for
    // a direct call too.
    health = 0;
    if (effectSand) effectSand->SetEnabled(false);
    if (effectWeb) effectWeb->SetEnabled(false);
    if (effectMove) effectMove->gameObject()->SetActive(false);
    if (rend) {
        // A web or bubble switches the renderer off, so without this a ball that dies inside one
        // would stay unseen.
        rend->SetEnabled(true);
        rend->sortingLayerName = "UI";
        rend->sortingOrder = 19;
    }
    if (anim) anim->SetEnabled(true);
    touched = false;
    if (gm && !suppressDamageSlowdown) gm->SetHitStun(0.3f);
    // TakeDamage has just started this timer, and InvincibilityStep does not count it down for a
    // dead ball, so leaving it would let the damage flash repaint the corpse.
    invincTime = 0;
    DisableRecolorGradient();

    // A purely vertical normal keeps the present facing.
    if (collisionNormal.x != 0) transform()->SetLocalScale({collisionNormal.x >= 0 ? -1.0f : 1.0f, 1, 0});

    int p = lastContactedObject ? lastContactedObject->ballDeathProperty : Hittable::BALLDEATHEFFECT_NULL;
    // Lava overrides the touched object's own property. On a magma level the margin is 4 units:
    // with the surface at 100, a ball at 103 burns and one at 104 does not.
    if (lastContactedObjectName == "Lava" || (gm && gm->magmaLevel && pos.y < gm->waterLevel + 4))
        p = Hittable::BALLDEATHEFFECT_FIRE;

    // ∓50: away from where the sprite faces.
    const float away = transform()->localScale().x >= 0 ? -50.0f : 50.0f;
    // Stores all that DeathStep needs. A positive fallTimer holds the ball that many seconds
    // before it falls; 0 lets it fall at once. fallRate is the downward acceleration.
    auto begin = [this](int kind, const std::string& state, eng::Vector3 v, float fallTimer, float fallRate) {
        deathState = kind;
        PlayAnim(state);
        vel = v;
        deathFallTimer = fallTimer;
        deathFallRate = fallRate;
    };

    // Wind is tested first and so beats every other cause, fire included. A windVel of 40 carries
    // the ball off at 120.
    if (gm && gm->windVel != 0) {
        begin(DEATH_WIND, "Ball_VuvezDieWind", {3 * gm->windVel, 0, 0}, 0, 50);
        transform()->SetLocalScale({gm->windVel >= 0 ? -1.0f : 1.0f, 1, 0});
        StartRoutine(DelayedSound(SOUND_DIE, 0.25f));
    } else if (p == Hittable::BALLDEATHEFFECT_ICE) {
        begin(DEATH_ICE, "Ball_VuvezDieIce", {}, 0.6f, 200);
        StartRoutine(DelayedSound(SOUND_WEB, 0.25f));
    } else if (p == Hittable::BALLDEATHEFFECT_FIRE) {
        // Unscaled time keeps the burning animation at full pace while game time is slowed.
        if (anim) anim->updateMode = eng::AnimatorUpdateMode::UnscaledTime;
        begin(DEATH_FIRE, "Ball_VuvezDieFire", {}, 0.2f, 300);
    } else if (p == Hittable::BALLDEATHEFFECT_ELEC) {
        begin(DEATH_ELEC, "Ball_VuvezDieElec", {away, 150, 0}, 0, 400);
        PlaySound(SOUND_ELEC);
    } else if (p == Hittable::BALLDEATHEFFECT_WEB) {
        begin(DEATH_WEB, "Ball_VuvezDieWeb", {away, 50, 0}, 0, 200);
        PlaySound(SOUND_DIE);
    } else if (p == Hittable::BALLDEATHEFFECT_NULL) {
        const float waterLevel = gm ? gm->waterLevel : GameMaster::WATER_LEVEL_NONE;
        const bool magma = gm && gm->magmaLevel;
        // The ball must be more than 8 units under: with the surface at 100, it drowns below 92.
        if (inWater && pos.y < waterLevel - 8) {
            begin(DEATH_WATER, "Ball_VuvezDieDrown", {}, 0.3f, 40);
            StartRoutine(DelayedSound(SOUND_DROWN, 0.25f));
            for (int i = 0; i < 20; ++i) {
                const float dx = static_cast<float>(eng::Random::Range(-16, 16));
                const float dy = static_cast<float>(eng::Random::Range(-16, 16));
                if (op) op->SpawnBubble(pos + eng::Vector3(dx, dy, 0), {dx, dy, 0});
            }
        } else if (vel.magnitude() > 97 && damageCode != DCODE_SPIKE && std::fabs(vel.x) > std::fabs(vel.y)) {
            // Reached by a mainly sideways blow: a velocity of (120, 40) has length 126, so the
            // ball is thrown at (150, 100).
            begin(DEATH_HARDHIT, "Ball_VuvezDie2", {vel.x >= 0 ? 150.0f : -150.0f, 100, 0}, 0, 400);
            // begin has already replaced vel, but its x kept the sign, so the test still gives the
            // direction of the blow.
            transform()->SetLocalScale({vel.x >= 0 ? -1.0f : 1.0f, 1, 0});
            StartRoutine(DelayedSound(SOUND_DIE, 0.25f));
        } else {
            bool ground = false;
            // Looks straight down for a floor closer than 16 units; without a map the ball counts
            // as airborne.
            if (mapc) ground = mapc->CastMapRay(pos.x, pos.y, 0, -1, true, true).distance < 16;
            int kind = DEATH_NORMAL;
            // Spikes, and a floor under magma or close to the water surface, keep the normal
            // death. Elsewhere one of three kinds is drawn.
            if (!(damageCode == DCODE_SPIKE || (ground && (magma || waterLevel > pos.y - 16)))) {
                static constexpr int CHANCE[3] = {DEATH_NORMAL, DEATH_COYOTE, DEATH_MMVII};
                kind = CHANCE[eng::Random::Range(0, 3)];
            }
            if (kind == DEATH_COYOTE) {
                begin(DEATH_COYOTE, "Ball_VuvezDie1", {}, 0.6f, 400);
                StartRoutine(DelayedSound(SOUND_COYOTE, 0.25f));
            } else if (kind == DEATH_MMVII) {
                begin(DEATH_MMVII, "Ball_VuvezDie3", {away, 150, 0}, 0, 400);
                StartRoutine(DelayedSound(SOUND_DIE, 0.25f));
            } else {
                // Rising at 150 against 400, the ball peaks about 28 units up after some 0.375
                // seconds, then drops.
                begin(DEATH_NORMAL, "Ball_VuvezDie0", eng::Vector3::up() * 150, 0, 400);
                StartRoutine(DelayedSound(SOUND_DIE, 0.25f));
            }
        }
    }
    // Any other look plays no death of its own: the ball keeps its velocity and falls.

    if (!suppressDeathPuff) PlayPuff();

    // Closes SetVel, so later bounces or input cannot overwrite the velocity of the fall.
    lockVel = true;
    if (gm) {
        gm->UpdateLifeMeter(0);
        gm->SetPauseButtonClickable(false);
        gm->StartRoutine(gm->RestartLevel(RESTART_DELAY));
    }
}

// Runs in two phases: a hold while deathFallTimer is positive, then a free fall. The step that
// ends the hold still returns early, so the fall begins with the next one.
void Ball::DeathStep() {
    const float dt = TimeKeeper::capDeltaTime;
    const float waterLevel = gm ? gm->waterLevel : GameMaster::WATER_LEVEL_NONE;
    auto holdUnderSurface = [this, waterLevel] {
        eng::Vector3 p = transform()->position();
        // Keeps the ball at least 28 units under water: with the surface at 100, a ball at 80 is
        // moved to 72.
        if (waterLevel < p.y + 28) transform()->SetPosition({p.x, waterLevel - 28, 0});
    };

    if (deathFallTimer > 0) {
        if (deathState == DEATH_WATER) holdUnderSurface();
        // Steps left and right on alternate frames cancel out, so the frozen ball shivers in
        // place.
        if (deathState == DEATH_ICE) transform()->Translate({eng::Time::frameCount % 2 == 0 ? -1.0f : 1.0f, 0, 0});
        deathFallTimer -= dt;
        if (deathFallTimer <= 0) {
            if (deathState == DEATH_COYOTE || deathState == DEATH_FIRE) {
                // These kinds began with zero velocity, so their leap starts here, when the hold
                // runs out.
                vel = eng::Vector3::up() * 100;
                PlaySound(SOUND_DIE);
            } else if (deathState == DEATH_WATER || deathState == DEATH_ICE) {
                PlaySound(SOUND_DIE);
            }
        }
        return;
    }

    if (deathState == DEATH_ELEC) {
        // The crackle loses half a unit of volume per second, so from full volume it is silent
        // after two.
        if (eng::AudioSource* s = Sound(SOUND_ELEC)) s->SetVolume(s->volume() - 0.5f * dt);
    }
    if (deathState == DEATH_WATER) {
        const eng::Vector3 p = transform()->position();
        if (eng::Random::Range(0, 10) == 0 && op) op->SpawnBubble(p + eng::Vector3(4, 16, 0), {});
        // The sinking ball sways every 16 units of depth.
        vel.x += dt * (std::fmod(p.y, 32.0f) >= 16 ? 50.0f : -50.0f);
        holdUnderSurface();
    }
    // Velocity is updated before position, so gravity already counts in this step's movement.
    vel += eng::Vector3::down() * deathFallRate * dt;
    transform()->Translate(vel * dt);
}

void Ball::PlayPuff() {
    static const char* const STATES[2] = {"EffectPuffFG", "EffectPuffBG"};
    const eng::Vector3 pos = transform()->position();
    for (int i = 0; i < 2; ++i) {
        eng::Animator* a = effectPuff[i].Get();
        if (!a) continue;
        // Cut loose from the ball first, so the puff stays at the place of death while the ball
        // falls away.
        a->transform()->SetParent(nullptr);
        a->transform()->SetPosition(pos);
        a->gameObject()->SetActive(true);
        a->SetEnabled(true);
        a->Play(STATES[i], -1, 0);
    }
    PlaySound(SOUND_POOF);
    if (om && om->rm) om->rm->Rumble(0.5f, 0.1f);
}
